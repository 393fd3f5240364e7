// Upgrades: values and texts by level, gem prices, the three button states, refreshing when the
// screen opens, and the effect of a purchase on the store and nothing else.
#include "EconomyFixture.h"

#include "game/progress/Constants.h"

using game::UpgradeTile;
using game::UpgradeType;

namespace {

// The texts of one upgrade type at level 1 and at the level after it.
struct TextCase {
    int type;
    const char* now;
    const char* next;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

class NewGameCards : public EconomyFixture, public ::testing::WithParamInterface<TextCase> {};

}  // namespace

// The game starts without presets, so the cards show a new player's state. The upgrade button is
// up because a new game's gems cover the price of ten, and just one of the three buttons shows.
TEST_P(NewGameCards, ReadLevel1TheirValueAndTheNextForTenGems) {
    const TextCase c = GetParam();
    start();
    ASSERT_TRUE(click("upgrades.open"));
    UpgradeTile& tile = upgradeCard(c.type);
    EXPECT_EQ(tile.currentLevelText->text, "Lv.1");
    EXPECT_EQ(tile.currentValueText->text, c.now);
    EXPECT_EQ(tile.targetValueText->text, c.next);
    EXPECT_EQ(tile.gemsRequiredText1->text, "10");
    EXPECT_EQ(tile.gemsRequiredText2->text, "10");
    EXPECT_TRUE(shown(tile.UpgradeButton));
    EXPECT_FALSE(shown(tile.LockedButton));
    EXPECT_FALSE(shown(tile.MaxButton));
}

// The two texts of a type differ by one increment: 2 points for types 0 and 2, 4 points for type
// 3, a tenth for types 1 and 4, and 0.02 for type 5.
INSTANTIATE_TEST_SUITE_P(Types, NewGameCards,
                         ::testing::Values(TextCase{0, "100%", "102%"}, TextCase{1, "0%", "0.1%"},
                                           TextCase{2, "100%", "102%"}, TextCase{3, "100%", "104%"},
                                           TextCase{4, "5%", "5.1%"}, TextCase{5, "x2", "x2.02"}));

// The floats are compared exactly, with the expected values worked out in the same single
// precision; arithmetic in double could differ in the last bit. A level adds its increment once
// for each level above the first, so level 3 of the discount is 0.1 x 2 and level 4 of the
// critical chance is 5 + 0.1 x 3.
TEST_F(EconomyFixture, AnUpgradesValueIsItsStartPlusTheIncrementPerLevelInSinglePrecision) {
    start(emptyBoard(
        {{"Purchase_Discount_CurrentLevel", "3"}, {"Increase_Critical_Chance_CurrentLevel", "4"}}));
    EXPECT_EQ(UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Coin_Earning), 100.0f);
    EXPECT_EQ(UpgradeTile::getCurrentUpgradeValue(UpgradeType::Purchase_Discount), 0.1f * 2.0f);
    EXPECT_EQ(UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Critical_Chance),
              5.0f + 0.1f * 3.0f);
    EXPECT_EQ(UpgradeTile::getCurrentUpgradeLevel(UpgradeType::Purchase_Discount), 3);
    // The valid types run from 0 to 5. A value on either side of them gives level 0 or value 0
    // instead of reading outside the upgrades.
    EXPECT_EQ(UpgradeTile::getCurrentUpgradeLevel(static_cast<UpgradeType>(6)), 0);
    EXPECT_EQ(UpgradeTile::getCurrentUpgradeValue(static_cast<UpgradeType>(-1)), 0.0f);
    EXPECT_EQ(UpgradeTile::FormatValue(
                  UpgradeType::Increase_Critical_Chance,
                  UpgradeTile::getCurrentUpgradeValue(UpgradeType::Increase_Critical_Chance)),
              "5.3%");
}

// A new game holds ten gems, exactly one upgrade's price. Spending them takes the balance to 0,
// below the price of every card, so all the cards must lock and not only the one that was bought.
TEST_F(EconomyFixture, OnePurchaseSpendsTheTenGemsAndLocksEveryCard) {
    start();
    ASSERT_TRUE(click("upgrades.open"));
    ASSERT_TRUE(click("upgrade.2"));
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(stored("Offline_Earning_CurrentLevel"), 2);
    UpgradeTile& bought = upgradeCard(2);
    EXPECT_EQ(bought.currentLevelText->text, "Lv.2");
    EXPECT_EQ(bought.currentValueText->text, "102%");
    EXPECT_EQ(bought.gemsRequiredText1->text, "11");
    for (int type = 0; type < game::kUpgradeTypeCount; ++type) {
        EXPECT_TRUE(shown(upgradeCard(type).LockedButton)) << type;
        EXPECT_FALSE(shown(upgradeCard(type).UpgradeButton)) << type;
    }
    // The locked button does nothing.
    ASSERT_TRUE(click("upgrade.0"));
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(stored("Increase_Coin_Earning_CurrentLevel"), -1);
    // Offline earning changes nothing else: taps still earn one coin, the shop's prices stand.
    EXPECT_EQ(card(1).getValue(true), 100);
}

// The price is 9 plus the current level, so three purchases cost 10 + 11 + 12 = 33, the whole
// balance, and take the level from 1 to 4.
TEST_F(EconomyFixture, EachLevelCostsOneGemMore) {
    start(emptyBoard({{"Gems", "33"}}));
    ASSERT_TRUE(click("upgrades.open"));
    for (int price : {10, 11, 12}) {
        // The price is read before each press without reopening the screen, so the purchase before
        // it must already have redrawn the card.
        EXPECT_EQ(upgradeCard(4).gemsRequired, price);
        ASSERT_TRUE(click("upgrade.4"));
    }
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(stored("Increase_Critical_Chance_CurrentLevel"), 4);
}

