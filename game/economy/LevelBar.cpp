#include "game/economy/LevelBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {

int LevelBar::MergesRequired(int level) {
    const auto& table = Constants::MergesRequiredToLevelUp;
    const int last = static_cast<int>(table.size()) - 1;
    return table[std::clamp(level, 0, last)];
}

void LevelBar::Start() {
    level = GameManager::PlayerLevel();
    currentLevelValue = GameManager::PlayerCurrentLevelValue();
    updateUI();
}

void LevelBar::updateUI() {
    if (engine::Text* text = LevelText.get()) text->text = std::to_string(level);
    const int required = MergesRequired(level);
    // A level that needs no merge shows a full bar rather than a division by zero.
    const float fill =
        required > 0 ? static_cast<float>(currentLevelValue) / static_cast<float>(required) : 1.0f;
    if (engine::Image* filler = fillerImage.get()) filler->fillAmount(fill);
}

engine::Routine LevelBar::increaseValue() {
    currentLevelValue += 1;
    GameManager::PlayerCurrentLevelValue(GameManager::PlayerCurrentLevelValue() + 1);
    updateUI();
    // At or past the mark, so a count that a damaged store put beyond it still levels up.
    if (currentLevelValue < MergesRequired(level)) co_return;

    currentLevelValue = 0;
    GameManager::PlayerCurrentLevelValue(0);
    level += 1;
    GameManager::PlayerLevel(GameManager::PlayerLevel() + 1);
    engine::Ref<engine::GameObject> popup = LevelUpPopup;
    if (!popup) co_return;
    popup->SetActive(true);
    co_await engine::WaitUntil([popup] { return !popup || !popup->activeInHierarchy(); });
}

}  // namespace game
