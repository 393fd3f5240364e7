/*
 * Finds the object under a point by testing elements in the reverse of drawing order and stopping
 * at the first hit. Raycast sorts the active root canvases into order_, then visit descends each
 * one, carrying the accumulated affine, the parent's rect and the mask clip. These are passed down
 * as arguments, so one branch's clip or transform does not leak into its siblings.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAffine.h"

namespace engine {

GameObject* UiRaycaster::Raycast(World& world, glm::vec2 uiWorldPoint) {
    order_.clear();
    for (const Ref<Canvas>& ref : CanvasList::Of(world).canvases()) {
        Canvas* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) order_.push_back(c);
    }
    // Found in creation order; the last created of equal order is on top.
    std::stable_sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // Walked from the end: A and B at order 0 and C at order 1 are tried as C, B, A.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Transform& t = (*it)->transform();
        // visit checks groups only from the canvas down, so those above it are checked here.
        if (t.parent() && !CanvasGroup::BlocksRaycastsAt(t.parent()->gameObject())) continue;
        const UiAffine above = t.parent() ? UiAffine::world(*t.parent()) : UiAffine{};
        if (GameObject* hit = visit(t, above, nullptr, std::nullopt, uiWorldPoint)) return hit;
    }
    return nullptr;
}

GameObject* UiRaycaster::visit(Transform& t, const UiAffine& parentWorld, const Rect* parentRect,
                               const std::optional<Rect>& clip, glm::vec2 point) const {
    GameObject& object = t.gameObject();
    if (!object.activeSelf()) return nullptr;
    const RectTransform* rt = RectTransform::Find(object);
    if (rt) {
        if (const Canvas* c = rt->ownCanvas(); c && !c->enabled()) return nullptr;
        if (const CanvasGroup* g = rt->canvasGroup(); g && g->enabled() && !g->blocksRaycasts)
            return nullptr;
    }
    const UiAffine world = parentWorld * UiAffine::local(t);
    const Rect rect = rt ? rt->rectIn(parentRect) : Rect{};
    const std::optional<Rect> inside = RectMask::ClipBelow(rt, rect, world, clip);
    // Nothing below a mask takes a press outside it, the mask's own graphic included.
    if (inside && !inside->contains(point)) return nullptr;
    const Rect* childParentRect = rt ? &rect : nullptr;
    const auto& children = t.children();
    // A child may extend beyond this element's rect, so the children are tried before that rect is
    // tested.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = visit(**it, world, childParentRect, inside, point)) return hit;
    const Graphic* g = rt ? rt->graphic() : nullptr;
    if (!g || !g->raycastTarget || !g->enabled()) return nullptr;
    glm::vec2 local;
    // The rect is in local units, so the point is mapped back first; a collapsed transform cannot
    // be hit.
    return world.inverseApply(point, local) && rect.contains(local) ? &object : nullptr;
}

}  // namespace engine
