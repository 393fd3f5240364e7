// The small scene behaviours: removals and hiding after their delays, the bobbing of floating
// things, and the cameras' depth and normals set-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/CameraDepthTextureMode.h"
#include "game/scene/Destroy_Self.h"
#include "game/scene/DisableObject.h"
#include "game/scene/NormalsReplacementShader.h"
#include "game/scene/WaterBob.h"
#include "game/scene/destroyThis.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Steps whole frames until the time is covered: 0.5 s takes 30. The 1e-9 absorbs the rounding of
// the summed kDt, which could otherwise add a frame. A time of zero or less steps nothing, which
// the removal test uses for its delay of 0.
void Advance(engine::World& world, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kDt) world.Step(kDt);
}

}  // namespace

TEST(SceneBitsRemoval, ObjectsGoAfterTheirDelayFromStart) {
    struct Case {
        const char* name;
        double delay;
    };
    for (const Case c : {Case{"destroyThis, default time", 0.0}, Case{"destroyThis", 0.5},
                         Case{"Destroy_Self", 1.5}}) {
        engine::World world;
        engine::GameObject& object = world.CreateObject("Effect");
        // Destroy_Self is given no time here, so the 1.5 s of its case must come from the
        // component itself.
        if (std::string(c.name) == "Destroy_Self")
            object.AddComponent<game::Destroy_Self>();
        else
            object.AddComponent<game::destroyThis>().time = static_cast<float>(c.delay);
        engine::Ref<engine::GameObject> ref(object);
        world.Step(kDt);  // start
        // For a delay of 0.5 this makes 29 frames after the start frame, just short of the
        // removal; the two frames below then pass it. For a delay of 0 the time is negative and no
        // frame runs.
        Advance(world, c.delay - kDt);
        EXPECT_TRUE(ref) << c.name;
        Advance(world, 2 * kDt);
        EXPECT_FALSE(ref) << c.name;
    }
}

TEST(SceneBitsRemoval, DisableObjectHidesOnlyWhenAskedAndOnlyOnce) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Smoke");
    auto& hider = object.AddComponent<game::DisableObject>();
    hider.time = 0.5f;
    Advance(world, 1.0);
    EXPECT_TRUE(object.activeSelf());  // nothing happens at start
    hider.disableObject();
    // 27 frames reach 0.45 s, short of the 0.5 s delay; the 6 after them reach 0.55 s and pass it.
    Advance(world, 0.45);
    EXPECT_TRUE(object.activeSelf());
    Advance(world, 0.1);
    EXPECT_FALSE(object.activeSelf());
    object.SetActive(true);
    Advance(world, 1.0);
    EXPECT_TRUE(object.activeSelf());  // shown again, it stays until asked again
}

TEST(SceneBitsRemoval, AnAnimationEventCanAskToHide) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Puff");
    auto clip = std::make_shared<engine::AnimationClip>("Puff", false, 0.3f);
    // The event finds its handler by name. It fires at the clip's end, 0.3 s, and the 0.2 s delay
    // counts from there, which puts the hiding near 0.5 s: after the check at 0.4 and before the
    // one at 0.6.
    clip->event(0.3f, "disableObject");
    auto& player = object.AddComponent<engine::LegacyAnimation>();
    player.AddClip(clip);
    player.clip = clip;
    object.AddComponent<game::DisableObject>().time = 0.2f;
    player.Play();
    Advance(world, 0.4);
    EXPECT_TRUE(object.activeSelf());
    Advance(world, 0.2);
    EXPECT_FALSE(object.activeSelf());
}

TEST(SceneBitsWaterBob, BobsAboutItsRestHeightAtItsOwnPhase) {
    engine::World world(3);
    const glm::vec3 rest{2, 0.5f, -1};
    std::vector<game::WaterBob*> bobs;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& thing = world.CreateObject("Duck");
        // The place is set before the component is added, because WaterBob takes its rest position
        // and draws its offset at creation, as the checks before the first step show. Height and
        // period may follow, being read later.
        thing.transform().position(rest);
        auto& bob = thing.AddComponent<game::WaterBob>();
        bob.height = 0.2f;
        bob.period = 2.0f;
        bobs.push_back(&bob);
    }
    for (const game::WaterBob* bob : bobs) {
        EXPECT_EQ(bob->initialPosition, rest);
        EXPECT_GE(bob->offset, -1.0f);
        EXPECT_LE(bob->offset, 1.0f);
    }
    EXPECT_NE(bobs[0]->offset, bobs[1]->offset);  // drawn one by one: not in step
    float lowest = 1e9f, highest = -1e9f;
    // 240 frames are 4 s, more than the cycle of about 3.14 s, so both ends of the swing are met.
    for (int frame = 0; frame < 240; ++frame) {
        world.Step(kDt);
        const double t = world.time().time;
        for (const game::WaterBob* bob : bobs) {
            const glm::vec3 p = bob->transform().position();
            // The offset is added to the time before period scales both, so period works as an
            // angular speed. At t + offset = 0.785 the sine of 1.57 is 1 and the height is 0.5 -
            // 0.2 = 0.3, the lowest point.
            const double expected =
                rest.y - std::sin((t + bob->offset) * bob->period) * bob->height;
            ASSERT_NEAR(p.y, expected, 1e-5);
            ASSERT_EQ(p.x, rest.x);
            ASSERT_EQ(p.z, rest.z);
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    }
    EXPECT_NEAR(highest - lowest, 0.4f, 0.01f);  // a full cycle lasts pi seconds at period 2
}

