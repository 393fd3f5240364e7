/*
 * Drives a monkey from waypoint to waypoint: after a one-second delay it starts walking, and each
 * finished wait gives back the held waypoint and draws another. Update also switches speed and
 * animation with the slope. The trigger callbacks play a waypoint's actions, and a turn to a look
 * point on entry suspends the agent's own turning until a marker is left.
 */
#include "game/scene/Monkey_Controller.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/scene/WaypointAction.h"

namespace game {
using engine::GameObject;
using engine::Ref;

bool Monkey_Controller::HasParameter(std::string_view paramName, const engine::Animator* animator) {
    if (!animator) return false;
    for (const engine::AnimatorParameter& parameter : animator->parameters())
        if (parameter.name == paramName) return true;
    return false;
}

void Monkey_Controller::Start() {
    takeAgent(false);
    Invoke("startwandering", 1.0);
}

void Monkey_Controller::startwandering() {
    startWalking();
}

void Monkey_Controller::Update() {
    ShowPace(Anim.get(), agent.get());
    climbingSwitch();
    waitOnArrival();
}

// The agent's speed doubles as the state, so each trigger fires once per change. With a tree speed
// of 1 and a ground speed of 3, the first pitched frame sees 3 > 1, plays "Climb" and sets 1; the
// next sees 1 > 1 and does nothing. This needs a tree speed below the ground speed.
void Monkey_Controller::climbingSwitch() {
    engine::NavMeshAgent* walker = agent.get();
    if (!walker) return;
    const float pitch = PitchDegrees(transform());
    if (pitch > 0.0f) {
        if (walker->speed() > tree_speed) {
            FireTrigger(Anim.get(), "Climb");
            transform().eulerAngles(glm::vec3(0.0f));
            walker->speed(tree_speed);
        }
    } else if (walker->speed() < ground_Speed) {
        FireTrigger(Anim.get(), "Walk");
        walker->speed(ground_Speed);
    }
}

void Monkey_Controller::FinishWaitingAtWaypoint() {
    isWaitingAtWaypoint = false;
    // Given back before the draw, while it is still the current waypoint.
    releaseCurrent();
    MoveToRandomWaypoint();
}

bool Monkey_Controller::IsInBlendTree() const {
    return InState(Anim.get(), "Blend Tree");
}

bool Monkey_Controller::isCurrentWaypoint(const GameObject& object) const {
    if (!InRange(waypoints, currentWaypointIndex)) return false;
    return waypoints[currentWaypointIndex].get() == &object;
}

void Monkey_Controller::OnTriggerEnter(engine::Collider& other) {
    GameObject& object = other.gameObject();
    WaypointAction* marker = object.GetComponent<WaypointAction>();
    // Waypoints passed on the way are not this monkey's business.
    if (!marker || !isCurrentWaypoint(object)) return;
    engine::Animator* anim = Anim.get();
    FireMarkerTrigger(anim, marker->TriggerString);
    GameObject* look = marker->LookAtobj.get();
    if (!look) return;
    // Otherwise the agent could turn the body back along its path and undo the facing set below.
    if (agent) agent->updateRotation(false);
    FaceHorizontally(transform(), look->transform().position());
    // This is also false for a null animator, so the calls below can use anim without a check of
    // their own.
    if (!HasParameter("Shake", anim)) return;
    anim->SetTrigger("Shake");
    marker->Invoke("ShakeTree", 0.6);
}

void Monkey_Controller::OnTriggerExit(engine::Collider& other) {
    WaypointAction* marker = other.gameObject().GetComponent<WaypointAction>();
    // Unlike entry, leaving reacts to any marker, including one that was only passed.
    if (!marker) return;
    if (!IsInBlendTree()) FireTrigger(Anim.get(), "Walk");
    if (agent) agent->updateRotation(true);
    FireMarkerTrigger(Anim.get(), marker->ExitTriggerString);
}

const engine::Operations& Monkey_Controller::operations() const {
    static const engine::Operations table = engine::Operations::of<Monkey_Controller>(
        {{"startwandering", &Monkey_Controller::startwandering},
         {"FinishWaitingAtWaypoint", &Monkey_Controller::FinishWaitingAtWaypoint}});
    return table;
}

}  // namespace game
