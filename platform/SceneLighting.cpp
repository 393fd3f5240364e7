#include "platform/SceneLighting.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"

namespace platform {

SceneLighting SceneLighting::From(engine::World& world) {
    SceneLighting lighting;
    for (engine::Light* light : world.FindObjectsOfType<engine::Light>()) {
        if (!light->enabled()) continue;
        lighting.direction = glm::normalize(light->direction());
        lighting.color = light->color * light->intensity;
        lighting.ambient = light->ambient;
        lighting.shadowStrength = light->shadowStrength;
        break;
    }
    return lighting;
}

}  // namespace platform
