/*
 * Looks up a world's back action, counting hidden ones too.
 */
#include "engine/ui/BackAction.h"

#include "engine/core/World.h"

namespace engine {

BackAction* BackAction::find(const World& world) {
    return world.FindObjectOfType<BackAction>(true);
}

}  // namespace engine
