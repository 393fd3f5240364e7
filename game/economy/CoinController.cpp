/*
 * Keeps a copy of the stored amount and rewrites the label when the two differ.
 */
#include "game/economy/CoinController.h"

#include "engine/ui/Text.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {

std::int64_t CoinController::stored() const {
    return currency == Currency::coin ? GameManager::Coins() : GameManager::Gems();
}

void CoinController::write() {
    if (auto* text = valueText.get()) text->text = Constants::GetDenomination(value_);
}

void CoinController::Start() {
    value_ = stored();
    // Update would skip a stored 0, because value_ starts at 0, so the first text is written here.
    write();
}

void CoinController::Update() {
    const std::int64_t now = stored();
    if (now == value_) return;
    value_ = now;
    write();
}

}  // namespace game
