/*
 * Works out which stretch between two scene thresholds the stored highest level lies in, then
 * shows its number and the filled share. Both entry points end in initialSet, which derives
 * everything from the store.
 */
#include "game/economy/SceneChangeBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/ListExtensions.h"

namespace game {

void SceneChangeBar::Start() {
    initialSet();
}

void SceneChangeBar::initialSet() {
    const auto& thresholds = Constants::ImageLevelRequiredToSceneChange;
    const int highest = GameManager::HighestImageLevel();
    const int count = static_cast<int>(thresholds.size());
    // A level below the first threshold (a damaged store) counts as the first stretch.
    const int p = std::max(ListExtensions::UpperBound(thresholds, highest), 1);
    if (engine::Text* text = sceneLevelText.get()) text->text = std::to_string(p);
    // The last stretch has no upper threshold, so thresholds[p] would lie past the end.
    if (p >= count) {
        if (engine::GameObject* bar = barParent.get()) bar->SetActive(false);
        return;
    }
    // With thresholds 1, 5 and 10 and a highest level of 7, p is 2: 2 of 5 steps, a fill of 0.4.
    currentVal = highest - thresholds[p - 1];
    targetVal = thresholds[p] - thresholds[p - 1];
    if (engine::Image* filler = fillerImage.get())
        filler->fillAmount(static_cast<float>(currentVal) / static_cast<float>(targetVal));
}

// The store must already hold the new level, because initialSet reads it from there.
void SceneChangeBar::increaseValue(engine::Transform& /*tileTransform*/) {
    currentVal += 1;
    initialSet();
}

}  // namespace game
