/*
 * Each action queues its event, if the world has an event system, and then runs a frame for the
 * game to respond in. Drag and Click are built from Down, MoveTo and Up, which share the last
 * position.
 */
#include "app/PointerDriver.h"

#include "app/Game.h"
#include "engine/ui/EventSystem.h"

namespace app {

void PointerDriver::frame() {
    game_.Frame(game_.options().dt);
}

void PointerDriver::Down(glm::vec2 screenPoint) {
    if (auto* events = engine::EventSystem::Of(game_.world()))
        events->QueuePointerDown(screenPoint);
    position_ = screenPoint;
    held_ = true;
    frame();
}

void PointerDriver::MoveTo(glm::vec2 screenPoint) {
    // Kept aside because position_ changes in the loop: from x 0 to 80 the steps are 10, 20 and so
    // on to 80.
    const glm::vec2 from = position_;
    for (int i = 1; i <= kMoveSteps; ++i) {
        position_ = from + (screenPoint - from) * (static_cast<float>(i) / kMoveSteps);
        if (auto* events = engine::EventSystem::Of(game_.world()))
            events->QueuePointerMove(position_);
        frame();
    }
}

void PointerDriver::Up() {
    if (auto* events = engine::EventSystem::Of(game_.world())) events->QueuePointerUp(position_);
    held_ = false;
    frame();
}

void PointerDriver::Drag(glm::vec2 from, glm::vec2 to) {
    Down(from);
    MoveTo(to);
    Up();
}

void PointerDriver::Click(glm::vec2 screenPoint) {
    Down(screenPoint);
    Up();
}

}  // namespace app
