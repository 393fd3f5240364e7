#pragma once
// Navigation inputs the navigation tests share.
#include "engine/nav/Nav.h"

// A 10 × 10 m plane with a 2 × 2 m box in its middle.
inline engine::NavMeshInput planeWithBox() {
    engine::NavMeshInput input;
    input.addGroundRect(-5, -5, 5, 5);
    input.boxes.push_back({{0, 0.5f, 0}, {1, 0.5f, 1}, 0});
    return input;
}
