// Mouse and touch events become one pointer in reference screen points, letterboxed.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/PointerInput.h"

using platform::PointerInput;

namespace {

// Builds SDL events by hand, with no window or device, and checks the pointer that comes out of
// them. The two makers here fill in the event fields, and run passes a list of events through one
// PointerInput and writes each result as text, so a whole gesture is compared as a list of
// strings. SDL counts y downwards while the reference screen counts it upwards from the bottom, so
// the expected heights are flipped.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse. The touch
// id is there so a case can pass SDL_MOUSE_TOUCHID, which marks a touch SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// Feeds the events and writes what comes out: "D x y", "M x y", "U x y" or "-".
std::vector<std::string> run(const std::vector<SDL_Event>& events, glm::vec2 window) {
    // A new translator for each run, so a pointer left held by one case cannot leak into the next;
    // within a run the state carries from event to event.
    PointerInput input;
    std::vector<std::string> out;
    for (const SDL_Event& e : events) {
        const auto p = input.Translate(e, window);
        if (!p) {
            // An ignored event still gets an entry, which keeps the output in step with the
            // events.
            out.push_back("-");
            continue;
        }
        const char kind = p->kind == PointerInput::Kind::Down   ? 'D'
                          : p->kind == PointerInput::Kind::Move ? 'M'
                                                                : 'U';
        out.push_back(std::string(1, kind) + " " + std::to_string(static_cast<int>(p->point.x)) +
                      " " + std::to_string(static_cast<int>(p->point.y)));
    }
    return out;
}

}  // namespace

TEST(PointerInput, LetterboxKeepsTheShapeAndCentres) {
    // Height is the tighter side: 960 / 1920 = 0.5. The picture is then 540 wide, and the 460 left
    // over is split into two bars of 230.
    const platform::Letterbox wide = platform::Letterbox::Fit({1000, 960});
    EXPECT_FLOAT_EQ(wide.scale, 0.5f);
    EXPECT_FLOAT_EQ(wide.offset.x, 230.0f);
    EXPECT_FLOAT_EQ(wide.offset.y, 0.0f);
    // Here the width decides, 540 / 1080 = 0.5, and the picture's 960 of 1200 leaves 120 above and
    // below. Window y 120 is therefore the picture's top edge, reference y 1920.
    const platform::Letterbox tall = platform::Letterbox::Fit({540, 1200});
    EXPECT_FLOAT_EQ(tall.offset.y, 120.0f);
    EXPECT_EQ(tall.ToReference({270, 120}, 1200), glm::vec2(540, 1920)) << "top centre";
}

TEST(PointerInput, MouseAndTouchMakeOnePointer) {
    const glm::vec2 window{540, 960};  // half the reference size, no bars
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    };
    // At scale 0.5 a mouse at (10, 20) becomes x 10 / 0.5 = 20 and y (960 - 20) / 0.5 = 1880. A
    // finger at (0.25, 0.5) is pixel (135, 480), so (270, 960).
    const Case cases[] = {
        {"a mouse click, y flipped",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEMOTION, 30, 40),
          mouse(SDL_MOUSEBUTTONUP, 30, 40)},
         {"D 20 1880", "M 60 1840", "U 60 1840"}},
        {"hover and other buttons are not the pointer",
         {mouse(SDL_MOUSEMOTION, 5, 5), mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
         {"-", "-"}},
        {"the first finger leads; a second is ignored until the first lifts",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
          finger(SDL_FINGERUP, 7, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f)},
         {"D 540 960", "-", "-", "-", "U 270 960", "D 0 0"}},
        {"SDL's mouse echo of a touch and touch echo of a mouse are dropped",
         {mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {"-", "-"}},
        {"the mouse does nothing while a finger holds the pointer",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONUP, 0, 0),
          mouse(SDL_MOUSEMOTION, 0, 0), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         {"D 540 960", "-", "-", "U 540 960"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.events, window), c.expected) << c.what;
}

TEST(PointerInput, BarsTakeNoPressAndAHeldPointerStaysOnScreen) {
    const glm::vec2 window{1000, 960};  // bars 230 wide left and right
    // The picture spans x 230 to 770, so the press at 100 lands in a bar. Its release at 300 is
    // inside the picture but gives nothing either, since no press was taken.
    EXPECT_EQ(
        run({mouse(SDL_MOUSEBUTTONDOWN, 100, 500), mouse(SDL_MOUSEBUTTONUP, 300, 500)}, window),
        (std::vector<std::string>{"-", "-"}));
    // Once held, the pointer is clamped instead of dropped: x 990 would be (990 - 230) / 0.5 =
    // 1520 and becomes 1080, and y -50 would be 2020 and becomes 1920.
    EXPECT_EQ(run({mouse(SDL_MOUSEBUTTONDOWN, 500, 480), mouse(SDL_MOUSEMOTION, 990, 480),
                   mouse(SDL_MOUSEBUTTONUP, 990, -50)},
                  window),
              (std::vector<std::string>{"D 540 960", "M 1080 960", "U 1080 1920"}));
}
