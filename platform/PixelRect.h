#pragma once
// PixelRect: the x, y, width, height rectangles of pixels that the renderers pass around (damage,
// scissors, boxes), and what they are asked of each other. Pure functions of values.
#include <glm/glm.hpp>

namespace platform {

struct PixelRect {
    // Whether the two share a pixel.
    static bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    }
    // The pixels both hold; none is 0 wide or high.
    static glm::ivec4 Intersect(const glm::ivec4& a, const glm::ivec4& b) {
        const glm::ivec2 lo = glm::max(glm::ivec2(a), glm::ivec2(b));
        const glm::ivec2 hi =
            glm::min(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
        return {lo, glm::max(hi - lo, glm::ivec2(0))};
    }
};

}  // namespace platform
