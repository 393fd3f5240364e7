#pragma once
// Input: the state of the primary pointer as the event system saw it in this frame's input
// phase. Owned by the EventSystem (EventSystem::Of(world)->input()); read it from per-frame steps.
// The pointer taken is the first one pressed; others are ignored until it is released.
#include <glm/glm.hpp>

namespace engine {

class Input {
public:
    // Whether the primary pointer is held down.
    bool pointerHeld() const { return held_; }
    // Whether its press began in this frame (also when it was released in the same frame).
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    // The last known pointer position, in screen pixels from the bottom-left corner.
    glm::vec2 pointerPosition() const { return position_; }

private:
    friend class EventSystem;
    void beginFrame() { pressed_ = released_ = false; }
    void press(glm::vec2 p) {
        held_ = pressed_ = true;
        position_ = p;
    }
    void move(glm::vec2 p) { position_ = p; }
    void release(glm::vec2 p) {
        held_ = false;
        released_ = true;
        position_ = p;
    }

    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    glm::vec2 position_{0.0f};
};

}  // namespace engine
