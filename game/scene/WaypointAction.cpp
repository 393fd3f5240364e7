/*
 * Sets the "Shake" trigger on the animator in Anim, if there is one, and lists that method by name
 * for the engine.
 */
#include "game/scene/WaypointAction.h"

#include "engine/anim/Animator.h"

namespace game {

void WaypointAction::ShakeTree() {
    if (engine::Animator* anim = Anim.get()) anim->SetTrigger("Shake");
}

const engine::Operations& WaypointAction::operations() const {
    static const engine::Operations table =
        engine::Operations::of<WaypointAction>({{"ShakeTree", &WaypointAction::ShakeTree}});
    return table;
}

}  // namespace game
