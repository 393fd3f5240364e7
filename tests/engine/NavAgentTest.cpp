// Agents in a crowd: walking to destinations, arrival, braking, turning, leaving the crowd.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/NavInputs.h"
#include "engine/core/Core.h"
#include "engine/nav/Nav.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A world with a navigation crowd over a mesh, and a helper to spawn agents.
class NavScene {
public:
    explicit NavScene(const NavMeshInput& input) : mesh(NavMeshBuilder::Build(input)) {
        if (mesh) crowd = &world.CreateObject("Navigation").AddComponent<NavCrowd>(mesh);
    }

    NavMeshAgent& spawn(const glm::vec3& position) {
        GameObject& object = world.CreateObject("Walker");
        object.transform().position(position);
        return object.AddComponent<NavMeshAgent>();
    }

    // Steps until `done` holds or `seconds` of game time pass; returns whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            world.Step(kDt);
            if (done()) return true;
        }
        return false;
    }

    void run(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    World world;
    std::shared_ptr<NavMesh> mesh;
    NavCrowd* crowd = nullptr;
};

bool arrived(const NavMeshAgent& agent, float within) {
    return !agent.pathPending() && agent.remainingDistance() <= within;
}

float yawDegrees(const Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(NavAgent, JoinsTheCrowdStandingOnTheGroundWithNothingToDo) {
    NavScene scene(planeWithBox());
    ASSERT_TRUE(scene.crowd);
    NavMeshAgent& agent = scene.spawn({-3, 0.7f, 2});
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_EQ(scene.crowd->agentCount(), 1);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.005f);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST(NavAgent, FarFromTheMeshItStaysOffIt) {
    NavScene scene(planeWithBox());
    Log::Capture log;
    NavMeshAgent& agent = scene.spawn({40, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.contains("not close enough to the navigation mesh"));
    EXPECT_FALSE(agent.SetDestination({3, 0, 0}));
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    EXPECT_EQ(scene.crowd->agentCount(), 0);
}

TEST(NavAgent, WalksAroundTheBoxToItsDestination) {
    NavScene scene(planeWithBox());
    NavMeshAgent& agent = scene.spawn({-3, 0, 0});
    const glm::vec3 target{3, 0, 0};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.destination(), target);

    ASSERT_TRUE(scene.runUntil([&] { return !agent.pathPending(); }, 1.0));
    EXPECT_TRUE(agent.hasPath());
    // Measured along the path around the box, not through it.
    float remaining = agent.remainingDistance();
    EXPECT_GT(remaining, 6.4f);

    bool fell = true;
    ASSERT_TRUE(scene.runUntil(
        [&] {
            const float now = agent.remainingDistance();
            fell = fell && now <= remaining + 1e-3f;
            remaining = now;
            return arrived(agent, 0.1f);
        },
        10.0));
    EXPECT_TRUE(fell) << "the remaining distance grew on the way";
    const glm::vec3 at = agent.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(target.x, target.z)), 0.15f);
    EXPECT_NEAR(at.y, 0.0f, 0.005f);
    // Arrived, it still holds its path.
    EXPECT_TRUE(agent.hasPath());
}

