#pragma once
// Farmer_Controller: the farmer wanders between waypoints for a while, then walks its route
// through the sunflower patches doing the task of the cycle (sowing, then watering, then
// mowing), and wanders again with the next task. The first work cycle begins on the first
// frame. The patches read isFollowingPoints, Is_StartedFarming and farmingState as it passes.
#include "engine/core/Template.h"
#include "game/scene/WaypointWalker.h"

namespace game {

// The farmer holds no waypoints: any wander waypoint can be chosen at any time.
class Farmer_Controller : public WaypointWalker {
public:
    float Farming_Speed = 0.0f;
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
    void MoveToPredefinedPoint();
    void FinishWaitingAtWaypoint();

    const engine::Operations& operations() const override;

protected:
    // Only a wandering farmer walks to the waypoint it draws.
    bool wandering() const override { return !isFollowingPoints; }

private:
    // Returns whether the farmer is still wandering after this frame's share of it.
    bool wander();
    void followRoute();
    void reachRoutePoint();
    void endWorkCycle();
};

}  // namespace game
