/*
 * Converts a value and a handle size, both clamped to 0..1, into anchors on the track, and pointer
 * positions back into values. The setters store their number and then call placeHandle, which
 * rebuilds the anchors from value_ and size_. Pointer events run the other way: pointerAlong gives
 * a fraction of the track and setHandleCentre turns that into a value. A press comes before its
 * drags, because it sets the grabOffset_ they subtract.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Scrollbar::value(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing past an end already reached calls no listener.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    placeHandle();
}

void Scrollbar::size(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    placeHandle();
}

bool Scrollbar::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Scrollbar::Start() {
    placeHandle();
}

int Scrollbar::axis() const {
    return direction == ScrollbarDirection::LeftToRight ||
                   direction == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::reversed() const {
    return direction == ScrollbarDirection::RightToLeft ||
           direction == ScrollbarDirection::TopToBottom;
}

RectTransform& Scrollbar::track() const {
    RectTransform* handle = handleRect.get();
    RectTransform* parent = handle ? handle->parentRect() : nullptr;
    return parent ? *parent : RectTransform::Of(gameObject());
}

void Scrollbar::placeHandle() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    // The handle travels only the part of the track it does not cover: value 0.25 with size 0.2
    // spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    float lo = value_ * (1.0f - size_);
    float hi = lo + size_;
    if (reversed()) {
        const float flipped = 1.0f - hi;
        hi = 1.0f - lo;
        lo = flipped;
    }
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
    min[axis()] = lo;
    max[axis()] = hi;
    handle->SetAnchors(min, max);
    handle->sizeDelta({0.0f, 0.0f});
    handle->anchoredPosition({0.0f, 0.0f});
}

bool Scrollbar::pointerAlong(glm::vec2 screenPoint, float& along) const {
    const RectTransform& t = track();
    glm::vec2 local;
    const Rect r = t.rect();
    if (r.size[axis()] <= 0.0f || !t.ScreenPointToLocal(screenPoint, local)) return false;
    along = (local[axis()] - r.position[axis()]) / r.size[axis()];
    if (reversed()) along = 1.0f - along;
    return true;
}

void Scrollbar::setHandleCentre(float along) {
    // A handle that fills the track has no travel, and the division below would be by zero.
    if (size_ >= 1.0f) return;
    // Inverse of placeHandle: a centre at 0.3 with size 0.2 gives 0.2 / 0.8 = 0.25.
    value((along - size_ * 0.5f) / (1.0f - size_));
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    float along;
    if (!IsInteractable() || !pointerAlong(data.position, along)) return;
    const float centre = value_ * (1.0f - size_) + size_ * 0.5f;
    if (std::abs(along - centre) <= size_ * 0.5f) {
        // The value stays as it is; drags subtract this offset, so the handle does not jump to the
        // pointer.
        grabOffset_ = along - centre;
        return;
    }
    grabOffset_ = 0.0f;
    setHandleCentre(along);
}

void Scrollbar::OnDrag(const PointerEventData& data) {
    float along;
    if (IsInteractable() && pointerAlong(data.position, along))
        setHandleCentre(along - grabOffset_);
}

}  // namespace engine
