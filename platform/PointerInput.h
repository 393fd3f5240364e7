#pragma once
// PointerInput: turns SDL mouse and touch events into the event system's pointer presses, moves
// and releases at screen points of the game's screen (1080 x 1920 unless the event system says
// otherwise), letterboxed into the window as the frame is drawn. The left mouse
// button and the first finger down are the one pointer; other buttons and fingers are ignored
// while it is held, and so are SDL's touch/mouse echoes of each other. A press on the bars
// outside the screen is ignored; a held pointer that leaves the screen is kept at its edge.
#include <SDL.h>

#include <glm/glm.hpp>
#include <optional>

namespace engine {
class EventSystem;
}

namespace platform {

class PointerInput {
public:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        glm::vec2 point;  // screen pixels, from the bottom-left, y up
    };

    // The pointer event an SDL event makes, given the window's size in its own coordinates.
    std::optional<Event> Translate(const SDL_Event& e, glm::vec2 windowSize,
                                   glm::vec2 screen = {1080.0f, 1920.0f});
    // Translates and queues it on the event system (when there is one).
    void Handle(const SDL_Event& e, glm::vec2 windowSize, engine::EventSystem* events);
    bool held() const { return held_; }

private:
    std::optional<Event> press(glm::vec2 point);
    std::optional<Event> move(glm::vec2 point);
    std::optional<Event> release(glm::vec2 point);
    glm::vec2 toScreen(glm::vec2 windowPoint, glm::vec2 windowSize) const;

    glm::vec2 screen_{1080.0f, 1920.0f};  // during Translate
    bool held_ = false;
    bool byTouch_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace platform
