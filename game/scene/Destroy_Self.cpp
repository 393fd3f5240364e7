/*
 * Start schedules destroyself by name, and destroyself removes the owning object from the world.
 */
#include "game/scene/Destroy_Self.h"

#include "engine/core/World.h"

namespace game {

void Destroy_Self::Start() {
    Invoke("destroyself", kDelay);
}

void Destroy_Self::destroyself() {
    world().Destroy(gameObject());
}

const engine::Operations& Destroy_Self::operations() const {
    // This name must stay equal to the string given to Invoke.
    static const engine::Operations table =
        engine::Operations::of<Destroy_Self>({{"destroyself", &Destroy_Self::destroyself}});
    return table;
}

}  // namespace game
