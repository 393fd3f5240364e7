#pragma once
// QuadVertex: one vertex of the interface and of blob shadows (28 bytes).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::array<std::uint8_t, 4> color;
    std::array<std::uint8_t, 4> params;  // [0] texture: 0 sprites, 1 glyphs, 2 the bound extra one
};

}  // namespace platform
