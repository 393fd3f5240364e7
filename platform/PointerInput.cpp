/*
 * Turns SDL mouse and finger events into one stream of down, move and up in screen points and
 * queues them on the EventSystem. Handle passes each event to Translate, which picks press, move
 * or release. One pointer is followed at a time: held_ lasts from an accepted press to its
 * release, and byTouch_ with finger_ tells whose it is.
 */
#include "platform/PointerInput.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSpace.h"
#include "platform/Letterbox.h"

namespace platform {

glm::vec2 PointerInput::toScreen(glm::vec2 windowPoint, glm::vec2 windowSize) const {
    return Letterbox::Fit(windowSize, screen_).ToReference(windowPoint, windowSize.y);
}

std::optional<PointerInput::Event> PointerInput::press(glm::vec2 point) {
    // A press outside the screen leaves held_ false, so its later moves and release are dropped
    // too.
    if (!Letterbox::OnScreen(point, screen_)) return std::nullopt;
    held_ = true;
    return Event{Kind::Down, point};
}

std::optional<PointerInput::Event> PointerInput::move(glm::vec2 point) {
    if (!held_) return std::nullopt;
    // A drag may leave the screen but its points stay on the edge: (-20, 500) becomes (0, 500).
    return Event{Kind::Move, glm::clamp(point, glm::vec2(0.0f), screen_)};
}

std::optional<PointerInput::Event> PointerInput::release(glm::vec2 point) {
    if (!held_) return std::nullopt;
    held_ = false;
    return Event{Kind::Up, glm::clamp(point, glm::vec2(0.0f), screen_)};
}

std::optional<PointerInput::Event> PointerInput::Translate(const SDL_Event& e, glm::vec2 windowSize,
                                                           glm::vec2 screen) {
    screen_ = screen;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event under this id; taking both would count
            // it twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || held_)
                return std::nullopt;
            byTouch_ = false;
            return press(toScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                  windowSize));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || byTouch_) return std::nullopt;
            return move(toScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                                 windowSize));
        case SDL_MOUSEBUTTONUP:
            // While a finger holds the pointer, a mouse release must not end its press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                byTouch_)
                return std::nullopt;
            return release(toScreen(
                {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, windowSize));
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || held_) return std::nullopt;
            {
                // SDL gives finger positions as fractions of the window: (0.5, 0.25) in 400 x 800
                // is the point (200, 200).
                auto down =
                    press(toScreen(glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize, windowSize));
                // The finger is remembered only once its press counts, so a touch beside the
                // screen does not lock out the mouse.
                if (down) {
                    byTouch_ = true;
                    finger_ = e.tfinger.fingerId;
                }
                return down;
            }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Other fingers are ignored until the one that pressed lifts.
            if (!byTouch_ || e.tfinger.fingerId != finger_ ||
                e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return std::nullopt;
            const glm::vec2 p =
                toScreen(glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize, windowSize);
            if (e.type == SDL_FINGERMOTION) return move(p);
            auto up = release(p);
            byTouch_ = false;
            return up;
        }
        default:
            return std::nullopt;
    }
}

void PointerInput::Handle(const SDL_Event& e, glm::vec2 windowSize, engine::EventSystem* events) {
    const glm::vec2 screen = events ? events->screenSize() : engine::kReferenceResolution;
    // Translates even without an EventSystem, so held_ and byTouch_ keep up with the device; the
    // result is then dropped.
    const std::optional<Event> event = Translate(e, windowSize, screen);
    if (!event || !events) return;
    switch (event->kind) {
        case Kind::Down:
            events->QueuePointerDown(event->point);
            break;
        case Kind::Move:
            events->QueuePointerMove(event->point);
            break;
        case Kind::Up:
            events->QueuePointerUp(event->point);
            break;
    }
}

}  // namespace platform
