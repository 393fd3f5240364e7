/*
 * Takes a light's direction from its object's transform at each call.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

}  // namespace engine
