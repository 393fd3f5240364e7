#pragma once
// RectMask: clips everything below its object to its rect, in drawing and in pointer hits: what
// lies outside the rect neither shows nor takes a press. Masks nest: below two masks only what is
// inside both shows. The clip is the axis-aligned bounds of the rect in UI world space, so a
// rotated mask clips to the box around it. A disabled mask clips nothing.
//
// Lifetime: a behaviour; hold it through Ref<RectMask>. Adding one adds a RectTransform too.
// Clip rects are values computed during a walk of the tree; keep none across frames.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;
struct UiAffine;

class RectMask final : public Behaviour {
public:
    // The clip in UI world space below an element with this rect and world affine, given the
    // clip above it (none: unclipped). An element without an enabled mask keeps the clip above.
    static std::optional<Rect> ClipBelow(const RectTransform* element, const Rect& rect,
                                         const UiAffine& world, const std::optional<Rect>& above);
    // The overlap of two rects; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);

protected:
    void attached() override;
};

}  // namespace engine
