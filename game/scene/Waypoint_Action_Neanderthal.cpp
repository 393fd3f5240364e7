/*
 * Fires "Shake" on the waypoint's controller, doing nothing when there is none, and lists
 * ShakeTree by name in a table built on first use.
 */
#include "game/scene/Waypoint_Action_Neanderthal.h"

#include "engine/anim/Animator.h"

namespace game {

void Waypoint_Action_Neanderthal::ShakeTree() {
    if (engine::Animator* anim = Anim.get()) anim->SetTrigger("Shake");
}

const engine::Operations& Waypoint_Action_Neanderthal::operations() const {
    static const engine::Operations table = engine::Operations::of<Waypoint_Action_Neanderthal>(
        {{"ShakeTree", &Waypoint_Action_Neanderthal::ShakeTree}});
    return table;
}

}  // namespace game
