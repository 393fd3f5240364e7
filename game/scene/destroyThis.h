#pragma once
// destroyThis: removes its own object `time` seconds after start (an effect that has played).
#include "engine/core/Behaviour.h"

namespace game {

class destroyThis : public engine::Behaviour {
public:
    float time = 0.0f;

    void Start() override;
    void destroy();

    const engine::Operations& operations() const override;
};

}  // namespace game
