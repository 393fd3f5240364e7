#pragma once
// ObjectVertex: one vertex of a moving renderer, in its mesh's own space, with the renderer's
// slot in the per-object table the vertex shader places it by (32 bytes).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

struct ObjectVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::array<std::uint8_t, 4> color;  // the mesh's vertex colour (white when it has none)
    float object;                       // the renderer's slot
};

}  // namespace platform
