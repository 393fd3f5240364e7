// The bot's decisions on small boards, carried out through the pointer: it merges a pair, buys
// when a tile is free and not when none is, claims the popups of a merge, and scrolls the shop
// to a card out of view. What it did is read back from the store.
#include <gtest/gtest.h>

#include "BotFixture.h"
#include "app/bot/GameReader.h"
#include "game/board/Gift.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace {

// A board that is not new (it is not seeded), with the first `tiles` tiles unlocked.
BotFixture::Presets board(int tiles, BotFixture::Presets more) {
    BotFixture::Presets p{{"LastOnlineDate", "21/12/2026"}};
    for (int id = 1; id <= tiles; ++id) p.emplace_back("Tile" + std::to_string(id), "1");
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

// A player who does only what the test is about.
constexpr const char* kQuiet =
    R"({"tapRate": 0, "upgrades": "none", "autoClicker": false, "gifts": false,
        "unlockTiles": false)";

std::string quietAnd(const std::string& more) {
    return std::string(kQuiet) + (more.empty() ? "" : ", " + more) + "}";
}

}  // namespace

using BotDecision = BotFixture;

TEST_F(BotDecision, MergesAPairOntoTheEarlierTile) {
    play(board(4, {{"TileObject1", "1"},
                   {"TileImage1", "3"},
                   {"TileObject2", "1"},
                   {"TileImage2", "5"},
                   {"TileObject3", "1"},
                   {"TileImage3", "3"},
                   {"HighestImageLevel", "5"},
                   {"Coins", "0"},
                   {"Gems", "0"}}),
         persona(quietAnd(R"("purchase": "none")")));
    EXPECT_TRUE(stepUntil([] { return stored("TileImage1") == 4; }, 5.0));
    EXPECT_EQ(stored("TileObject3"), 0) << "the piece dragged away leaves its tile empty";
    EXPECT_EQ(stored("TileImage2"), 5) << "the odd piece stays";
    EXPECT_EQ(report->ToJson({}, 0, "").find("actions.merges")->asInteger(), 1);
}

TEST_F(BotDecision, BuysTheCheapestPieceWhenATileIsFree) {
    play(board(3, {{"TileObject1", "1"}, {"TileImage1", "2"}, {"Coins", "150"}}),
         persona(quietAnd(R"("purchase": "cheapest")")));
    EXPECT_TRUE(stepUntil([] { return stored("NumberOfPurchaseCoin1") == 1; }, 5.0));
    EXPECT_EQ(stored("TileObject2"), 1);
    EXPECT_EQ(stored("TileImage2"), 1);
    const app::Json json = report->ToJson({}, 0, "");
    EXPECT_EQ(json.find("spending.coins.shop")->asInteger(), game::Constants::ImageCoinPrice[0]);
    // 110 for the next one is more than the coins left: no second purchase in the next seconds.
    stepUntil([] { return false; }, 2.0);
    EXPECT_EQ(stored("NumberOfPurchaseCoin1"), 1);
}

TEST_F(BotDecision, BuysNothingOnAFullBoard) {
    // Two different pieces fill the two tiles; the coins pay for a piece but not enough to throw
    // one away for it.
    play(board(2, {{"TileObject1", "1"},
                   {"TileImage1", "1"},
                   {"TileObject2", "1"},
                   {"TileImage2", "2"},
                   {"Coins", "300"}}),
         persona(quietAnd(R"("purchase": "cheapest")")));
    stepUntil([] { return false; }, 5.0);
    EXPECT_EQ(game::GameManager::NumberOfPurchaseCoin(1), 0);
    EXPECT_EQ(report->ToJson({}, 0, "").find("fullBoard")->asNumber(), 1.0);
}

TEST_F(BotDecision, ClaimsTheNewAnimalAndTheLevelUpOfAMerge) {
    // The third merge of a new player reaches level 2 and a new animal: two popups, one reveal.
    play(board(3, {{"TileObject1", "1"},
                   {"TileImage1", "1"},
                   {"TileObject2", "1"},
                   {"TileImage2", "1"},
                   {"PlayerCurrentLevelValue", "2"},
                   {"Coins", "0"},
                   {"Gems", "0"}}),
         persona(quietAnd(R"("purchase": "none")")));
    EXPECT_TRUE(stepUntil([] { return balance("Gems") == 110; }, 40.0))
        << "gems: " << balance("Gems");
    EXPECT_EQ(stored("PlayerLevel"), 2);
    EXPECT_EQ(stored("Tile4"), 1) << "the level-up's tile is unlocked by its claim";
    const app::Json json = report->ToJson({}, 0, "");
    EXPECT_EQ(json.find("income.coins.rewards")->asInteger(), game::Constants::NewAnimalCoins[1]);
    EXPECT_EQ(json.find("income.gems.rewards")->asInteger(),
              game::Constants::NewAnimalGems[1] + game::Constants::Levelup[2]);
    EXPECT_EQ(json.find("actions.reveals")->asInteger(), 1);
    const app::BotView after = app::GameReader(world()).Look();
    EXPECT_FALSE(after.popupShown());
}

