// The new-animal reveal in the whole game: the animals reached at start, the box in the scene
// reached, the tap that bursts it (and only while it waits), with and without haptics.
#include "board/MergeFixture.h"

using engine::HapticPattern;
using game::GameManager;

struct RevealFixture : MergeFixture {
    // The reveal of a level just reached, started as the merge starts it.
    void reveal(int reached, const Presets& presets) {
        startWith({}, reached - 1, presets);
        GameManager::HighestImageLevel(reached);
        reveal_ = tiles().StartCoroutine(reveal().AppearGift());
    }
    using MergeFixture::reveal;
    bool revealing() { return world().scheduler().isRunning(reveal_); }
    engine::RoutineId reveal_;
};

TEST_F(MergeFixture, AtStartTheAnimalsOfTheLevelsReachedStandInTheWorld) {
    startWith({}, 5, {{"SceneLevel", "2"}});
    for (int level = 1; level <= 13; ++level)
        EXPECT_EQ(reveal().animals[level - 1]->activeSelf(), level <= 5) << level;
    EXPECT_TRUE(canvas().Scenes[1]->activeSelf());
    EXPECT_FALSE(canvas().Scenes[2]->activeSelf());
    EXPECT_EQ(cameraPosition(), rig().Camera_Transforms[1]->transform().position());
}

TEST_F(RevealFixture, InSceneTwoTheBoxAndTheNewAnimalStandAtItsSecondAnchor) {
    reveal(6, {{"SceneLevel", "2"}});
    const glm::vec3 spot = reveal().centersTransform[1]->transform().position();
    EXPECT_EQ(reveal().transform().position(), spot);
    EXPECT_EQ(reveal().animals[5]->transform().position(), spot);
    EXPECT_FALSE(reveal().animals[5]->activeSelf()) << "hidden until the box bursts";
}

class RevealTap : public RevealFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(RevealTap, OnlyAPressWhileTheBoxWaitsBurstsItAndTheTimingHoldsWithoutHaptics) {
    const bool haptic = GetParam();
    reveal(3, {{"isHapticEnabled", haptic ? "1" : "0"}});
    press();  // during the flight: nothing
    const int waiting = framesUntil([&] { return reveal().is_On_Screen; });
    EXPECT_NEAR(waiting, 150, 3);
    EXPECT_EQ(reveal().Anim->currentStateName(), "present-box_Effect_open");
    EXPECT_TRUE(reveal().TapToOpen->activeSelf());
    seconds(5);
    EXPECT_TRUE(reveal().is_On_Screen);

    // Anywhere on the screen will do, even over the board.
    finger->Click(tilePoint(7));
    EXPECT_FALSE(reveal().is_On_Screen);
    EXPECT_EQ(reveal().Anim->currentStateName(), "present-box_Effect_close");
    EXPECT_EQ(count(HapticPattern::Kind::MediumImpact), haptic ? 1 : 0);
    const int shown = framesUntil([&] { return reveal().animals[2]->activeSelf(); });
    EXPECT_NEAR(shown, 30, 1);
    EXPECT_FALSE(reveal().TapToOpen->activeSelf());
    const int done = framesUntil([&] { return !revealing(); });
    EXPECT_NEAR(done, 180, 1);
    EXPECT_FALSE(rig().Follow_Character) << "the camera is on its way back";
    seconds(1.1);
    EXPECT_EQ(cameraPosition(), rig().Camera_Transforms[0]->transform().position());
    press();
    EXPECT_EQ(reveal().Anim->currentStateName(), "present-box_Effect_close");
}

INSTANTIATE_TEST_SUITE_P(HapticsOnAndOff, RevealTap, ::testing::Bool());
