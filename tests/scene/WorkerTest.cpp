// The worker characters: the farmer's cycle through its three tasks and the patches' states,
// and the neanderthal worker's growing wander phases and its cycle with and without the
// animation events that send it on.
#include <set>

#include "scene/WorkSites.h"

using namespace scenetest;
using engine::GameObject;
using engine::Ref;
using game::Farmer_Controller;
using game::Nenderthal_Controller;
using game::Sunflower_Controller;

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
