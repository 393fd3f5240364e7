#pragma once
// ScreenView: where the view of the game's screen lies in the frame being drawn, by value.
#include <glm/glm.hpp>

#include "platform/GL.h"

namespace platform {

struct ScreenView {
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;  // the framebuffer's colour
    GLuint depthTexture = 0;  // the framebuffer's depth, for cameras that publish it
    glm::ivec4 viewport{0};   // x, y, width, height in framebuffer pixels
    float pixelScale = 1.0f;  // framebuffer pixels per screen point
    bool operator==(const ScreenView&) const = default;
};

}  // namespace platform
