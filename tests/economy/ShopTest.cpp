// The animal shop: which cards show, which are locked and which currency they ask, all by the
// highest level reached; prices with purchases and the discount; buying with too little money
// and with a full board.
#include "EconomyFixture.h"

#include <limits>

#include "game/board/TilesParent.h"
#include "game/progress/Constants.h"
#include "game/progress/PrefabReference.h"

using game::PurchaseItemCard;

namespace {

// A discount level takes off a tenth of a percent for each level above the first: level 1 gives
// 0%, 11 gives 1%, 51 gives 5% and 101 gives 10%.
struct PriceCase {
    int purchases;
    int discountLevel;
    std::int64_t price;  // of the level-1 card, base 100
};
// GoogleTest finds this overload by the argument's type and uses it to name the case in failure
// messages, so it has to stay in the same namespace as the struct.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.purchases << " purchases, discount level " << c.discountLevel;
}

class ShopPrice : public EconomyFixture, public ::testing::WithParamInterface<PriceCase> {};

}  // namespace

// The purchase count is put into the store before the game starts, so the price is worked out from
// saved data and not from presses. Growth is truncated to a whole amount first, and the discount
// is truncated and subtracted after that; swapping the steps could shift a price by one.
TEST_P(ShopPrice, GrowsBy1Point1APurchaseAndTheDiscountIsTakenOff) {
    const PriceCase c = GetParam();
    start(emptyBoard({{"NumberOfPurchaseCoin1", std::to_string(c.purchases)},
                      {"Purchase_Discount_CurrentLevel", std::to_string(c.discountLevel)}}));
    EXPECT_EQ(card(1).getValue(true), c.price);
}

// 100; trunc(1.331 x 100) = 133; 133 - trunc(1.33) = 132 at 1%; 259 - trunc(12.95) = 247 at 5%;
// at the top level, 101, 10% of 100 in single precision is 9.9999994, so 91.
INSTANTIATE_TEST_SUITE_P(Examples, ShopPrice,
                         ::testing::Values(PriceCase{0, 1, 100}, PriceCase{3, 1, 133},
                                           PriceCase{3, 11, 132}, PriceCase{10, 51, 247},
                                           PriceCase{0, 101, 91}, PriceCase{1, 1, 110}));

// Prices are held at the largest 64-bit amount instead of wrapping round. The discount is at its
// top level here, yet the expected price is exactly the limit, so the 10% is not taken off a price
// that has reached it.
TEST_F(EconomyFixture, APriceGrownPastTheLargestAmountStaysAtIt) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    start(emptyBoard({{"NumberOfPurchaseCoin13", "148"},
                      {"NumberOfPurchaseGem13", "168"},
                      {"NumberOfPurchaseCoin12", "400"},
                      {"Purchase_Discount_CurrentLevel", "101"}}));
    EXPECT_LT(card(13).getValue(true), kLargest) << "148 purchases still fit";
    // Being above the base price rules out a value that wrapped to something small or negative,
    // which the check against the limit alone would let through.
    EXPECT_GT(card(13).getValue(true), game::Constants::ImageCoinPrice[12]);
    EXPECT_EQ(card(13).getValue(false), kLargest);
    EXPECT_EQ(card(12).getValue(true), kLargest) << "growth beyond float range too";
    // The count is changed in the store while the game runs, and the next getValue must already
    // use it: the price is not kept from the start. One purchase more, from 148 to 149, crosses
    // the limit.
    engine::PlayerPrefs::SetInt("NumberOfPurchaseCoin13", 149);
    EXPECT_EQ(card(13).getValue(true), kLargest);
}

namespace {

struct CardLook {
    bool visible;
    bool unlocked;
    char currency;  // 'c' coin, 'g' gem, '-' none
};

// The list may be shorter than the 13 cards; a level past its end is expected to be hidden, so
// each case names only its visible cards.
struct LevelCase {
    int highest;
    std::vector<CardLook> cards;  // levels 1 up; the rest hidden
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "highest " << c.highest;
}

class ShopCards : public EconomyFixture, public ::testing::WithParamInterface<LevelCase> {};

}  // namespace

