/*
 * Fires "Shake" on the marker's controller when it has one, and lists ShakeTree by name in a table
 * built on first use.
 */
#include "game/scene/Waypoint_Action_Farmer.h"

#include "engine/anim/Animator.h"

namespace game {

void Waypoint_Action_Farmer::ShakeTree() {
    if (engine::Animator* anim = Anim.get()) anim->SetTrigger("Shake");
}

const engine::Operations& Waypoint_Action_Farmer::operations() const {
    static const engine::Operations table = engine::Operations::of<Waypoint_Action_Farmer>(
        {{"ShakeTree", &Waypoint_Action_Farmer::ShakeTree}});
    return table;
}

}  // namespace game
