/*
 * Moves a character between waypoints: a random free one is held, given to the agent as its
 * destination and remembered by its index; on arrival a delayed call by name is scheduled to end
 * the wait. Derived classes decide what holding means through isFree, hold and letGo.
 */
#include "game/scene/WaypointWalker.h"

#include "engine/nav/NavMeshAgent.h"

namespace game {
using engine::GameObject;
using engine::Ref;

void WaypointWalker::takeAgent(bool atGroundSpeed) {
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!agent) return;
    if (atGroundSpeed) agent->speed(ground_Speed);
    agent->autoBraking(false);
    // Out of sight its crowd steps seldom, but on the frame the walk ends.
    agent->arrivalDistance(kArrivalDistance);
}

void WaypointWalker::startWalking() {
    if (!waypoints.empty()) MoveToRandomWaypoint();
}

void WaypointWalker::MoveToRandomWaypoint() {
    const Ref<GameObject> next = RandomFreeWaypoint(
        waypoints, ambientRandom(), [this](const Ref<GameObject>& w) { return isFree(w); });
    // The draw comes before the wandering test, so it also happens for a character that then stays
    // put.
    if (next && wandering()) MoveToWaypoint(next);
}

void WaypointWalker::MoveToWaypoint(const Ref<GameObject>& waypoint) {
    hold(waypoint);
    if (agent && waypoint) arrival_.SetDestination(*agent, waypoint->transform().position());
    currentWaypointIndex = IndexOf(waypoints, waypoint);
}

bool WaypointWalker::IsInBlendTree() const {
    return InState(Anim.get(), "Blend Tree", "Blend Tree Without_Wood");
}

void WaypointWalker::waitOnArrival() {
    // The flag keeps repeated calls during one wait from scheduling its end twice.
    if (isWaitingAtWaypoint || !arrival_.holds(agent.get())) return;
    isWaitingAtWaypoint = true;
    Invoke("FinishWaitingAtWaypoint", waypointWaitTime);
}

void WaypointWalker::releaseCurrent() {
    if (InRange(waypoints, currentWaypointIndex)) letGo(waypoints[currentWaypointIndex]);
}

}  // namespace game
