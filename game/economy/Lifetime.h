#pragma once
// Lifetime: removes its object a fixed time after the object first appears, for effects that
// clean up after themselves (the floating tap coins).
#include "engine/core/Behaviour.h"

namespace game {

class Lifetime : public engine::Behaviour {
public:
    float seconds = 1.0f;

    void Awake() override;
    void remove();

    const engine::Operations& operations() const override;
};

}  // namespace game
