// Each player action and each reward is one saved step: stopped after any frame of it, by a kill,
// a quit or a trip to the background followed by a kill, the game comes back with the store as
// it was before the action or as it is after it, never with half of it. The uninterrupted run
// shows which saved states there are (a merge has two: before and after; a merge whose popup pays
// has three: before, merged with the reward owed, and paid), and the next start shows the store's
// board and brings back a popup whose reward is still owed.
#include "reliability/StopFixture.h"

#include <cstdlib>

#include "game/economy/LevelBar.h"
#include "game/progress/Constants.h"
#include "game/progress/OwedRewards.h"
#include "game/progress/Progress.h"

using game::Constants;
using game::GameManager;

namespace {

struct Action {
    const char* name;
    std::function<void(StopFixture&, BoardFixture::Presets&)> build;
    // The saved states the action goes through, the one before it included.
    std::size_t states;
    // What the last of them holds.
    std::function<void(const Store&)> after;
};

void PrintTo(const Action& action, std::ostream* os) {
    *os << action.name;
}

BoardFixture::Presets with(BoardFixture::Presets p, const BoardFixture::Presets& more) {
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

const Action kActions[] = {
    {"Move",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = BoardFixture::board({{1, 5}});
         f.dragTiles(1, 3);
         f.idle(20);
     },
     2,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "TileObject1"), "0");
         EXPECT_EQ(StopFixture::get(s, "TileImage3"), "5");
     }},
    {"Merge",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = with(BoardFixture::board({{1, 4}, {2, 4}}),
                  {{"HighestImageLevel", "6"}, {"SceneLevel", "2"}});
         f.dragTiles(1, 2);
         f.idle(200);
     },
     2,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "TileObject1"), "0");
         EXPECT_EQ(StopFixture::get(s, "TileImage2"), "5");
         EXPECT_EQ(StopFixture::get(s, "PlayerCurrentLevelValue"), "1");
     }},
    {"FirstMergeWithRevealAndPopup",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = with(BoardFixture::board({{1, 6}, {2, 6}}),
                  {{"HighestImageLevel", "6"}, {"SceneLevel", "2"}, {"Gems", "0"}});
         f.dragTiles(1, 2);
         f.idle(300);
         f.pressFree();
         f.idle(300);
         f.clickControl("newanimal.claim");
         f.idle(90);
     },
     3,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "HighestImageLevel"), "7");
         EXPECT_EQ(StopFixture::get(s, "TileImage2"), "7");
         EXPECT_EQ(StopFixture::get(s, "Gems"), std::to_string(Constants::NewAnimalGems[6]));
         EXPECT_EQ(StopFixture::get(s, "OwedNewAnimal"), "8") << "settled";
     }},
    {"SceneChange",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = with(BoardFixture::board({{1, 3}, {2, 3}}), {{"HighestImageLevel", "3"}});
         f.dragTiles(1, 2);
         f.idle(300);
         f.pressFree();
         f.idle(300);
         f.clickControl("newanimal.close");
         f.idle(420);
     },
     3,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "SceneLevel"), "2");
         EXPECT_EQ(StopFixture::get(s, "HighestImageLevel"), "4");
         EXPECT_EQ(StopFixture::get(s, "OwedNewAnimal"), "5") << "closed";
     }},
    {"GemGiftOpening",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = with(
             BoardFixture::board({}),
             {{"TileObject3", "2"}, {"TileGift3", "1"}, {"HighestImageLevel", "5"}, {"Gems", "0"}});
         f.clickControl("gift.3");
         f.idle(150);
     },
     2,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "TileObject3"), "0");
         EXPECT_EQ(StopFixture::get(s, "Gems"), std::to_string(game::Gift::GemAmount(5)));
     }},
    {"AnimalGiftOpening",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = with(BoardFixture::board({}),
                  {{"TileObject3", "2"}, {"TileGift3", "2"}, {"HighestImageLevel", "2"}});
         f.clickControl("gift.3");
         f.idle(150);
     },
     2,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "TileObject3"), "1");
         EXPECT_EQ(StopFixture::get(s, "TileImage3"), "1");
     }},
    {"LevelUp",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = with(BoardFixture::board({{1, 1}, {2, 1}}),
                  {{"HighestImageLevel", "3"}, {"PlayerCurrentLevelValue", "2"}, {"Gems", "0"}});
         f.dragTiles(1, 2);
         f.idle(200);
         f.clickControl("levelup.claim");
         f.idle(30);
     },
     3,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "PlayerLevel"), "2");
         EXPECT_EQ(StopFixture::get(s, "PlayerCurrentLevelValue"), "0");
         EXPECT_EQ(StopFixture::get(s, "Gems"), std::to_string(Constants::Levelup[2]));
         EXPECT_EQ(StopFixture::get(s, "Tile5"), "1") << "the tile that comes with it";
     }},
    {"Purchase",
     [](StopFixture& f, BoardFixture::Presets& p) {
         p = with(BoardFixture::board({}), {{"HighestImageLevel", "4"}, {"Gems", "1000"}});
         f.clickControl("shop.open");
         f.idle(40);
         f.clickControl("shop.2");
         f.idle(20);
     },
     2,
     [](const Store& s) {
         EXPECT_EQ(StopFixture::get(s, "TileImage1"), "2");
         EXPECT_EQ(StopFixture::get(s, "NumberOfPurchaseGem2"), "1");
         EXPECT_EQ(StopFixture::get(s, "Gems"), std::to_string(1000 - Constants::ImageGemPrice[1]));
     }},
};

