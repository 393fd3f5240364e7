#pragma once
// LevelBar: the player-level bar. Each merge adds one step; a full bar raises the player level,
// starts the bar again from empty and opens the level-up popup, and the merge waits until the
// player has closed it. The level text is also where a merge's spark flies to.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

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
    // One merge toward the next level; on a level-up it ends once the popup has been closed.
    engine::Routine increaseValue();
};

}  // namespace game
