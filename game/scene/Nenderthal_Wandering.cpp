/*
 * Keeps a neanderthal wandering without end: two seconds after Start it sets off, Update watches
 * for arrival, and each finished wait gives back the held waypoint and draws the next. Entering a
 * marker stops the agent from turning the body, and the end of the wait allows it again.
 */
#include "game/scene/Nenderthal_Wandering.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/scene/Waypoint_Action_Neanderthal.h"

namespace game {

void Nenderthal_Wandering::Start() {
    takeAgent(true);
    Invoke("startmovement", 2.0);
}

void Nenderthal_Wandering::startmovement() {
    startWalking();
}

void Nenderthal_Wandering::Update() {
    ShowPace(Anim.get(), agent.get());
    waitOnArrival();
}

void Nenderthal_Wandering::FinishWaitingAtWaypoint() {
    isWaitingAtWaypoint = false;
    if (!IsInBlendTree()) FireTrigger(Anim.get(), "Walk");
    // OnTriggerEnter switched this off; it must be on again before the next walk, or the body
    // would not turn along the path.
    if (agent) agent->updateRotation(true);
    releaseCurrent();
    MoveToRandomWaypoint();
}

void Nenderthal_Wandering::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<Waypoint_Action_Neanderthal>()) return;
    if (agent) agent->updateRotation(false);
}

void Nenderthal_Wandering::OnTriggerExit(engine::Collider& other) {
    fireExitTrigger<Waypoint_Action_Neanderthal>(other);
}

const engine::Operations& Nenderthal_Wandering::operations() const {
    static const engine::Operations table = engine::Operations::of<Nenderthal_Wandering>(
        {{"startmovement", &Nenderthal_Wandering::startmovement},
         {"FinishWaitingAtWaypoint", &Nenderthal_Wandering::FinishWaitingAtWaypoint}});
    return table;
}

}  // namespace game
