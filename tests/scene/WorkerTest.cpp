// The worker characters: the farmer's cycle through its three tasks and the patches' states,
// and the neanderthal worker's growing wander phases and its cycle with and without the
// animation events that send it on.
#include <set>

#include "content/CharacterRigs.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/Farmer_Controller.h"
#include "game/scene/Nenderthal_Controller.h"
#include "game/scene/Sunflower_Controller.h"
#include "game/scene/Waypoint_Action_Farmer.h"
#include "game/scene/Waypoint_Action_Neanderthal.h"
#include "scene/NavWorld.h"

using namespace scenetest;
using engine::GameObject;
using engine::Ref;
using game::Farmer_Controller;
using game::Nenderthal_Controller;
using game::Sunflower_Controller;

namespace {

// ---- the farm ------------------------------------------------------------------------------

GameObject& BuildBurst(engine::World& world, engine::Transform* parent) {
    return world.CreateObject("MowBurst", parent);
}

Sunflower_Controller& AddPatch(NavWorld& w, const std::string& name, glm::vec3 at) {
    GameObject& patch = w.world.CreateObject(name, &w.scene->transform());
    patch.transform().position(at);
    for (const char* flower : {"Flower1", "Flower2"}) {
        GameObject& f = w.world.CreateObject(flower, &patch.transform());
        auto& player = f.AddComponent<engine::LegacyAnimation>();
        player.playAutomatically = false;
        for (const auto& clip : content::SunflowerClips()) player.AddClip(clip);
    }
    auto& volume = patch.AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.2f, 1.2f, 1.2f};
    volume.center = {0, 0.6f, 0};
    return patch.AddComponent<Sunflower_Controller>();
}

struct Farm {
    NavWorld w;
    Farmer_Controller& farmer;
    std::vector<Sunflower_Controller*> patches;
    Sunflower_Controller* stray = nullptr;

    explicit Farm(const std::vector<glm::vec3>& route = {{-4, 0, 2}, {4, 0, 2}, {4, 0, 4}})
        : farmer(makeFarmer(route)) {
        for (float x : {-2.0f, 0.0f, 2.0f})
            patches.push_back(&AddPatch(w, "Patch" + std::to_string(patches.size()), {x, 0, 2}));
        // On the farmer's way to its first route point only.
        stray = &AddPatch(w, "Stray", {-4, 0, 0});
    }

    Farmer_Controller& makeFarmer(const std::vector<glm::vec3>& route) {
        GameObject& body = w.character("Farmer", {-4, 0, -3}, 1.0f,
                                       {"Walk", "Sowing", "Watering", "Mowing", "Wave"});
        auto& f = body.AddComponent<Farmer_Controller>();
        f.Anim = body.GetComponent<engine::Animator>();
        f.ground_Speed = 3.0f;
        f.Farming_Speed = 2.0f;
        for (glm::vec3 at : {glm::vec3(-6, 0, -6), glm::vec3(6, 0, -6)})
            f.waypoints.emplace_back(
                w.waypoint<game::Waypoint_Action_Farmer>("Wander", at).gameObject());
        for (glm::vec3 at : route) {
            GameObject& point = w.world.CreateObject("Route", &w.scene->transform());
            point.transform().position(at);
            f.predefinedPoints.emplace_back(point);
        }
        f.Sunflower_Mowing_Particle = {"MowBurst", BuildBurst};
        return f;
    }

    std::vector<int> states() const {
        std::vector<int> s;
        for (const Sunflower_Controller* p : patches) s.push_back(p->State);
        return s;
    }
    // What the patch's first plant plays now ("" for nothing).
    static std::string playing(const Sunflower_Controller& patch) {
        const engine::LegacyAnimation* player =
            patch.Anims.empty() ? nullptr : patch.Anims[0].get();
        return player && player->isPlaying() ? player->playingName() : std::string();
    }
    int bursts() const {
        int n = 0;
        for (GameObject* root : w.world.roots()) n += root->name == "MowBurst" ? 1 : 0;
        return n;
    }
    // Runs until the current work cycle is over, noting what the last patch played meanwhile.
    bool finishCycle(std::set<std::string>* played = nullptr) {
        return w.runUntil(
            [&] {
                if (played) played->insert(playing(*patches.back()));
                return farmer.isWandering;
            },
            30.0);
    }
    bool startCycle() {
        return w.runUntil([&] { return farmer.isFollowingPoints; }, 30.0);
    }
};

}  // namespace

