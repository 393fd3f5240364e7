// Rewards owed by popups and what a merge is worth: saved as runs of steps that a store without
// them reads as nothing owed, settled oldest first, and reopened by the next reward after a run
// is done; a merge's outcome comes from the store and the tables alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/OwedRewards.h"
#include "game/progress/Progress.h"

using engine::PlayerPrefs;
using game::GameManager;
using game::OwedRewards;
using game::Progress;

namespace {

struct OwedFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and the test's name keep runs at the same time apart; a folder left under
        // the same name is removed before the store opens, so each test starts with nothing saved.
        dir = std::filesystem::temp_directory_path() /
              ("tilewild-owed-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    // Stands in for a restart: what is read afterwards has to come from the folder.
    void reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
    }
};

}  // namespace

TEST_F(OwedFixture, RewardsAreOwedOldestFirstUntilSettledAndSurviveARestart) {
    EXPECT_FALSE(OwedRewards::Any("LevelUp")) << "a store from before owes nothing";
    EXPECT_EQ(OwedRewards::Next("LevelUp"), 0);
    OwedRewards::Owe("LevelUp", 4);
    OwedRewards::Owe("LevelUp", 5);
    OwedRewards::Owe("NewAnimal", 9);
    reopen();
    EXPECT_EQ(OwedRewards::Next("LevelUp"), 4);
    // A run is saved as two numbers, the first step still owed and the last one. Settling moves
    // the first on: 4 becomes 5, and once it is past the last nothing is owed.
    EXPECT_EQ(PlayerPrefs::GetInt("OwedLevelUp", 0), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("OwedLevelUpLast", 0), 5);
    OwedRewards::Settle("LevelUp");
    EXPECT_EQ(OwedRewards::Next("LevelUp"), 5);
    OwedRewards::Settle("LevelUp");
    EXPECT_FALSE(OwedRewards::Any("LevelUp"));
    OwedRewards::Settle("LevelUp");
    EXPECT_FALSE(OwedRewards::Any("LevelUp")) << "settling nothing changes nothing";
    EXPECT_EQ(OwedRewards::Next("NewAnimal"), 9) << "kinds are apart";
    // A new reward after the run was settled starts a run of its own.
    OwedRewards::Owe("LevelUp", 7);
    // Step 6 was never owed. If the new reward only lengthened the settled run, Next would give 6
    // here.
    EXPECT_EQ(OwedRewards::Next("LevelUp"), 7);
    OwedRewards::Settle("LevelUp");
    EXPECT_FALSE(OwedRewards::Any("LevelUp"));
    // 0 is what Next returns when nothing is owed, so it can't also be a step.
    OwedRewards::Owe("LevelUp", 0);
    EXPECT_FALSE(OwedRewards::Any("LevelUp")) << "steps start at 1";
}

// The first four numbers are saved before the merge, made is the level handed to CountMerge, and
// the rest is what has to come out.
struct MergeCase {
    const char* name;
    int highest, sceneLevel, playerLevel, playerValue, made;
    bool newAnimal, levelUp;
    int sceneAfter;
};

// Scenes change at levels 4 and 8 here: making 8 for the first time moves scene 2 to 3. The
// lagging scene moves although 2 is no new animal, because the highest level is already 4. Level 1
// is finished by its third merge (value 2 before it), and level 40 by its sixtieth.
const MergeCase kMerges[] = {
    {"KnownLevel", 6, 2, 1, 0, 5, false, false, 2},
    {"NewAnimal", 6, 2, 1, 0, 7, true, false, 2},
    {"NewAnimalAtAThreshold", 7, 2, 1, 0, 8, true, false, 3},
    {"ALaggingSceneCatchesUp", 4, 1, 1, 0, 2, false, false, 2},
    {"LevelUp", 3, 1, 1, 2, 2, false, true, 1},
    {"LevelUpPastTheTables", 3, 1, 40, 59, 2, false, true, 1},
};

class MergeOutcomeOf : public OwedFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeOutcomeOf, TheStoreAndTheOutcomeAgree) {
    const MergeCase c = GetParam();
    // The setters share their names with the getters: with an argument they save, without one they
    // read. All four have to run before CountMerge, which works from what is saved.
    GameManager::HighestImageLevel(c.highest);
    GameManager::SceneLevel(c.sceneLevel);
    GameManager::PlayerLevel(c.playerLevel);
    GameManager::PlayerCurrentLevelValue(c.playerValue);
    const game::MergeOutcome outcome = Progress::CountMerge(c.made);
    EXPECT_EQ(outcome.newAnimal, c.newAnimal);
    EXPECT_EQ(outcome.levelUp, c.levelUp);
    EXPECT_EQ(outcome.sceneLevel, c.sceneAfter);
    EXPECT_EQ(outcome.sceneChange(), c.sceneAfter > c.sceneLevel);
    EXPECT_EQ(GameManager::HighestImageLevel(), std::max(c.highest, c.made));
    EXPECT_EQ(GameManager::SceneLevel(), c.sceneAfter);
    EXPECT_EQ(GameManager::PlayerLevel(), c.playerLevel + (c.levelUp ? 1 : 0));
    // A level up starts the count again at 0; the merge that caused it isn't carried into the new
    // level.
    EXPECT_EQ(GameManager::PlayerCurrentLevelValue(), c.levelUp ? 0 : c.playerValue + 1);
    EXPECT_EQ(outcome.playerLevel, GameManager::PlayerLevel());
    EXPECT_EQ(outcome.playerValue, GameManager::PlayerCurrentLevelValue());
    // The step owed is the level of the new animal, and for a level up the level just reached:
    // going from 1 to 2 owes step 2.
    EXPECT_EQ(OwedRewards::Next(Progress::kNewAnimal), c.newAnimal ? c.made : 0);
    EXPECT_EQ(OwedRewards::Next(Progress::kLevelUp), c.levelUp ? c.playerLevel + 1 : 0);
}

// The names become part of the test names, so they have to be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MergeOutcomeOf, ::testing::ValuesIn(kMerges),
                         [](const auto& info) { return std::string(info.param.name); });
