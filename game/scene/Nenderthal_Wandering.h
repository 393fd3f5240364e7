#pragma once
// Nenderthal_Wandering: a neanderthal that only wanders: from waypoint to waypoint on the
// navigation mesh, a wait at each, and the exit trigger of the waypoint it leaves. Its class
// keeps its own map of held waypoints, apart from the monkeys'.
#include "game/scene/ReservingWalker.h"

namespace game {

class Nenderthal_Wandering : public ReservingWalker<Nenderthal_Wandering> {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void startmovement();
    void FinishWaitingAtWaypoint();

    const engine::Operations& operations() const override;
};

}  // namespace game
