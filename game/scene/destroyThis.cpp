/*
 * Start schedules "destroy" by name, and the table lists the method under that same name, so a
 * rename must change both.
 */
#include "game/scene/destroyThis.h"

#include "engine/core/World.h"

namespace game {

void destroyThis::Start() {
    Invoke("destroy", time);
}

void destroyThis::destroy() {
    world().Destroy(gameObject());
}

const engine::Operations& destroyThis::operations() const {
    static const engine::Operations table =
        engine::Operations::of<destroyThis>({{"destroy", &destroyThis::destroy}});
    return table;
}

}  // namespace game
