#pragma once
// Monkey_Controller: a monkey that walks from waypoint to waypoint on the navigation mesh, waits
// at each, and plays the waypoint's actions: an entry trigger, a turn to its look point and a
// shake of its tree. Pitched (climbing a tree's slope) it slows to its tree speed and plays
// "Climb"; level again, it walks at its ground speed. Monkeys hold their waypoints in a map of
// their class, so no two head for the same one.
#include <string_view>

#include "game/scene/ReservingWalker.h"

namespace game {

class Monkey_Controller : public ReservingWalker<Monkey_Controller> {
public:
    float tree_speed = 0.0f;

    // Whether the controller has a parameter of exactly this name; false without a controller.
    static bool HasParameter(std::string_view paramName, const engine::Animator* animator);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void startwandering();
    void FinishWaitingAtWaypoint();
    bool IsInBlendTree() const override;

    const engine::Operations& operations() const override;

private:
    void climbingSwitch();
    bool isCurrentWaypoint(const engine::GameObject& object) const;
};

}  // namespace game
