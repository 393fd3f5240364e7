#pragma once
// SceneVertex: one vertex of the batched 3D scene, in world space (32 bytes).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

struct SceneVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::array<std::uint8_t, 4> color;  // material colour times vertex colour
    std::array<std::uint8_t, 4> flags;  // [0] lit, [1] outlined (0 or 255)
};

}  // namespace platform
