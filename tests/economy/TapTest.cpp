// Taps on the play area: income by the highest level and the tap upgrades, the critical cycle,
// the one-coin floor, the floating coins, and the rest while the interface animates.
#include "EconomyFixture.h"

#include "content/BoardContent.h"
#include "engine/core/Transform.h"
#include "game/progress/PrefabReference.h"

using game::TapCoinType;

namespace {

struct TapCase {
    int highest;
    int tapLevel;
    std::int64_t coins;  // a normal manual tap
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << "highest " << c.highest << ", tap level " << c.tapLevel;
}

class TapIncome : public EconomyFixture, public ::testing::WithParamInterface<TapCase> {};

}  // namespace

TEST_P(TapIncome, ANormalTapEarnsTheLevelsPriceOver500ScaledByTheTapUpgrade) {
    const TapCase c = GetParam();
    start(emptyBoard({{"HighestImageLevel", std::to_string(c.highest)},
                      {"Increase_Tap_Coins_CurrentLevel", std::to_string(c.tapLevel)}}));
    const std::int64_t before = coins();
    tap();
    EXPECT_EQ(coins() - before, c.coins);
    EXPECT_EQ(clicker().taps(), 1);
}

// Levels 1 to 3 read the level-1 price, 100 / 500 = 0: the floor of one coin. 800 / 500 = 1;
// 6400 / 500 = 12, at 108% 12.96 rounds to 13 and at 104% 12.48 to 12; 51200 / 500 = 102.
INSTANTIATE_TEST_SUITE_P(Levels, TapIncome,
                         ::testing::Values(TapCase{1, 1, 1}, TapCase{3, 1, 1}, TapCase{4, 1, 1},
                                           TapCase{5, 1, 12}, TapCase{5, 2, 12}, TapCase{5, 3, 13},
                                           TapCase{6, 1, 102}, TapCase{6, 2, 106},
                                           TapCase{1, 101, 1}));

namespace {

struct CriticalCase {
    int chanceLevel;
    int threshold;  // the tap that is critical
};
void PrintTo(const CriticalCase& c, std::ostream* os) {
    *os << "chance level " << c.chanceLevel;
}

class CriticalCycle : public EconomyFixture, public ::testing::WithParamInterface<CriticalCase> {};

}  // namespace

TEST_P(CriticalCycle, OneTapIn125OverTheChanceIsCriticalAndTheCountRestarts) {
    const CriticalCase c = GetParam();
    start(emptyBoard({{"HighestImageLevel", "5"},
                      {"Increase_Critical_Chance_CurrentLevel", std::to_string(c.chanceLevel)}}));
    const std::int64_t before = coins();
    taps(c.threshold - 1);
    EXPECT_EQ(tapCoins(TapCoinType::Critical), 0);
    EXPECT_EQ(coins() - before, 12 * (c.threshold - 1));
    tap();
    EXPECT_EQ(tapCoins(TapCoinType::Critical), 1);
    // x2 of the base, without the tap-coins percentage.
    EXPECT_EQ(coins() - before, 12 * (c.threshold - 1) + 24);
    EXPECT_EQ(clicker().taps(), 0);
    tap();
    EXPECT_EQ(clicker().taps(), 1) << "the next cycle begins";
}

// A higher chance makes critical taps more frequent: 125 / 5 = 25 at the first level; 125 / 5.1
// = 24.5 truncates to 24; 125 / 6 = 20.8 to 20; 125 / 10 = 12.5 to 12 at level 51; 125 / 15 =
// 8.3 to 8 at the last level, 101.
INSTANTIATE_TEST_SUITE_P(Chances, CriticalCycle,
                         ::testing::Values(CriticalCase{1, 25}, CriticalCase{2, 24},
                                           CriticalCase{3, 24}, CriticalCase{11, 20},
                                           CriticalCase{51, 12}, CriticalCase{101, 8}));

namespace {

struct RateCase {
    int chanceLevel;
    int criticals;  // in 150 taps
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "chance level " << c.chanceLevel;
}

class CriticalRate : public EconomyFixture, public ::testing::WithParamInterface<RateCase> {};

}  // namespace

