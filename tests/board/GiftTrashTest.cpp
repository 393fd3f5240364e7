// Gift boxes, the trash, the counters and the alerts, through the player's pointer.
#include "BoardFixture.h"

#include "engine/ui/Text.h"
#include "game/board/Gift.h"
#include "game/board/TrashController.h"
#include "game/economy/Alert.h"
#include "game/economy/CoinController.h"
#include "game/progress/GameManager.h"

using game::GameManager;
using game::GiftType;
using game::TileState;

namespace {

struct GiftFixture : BoardFixture {
    // Starts a game that is not new, with one box already on the tile. The tile must be among the
    // first four, which the board unlocks, and the highest level decides what the box pays. Each
    // call starts the game again.
    void withBox(int tile, GiftType type, int highest) {
        auto presets = board({});
        presets.push_back({"TileObject" + std::to_string(tile), "2"});
        presets.push_back(
            {"TileGift" + std::to_string(tile), std::to_string(static_cast<int>(type))});
        presets.push_back({"HighestImageLevel", std::to_string(highest)});
        start(presets);
    }
    // The texts of the alerts alive at this moment, so an empty list means that they have all
    // gone.
    std::vector<std::string> alerts() {
        std::vector<std::string> out;
        for (auto* alert : world().FindObjectsOfType<game::Alert>())
            out.push_back(alert->alertText->text);
        return out;
    }
    game::TrashController& trash() { return *world().FindObjectOfType<game::TrashController>(); }
};

}  // namespace