// Each case starts a game with a saved highest level, opens the shop and compares every one of the
// 13 cards with its expected look.
TEST_P(ShopCards, VisibilityLockAndCurrencyFollowTheHighestLevel) {
    const LevelCase c = GetParam();
    start(emptyBoard({{"HighestImageLevel", std::to_string(c.highest)}}));
    ASSERT_TRUE(click("shop.open"));
    frames(1);
    const auto& sprites = game::PrefabReference::Instance()->HumanSprites;
    for (int level = 1; level <= 13; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CardLook want = level <= static_cast<int>(c.cards.size())
                                  ? c.cards[level - 1]
                                  : CardLook{false, false, '-'};
        PurchaseItemCard& item = card(level);
        EXPECT_EQ(item.gameObject().activeSelf(), want.visible);
        // A hidden card is checked for nothing more, since its contents have no expected look.
        if (!want.visible) continue;
        EXPECT_EQ(item.isUnlocked, want.unlocked);
        // A locked card shows its lock in place of the animal, but the sprite is already set to
        // that of its level, so unlocking only has to show it.
        EXPECT_EQ(shown(item.lockedObj), !want.unlocked);
        EXPECT_EQ(shown(item.animalImage->gameObject()), want.unlocked);
        EXPECT_EQ(item.animalImage->sprite, sprites[level - 1]);
        EXPECT_EQ(shown(item.unlockByCoin), want.currency == 'c');
        EXPECT_EQ(shown(item.unlockByGems), want.currency == 'g');
        // The pointer control of a card exists only while the card is unlocked, so a locked card
        // cannot be pressed at all.
        EXPECT_EQ(controls().Find("shop." + std::to_string(level)) != nullptr, want.unlocked);
        // A price group shows the base price in short form (no purchases yet).
        const auto index = static_cast<std::size_t>(level - 1);
        if (want.currency == 'c') {
            EXPECT_EQ(item.coinText->text,
                      game::Constants::GetDenomination(game::Constants::ImageCoinPrice[index]));
        } else if (want.currency == 'g') {
            EXPECT_EQ(item.gemText->text,
                      game::Constants::GetDenomination(game::Constants::ImageGemPrice[index]));
        }
    }
}

// From level 4 on, the card two below the highest level asks gems, those under it ask coins, the
// next one up is locked and the rest are hidden. At highest 5, levels 1 and 2 are coin cards, 3 is
// a gem card, 4 is locked and 5 is hidden. At highest 1 the rule would leave nothing to buy, yet
// level 1 is a coin card and level 2 is locked.
INSTANTIATE_TEST_SUITE_P(
    Levels, ShopCards,
    ::testing::Values(
        LevelCase{1, {{true, true, 'c'}, {true, false, '-'}}},
        LevelCase{4, {{true, true, 'c'}, {true, true, 'g'}, {true, false, '-'}}},
        LevelCase{5, {{true, true, 'c'}, {true, true, 'c'}, {true, true, 'g'}, {true, false, '-'}}},
        LevelCase{13,
                  {{true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'c'},
                   {true, true, 'g'},
                   {true, false, '-'},
                   {false, false, '-'}}}));

TEST_F(EconomyFixture, AnOpenShopRedrawsItsCardsWhenTheHighestLevelGrows) {
    start(emptyBoard({{"HighestImageLevel", "4"}}));
    ASSERT_TRUE(click("shop.open"));
    ASSERT_TRUE(shown(card(2).unlockByGems));
    // The level is raised directly, with no press and without reopening the shop, so the open
    // cards have to notice it themselves within the two frames that follow.
    game::GameManager::HighestImageLevel(5);
    frames(2);
    EXPECT_TRUE(shown(card(2).unlockByCoin)) << "level 2 turns into a coin card";
    EXPECT_TRUE(card(3).isUnlocked);
    EXPECT_TRUE(shown(card(3).unlockByGems));
    EXPECT_FALSE(shown(card(3).lockedObj));
    EXPECT_TRUE(card(4).gameObject().activeSelf());
    EXPECT_FALSE(card(4).isUnlocked);
}