TEST(NavAgent, StopsWithinItsStoppingDistanceWithOrWithoutBraking) {
    struct Case {
        bool autoBraking;
        float stoppingDistance;
    };
    for (const Case c :
         {Case{true, 0.0f}, Case{false, 0.0f}, Case{true, 1.0f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << "autoBraking " << c.autoBraking << ", stopping " << c.stoppingDistance);
        NavScene scene(planeWithBox());
        NavMeshAgent& agent = scene.spawn({-3, 0, 3});
        agent.autoBraking(c.autoBraking);
        agent.stoppingDistance(c.stoppingDistance);
        ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
        ASSERT_TRUE(scene.runUntil(
            [&] { return arrived(agent, std::max(0.1f, c.stoppingDistance)); }, 10.0));
        scene.run(1.0);
        EXPECT_LT(glm::length(agent.velocity()), 0.05f);
        const float x = agent.transform().position().x;
        EXPECT_LE(x, 3.0f + 0.05f);
        EXPECT_GE(x, 3.0f - c.stoppingDistance - 0.15f);
    }
}

TEST(NavAgent, WithoutAutoBrakingItKeepsItsPaceToTheEnd) {
    for (bool autoBraking : {true, false}) {
        NavScene scene(planeWithBox());
        NavMeshAgent& agent = scene.spawn({-3, 0, 3});
        agent.speed(2.0f);
        agent.autoBraking(autoBraking);
        ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
        // The slowest pace seen over the last 0.4 m before arriving.
        float slowest = agent.speed();
        ASSERT_TRUE(scene.runUntil(
            [&] {
                if (arrived(agent, 0.02f)) return true;
                if (agent.hasPath() && agent.remainingDistance() < 0.4f)
                    slowest = std::min(slowest, glm::length(agent.velocity()));
                return false;
            },
            10.0));
        if (autoBraking)
            EXPECT_LT(slowest, 1.0f);
        else
            EXPECT_GT(slowest, 1.9f);
    }
}

TEST(NavAgent, IsStoppedHoldsTheAgentOnItsPathUntilReleased) {
    NavScene scene(planeWithBox());
    NavMeshAgent& agent = scene.spawn({-3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    scene.run(0.5);
    agent.isStopped(true);
    scene.run(1.0);
    const glm::vec3 held = agent.transform().position();
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    scene.run(1.0);
    EXPECT_LT(glm::distance(agent.transform().position(), held), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 1.0f);
    agent.isStopped(false);
    EXPECT_TRUE(scene.runUntil([&] { return arrived(agent, 0.1f); }, 10.0));
}

TEST(NavAgent, AskingForTheSameDestinationAgainKeepsThePathResolved) {
    NavScene scene(planeWithBox());
    NavMeshAgent& agent = scene.spawn({-3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    // Characters ask for their destination every frame and test arrival straight after.
    ASSERT_TRUE(scene.runUntil(
        [&] {
            EXPECT_TRUE(agent.SetDestination({3, 0, 3}));
            return arrived(agent, 0.1f);
        },
        10.0));
    ASSERT_TRUE(agent.SetDestination({3, 0, -3}));
    EXPECT_TRUE(agent.pathPending());
}

TEST(NavAgent, UpdateRotationTurnsTowardTheMotionAtItsAngularSpeed) {
    for (bool turn : {true, false}) {
        NavScene scene(planeWithBox());
        NavMeshAgent& agent = scene.spawn({-3, 0, 3});
        agent.updateRotation(turn);
        agent.angularSpeed(90.0f);
        const glm::quat start = agent.transform().rotation();  // facing +z
        ASSERT_TRUE(agent.SetDestination({3, 0, 3}));          // heading +x
        scene.run(0.5);
        if (turn) {
            // At most 90°/s: halfway there after half a second.
            EXPECT_NEAR(yawDegrees(agent.transform()), 45.0f, 2.0f);
            scene.run(1.0);
            EXPECT_NEAR(yawDegrees(agent.transform()), 90.0f, 2.0f);
            EXPECT_NEAR(agent.transform().up().y, 1.0f, 1e-4f);  // yaw only
        } else {
            EXPECT_EQ(agent.transform().rotation(), start);
        }
    }
}

TEST(NavAgent, AgentsMeetingInANarrowGapAllGetThroughAndStandOnTheirPoints) {
    // Two walls leave a 1 m gap at x = 0: room for one agent at a time. Agents start in rows on
    // both sides, each heading for the start of its partner on the other side.
    NavMeshInput input;
    input.addGroundRect(-5, -5, 5, 5);
    input.boxes.push_back({{0, 0.5f, -3}, {0.2f, 0.5f, 2.5f}, 0});
    input.boxes.push_back({{0, 0.5f, 3}, {0.2f, 0.5f, 2.5f}, 0});
    const std::vector<std::vector<float>> layouts = {
        {-0.5f, 0.5f},         // mirror images of each other: a standoff at the gap
        {-1.0f, -0.3f, 0.4f},  // at the end, neighbours 0.7 m apart
    };
    for (const auto& rows : layouts) {
        SCOPED_TRACE(testing::Message() << rows.size() << " rows");
        NavScene scene(input);
        ASSERT_TRUE(scene.crowd);
        std::vector<NavMeshAgent*> agents;
        std::vector<glm::vec3> goals;
        for (float z : rows) {
            for (float side : {-3.0f, 3.0f}) {
                agents.push_back(&scene.spawn({side, 0, z}));
                goals.push_back({-side, 0, z});
                ASSERT_TRUE(agents.back()->SetDestination(goals.back()));
            }
        }
        EXPECT_TRUE(scene.runUntil(
            [&] {
                for (NavMeshAgent* a : agents)
                    if (!arrived(*a, 0.1f)) return false;
                return true;
            },
            30.0));
        for (std::size_t i = 0; i < agents.size(); ++i)
            EXPECT_LT(glm::distance(agents[i]->transform().position(), goals[i]), 0.15f)
                << "agent " << i;
    }
}

TEST(NavAgent, HidingOrDestroyingTheObjectTakesTheAgentOutOfTheCrowd) {
    NavScene scene(planeWithBox());
    NavMeshAgent& agent = scene.spawn({-3, 0, 3});
    Ref<GameObject> object(agent.gameObject());
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    scene.run(0.5);

    object->SetActive(false);
    EXPECT_EQ(scene.crowd->agentCount(), 0);
    object->SetActive(true);
    EXPECT_EQ(scene.crowd->agentCount(), 1);
    EXPECT_FALSE(agent.hasPath());  // the path was forgotten

    scene.world.Destroy(*object);
    EXPECT_EQ(scene.crowd->agentCount(), 1);  // until the end of the frame
    scene.run(kDt);
    EXPECT_FALSE(object);
    EXPECT_EQ(scene.crowd->agentCount(), 0);
    NavMeshAgent& next = scene.spawn({-3, 0, -3});
    EXPECT_TRUE(next.SetDestination({3, 0, -3}));
    EXPECT_TRUE(scene.runUntil([&] { return arrived(next, 0.1f); }, 10.0));
}

TEST(NavAgent, OutlivingItsCrowdTheAgentIsOffTheMesh) {
    NavScene scene(planeWithBox());
    NavMeshAgent& agent = scene.spawn({-3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    scene.world.Destroy(scene.crowd->gameObject());
    scene.run(kDt);
    EXPECT_FALSE(agent.isOnNavMesh());
    Log::Capture log;
    EXPECT_FALSE(agent.SetDestination({3, 0, -3}));
    const glm::vec3 at = agent.transform().position();
    scene.run(0.5);
    EXPECT_EQ(agent.transform().position(), at);
}

TEST(NavAgent, WarpAndOutsideMovesPlaceTheAgentAnew) {
    NavScene scene(planeWithBox());
    NavMeshAgent& agent = scene.spawn({-3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    scene.run(0.5);

    // Moved from outside: it goes on from there toward the same destination.
    agent.transform().position({2, 0, -3});
    scene.run(kDt);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(2, 0, -3)), 0.1f);
    EXPECT_TRUE(scene.runUntil([&] { return arrived(agent, 0.1f); }, 10.0));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(3, 0, 3)), 0.15f);

    // Warped: it stands where it was put and forgets its path.
    ASSERT_TRUE(agent.SetDestination({-3, 0, -3}));
    ASSERT_TRUE(agent.Warp({-3, 0.5f, 3}));
    EXPECT_NEAR(glm::distance(agent.transform().position(), glm::vec3(-3, 0, 3)), 0.0f, 0.01f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    scene.run(0.5);
    EXPECT_NEAR(glm::distance(agent.transform().position(), glm::vec3(-3, 0, 3)), 0.0f, 0.01f);
    EXPECT_FALSE(agent.Warp({40, 0, 0}));
}

TEST(NavAgent, ACrowdSteppingAtALowRateLosesNoTime) {
    // The same walk stepped every frame and five times a second ends up in about the same place:
    // the slow crowd steps by all the time gone by since its last step.
    std::vector<glm::vec3> ends;
    for (const double interval : {0.0, 0.2}) {
        NavScene scene(planeWithBox());
        scene.crowd->stepInterval(interval);
        NavMeshAgent& agent = scene.spawn({-4, 0, -4});
        agent.autoBraking(false);
        agent.speed(1.0f);
        scene.world.Step(kDt);
        ASSERT_TRUE(agent.SetDestination({4, 0, -4}));
        scene.run(4.0);
        ends.push_back(agent.transform().position());
        EXPECT_GT(glm::length(agent.velocity()), 0.5f);
    }
    EXPECT_NEAR(ends[1].x, ends[0].x, 0.25f);
    EXPECT_NEAR(ends[1].z, ends[0].z, 0.05f);
}

TEST(NavAgent, ACrowdSteppingAtALowRateEndsWalksWithinFramesOfOneSteppedEveryFrame) {
    // Work cycles wait on arrivals: a slow crowd's walker sets off on the frame it is sent and
    // arrives (within its arrival distance) within a couple of frames of the frame-stepped one,
    // whenever in the slow step it is sent, whatever its pace does on the way and whether or not
    // its path turns on its last stretch. Not to the frame: a slow-down the avoidance
    // decides in the middle of a long step is taken at that step's rate.
    struct Walk {
        const char* what;
        int framesStanding;  // before it is sent off
        glm::vec3 to;
        float slowerAfter;  // seconds into the walk it drops to half pace; 0 never
        float pace = 3.0f;
    };
    const std::vector<Walk> walks{
        {"sent on the slow step's frame", 0, {4, 0, -4}, 0.0f},
        {"sent in the middle of a slow step", 5, {4, 0, -4}, 0.0f},
        {"sent just before a slow step", 11, {-4, 0, 4}, 0.0f},
        {"slowed down on the way", 7, {4, 0, -4}, 1.0f},
        // The box's corner lies on the last stretch, a little before the end.
        {"at a stroll", 4, {4, 0, -3}, 0.0f, 1.2f},
        {"round a corner just before its end", 3, {1.4f, 0, -0.9f}, 0.0f, 1.2f},
    };
    for (const Walk& walk : walks) {
        std::vector<int> arrivals;
        for (const double interval : {0.0, 0.2}) {
            NavScene scene(planeWithBox());
            scene.crowd->stepInterval(interval);
            NavMeshAgent& agent = scene.spawn({-4, 0, -4});
            agent.autoBraking(false);
            agent.speed(walk.pace);
            agent.arrivalDistance(0.1f);
            scene.run(kDt * (1 + walk.framesStanding));
            ASSERT_TRUE(agent.SetDestination(walk.to)) << walk.what;
            int frames = 0;
            while (!arrived(agent, 0.1f) && frames < 1200) {
                if (walk.slowerAfter > 0.0f && frames == static_cast<int>(walk.slowerAfter * 60))
                    agent.speed(walk.pace / 2.0f);
                scene.world.Step(kDt);
                ++frames;
            }
            arrivals.push_back(frames);
        }
        EXPECT_LT(arrivals[0], 1200) << walk.what;
        EXPECT_NEAR(arrivals[1], arrivals[0], 2) << walk.what;
    }
}

TEST(NavAgent, WalkersOfOneSlowCrowdSentAtDifferentTimesEachArriveAsInAFullCrowd) {
    // Out of sight each agent is stepped by the time it is owed: one setting off or arriving
    // steps on its own frames while the other is still in the middle of its long step.
    struct Walker {
        glm::vec3 from, to;
        int sentAt;  // frame
    };
    const std::vector<Walker> walkers{
        {{-4, 0, -4}, {4, 0, -4}, 0}, {{-4, 0, 4}, {4, 0, 3}, 7}, {{-4, 0, 0}, {-2, 0, 0}, 31}};
    std::vector<std::vector<int>> arrivals;  // per run, per walker
    for (const double interval : {0.0, 0.2}) {
        NavScene scene(planeWithBox());
        scene.crowd->stepInterval(interval);
        std::vector<NavMeshAgent*> agents;
        for (const Walker& w : walkers) {
            NavMeshAgent& agent = scene.spawn(w.from);
            agent.autoBraking(false);
            agent.speed(1.2f);
            agent.arrivalDistance(0.1f);
            agents.push_back(&agent);
        }
        std::vector<int> arrivedAt(walkers.size(), -1);
        for (int frame = 0; frame < 900; ++frame) {
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                if (frame == walkers[i].sentAt) {
                    ASSERT_TRUE(agents[i]->SetDestination(walkers[i].to));
                }
            }
            scene.world.Step(kDt);
            for (std::size_t i = 0; i < walkers.size(); ++i)
                if (arrivedAt[i] < 0 && frame >= walkers[i].sentAt && arrived(*agents[i], 0.1f))
                    arrivedAt[i] = frame;
        }
        arrivals.push_back(arrivedAt);
    }
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_GT(arrivals[0][i], walkers[i].sentAt) << "walker " << i;
        EXPECT_NEAR(arrivals[1][i], arrivals[0][i], 2) << "walker " << i;
    }
}
