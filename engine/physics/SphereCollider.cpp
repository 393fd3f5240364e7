/*
 * Builds the world sphere, using absolute values so mirroring cannot make its radius negative:
 * scale (-3, 1, 1) turns 0.5 into 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Sphere SphereCollider::worldSphere() const {
    const Transform& t = transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    return {t.TransformPoint(center),
            std::abs(radius) * glm::max(scale.x, glm::max(scale.y, scale.z))};
}

}  // namespace engine
