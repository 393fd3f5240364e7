/*
 * Answers what canvas groups impose on an object by walking from it up through its parents on each
 * query. Opacity multiplies along the way, while a single enabled group can switch hits or
 * interaction off. Alpha is also open to animation by name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class F>
void forEachGroupAbove(const GameObject& object, F&& f) {
    // Starts at the object itself, so a group on it counts; disabled groups are skipped.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) f(*g);
}

}  // namespace

void CanvasGroup::attached() {
    RectTransform& rect = RectTransform::Of(gameObject());
    // The first group attached keeps the rect's slot.
    if (!rect.group_) rect.group_ = this;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    forEachGroupAbove(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool on = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::SetAnimatedProperty(std::string_view property, float value) {
    if (property != "alpha") return false;
    alpha = value;
    return true;
}

bool CanvasGroup::GetAnimatedProperty(std::string_view property, float& value) const {
    if (property != "alpha") return false;
    value = alpha;
    return true;
}

}  // namespace engine
