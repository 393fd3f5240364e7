// The merge sequence through the player's pointer: the result, the spark and the bar step for a
// known level; the pause, reveal and popup of a new one; the scene change with its ramp and the
// camera's return; and the source tile the player may have filled meanwhile.
#include "board/MergeFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Constants.h"

using engine::HapticPattern;
using game::GameManager;
using game::TileState;

namespace {

bool anyGift(game::TilesParent& board) {
    for (int id = 1; id <= board.tileCount(); ++id)
        if (board.tilePanels[id - 1]->gift) return true;
    return false;
}

engine::GameObject* childNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}

}  // namespace

TEST_F(MergeFixture, AMergeToAKnownLevelEndsWithTheSparkAndOneBarStep) {
    startWith({{1, 4}, {2, 4}}, 6, {{"SceneLevel", "2"}});
    drag(1, 2);
    ASSERT_TRUE(tiles().dragging);
    tiles().timer = tiles().timeForGiftSpawn;  // a gift box is due from here on
    ASSERT_EQ(panel(2).anim->currentStateName(), "Merge");
    // The frame's clip never reports its end: the limit brings the result.
    panel(2).anim->enabled(false);
    const int result = framesUntil([&] { return piece(2) && piece(2)->level == 5; });
    EXPECT_GE(result, 89);
    EXPECT_LE(result, 91);
    EXPECT_EQ(stored("TileImage2"), 5);
    EXPECT_EQ(stored("TileObject1"), 0);
    EXPECT_EQ(panel(2).anim->currentStateName(), "Spawn");
    EXPECT_EQ(count(HapticPattern::Kind::MediumImpact), 1);

    engine::GameObject& effects = *canvas().TopMostUiLayer;
    int bursts = 0;
    for (engine::Transform* child : effects.transform().children())
        bursts += child->gameObject().name == "SparkBurst" ? 1 : 0;
    EXPECT_EQ(bursts, 2);
    engine::Ref<engine::GameObject> trail = childNamed(effects, "SparkTrail");
    ASSERT_TRUE(trail);
    const glm::vec3 target = levelBar().LevelText->transform().position();
    glm::vec3 last = trail->transform().position();
    int flight = 0;
    while (trail && flight < 200) {
        EXPECT_TRUE(tiles().dragging);
        EXPECT_FALSE(anyGift(tiles())) << "no box while the sequence runs";
        EXPECT_EQ(GameManager::PlayerCurrentLevelValue(), 1) << "saved at the drop";
        EXPECT_EQ(levelBar().currentLevelValue, 0) << "shown when the spark arrives";
        last = trail->transform().position();
        frames(1);
        ++flight;
    }
    EXPECT_NEAR(flight, 66, 2) << "0.1 s, then one second of flight";
    EXPECT_LT(glm::distance(glm::vec2(last), glm::vec2(target)), 40.0f);
    EXPECT_EQ(GameManager::PlayerCurrentLevelValue(), 1);
    EXPECT_EQ(levelBar().currentLevelValue, 1);
    EXPECT_FALSE(tiles().dragging);
    EXPECT_FALSE(newAnimalPopup().activeSelf());
    EXPECT_EQ(GameManager::HighestImageLevel(), 6);
    frames(1);
    EXPECT_TRUE(anyGift(tiles())) << "the due box comes right after";
}

