#include "game/progress/PrefabReference.h"

#include "engine/core/World.h"

namespace game {

engine::Ref<PrefabReference> PrefabReference::instance;

void PrefabReference::Awake() {
    if (instance && instance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = *this;
}

}  // namespace game
