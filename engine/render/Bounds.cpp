#include "engine/render/Bounds.h"

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    if (empty()) return out;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                          corner & 4 ? max.z : min.z};
        out.Encapsulate(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
    return out;
}

}  // namespace engine
