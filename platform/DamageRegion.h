#pragma once
// DamageRegion: the pixels of a target that may differ from what it held after the last frame,
// as a few disjoint rectangles inside its bounds (or all of it). A frame that keeps its target
// redraws only these: what nothing touched keeps last frame's pixels, which are still right.
// Rectangles are x, y, width, height in the target's pixels. Disjoint, so nothing blended is
// drawn twice into one pixel: a rectangle that overlaps others adds only the parts they leave.
// Each rectangle costs a pass over the geometry that reaches it, so two whose box adds little
// (kFreeGrowthShare of the target) are merged, and past kMaxRects so are the two that add the
// least (with whatever their union then overlaps); once they cover most of the target, they are
// the whole target.
// A plain value.
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 8;
    // Two rectangles whose box grows by less than this share of the bounds are merged anyway.
    static constexpr float kFreeGrowthShare = 0.01f;
    static constexpr float kWholeShare = 0.6f;  // of the bounds' area

    // Starts empty over `bounds`.
    void Reset(const glm::ivec4& bounds);
    void AddAll();
    // A rectangle, clipped to the bounds; an empty one adds nothing.
    void Add(const glm::ivec4& rect);
    void Add(const DamageRegion& other);

    bool whole() const { return whole_; }
    bool empty() const { return !whole_ && rects_.empty(); }
    const glm::ivec4& bounds() const { return bounds_; }
    // The part of the bounds' area to redraw, 0 to 1.
    float share() const;
    // The disjoint rectangles to redraw: the bounds alone when whole.
    const std::vector<glm::ivec4>& rects() const { return whole_ ? all_ : rects_; }

private:
    void mergeOverlaps();
    // Merges the two rectangles whose box adds the least area, when that is at most `upTo`.
    bool mergeCheapestPair(long long upTo);
    long long area() const;

    glm::ivec4 bounds_{0};
    std::vector<glm::ivec4> rects_;
    std::vector<glm::ivec4> all_;  // {bounds_}
    bool whole_ = false;
};

}  // namespace platform
