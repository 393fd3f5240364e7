#pragma once
// Conversions between screen points and UI world space. Plain functions of values; no state.
//
// Screen points are pixels from the bottom-left corner, y up. UI world space is pixels from the
// centre of the screen, y up; z is depth only. A canvas's scale factor turns reference units into
// pixels.
#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

// The portrait screen the interface is laid out for; also the headless virtual screen.
inline constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

// Where the platform reports no safe area (rounded corners, notches), controls keep this far
// from every edge of the screen, in screen pixels.
inline constexpr float kSafeMargin = 12.0f;

// The part of a screen that controls may use when the platform says nothing: the screen less
// kSafeMargin on every side, in screen points.
inline Rect defaultSafeArea(glm::vec2 screenSize) {
    const glm::vec2 margin = glm::min(glm::vec2(kSafeMargin), screenSize * 0.25f);
    return {margin, screenSize - 2.0f * margin};
}

inline glm::vec2 screenToUiWorld(glm::vec2 screenPoint, glm::vec2 screenSize) {
    return screenPoint - screenSize * 0.5f;
}

inline glm::vec2 uiWorldToScreen(glm::vec2 uiWorldPoint, glm::vec2 screenSize) {
    return uiWorldPoint + screenSize * 0.5f;
}

// Reference units to pixels when the whole reference area must fit on the screen.
inline float fitScale(glm::vec2 screenSize, glm::vec2 reference = kReferenceResolution) {
    return glm::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

}  // namespace engine
