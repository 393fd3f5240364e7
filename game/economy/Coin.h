#pragma once
// Coin: the floating coin of a tap; the tap writes what it earned into cointext. How it floats and
// when it goes is the template's business.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

enum class TapCoinType { Normal = 0, Critical = 1 };

class Coin : public engine::Behaviour {
public:
    TapCoinType tapCoinType = TapCoinType::Normal;
    engine::Ref<engine::Text> cointext;
};

}  // namespace game