TEST_F(MergeFixture, AFirstMergeWritesTheLevelThenWaitsForTheTapAndThePopup) {
    startWith({{1, 6}, {2, 6}}, 6, {{"SceneLevel", "2"}});
    const auto gems = GameManager::Gems();
    drag(1, 2);
    EXPECT_EQ(GameManager::HighestImageLevel(), 7) << "saved with the merge, at the drop";
    ASSERT_GT(framesUntil([&] { return piece(2) && piece(2)->level == 7; }), 0);
    const int pause = framesUntil([&] { return canvasPlays("Disappear"); });
    EXPECT_NEAR(pause, 30, 1);
    EXPECT_EQ(GameManager::HighestImageLevel(), 7);
    game::SceneChangeBar& sceneBar = *tiles().sceneChangeBar;
    EXPECT_EQ(sceneBar.sceneLevelText->text, "2");
    EXPECT_FLOAT_EQ(sceneBar.fillerImage->fillAmount(), 0.75f);

    const int flyIn = framesUntil([&] { return reveal().is_On_Screen; });
    EXPECT_NEAR(flyIn, 150, 2) << "1.5 s of flight, 1 s of box";
    EXPECT_EQ(reveal().Character, reveal().animals[6]);
    EXPECT_TRUE(rig().Follow_Character);
    seconds(10);
    EXPECT_TRUE(reveal().is_On_Screen) << "the box waits for the tap";
    EXPECT_TRUE(reveal().TapToOpen->activeSelf());
    EXPECT_FALSE(reveal().animals[6]->activeSelf());
    EXPECT_FALSE(newAnimalPopup().activeSelf());

    press();
    EXPECT_FALSE(reveal().is_On_Screen);
    EXPECT_EQ(reveal().Anim->currentStateName(), "present-box_Effect_close");
    EXPECT_EQ(count(HapticPattern::Kind::MediumImpact), 2);
    const int shown = framesUntil([&] { return newAnimalPopup().activeSelf(); });
    EXPECT_NEAR(shown, 270, 3) << "0.5 s, 3 s with the animal, then 1 s after the canvas is back";
    EXPECT_TRUE(reveal().animals[6]->activeSelf());
    EXPECT_FALSE(reveal().TapToOpen->activeSelf());
    EXPECT_FALSE(canvasPlays("Hidden"));
    seconds(10);
    EXPECT_TRUE(tiles().dragging) << "the merge waits for the popup";
    EXPECT_EQ(GameManager::PlayerCurrentLevelValue(), 1);
    EXPECT_EQ(levelBar().currentLevelValue, 0);

    click("newanimal.close");
    EXPECT_FALSE(newAnimalPopup().activeSelf());
    const int spark = framesUntil([&] { return levelBar().currentLevelValue == 1; });
    EXPECT_NEAR(spark, 66, 2);
    EXPECT_FALSE(tiles().dragging);
    EXPECT_EQ(GameManager::Gems(), gems) << "closing pays nothing";
    EXPECT_EQ(GameManager::SceneLevel(), 2);
}

struct SceneChangeCase {
    bool haptics;
    int presets;
};

class MergeSceneChange : public MergeFixture,
                         public ::testing::WithParamInterface<SceneChangeCase> {};

