// The waypoint wanderers: reservations, arrival and waits, the monkeys' climbing switch, and what
// the characters do when they meet waypoint volumes with and without names and look points.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "game/scene/Monkey_Controller.h"
#include "game/scene/Nenderthal_Wandering.h"
#include "game/scene/SlopeTilt.h"
#include "game/scene/WaypointAction.h"
#include "game/scene/Waypoint_Action_Neanderthal.h"
#include "scene/NavWorld.h"

using namespace scenetest;
using engine::GameObject;
using engine::Ref;
using game::Monkey_Controller;
using game::Nenderthal_Wandering;
using game::WaypointAction;

namespace {

const std::vector<std::string> kMonkeyTriggers{"Walk", "Climb", "Shake", "Eat", "Jump"};
constexpr float kGround = 2.0f;
constexpr float kTree = 0.7f;

// ground_Speed equals the speed the body is made with, so a level monkey starts out walking and
// fires nothing. An empty waypoint list is allowed and leaves it without a target.
Monkey_Controller& AddMonkey(NavWorld& w, const std::string& name, glm::vec3 at,
                             const game::Waypoints& waypoints) {
    GameObject& body = w.character(name, at, kGround, kMonkeyTriggers);
    auto& monkey = body.AddComponent<Monkey_Controller>();
    monkey.Anim = body.GetComponent<engine::Animator>();
    monkey.ground_Speed = kGround;
    monkey.tree_speed = kTree;
    monkey.waypoints = waypoints;
    return monkey;
}

Nenderthal_Wandering& AddWanderer(NavWorld& w, const std::string& name, glm::vec3 at,
                                  const game::Waypoints& waypoints) {
    GameObject& body = w.character(name, at, 1.0f, {"Walk", "Wave"});
    auto& person = body.AddComponent<Nenderthal_Wandering>();
    person.Anim = body.GetComponent<engine::Animator>();
    person.ground_Speed = 1.5f;
    person.waypoints = waypoints;
    return person;
}

// Names run from 1 while the list counts from 0: at[0] becomes "W1" at index 0. The order of `at`
// is kept, so a walker's currentWaypointIndex also indexes the positions passed in.
game::Waypoints Points(NavWorld& w, const std::vector<glm::vec3>& at) {
    game::Waypoints points;
    for (std::size_t i = 0; i < at.size(); ++i)
        points.emplace_back(
            w.waypoint<WaypointAction>("W" + std::to_string(i + 1), at[i]).gameObject());
    return points;
}

// Null while the index lies outside the list, as it does before the first choice, when it is
// negative. The range check has to come before the subscript.
GameObject* Heading(const Monkey_Controller& m) {
    return game::InRange(m.waypoints, m.currentWaypointIndex)
               ? m.waypoints[m.currentWaypointIndex].get()
               : nullptr;
}

// Only the horizontal part of the forward vector is used, so pitch does not disturb the result.
// Facing +z gives atan2(0, 1) = 0, +x gives atan2(1, 0) = 90 and -x gives -90.
float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

// Three monkeys share four waypoints, so at least one is free whenever a monkey chooses again. The
// check runs after each step, because a clash lasting a single frame already breaks the rule.
TEST(WanderReservation, NoTwoMonkeysEverHeadForOneWaypoint) {
    NavWorld w;
    const game::Waypoints points = Points(w, {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
    std::vector<Monkey_Controller*> monkeys{&AddMonkey(w, "A", {-1, 0, 0}, points),
                                            &AddMonkey(w, "B", {0, 0, 1}, points),
                                            &AddMonkey(w, "C", {1, 0, 0}, points)};
    std::set<GameObject*> visited;
    auto& map = Monkey_Controller::reservedWaypoints(w.world);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        w.world.Step(kDt);
        std::set<GameObject*> heading;
        for (Monkey_Controller* m : monkeys) {
            GameObject* target = Heading(*m);
            // Several monkeys may be without a target at once, as all are before their first
            // choice; putting their nulls in the set would report a false clash.
            if (!target) continue;
            ASSERT_TRUE(heading.insert(target).second)
                << "two monkeys on one waypoint, frame " << frame;
            EXPECT_EQ(map.holder(Ref<GameObject>(target)), m);
            visited.insert(target);
        }
    }
    EXPECT_EQ(visited.size(), points.size());  // they do go round
}

TEST(WanderReservation, HeldWaypointsAreKeptByTheirHolders) {
    // Two monkeys sharing two waypoints keep one each; of two sharing one, the first keeps it.
    for (int shared : {2, 1}) {
        NavWorld w;
        const game::Waypoints points =
            Points(w, shared == 2 ? std::vector<glm::vec3>{{-4, 0, 0}, {4, 0, 0}}
                                  : std::vector<glm::vec3>{{-4, 0, 0}});
        Monkey_Controller& first = AddMonkey(w, "First", {0, 0, -2}, points);
        Monkey_Controller& second = AddMonkey(w, "Second", {0, 0, 2}, points);
        // A monkey first chooses after 1.0 s, so by 1.1 s both have taken what they can get and
        // the holders can be recorded.
        w.run(1.1);
        GameObject* firstHolds = Heading(first);
        GameObject* secondHolds = Heading(second);
        ASSERT_TRUE(firstHolds);
        EXPECT_EQ(secondHolds == nullptr, shared == 1);
        for (int i = 0; i < 30 * 60; ++i) {
            w.world.Step(kDt);
            ASSERT_EQ(Heading(first), firstHolds) << shared << " shared";
            ASSERT_EQ(Heading(second), secondHolds) << shared << " shared";
        }
    }
}

TEST(WanderReservation, TheMapsArePerClassAndPerWorld) {
    NavWorld w;
    NavWorld other;
    const game::Waypoints spot = Points(w, {{4, 0, 0}});
    Monkey_Controller& monkey = AddMonkey(w, "Monkey", {0, 0, -2}, spot);
    Nenderthal_Wandering& person = AddWanderer(w, "Person", {0, 0, 2}, spot);
    w.run(2.5);
    // A monkey never blocks a neanderthal: both head for the single waypoint.
    EXPECT_EQ(monkey.currentWaypointIndex, 0);
    EXPECT_EQ(person.currentWaypointIndex, 0);
    EXPECT_EQ(Monkey_Controller::reservedWaypoints(w.world).holder(spot[0]), &monkey);
    EXPECT_EQ(Nenderthal_Wandering::reservedWaypoints(w.world).holder(spot[0]), &person);
    // Another world starts with maps of its own, and leaves these alone.
    const game::Waypoints otherSpot = Points(other, {{4, 0, 0}});
    EXPECT_EQ(Monkey_Controller::reservedWaypoints(other.world).size(), 0u);
    Monkey_Controller& stranger = AddMonkey(other, "Stranger", {0, 0, 0}, otherSpot);
    other.run(1.1);
    EXPECT_EQ(stranger.currentWaypointIndex, 0);
    // The stranger has reserved a waypoint by now, but in its own world, so only the monkey's
    // entry counts here; a map shared by all worlds would hold two.
    EXPECT_EQ(Monkey_Controller::reservedWaypoints(w.world).size(), 1u);
    EXPECT_EQ(Monkey_Controller::reservedWaypoints(w.world).holder(spot[0]), &monkey);
}

TEST(WanderArrival, FirstChoiceAfterTheStartDelayThenWaitsOfTheirWaitTime) {
    struct Case {
        bool monkey;
        double firstChoice;
    };
    for (const Case c : {Case{true, 1.0}, Case{false, 2.0}}) {
        NavWorld w;
        const game::Waypoints points = Points(w, {{-3, 0, 0}, {3, 0, 0}});
        // The two controllers are different types with the same fields, so pointers to index, flag
        // and agent let one sequence of checks serve both.
        int* index;
        bool* waiting;
        engine::NavMeshAgent* agent;
        if (c.monkey) {
            auto& m = AddMonkey(w, "M", {0, 0, -3}, points);
            m.waypointWaitTime = 2.5f;
            index = &m.currentWaypointIndex;
            waiting = &m.isWaitingAtWaypoint;
            agent = m.gameObject().GetComponent<engine::NavMeshAgent>();
        } else {
            auto& p = AddWanderer(w, "N", {0, 0, -3}, points);
            p.waypointWaitTime = 2.5f;
            index = &p.currentWaypointIndex;
            waiting = &p.isWaitingAtWaypoint;
            agent = p.gameObject().GetComponent<engine::NavMeshAgent>();
        }
        ASSERT_TRUE(w.runUntil([&] { return *index >= 0; }, 5.0));
        EXPECT_NEAR(w.world.time().time, c.firstChoice, 2 * kDt);
        // Arrival: no pending path and under 0.1 to go starts the wait, which holds the choice.
        ASSERT_TRUE(w.runUntil([&] { return game::HasArrived(agent); }, 10.0));
        w.world.Step(kDt);
        EXPECT_TRUE(*waiting);
        const double arrived = w.world.time().time;
        ASSERT_TRUE(w.runUntil([&] { return !*waiting; }, 5.0));
        // The start was read one step after arrival and the end shows only at a step boundary,
        // hence two steps of slack around the 2.5 s.
        EXPECT_NEAR(w.world.time().time - arrived, 2.5, 2 * kDt);
        EXPECT_GE(*index, 0);
    }
}

// With no waypoints the monkey has nowhere to go. The pitch has to be set again before the second
// step, because the controller levels the monkey when it starts to climb, and a level monkey at
// tree speed goes back to walking.
TEST(WanderClimb, PitchSlowsToTreeSpeedAndLevelGroundBackToGroundSpeed) {
    NavWorld w;
    Monkey_Controller& m = AddMonkey(w, "M", {0, 0, 0}, {});
    auto* agent = m.gameObject().GetComponent<engine::NavMeshAgent>();
    auto* anim = m.Anim.get();
    w.run(0.1);
    // FiredTriggers reports what has fired since it was last read, so each check below covers only
    // its own step.
    EXPECT_TRUE(FiredTriggers(*anim).empty());  // level and at ground speed: nothing

    // The pitch is multiplied on the left, so it is applied after the yaw of 0.7 rad, about 40
    // degrees. Starting with both gives the reset two angles to clear, not the pitch alone.
    m.transform().rotation(glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
    w.world.Step(kDt);
    EXPECT_EQ(FiredTriggers(*anim), std::vector<std::string>{"Climb"});
    EXPECT_FLOAT_EQ(agent->speed(), kTree);
    EXPECT_EQ(game::PitchDegrees(m.transform()), 0.0f);  // all three angles back to 0
    EXPECT_NEAR(Yaw(m.transform()), 0.0f, 1e-4f);

    // Pitched again at tree speed: no second "Climb".
    m.transform().eulerAngles({10, 0, 0});
    w.world.Step(kDt);
    EXPECT_TRUE(FiredTriggers(*anim).empty());
    m.transform().eulerAngles({0, 30, 0});
    w.world.Step(kDt);
    EXPECT_EQ(FiredTriggers(*anim), std::vector<std::string>{"Walk"});
    EXPECT_FLOAT_EQ(agent->speed(), kGround);
}

TEST(WanderClimb, AMonkeyWalkingUpALogToADeckClimbsAndWalksOnAtTheTop) {
    NavWorld w(PlaneWithDeck());
    ASSERT_TRUE(w.mesh);
    auto& deck = w.waypoint<WaypointAction>("Deck", {0, 1.4f, 4.6f}, 0.35f);
    Monkey_Controller& m = AddMonkey(w, "M", {0, 0, -2}, {Ref<GameObject>(deck.gameObject())});
    m.gameObject().AddComponent<game::SlopeTilt>();
    m.Anim->enabled(true);  // read the triggers through the states they lead to
    auto* agent = m.gameObject().GetComponent<engine::NavMeshAgent>();
    bool climbed = false, climbing = false;
    std::vector<std::string> states;
    // Stops early only once the monkey has climbed, has left tree speed and is waiting; otherwise
    // it gives up after 720 steps. Asking for `climbed` keeps the level walk at the start from
    // counting as done.
    for (int i = 0; i < 12 * 60 && !(climbed && !climbing && m.isWaitingAtWaypoint); ++i) {
        w.world.Step(kDt);
        climbing = agent->speed() == kTree;
        climbed = climbed || climbing;
        // Only changes are stored, so a state held for many steps appears once, while a second
        // "Climb" after the "Walk" would add an entry and fail the comparison.
        if (states.empty() || states.back() != m.Anim->currentStateName())
            states.push_back(m.Anim->currentStateName());
    }
    EXPECT_TRUE(climbed);
    EXPECT_FLOAT_EQ(agent->speed(), kGround);
    EXPECT_NEAR(m.transform().position().y, 1.4f, 0.05f);
    EXPECT_EQ(game::PitchDegrees(m.transform()), 0.0f);
    // One "Climb" on the way up, one "Walk" on the level deck.
    EXPECT_EQ(states, (std::vector<std::string>{"Blend Tree", "Climb", "Walk"}));
}

namespace {

// One monkey heading for `target`, passing on its way through the volume of `passed` if given.
struct MarkerScene {
    // Members are initialised in this order and the later ones use the earlier: target is made in
    // w, monkey is given target, and agent is read from monkey. Moving a line would let an
    // initialiser use a reference not yet bound.
    NavWorld w;
    WaypointAction& target;
    Monkey_Controller& monkey;
    engine::NavMeshAgent& agent;
    engine::Animator& tree;

    explicit MarkerScene(bool withShake = true)
        : target(w.waypoint<WaypointAction>("Target", {0, 0, 3})),
          monkey(withShake ? AddMonkey(w, "M", {0, 0, -3}, {Ref<GameObject>(target.gameObject())})
                           : withoutShake()),
          agent(*monkey.gameObject().GetComponent<engine::NavMeshAgent>()),
          tree(w.world.CreateObject("Tree").AddComponent<engine::Animator>(
              SpyController({"Shake"}))) {
        target.Anim = tree;
        // Kept disabled, so that a trigger set on it can be read with FiredTriggers and is not
        // followed into a state.
        tree.enabled(false);
    }

    Monkey_Controller& withoutShake() {
        GameObject& body = w.character("M", {0, 0, -3}, kGround, {"Walk", "Climb", "Eat"});
        auto& m = body.AddComponent<Monkey_Controller>();
        m.Anim = body.GetComponent<engine::Animator>();
        m.ground_Speed = kGround;
        m.tree_speed = kTree;
        m.waypoints = {Ref<GameObject>(target.gameObject())};
        return m;
    }

    GameObject& look(glm::vec3 at) {
        GameObject& point = w.world.CreateObject("LookPoint");
        point.transform().position(at);
        target.LookAtobj = point;
        return point;
    }

    // Runs until the monkey has just entered the target's volume, then `extra` seconds.
    void enter(double extra = 0.0) {
        ASSERT_TRUE(w.runUntil(
            [&] {
                // The monkey walks along the z axis from -3 to 3, so this becomes true at about z
                // = 2.28. The two steps run afterwards let the entry take effect before a test
                // reads the results.
                return glm::distance(monkey.transform().position(), glm::vec3(0, 0, 3)) < 0.72f;
            },
            8.0));
        w.run(2 * kDt + extra);
    }
};

}  // namespace

TEST(WanderMarkers, EntryFiresTheNamedTriggerFacesTheLookPointAndShakesTheTree) {
    MarkerScene s;
    s.target.TriggerString = "Eat";
    s.look({100, 3, 3});  // far off: the direction hardly depends on where it entered
    engine::Log::Capture log;
    s.enter();
    EXPECT_FALSE(s.agent.updateRotation());
    // From about (0, 0, 2.3) to (100, 3, 3) the yaw is atan2(100, 0.7), about 89.6, which the
    // tolerance of 0.5 covers. The point lies 3 units up, so the next check also shows that height
    // does not pitch the monkey.
    EXPECT_NEAR(Yaw(s.monkey.transform()), 90.0f, 0.5f);  // towards +x, level
    EXPECT_EQ(game::PitchDegrees(s.monkey.transform()), 0.0f);
    EXPECT_EQ(FiredTriggers(*s.monkey.Anim), (std::vector<std::string>{"Shake", "Eat"}));
    // The tree shakes 0.6 s after the monkey.
    s.w.run(0.5);
    EXPECT_TRUE(FiredTriggers(s.tree).empty());
    s.w.run(0.15);
    EXPECT_EQ(FiredTriggers(s.tree), std::vector<std::string>{"Shake"});
    EXPECT_TRUE(log.lines().empty());
}

TEST(WanderMarkers, WhatEachMarkerFieldAndControllerAllows) {
    struct Case {
        const char* name;
        std::optional<std::string> entry;
        bool lookPoint;
        bool controllerShakes;
        std::vector<std::string> monkeyFired;
        bool treeShakes;
        bool rotationOn;
    };
    // Each row changes one thing in the scene of the test above. The look point governs the turn
    // and, if the controller has "Shake", the shaking of monkey and tree; the entry trigger
    // depends on neither. So without a look point "Eat" still fires but nothing shakes, and
    // without "Shake" the monkey still turns and eats.
    const std::vector<Case> cases{
        {"no entry trigger", std::nullopt, true, true, {"Shake"}, true, false},
        {"unknown entry trigger", "Dance", true, true, {"Shake"}, true, false},
        {"no look point", "Eat", false, true, {"Eat"}, false, true},
        {"controller without Shake", "Eat", true, false, {"Eat"}, false, false},
    };
    for (const Case& c : cases) {
        MarkerScene s(c.controllerShakes);
        s.target.TriggerString = c.entry;
        if (c.lookPoint) s.look({-100, 0, 3});
        engine::Log::Capture log;
        // The extra second outlasts the tree's 0.6 s delay, so a tree that has not fired by now
        // was not going to shake.
        s.enter(1.0);
        EXPECT_EQ(FiredTriggers(*s.monkey.Anim), c.monkeyFired) << c.name;
        EXPECT_EQ(FiredTriggers(s.tree).size(), c.treeShakes ? 1u : 0u) << c.name;
        EXPECT_EQ(s.agent.updateRotation(), c.rotationOn) << c.name;
        if (c.lookPoint) {
            EXPECT_NEAR(Yaw(s.monkey.transform()), -90.0f, 0.5f) << c.name;
        }
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines().empty()) << c.name << ": " << log.lines().front();
    }
}

// The passed volume lies at the origin, halfway along the walk, and is not among the monkey's
// waypoints. It has a look point and an entry trigger, so a controller that reacted to any volume
// would turn and eat here.
TEST(WanderMarkers, PassingAnotherWaypointPlaysNothingButLeavingItStill) {
    MarkerScene s;
    auto& passed = s.w.waypoint<WaypointAction>("Passed", {0, 0, 0});
    passed.TriggerString = "Eat";
    passed.ExitTriggerString = "Jump";
    GameObject& look = s.w.world.CreateObject("Look");
    passed.LookAtobj = look;
    s.w.run(1.1);                  // the monkey has chosen its target
    s.monkey.Anim->Play("Probe");  // not the blend tree: leaving fires "Walk"
    ASSERT_TRUE(
        s.w.runUntil([&] { return std::abs(s.monkey.transform().position().z) < 0.2f; }, 5.0));
    EXPECT_TRUE(s.agent.updateRotation());
    // Turned off by hand because passing through left it on; only then can the last check show
    // that leaving turns it on.
    s.agent.updateRotation(false);
    ASSERT_TRUE(s.w.runUntil([&] { return s.monkey.transform().position().z > 1.2f; }, 5.0));
    EXPECT_EQ(FiredTriggers(*s.monkey.Anim), (std::vector<std::string>{"Walk", "Jump"}));
    EXPECT_TRUE(s.agent.updateRotation());
}

TEST(WanderMarkers, LeavingFromTheBlendTreeFiresNoWalk) {
    MarkerScene s;
    s.target.ExitTriggerString = "Jump";
    s.enter();
    FiredTriggers(*s.monkey.Anim);
    // Set before the warp, because the state at the moment of leaving decides whether "Walk" fires
    // as well.
    s.monkey.Anim->Play("Blend Tree");
    s.agent.Warp({0, 0, -2});
    s.w.run(0.1);
    EXPECT_EQ(FiredTriggers(*s.monkey.Anim), std::vector<std::string>{"Jump"});
}

// Neanderthals react to volumes they merely pass, where a monkey reacts on entry only to its
// target. Leaving does not turn the agent's rotation back on; the end of a wait does, as the next
// test shows.
TEST(WanderNeanderthal, AnyWaypointStopsTheTurnAndLeavingFiresItsExitTrigger) {
    NavWorld w;
    auto& target = w.waypoint<game::Waypoint_Action_Neanderthal>("Target", {0, 0, 4});
    auto& passed = w.waypoint<game::Waypoint_Action_Neanderthal>("Passed", {0, 0, 0});
    passed.ExitTriggerString = "Wave";
    passed.TriggerString = "Walk";  // not read by neanderthals
    Nenderthal_Wandering& person =
        AddWanderer(w, "N", {0, 0, -3}, {Ref<GameObject>(target.gameObject())});
    auto* agent = person.gameObject().GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(w.runUntil([&] { return std::abs(person.transform().position().z) < 0.2f; }, 6.0));
    EXPECT_FALSE(agent->updateRotation());
    EXPECT_TRUE(FiredTriggers(*person.Anim).empty());
    ASSERT_TRUE(w.runUntil([&] { return person.transform().position().z > 1.2f; }, 5.0));
    EXPECT_EQ(FiredTriggers(*person.Anim), std::vector<std::string>{"Wave"});
    EXPECT_FALSE(agent->updateRotation());
}

TEST(WanderNeanderthal, TheEndOfAWaitWalksOnUnlessInEitherBlendTree) {
    for (const char* state : {"Blend Tree", "Blend Tree Without_Wood", "Wave"}) {
        NavWorld w;
        GameObject& body = w.character("N", {0, 0, 0}, 1.0f, {"Walk", "Wave"});
        // Replaces the controller that character() gave the body with one that also has the second
        // blend tree as a state, which Play needs below.
        body.GetComponent<engine::Animator>()->controller(
            SpyController({"Walk", "Wave"}, {"Blend Tree Without_Wood"}));
        auto& person = body.AddComponent<Nenderthal_Wandering>();
        person.Anim = body.GetComponent<engine::Animator>();
        w.world.Step(kDt);
        person.Anim->Play(state);
        auto* agent = body.GetComponent<engine::NavMeshAgent>();
        agent->updateRotation(false);
        person.FinishWaitingAtWaypoint();
        EXPECT_TRUE(agent->updateRotation()) << state;
        EXPECT_EQ(FiredTriggers(*person.Anim).size(), std::string(state) == "Wave" ? 1u : 0u)
            << state;
    }
}
