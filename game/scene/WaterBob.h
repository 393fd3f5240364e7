#pragma once
// WaterBob: bobs a floating object up and down about the place it was created at, each object
// at its own random phase. The water it floats on is taken to stay where it was.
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

private:
    // The rest position and world down in the parent's space: a floating thing is moved by its
    // local position, which is cheaper than placing it in the world each frame.
    glm::vec3 restLocal_{0.0f};
    glm::vec3 downLocal_{0.0f, -1.0f, 0.0f};
};

}  // namespace game