class StopAnywhere : public StopFixture, public ::testing::WithParamInterface<Action> {
protected:
    void startFresh(const Presets& presets) {
        std::filesystem::remove_all(dir);
        start(presets);
    }
    // The script of the action and the presets of the store before it.
    Presets build() {
        Presets presets;
        script.clear();
        touches.clear();
        GetParam().build(*this, presets);
        return presets;
    }
    // After a restart on what the store holds: the board shows it, and a popup is open exactly
    // when its reward is owed.
    void checkRestart(const Store& store, const std::string& when) {
        Presets keys{{"LastOnlineDate", "21/12/2026"}};
        for (const auto& [key, value] : store) keys.push_back({key, value});
        std::filesystem::remove_all(dir);
        start(keys);
        for (int id = 1; id <= tiles().tileCount(); ++id) {
            const bool piece = get(store, "TileObject" + std::to_string(id)) == "1" &&
                               !get(store, "Tile" + std::to_string(id)).empty();
            ASSERT_EQ(this->piece(id) != nullptr, piece) << when << ": tile " << id;
            if (piece) {
                EXPECT_EQ(std::to_string(this->piece(id)->level),
                          get(store, "TileImage" + std::to_string(id)))
                    << when << ": tile " << id;
            }
        }
        EXPECT_EQ(tiles().NewAnimalPopUp->activeSelf(),
                  game::OwedRewards::Any(game::Progress::kNewAnimal))
            << when;
        if (!tiles().NewAnimalPopUp->activeSelf()) {
            EXPECT_EQ(tiles().levelBar->LevelUpPopup->activeSelf(),
                      game::OwedRewards::Any(game::Progress::kLevelUp))
                << when;
        }
    }
};

TEST_P(StopAnywhere, TheRestartHasTheStoreBeforeOrAfterNeverAMix) {
    const Action& action = GetParam();
    const Presets presets = build();
    const std::size_t frames = script.size();

    // The uninterrupted run: what a kill after each frame would leave.
    startFresh(presets);
    const std::vector<FrameInput> whole = script;
    std::vector<Store> states{saved()};
    std::vector<bool> busy(frames + 1, false);
    for (std::size_t i = 0; i < frames; ++i) {
        whole[i](*this);
        game->Frame(1.0 / 60.0);
        if (Store now = saved(); now != states.back()) {
            states.push_back(std::move(now));
            busy[i + 1] = true;
        }
        if (touches[i]) busy[i] = busy[i + 1] = true;
    }
    ASSERT_EQ(states.size(), action.states) << [&] {
        std::string all;
        for (const Store& s : states) all += describe(s) + "\n";
        return all;
    }();
    action.after(states.back());
    const std::set<Store> allowed(states.begin(), states.end());

    // Quit, and background then kill. Their handlers act on a finger that is down (the drag ends
    // as a release over empty space) and write the stamps: after every frame around the finger's
    // input and around each change of the store, and every tenth frame of the animations
    // between (every frame with TILEWILD_STOP_EVERY_FRAME set).
    // The sanitizer build, many times slower, looks for memory faults rather than for mixed
    // states: it stops less often between the finger's input.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t kWindow = 6, kStride = 40;
#else
    constexpr std::size_t kWindow = 30, kStride = 10;
#endif
    const bool everyFrame = std::getenv("TILEWILD_STOP_EVERY_FRAME") != nullptr;
    std::vector<bool> near(frames + 1, false);
    for (std::size_t i = 0; i <= frames; ++i)
        if (busy[i])
            for (std::size_t j = i > kWindow ? i - kWindow : 0; j <= std::min(frames, i + kWindow);
                 ++j)
                near[j] = true;
    for (Stop how : {Stop::Quit, Stop::PauseThenKill}) {
        for (std::size_t k = 0; k <= frames; ++k) {
            if (!everyFrame && !near[k] && k % kStride != 0) continue;
            startFresh(presets);
            play(k);
            stop(how);
            const Store left = saved();
            ASSERT_TRUE(allowed.count(left))
                << ToString(how) << " after frame " << k << " left " << describe(left);
        }
    }
    for (const Store& state : states) checkRestart(state, describe(state));
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, StopAnywhere, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
