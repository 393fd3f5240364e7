// The board through the player's pointer and the store: seeding, restore, moves, swaps, the way
// home, game end and buying tiles.
#include "BoardFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Gift.h"
#include "game/progress/GameManager.h"

using game::GameManager;
using game::TileState;

// The store is empty here, so what the tiles show comes from the seeding: pieces on 1 and 2, free
// tiles 3 and 4, and the rest locked.
TEST_F(BoardFixture, AFirstLaunchSeedsFourTilesAndTwoPieces) {
    start();
    for (int id = 1; id <= 12; ++id) {
        const TileState expected = id <= 2   ? TileState::Occupied
                                   : id <= 4 ? TileState::Empty
                                             : TileState::Locked;
        EXPECT_EQ(tiles().state(id), expected) << "tile " << id;
        // A locked tile has no key at all, so the presence of the key is what marks a tile as
        // unlocked.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("Tile" + std::to_string(id)), id <= 4)
            << "tile " << id;
    }
    // TileObject holds what stands on a tile: 0 for nothing, 1 for a piece, 2 for a gift box.
    // TileImage holds the level of the piece.
    EXPECT_EQ(stored("TileObject1"), 1);
    EXPECT_EQ(stored("TileImage2"), 1);
    EXPECT_EQ(stored("TileObject3"), 0);
    ASSERT_NE(piece(1), nullptr);
    EXPECT_EQ(piece(1)->level, 1);
    EXPECT_TRUE(panel(5).LockedObject->activeSelf());
    EXPECT_FALSE(panel(3).LockedObject->activeSelf());
}

TEST_F(BoardFixture, AKilledFirstRunIsNotSeededAgainOverThePlayersBoard) {
    // The first run wrote no stamp (it was killed) but the player had moved a piece to tile 4.
    start({{"Tile1", "1"},
           {"Tile2", "1"},
           {"Tile3", "1"},
           {"Tile4", "1"},
           {"TileObject4", "1"},
           {"TileImage4", "3"}});
    // Seeding would have put a level 1 piece here, so an empty tile 1 shows that it was skipped.
    EXPECT_EQ(tiles().state(1), TileState::Empty);
    ASSERT_NE(piece(4), nullptr);
    EXPECT_EQ(piece(4)->level, 3);
}

TEST_F(BoardFixture, TheBoardComesBackAfterARestart) {
    start(board({{1, 5}, {3, 2}}));
    // Written straight into the store between the two runs: a box (2) of kind 1, which the second
    // run must read back as gems.
    engine::PlayerPrefs::SetInt("TileObject4", 2);
    engine::PlayerPrefs::SetInt("TileGift4", 1);
    // Started without presets, the game has only the store of the first run to restore from.
    start();
    ASSERT_NE(piece(1), nullptr);
    EXPECT_EQ(piece(1)->level, 5);
    EXPECT_EQ(piece(3)->level, 2);
    EXPECT_EQ(tiles().state(2), TileState::Empty);
    ASSERT_NE(panel(4).gift.get(), nullptr);
    EXPECT_EQ(panel(4).gift->giftType, game::GiftType::gems);
    EXPECT_EQ(tiles().state(5), TileState::Locked);
    EXPECT_TRUE(panel(1).anim->enabled()) << "a restored tile plays its appear animation";
}

