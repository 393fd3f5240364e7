/*
 * Schedules its own end: Awake asks for the operation named "remove" after the set seconds, and
 * that destroys the object.
 */
#include "game/economy/Lifetime.h"

#include "engine/core/World.h"

namespace game {

void Lifetime::Awake() {
    Invoke("remove", seconds);
}

void Lifetime::remove() {
    world().Destroy(gameObject());
}

const engine::Operations& Lifetime::operations() const {
    static const engine::Operations table =
        engine::Operations::of<Lifetime>({{"remove", &Lifetime::remove}});
    return table;
}

}  // namespace game
