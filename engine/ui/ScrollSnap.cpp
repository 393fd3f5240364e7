/*
 * Keeps one number, position_, for how far the list is scrolled, and derives the content's
 * placement and the centred element from it. Each step runs in a fixed order: layout() rebuilds
 * offsets_ and clamps the scroll to them, the settling motion advances, place() moves the content,
 * and noteCentred() reports a change. Dragging changes position_ directly; releasing only picks a
 * target, which later updates approach.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

RectTransform* ScrollSnap::contentRect() const {
    if (RectTransform* c = content.get()) return c;
    Transform* first = transform().child(0);
    return first ? RectTransform::Find(first->gameObject()) : nullptr;
}

std::vector<RectTransform*> ScrollSnap::elements() const {
    std::vector<RectTransform*> out;
    const RectTransform* c = contentRect();
    if (!c) return out;
    for (Transform* child : c->transform().children())
        if (child->gameObject().activeSelf())
            if (RectTransform* r = RectTransform::Find(child->gameObject())) out.push_back(r);
    return out;
}

GameObject* ScrollSnap::centeredElement() const {
    const auto list = elements();
    return centred_ >= 0 && centred_ < static_cast<int>(list.size()) ? &list[centred_]->gameObject()
                                                                     : nullptr;
}

void ScrollSnap::layout() {
    const auto list = elements();
    offsets_.clear();
    float at = 0.0f;
    float previousHalf = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        RectTransform& e = *list[i];
        e.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        const Rect r = e.rect();
        const float half = r.size[along()] * 0.5f;
        // Centres are half of each neighbour plus the spacing apart: sizes 100 and 200 with
        // spacing 20 give offsets 0 and 50 + 20 + 100 = 170.
        if (i > 0) at += previousHalf + spacing + half;
        previousHalf = half;
        offsets_.push_back(at);
        // Horizontal rows run right, vertical columns run down; the rect's centre sits on the line.
        const glm::vec2 centre =
            axis == ScrollAxis::Horizontal ? glm::vec2(at, 0.0f) : glm::vec2(0.0f, -at);
        // Subtracting the rect's own centre cancels the pivot, so elements with different pivots
        // still line up.
        e.anchoredPosition(centre - r.center());
    }
    const float last = offsets_.empty() ? 0.0f : offsets_.back();
    // Elements may have been removed or resized since the last layout, which can leave both values
    // beyond the end of the list.
    position_ = std::clamp(position_, 0.0f, last);
    target_ = std::clamp(target_, 0.0f, last);
}

void ScrollSnap::place() {
    RectTransform* c = contentRect();
    if (!c) return;
    c->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The content moves against the scroll: left along a row, up along a column, so that the point
    // at position_ lands on the view's centre.
    const glm::vec2 shift =
        axis == ScrollAxis::Horizontal ? glm::vec2(-position_, 0.0f) : glm::vec2(0.0f, position_);
    c->anchoredPosition(shift - c->rect().center());
}

int ScrollSnap::nearest(float position) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        const float d = std::abs(offsets_[i] - position);
        // The strict comparison gives a tie to the earlier element; an empty list yields -1.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void ScrollSnap::noteCentred() {
    const int now = nearest(position_);
    if (now == centred_) return;
    // Stored before the event runs, so a handler that asks for the centred index gets the new one.
    // When the list empties it becomes -1 without an event.
    centred_ = now;
    if (now >= 0) onSelectionChanged.Invoke(now);
}

void ScrollSnap::Start() {
    layout();
    place();
    noteCentred();
}

void ScrollSnap::Update() {
    layout();
    if (settling_ && !dragging_) {
        // The exponential makes settling independent of the frame rate: at speed 10, a step of 0.1
        // s covers about 63% of the remaining distance, and two steps of 0.05 s cover the same.
        const float k = 1.0f - static_cast<float>(std::exp(-snapSpeed * time().deltaTime));
        position_ += (target_ - position_) * k;
        // Within half a unit the rest of the motion cannot be seen.
        if (std::abs(target_ - position_) < 0.5f) {
            position_ = target_;
            settling_ = false;
        }
    }
    place();
    noteCentred();
}

void ScrollSnap::GoToElement(int index, bool smooth) {
    // Offsets are refreshed first, so elements added since the last step, or a call before Start,
    // are taken into account.
    layout();
    if (offsets_.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(offsets_.size()) - 1);
    target_ = offsets_[index];
    settling_ = smooth;
    if (!smooth) position_ = target_;
    place();
    noteCentred();
}

void ScrollSnap::OnBeginDrag(const PointerEventData& /*data*/) {
    dragging_ = true;
    // Stops any settling still under way, so it does not resume against the pointer.
    settling_ = false;
}

void ScrollSnap::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    const RectTransform* c = contentRect();
    if (!c || offsets_.empty()) return;
    // Pixels to the content's units: the scale of everything above the content.
    const Transform* above = c->transform().parent();
    // At a scale of 2, a pointer movement of 30 pixels scrolls by 15 units, which keeps the
    // content under the pointer.
    const float scale = above ? above->lossyScale()[along()] : 1.0f;
    if (scale == 0.0f) return;
    const float moved = data.delta[along()] / scale;
    // Signs mirror those in place(): dragging left or up scrolls further along the list.
    position_ += axis == ScrollAxis::Horizontal ? -moved : moved;
    position_ = std::clamp(position_, 0.0f, offsets_.back());
    place();
    noteCentred();
}

void ScrollSnap::OnEndDrag(const PointerEventData& /*data*/) {
    dragging_ = false;
    const int to = nearest(position_);
    if (to < 0) return;
    target_ = offsets_[to];
    settling_ = true;
}

}  // namespace engine
