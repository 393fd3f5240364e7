/*
 * Computes the clip handed down the element tree: each enabled mask turns its rect into a
 * world-space box and narrows the clip above it. The mask registers itself on its object's
 * RectTransform, which is where the walk finds it.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAffine.h"

namespace engine {

void RectMask::attached() {
    RectTransform& rect = RectTransform::Of(gameObject());
    if (!rect.mask_) rect.mask_ = this;
}

Rect RectMask::Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    // Raising hi to at least lo keeps the size from going negative: spans 0..10 and 20..30 give lo
    // 20, hi 20, size 0.
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return {lo, hi - lo};
}

std::optional<Rect> RectMask::ClipBelow(const RectTransform* element, const Rect& rect,
                                        const UiAffine& world, const std::optional<Rect>& above) {
    const RectMask* mask = element ? element->mask() : nullptr;
    if (!mask || !mask->enabled()) return above;
    // All four corners are needed, since under rotation any of them may be the extreme one.
    const glm::vec2 corners[] = {world.apply(rect.min()), world.apply(rect.max()),
                                 world.apply({rect.min().x, rect.max().y}),
                                 world.apply({rect.max().x, rect.min().y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const Rect own{lo, hi - lo};
    return above ? Intersect(*above, own) : own;
}

}  // namespace engine
