/*
 * Takes the frame's light from the first active and enabled light in the registry's order and
 * stops there, with intensity multiplied into the colour. If there is none, the struct's defaults
 * stand.
 */
#include "platform/SceneLighting.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"

namespace platform {

SceneLighting SceneLighting::From(engine::World& world) {
    SceneLighting lighting;
    for (const engine::Light* light : engine::RenderRegistry::Of(world).lights()) {
        if (!light->isActiveAndEnabled()) continue;
        lighting.direction = glm::normalize(light->direction());
        lighting.color = light->color * light->intensity;
        lighting.ambient = light->ambient;
        lighting.shadowStrength = light->shadowStrength;
        break;
    }
    return lighting;
}

}  // namespace platform
