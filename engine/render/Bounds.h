#pragma once
// Bounds: an axis-aligned box, by value. Empty until a point is added.
#include <array>
#include <glm/glm.hpp>
#include <limits>

namespace engine {

struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    glm::vec3 center() const { return empty() ? glm::vec3(0.0f) : (min + max) * 0.5f; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.0f) : max - min; }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& b) {
        if (b.empty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    // The eight corners, x changing fastest, then y, then z.
    std::array<glm::vec3, 8> corners() const;
    // The box around this one after an affine transform.
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace engine