TEST_F(BotDecision, ScrollsTheShopToACardOutOfView) {
    // Every card below level 10 has been bought so often that level 10 is the cheapest.
    Presets more{{"HighestImageLevel", "13"}, {"Coins", "20000000000"}, {"Gems", "0"}};
    for (int level = 1; level <= 9; ++level)
        more.emplace_back("NumberOfPurchaseCoin" + std::to_string(level), "300");
    play(board(3, more), persona(quietAnd(R"("purchase": "cheapest")")));
    const app::GameReader reader(world());
    ASSERT_TRUE(stepUntil([&] { return reader.Look().shopOpen; }, 3.0));
    const auto list = reader.ShopListRect();
    const auto card = reader.ControlPoint("shop.10");
    ASSERT_TRUE(list && card);
    EXPECT_GT(std::abs(card->y - list->first.y), list->second.y) << "card 10 starts out of view";

    EXPECT_TRUE(stepUntil([] { return stored("NumberOfPurchaseCoin10") == 1; }, 10.0));
    EXPECT_EQ(stored("TileImage1"), 10);
    EXPECT_GE(report->ToJson({}, 0, "").find("actions.scrolls")->asInteger(), 1);
}

TEST_F(BotDecision, GoesAwayBetweenSessionsWithTheAppInTheBackground) {
    play(
        board(2, {{"TileObject1", "1"}, {"TileImage1", "1"}}),
        persona(quietAnd(
            R"("purchase": "none", "sessionLength": 5, "sessionGap": 100, "awayBetweenSessions": true)")));
    std::vector<double> advanced;
    bool pausedMeanwhile = true;
    bot->SetClockAdvance([&](double seconds) {
        advanced.push_back(seconds);
        pausedMeanwhile = pausedMeanwhile && game->paused();
    });
    bot->Play(12.0);
    EXPECT_EQ(advanced, (std::vector<double>{100.0, 100.0}));
    EXPECT_TRUE(pausedMeanwhile) << "the clock moves while the app is in the background";
    EXPECT_FALSE(game->paused());
    const app::Json json = report->ToJson({}, 0, "");
    EXPECT_EQ(json.find("awayTime")->asNumber(), 200.0);
    EXPECT_EQ(json.find("sessions")->asInteger(), 3);
    EXPECT_NEAR(json.find("playTime")->asNumber(), 12.0, 0.1) << "time away is not play";
}

TEST_F(BotDecision, EarnsOfflineBetweenSessionsAndClaimsTheWelcomeBack) {
    // Two pieces that earn while the player is away for an hour, twice.
    play(
        board(2, {{"TileObject1", "1"},
                  {"TileImage1", "5"},
                  {"TileObject2", "1"},
                  {"TileImage2", "6"},
                  {"HighestImageLevel", "6"}}),
        persona(quietAnd(
            R"("purchase": "none", "sessionLength": 10, "sessionGap": 3600, "awayBetweenSessions": true)")));
    const std::int64_t before = game::GameManager::Coins();
    bot->Play(25.0);
    const app::Json json = report->ToJson({}, 0, "");
    const std::int64_t offline = json.find("income.coins.offline")->asInteger();
    // An hour of the two pieces' income, twice: 120 and 248 coins a second at the least.
    EXPECT_GE(offline, 2 * 3600 * (120 + 248)) << offline;
    EXPECT_EQ(json.find("actions.claims")->asInteger(), 2) << "one welcome back each time";
    EXPECT_EQ(balance("Coins"), before + json.find("income.coins.pieces")->asInteger() + offline);
    EXPECT_FALSE(app::GameReader(world()).Look().popupShown());
}

TEST_F(BotDecision, UnlocksTheNextTileWhenTheCoinsPayForIt) {
    play(
        board(2, {{"TileObject1", "1"},
                  {"TileImage1", "1"},
                  {"TileObject2", "1"},
                  {"TileImage2", "2"},
                  {"Coins", "1000"}}),
        persona(R"({"tapRate": 0, "upgrades": "none", "purchase": "none", "autoClicker": false})"));
    EXPECT_TRUE(stepUntil([] { return stored("Tile3") == 1; }, 3.0));
    EXPECT_EQ(stored("Tile4"), -1) << "10000 coins are not there for the next one";
    EXPECT_EQ(report->ToJson({}, 0, "").find("spending.coins.tiles")->asInteger(),
              game::Constants::TilePrice[3]);
}

TEST_F(BotDecision, OpensGiftBoxes) {
    // A coin box and a gem box; at highest level 5 they pay a tenth of a level-4 piece's price.
    play(
        board(3, {{"TileObject1", "1"},
                  {"TileImage1", "1"},
                  {"TileObject2", "2"},
                  {"TileGift2", "0"},
                  {"TileObject3", "2"},
                  {"TileGift3", "1"},
                  {"HighestImageLevel", "5"}}),
        persona(R"({"tapRate": 0, "upgrades": "none", "purchase": "none", "autoClicker": false})"));
    EXPECT_TRUE(
        stepUntil([] { return stored("TileObject2") == 0 && stored("TileObject3") == 0; }, 10.0));
    const app::Json json = report->ToJson({}, 0, "");
    EXPECT_EQ(json.find("income.coins.gifts")->asInteger(), game::Gift::CoinAmount(5));
    EXPECT_EQ(json.find("income.gems.gifts")->asInteger(), game::Gift::GemAmount(5));
    EXPECT_EQ(json.find("actions.gifts")->asInteger(), 2) << "each box is pressed once";
}
