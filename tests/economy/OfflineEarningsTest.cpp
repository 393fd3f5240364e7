// Offline earnings: what a board earns while the player is away, by time away and by the
// upgrade's level, owed at once and paid by the welcome-back popup's claim, across restarts,
// crashes and trips to the background.
#include "EconomyFixture.h"
#include "app/CommandLine.h"
#include "app/StateReport.h"
#include "engine/core/WallClock.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/WelcomeBack.h"
#include "game/progress/Constants.h"

namespace {

using game::GameManager;

// The stamps are counted back from this moment and the game's clock starts at it, so the time away
// is exact and does not depend on the real date.
constexpr const char* kNow = "24/12/2026 10:00:00";

struct OfflineFixture : EconomyFixture {
    // The clock has to be set before start() builds the game, because the time away is worked out
    // as the game starts.
    OfflineFixture() { clock = app::ParseClock(kNow); }

    // A board with one level-1 piece (15 coins every 3 s: 5 a second), last seen `secondsAgo`
    // before the clock's start.
    static Presets awayFor(std::time_t secondsAgo, Presets more = {}) {
        // Thirty hours back from kNow gives 23/12/2026 04:00:00. A negative value puts the stamp
        // in the future, as if the clock had been turned back.
        const std::time_t then = *app::ParseClock(kNow) - secondsAgo;
        Presets p{{"LastOnlineDate", engine::WallClock::Format(then, "%d/%m/%Y")},
                  {"LastOnlineTime", engine::WallClock::Format(then, "%H:%M:%S")},
                  {"TileObject1", "1"},
                  {"TileImage1", "1"}};
        // Opens the first four tiles; those without a piece earn nothing, so the income is known
        // exactly.
        for (int id = 1; id <= 4; ++id) p.push_back({"Tile" + std::to_string(id), "1"});
        p.insert(p.end(), more.begin(), more.end());
        return p;
    }
    // The flag makes the search include inactive objects, so the popup is found while it is
    // hidden.
    game::WelcomeBack& popup() { return *world().FindObjectOfType<game::WelcomeBack>(true); }
    bool popupShown() { return popup().gameObject().activeInHierarchy(); }
    app::Json state() { return app::BuildStateReport(*game); }
};

// One absence and what it should bring. Zero coins also means that no popup appears.
struct AwayCase {
    const char* name;
    std::time_t secondsAway;
    std::int64_t coins;  // owed, and shown
    bool capNote;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside the type. It gives a
// failure a readable case name.
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeAway : public OfflineFixture, public ::testing::WithParamInterface<AwayCase> {};

}  // namespace

TEST_P(TimeAway, PaysFiveCoinsASecondForOnePieceFromAMinuteUpToEightHours) {
    const AwayCase c = GetParam();
    start(awayFor(c.secondsAway));
    EXPECT_EQ(GameManager::OfflineEarningCoins(), c.coins);
    // The popup shows exactly when something is owed.
    EXPECT_EQ(popupShown(), c.coins > 0);
    EXPECT_EQ(coins(), 1000) << "nothing is paid before the claim";
    // With no popup there are no texts to compare, so these cases end after checking that the
    // claim is out of reach.
    if (c.coins == 0) {
        EXPECT_FALSE(reachable("welcome.claim")) << "no popup, no claim";
        return;
    }
    // The stored time is the real absence, not the capped one: after 30 hours it is 108000 s,
    // although coins are owed for only 28800 s.
    EXPECT_EQ(GameManager::OfflineEarningSeconds(), c.secondsAway);
    EXPECT_EQ(popup().coinText->text, "+" + game::Constants::GetDenomination(c.coins));
    // Exactly eight hours loses nothing, so the note is expected only beyond that.
    EXPECT_EQ(popup().capNote->activeSelf(), c.capNote);
    EXPECT_EQ(state().find("welcome.coins")->asNumber(), static_cast<double>(c.coins));
    EXPECT_TRUE(state().find("popup.welcome")->asBool());
}

// At 5 coins a second, 60 s give 300, 7200 s give 36000 and 28800 s give 144000, where the amount
// stops growing. One second under the minute gives nothing, and so does a stamp an hour ahead.
INSTANTIATE_TEST_SUITE_P(Cases, TimeAway,
                         ::testing::Values(AwayCase{"59 seconds", 59, 0, false},
                                           AwayCase{"a minute", 60, 300, false},
                                           AwayCase{"two hours", 7200, 36000, false},
                                           AwayCase{"eight hours", 8 * 3600, 144000, false},
                                           AwayCase{"past the cap", 30 * 3600, 144000, true},
                                           AwayCase{"clock gone back", -3600, 0, false}));

namespace {

// The two upgrades act at different points: one scales the board's whole offline income, the other
// changes each piece's payment, which is cut to a whole number first.
struct LevelCase {
    int offlineLevel;
    int earningLevel;    // the coin-earning upgrade raises what the pieces earn
    std::int64_t coins;  // for an hour
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "offline level " << c.offlineLevel << ", earning level " << c.earningLevel;
}

class UpgradeLevel : public OfflineFixture, public ::testing::WithParamInterface<LevelCase> {};

}  // namespace

TEST_P(UpgradeLevel, TheOfflineUpgradeScalesTheBoardsIncomeAsAPercentage) {
    const LevelCase c = GetParam();
    // An hour lies between the minimum and the cap, so only the levels decide the amount.
    start(awayFor(3600, {{"Offline_Earning_CurrentLevel", std::to_string(c.offlineLevel)},
                         {"Increase_Coin_Earning_CurrentLevel", std::to_string(c.earningLevel)}}));
    // Offline level 2 means 102%: 18000 becomes 18360. At earning level 6 the hour holds 1200
    // payments of 16, so 19200; without the cut to 16 it would be 19800.
    EXPECT_EQ(GameManager::OfflineEarningCoins(), c.coins);
}

// 5 coins a second for 3600 s: 18000 at 100%, 36000 at 200% (level 51), 54000 at 300% (101).
// At coin-earning level 6 (110%) the piece pays trunc(16.5) = 16 every 3 s.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeLevel,
                         ::testing::Values(LevelCase{1, 1, 18000}, LevelCase{2, 1, 18360},
                                           LevelCase{51, 1, 36000}, LevelCase{101, 1, 54000},
                                           LevelCase{1, 6, 19200}));

