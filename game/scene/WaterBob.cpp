#include "game/scene/WaterBob.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace game {

void WaterBob::Awake() {
    initialPosition = transform().position();
    offset = 1.0f - 2.0f * ambientRandom().value();
    restLocal_ = transform().localPosition;
    if (const engine::Transform* parent = transform().parent())
        downLocal_ = glm::vec3(parent->worldToLocalMatrix() * glm::vec4(0, -1, 0, 0));
}

void WaterBob::Update() {
    // The phase in double precision: a float clock would judder after a long session.
    const double phase = (time().time + static_cast<double>(offset)) * period;
    const float rise = static_cast<float>(std::sin(phase)) * height;
    transform().localPosition = restLocal_ + downLocal_ * rise;
}

}  // namespace game
