// The game's sounds by event, through the player's pointer: each event starts its sound once,
// quick runs of coin income are spaced, nothing sounds while sound effects are off, and the music
// follows its setting from the start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/SoundFixture.h"
#include "game/economy/Coin.h"
#include "game/economy/GameAudio.h"

using game::GameManager;
using game::GameSound;

TEST_F(SoundFixture, EachPurchaseAndRefusalHasItsSound) {
    // Each case is a whole game of its own: its saved values, the presses in order, and the one
    // event sound expected besides the button clicks.
    struct Case {
        const char* what;
        Presets presets;
        std::vector<std::string> clicks;
        GameSound sound;
        int buttons;  // presses of interface buttons, each with its click
    };
    const std::vector<Case> cases = {
        {"a piece from the shop",
         {{"Coins", "5000"}},
         {"shop.open", "shop.1"},
         GameSound::Purchase,
         2},
        {"a piece too dear",
         {{"Coins", "10"}},
         {"shop.open", "shop.1"},
         GameSound::NotEnoughMoney,
         2},
        {"an upgrade", {{"Gems", "500"}}, {"upgrades.open", "upgrade.0"}, GameSound::Purchase, 2},
        {"a tile", {{"Coins", "200000"}}, {"tile.5.unlock"}, GameSound::Purchase, 1},
    };
    for (const Case& c : cases) {
        // Starting again for each case also attaches a fresh recorder, so no count carries over
        // from the case before.
        startHeard({}, 1, c.presets);
        for (const std::string& control : c.clicks) {
            ASSERT_TRUE(click(control)) << c.what << ": " << control;
            frames(30);
        }
        EXPECT_EQ(heard(c.sound), 1u) << c.what;
        EXPECT_EQ(heard(GameSound::Button), static_cast<std::uint64_t>(c.buttons)) << c.what;
        // The total leaves room for the event sound and the button clicks only. For a piece from
        // the shop that is 1 + 2 = 3, so an extra or doubled sound of another kind fails here.
        EXPECT_EQ(audio->total(), 1u + c.buttons) << c.what;
    }
}

TEST_F(SoundFixture, TapsSoundAndTheCriticalTapHasItsOwn) {
    startHeard({}, 3);
    finger->Click(freePoint());
    ASSERT_EQ(heard(GameSound::Tap), 1u);
    // Tap on until the first critical coin shows.
    auto criticals = [&] {
        int n = 0;
        for (const game::Coin* coin : world().FindObjectsOfType<game::Coin>())
            n += coin->tapCoinType == game::TapCoinType::Critical;
        return n;
    };
    // The tap made above is already counted. At the first chance level the 25th tap is critical,
    // so the loop should stop with taps at 25, giving 24 ordinary tap sounds and one critical. The
    // bound of 300 only keeps a broken cycle from looping for ever.
    int taps = 1;
    for (; criticals() == 0 && taps < 300; ++taps) finger->Click(freePoint());
    ASSERT_EQ(criticals(), 1);
    EXPECT_EQ(heard(GameSound::CriticalTap), 1u);
    // The critical tap replaces the ordinary sound instead of adding to it, hence one less than
    // the number of taps.
    EXPECT_EQ(heard(GameSound::Tap), static_cast<std::uint64_t>(taps - 1));
}

TEST_F(SoundFixture, AGiftBoxSoundsOnceAsItOpens) {
    Presets presets{{"TileObject3", "2"}, {"TileGift3", "0"}};
    startHeard({}, 3, presets);
    click("gift.3");
    click("gift.3");  // pressed again while opening: nothing more
    // The wait lets the opening run on, so that a late second sound from the repeated press would
    // be counted as well.
    seconds(2.5);
    EXPECT_EQ(heard(GameSound::GiftOpen), 1u);
}

