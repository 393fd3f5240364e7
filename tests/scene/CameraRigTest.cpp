// The camera rig in a small world of its own: the resting anchor, the flight to a target with its
// follow, the flight back, and frame times of zero and larger than the flight.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/progress/GameManager.h"
#include "game/scene/Camera_Controller.h"

using engine::GameObject;
using game::Camera_Controller;

namespace {

// The dot of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: a quarter turn gives 0.7071, an acos of 45 degrees and a result of 90. The absolute
// value is needed because q and -q are the same rotation, and the cap at 1 keeps a rounding error
// from making acos return NaN.
float angleBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

}  // namespace

// The world owns the objects behind the raw pointers, which are set by build() and hold until
// TearDown resets the world. A test calls build() first, then moves time on with frame().
struct CameraRig : ::testing::Test {
    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    Camera_Controller* rig = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<GameObject*> anchors;
    GameObject* target = nullptr;

    void SetUp() override {
        // The process id and the test's name keep runs going on side by side from sharing a store.
        dir = std::filesystem::temp_directory_path() /
              ("tilewild-camera-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    }
    void TearDown() override {
        // The world goes first, so none of its components outlives the open store.
        world.reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    // Two anchors, far apart and turned differently, a target and the camera with its rig.
    void build(int sceneLevel) {
        // The level is stored before the scene loads, because the rig picks its anchor by it when
        // it starts.
        game::GameManager::SceneLevel(sceneLevel);
        world = std::make_unique<engine::World>();
        world->LoadScene([this](engine::World& w) {
            for (int i = 0; i < 2; ++i) {
                GameObject& a = w.CreateObject("Anchor" + std::to_string(i + 1));
                a.transform().localPosition = {40.0f * i, 10.0f + 2.0f * i, -12.0f};
                a.transform().localRotation = Camera_Controller::LookRotation({i, -1.0f, 1.0f});
                anchors.push_back(&a);
            }
            target = &w.CreateObject("Target");
            target->transform().localPosition = {5, 0, 5};
            GameObject& object = w.CreateObject("Camera");
            camera = &object.AddComponent<engine::Camera>();
            camera->fieldOfView = 50.0f;
            rig = &object.AddComponent<Camera_Controller>();
            rig->offset = {0, 3, -5};
            for (GameObject* a : anchors) rig->Camera_Transforms.emplace_back(a);
        });
        // One frame lets the rig start, and its 1/60 s is the time that the first step of a flight
        // begun next will use.
        frame();
    }
    void frame(double dt = 1.0 / 60.0) { world->Step(dt); }
    glm::vec3 position() const { return rig->transform().position(); }
    // Worked out anew at each call, so it moves with the target: (5, 0, 5) plus the offset gives
    // (5, 3, 0).
    glm::vec3 framing() const { return target->transform().position() + rig->offset; }
    engine::RoutineId fly(float time) {
        return rig->StartCoroutine(rig->show_tutorial(*target, time));
    }
    engine::RoutineId back(float time) {
        return rig->StartCoroutine(rig->CameraBackToNormal(time));
    }
    bool running(engine::RoutineId id) const { return world->scheduler().isRunning(id); }
};

TEST_F(CameraRig, StartsOnTheAnchorOfTheSceneLevelAndTakesTheCamerasFieldOfView) {
    build(2);
    EXPECT_EQ(position(), anchors[1]->transform().position());
    EXPECT_LT(angleBetween(rig->transform().rotation(), anchors[1]->transform().rotation()), 0.1f);
    EXPECT_FLOAT_EQ(rig->FOV, 50.0f);
    EXPECT_EQ(rig->target, engine::Ref<GameObject>(anchors[1]));
    EXPECT_FALSE(rig->Follow_Character);
    frame();
    EXPECT_EQ(position(), anchors[1]->transform().position()) << "resting, not following";
}

TEST_F(CameraRig, AFlightMovesInAStraightLineInTimeThenFollowsAMovingTarget) {
    build(1);
    rig->smoothSpeed = 0.5f;
    // Moved off the 50 the rig took at its start, so that the check after landing proves the
    // flight brings it back.
    camera->fieldOfView = 70.0f;
    const glm::vec3 start = position();
    const engine::RoutineId id = fly(1.0f);
    EXPECT_FALSE(rig->Follow_Character);
    // Its first step runs at once, with the last frame's time; then one step a frame.
    for (int i = 1; i < 30; ++i) frame();
    // Half way in time, half way along the line; the goal moves with the target.
    EXPECT_LT(glm::distance(position(), start + (framing() - start) * 0.5f), 1e-3f);
    // With 30 of the 60 steps done, the goal shifts from (5, 3, 0) to (7, 3, 0); landing on it
    // needs a flight that reads the target again on the way, not just once at the start.
    target->transform().localPosition += glm::vec3(2, 0, 0);
    for (int i = 0; i < 40 && running(id); ++i) frame();
    EXPECT_FALSE(running(id));
    EXPECT_EQ(position(), framing());
    EXPECT_FLOAT_EQ(camera->fieldOfView, rig->FOV) << "the last pass lands on the field of view";
    EXPECT_TRUE(rig->Follow_Character);
    const glm::vec3 look = glm::normalize(target->transform().position() - position());
    EXPECT_GT(glm::dot(rig->transform().forward(), look), 0.9999f);

    // The rig stands on its goal, so this move opens a gap of 4, and a smoothSpeed of 0.5 must
    // leave 2 after one frame.
    target->transform().localPosition += glm::vec3(0, 0, 4);
    const float gap = glm::distance(position(), framing());
    frame();
    EXPECT_NEAR(glm::distance(position(), framing()), gap * 0.5f, 1e-3f)
        << "the follow closes its share of the gap each frame";
}

TEST_F(CameraRig, NoTimeOrAFrameLongerThanTheFlightLandsOnTheGoal) {
    build(1);
    const engine::RoutineId now = fly(0.0f);
    EXPECT_FALSE(running(now)) << "no frame waited";
    EXPECT_EQ(position(), framing());
    EXPECT_TRUE(rig->Follow_Character);

    const engine::RoutineId home = back(0.5f);
    frame(2.0);  // k is past 1: the goal, clamped, and the end on the next step
    EXPECT_EQ(position(), anchors[0]->transform().position());
    EXPECT_TRUE(running(home));
    frame(2.0);
    EXPECT_FALSE(running(home));
    EXPECT_LT(angleBetween(rig->transform().rotation(), anchors[0]->transform().rotation()), 0.1f);
}

TEST_F(CameraRig, FramesOfNoTimeHoldTheFlightWhereItIs) {
    build(1);
    const engine::RoutineId id = fly(1.0f);
    // Taken after the flight's immediate first step, so it already lies 1/60 of the way along.
    const glm::vec3 started = position();
    for (int i = 0; i < 10; ++i) frame(0.0);
    EXPECT_EQ(position(), started);
    EXPECT_TRUE(running(id));
    for (int i = 0; i < 70 && running(id); ++i) frame();
    EXPECT_FALSE(running(id));
    EXPECT_EQ(position(), framing());
}

TEST_F(CameraRig, TheWayBackGoesToTheAnchorOfTheLevelReadThenAndStays) {
    build(1);
    fly(0.0f);
    game::GameManager::SceneLevel(2);  // raised just before the camera is sent back
    const engine::RoutineId id = back(1.0f);
    // Checked before any frame: the routine reads the level and drops the follow in its first
    // step, inside the call that starts it.
    EXPECT_EQ(rig->target, engine::Ref<GameObject>(anchors[1]));
    EXPECT_FALSE(rig->Follow_Character);
    for (int i = 0; i < 62; ++i) frame();
    EXPECT_FALSE(running(id));
    EXPECT_EQ(position(), anchors[1]->transform().position());
    target->transform().localPosition += glm::vec3(3, 0, 3);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(position(), anchors[1]->transform().position()) << "the old target is not followed";
}
