/*
 * Shakes the waypoint's tree through Anim, doing nothing when no animator is set, and offers the
 * method under its name in operations().
 */
#include "game/scene/WaypointMarker.h"

#include "engine/anim/Animator.h"

namespace game {

void WaypointMarker::ShakeTree() {
    if (engine::Animator* anim = Anim.get()) anim->SetTrigger("Shake");
}

const engine::Operations& WaypointMarker::operations() const {
    static const engine::Operations table =
        engine::Operations::of<WaypointMarker>({{"ShakeTree", &WaypointMarker::ShakeTree}});
    return table;
}

}  // namespace game