TEST_F(GiftFixture, BoxesPayByKindAndTheHighestLevel) {
    struct Case {
        GiftType type;
        int highest;
        std::int64_t coins, gems;
        const char* alert;
    };
    // Coins and gems are checked together, so a box that also paid the other currency would fail.
    const Case cases[] = {
        {GiftType::coins, 1, 10, 0, "Congratulation, You got 10 Coins"},
        {GiftType::coins, 5, 5120, 0, "Congratulation, You got 5.1k Coins"},
        {GiftType::gems, 2, 0, 1, "Congratulation, You got 1 Gems"},
        {GiftType::gems, 5, 0, 768, "Congratulation, You got 768 Gems"},
    };
    for (const Case& c : cases) {
        withBox(3, c.type, c.highest);
        // Read after the start and before the click, so the differences below hold the payment of
        // the box alone.
        const auto coins = GameManager::Coins(), gems = GameManager::Gems();
        click("gift.3");
        // The stages are timed from the click: after 1.0 s the box has paid but still holds its
        // tile, after 2.1 s the tile is free, and after 4.1 s the alert is gone.
        seconds(1.0);
        EXPECT_EQ(GameManager::Coins() - coins, c.coins) << c.alert;
        EXPECT_EQ(GameManager::Gems() - gems, c.gems) << c.alert;
        EXPECT_EQ(alerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(tiles().state(3), TileState::Occupied)
            << "the box keeps its tile until it is gone";
        seconds(1.1);
        EXPECT_EQ(tiles().state(3), TileState::Empty);
        EXPECT_EQ(stored("TileObject3"), 0);
        EXPECT_EQ(panel(3).gift.get(), nullptr);
        seconds(2.0);
        EXPECT_TRUE(alerts().empty()) << "a gift alert lives three seconds";
    }
}

TEST_F(GiftFixture, AnAnimalBoxLeavesAPieceOnItsOwnTile) {
    withBox(4, GiftType::animals, 3);
    click("gift.4");
    seconds(1.0);
    ASSERT_NE(piece(4), nullptr);
    EXPECT_EQ(piece(4)->level, 1) << "below highest level 4 only level 1 can come out";
    EXPECT_EQ(stored("TileObject4"), 1);
    EXPECT_EQ(stored("TileImage4"), 1);
    EXPECT_TRUE(alerts().empty());
    // Now 2.5 s after the click, later than a coin box gives up its tile. The end of this box must
    // not clear the piece that took its place.
    seconds(1.5);
    EXPECT_EQ(tiles().state(4), TileState::Occupied);
    ASSERT_NE(piece(4), nullptr);
}

TEST_F(GiftFixture, ABoxPressedTwicePaysOnce) {
    withBox(3, GiftType::coins, 1);
    const auto coins = GameManager::Coins();
    click("gift.3");
    // Three frames later the box is still on its tile and can be pressed, but it has already been
    // opened. A second payment would make the difference 20.
    frames(3);
    click("gift.3");
    seconds(3.0);
    EXPECT_EQ(GameManager::Coins() - coins, 10);
}

TEST_F(GiftFixture, BoxesArriveOnTheirTimerButNotDuringADrag) {
    start(board({{1, 2}}));
    // The wait is drawn at random, so the test reads it and steps relative to it.
    const float first = tiles().timeForGiftSpawn;
    EXPECT_GE(first, 40.0f);
    EXPECT_LE(first, 50.0f);
    seconds(first - 1.0);
    EXPECT_EQ(panel(2).gift.get(), nullptr);
    finger->Down(tilePoint(1));
    finger->MoveTo(tilePoint(1) + glm::vec2(0, 70));
    // Passes the due moment by about a second with the piece still held, so the box is overdue
    // when the drag ends.
    seconds(2.0);
    EXPECT_EQ(panel(2).gift.get(), nullptr) << "no box while a piece is dragged";
    finger->Up();
    frames(2);
    // The overdue box is not dropped or started over. Tile 1 has its piece back, which makes tile
    // 2 the first empty one.
    ASSERT_NE(panel(2).gift.get(), nullptr)
        << "the first empty tile takes the box right after the drag";
    EXPECT_EQ(stored("TileObject2"), 2);
    // The next wait is drawn from a shorter range than the first: 30 to 40 s instead of 40 to 50.
    EXPECT_GE(tiles().timeForGiftSpawn, 30.0f);
    EXPECT_LE(tiles().timeForGiftSpawn, 40.0f);
}

TEST_F(GiftFixture, ThePieceDroppedOnTheTrashIsGoneForGood) {
    start(board({{1, 2}, {2, 5}}));
    finger->Down(tilePoint(2));
    finger->MoveTo(pointOf(trash().gameObject()));
    frames(2);
    EXPECT_TRUE(trash().isTriggered);
    // A copy taken while the piece hovers. Ten frames later the scale must match it exactly, which
    // growth repeated on each frame would break.
    const glm::vec3 grown = trash().transform().localScale;
    frames(10);
    EXPECT_EQ(trash().transform().localScale, grown)
        << "it grows once, however long the piece stays";
    finger->Up();
    frames(2);
    EXPECT_EQ(piece(2), nullptr);
    EXPECT_EQ(tiles().state(2), TileState::Empty);
    EXPECT_EQ(stored("TileObject2"), 0);
    EXPECT_FALSE(tiles().dragging);
    EXPECT_FALSE(trash().isTriggered);
    EXPECT_NEAR(trash().transform().localScale.x, 1.0f, 1e-5f);
    // A new run on the same store shows that the removal was saved, not just made on the board.
    start();
    EXPECT_EQ(piece(2), nullptr) << "still gone after a restart";
    EXPECT_EQ(piece(1)->level, 2);
}

TEST_F(GiftFixture, CountersFollowTheBalances) {
    start(board({}));
    auto counters = world().FindObjectsOfType<game::CoinController>();
    ASSERT_EQ(counters.size(), 2u);
    // The order in which the counters are found is not relied on: the currency of the first
    // decides which is which.
    game::CoinController& coins = *counters[counters[0]->currency == game::Currency::coin ? 0 : 1];
    game::CoinController& gems = *counters[counters[0]->currency == game::Currency::coin ? 1 : 0];
    EXPECT_EQ(coins.valueText->text, "1k");
    EXPECT_EQ(gems.valueText->text, "10");
    GameManager::Coins(5);
    // Both changes fall before the next frame, so the label shows only the last balance, 123456,
    // rounded to 123.5k.
    GameManager::Coins(123456);
    frames(1);
    EXPECT_EQ(coins.valueText->text, "123.5k");
}

TEST_F(GiftFixture, AlertsSayTheirTextAndGoAway) {
    start(board({}));
    game::Alert* noCoins = game::Alert::Create(world());
    // The argument picks the currency: false gives the text about gems.
    noCoins->sendNoCoinAlert(false);
    game::Alert::Create(world())->noTileEmpty();
    EXPECT_EQ(alerts(), (std::vector<std::string>{"Not enough gems!", "No tile is available!"}));
    // These alerts live two seconds, one less than those of a gift: both are there at 1.9 s and
    // gone at 2.1 s.
    seconds(1.9);
    EXPECT_EQ(alerts().size(), 2u);
    seconds(0.2);
    EXPECT_TRUE(alerts().empty());
}
