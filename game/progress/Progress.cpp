/*
 * Applies a merge to the saved progress in three steps: highest animal level, player bar, scene
 * level. Each starts from the stored value, and the results are gathered in one MergeOutcome.
 */
#include "game/progress/Progress.h"

#include <algorithm>

#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/OwedRewards.h"

namespace game {

MergeOutcome Progress::CountMerge(int level) {
    MergeOutcome outcome;
    outcome.level = level;
    const int highest = GameManager::HighestImageLevel();
    outcome.newAnimal = level > highest;
    if (outcome.newAnimal) {
        GameManager::HighestImageLevel(level);
        OwedRewards::Owe(kNewAnimal, level);
    }
    CountPlayerStep(outcome);
    outcome.sceneLevelBefore = GameManager::SceneLevel();
    // The larger value wins, so a merge below the highest level never lowers the saved scene
    // level.
    outcome.sceneLevel =
        std::max(outcome.sceneLevelBefore, Constants::SceneLevelOf(std::max(level, highest)));
    if (outcome.sceneChange()) GameManager::SceneLevel(outcome.sceneLevel);
    return outcome;
}

void Progress::CountPlayerStep(MergeOutcome& outcome) {
    outcome.playerLevel = GameManager::PlayerLevel();
    outcome.playerValue = GameManager::PlayerCurrentLevelValue() + 1;
    // At or past the mark, so a count that a damaged store put beyond it still levels up.
    outcome.levelUp = outcome.playerValue >= Constants::MergesToLevelUp(outcome.playerLevel);
    if (outcome.levelUp) {
        // Any excess is dropped, so a merge gives one level at most: with a mark of 10, a stored
        // 14 becomes 15, then 0.
        outcome.playerValue = 0;
        outcome.playerLevel += 1;
        GameManager::PlayerLevel(outcome.playerLevel);
        OwedRewards::Owe(kLevelUp, outcome.playerLevel);
    }
    GameManager::PlayerCurrentLevelValue(outcome.playerValue);
}

}  // namespace game
