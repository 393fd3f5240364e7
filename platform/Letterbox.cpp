/*
 * Scales a reference screen by one factor to fit a target, centres it, and maps points back
 * through the same offset and scale. ToReference undoes what Fit set up, so both need the same
 * target size.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(glm::vec2 target, glm::vec2 reference) {
    Letterbox box;
    // The smaller ratio wins: a 1000 x 1000 target over 1080 x 1920 gives about 0.521, size 562.5
    // x 1000, offset 218.75 across. The floor keeps ToReference from dividing by zero.
    box.scale = std::max(std::min(target.x / reference.x, target.y / reference.y), 1e-6f);
    box.size = reference * box.scale;
    box.offset = (target - box.size) * 0.5f;
    return box;
}

glm::vec2 Letterbox::ScreenFor(glm::vec2 window, glm::vec2 reference) {
    if (window.x <= 0.0f || window.y <= 0.0f) return reference;  // minimised: keep a screen
    // The side that fits keeps the reference's length exactly.
    if (window.x * reference.y <= window.y * reference.x)
        return {reference.x, window.y * reference.x / window.x};
    return {window.x * reference.y / window.y, reference.y};
}

glm::vec2 Letterbox::ToReference(glm::vec2 topLeftPoint, float targetHeight) const {
    const glm::vec2 fromBottomLeft{topLeftPoint.x, targetHeight - topLeftPoint.y};
    return (fromBottomLeft - offset) / scale;
}

bool Letterbox::OnScreen(glm::vec2 p, glm::vec2 reference) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= reference.x && p.y <= reference.y;
}

glm::ivec4 Letterbox::Viewport() const {
    const glm::ivec2 o{static_cast<int>(std::lround(offset.x)),
                       static_cast<int>(std::lround(offset.y))};
    // A view that rounds to nothing still gets one pixel.
    const glm::ivec2 s{std::max(1, static_cast<int>(std::lround(size.x))),
                       std::max(1, static_cast<int>(std::lround(size.y)))};
    return {o, s};
}

}  // namespace platform
