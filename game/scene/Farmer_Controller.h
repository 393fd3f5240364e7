#pragma once
// Farmer_Controller: the farmer wanders between waypoints for a while, then walks its route
// through the sunflower patches doing the task of the cycle (sowing, then watering, then
// mowing), and wanders again with the next task. The first work cycle begins on the first
// frame. The patches read isFollowingPoints, Is_StartedFarming and farmingState as it passes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/scene/ArrivalCheck.h"
#include "game/scene/WaypointSteps.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Farmer_Controller : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::NavMeshAgent> agent;
    float waypointWaitTime = 2.0f;
    float ground_Speed = 0.0f;
    float Farming_Speed = 0.0f;
    bool isWaitingAtWaypoint = false;
    Waypoints waypoints;
    int currentWaypointIndex = -1;
    bool isWandering = true;
    bool isFollowingPoints = false;
    float wanderDuration = 20.0f;
    float timer = 0.0f;
    Waypoints predefinedPoints;  // the route, in order
    int predefinedPointIndex = 0;
    int farmingState = 0;  // 0 sowing, 1 watering, 2 mowing
    bool Is_StartedFarming = false;
    engine::Template Sunflower_Mowing_Particle;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void startmovement();
    void MoveToRandomWaypoint();
    void MoveToWaypoint(const engine::Ref<engine::GameObject>& waypoint);
    void MoveToPredefinedPoint();
    void FinishWaitingAtWaypoint();
    bool IsInBlendTree() const;

    const engine::Operations& operations() const override;

private:
    // Returns whether the farmer is still wandering after this frame's share of it.
    bool wander();
    void followRoute();
    void reachRoutePoint();
    void endWorkCycle();
    ArrivalCheck arrival_;
};

}  // namespace game
