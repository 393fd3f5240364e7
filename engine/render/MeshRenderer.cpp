#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

glm::vec3 MeshRenderer::shadowCentre() const {
    const Bounds b = worldBounds();
    const glm::vec3 c = b.empty() ? transform().position() : b.center();
    const float ground = shadowHeight ? *shadowHeight : (b.empty() ? c.y : b.min.y);
    return {c.x, ground, c.z};
}

float MeshRenderer::shadowWorldRadius() const {
    if (shadowRadius > 0.0f) return shadowRadius;
    // A little wider than the footprint, so it shows around the object seen from above.
    const glm::vec3 size = worldBounds().size();
    return 0.6f * std::max(size.x, size.z);
}

}  // namespace engine
