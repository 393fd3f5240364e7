#include "game/scene/WaterBob.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace game {

void WaterBob::Awake() {
    initialPosition = transform().position();
    offset = 1.0f - 2.0f * random().value();
}

void WaterBob::Update() {
    // The phase in double precision: a float clock would judder after a long session.
    const double phase = (time().time + static_cast<double>(offset)) * period;
    const float rise = static_cast<float>(std::sin(phase)) * height;
    transform().position(initialPosition - glm::vec3(0.0f, 1.0f, 0.0f) * rise);
}

}  // namespace game
