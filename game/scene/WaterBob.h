#pragma once
// WaterBob: bobs a floating object up and down about the place it was created at, each object
// at its own random phase.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class WaterBob : public engine::Behaviour {
public:
    float height = 0.1f;  // amplitude, world units
    float period = 1.0f;  // radians of the phase per second: a cycle lasts 2 pi / period seconds
    glm::vec3 initialPosition{0.0f};
    float offset = 0.0f;  // phase offset in seconds, -1 to 1

    void Awake() override;
    void Update() override;
};

}  // namespace game
