/*
 * The first registry to wake stays the shared one until it is destroyed.
 */
#include "game/progress/PrefabReference.h"

#include "engine/core/World.h"

namespace game {

PrefabReference* PrefabReference::instance = nullptr;

void PrefabReference::Awake() {
    if (instance && instance != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
}

void PrefabReference::OnDestroy() {
    // A duplicate's destruction must not clear it.
    if (instance == this) instance = nullptr;
}

}  // namespace game