TEST_P(CriticalRate, RaisingTheCriticalChanceGivesMoreCriticalTaps) {
    const RateCase c = GetParam();
    start(emptyBoard({{"HighestImageLevel", "5"},
                      {"Increase_Critical_Chance_CurrentLevel", std::to_string(c.chanceLevel)}}));
    int criticals = 0;
    for (int i = 0; i < 150; ++i) {
        const int before = tapCoins(TapCoinType::Critical);
        tap();
        criticals += tapCoins(TapCoinType::Critical) > before;
        frames(1);
    }
    EXPECT_EQ(criticals, c.criticals);
}

// Every 25th, 12th and 8th tap.
INSTANTIATE_TEST_SUITE_P(Levels, CriticalRate,
                         ::testing::Values(RateCase{1, 6}, RateCase{51, 12}, RateCase{101, 18}));

TEST_F(EconomyFixture, ACriticalTapBelowLevel4AlsoEarnsOneCoin) {
    start(emptyBoard());
    taps(24);
    const std::int64_t before = coins();
    tap();
    EXPECT_EQ(tapCoins(TapCoinType::Critical), 1);
    EXPECT_EQ(coins() - before, 1);
}

TEST_F(EconomyFixture, ACriticalAmountHalfwayBetweenTwoCoinsGoesToTheEvenOne) {
    // 3276800 / 500 = 6553 at x2.5 (level 26 of the critical earning) is 16382.5.
    start(emptyBoard(
        {{"HighestImageLevel", "8"}, {"Increase_Critical_Coin_Earning_CurrentLevel", "26"}}));
    taps(24);
    const std::int64_t before = coins();
    tap();
    EXPECT_EQ(coins() - before, 16382);
}

TEST_F(EconomyFixture, TheCoinRisesFromTheTapWithItsAmountLetsTapsThroughAndGoes) {
    start(emptyBoard({{"HighestImageLevel", "5"}}));
    tap();
    std::vector<game::Coin*> shownCoins = world().FindObjectsOfType<game::Coin>();
    ASSERT_EQ(shownCoins.size(), 1u);
    const game::Coin& coin = *shownCoins.front();
    EXPECT_EQ(coin.cointext->text, "+12");
    const glm::vec3 at = coin.transform().position();
    const glm::vec2 tapped = events().ScreenToUiWorld(freePoint());
    EXPECT_NEAR(at.x, tapped.x, 0.5f);
    EXPECT_NEAR(at.y, tapped.y, 0.5f);
    EXPECT_FLOAT_EQ(at.z, -5.0f);
    // On the coins' own layer, under the screens.
    EXPECT_TRUE(coin.transform().IsChildOf(clicker().coinLayer->transform()));

    const std::int64_t before = coins();
    tap();
    EXPECT_EQ(coins() - before, 12) << "a tap on the same point goes through the first coin";
    seconds(1.1);
    EXPECT_TRUE(world().FindObjectsOfType<game::Coin>().empty());
}

TEST_F(EconomyFixture, TheFreePointIsTheTapAreaAndTheBoardIsNot) {
    start();
    engine::GameObject* hit = events().Raycast(freePoint());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetComponent<game::AutoClicker>(), &clicker());
    // A press on a tile, with a piece or locked, goes to the tile, not to the tap area.
    const std::int64_t before = coins();
    for (int id : {1, 5})
        finger->Click(events().UiWorldToScreen(content::BoardLayout::TileCenter(id)));
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(clicker().taps(), 0);
}

TEST_F(EconomyFixture, WhileTheInterfaceAnimatesTapsDoNothingAndCountAgainAfterwards) {
    start(emptyBoard({{"HighestImageLevel", "5"}}));
    for (const char* state : {"Disappear", "Appear"}) {
        interface().Play(state);
        frames(1);
        const std::int64_t before = coins();
        tap();
        EXPECT_EQ(coins(), before) << state;
        EXPECT_EQ(clicker().taps(), 0) << state;
        EXPECT_TRUE(world().FindObjectsOfType<game::Coin>().empty()) << state;
    }
    // "Appear" goes back to the idle state after half a second; one frame later taps count.
    seconds(0.5);
    ASSERT_FALSE(interface().IsCurrentState("Appear"));
    frames(1);
    const std::int64_t before = coins();
    tap();
    EXPECT_EQ(coins() - before, 12);
}