TEST_P(MergeSceneChange, TheSceneLevelIsWrittenFirstThenTheSceneTheRampAndTheCamera) {
    // A store whose scene level lags behind its highest level switches at the next merge.
    startWith({{1, 1}, {2, 1}}, 4,
              {{"SceneLevel", "1"}, {"isHapticEnabled", GetParam().haptics ? "1" : "0"}});
    engine::GameObject& scene2 = *canvas().Scenes[1];
    ASSERT_FALSE(scene2.activeSelf());
    const glm::vec3 start = cameraPosition();
    const glm::vec3 anchor = rig().Camera_Transforms[1]->transform().position();
    drag(1, 2);
    EXPECT_EQ(GameManager::SceneLevel(), 2) << "saved with the merge, at the drop";
    ASSERT_GT(framesUntil([&] { return levelBar().currentLevelValue == 1; }), 0);
    EXPECT_TRUE(canvasPlays("Disappear"));
    EXPECT_FALSE(scene2.activeSelf());
    EXPECT_TRUE(tiles().dragging);

    const int shown = framesUntil([&] { return scene2.activeSelf(); });
    EXPECT_NEAR(shown, 60, 1);
    EXPECT_EQ(scene2.GetComponent<engine::Animator>()->currentStateName(), "Appear");
    EXPECT_TRUE(canvas().Scenes[0]->activeSelf()) << "earlier scenes stay";
    seconds(1.5);
    const glm::vec3 halfway = start + (anchor - start) * 0.5f;
    EXPECT_LT(glm::distance(cameraPosition(), halfway), glm::distance(start, anchor) * 0.02f);
    EXPECT_TRUE(tiles().dragging);

    const int back = framesUntil([&] { return !tiles().dragging; });
    EXPECT_NEAR(back, 90, 2);
    EXPECT_EQ(cameraPosition(), anchor);
    EXPECT_FALSE(rig().Follow_Character);
    EXPECT_TRUE(canvasPlays("Appear"));
    EXPECT_EQ(count(HapticPattern::Kind::MediumImpact), GetParam().presets);

    // The ramp follows the setting like every pattern: with vibration on, ten pulses, ever
    // stronger, within the range; with it off, none.
    std::vector<HapticPattern> ramp;
    for (const auto& p : haptics->patterns())
        if (p.kind() == HapticPattern::Kind::Constant) ramp.push_back(p);
    ASSERT_EQ(ramp.size(), GetParam().haptics ? 10u : 0u);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        EXPECT_FLOAT_EQ(ramp[i].amplitude(), std::min(0.2f + 0.1f * i, 1.0f)) << i;
        EXPECT_FLOAT_EQ(ramp[i].frequency(), i == 0 ? 0.1f : 0.0f) << i;
        EXPECT_FLOAT_EQ(ramp[i].duration(), 1.0f / 60.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(HapticsOnAndOff, MergeSceneChange,
                         ::testing::Values(SceneChangeCase{true, 2}, SceneChangeCase{false, 0}));

TEST_F(MergeFixture, APieceThePlayerPutOnTheSourceTileMeanwhileIsKept) {
    startWith({{1, 2}, {2, 2}}, 2);
    drag(1, 2);
    ASSERT_GT(framesUntil([&] { return piece(2) && piece(2)->level == 3; }), 0);
    // The new piece can be taken before the reveal: the player puts it where the other came from.
    drag(2, 1);
    ASSERT_NE(piece(1), nullptr);
    EXPECT_EQ(piece(1)->level, 3);
    ASSERT_GT(framesUntil([&] { return reveal().is_On_Screen; }), 0);
    press();
    ASSERT_GT(framesUntil([&] { return newAnimalPopup().activeSelf(); }), 0);
    click("newanimal.close");
    ASSERT_GT(framesUntil([&] { return !tiles().dragging; }), 0);
    EXPECT_EQ(tiles().state(1), TileState::Occupied);
    EXPECT_EQ(stored("TileObject1"), 1);
    EXPECT_EQ(stored("TileImage1"), 3);
    EXPECT_EQ(tiles().state(2), TileState::Empty);
}

// The merge is saved at the drop, so the rest of the board is the player's at once: a piece on
// another tile moves while the merge still animates.
TEST_F(MergeFixture, OtherTilesTakeDragsWhileAMergeAnimates) {
    startWith({{1, 4}, {2, 4}, {3, 6}}, 6, {{"SceneLevel", "2"}});
    drag(1, 2);
    ASSERT_EQ(panel(2).anim->currentStateName(), "Merge");
    drag(3, 4);
    EXPECT_EQ(panel(2).anim->currentStateName(), "Merge") << "still merging";
    ASSERT_NE(piece(4), nullptr);
    EXPECT_EQ(piece(4)->level, 6);
    EXPECT_EQ(stored("TileImage4"), 6);
    EXPECT_EQ(stored("TileObject3"), 0);
    // The piece merging away takes no drag and no drop: no ghost tile, no second merge.
    engine::Ref<game::DraggableImage> merging = panel(2).draggableImage;
    ASSERT_TRUE(merging && merging->merging);
    drag(2, 3);
    EXPECT_EQ(tiles().state(3), TileState::Empty);
    ASSERT_GT(framesUntil([&] { return !tiles().dragging; }), 0);
    EXPECT_EQ(piece(2)->level, 5);
    EXPECT_EQ(stored("TileImage2"), 5);
    EXPECT_EQ(piece(3), nullptr);
}

// A piece held while a merge sequence ends keeps the board in dragging mode: the gift box that
// is due waits until the piece is let go, and does not land under it.
TEST_F(MergeFixture, AHeldPieceKeepsDraggingModeAcrossTheEndOfAMerge) {
    startWith({{1, 4}, {2, 4}, {3, 6}}, 6, {{"SceneLevel", "2"}});
    drag(1, 2);
    ASSERT_GT(framesUntil([&] { return piece(2) && piece(2)->level == 5; }), 0);
    finger->Down(tilePoint(3));
    finger->MoveTo(freePoint());
    tiles().timer = tiles().timeForGiftSpawn;
    frames(150);
    EXPECT_TRUE(tiles().dragging);
    EXPECT_FALSE(anyGift(tiles())) << "no box while a piece is held";
    finger->Up();
    frames(1);
    EXPECT_FALSE(tiles().dragging);
    ASSERT_NE(piece(3), nullptr) << "home again";
    EXPECT_EQ(piece(3)->level, 6);
    EXPECT_EQ(stored("TileImage3"), 6);
    EXPECT_TRUE(anyGift(tiles()));
    EXPECT_EQ(panel(3).gift, nullptr);
}

// The timer of a piece's appear animation does not switch off a merge that starts within its
// second: the merge ends with its clip, not at the 1.5 s limit.
TEST_F(MergeFixture, AMergeOntoAPieceThatHasJustAppearedTakesItsNormalTime) {
    startWith({{1, 1}}, 3, {{"Coins", "100000"}});
    ASSERT_TRUE(click("shop.open"));
    ASSERT_TRUE(click("shop.1"));
    ASSERT_TRUE(click("shop.close"));
    ASSERT_NE(piece(2), nullptr);
    drag(1, 2);
    const int result = framesUntil([&] { return piece(2) && piece(2)->level == 2; });
    EXPECT_GT(result, 0);
    EXPECT_LT(result, 50) << "the 0.6 s clip, not the 1.5 s limit";
}