// Four pieces pay, but their income is heard as one sound a run: one after 3.2 seconds and two
// after 6.2.
TEST_F(SoundFixture, AFullBoardPaysWithOneTinkARun) {
    startHeard({{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 4);
    const auto coins = GameManager::Coins();
    seconds(3.2);
    // The balance is checked first, so the single sound is known to go with income that was really
    // paid.
    ASSERT_GT(GameManager::Coins(), coins) << "the pieces paid";
    EXPECT_EQ(heard(GameSound::CoinIncome), 1u);
    seconds(3.0);
    EXPECT_EQ(heard(GameSound::CoinIncome), 2u);
}

// Two pieces of level 2 make level 3, below the highest level of 4, so no reveal follows. The
// saved scene is already 2, which keeps the scene change out, and the total can be exactly one.
TEST_F(SoundFixture, AMergeToAKnownLevelSoundsOnce) {
    startHeard({{1, 2}, {2, 2}}, 4, {{"SceneLevel", "2"}});
    drag(1, 2);
    ASSERT_GT(framesUntil([&] { return !tiles().dragging; }), 0);
    EXPECT_EQ(heard(GameSound::Merge), 1u);
    EXPECT_EQ(audio->total(), 1u);
}

TEST_F(SoundFixture, ANewAnimalSoundsAtItsBurstAndItsPopup) {
    // Two pieces of level 6 make level 7, one above the highest reached, which is what brings up
    // the reveal.
    startHeard({{1, 6}, {2, 6}}, 6, {{"SceneLevel", "2"}});
    drag(1, 2);
    // The sounds follow the stages of the reveal: the merge before the box appears, the burst
    // within the player's press, and the new animal's sound only once its popup is active. Each
    // stage also checks that the next sound has not come early.
    ASSERT_GT(framesUntil([&] { return reveal().is_On_Screen; }), 0);
    EXPECT_EQ(heard(GameSound::Merge), 1u);
    EXPECT_EQ(heard(GameSound::RevealBurst), 0u) << "the box waits for the tap";
    press();
    EXPECT_EQ(heard(GameSound::RevealBurst), 1u);
    EXPECT_EQ(heard(GameSound::NewAnimal), 0u);
    ASSERT_GT(framesUntil([&] { return newAnimalPopup().activeSelf(); }), 0);
    EXPECT_EQ(heard(GameSound::NewAnimal), 1u);
}

TEST_F(SoundFixture, ALevelUpAndASceneChangeHaveTheirSounds) {
    startHeard({{1, 1}, {2, 1}}, 4, {{"SceneLevel", "1"}, {"PlayerCurrentLevelValue", "2"}});
    drag(1, 2);
    ASSERT_GT(framesUntil([&] { return levelUpPopup().activeSelf(); }), 0);
    EXPECT_EQ(heard(GameSound::LevelUp), 1u);
    // The scene change waits behind the level-up popup; it is heard only after the popup has been
    // closed.
    EXPECT_EQ(heard(GameSound::SceneChange), 0u);
    click("levelup.close");
    // Scenes counts from zero, so index 1 is the scene that belongs to SceneLevel 2.
    ASSERT_GT(framesUntil([&] { return canvas().Scenes[1]->activeSelf(); }), 0);
    EXPECT_EQ(heard(GameSound::SceneChange), 1u);
}

// The recorder and the service are both asked at the end: started() counts what the service began,
// total() what reached the device, and both must stay at zero.
TEST_F(SoundFixture, WithSoundEffectsOffNothingSoundsAndNoPatternIsFelt) {
    // Everything at once: a merge into a new scene with a level up, taps, a purchase, a refusal.
    startHeard({{1, 1}, {2, 1}, {3, 1}}, 4,
               {{"SceneLevel", "1"},
                {"PlayerCurrentLevelValue", "2"},
                {"SoundEnabled", "0"},
                {"isHapticEnabled", "0"},
                {"Coins", "120"}});
    drag(1, 2);
    ASSERT_GT(framesUntil([&] { return levelUpPopup().activeSelf(); }), 0);
    // The popup has to be closed before the scene change can go on, and the SceneLevel check below
    // proves that the change took place.
    click("levelup.close");
    ASSERT_GT(framesUntil([&] { return !tiles().dragging; }), 0);
    ASSERT_EQ(GameManager::SceneLevel(), 2);
    // Thirty taps go past the 25 of a cycle, so the critical tap is among them.
    for (int i = 0; i < 30; ++i) finger->Click(freePoint());
    click("shop.open");
    frames(30);
    click("shop.1");
    click("shop.1");  // the coins are gone: refused
    // Long enough for a run of coin income, which must be silent too.
    seconds(3.2);
    EXPECT_EQ(started(), 0u);
    EXPECT_EQ(audio->total(), 0u);
    EXPECT_TRUE(haptics->patterns().empty()) << "the scene change's ramp too";
    EXPECT_TRUE(musicPlays()) << "the music has a switch of its own";
}

// Each setting is checked twice, in the service and on the recorder. The recorder is attached
// after the game has started, so the service has to pass on music that is already playing.
TEST_F(SoundFixture, TheMusicFollowsItsSettingFromTheStart) {
    startHeard({}, 1);
    EXPECT_TRUE(musicPlays());
    EXPECT_TRUE(audio->musicPlaying()) << "a device attached later joins the music";
    startHeard({}, 1, {{"MusicEnabled", "0"}});
    EXPECT_FALSE(musicPlays());
    EXPECT_FALSE(audio->musicPlaying());
}

// Going away holds the audio without stopping the music, so it is still playing once the app is
// back and needs no new start.
TEST_F(SoundFixture, TheAudioHoldsWhileTheAppIsAway) {
    startHeard({}, 1);
    game->Pause();
    EXPECT_TRUE(audio->held());
    game->Resume();
    EXPECT_FALSE(audio->held());
    EXPECT_TRUE(audio->musicPlaying());
}