TEST_F(BoardFixture, ADamagedTileComesBackEmptyAndNamesTheKey) {
    // The capture has to exist before the start, because the damaged tile is reported while the
    // board loads.
    engine::Log::Capture log;
    // Level 40 lies beyond the top level, 13. Tile 2 is sound and shows that one damaged tile does
    // not spoil its neighbours.
    start(board({{2, 4}, {3, 40}}));
    EXPECT_EQ(tiles().state(3), TileState::Empty);
    EXPECT_EQ(piece(3), nullptr);
    EXPECT_TRUE(log.contains("\"TileImage3\"")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(stored("TileImage3"), 40) << "nothing else is rewritten";
    EXPECT_EQ(stored("TileObject3"), 1);
    EXPECT_EQ(piece(2)->level, 4);
}

TEST_F(BoardFixture, MovingToAnEmptyTileAndBackHome) {
    start(board({{1, 3}}));
    drag(1, 3);
    // Gives the drop time to reach the model and the store before they are checked.
    frames(2);
    EXPECT_EQ(piece(1), nullptr);
    ASSERT_NE(piece(3), nullptr);
    EXPECT_EQ(tiles().state(1), TileState::Empty);
    EXPECT_EQ(stored("TileObject1"), 0);
    EXPECT_EQ(stored("TileImage3"), 3);
    EXPECT_FALSE(tiles().dragging);

    // Released over nothing, or over a locked tile: home again, in its resting pose.
    const glm::vec2 home = tilePoint(3);
    // The point of the piece was taken before this drag, so the distance below measures whether it
    // came back to the same spot.
    finger->Drag(home, freePoint());
    frames(2);
    ASSERT_NE(piece(3), nullptr);
    EXPECT_EQ(tiles().state(3), TileState::Occupied);
    EXPECT_EQ(stored("TileObject3"), 1);
    EXPECT_NEAR(glm::distance(tilePoint(3), home), 0.0f, 0.5f);
    // Only tiles 1 to 4 are unlocked on this board, so tile 7 refuses the piece.
    drag(3, 7);
    frames(2);
    ASSERT_NE(piece(3), nullptr);
    EXPECT_FALSE(tiles().dragging);
}

TEST_F(BoardFixture, PiecesOfOtherLevelsSwap) {
    start(board({{1, 3}, {2, 6}}));
    // Only pieces of equal level merge. With 3 dropped on 6, both stay and trade places, in the
    // model as well as in the store.
    drag(1, 2);
    frames(2);
    EXPECT_EQ(piece(1)->level, 6);
    EXPECT_EQ(piece(2)->level, 3);
    EXPECT_EQ(stored("TileImage1"), 6);
    EXPECT_EQ(stored("TileImage2"), 3);
    EXPECT_FALSE(tiles().dragging);
}

TEST_F(BoardFixture, WhileAPieceIsDraggedTheOthersCannotBeTouched) {
    start(board({{1, 3}, {2, 6}}));
    finger->Down(tilePoint(1));
    // Pointer still down: the checks up to the release see the middle of a drag, where model and
    // store differ on purpose.
    finger->MoveTo(tilePoint(1) + glm::vec2(0, 60));
    EXPECT_TRUE(tiles().dragging);
    // The other pieces stop taking the pointer while one is held, and the release below must give
    // that back, or they would stay dead to touch.
    EXPECT_FALSE(piece(2)->gameObject().GetComponent<engine::Image>()->raycastTarget);
    EXPECT_EQ(tiles().state(1), game::TileState::Empty) << "the lifted piece has left the model";
    EXPECT_EQ(stored("TileObject1"), 1) << "the store keeps it on its tile until it lands";
    finger->Up();
    frames(1);
    EXPECT_TRUE(piece(2)->gameObject().GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(BoardFixture, TwoTopLevelPiecesShowTheGameEndAndStay) {
    start(board({{1, 13}, {2, 13}}));
    // Equal levels would normally merge, but there is nothing above 13, so the screen opens and
    // both pieces keep their tiles.
    drag(1, 2);
    frames(2);
    EXPECT_TRUE(tiles().GameEndScreen->activeSelf());
    EXPECT_EQ(piece(1)->level, 13);
    EXPECT_EQ(piece(2)->level, 13);
    EXPECT_EQ(stored("TileObject1"), 1);
    click("gameend.close");
    EXPECT_FALSE(tiles().GameEndScreen->activeSelf());
}

TEST_F(BoardFixture, ADragInProgressWhenTheAppLeavesGoesHomeAndIsSaved) {
    start(board({{1, 4}}));
    finger->Down(tilePoint(1));
    finger->MoveTo(tilePoint(5));
    EXPECT_EQ(stored("TileObject1"), 1) << "a kill now would lose nothing";
    // Pausing ends the drag although the pointer is still down. The release after Resume then
    // meets no drag in progress and must not move the piece or leave the dragging flag set.
    game->Pause();
    EXPECT_EQ(stored("TileObject1"), 1);
    EXPECT_EQ(stored("TileImage1"), 4);
    game->Resume();
    finger->Up();
    frames(2);
    ASSERT_NE(piece(1), nullptr);
    EXPECT_FALSE(tiles().dragging);
}

TEST_F(BoardFixture, ATileIsBoughtWithExactlyItsPrice) {
    start(board({}, 4));
    // Coins with an argument sets the balance, without one it reads it. A refused purchase must
    // leave the balance as it was.
    GameManager::Coins(9999);
    click("tile.5.unlock");
    EXPECT_EQ(tiles().state(5), TileState::Locked);
    EXPECT_EQ(GameManager::Coins(), 9999);
    // The balance equals the price, so the comparison has to include equality, and exactly nothing
    // is left.
    GameManager::Coins(100000);
    click("tile.5.unlock");
    EXPECT_EQ(tiles().state(5), TileState::Empty);
    EXPECT_EQ(GameManager::Coins(), 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Tile5"));
    EXPECT_FALSE(panel(5).LockedObject->activeSelf());
}

TEST_F(BoardFixture, LabelsShowLevelAndIncomeAndFollowTheUpgrade) {
    start(board({{1, 13}, {2, 1}}));
    frames(1);
    EXPECT_TRUE(panel(1).TileLevelPar->activeSelf());
    EXPECT_EQ(panel(1).TileLevelText->text, "13");
    EXPECT_FALSE(panel(3).TileLevelPar->activeSelf());
    // From a thousand on, labels are shortened to one decimal and a k, while smaller amounts such
    // as 15 are written out.
    EXPECT_EQ(piece(1)->coinValueText->text, "+180.8k");
    EXPECT_EQ(piece(2)->coinValueText->text, "+15");
    GameManager::Increase_Coin_Earning_CurrentLevel(51);  // 200 %
    // The labels follow the upgrade on the next frame: 15 at 200 % is 30, for the text and for the
    // value paid.
    frames(1);
    EXPECT_EQ(piece(2)->coinValueText->text, "+30");
    EXPECT_EQ(piece(2)->value, 30);
}

TEST_F(BoardFixture, PiecesPayTheirIncomeFromTheirClipButNotWhileDragged) {
    start(board({{1, 1}, {2, 2}}));
    const auto before = GameManager::Coins();
    // Just over three seconds holds one payout of each piece: 15 from level 1 and 30 from level 2.
    seconds(3.1);
    EXPECT_EQ(GameManager::Coins(), before + 15 + 30);
    finger->Down(tilePoint(1));
    finger->MoveTo(tilePoint(1) + glm::vec2(0, 80));
    // A second window of the same length adds only the 30 of tile 2, as the piece of tile 1 is
    // held throughout.
    seconds(3.1);
    EXPECT_EQ(GameManager::Coins(), before + 15 + 30 + 30) << "the dragged piece pays nothing";
    finger->Up();
}