TEST_F(OfflineFixture, EveryPieceOfTheBoardCountsAndGiftsDoNot) {
    // Tiles 1, 2 and 4 hold pieces of levels 1, 13 and 4. Tile 3 holds the gift, which must not
    // add to the sum.
    Presets more{{"TileObject2", "1"}, {"TileImage2", "13"}, {"TileObject3", "2"},
                 {"TileGift3", "0"},   {"TileObject4", "1"}, {"TileImage4", "4"}};
    start(awayFor(600, more));
    // (15 + 180847 + 150) / 3 a second, for 600 s.
    EXPECT_EQ(GameManager::OfflineEarningCoins(), (15 + 180847 + 150) * 200);
}

TEST_F(OfflineFixture, ClaimPaysOnceAndClearsWhatIsOwedInTheSameStep) {
    start(awayFor(7200));
    ASSERT_TRUE(popupShown());
    ASSERT_TRUE(click("welcome.claim"));
    EXPECT_EQ(coins(), 1000 + 36000);
    // Read with no frame in between: the payment and the clearing must not come apart, or a crash
    // between them could pay twice.
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 0);
    EXPECT_EQ(GameManager::OfflineEarningSeconds(), 0);
    EXPECT_FALSE(popupShown());
    popup().claim();  // a press that slipped in before the popup hid
    EXPECT_EQ(coins(), 1000 + 36000);
    // Starting without presets goes on from the same store, so a payment that had not been cleared
    // there would show up again.
    start();
    EXPECT_FALSE(popupShown()) << "a restart seconds later owes nothing";
    EXPECT_EQ(coins(), 1000 + 36000);
}

TEST_F(OfflineFixture, ACrashBeforeTheClaimBringsThePopupBackWithTheSameAmount) {
    start(awayFor(7200));
    ASSERT_TRUE(popupShown());
    // The piece pays every 3 s, so these two seconds add no coins that would upset the exact sum
    // at the end.
    seconds(2.0);
    kill();
    start();
    EXPECT_TRUE(popupShown());
    // The debt was stored when it was worked out, not at the claim, so it survives the crash
    // unchanged.
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 36000)
        << "the time before the crash is not paid again";
    ASSERT_TRUE(click("welcome.claim"));
    EXPECT_EQ(coins(), 1000 + 36000);
}

TEST_F(OfflineFixture, ACrashAfterLongPlayIsNotTakenForTimeAway) {
    // Thirty seconds are under the minimum, so the run begins with nothing owed.
    start(awayFor(30));
    EXPECT_FALSE(popupShown());
    seconds(3600.0);  // an hour of play, then the process dies without writing a stamp
    // Taken before the crash; the coins earned in play must be in the store already, with nothing
    // added at the restart.
    const std::int64_t played = coins();
    kill();
    start();
    // If the stamp from before the hour of play still counted, about 18000 coins would be owed
    // here. The last-seen time therefore has to be kept up during play.
    EXPECT_FALSE(popupShown()) << "at most a minute went by since the game was last seen";
    EXPECT_EQ(coins(), played);
}

