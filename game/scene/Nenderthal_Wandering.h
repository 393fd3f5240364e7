#pragma once
// Nenderthal_Wandering: a neanderthal that only wanders: from waypoint to waypoint on the
// navigation mesh, a wait at each, and the exit trigger of the waypoint it leaves. Its class
// keeps its own map of held waypoints, apart from the monkeys'.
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

class Nenderthal_Wandering : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::NavMeshAgent> agent;
    float waypointWaitTime = 2.0f;
    float ground_Speed = 0.0f;
    bool isWaitingAtWaypoint = false;
    Waypoints waypoints;
    int currentWaypointIndex = -1;

    // The class-wide map of who holds which waypoint, in this world.
    static WaypointReservations<Nenderthal_Wandering>& reservedWaypoints(engine::World& world);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void startmovement();
    void MoveToRandomWaypoint();
    void MoveToWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    bool IsWaypointAvailable(const engine::Ref<engine::GameObject>& waypoint);
    void ReserveWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    void ReleaseWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    void FinishWaitingAtWaypoint();
    bool IsInBlendTree() const;

    const engine::Operations& operations() const override;

private:
    ArrivalCheck arrival_;
};

}  // namespace game
