#pragma once
// WaypointWalker: what every waypoint character shares (the monkeys, both kinds of neanderthal
// and the farmer): its agent and controller, its waypoints and the one it heads for, choosing a
// waypoint at random among the free ones, walking to it, and the arrival test that starts a wait
// of waypointWaitTime ended by the delayed call "FinishWaitingAtWaypoint". A class whose
// characters hold their waypoints keeps its own map (ReservingWalker); the farmer holds none.
//
// Lifetime: the base of a behaviour; its agent is looked up at the character's start.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/scene/ArrivalCheck.h"
#include "game/scene/WaypointSteps.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class WaypointWalker : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::NavMeshAgent> agent;
    float waypointWaitTime = 2.0f;
    float ground_Speed = 0.0f;
    bool isWaitingAtWaypoint = false;
    Waypoints waypoints;
    int currentWaypointIndex = -1;

    // Draws a waypoint among the free ones and walks to it, if the character wanders now; with
    // none free, it keeps going where it was going.
    void MoveToRandomWaypoint();
    // Holds the waypoint (where the class holds any), heads for it and makes it the current one.
    void MoveToWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    // "Blend Tree" or "Blend Tree Without_Wood" (a monkey knows only the first).
    virtual bool IsInBlendTree() const;

protected:
    // At start: the character's own agent, without braking, at its ground speed if asked.
    void takeAgent(bool atGroundSpeed);
    // The first choice, made by each class's start (its name differs from class to class).
    void startWalking();
    // On arrival, waits at the waypoint: the delayed call of "FinishWaitingAtWaypoint".
    void waitOnArrival();
    // Lets the current waypoint go, if it is one of the character's own.
    void releaseCurrent();
    // Fires the exit trigger of a waypoint of the given marker kind being left.
    template <class Marker>
    void fireExitTrigger(engine::Collider& other) {
        if (auto* marker = other.gameObject().GetComponent<Marker>())
            FireMarkerTrigger(Anim.get(), marker->ExitTriggerString);
    }

    // Whether a waypoint drawn now is walked to (the workers draw while working too).
    virtual bool wandering() const { return true; }
    // The class's map of held waypoints; a class that holds none keeps these as they are.
    virtual bool isFree(const engine::Ref<engine::GameObject>& /*waypoint*/) { return true; }
    virtual void hold(const engine::Ref<engine::GameObject>& /*waypoint*/) {}
    virtual void letGo(const engine::Ref<engine::GameObject>& /*waypoint*/) {}

    ArrivalCheck arrival_;
};

}  // namespace game
