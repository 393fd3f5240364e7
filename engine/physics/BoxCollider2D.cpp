/*
 * Finds the screen-aligned rectangle around the transformed box by growing bounds over its four
 * corners.
 */
#include "engine/physics/BoxCollider2D.h"

#include <limits>

#include "engine/core/Transform.h"

namespace engine {

Rect2D BoxCollider2D::worldRect() const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const glm::vec2 half = glm::abs(size) * 0.5f;
    // Starting inside out, the first corner sets both bounds; a unit square turned by 45 degrees
    // ends about 1.41 wide.
    constexpr float far = std::numeric_limits<float>::infinity();
    Rect2D rect{glm::vec2(far), glm::vec2(-far)};
    for (const glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const glm::vec4 p = toWorld * glm::vec4(offset + corner * half, 0.0f, 1.0f);
        rect.min = glm::min(rect.min, glm::vec2(p));
        rect.max = glm::max(rect.max, glm::vec2(p));
    }
    return rect;
}

}  // namespace engine
