#pragma once
// Destroy_Self: removes its own object 1.5 s after start.
#include "engine/core/Behaviour.h"

namespace game {

class Destroy_Self : public engine::Behaviour {
public:
    static constexpr double kDelay = 1.5;

    void Start() override;
    void Update() override {}
    void destroyself();

    const engine::Operations& operations() const override;
};

}  // namespace game
