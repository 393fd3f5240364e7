// What the player is told and shown: a tile that is too dear, alerts that leave with their
// screen, tap coins that stay under the screens, locked shop cards that say what sells them, and
// the pieces a held one would merge with.
#include <algorithm>

#include "EconomyFixture.h"
#include "game/board/MergeHighlight.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/AffordableLook.h"
#include "game/progress/Constants.h"

namespace {

using game::GameManager;

// Tile ids count from 1, as in the stored keys, while the arrays behind these helpers count from
// 0. The helpers check no lookup for null, so a game must be running and must hold the tile that
// is asked for.
struct FeedbackFixture : EconomyFixture {
    game::TilePanel& tile(int id) {
        // Tile 5 is tilePanels[4].
        return *world().FindObjectOfType<game::TilesParent>()->tilePanels[id - 1];
    }
    game::AffordableLook& price(int id) {
        return *controls()
                    .Find("tile." + std::to_string(id) + ".unlock")
                    ->GetComponent<game::AffordableLook>();
    }
    // A press in the locked tile's corner, away from its price.
    void pressTileCorner(int id) {
        const glm::vec2 centre = pointOf(tile(id).gameObject());
        finger->Click(centre + glm::vec2(-60.0f, 60.0f));
    }
    bool lit(int id) {
        // Reads the mark's own active flag, so a hidden parent would not make it count as unlit.
        return world().FindObjectOfType<game::MergeHighlight>()->marks[id - 1]->activeSelf();
    }
};

}  // namespace

TEST_F(FeedbackFixture, ATileTooDearSaysSoOnceWithALightHapticAndLooksIt) {
    // Tile 5 costs 100k.
    start(emptyBoard({{"Coins", "99999"}}));
    // The balance is one coin short of the price, the closest one that must still be refused.
    EXPECT_FALSE(price(5).affordable());
    EXPECT_EQ(price(5).face->color, price(5).poorFaceColor);
    ASSERT_TRUE(click("tile.5.unlock"));
    EXPECT_EQ(alerts(), std::vector<std::string>{"Not enough coins!"});
    // The count runs on for the whole game and is not reset, so the second refusal below is
    // expected to bring it to 2.
    EXPECT_EQ(haptics(), 1u);
    // The whole tile takes the press; while the alert shows, nothing more is said.
    pressTileCorner(5);
    // Still one alert and one haptic, so this press added neither.
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(haptics(), 1u);
    // Long enough for the alert to leave by itself. Only then may the next press speak again.
    seconds(2.5);
    EXPECT_TRUE(alerts().empty());
    pressTileCorner(5);
    EXPECT_EQ(alerts(), std::vector<std::string>{"Not enough coins!"});
    EXPECT_EQ(haptics(), 2u);
    EXPECT_FALSE(GameManager::isTileUnlocked(5));
    EXPECT_EQ(coins(), 99999);

    // With enough coins the pill lights up and a press anywhere on the tile buys it.
    GameManager::Coins(100000);
    // The coins were set straight in the store, so the price gets a frame to take up its new look
    // before it is read.
    frames(1);
    EXPECT_TRUE(price(5).affordable());
    EXPECT_EQ(price(5).face->color, price(5).faceColor);
    // The alert of the last refused press goes first, so the purchase is tried with nothing on
    // show.
    seconds(2.5);
    pressTileCorner(5);
    EXPECT_TRUE(GameManager::isTileUnlocked(5));
    // The exact price is enough: 100000 - 100000 leaves 0.
    EXPECT_EQ(coins(), 0);
}

TEST_F(FeedbackFixture, ATooDearTileStaysSilentWithHapticsOff) {
    start(emptyBoard({{"Coins", "10"}, {"isHapticEnabled", "0"}}));
    ASSERT_TRUE(click("tile.5.unlock"));
    // The setting silences only the haptic; the alert must still appear.
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(haptics(), 0u);
}

TEST_F(FeedbackFixture, TheShopsAlertsCloseWithIt) {
    Presets full;
    // The four open tiles get pieces of levels 1 to 4, one each, so the shop has nowhere to put
    // another.
    for (int id = 1; id <= 4; ++id) {
        full.push_back({"TileObject" + std::to_string(id), "1"});
        full.push_back({"TileImage" + std::to_string(id), std::to_string(id)});
    }
    start(emptyBoard(full));
    ASSERT_TRUE(click("shop.open"));
    ASSERT_TRUE(click("shop.1"));
    EXPECT_EQ(alerts(), std::vector<std::string>{"No tile is available!"});
    ASSERT_TRUE(click("shop.close"));
    frames(1);
    EXPECT_TRUE(alerts().empty());
    // The card can speak again at once the next time the shop opens.
    ASSERT_TRUE(click("shop.open"));
    ASSERT_TRUE(click("shop.1"));
    // Exactly one text is expected, so an alert left over from the first visit would fail here
    // too.
    EXPECT_EQ(alerts(), std::vector<std::string>{"No tile is available!"});
}

