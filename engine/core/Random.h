#pragma once
// Random: the one seedable random source of a world. Integer ranges exclude the upper bound,
// float ranges include both bounds.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }

    // An integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // A float in [min, max], both included.
    float Range(float min, float max);
    // A float in [0, 1], both included.
    float value();

private:
    std::mt19937 engine_;
};

}  // namespace engine
