#pragma once
// WaypointMarker: what the three kinds of waypoint marker share: the trigger to fire on arrival
// and on leaving, the point to face there, and the waypoint's own controller (a tree to shake).
// Markers do nothing at start or per frame; characters read their fields when they meet the
// waypoint's trigger volume. Characters look for their own kind of marker, never for this base.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class WaypointMarker : public engine::Behaviour {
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