TEST(WorkerFarmer, SowsWatersAndMowsThePatchesItWalksThroughInTurn) {
    Farm farm;
    farm.w.world.Step(kDt);
    EXPECT_TRUE(farm.farmer.isFollowingPoints);  // the first cycle begins on the first frame
    EXPECT_FALSE(farm.farmer.isWandering);
    auto* agent = farm.farmer.gameObject().GetComponent<engine::NavMeshAgent>();

    struct Cycle {
        const char* task;
        int state;
        const char* clip;
        const char* idle;  // "" for none
    };
    const std::vector<Cycle> cycles{{"Sowing", 1, "Seeding", "SmallIdle"},
                                    {"Watering", 2, "Watering", "BigIdle"},
                                    {"Mowing", 0, "Empty", ""}};
    double cycleEnd = 0.0;
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        const Cycle& c = cycles[i];
        if (i > 0) {
            ASSERT_TRUE(farm.startCycle());
            EXPECT_NEAR(farm.w.world.time().time - cycleEnd, 20.0, 2 * kDt);
        }
        ASSERT_TRUE(farm.w.runUntil([&] { return farm.farmer.Is_StartedFarming; }, 20.0));
        EXPECT_FLOAT_EQ(agent->speed(), 2.0f);  // the route at the farming pace
        std::set<std::string> played;
        ASSERT_TRUE(farm.finishCycle(&played)) << c.task;
        cycleEnd = farm.w.world.time().time;
        EXPECT_EQ(FiredTriggers(*farm.farmer.Anim), (std::vector<std::string>{"Walk", c.task}));
        EXPECT_EQ(farm.farmer.farmingState, static_cast<int>((i + 1) % 3));
        EXPECT_EQ(farm.states(), std::vector<int>(3, c.state)) << c.task;
        EXPECT_EQ(farm.stray->State, 0) << "changed before the first route point";
        EXPECT_TRUE(played.count(c.clip)) << c.task;
        // The last patch of the row was entered less than 3 s before the end; then it settles.
        std::set<std::string> settled;
        farm.w.runUntil(
            [&] {
                settled.insert(Farm::playing(*farm.patches.back()));
                return false;
            },
            3.1);
        for (const char* idle : {"SmallIdle", "BigIdle"})
            EXPECT_EQ(settled.count(idle), std::string(c.idle) == idle ? 1u : 0u) << c.task;
        EXPECT_FLOAT_EQ(agent->speed(), 3.0f);  // wandering again at the ground pace
    }
    EXPECT_EQ(farm.bursts(), 3);  // one mowing burst per patch mowed
}

TEST(WorkerFarmer, ARouteOfOnePointEndsTheCycleThereWithANewWanderWaypoint) {
    Farm farm({{-4, 0, 2}});
    ASSERT_TRUE(farm.finishCycle());
    EXPECT_EQ(FiredTriggers(*farm.farmer.Anim), (std::vector<std::string>{"Walk", "Sowing"}));
    EXPECT_EQ(farm.farmer.farmingState, 1);
    EXPECT_FALSE(farm.farmer.Is_StartedFarming);
    EXPECT_GE(farm.farmer.currentWaypointIndex, 0);
    EXPECT_EQ(farm.states(), std::vector<int>(3, 0));
}

TEST(WorkerFarmer, ARoutePointOffTheGroundHoldsTheCycleThere) {
    Farm farm({{-4, 0, 2}, {4, 0.5f, 2}, {4, 0, 4}});
    farm.w.run(40.0);
    EXPECT_TRUE(farm.farmer.isFollowingPoints);
    EXPECT_EQ(farm.farmer.predefinedPointIndex, 1);
    EXPECT_EQ(farm.farmer.farmingState, 0);
}