TEST(SceneBitsWaterBob, WithNoHeightItKeepsStill) {
    engine::World world;
    engine::GameObject& thing = world.CreateObject("Leaf");
    thing.transform().position({1, 0.2f, 1});
    thing.AddComponent<game::WaterBob>().height = 0.0f;
    Advance(world, 2.0);
    EXPECT_EQ(thing.transform().position(), glm::vec3(1, 0.2f, 1));
}

TEST(SceneBitsCamera, DepthTextureModeIsSetAtCreation) {
    // Scene content is woken when the scene loads, after its values are set.
    engine::World loaded;
    loaded.LoadScene([](engine::World& w) {
        engine::GameObject& o = w.CreateObject("Camera");
        o.AddComponent<engine::Camera>();
        o.AddComponent<game::CameraDepthTextureMode>().depthTextureMode =
            engine::Camera::DepthTextureMode::Depth;
    });
    // No step has run yet, so the mode must already be in place from the load.
    const auto* woken = loaded.FindObjectOfType<engine::Camera>();
    ASSERT_TRUE(woken);
    EXPECT_EQ(woken->depthTextureMode, engine::Camera::DepthTextureMode::Depth);
}

TEST(SceneBitsCamera, TheNormalsCameraCopiesTheMainOneAndDrawsJustBeforeIt) {
    engine::World world;
    auto& events = world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    // The texture's size comes from the screen size held here times the main camera's rect: 1080 *
    // 0.5 = 540 wide and 1920 * 1.0 = 1920 high.
    events.SetScreenSize({1080, 1920});
    engine::GameObject& object = world.CreateObject("Main");
    object.transform().position({0, 5, -8});
    auto& main = object.AddComponent<engine::Camera>();
    main.fieldOfView = 48.0f;
    main.depth = 2.0f;
    main.rect = {0, 0, 0.5f, 1.0f};
    main.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    auto& normals = object.AddComponent<game::NormalsReplacementShader>();
    world.Step(kDt);

    engine::Transform* child = object.transform().Find("Normals camera");
    ASSERT_TRUE(child);
    const engine::Camera* copy = normals.camera.get();
    ASSERT_EQ(copy, child->gameObject().GetComponent<engine::Camera>());
    EXPECT_EQ(copy->fieldOfView, 48.0f);
    EXPECT_EQ(copy->rect, main.rect);
    EXPECT_EQ(copy->backgroundColor, main.backgroundColor);
    // One below the main camera's 2, since cameras draw in order of rising depth: the normals are
    // drawn before the main view.
    EXPECT_EQ(copy->depth, 1.0f);
    EXPECT_EQ(copy->transform().position(), object.transform().position());
    EXPECT_EQ(copy->replacementShader, "Normals");
    EXPECT_EQ(copy->globalTextureName, "_CameraNormalsTexture");
    ASSERT_TRUE(normals.renderTexture);
    EXPECT_EQ(copy->targetTexture, normals.renderTexture);
    EXPECT_EQ(normals.renderTexture->width, 540);
    EXPECT_EQ(normals.renderTexture->height, 1920);
    EXPECT_TRUE(normals.renderTexture->depth);
    EXPECT_FALSE(main.targetTexture);
    // A screen of another shape resizes the texture with the view, so the normals line up.
    events.SetScreenSize({1920, 1080});
    // The step lets the component take up the new size: 1920 * 0.5 gives 960.
    world.Step(kDt);
    EXPECT_EQ(normals.renderTexture->width, 960);
    EXPECT_EQ(normals.renderTexture->height, 1080);
}
