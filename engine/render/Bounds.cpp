/*
 * Lists a box's corners by index bits and refits an axis-aligned box around them after a
 * transform.
 */
#include "engine/render/Bounds.h"

namespace engine {

std::array<glm::vec3, 8> Bounds::corners() const {
    std::array<glm::vec3, 8> out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    return out;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    // An empty box's corners are float extremes, which would transform into a meaningless box.
    if (empty()) return out;
    for (const glm::vec3& p : corners()) out.Encapsulate(glm::vec3(m * glm::vec4(p, 1.0f)));
    return out;
}

}  // namespace engine
