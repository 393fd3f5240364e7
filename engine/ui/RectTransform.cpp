/*
 * Derives each rect on demand from anchors, pivot and size delta, walking up the parent chain;
 * nothing derived is stored except the link to the parent's RectTransform. Position lives in the
 * Transform, so anchored positions are converted to and from it. A setter that alters the rect
 * goes through change(), which restores the anchored position and then passes the old rect down,
 * so that the elements below can work out where they were anchored and move to match.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiSpace.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* found = Find(object)) return *found;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const GameObject& object) {
    // The class is final, so an exact type test finds it; hit testing asks this of every element,
    // and a type test is several times cheaper than a cast.
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform& RectTransform::Create(World& world, std::string name, Transform* parent) {
    GameObject& object = world.CreateObject(std::move(name), parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // The anchor point need not be the parent's origin: in a 200 x 200 parent with pivot (0, 0) it
    // is (100, 100), so the local position has to be set from it.
    rect.anchoredPosition({0.0f, 0.0f});
    return rect;
}

template <class F>
void RectTransform::change(F&& apply) {
    // Both values are computed from the fields that apply() is about to alter, so they must be
    // read before it runs.
    const glm::vec2 anchored = anchoredPosition();
    const Rect before = rect();
    apply();
    // The setter measures from the new anchor point, so the local position moves while the
    // anchored position stays the same.
    anchoredPosition(anchored);
    childrenRectChanged(before);
}

void RectTransform::childrenRectChanged(const Rect& oldRect) {
    // A rect depends on size and pivot, not on where the element lies, so a pure move ends here:
    // children follow through the Transform.
    if (rect() == oldRect) return;
    for (Transform* child : transform().children())
        if (RectTransform* r = Find(child->gameObject())) r->parentRectChanged(oldRect);
}

void RectTransform::parentRectChanged(const Rect& oldParentRect) {
    // The parent already has its new rect, so this element's earlier state is rebuilt from the old
    // one. The local position is still the old one until the setter below writes it. Example: a
    // child anchored to the right edge sits at x 90 in a centred parent 200 wide, 10 left of the
    // edge at 100; when the parent grows to 400 the edge is at 200 and the child moves to 190.
    const Rect before = rectIn(&oldParentRect);
    const glm::vec2 anchored =
        glm::vec2(transform().localPosition) - anchorReferenceIn(&oldParentRect);
    anchoredPosition(anchored);
    childrenRectChanged(before);
}

void RectTransform::anchorMin(glm::vec2 value) {
    if (value != anchorMin_) change([&] { anchorMin_ = value; });
}
void RectTransform::anchorMax(glm::vec2 value) {
    if (value != anchorMax_) change([&] { anchorMax_ = value; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Both anchors change in one step, so the elements below re-anchor once and never against a
    // half-changed rect.
    change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::pivot(glm::vec2 value) {
    if (value != pivot_) change([&] { pivot_ = value; });
}
void RectTransform::sizeDelta(glm::vec2 value) {
    if (value != sizeDelta_) change([&] { sizeDelta_ = value; });
}

void RectTransform::SetSize(glm::vec2 size) {
    const std::optional<Rect> parent = parentRectValue();
    // The part of the size that the anchors already supply. With anchors 0 to 1 in a parent 400
    // wide, asking for 300 stores a size delta of -100.
    const glm::vec2 span = parent ? parent->size * (anchorMax_ - anchorMin_) : glm::vec2(0.0f);
    sizeDelta(size - span);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    sizeDelta({0.0f, 0.0f});
    // The steps above preserve the old anchored position, so it has to be cleared explicitly.
    anchoredPosition({0.0f, 0.0f});
}

// Empty when the direct parent has no RectTransform, even if an object further up has one.
std::optional<Rect> RectTransform::parentRectValue() const {
    if (const RectTransform* parent = parentRect()) return parent->rect();
    return std::nullopt;
}

glm::vec2 RectTransform::anchoredPosition() const {
    const std::optional<Rect> parent = parentRectValue();
    return glm::vec2(transform().localPosition) - anchorReferenceIn(parent ? &*parent : nullptr);
}

void RectTransform::anchoredPosition(glm::vec2 value) {
    const std::optional<Rect> parent = parentRectValue();
    const glm::vec2 local = anchorReferenceIn(parent ? &*parent : nullptr) + value;
    // Only x and y are written, which leaves the depth in z alone.
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
}

Rect RectTransform::rect() const {
    const std::optional<Rect> parent = parentRectValue();
    return rectIn(parent ? &*parent : nullptr);
}

Rect RectTransform::rectIn(const Rect* parentRect) const {
    const glm::vec2 span = parentRect ? parentRect->size * (anchorMax_ - anchorMin_) : glm::vec2(0);
    const glm::vec2 size = span + sizeDelta_;
    // Placing the min corner at -pivot * size puts the pivot at the local origin: width 100 with
    // pivot 0.5 runs from -50 to 50.
    return {-pivot_ * size, size};
}

glm::vec2 RectTransform::anchorReferenceIn(const Rect* parentRect) const {
    if (!parentRect) return glm::vec2(0.0f);
    // Anchors 0.2 and 0.6 with pivot 0.5 give 0.4 of the parent's size, counted from its min
    // corner.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect->position + parentRect->size * anchor;
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const UiAffine world = UiAffine::world(transform());
    return {world.apply(r.min()), world.apply({r.position.x, r.max().y}), world.apply(r.max()),
            world.apply({r.max().x, r.position.y})};
}

Rect RectTransform::worldRect() const {
    const auto corners = worldCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

glm::vec2 RectTransform::worldCenter() const {
    return UiAffine::world(transform()).apply(rect().center());
}

bool RectTransform::containsUiWorldPoint(glm::vec2 uiWorldPoint) const {
    glm::vec2 local;
    // The order matters: local has no value until inverseApply succeeds, so contains must come
    // second.
    return UiAffine::world(transform()).inverseApply(uiWorldPoint, local) && rect().contains(local);
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
    return containsUiWorldPoint(screenToUiWorld(screenPoint, screenSize()));
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    return UiAffine::world(transform())
        .inverseApply(screenToUiWorld(screenPoint, screenSize()), local);
}

glm::vec2 RectTransform::screenSize() const {
    const Canvas* root = rootCanvas();
    return root ? root->screenSize() : kReferenceResolution;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return nullptr;
    const ObjectId id = parent->gameObject().id();
    // Comparing ids lets the link survive until the object is re-parented, without any
    // notification; the new parent's id then forces a fresh search.
    if (parentRect_ && id == parentId_) return parentRect_;
    // A parent without one may get one later, so only a found one is remembered.
    parentId_ = id;
    parentRect_ = Find(parent->gameObject());
    return parentRect_;
}

// The walk goes from RectTransform to RectTransform, so it stops at the first parent without one
// and does not see a canvas above that gap.
Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (r->canvas_) return r->canvas_;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (r->canvas_) root = r->canvas_;
    return root;
}

bool RectTransform::SetAnimatedProperty(std::string_view property, float value) {
    glm::vec2 v;
    if (property == "anchoredPosition.x" || property == "anchoredPosition.y") {
        v = anchoredPosition();
        // The last letter of the name picks the component; the other keeps its current value.
        v[property.back() == 'x' ? 0 : 1] = value;
        anchoredPosition(v);
        return true;
    }
    if (property == "sizeDelta.x" || property == "sizeDelta.y") {
        v = sizeDelta_;
        v[property.back() == 'x' ? 0 : 1] = value;
        // Going through the setter makes the elements below re-anchor on every animated step.
        sizeDelta(v);
        return true;
    }
    return false;
}

bool RectTransform::GetAnimatedProperty(std::string_view property, float& value) const {
    if (property == "anchoredPosition.x" || property == "anchoredPosition.y") {
        value = anchoredPosition()[property.back() == 'x' ? 0 : 1];
        return true;
    }
    if (property == "sizeDelta.x" || property == "sizeDelta.y") {
        value = sizeDelta_[property.back() == 'x' ? 0 : 1];
        return true;
    }
    return false;
}

}  // namespace engine
