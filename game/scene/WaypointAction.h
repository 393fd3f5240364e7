#pragma once
// WaypointAction: the marker on a monkey's waypoint: the trigger to fire on arrival and on leaving,
// the point to face there, and the waypoint's own controller (a tree to shake). It does nothing at
// start or per frame; characters read its fields when they meet its waypoint's trigger volume.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class WaypointAction : public engine::Behaviour {
public:
    std::optional<std::string> TriggerString;      // absent: no entry trigger
    std::optional<std::string> ExitTriggerString;  // absent: no exit trigger
    engine::Ref<engine::GameObject> LookAtobj;     // absent: nothing to face
    engine::Ref<engine::Animator> Anim;            // the waypoint's own controller (a tree)

    // Fires "Shake" on the waypoint's own controller.
    void ShakeTree();

    const engine::Operations& operations() const override;
};

}  // namespace game
