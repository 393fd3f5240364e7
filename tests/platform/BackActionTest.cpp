// The back action (Escape, a phone's back key, the scenario's "back"): it closes the screen or
// popup on top, as its own close control would, claims nothing, and does nothing on the board.
#include <SDL.h>

#include "GameFixture.h"
#include "app/StateReport.h"
#include "engine/core/World.h"
#include "game/board/TilesParent.h"
#include "game/economy/LevelBar.h"
#include "game/economy/LevelUp.h"
#include "game/economy/NewAnimalUnlock.h"
#include "game/economy/WelcomeBack.h"
#include "game/progress/GameManager.h"
#include "platform/GameWindow.h"

namespace {

struct BackFixture : GameFixture {
    // A game that is not new, with two pieces on the board.
    void startGame() {
        // The values the tests lean on later: the piece on tile 2 has image level 2, and no coins
        // or gems are given.
        start({{"LastOnlineDate", "21/12/2026"},
               {"Tile1", "1"},
               {"Tile2", "1"},
               {"TileObject1", "1"},
               {"TileImage1", "1"},
               {"TileObject2", "1"},
               {"TileImage2", "2"},
               {"HighestImageLevel", "3"}});
    }
    bool popup(const std::string& name) {
        // The report is built anew on each call, so it shows the state of this moment. The name
        // must be one the report lists, as the result of find is used directly.
        return app::BuildStateReport(*game).find("popup." + name)->asBool();
    }
    engine::GameObject& levelUp() {
        // Passing true makes the search include inactive objects, which is needed because a popup
        // is hidden until it is shown.
        return world().FindObjectOfType<game::LevelUp>(true)->gameObject();
    }
    engine::GameObject& newAnimal() {
        return world().FindObjectOfType<game::NewAnimalUnlock>(true)->gameObject();
    }
    engine::GameObject& welcome() {
        return world().FindObjectOfType<game::WelcomeBack>(true)->gameObject();
    }
    void back() {
        // Goes straight to the game's own back action, then runs one frame before the caller looks
        // at the state.
        game->Back();
        frames(1);
    }
};

struct ScreenCase {
    const char* open;   // the control that opens it
    const char* popup;  // its name in the state
};
// GoogleTest finds this by argument type to name a case in its messages, so it must stay in the
// same namespace as ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.popup;
}

class BackOnAScreen : public BackFixture, public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

TEST_P(BackOnAScreen, ClosesItAndTheNextBackDoesNothing) {
    const ScreenCase c = GetParam();
    startGame();
    // Stops the test if the screen did not open, since a screen that was never open would pass the
    // "closed" check below.
    ASSERT_TRUE(click(c.open));
    ASSERT_TRUE(popup(c.popup));
    back();
    EXPECT_FALSE(popup(c.popup));
    back();
    EXPECT_FALSE(popup(c.popup));
    EXPECT_FALSE(game->quit()) << "back on the board never quits the game";
    EXPECT_EQ(game::GameManager::getTileImageLevel(2), 2) << "the board is untouched";
}

INSTANTIATE_TEST_SUITE_P(Screens, BackOnAScreen,
                         ::testing::Values(ScreenCase{"shop.open", "shop"},
                                           ScreenCase{"upgrades.open", "upgrades"},
                                           ScreenCase{"collection.open", "collection"},
                                           ScreenCase{"settings.open", "settings"}));

TEST_F(BackFixture, ClosesPopupsWithoutClaimingTheirRewards) {
    startGame();
    // Taken before either popup is shown, so a reward paid by closing one of them would show as a
    // difference at the end.
    const std::int64_t gems = game::GameManager::Gems(), coins = game::GameManager::Coins();
    // Shown directly, without playing up to a new level; only the closing is under test.
    levelUp().SetActive(true);
    frames(1);
    back();
    EXPECT_FALSE(popup("levelup"));
    newAnimal().SetActive(true);
    frames(1);
    back();
    EXPECT_FALSE(popup("newanimal"));
    EXPECT_EQ(game::GameManager::Gems(), gems);
    EXPECT_EQ(game::GameManager::Coins(), coins);
}

TEST_F(BackFixture, TheWelcomeBackClosesAndWhatItOwesStaysOwed) {
    startGame();
    game::GameManager::OfflineEarningCoins(5000);
    game::GameManager::OfflineEarningSeconds(4000);
    welcome().SetActive(true);
    frames(1);
    ASSERT_TRUE(popup("welcome"));
    back();
    EXPECT_FALSE(popup("welcome"));
    EXPECT_EQ(game::GameManager::OfflineEarningCoins(), 5000);
    // The 5000 owed were not added to the balance by closing.
    EXPECT_EQ(game::GameManager::Coins(), 1000);
    // Starts again with no values given, so the popup can come only from the earnings still
    // stored.
    start();
    EXPECT_TRUE(popup("welcome")) << "the next start shows what is still owed";
}

TEST_F(BackFixture, ThePopupOnTopClosesFirst) {
    startGame();
    ASSERT_TRUE(click("shop.open"));
    // Shown while the shop is open, so two things can be closed. One back must take only the
    // popup, and the next one the shop.
    levelUp().SetActive(true);
    frames(1);
    back();
    EXPECT_FALSE(popup("levelup"));
    EXPECT_TRUE(popup("shop"));
    back();
    EXPECT_FALSE(popup("shop"));
}

TEST_F(BackFixture, ViewingAnAnimalGoesBackToTheCollection) {
    startGame();
    ASSERT_TRUE(click("collection.open"));
    ASSERT_TRUE(click("collection.1.view"));
    // Gives the view time to open before its back control is looked up.
    seconds(3.0);
    engine::GameObject* overlay = controls().Find("collection.back");
    ASSERT_TRUE(overlay && overlay->activeInHierarchy());
    back();
    EXPECT_FALSE(overlay->activeInHierarchy());
}

namespace {

// The keys arrive through the window, as the platform sends them.
class BackKey : public BackFixture {
protected:
    void SetUp() override {
        // The base comes first, as the game must exist before a window is opened for it. A failed
        // assertion here keeps the test body from running.
        BackFixture::SetUp();
        std::string error;
        ASSERT_TRUE(window.Open({}, error)) << error;
    }
    void key(SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        // The event carries this window's id, as a real key press in it would.
        e.key.windowID = SDL_GetWindowID(window.sdlWindow());
        // Handed straight to the window and not put in SDL's queue, so no other waiting event can
        // get in between.
        window.HandleEvent(e, world());
        frames(1);
    }
    // A member of the derived class, so it is destroyed before the game held by the base fixture.
    platform::GameWindow window;
};

}  // namespace

TEST_F(BackKey, EscapeAndThePhonesBackKeyCloseTheScreenOnTop) {
    startGame();
    ASSERT_TRUE(click("shop.open"));
    // The two presses that must do nothing come first, while the shop is open, so that each has
    // something it could wrongly close.
    key(SDLK_a);
    EXPECT_TRUE(popup("shop")) << "other keys do nothing";
    key(SDLK_ESCAPE, true);
    EXPECT_TRUE(popup("shop")) << "a held key repeats nothing";
    key(SDLK_ESCAPE);
    EXPECT_FALSE(popup("shop"));
    ASSERT_TRUE(click("upgrades.open"));
    key(SDLK_AC_BACK);
    EXPECT_FALSE(popup("upgrades"));
}