TEST_F(OfflineFixture, TheBackgroundPaysAfterAMinuteAndAddsToWhatIsStillOwed) {
    start(awayFor(30));
    ASSERT_FALSE(popupShown());
    game->Away(45.0);
    // The popup is checked a frame after the return.
    frames(1);
    EXPECT_FALSE(popupShown()) << "45 s is not enough";
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 0);
    game->Away(600.0);
    frames(1);
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 3000);
    // The 45 s that were too short are dropped, not saved up: the total is 600, not 645.
    EXPECT_EQ(GameManager::OfflineEarningSeconds(), 600);
    // Closed without claiming (the back action): still owed, and more is added to it.
    game->Back();
    // Closing only hides the popup; the debt stays until a claim.
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 3000);
    game->Away(120.0);
    frames(1);
    EXPECT_TRUE(popupShown());
    // 120 s add 600 coins to the 3000 still owed, and the times add up in the same way to 720 s.
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 3600);
    EXPECT_EQ(GameManager::OfflineEarningSeconds(), 720);
    EXPECT_EQ(popup().timeText->text, "12m 00s");
    ASSERT_TRUE(click("welcome.claim"));
    EXPECT_EQ(coins(), 1000 + 3600);
}

TEST_F(OfflineFixture, AwayPaysWhatTheBoardEarnsInPlayInTheSameTime) {
    start(awayFor(30));
    const std::int64_t before = coins();
    // Some 100 payments of 15 coins fall in this time, about 1500, and 300 s away at 5 a second
    // give 1500 too. Where in a 3 s step the count begins can shift the played sum by one payment.
    seconds(300.0);
    const std::int64_t inPlay = coins() - before;
    game->Away(300.0);
    frames(1);
    // The pieces pay in steps of one income: the two differ by at most one step.
    EXPECT_NEAR(static_cast<double>(GameManager::OfflineEarningCoins()),
                static_cast<double>(inPlay), 15.0);
}

TEST_F(OfflineFixture, AFirstLaunchAndUnreadableStampsPayNothing) {
    // A first launch has no stamp to count from, so there is no time away.
    start();
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 0);
    // The first game is stopped before the folder changes, so the next one opens a store of its
    // own.
    kill();
    // Stamps that are not a date: a warning, nothing paid, the game goes on.
    dir /= "damaged";
    // The board holds a level-5 piece that would earn, so the zero below is due to the stamps and
    // not to an empty board.
    start({{"LastOnlineDate", "32/13/2026"},
           {"LastOnlineTime", "xx"},
           {"Tile1", "1"},
           {"TileObject1", "1"},
           {"TileImage1", "5"}});
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(GameManager::OfflineEarningCoins(), 0);
}

TEST(WelcomeBackText, TheTimeAwayInItsTwoLargestUnits) {
    using game::WelcomeBack;
    EXPECT_EQ(WelcomeBack::FormatAway(60), "1m 00s");
    // The last second before the hour still reads in minutes and seconds; one more switches to
    // hours and minutes.
    EXPECT_EQ(WelcomeBack::FormatAway(3599), "59m 59s");
    EXPECT_EQ(WelcomeBack::FormatAway(3600), "1h 00m");
    // The smaller rest is dropped, not rounded: 59 s do not turn 5 minutes into 6.
    EXPECT_EQ(WelcomeBack::FormatAway(8 * 3600 + 5 * 60 + 59), "8h 05m");
    // Hours after days carry no leading zero, unlike the minutes and seconds above.
    EXPECT_EQ(WelcomeBack::FormatAway(3 * 86400 + 4 * 3600 + 10), "3d 4h");
}

TEST(ClockOption, TakesExactlyTheStampsFormat) {
    const auto at = app::ParseClock("24/12/2026 10:00:00");
    ASSERT_TRUE(at);
    // Formatting the parsed time must give back the same text, so both directions have to agree on
    // the time zone.
    EXPECT_EQ(engine::WallClock::Format(*at, "%d/%m/%Y %H:%M:%S"), "24/12/2026 10:00:00");
    // The cases are a missing time, missing leading zeros, wrong separators, a day February lacks,
    // an hour past 23 and a trailing character. A lenient parser could shift the impossible dates
    // or ignore the tail.
    for (const char* bad : {"24/12/2026", "1/2/2026 10:00:00", "24-12-2026 10:00:00",
                            "31/02/2026 10:00:00", "24/12/2026 25:00:00", "24/12/2026 10:00:00x"})
        EXPECT_FALSE(app::ParseClock(bad)) << bad;
    const app::ParseResult parsed = app::ParseCommandLine({"--clock", "30/02/2026 10:00:00"});
    // The message has to name the option, so the user can tell which argument was refused.
    EXPECT_NE(parsed.error.find("--clock"), std::string::npos);
    EXPECT_EQ(*app::ParseCommandLine({"--clock", "24/12/2026 10:00:00"}).options.clock, *at);
}
