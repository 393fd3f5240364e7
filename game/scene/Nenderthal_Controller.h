#pragma once
// Nenderthal_Controller: the neanderthal worker. It wanders for a while (10 s the first time,
// 15 s longer each cycle), then fetches wood from pointA, carries it to the fire place at
// pointB, throws it on and lights the fire. Its animations send it on: the pick animation calls
// MoveToPointB, the throw animation StartFire, the fire-lighting animation SetFireObjectON.
// Its class keeps its own map of held waypoints.
#include "game/scene/ReservingWalker.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Nenderthal_Controller : public ReservingWalker<Nenderthal_Controller> {
public:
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

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void startmovement();
    void FinishWaitingAtWaypoint();
    // Bound to events of the worker's animations.
    void MoveToPointB();
    void StartFire();
    void SetFireObjectON();
    void startWandering();

    const engine::Operations& operations() const override;

protected:
    // The draw happens while working too; only a wanderer walks to what it drew.
    bool wandering() const override { return isWandering; }

private:
    void showWood();
    // Returns whether the step ends with the wandering.
    bool wander();
    void headForPointA();
    void headForPointB();
    // Stops turning with the path and faces the look point of the point's marker.
    void faceMarkerOf(const engine::Ref<engine::GameObject>& point);
};

}  // namespace game
