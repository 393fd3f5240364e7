#pragma once
// LevelBar: the player-level bar. Each merge adds one step; a full bar raises the player level,
// starts the bar again from empty and opens the level-up popup, and the merge's sequence waits
// until the player has closed it. The merge has saved its step already (Progress): the bar only
// shows it, so the level text is the new level and the bar is empty the moment the popup opens.
// The level text is also where a merge's spark flies to.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/progress/Progress.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelBar : public engine::Behaviour {
public:
    engine::Ref<engine::Text> LevelText;
    int level = 1;
    int currentLevelValue = 0;
    engine::Ref<engine::Image> fillerImage;
    engine::Ref<engine::GameObject> LevelUpPopup;

    // Merges from `level` to the next; levels past the table need as many as its last entry.
    static int MergesRequired(int level);

    void Start() override;
    void updateUI();
    // Counts one merge toward the next level in one transaction (a level-up owes its reward),
    // then shows it as showStep does.
    engine::Routine increaseValue();
    // Shows a merge's saved step; on a level-up it ends once every owed level-up popup has been
    // claimed or closed.
    engine::Routine showStep(MergeOutcome outcome);
};

}  // namespace game
