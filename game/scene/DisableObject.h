#pragma once
// DisableObject: hides its own object `time` seconds after disableObject is called (bound to a
// control or an animation event). Shown again, it stays until the next call.
#include "engine/core/Behaviour.h"

namespace game {

class DisableObject : public engine::Behaviour {
public:
    float time = 0.0f;

    void disableObject();
    void disable();

    const engine::Operations& operations() const override;
};

}  // namespace game
