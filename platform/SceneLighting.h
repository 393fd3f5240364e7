#pragma once
// SceneLighting: the light values one frame draws with, read from the world's first active Light
// (or a soft default when it has none). By value.
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace platform {

struct SceneLighting {
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
    glm::vec3 color{0.6f};
    glm::vec3 ambient{0.55f};
    float shadowStrength = 0.35f;

    static SceneLighting From(engine::World& world);
    bool operator==(const SceneLighting&) const = default;
};

}  // namespace platform
