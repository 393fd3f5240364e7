// The player-level bar with its level-up popup, the scene bar and the new-animal popup, read
// through the store and pressed through the pointer; levels beyond the tables pay nothing.
#include "board/MergeFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/LevelUp.h"
#include "game/economy/NewAnimalUnlock.h"
#include "game/progress/Constants.h"
#include "game/progress/PrefabReference.h"

using game::Constants;
using game::GameManager;
using game::TileState;

namespace {

// What one level-up should give: the level it reaches, the gems its claim pays and whether the
// claim also opens the next locked tile.
struct LevelUpCase {
    int reached;
    std::int64_t gems;
    bool tile;
};

// The rewards as the tables give them, and nothing where the tables end.
const LevelUpCase kLevelUps[] = {
    {2, Constants::Levelup[2], true},
    {10, Constants::Levelup[10], false},
    {18, Constants::Levelup[18], false},
    {19, Constants::Levelup[19], false},
    {21, Constants::Levelup[21], false},
    {22, 0, false},
    {33, 0, false},
    {35, 0, false},
};

}  // namespace

// The parameter serves only the TEST_P below. The plain TEST_F on this class passes its levels by
// hand and must not call GetParam(), which has no value there.
class LevelUpAt : public MergeFixture, public ::testing::WithParamInterface<LevelUpCase> {
protected:
    // One step short of the given level, started through the bar's own routine.
    void startOneStepShort(int reached, int unlocked = 4) {
        // Progress is stored against the level being left. To reach level 2 the store says level
        // 1, which takes 3 merges, with 2 of them done, and the routine adds the third.
        const int from = reached - 1;
        // Asked of the bar rather than read from the table, so it also works for levels past the
        // table's end, such as 34 on the way to 35.
        const int required = game::LevelBar::MergesRequired(from);
        Presets presets = board({}, unlocked);
        presets.push_back({"PlayerLevel", std::to_string(from)});
        presets.push_back({"PlayerCurrentLevelValue", std::to_string(required - 1)});
        start(presets);
        // The routine runs at once up to its wait for the popup, so callers can check the new
        // level and the popup without passing a frame.
        step = levelBar().StartCoroutine(levelBar().increaseValue());
    }
    bool stepRunning() { return world().scheduler().isRunning(step); }
    // Names the routine of the latest startOneStepShort() call; a second call replaces it.
    engine::RoutineId step;
};

TEST_P(LevelUpAt, TheLevelIsStoredThePopupTellsTheRewardAndTheClaimPaysItOnce) {
    const LevelUpCase c = GetParam();
    startOneStepShort(c.reached);
    // Read after the level-up but before the claim, so the difference checked later is the claim's
    // payment alone.
    const auto gems = GameManager::Gems();
    EXPECT_EQ(GameManager::PlayerLevel(), c.reached);
    EXPECT_EQ(GameManager::PlayerCurrentLevelValue(), 0);
    ASSERT_TRUE(levelUpPopup().activeSelf());
    auto& popup = *levelUpPopup().GetComponent<game::LevelUp>();
    EXPECT_EQ(popup.Leveltext->text, std::to_string(c.reached));
    EXPECT_EQ(popup.GemText->text, Constants::GetDenomination(c.gems));
    EXPECT_EQ(popup.tileUnlock->activeSelf(), c.tile);
    // The bar shows the new level and starts empty at once.
    EXPECT_EQ(levelBar().LevelText->text, std::to_string(c.reached));
    EXPECT_FLOAT_EQ(levelBar().fillerImage->fillAmount(), 0.0f);
    // Half a minute's patience is not needed: a run of frames with the popup left open is enough
    // to show that the routine does not end by itself.
    frames(30);
    EXPECT_TRUE(stepRunning()) << "the merge waits for the popup";

    click("levelup.claim");
    EXPECT_FALSE(levelUpPopup().activeSelf()) << "the claim closes its popup";
    // The popup is hidden by now and out of the pointer's reach, so the second claim is called
    // directly. It must add nothing to the gems or the tiles.
    popup.claim();
    EXPECT_EQ(GameManager::Gems(), gems + c.gems);
    // Four tiles are open at the start, so tile 5 is the next to unlock.
    EXPECT_EQ(tiles().state(5), c.tile ? TileState::Empty : TileState::Locked);
    // A reward opens one tile at most, and the repeated claim has not opened a second.
    EXPECT_EQ(tiles().state(6), TileState::Locked);
    // The routine notices the closed popup on a later frame, not inside the claim.
    frames(1);
    EXPECT_FALSE(stepRunning());
}

INSTANTIATE_TEST_SUITE_P(ThroughAndPastTheTables, LevelUpAt, ::testing::ValuesIn(kLevelUps),
                         [](const auto& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores; the levels in the table all differ, so "Level22" and
                             // the like will do.
                             return "Level" + std::to_string(info.param.reached);
                         });

TEST_F(LevelUpAt, ClosingPaysNothingAndAFullBoardJustGetsTheGems) {
    // All twelve tiles are open, so a level-up finds no locked tile to give.
    startOneStepShort(3, 12);
    const auto gems = GameManager::Gems();
    click("levelup.close");
    EXPECT_FALSE(levelUpPopup().activeSelf());
    EXPECT_EQ(GameManager::Gems(), gems);
    frames(1);
    EXPECT_FALSE(stepRunning());

    // The close settled the reward: shown again, the popup has nothing left to pay.
    levelUpPopup().SetActive(true);
    // Showing the popup again by hand must not bring the reward back to life.
    click("levelup.claim");
    EXPECT_EQ(GameManager::Gems(), gems);
    for (int id = 1; id <= 12; ++id) EXPECT_EQ(tiles().state(id), TileState::Empty) << id;

    // A level-up with the board full just pays the gems.
    startOneStepShort(4, 12);
    click("levelup.claim");
    // The balance read before the first close still serves as the base, since neither the close
    // nor the later claim paid anything.
    EXPECT_EQ(GameManager::Gems(), gems + Constants::Levelup[4]);
    for (int id = 1; id <= 12; ++id) EXPECT_EQ(tiles().state(id), TileState::Empty) << id;
}

