/*
 * Runs the worker's cycle as a state machine over three flags: isWandering, isAtPointA and
 * isAtPointB. When wander() times out it sets isAtPointA; arrival there clears it and plays
 * "Pick", whose event MoveToPointB sets isAtPointB; arrival at the fire clears that and plays
 * "Throw", whose event StartFire schedules startWandering. Between an arrival and the next event
 * no flag is set, and Update gives the worker no destination.
 */
#include "game/scene/Nenderthal_Controller.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/Waypoint_Action_Neanderthal.h"

namespace game {
using engine::GameObject;
using engine::Ref;

namespace {

void show(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->SetActive(true);
}

}  // namespace

void Nenderthal_Controller::Start() {
    takeAgent(true);
    Invoke("startmovement", 2.0);
}

void Nenderthal_Controller::startmovement() {
    startWalking();
}

void Nenderthal_Controller::Update() {
    showWood();
    ShowPace(Anim.get(), agent.get());
    // A wander() that has just timed out returns false with isAtPointA set, so the walk to the
    // wood begins in the same frame.
    if (isWandering && wander()) return;
    // Despite their names, these flags are true on the way to the point and cleared on arrival.
    if (isAtPointA)
        headForPointA();
    else if (isAtPointB)
        headForPointB();
}

void Nenderthal_Controller::showWood() {
    engine::MeshRenderer* wood = Wood_Mesh.get();
    if (wood && wood->enabled() != is_Carrying_Wood) wood->enabled(is_Carrying_Wood);
}

bool Nenderthal_Controller::wander() {
    timer += static_cast<float>(time().deltaTime);
    if (timer >= wanderDuration) {
        // Each wandering phase lasts 15 s longer than the one before. The wander waypoint held
        // now goes back to the pool: the work points become the current ones, and no later wait
        // would release it.
        releaseCurrent();
        timer = 0.0f;
        wanderDuration += 15.0f;
        isWandering = false;
        isAtPointA = true;
        return false;
    }
    waitOnArrival();
    return true;
}

void Nenderthal_Controller::headForPointA() {
    if (agent && !agent->updateRotation()) agent->updateRotation(true);
    // Runs every frame until arrival, and comes before the test so that it measures the way to
    // pointA and not to the last wander waypoint.
    MoveToWaypoint(pointA);
    if (!arrival_.holds(agent.get())) return;
    faceMarkerOf(pointA);
    FireTrigger(Anim.get(), "Pick");
    // Clearing the flag makes the arrival happen once; left set, "Pick" would fire again every
    // frame.
    isAtPointA = false;
    is_Carrying_Wood = true;
    if (engine::MeshRenderer* wood = Wood_Mesh.get()) wood->enabled(true);
}

void Nenderthal_Controller::headForPointB() {
    MoveToWaypoint(pointB);
    if (!arrival_.holds(agent.get())) return;
    faceMarkerOf(pointB);
    FireTrigger(Anim.get(), "Throw");
    isAtPointB = false;
}

void Nenderthal_Controller::faceMarkerOf(const Ref<GameObject>& point) {
    // Turning stays off while the worker picks or throws; MoveToPointB and startWandering switch
    // it on again. Without a marker or look point the worker keeps its heading.
    if (agent) agent->updateRotation(false);
    const GameObject* p = point.get();
    const auto* marker = p ? p->GetComponent<Waypoint_Action_Neanderthal>() : nullptr;
    if (const GameObject* look = marker ? marker->LookAtobj.get() : nullptr)
        FaceHorizontally(transform(), look->transform().position());
}

void Nenderthal_Controller::FinishWaitingAtWaypoint() {
    isWaitingAtWaypoint = false;
    // A wait that ends on the way to the wood or the fire changes nothing else.
    if (!isWandering) return;
    if (!IsInBlendTree()) FireTrigger(Anim.get(), "Walk");
    if (agent) agent->updateRotation(true);
    // The held waypoint goes back before the draw, while it is still the current one.
    releaseCurrent();
    MoveToRandomWaypoint();
}

void Nenderthal_Controller::MoveToPointB() {
    if (agent) agent->updateRotation(true);
    FireTrigger(Anim.get(), "Walk");
    // Only the flag is set here; the next Update starts the walk through headForPointB().
    isAtPointB = true;
}

void Nenderthal_Controller::StartFire() {
    is_Carrying_Wood = false;
    if (engine::MeshRenderer* wood = Wood_Mesh.get()) wood->enabled(false);
    show(Wood_Fire_Area);
    FireTrigger(Anim.get(), "SetFire");
    // No flag is set during this delay, so the worker stays at the fire until startWandering runs.
    Invoke("startWandering", 3.2);
}

void Nenderthal_Controller::SetFireObjectON() {
    show(Fire);
}

void Nenderthal_Controller::startWandering() {
    if (agent) agent->updateRotation(true);
    // No waypoint is drawn here: Update returns to wander(), whose timer was zeroed when the last
    // wandering ended, and the next draw follows a finished wait.
    isWandering = true;
}

void Nenderthal_Controller::OnTriggerEnter(engine::Collider& other) {
    // Markers met while working are ignored, so the agent keeps turning along its path to the wood
    // or the fire.
    if (!other.gameObject().GetComponent<Waypoint_Action_Neanderthal>() || !isWandering) return;
    if (agent) agent->updateRotation(false);
}

void Nenderthal_Controller::OnTriggerExit(engine::Collider& other) {
    fireExitTrigger<Waypoint_Action_Neanderthal>(other);
}

const engine::Operations& Nenderthal_Controller::operations() const {
    // Animation events and Invoke reach these methods by their strings, so a renamed entry must be
    // renamed there too.
    static const engine::Operations table = engine::Operations::of<Nenderthal_Controller>(
        {{"startmovement", &Nenderthal_Controller::startmovement},
         {"FinishWaitingAtWaypoint", &Nenderthal_Controller::FinishWaitingAtWaypoint},
         {"MoveToPointB", &Nenderthal_Controller::MoveToPointB},
         {"StartFire", &Nenderthal_Controller::StartFire},
         {"SetFireObjectON", &Nenderthal_Controller::SetFireObjectON},
         {"startWandering", &Nenderthal_Controller::startWandering}});
    return table;
}

}  // namespace game