TEST_F(EconomyFixture, TheLastLevelCanBeBoughtOnceThenTheCardShowsMax) {
    // Level 100 is the last one from which a purchase is possible. Its price is 9 + 100 = 109, and
    // it leads to the top level, 101.
    start(emptyBoard({{"Gems", "1000"}, {"Increase_Coin_Earning_CurrentLevel", "100"}}));
    ASSERT_TRUE(click("upgrades.open"));
    UpgradeTile& tile = upgradeCard(0);
    EXPECT_TRUE(shown(tile.UpgradeButton));
    EXPECT_EQ(tile.gemsRequired, 109);
    ASSERT_TRUE(click("upgrade.0"));
    EXPECT_EQ(gems(), 1000 - 109);
    EXPECT_EQ(stored("Increase_Coin_Earning_CurrentLevel"), 101);
    // At the top level the locked and the max button show together, so code that looks for a
    // single visible button must not count on that here.
    EXPECT_TRUE(shown(tile.LockedButton));
    EXPECT_TRUE(shown(tile.MaxButton));
    EXPECT_FALSE(shown(tile.UpgradeButton));
    // The value is 100 + 2 x 100 = 300%. The target text still adds one more increment, although
    // that level cannot be bought.
    EXPECT_EQ(tile.currentValueText->text, "300%");
    EXPECT_EQ(tile.targetValueText->text, "302%");
    // The 891 gems left would easily pay for another level, so it is the top level that stops this
    // press and not the money.
    ASSERT_TRUE(click("upgrade.0"));
    EXPECT_EQ(stored("Increase_Coin_Earning_CurrentLevel"), 101);
    EXPECT_EQ(gems(), 1000 - 109);
}

TEST_F(EconomyFixture, OpeningTheScreenRedrawsCardsWithTheGemsOfNow) {
    // A highest level of 4 makes level 2 a gem card, which gives the test a way to spend gems
    // outside the upgrades screen.
    start(emptyBoard({{"HighestImageLevel", "4"}, {"Gems", "125"}}));
    ASSERT_TRUE(click("upgrades.open"));
    EXPECT_TRUE(shown(upgradeCard(1).UpgradeButton));
    ASSERT_TRUE(click("upgrades.close"));
    // Gems spent in the shop: the level-2 gem card costs 120 of the 125.
    ASSERT_TRUE(click("shop.open"));
    ASSERT_TRUE(click("shop.2"));
    ASSERT_EQ(gems(), 5);
    ASSERT_TRUE(click("shop.close"));
    ASSERT_TRUE(click("upgrades.open"));
    // The cards were last drawn with 125 gems and an upgrade button. With 5 left they must all
    // show as locked, which happens only if opening the screen draws them anew.
    for (int type = 0; type < game::kUpgradeTypeCount; ++type) {
        EXPECT_TRUE(shown(upgradeCard(type).LockedButton)) << type;
        EXPECT_FALSE(shown(upgradeCard(type).UpgradeButton)) << type;
    }
    ASSERT_TRUE(click("upgrade.3"));
    EXPECT_EQ(gems(), 5) << "gems never go below zero";
    EXPECT_EQ(stored("Increase_Tap_Coins_CurrentLevel"), -1);
}

TEST_F(EconomyFixture, ACardDrawnBeforeGemsWereSpentBuysNothing) {
    start(emptyBoard({{"Gems", "10"}}));
    ASSERT_TRUE(click("upgrades.open"));
    ASSERT_TRUE(shown(upgradeCard(5).UpgradeButton));
    // The gems go without the cards being redrawn (nothing in the game does this while the
    // screen is up, but the purchase must not trust the drawing).
    game::GameManager::Gems(4);
    // The upgrade button is still drawn from the ten gems, so the press reaches the purchase
    // itself. That has to compare the price with the balance of this moment, or the gems would
    // fall to -6.
    ASSERT_TRUE(click("upgrade.5"));
    EXPECT_EQ(gems(), 4);
    EXPECT_EQ(stored("Increase_Critical_Coin_Earning_CurrentLevel"), -1);
    EXPECT_TRUE(shown(upgradeCard(5).LockedButton)) << "and the cards are redrawn";
}

// Controls of every kind are tried under the open screen: both menu buttons, the auto-click, a
// tile and the tap area. Closing it must free them again, or the player would be stuck.
TEST_F(EconomyFixture, ScreensShowOneAtATimeAndCoverEverythingBelow) {
    start();
    ASSERT_TRUE(click("upgrades.open"));
    EXPECT_FALSE(reachable("shop.open"));
    EXPECT_FALSE(reachable("upgrades.open"));
    EXPECT_FALSE(reachable("autoclick"));
    EXPECT_FALSE(reachable("tile.5.unlock"));
    const std::int64_t before = coins();
    tap();
    EXPECT_EQ(coins(), before) << "the tap area is covered too";
    ASSERT_TRUE(click("upgrades.close"));
    EXPECT_TRUE(reachable("shop.open"));
    ASSERT_TRUE(click("shop.open"));
    EXPECT_FALSE(reachable("upgrades.open"));
    // The closed upgrades screen is inactive, so the search has to include inactive objects to
    // find it and show that it is hidden behind the shop.
    EXPECT_FALSE(shown(world().FindObjectOfType<game::UpgradeController>(true)->gameObject()));
    ASSERT_TRUE(click("shop.close"));
    EXPECT_TRUE(reachable("upgrades.open"));
}
