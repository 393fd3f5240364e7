#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Computed in 64 bits so the full int range does not overflow.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(min + static_cast<std::int64_t>(pick(engine_)));
}

float Random::value() {
    return static_cast<float>(engine_() - std::mt19937::min()) /
           static_cast<float>(std::mt19937::max() - std::mt19937::min());
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