// The balances are chosen to show both limits: 100 coins are spent to exactly 0, and 135 gems less
// 120 leave 15. Each purchase then raises only its own currency's price by a tenth, 100 to 110
// coins and 120 to 132 gems.
TEST_F(EconomyFixture, CoinAndGemPurchasesAreCountedApartAndTheNextPriceIsShown) {
    start(emptyBoard({{"HighestImageLevel", "4"}, {"Coins", "100"}, {"Gems", "135"}}));
    ASSERT_TRUE(click("shop.open"));
    const std::uint64_t played = haptics();
    // Exactly enough coins for level 1, and gems for level 2 (120 of 135).
    ASSERT_TRUE(click("shop.1"));
    ASSERT_TRUE(click("shop.2"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(gems(), 15);
    // One pattern for each of the two purchases.
    EXPECT_EQ(haptics(), played + 2);
    auto& board = *world().FindObjectOfType<game::TilesParent>();
    EXPECT_EQ(board.state(1), game::TileState::Occupied);
    EXPECT_EQ(stored("TileImage2"), 2);
    EXPECT_EQ(stored("NumberOfPurchaseCoin1"), 1);
    EXPECT_EQ(stored("NumberOfPurchaseGem2"), 1);
    // A key that was never written reads as -1 through stored, which tells it apart from a saved
    // zero.
    EXPECT_EQ(stored("NumberOfPurchaseCoin2"), -1) << "no coin purchase of level 2";
    EXPECT_EQ(card(1).coinText->text, "110");
    EXPECT_EQ(card(2).gemText->text, "132");
    EXPECT_EQ(card(2).getValue(true), 800) << "the coin price does not grow from gem purchases";
}

// Both balances are one short, 99 of 100 coins and 119 of 120 gems, so a comparison that is off by
// one would let a purchase through.
TEST_F(EconomyFixture, TooLittleMoneyBuysNothingWithOneAlertPerCardAtATime) {
    start(emptyBoard({{"HighestImageLevel", "4"}, {"Coins", "99"}, {"Gems", "119"}}));
    ASSERT_TRUE(click("shop.open"));
    const std::uint64_t played = haptics();
    ASSERT_TRUE(click("shop.1"));
    // The second press comes while the card's alert is still up and is ignored: no second alert,
    // no second pattern.
    ASSERT_TRUE(click("shop.1"));
    EXPECT_EQ(alerts(), std::vector<std::string>{"Not enough coins!"});
    EXPECT_EQ(haptics(), played + 1) << "an ignored press plays nothing";
    // Another card has an alert of its own.
    ASSERT_TRUE(click("shop.2"));
    EXPECT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[1], "Not enough gems!");
    EXPECT_EQ(coins(), 99);
    EXPECT_EQ(gems(), 119);
    EXPECT_EQ(world().FindObjectOfType<game::TilesParent>()->state(1), game::TileState::Empty);
    EXPECT_EQ(stored("NumberOfPurchaseCoin1"), -1);
    // Once it is gone the card may say so again.
    seconds(2.1);
    EXPECT_TRUE(alerts().empty());
    ASSERT_TRUE(click("shop.1"));
    EXPECT_EQ(alerts(), std::vector<std::string>{"Not enough coins!"});
}

TEST_F(EconomyFixture, AFullBoardTakesNoMoneyAndCountsNoPurchase) {
    Presets full{{"LastOnlineDate", "21/12/2026"}};
    // Tiles 1 to 4 each get a piece of level 3. The test depends on these being all the open
    // tiles; with one more open, the purchase would find room.
    for (int id = 1; id <= 4; ++id) {
        full.push_back({"Tile" + std::to_string(id), "1"});
        full.push_back({"TileObject" + std::to_string(id), "1"});
        full.push_back({"TileImage" + std::to_string(id), "3"});
    }
    start(full);
    ASSERT_TRUE(click("shop.open"));
    const std::int64_t before = coins();
    const std::uint64_t played = haptics();
    ASSERT_TRUE(click("shop.1"));
    ASSERT_TRUE(click("shop.1"));
    // The refusal must come before the money is taken and the purchase counted, or a player would
    // pay for a piece that has nowhere to go.
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(stored("NumberOfPurchaseCoin1"), -1);
    EXPECT_EQ(alerts(), std::vector<std::string>{"No tile is available!"});
    EXPECT_EQ(haptics(), played + 1);
}

TEST_F(EconomyFixture, NoPatternIsPlayedWhenHapticsAreOff) {
    start(emptyBoard({{"isHapticEnabled", "0"}, {"Coins", "50"}}));
    ASSERT_TRUE(click("shop.open"));
    const std::uint64_t played = haptics();
    ASSERT_TRUE(click("shop.1"));
    // 50 coins do not cover the price of 100. The alert shows that the press was handled, so the
    // unchanged pattern count comes from the setting and not from a press that missed.
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(haptics(), played);
}
