#pragma once
// CoinController: a counter of coins or gems on screen; it redraws only when the stored amount
// changes, so every part that earns or spends just writes the store.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

enum class Currency { coin = 0, gem = 1 };

class CoinController : public engine::Behaviour {
public:
    Currency currency = Currency::coin;
    engine::Ref<engine::Text> valueText;

    void Start() override;
    void Update() override;
    std::int64_t shown() const { return value_; }

private:
    std::int64_t stored() const;
    void write();
    std::int64_t value_ = 0;
};

}  // namespace game
