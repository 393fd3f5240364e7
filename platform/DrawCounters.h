#pragma once
// DrawCounters: what one frame cost the GPU's front end, by value.
#include <cstdint>

namespace platform {

struct DrawCounters {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    float redrawnShare = 1.0f;  // of the frame's pixels drawn again
    int covers = 0;             // rectangles the interface hides the 3D view under
    void Add(std::int64_t trianglesDrawn) {
        ++drawCalls;
        triangles += trianglesDrawn;
    }
};

}  // namespace platform
