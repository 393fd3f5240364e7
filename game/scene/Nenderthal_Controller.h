#pragma once
// Nenderthal_Controller: the neanderthal worker. It wanders for a while (10 s the first time,
// 15 s longer each cycle), then fetches wood from pointA, carries it to the fire place at
// pointB, throws it on and lights the fire. Its animations send it on: the pick animation calls
// MoveToPointB, the throw animation StartFire, the fire-lighting animation SetFireObjectON.
// Its class keeps its own map of held waypoints.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/scene/ArrivalCheck.h"
#include "game/scene/WaypointReservations.h"
#include "game/scene/WaypointSteps.h"

namespace engine {
class Animator;
class MeshRenderer;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Nenderthal_Controller : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::NavMeshAgent> agent;
    float waypointWaitTime = 2.0f;
    float ground_Speed = 0.0f;
    bool isWaitingAtWaypoint = false;
    Waypoints waypoints;
    int currentWaypointIndex = -1;
    bool is_Carrying_Wood = false;
    engine::Ref<engine::MeshRenderer> Wood_Mesh;
    bool isWandering = true;
    bool isAtPointA = false;
    bool isAtPointB = false;
    float wanderDuration = 10.0f;
    float timer = 0.0f;
    engine::Ref<engine::GameObject> Wood_Fire_Area;
    engine::Ref<engine::GameObject> Fire;
    engine::Ref<engine::GameObject> pointA;  // wood pick-up
    engine::Ref<engine::GameObject> pointB;  // fire place

    // The class-wide map of who holds which waypoint, in this world.
    static WaypointReservations<Nenderthal_Controller>& reservedWaypoints(engine::World& world);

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
    // Bound to events of the worker's animations.
    void MoveToPointB();
    void StartFire();
    void SetFireObjectON();
    void startWandering();

    const engine::Operations& operations() const override;

private:
    void showWood();
    // Returns whether the step ends with the wandering.
    bool wander();
    void headForPointA();
    void headForPointB();
    // Stops turning with the path and faces the look point of the point's marker.
    void faceMarkerOf(const engine::Ref<engine::GameObject>& point);
    ArrivalCheck arrival_;
};

}  // namespace game