TEST_F(FeedbackFixture, TapCoinsFloatUnderEveryScreenAndPopup) {
    // With a stored timer of 0 the auto-click button can be pressed right after the start instead
    // of after a wait.
    start(emptyBoard({{"HighestImageLevel", "5"}, {"AutoClickTimer", "0"}}));
    frames(1);
    ASSERT_TRUE(click("autoclick"));
    ASSERT_TRUE(clicker().autoClicking());
    ASSERT_TRUE(click("upgrades.open"));
    tap();
    seconds(1.0);
    const auto coinsNow = world().FindObjectsOfType<game::Coin>();
    // Without this check an empty list would skip the loop below and the test would pass having
    // compared nothing.
    ASSERT_FALSE(coinsNow.empty()) << "the auto-clicker goes on tapping under the screen";
    const engine::Transform& screens =
        *world().FindObjectOfType<game::UpgradeController>(true)->transform().parent()->parent();
    for (const game::Coin* coin : coinsNow) {
        const engine::Transform* layer = coin->transform().parent();
        // Sibling indices can be compared only between children of one parent, so this must hold
        // before the next check means anything.
        ASSERT_EQ(layer->parent(), screens.parent()) << "a layer of the canvas";
        EXPECT_LT(layer->siblingIndex(), screens.siblingIndex()) << "drawn before the screens";
    }
}

TEST(LockedShopCard, SaysWhichAnimalSellsItAndThatIsTheRule) {
    // For level 4 the loop checks that a highest level of 6 opens card 4 but not yet card 5, and
    // that a highest level of 5 does not open card 4.
    for (int level = 1; level <= 11; ++level) {
        // The names start with level 1 at index 0, so the animal two levels up stands at level +
        // 1: for card 4 that is index 5, the level-6 animal.
        const std::string& seller = game::Constants::EvolutionNames[level + 1];
        EXPECT_FALSE(game::PurchaseItemCard::IsUnlocked(level + 1, level + 2))
            << "level " << level + 1 << " is still locked when " << seller << " is made";
        // Level 1 is left out, so nothing is claimed here about its card when the highest level is
        // 2.
        if (level >= 2) {
            EXPECT_FALSE(game::PurchaseItemCard::IsUnlocked(level, level + 1)) << level;
        }
        EXPECT_TRUE(game::PurchaseItemCard::IsUnlocked(level, level + 2)) << level;
    }
}

TEST_F(FeedbackFixture, ALockedCardOfAnAnimalReachedNamesTheOneThatSellsIt) {
    // Card 4 needs a highest level of 6, so 5 leaves it locked by a single step.
    start(emptyBoard({{"HighestImageLevel", "5"}}));
    ASSERT_TRUE(click("shop.open"));
    const game::PurchaseItemCard& locked = card(4);
    ASSERT_FALSE(locked.isUnlocked);
    ASSERT_TRUE(locked.lockedObj->activeInHierarchy());
    std::vector<std::string> texts;
    // All labels under the locked look are collected, so the test does not depend on which of them
    // carries the hint.
    for (const engine::Text* text : locked.lockedObj->GetComponentsInChildren<engine::Text>())
        texts.push_back(text->text);
    // Level 4 (a Drill) is sold once a level-6 Lesula has been made.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Make a Lesula to buy it"), texts.end());
    GameManager::HighestImageLevel(6);
    frames(2);
    EXPECT_TRUE(card(4).isUnlocked);
}

// Tiles 1, 2 and 4 hold level 2 and tile 3 holds level 3, so a piece taken from tile 1 has two
// partners and one stranger.
TEST_F(FeedbackFixture, ThePiecesAHeldPieceWouldMergeWithLightUpDuringTheDrag) {
    start(emptyBoard({{"TileObject1", "1"},
                      {"TileImage1", "2"},
                      {"TileObject2", "1"},
                      {"TileImage2", "2"},
                      {"TileObject3", "1"},
                      {"TileImage3", "3"},
                      {"TileObject4", "1"},
                      {"TileImage4", "2"},
                      {"HighestImageLevel", "3"}}));
    // Nothing is lit beforehand, so the marks seen later come from the drag.
    for (int id = 1; id <= 4; ++id) EXPECT_FALSE(lit(id));
    finger->Down(pointOf(tile(1).gameObject()));
    // The finger stays down after the move, which keeps the drag going while the marks are read.
    finger->MoveTo(pointOf(tile(1).gameObject()) + glm::vec2(0.0f, -150.0f));
    // Its level matches as well, so the tile the piece came from has to be left out on purpose.
    EXPECT_FALSE(lit(1)) << "the held piece's own tile";
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(3)) << "another level";
    EXPECT_TRUE(lit(4));
    finger->Up();
    frames(1);
    for (int id = 1; id <= 4; ++id) EXPECT_FALSE(lit(id)) << id;
}