TEST_F(MergeFixture, BeyondTheTableTheBarUsesItsLastEntry) {
    // Taken from the table itself, so the test holds when the table gets longer, as long as level
    // 40 stays beyond it.
    const auto last = Constants::MergesRequiredToLevelUp.back();
    Presets presets = board({});
    presets.push_back({"PlayerLevel", "40"});
    presets.push_back({"PlayerCurrentLevelValue", std::to_string(last / 2)});
    start(presets);
    EXPECT_EQ(levelBar().LevelText->text, "40");
    // Both sides use the same whole-number half, so an odd entry does no harm: 9 would give 4 / 9.
    // The casts come before the division, which would otherwise give 0.
    EXPECT_FLOAT_EQ(levelBar().fillerImage->fillAmount(),
                    static_cast<float>(last / 2) / static_cast<float>(last));
    EXPECT_EQ(game::LevelBar::MergesRequired(40), last);
}

TEST_F(MergeFixture, TheBarCountsEachMergeAndRedrawsAtTheNextOne) {
    // The highest level is already 3, so the level-2 piece made by the merge is nothing new and
    // only the level bar is at work.
    startWith({{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 3);
    EXPECT_EQ(levelBar().LevelText->text, "1");
    drag(1, 2);
    // The bar is read only after the board has let go of the drag, because the merge plays out
    // over several frames.
    ASSERT_GT(framesUntil([&] { return !tiles().dragging; }), 0);
    // Level 1 takes three merges, so one of them fills a third of the bar.
    EXPECT_FLOAT_EQ(levelBar().fillerImage->fillAmount(),
                    1.0f / static_cast<float>(Constants::MergesRequiredToLevelUp[1]));
    EXPECT_EQ(GameManager::PlayerCurrentLevelValue(), 1);
}

// The expected look of the bar for a highest level; fill is compared only where shown is true.
struct SceneBarCase {
    int highest;
    const char* stretch;
    float fill;
    bool shown;
};

class SceneBarAt : public MergeFixture, public ::testing::WithParamInterface<SceneBarCase> {};

TEST_P(SceneBarAt, ShowsTheStretchAndHowFarItHasCome) {
    const SceneBarCase c = GetParam();
    // The board stays empty, since the bar depends on the highest level and not on the pieces
    // present.
    startWith({}, c.highest);
    game::SceneChangeBar& bar = *tiles().sceneChangeBar;
    EXPECT_EQ(bar.sceneLevelText->text, c.stretch);
    EXPECT_EQ(bar.barParent->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_FLOAT_EQ(bar.fillerImage->fillAmount(), c.fill);
    }
}

// Level 4 expects stretch 2 at 0 rather than stretch 1 at full: reaching a threshold starts the
// next stretch empty.
INSTANTIATE_TEST_SUITE_P(Thresholds, SceneBarAt,
                         ::testing::Values(SceneBarCase{1, "1", 0.25f, true},
                                           SceneBarCase{4, "2", 0.0f, true},
                                           SceneBarCase{11, "3", 0.75f, true},
                                           SceneBarCase{13, "4", 0.5f, true},
                                           // No animal level: read as level 1.
                                           SceneBarCase{14, "1", 0.25f, true}));

TEST_F(MergeFixture, TheNewAnimalPopupTellsTheStageAndItsClaimPaysOnce) {
    // A store that owes the reward of level 5 (the last run stopped before its popup was claimed)
    // brings the popup back at start.
    startWith({}, 5, {{"OwedNewAnimal", "5"}, {"OwedNewAnimalLast", "5"}});
    // Both balances are read with the popup already up, so they show that owing the reward is not
    // the same as paying it.
    const auto coins = GameManager::Coins();
    const auto gems = GameManager::Gems();
    ASSERT_TRUE(newAnimalPopup().activeSelf());
    auto& popup = *newAnimalPopup().GetComponent<game::NewAnimalUnlock>();
    EXPECT_EQ(popup.stageText->text, "Reached stage 5");
    // These tables start with level 1 at index 0, so level 5 is index 4. Constants::Levelup
    // differs: it is indexed by the level itself.
    EXPECT_EQ(popup.AnimalNameText->text, Constants::EvolutionNames[4]);
    EXPECT_EQ(popup.coinText->text, Constants::GetDenomination(Constants::NewAnimalCoins[4]));
    EXPECT_EQ(popup.gemText->text, Constants::GetDenomination(Constants::NewAnimalGems[4]));
    EXPECT_EQ(popup.image->sprite, game::PrefabReference::Instance()->HumanSprites[4]);
    click("newanimal.claim");
    // A second claim on the closed popup; the sums below have room for one payment only.
    popup.Claim();
    EXPECT_FALSE(newAnimalPopup().activeSelf());
    EXPECT_EQ(GameManager::Coins(), coins + Constants::NewAnimalCoins[4]);
    EXPECT_EQ(GameManager::Gems(), gems + Constants::NewAnimalGems[4]);
}
