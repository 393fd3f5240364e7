#pragma once
// Tile: the behaviour of a tile frame. The end of the frame's "Merge" animation calls markAnimEnd,
// which tells the panel inside that its merge animation is over.
#include "engine/core/Behaviour.h"

namespace game {

class Tile : public engine::Behaviour {
public:
    void markAnimEnd();
    const engine::Operations& operations() const override;
};

}  // namespace game
