// The auto-clicker: its first wait of 180 s, availability, a run of auto taps, stopping, the
// later waits of 10 s, and its clock standing still while the interface animates.
#include "EconomyFixture.h"

namespace {

struct AutoClickFixture : EconomyFixture {
    // Level 5: an auto tap earns 6400 / 1000 = 6 coins, a critical one 12.
    void startAtLevel5() { start(emptyBoard({{"HighestImageLevel", "5"}})); }
    // Frames until the first wait is over: the clock counts down from the first frame on.
    void waitUntilAvailable() {
        for (int i = 0; i < 200 * 60 && !clicker().autoClickAvailable(); ++i) frames(1);
        ASSERT_TRUE(clicker().autoClickAvailable());
    }
    engine::Button& button() { return *clicker().autoClickButton; }
};

}  // namespace

TEST_F(AutoClickFixture, TheFirstWaitLasts180SecondsWithTheButtonOff) {
    start(emptyBoard());
    game::AutoClicker& auto_ = clicker();
    EXPECT_EQ(auto_.waitTimerText->text, "03:00");
    EXPECT_FALSE(auto_.autoClickAvailable());
    EXPECT_FALSE(button().enabled());
    EXPECT_EQ(auto_.autoClickButtomImage->sprite, auto_.disabledSprite);
    EXPECT_TRUE(click("autoclick"));
    EXPECT_FALSE(auto_.autoClicking()) << "pressing during the wait does nothing";

    // 180 s from the start, within a frame.
    waitUntilAvailable();
    EXPECT_NEAR(world().time().time, 180.0, 1.0 / 60.0 + 1e-9);
    EXPECT_TRUE(button().enabled());
    EXPECT_FLOAT_EQ(auto_.timer(), 10.0f);
    frames(1);
    EXPECT_EQ(auto_.autoClickButtomImage->sprite, auto_.enabledSprite);
    EXPECT_FALSE(auto_.timerParent->activeSelf());
}

TEST_F(AutoClickFixture, ARunTaps120TimesAtTheButtonThenWaits10Seconds) {
    startAtLevel5();
    waitUntilAvailable();
    game::AutoClicker& auto_ = clicker();
    const std::int64_t before = coins();
    ASSERT_TRUE(click("autoclick"));
    EXPECT_TRUE(auto_.autoClicking());
    EXPECT_FALSE(auto_.autoClick->activeSelf());
    EXPECT_TRUE(auto_.autoClickEnabled->activeSelf());
    EXPECT_EQ(auto_.timerText->text, "01:00");
    EXPECT_FLOAT_EQ(auto_.fillerImage->fillAmount(), 1.0f);
    EXPECT_EQ(coins() - before, 6);

    // Its coins show at the button.
    const game::Coin* coin = world().FindObjectOfType<game::Coin>();
    ASSERT_NE(coin, nullptr);
    const glm::vec3 at = coin->transform().position();
    const glm::vec3 buttonAt = button().transform().position();
    EXPECT_NEAR(at.x, buttonAt.x, 0.5f);
    EXPECT_NEAR(at.y, buttonAt.y, 0.5f);

    seconds(30.1);
    EXPECT_NEAR(auto_.fillerImage->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(auto_.timerText->text, "00:30");
    // Pressing again during the run starts nothing more.
    EXPECT_TRUE(click("autoclick"));
    seconds(30.0);
    EXPECT_FALSE(auto_.autoClicking());
    EXPECT_FALSE(auto_.autoClickAvailable());
    EXPECT_TRUE(auto_.autoClick->activeSelf());
    EXPECT_FALSE(auto_.autoClickEnabled->activeSelf());
    // 120 taps: every 25th of them critical (counted from 0), at twice the coins.
    EXPECT_EQ(coins() - before, 116 * 6 + 4 * 12);
    frames(1);
    EXPECT_EQ(auto_.waitTimerText->text, "00:10");
    seconds(10.0);
    EXPECT_TRUE(auto_.autoClickAvailable());
}

TEST_F(AutoClickFixture, StoppingEndsTheRunAfterAtMostOneIntervalAndNoSecondRunOverlaps) {
    startAtLevel5();
    waitUntilAvailable();
    game::AutoClicker& auto_ = clicker();
    ASSERT_TRUE(click("autoclick"));
    seconds(2.0);
    auto_.StopAutoClicking();
    // The stopped run's routine is still in its wait: a press now must not start a second one.
    EXPECT_TRUE(click("autoclick"));
    seconds(0.5);
    EXPECT_FALSE(auto_.autoClicking());
    EXPECT_FALSE(auto_.autoClickAvailable());
    EXPECT_TRUE(auto_.autoClick->activeSelf());
    const std::int64_t after = coins();
    seconds(2.0);
    EXPECT_EQ(coins(), after) << "no auto tap after the run ended";
}

TEST_F(AutoClickFixture, WhileTheInterfaceAnimatesARunKeepsTappingButItsClockStandsStill) {
    startAtLevel5();
    waitUntilAvailable();
    game::AutoClicker& auto_ = clicker();
    interface().Play("Disappear");
    frames(1);
    EXPECT_TRUE(click("autoclick"));
    EXPECT_FALSE(auto_.autoClicking()) << "no run starts while the interface animates";
    interface().Play("Appear");
    seconds(1.0);  // "Appear" has handed over to "Idle"
    ASSERT_TRUE(click("autoclick"));
    ASSERT_TRUE(auto_.autoClicking());
    seconds(10.0);
    interface().Play("Appear");
    const std::int64_t before = coins();
    seconds(0.5);
    EXPECT_GT(coins(), before) << "taps go on while paused";
    // Half a second of the run was paused: it ends half a second late.
    seconds(49.75);
    EXPECT_TRUE(auto_.autoClicking());
    seconds(1.0);
    EXPECT_FALSE(auto_.autoClicking());
}

TEST_F(AutoClickFixture, TheWaitLeftIsKeptAcrossARestartButTheCriticalCountIsNot) {
    startAtLevel5();
    seconds(100.0);
    taps(3);
    game->Pause();  // the app leaves: the wait left is saved in whole seconds
    EXPECT_EQ(stored("AutoClickTimer"), 80);
    game->Resume();
    start();
    EXPECT_FALSE(clicker().autoClickAvailable());
    EXPECT_NEAR(clicker().timer(), 80.0f - 2.0f / 60.0f, 1e-4);
    EXPECT_EQ(clicker().waitTimerText->text, "01:20");
    EXPECT_EQ(clicker().taps(), 0);

    // Available when the game quits: available at once after the restart.
    waitUntilAvailable();
    start();
    EXPECT_EQ(stored("AutoClickTimer"), 0);
    EXPECT_TRUE(clicker().autoClickAvailable());

    // Quitting during a run keeps the wait that follows a run.
    EXPECT_TRUE(click("autoclick"));
    ASSERT_TRUE(clicker().autoClicking());
    seconds(5.0);
    start();
    EXPECT_EQ(stored("AutoClickTimer"), 10);
    EXPECT_FALSE(clicker().autoClicking());
    EXPECT_FALSE(clicker().autoClickAvailable());
}
