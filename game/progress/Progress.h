#pragma once
// Progress: what one merge is worth to the player, decided the moment the pieces meet. It raises
// the highest animal level, steps the player-level bar, raises the scene level, and records the
// rewards of a new animal and of a level-up as owed (OwedRewards); the caller writes all of it in
// the merge's transaction. The merge sequence then only shows the outcome it returns.
namespace game {

struct MergeOutcome {
    int level = 0;           // the level of the piece made
    bool newAnimal = false;  // no merge had reached that level before
    int playerLevel = 1;     // the player-level bar after this merge
    int playerValue = 0;
    bool levelUp = false;      // this merge filled the bar
    int sceneLevelBefore = 1;  // the scene level before and after this merge
    int sceneLevel = 1;

    bool sceneChange() const { return sceneLevel > sceneLevelBefore; }
};

class Progress {
public:
    Progress() = delete;

    // The kinds of owed reward that the merge's popups pay.
    static constexpr const char* kLevelUp = "LevelUp";
    static constexpr const char* kNewAnimal = "NewAnimal";

    // Counts a merge that made a piece of `level`. Writes the store; call it inside the merge's
    // transaction.
    static MergeOutcome CountMerge(int level);
    // The merge's step of the player-level bar alone (part of CountMerge): fills in the bar's
    // fields of the outcome, and owes the level-up when the bar is full.
    static void CountPlayerStep(MergeOutcome& outcome);
};

}  // namespace game