namespace {

// ---- the worker ----------------------------------------------------------------------------

struct WorkerEvents {
    bool moveToPointB = true;
    bool startFire = true;
    bool setFire = true;
};

std::shared_ptr<const engine::AnimatorController> WorkerSteps(WorkerEvents events) {
    auto pick = std::make_shared<engine::AnimationClip>("Pick", false, 1.0f);
    if (events.moveToPointB) pick->event(0.9f, "MoveToPointB");
    auto toss = std::make_shared<engine::AnimationClip>("Throw", false, 0.8f);
    if (events.startFire) toss->event(0.6f, "StartFire");
    auto light = std::make_shared<engine::AnimationClip>("SetFire", false, 1.0f);
    if (events.setFire) light->event(0.5f, "SetFireObjectON");
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameter("Speed", engine::ParameterType::Float);
    c->parameter("Walk", engine::ParameterType::Trigger);
    c->state("Blend Tree Without_Wood", nullptr);
    c->state("Blend Tree", nullptr);
    for (const auto& step : {pick, toss, light}) {
        c->parameter(step->name, engine::ParameterType::Trigger);
        c->state(step->name, step);
        c->anyStateTransition(step->name).onTrigger(step->name);
    }
    c->transition("Pick", "Blend Tree").onTrigger("Walk");
    c->transition("SetFire", "Blend Tree Without_Wood").exitAt(1.0f);
    return c;
}

struct Camp {
    NavWorld w;
    GameObject& fire;
    GameObject& area;
    Nenderthal_Controller& worker;

    explicit Camp(WorkerEvents events = {}, std::vector<glm::vec3> wander = {{-2, 0, 4}, {2, 0, 4}})
        : fire(hidden("Fire")), area(hidden("WoodFireArea")), worker(makeWorker(events, wander)) {}

    GameObject& hidden(const char* name) {
        GameObject& o = w.world.CreateObject(name);
        o.SetActive(false);
        return o;
    }
    Ref<GameObject> workPoint(const char* name, glm::vec3 at) {
        GameObject& look = w.world.CreateObject(std::string(name) + "Look");
        look.transform().position(at + glm::vec3(0, 1, -2));
        auto& marker = w.waypoint<game::Waypoint_Action_Neanderthal>(name, at);
        marker.LookAtobj = look;
        return marker.gameObject();
    }
    Nenderthal_Controller& makeWorker(WorkerEvents events, const std::vector<glm::vec3>& wander) {
        GameObject& body = w.character("Worker", {0, 0, 0}, 1.0f, {});
        body.GetComponent<engine::Animator>()->controller(WorkerSteps(events));
        body.GetComponent<engine::Animator>()->enabled(true);
        GameObject& wood = w.world.CreateObject("Wood", &body.transform());
        auto& mesh = wood.AddComponent<engine::MeshRenderer>();
        mesh.enabled(false);
        auto& c = body.AddComponent<Nenderthal_Controller>();
        c.Anim = body.GetComponent<engine::Animator>();
        c.ground_Speed = 3.0f;
        c.Wood_Mesh = mesh;
        c.Fire = fire;
        c.Wood_Fire_Area = area;
        c.pointA = workPoint("WoodPoint", {-6, 0, -4});
        c.pointB = workPoint("FirePoint", {6, 0, -4});
        for (std::size_t i = 0; i < wander.size(); ++i)
            c.waypoints.emplace_back(
                w.waypoint<game::Waypoint_Action_Neanderthal>("W" + std::to_string(i), wander[i])
                    .gameObject());
        return c;
    }
};

}  // namespace

