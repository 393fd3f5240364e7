// Scenes out of sight: what the camera's view takes in, and a work site that ran out of sight at
// the low rate, then came into sight, compared with the same site run in sight all along: its
// timers and work states are those of the full run, and its characters stand on the mesh on
// their way.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "game/scene/Nenderthal_Wandering.h"
#include "game/scene/SceneInView.h"
#include "scene/WorkSites.h"

using namespace scenetest;
using game::SceneInView;

namespace {

engine::Bounds Box(glm::vec3 min, glm::vec3 max) {
    engine::Bounds b;
    b.Encapsulate(min);
    b.Encapsulate(max);
    return b;
}

// A camera 20 m in front of the site's ground, a little above it, looking at it or away.
engine::Camera& AddCamera(NavWorld& w) {
    engine::GameObject& object = w.world.CreateObject("Camera");
    object.transform().position({0.0f, 6.0f, -20.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.fieldOfView = 65.0f;
    return camera;
}

void Look(engine::Camera& camera, bool atTheSite) {
    camera.transform().rotation(
        glm::angleAxis(glm::radians(atTheSite ? 0.0f : 180.0f), glm::vec3(0, 1, 0)));
}

SceneInView& Watch(NavWorld& w, engine::Camera& camera) {
    auto& view = w.scene->AddComponent<SceneInView>();
    view.camera = camera;
    view.bounds = Box({-9, -1, -9}, {9, 6, 9});
    return view;
}

// Every agent of the site stands on the mesh (within a centimetre of its nearest point) and, if
// it was given somewhere to go, is still on its way there.
void ExpectOnTheMesh(NavWorld& w) {
    for (const engine::NavMeshAgent* agent : w.world.FindObjectsOfType<engine::NavMeshAgent>()) {
        const std::string& name = agent->gameObject().name;
        EXPECT_TRUE(agent->isOnNavMesh()) << name;
        const glm::vec3 at = agent->transform().position();
        const auto nearest = w.mesh->NearestPoint(at, {0.5f, 0.5f, 0.5f});
        ASSERT_TRUE(nearest.has_value()) << name;
        EXPECT_LT(glm::distance(*nearest, at), 0.01f) << name;
        EXPECT_TRUE(agent->hasPath() || agent->pathPending()) << name;
    }
}

}  // namespace

TEST(SceneInView, TheViewTakesInWhatItsFrustumTouches) {
    NavWorld w;
    engine::Camera& camera = AddCamera(w);
    Look(camera, true);
    struct Case {
        const char* what;
        engine::Bounds box;
        bool shown;
    };
    const std::vector<Case> cases{
        {"the site ahead", Box({-9, -1, -9}, {9, 6, 9}), true},
        {"a box behind the camera", Box({-2, 0, -30}, {2, 2, -25}), false},
        {"the next site along, 40 m aside", Box({31, -1, -9}, {49, 6, 9}), false},
        {"a box reaching into the view from aside", Box({8, 0, 0}, {40, 2, 4}), true},
        {"a box high above the view", Box({-2, 80, 0}, {2, 82, 4}), false},
        {"nothing", engine::Bounds{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneInView::Shows(camera, 9.0f / 16.0f, c.box), c.shown) << c.what;
}

TEST(SceneInView, OutOfSightTheCrowdStepsSlowlyAndPosesWaitTillTheSiteIsSeenAgain) {
    Camp camp;
    engine::Camera& camera = AddCamera(camp.w);
    SceneInView& view = Watch(camp.w, camera);
    Look(camera, false);
    camp.w.run(0.5);
    auto* crowd = camp.w.scene->GetComponent<engine::NavCrowd>();
    EXPECT_FALSE(view.inView());
    EXPECT_DOUBLE_EQ(crowd->stepInterval(), view.slowStep);
    EXPECT_FALSE(camp.worker.Anim->writePose);
    Look(camera, true);
    camp.w.run(kDt);
    EXPECT_TRUE(view.inView());
    EXPECT_DOUBLE_EQ(crowd->stepInterval(), 0.0);
    EXPECT_TRUE(camp.worker.Anim->writePose);
    // Disabled, the site runs in full whatever the camera sees.
    Look(camera, false);
    view.enabled(false);
    camp.w.run(0.5);
    EXPECT_DOUBLE_EQ(crowd->stepInterval(), 0.0);
}

TEST(SceneInView, WhatItSeesFollowsItsBoxAndTheCameraLensWhileTheCameraRests) {
    Camp camp;
    engine::Camera& camera = AddCamera(camp.w);
    SceneInView& view = Watch(camp.w, camera);
    Look(camera, true);
    camp.w.run(kDt);
    EXPECT_TRUE(view.inView());
    const engine::Bounds site = view.bounds;
    // The box moved 40 m aside: out of the view, and back in again.
    view.bounds = Box({31, -1, -9}, {49, 6, 9});
    camp.w.run(kDt);
    EXPECT_FALSE(view.inView());
    view.bounds = site;
    camp.w.run(kDt);
    EXPECT_TRUE(view.inView());
    // A narrow lens that the box beside the site's middle falls outside of.
    view.bounds = Box({6, -1, -9}, {9, 6, 9});
    camp.w.run(kDt);
    EXPECT_TRUE(view.inView());
    camera.fieldOfView = 5.0f;
    camp.w.run(kDt);
    EXPECT_FALSE(view.inView());
}

namespace {

// What the worker is doing, without the time it has spent on it.
struct WorkerState {
    bool wandering, toWood, toFire, carrying, fire, area;
    float wanderDuration;
    bool operator==(const WorkerState&) const = default;
};

void PrintTo(const WorkerState& s, std::ostream* os) {
    *os << "wandering " << s.wandering << " toWood " << s.toWood << " toFire " << s.toFire
        << " carrying " << s.carrying << " fire " << s.fire << " area " << s.area << " phase "
        << s.wanderDuration;
}

WorkerState StateOf(const Camp& camp) {
    const game::Nenderthal_Controller& c = camp.worker;
    return {c.isWandering,          c.isAtPointA,           c.isAtPointB,    c.is_Carrying_Wood,
            camp.fire.activeSelf(), camp.area.activeSelf(), c.wanderDuration};
}

float TimerOf(const Camp& camp) {
    return camp.worker.timer;
}

// What the farmer and its patches are doing.
struct FarmerState {
    bool wandering, following, farming;
    int routePoint, task;
    std::vector<int> patches;
    bool operator==(const FarmerState&) const = default;
};

void PrintTo(const FarmerState& s, std::ostream* os) {
    *os << "wandering " << s.wandering << " following " << s.following << " farming " << s.farming
        << " point " << s.routePoint << " task " << s.task << " patches";
    for (int p : s.patches) *os << " " << p;
}

FarmerState StateOf(const Farm& farm) {
    const game::Farmer_Controller& f = farm.farmer;
    return {f.isWandering,          f.isFollowingPoints, f.Is_StartedFarming,
            f.predefinedPointIndex, f.farmingState,      farm.states()};
}

float TimerOf(const Farm& farm) {
    return farm.farmer.timer;
}

// Two wanderers of one scene going between four waypoints, so one may set off or arrive while the
// other is in the middle of its slow step.
struct Savanna {
    NavWorld w;
    std::vector<game::Nenderthal_Wandering*> people;

    Savanna() {
        game::Waypoints points;
        const std::vector<glm::vec3> at{{-6, 0, -6}, {6, 0, -5}, {5, 0, 6}, {-5, 0, 5}};
        for (std::size_t i = 0; i < at.size(); ++i)
            points.emplace_back(
                w.waypoint<game::Waypoint_Action_Neanderthal>("W" + std::to_string(i), at[i])
                    .gameObject());
        for (const glm::vec3 from : {glm::vec3(-2, 0, 0), glm::vec3(2, 0, 1)}) {
            engine::GameObject& body = w.character("Person", from, 1.0f, {"Walk", "Wave"});
            auto& person = body.AddComponent<game::Nenderthal_Wandering>();
            person.Anim = body.GetComponent<engine::Animator>();
            person.ground_Speed = 1.4f;
            person.waypoints = points;
            people.push_back(&person);
        }
    }
};

// Where each wanderer heads and whether it waits there.
struct WandererState {
    std::vector<int> heading;
    std::vector<bool> waiting;
    bool operator==(const WandererState&) const = default;
};

void PrintTo(const WandererState& s, std::ostream* os) {
    for (std::size_t i = 0; i < s.heading.size(); ++i)
        *os << "person " << i << " heading " << s.heading[i] << " waiting " << s.waiting[i] << "; ";
}

WandererState StateOf(const Savanna& savanna) {
    WandererState s;
    for (const game::Nenderthal_Wandering* p : savanna.people) {
        s.heading.push_back(p->currentWaypointIndex);
        s.waiting.push_back(p->isWaitingAtWaypoint);
    }
    return s;
}

float TimerOf(const Savanna&) {
    return 0.0f;  // the wanderers keep no timer of their own: their waits are delayed calls
}

// Each change of a site's work state, with when it came.
template <class State>
struct Change {
    double at;
    State state;
};

template <class Site>
auto Record(Site& site, double seconds) {
    std::vector<Change<decltype(StateOf(site))>> changes{{site.w.world.time().time, StateOf(site)}};
    for (double t = 0; t < seconds - 1e-9; t += kDt) {
        site.w.world.Step(kDt);
        const auto now = StateOf(site);
        if (!(now == changes.back().state)) changes.push_back({site.w.world.time().time, now});
    }
    return changes;
}

// Out of sight a walk sets off on the frame a walk seen all along does and ends within a frame
// or two of it (the crowd steps every frame then); what the walker crosses in between (a patch's
// trigger) is noticed at the next long step, up to one slow step late. Close, not to the frame,
// and it does not add up from one walk to the next.
constexpr double kWalkSlack = 0.25;

// The seeds the sites' random draws (the wanderers' picks among their waypoints) start from:
// a site ahead of or behind its seen copy by a step at any draw shows under one of them.
constexpr std::uint32_t kSeeds[] = {3, 7, 8, 9, 12};

// Both random sources of the site's world, before its first frame.
template <class Site>
void Seed(Site& site, std::uint32_t seed) {
    site.w.world.random().seed(seed);
    site.w.world.ambientRandom().seed(seed * 2654435761u);
}

// Two copies of a site side by side, one seen all along and one out of sight for `hidden`
// seconds, then seen for `seen` more: the caught-up one goes through the same work states in the
// same order, each close to when the full run reached it, its timers run as long, and when it
// comes into sight its walkers stand on the mesh on their way.
template <class Site>
void ExpectCaughtUpLikeTheFullRun(double hidden, double seen, std::uint32_t seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Site full, caught;
    Seed(full, seed);
    Seed(caught, seed);
    engine::Camera& fullCamera = AddCamera(full.w);
    engine::Camera& caughtCamera = AddCamera(caught.w);
    Watch(full.w, fullCamera);
    SceneInView& view = Watch(caught.w, caughtCamera);
    Look(fullCamera, true);
    Look(caughtCamera, false);
    auto fullChanges = Record(full, hidden);
    auto caughtChanges = Record(caught, hidden);
    EXPECT_FALSE(view.inView());
    Look(caughtCamera, true);
    caught.w.world.Step(kDt);
    full.w.world.Step(kDt);
    EXPECT_TRUE(view.inView());
    ExpectOnTheMesh(caught.w);
    EXPECT_NEAR(TimerOf(caught), TimerOf(full), kWalkSlack);
    for (auto& c : Record(full, seen)) fullChanges.push_back(c);
    for (auto& c : Record(caught, seen)) caughtChanges.push_back(c);

    ASSERT_EQ(caughtChanges.size(), fullChanges.size());
    for (std::size_t i = 0; i < fullChanges.size(); ++i) {
        EXPECT_EQ(caughtChanges[i].state, fullChanges[i].state) << "change " << i;
        EXPECT_NEAR(caughtChanges[i].at, fullChanges[i].at, kWalkSlack) << "change " << i;
    }
    EXPECT_GT(fullChanges.size(), 8u);  // whole work cycles went by
}

}  // namespace

TEST(SceneInView, AWorkerCaughtUpDidTheWorkOfOneSeenAllAlong) {
    for (std::uint32_t seed : kSeeds) ExpectCaughtUpLikeTheFullRun<Camp>(47.0, 60.0, seed);
}

TEST(SceneInView, AFarmerCaughtUpTendedItsPatchesAsOneSeenAllAlong) {
    for (std::uint32_t seed : kSeeds) ExpectCaughtUpLikeTheFullRun<Farm>(47.0, 60.0, seed);
}

TEST(SceneInView, TwoWanderersOfOneSceneCaughtUpWalkedAndWaitedAsTwoSeenAllAlong) {
    for (std::uint32_t seed : kSeeds) ExpectCaughtUpLikeTheFullRun<Savanna>(47.0, 60.0, seed);
}
