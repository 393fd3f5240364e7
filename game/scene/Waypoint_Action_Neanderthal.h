#pragma once
// Waypoint_Action_Neanderthal: the marker on a neanderthal's waypoint; both neanderthal kinds read
// its exit trigger, and the worker faces its look point at its wood points. It does nothing at
// start or per frame; characters read its fields when they meet its waypoint's trigger volume.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Waypoint_Action_Neanderthal : public engine::Behaviour {
public:
    std::optional<std::string> TriggerString;      // absent: no entry trigger
    std::optional<std::string> ExitTriggerString;  // absent: no exit trigger
    bool is_wood_Pick = false;
    bool is_wood_drop = false;
    engine::Ref<engine::GameObject> LookAtobj;  // absent: nothing to face
    engine::Ref<engine::Animator> Anim;         // the waypoint's own controller (a tree)

    // Fires "Shake" on the waypoint's own controller.
    void ShakeTree();

    const engine::Operations& operations() const override;
};

}  // namespace game
