#pragma once
// Letterbox: where the 1080 x 1920 reference screen sits, undistorted and centred, in a window
// or framebuffer of another shape, and the conversion of window points into reference screen
// points. A plain value.
#include <glm/glm.hpp>

namespace platform {

struct Letterbox {
    glm::vec2 offset{0.0f};  // of the view's bottom-left corner, in target units
    glm::vec2 size{0.0f};    // of the view, in target units
    float scale = 1.0f;      // target units per reference pixel

    static Letterbox Fit(glm::vec2 target, glm::vec2 reference = {1080.0f, 1920.0f});
    // A point given from the target's top-left corner, y down (as windows report them), as a
    // reference screen point (from the bottom-left, y up); may lie outside the screen.
    glm::vec2 ToReference(glm::vec2 topLeftPoint, float targetHeight) const;
    // Whether a reference point lies on the reference screen.
    static bool OnScreen(glm::vec2 referencePoint, glm::vec2 reference = {1080.0f, 1920.0f});
    // The integer viewport x, y, width, height.
    glm::ivec4 Viewport() const;
};

}  // namespace platform
