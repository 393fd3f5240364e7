#include "game/scene/Nenderthal_Wandering.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/scene/Waypoint_Action_Neanderthal.h"

namespace game {
using engine::GameObject;
using engine::Ref;

WaypointReservations<Nenderthal_Wandering>& Nenderthal_Wandering::reservedWaypoints(
    engine::World& world) {
    return world.Service<WaypointReservations<Nenderthal_Wandering>>();
}

void Nenderthal_Wandering::Start() {
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (agent) {
        agent->speed(ground_Speed);
        agent->autoBraking(false);
    }
    Invoke("startmovement", 2.0);
}

void Nenderthal_Wandering::startmovement() {
    if (!waypoints.empty()) MoveToRandomWaypoint();
}

void Nenderthal_Wandering::Update() {
    ShowPace(Anim.get(), agent.get());
    if (isWaitingAtWaypoint || !arrival_.holds(agent.get())) return;
    isWaitingAtWaypoint = true;
    Invoke("FinishWaitingAtWaypoint", waypointWaitTime);
}

void Nenderthal_Wandering::MoveToRandomWaypoint() {
    // With every waypoint held, it keeps going where it was going.
    const Ref<GameObject> next = RandomFreeWaypoint(
        waypoints, random(), [this](const Ref<GameObject>& w) { return IsWaypointAvailable(w); });
    if (next) MoveToWaypoint(next);
}

void Nenderthal_Wandering::MoveToWaypoint(const Ref<GameObject>& waypoint) {
    ReserveWaypoint(waypoint);
    if (agent && waypoint) arrival_.SetDestination(*agent, waypoint->transform().position());
    currentWaypointIndex = IndexOf(waypoints, waypoint);
}

bool Nenderthal_Wandering::IsWaypointAvailable(const Ref<GameObject>& waypoint) {
    return !reservedWaypoints(world()).has(waypoint);
}

void Nenderthal_Wandering::ReserveWaypoint(const Ref<GameObject>& waypoint) {
    reservedWaypoints(world()).reserve(waypoint, *this);
}

void Nenderthal_Wandering::ReleaseWaypoint(const Ref<GameObject>& waypoint) {
    reservedWaypoints(world()).release(waypoint);
}

void Nenderthal_Wandering::FinishWaitingAtWaypoint() {
    isWaitingAtWaypoint = false;
    if (!IsInBlendTree()) FireTrigger(Anim.get(), "Walk");
    if (agent) agent->updateRotation(true);
    if (InRange(waypoints, currentWaypointIndex)) ReleaseWaypoint(waypoints[currentWaypointIndex]);
    MoveToRandomWaypoint();
}

bool Nenderthal_Wandering::IsInBlendTree() const {
    return InState(Anim.get(), "Blend Tree", "Blend Tree Without_Wood");
}

void Nenderthal_Wandering::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<Waypoint_Action_Neanderthal>()) return;
    if (agent) agent->updateRotation(false);
}

void Nenderthal_Wandering::OnTriggerExit(engine::Collider& other) {
    if (auto* marker = other.gameObject().GetComponent<Waypoint_Action_Neanderthal>())
        FireMarkerTrigger(Anim.get(), marker->ExitTriggerString);
}

const engine::Operations& Nenderthal_Wandering::operations() const {
    static const engine::Operations table = engine::Operations::of<Nenderthal_Wandering>(
        {{"startmovement", &Nenderthal_Wandering::startmovement},
         {"FinishWaitingAtWaypoint", &Nenderthal_Wandering::FinishWaitingAtWaypoint}});
    return table;
}

}  // namespace game
