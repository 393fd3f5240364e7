// The board's motion as the window's pacer asks it: still once the game has settled, moving while
// a piece is held, while a tap's coin floats and while a merge's sparks fly, and still again after
// each, also while a new animal's popup waits for the player.
#include "BoardFixture.h"
#include "app/BoardMotion.h"

using BoardMotionTest = BoardFixture;

namespace {

// Whether the board moved in any of the next `frames` frames.
bool movedWithin(app::BoardMotion& motion, GameFixture& game, int frames) {
    bool moved = false;
    for (int i = 0; i < frames; ++i) {
        game.frames(1);
        moved = moved || motion.Moving();
    }
    return moved;
}

}  // namespace

TEST_F(BoardMotionTest, MovesWhileAPieceIsHeldACoinFloatsOrSparksFly) {
    Presets presets = board({{1, 2}, {2, 2}, {3, 5}});
    presets.push_back({"HighestImageLevel", "5"});
    start(presets);
    seconds(3);
    app::BoardMotion motion(world());
    ASSERT_FALSE(motion.Moving()) << "a settled board is still";

    finger->Down(tilePoint(3));
    finger->MoveTo(tilePoint(4));
    EXPECT_TRUE(motion.Moving()) << "a piece held";
    finger->Up();
    seconds(3);
    EXPECT_FALSE(motion.Moving());

    finger->Click(freePoint());
    EXPECT_TRUE(movedWithin(motion, *this, 10)) << "the tap's coin floats";
    seconds(3);
    EXPECT_FALSE(motion.Moving());

    drag(1, 2);
    EXPECT_TRUE(movedWithin(motion, *this, 120)) << "the merge's sparks fly";
    seconds(5);
    EXPECT_FALSE(motion.Moving());
}

TEST_F(BoardMotionTest, AMergeWaitingForItsPopupIsStill) {
    start(board({{1, 2}, {2, 2}}));
    seconds(3);
    app::BoardMotion motion(world());
    drag(1, 2);
    seconds(10);
    ASSERT_TRUE(tiles().dragging) << "the merge waits for the new animal's popup";
    EXPECT_FALSE(motion.Moving());
}