TEST(WorkerNeanderthal, WandersLongerEachCycleFetchesWoodAndLightsTheFire) {
    Camp camp;
    Nenderthal_Controller& worker = camp.worker;
    auto& map = Nenderthal_Controller::reservedWaypoints(camp.w.world);
    std::vector<double> phaseStarts{kDt}, phaseEnds;
    std::set<int> wanderedTo;
    bool picked = false;
    for (int frame = 0; frame < 150 * 60; ++frame) {
        const bool wandering = worker.isWandering;
        camp.w.world.Step(kDt);
        const double now = camp.w.world.time().time;
        if (wandering && !worker.isWandering) phaseEnds.push_back(now);
        if (!wandering && worker.isWandering) phaseStarts.push_back(now);
        // The carried wood is drawn exactly while it is carried.
        ASSERT_EQ(worker.Wood_Mesh->enabled(), worker.is_Carrying_Wood) << "at " << now;
        picked = picked || worker.is_Carrying_Wood;
        if (phaseEnds.size() == 2 && worker.isWandering)
            wanderedTo.insert(worker.currentWaypointIndex);
    }
    ASSERT_EQ(phaseEnds.size(), 3u);
    ASSERT_GE(phaseStarts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(phaseEnds[i] - phaseStarts[i], 10.0 + 15.0 * static_cast<double>(i), 2 * kDt);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(camp.fire.activeSelf());
    EXPECT_TRUE(camp.area.activeSelf());
    EXPECT_FALSE(worker.is_Carrying_Wood);
    // After two work cycles it still goes round both wander waypoints, and the map holds no
    // more than its current waypoint and the two work points.
    wanderedTo.erase(-1);
    EXPECT_EQ(wanderedTo.size(), 2u);
    EXPECT_LE(map.size(), 3u);
}

TEST(WorkerNeanderthal, WithoutItsAnimationEventsItStopsAfterPickOrAfterThrow) {
    struct Case {
        const char* name;
        WorkerEvents events;
        bool reachesFirePlace;
    };
    for (const Case& c : {Case{"no MoveToPointB", {false, true, true}, false},
                          Case{"no StartFire", {true, false, true}, true}}) {
        Camp camp(c.events);
        camp.w.run(60.0);
        const Nenderthal_Controller& worker = camp.worker;
        EXPECT_FALSE(worker.isWandering) << c.name;
        EXPECT_FALSE(worker.isAtPointA) << c.name;
        EXPECT_FALSE(worker.isAtPointB) << c.name;
        EXPECT_TRUE(worker.is_Carrying_Wood) << c.name;  // nothing made it drop the wood
        EXPECT_FALSE(camp.fire.activeSelf()) << c.name;
        const glm::vec3 at = worker.transform().position();
        const glm::vec3 place = c.reachesFirePlace ? glm::vec3(6, 0, -4) : glm::vec3(-6, 0, -4);
        EXPECT_LT(glm::distance(at, place), 0.2f) << c.name;
        EXPECT_EQ(worker.Anim->currentStateName(), c.reachesFirePlace ? "Throw" : "Pick") << c.name;
    }
}

TEST(WorkerNeanderthal, AWaitEndingOnTheWayToTheWoodOnlyClearsTheWait) {
    // One wander waypoint, slow feet and long waits: the wander phase ends at 10 s during a wait
    // that began a little after 9 s, with the wood still far off.
    Camp camp({}, {{6, 0, 3}});
    Nenderthal_Controller& worker = camp.worker;
    worker.waypointWaitTime = 9.0f;
    worker.ground_Speed = 1.0f;
    ASSERT_TRUE(camp.w.runUntil([&] { return worker.isAtPointA; }, 12.0));
    EXPECT_TRUE(worker.isWaitingAtWaypoint);
    ASSERT_TRUE(camp.w.runUntil([&] { return !worker.isWaitingAtWaypoint; }, 9.0));
    EXPECT_TRUE(worker.isAtPointA);
    EXPECT_FALSE(worker.isWandering);
    const auto* agent = worker.gameObject().GetComponent<engine::NavMeshAgent>();
    EXPECT_EQ(agent->destination(), worker.pointA->transform().position());
}
