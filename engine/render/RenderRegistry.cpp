/*
 * Looks up a world's registry among that world's services.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/World.h"

namespace engine {

RenderRegistry& RenderRegistry::Of(World& world) {
    return world.Service<RenderRegistry>();
}

}  // namespace engine
