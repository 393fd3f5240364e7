/*
 * Draws the bar from level and currentLevelValue, which Start fills from the store and showStep
 * overwrites with a merge's outcome. increaseValue saves its step first and shows it afterwards,
 * so the display follows what was counted.
 */
#include "game/economy/LevelBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/OwedRewards.h"

namespace game {

int LevelBar::MergesRequired(int level) {
    return Constants::MergesToLevelUp(level);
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
    // With 3 steps made of 12 required, the bar is a quarter full (0.25).
    if (engine::Image* filler = fillerImage.get()) filler->fillAmount(fill);
}

engine::Routine LevelBar::increaseValue() {
    MergeOutcome outcome;
    {
        // The inner block ends the transaction before showStep is called, so waiting for the popup
        // does not hold it open.
        engine::PlayerPrefs::Transaction step;
        Progress::CountPlayerStep(outcome);
    }
    return showStep(outcome);
}

engine::Routine LevelBar::showStep(MergeOutcome outcome) {
    engine::Ref<LevelBar> self = *this;
    level = outcome.playerLevel;
    currentLevelValue = outcome.playerValue;
    updateUI();
    // Without a level-up the routine ends here, and a sequence awaiting it goes on at once.
    if (!outcome.levelUp) co_return;
    co_await OwedRewards::ShowUntilSettled(self->LevelUpPopup, Progress::kLevelUp);
}

}  // namespace game
