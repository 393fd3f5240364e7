#pragma once
// Time: the world's clock, advanced once at the start of every frame. Kept in double precision so
// that long sums of frame times stay exact enough for timers.
#include <cstdint>

namespace engine {

struct Time {
    double deltaTime = 0.0;        // this frame's duration, in seconds
    double time = 0.0;             // seconds since the world started
    std::uint64_t frameCount = 0;  // frames begun so far; the first frame is 1
};

}  // namespace engine
