// The first hints: the hand that shows a fresh board's first merge until it is made, and the
// short bubbles over the first gift box and over the shop once it can sell; each shown once,
// remembered across restarts, and waiting while a screen is up.
#include "GameFixture.h"
#include "engine/core/World.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/FirstHint.h"
#include "game/progress/GameManager.h"

namespace {

using game::GameManager;

struct HintFixture : GameFixture {
    std::string hint() { return world().FindObjectOfType<game::FirstHint>(true)->current(); }
    game::TilePanel& tile(int id) {
        return *world().FindObjectOfType<game::TilesParent>()->tilePanels[id - 1];
    }
    void drag(int from, int to) {
        finger->Drag(pointOf(tile(from).draggableImage->gameObject()),
                     pointOf(tile(to).gameObject()));
    }
    // A game past its first merge, with four tiles and whatever else is given.
    static Presets played(Presets more) {
        Presets p{
            {"LastOnlineDate", "21/12/2026"}, {"HighestImageLevel", "2"}, {"HintMergeShown", "1"}};
        for (int id = 1; id <= 4; ++id) p.push_back({"Tile" + std::to_string(id), "1"});
        p.insert(p.end(), more.begin(), more.end());
        return p;
    }
};

}  // namespace

TEST_F(HintFixture, AFreshBoardShowsTheMergeUntilItIsMade) {
    start();
    EXPECT_EQ(hint(), "merge");
    ASSERT_TRUE(click("shop.open"));
    EXPECT_EQ(hint(), "") << "it waits while a screen is up";
    ASSERT_TRUE(click("shop.close"));
    frames(1);
    EXPECT_EQ(hint(), "merge");
    // Moving a piece is not the merge: the hint stays.
    drag(1, 3);
    seconds(0.5);
    EXPECT_EQ(hint(), "merge");
    EXPECT_FALSE(GameManager::HintShown("merge"));
    // A restart before the merge shows it again.
    start();
    EXPECT_EQ(hint(), "merge");
    drag(3, 2);
    seconds(1.0);
    EXPECT_EQ(hint(), "") << "hidden from the drop on";
    // Remembered once the merge has made the first level 2.
    for (int i = 0; i < 600 && GameManager::HighestImageLevel() < 2; ++i) frames(1);
    frames(1);
    EXPECT_EQ(stored("HintMergeShown"), 1);
    seconds(10.0);
    EXPECT_NE(hint(), "merge");
}

TEST_F(HintFixture, TheMergeHintNeverComesBackOnceMade) {
    start(played({{"TileObject1", "1"},
                  {"TileImage1", "1"},
                  {"TileObject2", "1"},
                  {"TileImage2", "1"},
                  {"HintShopShown", "1"}}));
    EXPECT_EQ(hint(), "");
    seconds(3.0);
    EXPECT_EQ(hint(), "");
}

TEST_F(HintFixture, TheFirstGiftBoxGetsAShortBubbleOnce) {
    start(played({{"TileObject3", "2"}, {"TileGift3", "0"}, {"HintShopShown", "1"}}));
    EXPECT_EQ(hint(), "gift");
    EXPECT_EQ(stored("HintGiftShown"), 1) << "remembered as soon as it shows";
    ASSERT_TRUE(click("upgrades.open"));
    seconds(10.0);
    EXPECT_EQ(hint(), "") << "hidden while the screen is up, and its time stands still";
    ASSERT_TRUE(click("upgrades.close"));
    frames(1);
    EXPECT_EQ(hint(), "gift");
    seconds(5.5);
    EXPECT_EQ(hint(), "");
    start();
    EXPECT_EQ(hint(), "") << "the box is still there, the hint was shown";
}

TEST_F(HintFixture, OpeningTheBoxEndsItsBubble) {
    start(played({{"TileObject3", "2"}, {"TileGift3", "0"}, {"HintShopShown", "1"}}));
    ASSERT_EQ(hint(), "gift");
    ASSERT_TRUE(click("gift.3"));
    seconds(2.0);
    EXPECT_EQ(hint(), "");
}

TEST_F(HintFixture, TheShopsBubbleWaitsUntilItCanSellAndEndsWhenItOpens) {
    start(played({{"Coins", "60"}, {"HintGiftShown", "1"}}));
    seconds(1.0);
    EXPECT_EQ(hint(), "") << "60 coins buy nothing";
    GameManager::Coins(100);
    frames(1);
    EXPECT_EQ(hint(), "shop");
    EXPECT_EQ(stored("HintShopShown"), 1);
    ASSERT_TRUE(click("shop.open"));
    frames(1);
    ASSERT_TRUE(click("shop.close"));
    frames(1);
    EXPECT_EQ(hint(), "") << "opening the shop is what it asked for";
    start();
    EXPECT_EQ(hint(), "");
}

TEST_F(HintFixture, AFullBoardGetsNoShopBubble) {
    Presets full{{"HintGiftShown", "1"}};
    for (int id = 1; id <= 4; ++id) {
        full.push_back({"TileObject" + std::to_string(id), "1"});
        full.push_back({"TileImage" + std::to_string(id), std::to_string(id)});
    }
    start(played(full));
    seconds(1.0);
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(stored("HintShopShown"), -1);
}
