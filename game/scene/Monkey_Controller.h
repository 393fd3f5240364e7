#pragma once
// Monkey_Controller: a monkey that walks from waypoint to waypoint on the navigation mesh, waits
// at each, and plays the waypoint's actions: an entry trigger, a turn to its look point and a
// shake of its tree. Pitched (climbing a tree's slope) it slows to its tree speed and plays
// "Climb"; level again, it walks at its ground speed. Monkeys hold their waypoints in a map of
// their class, so no two head for the same one.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/scene/ArrivalCheck.h"
#include "game/scene/WaypointReservations.h"
#include "game/scene/WaypointSteps.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Monkey_Controller : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::NavMeshAgent> agent;
    float waypointWaitTime = 2.0f;
    float ground_Speed = 0.0f;
    float tree_speed = 0.0f;
    bool isWaitingAtWaypoint = false;
    Waypoints waypoints;
    int currentWaypointIndex = -1;

    // The class-wide map of who holds which waypoint, in this world.
    static WaypointReservations<Monkey_Controller>& reservedWaypoints(engine::World& world);

    // Whether the controller has a parameter of exactly this name; false without a controller.
    static bool HasParameter(std::string_view paramName, const engine::Animator* animator);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void startwandering();
    void MoveToRandomWaypoint();
    void MoveToWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    bool IsWaypointAvailable(const engine::Ref<engine::GameObject>& waypoint);
    void ReserveWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    void ReleaseWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    void FinishWaitingAtWaypoint();
    bool IsInBlendTree() const;

    const engine::Operations& operations() const override;

private:
    void climbingSwitch();
    void arrivalTest();
    bool isCurrentWaypoint(const engine::GameObject& object) const;
    ArrivalCheck arrival_;
};

}  // namespace game
