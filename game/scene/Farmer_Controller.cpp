/*
 * Alternates between wandering and a work route, one step per Update. wander() counts the timer up
 * and, when it runs out, sends the farmer to the first route point; followRoute() then watches for
 * each point to be reached, and reachRoutePoint() moves on to the next. After the last point
 * endWorkCycle() picks the next task and returns to wandering. isWandering and isFollowingPoints
 * change together and hold opposite values.
 */
#include "game/scene/Farmer_Controller.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/scene/Waypoint_Action_Farmer.h"

namespace game {
using engine::GameObject;
using engine::Ref;

namespace {
// Route points are reached by straight-line distance, height included.
constexpr float kRoutePointReach = 0.1f;
}  // namespace

void Farmer_Controller::Start() {
    takeAgent(true);
    // A full wander timer: the first work cycle begins on the first frame.
    timer = wanderDuration;
    startmovement();
}

void Farmer_Controller::startmovement() {
    startWalking();
}

void Farmer_Controller::MoveToPredefinedPoint() {
    if (InRange(predefinedPoints, predefinedPointIndex))
        MoveToWaypoint(predefinedPoints[predefinedPointIndex]);
}

void Farmer_Controller::Update() {
    ShowPace(Anim.get(), agent.get());
    // When the wandering time runs out wander() returns false, so the route is already looked at
    // in the same frame.
    if (isWandering && wander()) return;
    followRoute();
}

bool Farmer_Controller::wander() {
    if (agent && agent->speed() != ground_Speed) agent->speed(ground_Speed);
    timer += static_cast<float>(time().deltaTime);
    if (timer >= wanderDuration) {
        timer = 0.0f;
        isWandering = false;
        isFollowingPoints = true;
        predefinedPointIndex = 0;
        MoveToPredefinedPoint();
        return false;
    }
    waitOnArrival();
    return true;
}

void Farmer_Controller::followRoute() {
    if (!isFollowingPoints || !agent || agent->pathPending()) return;
    if (!InRange(predefinedPoints, predefinedPointIndex)) return;
    const GameObject* point = predefinedPoints[predefinedPointIndex].get();
    if (!point) return;
    // The straight line, not the agent's remaining distance: a point off the walkable surface
    // holds the cycle there.
    if (glm::distance(transform().position(), point->transform().position()) >= kRoutePointReach)
        return;
    reachRoutePoint();
}

void Farmer_Controller::reachRoutePoint() {
    // The farming speed starts at the first point reached, so the walk there is still at ground
    // speed; wander() sets ground speed again. followRoute() has already made sure that there is
    // an agent.
    if (agent->speed() != Farming_Speed) agent->speed(Farming_Speed);
    // Only the first point starts the task, so its trigger fires once per cycle.
    if (predefinedPointIndex == 0) {
        Is_StartedFarming = true;
        if (farmingState == 2) FireTrigger(Anim.get(), "Mowing");
        if (farmingState == 1) FireTrigger(Anim.get(), "Watering");
        if (farmingState == 0) FireTrigger(Anim.get(), "Sowing");
    }
    // With three points the index becomes 1 and 2, each sending the farmer on, and then 3, which
    // ends the cycle; wander() sets it back to 0.
    ++predefinedPointIndex;
    if (predefinedPointIndex < static_cast<int>(predefinedPoints.size())) {
        MoveToPredefinedPoint();
        return;
    }
    endWorkCycle();
}

void Farmer_Controller::endWorkCycle() {
    // The flags change before the draw below, because wandering() reads isFollowingPoints to
    // decide whether the farmer walks to the waypoint drawn. The timer was zeroed when the work
    // began, so the new wandering lasts its full time.
    isWandering = true;
    isFollowingPoints = false;
    farmingState = farmingState == 2 ? 0 : farmingState + 1;
    FireTrigger(Anim.get(), "Walk");
    MoveToRandomWaypoint();
    Is_StartedFarming = false;
}

void Farmer_Controller::FinishWaitingAtWaypoint() {
    isWaitingAtWaypoint = false;
    // A wait that ends during a work cycle changes nothing else.
    if (isFollowingPoints) return;
    if (!IsInBlendTree()) FireTrigger(Anim.get(), "Walk");
    MoveToRandomWaypoint();
}

void Farmer_Controller::OnTriggerEnter(engine::Collider& /*other*/) {}

void Farmer_Controller::OnTriggerExit(engine::Collider& other) {
    fireExitTrigger<Waypoint_Action_Farmer>(other);
}

const engine::Operations& Farmer_Controller::operations() const {
    // Built on the first call and shared by all farmers.
    static const engine::Operations table = engine::Operations::of<Farmer_Controller>(
        {{"startmovement", &Farmer_Controller::startmovement},
         {"FinishWaitingAtWaypoint", &Farmer_Controller::FinishWaitingAtWaypoint}});
    return table;
}

}  // namespace game
