#pragma once
// Text: a string drawn in the element's rect. Not hit-testable unless raycastTarget is set, so a
// label on a control never takes the control's clicks away.
//
// Lifetime: a behaviour; hold it through Ref<Text>. Plain data for the platform to draw.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font;        // a face the platform knows; empty: its default face
    float fontSize = 36.0f;  // in reference units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;  // break lines at the rect's width
};

}  // namespace engine
