#pragma once
// SlopeTilt: leans a walking character along the slope under its feet (up a tree's climbing log,
// down again), keeping the heading its agent gives it, and stands it level on flat ground. The
// monkeys' climbing switch reads that lean. The slope is measured along the way walked, over a
// stretch long enough that the navigation mesh's small height steps read as level.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class SlopeTilt : public engine::Behaviour {
public:
    float sampleLength = 0.3f;  // metres walked between two slope readings
    float levelBelow = 8.0f;    // degrees: gentler slopes stand the character level
    float maxLean = 60.0f;      // degrees
    float leanSpeed = 240.0f;   // degrees per second

    // The lean applied now, degrees; positive leans the nose up.
    float lean() const { return lean_; }

    void Start() override;
    // After the agents have moved this frame.
    void LateUpdate() override;

private:
    void measure();
    void apply() const;

    glm::vec3 mark_{0.0f};  // where the last reading ended
    float target_ = 0.0f;
    float lean_ = 0.0f;
};

}  // namespace game
