#pragma once
// Letterbox: the game's screen for a window of any shape, where that screen sits, undistorted and
// centred, in a window or framebuffer, and the conversion of window points into screen points.
// A window's screen has the window's shape (ScreenFor), so it fills the window with no bars; bars
// show only around a screen of another shape (a test's fixed screen). A plain value.
#include <glm/glm.hpp>

namespace platform {

struct Letterbox {
    glm::vec2 offset{0.0f};  // of the view's bottom-left corner, in target units
    glm::vec2 size{0.0f};    // of the view, in target units
    float scale = 1.0f;      // target units per reference pixel

    static Letterbox Fit(glm::vec2 target, glm::vec2 reference = {1080.0f, 1920.0f});
    // The game's screen for a window: the reference screen grown along one side to the
    // window's shape, so the reference area always fits at one screen point per reference pixel
    // (a 9:16 window gets the reference itself, 1080 x 2400 a taller one, 16:9 a wider one).
    static glm::vec2 ScreenFor(glm::vec2 window, glm::vec2 reference = {1080.0f, 1920.0f});
    // A point given from the target's top-left corner, y down (as windows report them), as a
    // reference screen point (from the bottom-left, y up); may lie outside the screen.
    glm::vec2 ToReference(glm::vec2 topLeftPoint, float targetHeight) const;
    // Whether a reference point lies on the reference screen.
    static bool OnScreen(glm::vec2 referencePoint, glm::vec2 reference = {1080.0f, 1920.0f});
    // The integer viewport x, y, width, height.
    glm::ivec4 Viewport() const;
};

}  // namespace platform
