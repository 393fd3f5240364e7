#pragma once
// SafeAreaFitter: keeps its object's rect over the screen's safe area (the part clear of rounded
// corners and notches), so what is laid out inside it stays clear of them at any screen shape.
// Its object must be a direct child of a root canvas, which covers the whole screen.
//
// Lifetime: a component; it fits once when added, then whenever its root canvas is told a new
// screen or safe area.
#include "engine/core/Component.h"

namespace engine {

class SafeAreaFitter final : public Component {
public:
    // Sets the rect's anchors to the safe area's share of the screen, with no size delta.
    void Fit();

protected:
    void attached() override { Fit(); }
};

}  // namespace engine
