#include "game/scene/SlopeTilt.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace game {

void SlopeTilt::Start() {
    mark_ = transform().position();
}

void SlopeTilt::LateUpdate() {
    measure();
    if (lean_ == target_) {
        // Level and still level: leave the rotation to the agent and the scene.
        if (lean_ == 0.0f) return;
    } else {
        const float step = leanSpeed * static_cast<float>(time().deltaTime);
        lean_ = std::abs(target_ - lean_) <= step ? target_
                                                  : lean_ + std::copysign(step, target_ - lean_);
    }
    apply();
}

void SlopeTilt::measure() {
    const glm::vec3 now = transform().position();
    const glm::vec3 walked = now - mark_;
    const float across = glm::length(glm::vec2(walked.x, walked.z));
    if (across < sampleLength) return;
    mark_ = now;
    float slope = glm::degrees(std::atan2(walked.y, across));
    // Backing down a slope still leans the body along it.
    const glm::vec3 facing = transform().forward();
    if (walked.x * facing.x + walked.z * facing.z < 0.0f) slope = -slope;
    target_ = std::abs(slope) < levelBelow ? 0.0f : std::clamp(slope, -maxLean, maxLean);
}

void SlopeTilt::apply() const {
    const glm::vec3 forward = transform().forward();
    const float heading = std::atan2(forward.x, forward.z);
    // About the vertical axis alone when level, so the lean then reads exactly 0.
    glm::quat rotation = glm::angleAxis(heading, glm::vec3(0, 1, 0));
    if (lean_ != 0.0f)
        rotation = rotation * glm::angleAxis(glm::radians(-lean_), glm::vec3(1, 0, 0));
    transform().rotation(rotation);
}

}  // namespace game
