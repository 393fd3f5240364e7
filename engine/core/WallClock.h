#pragma once
// WallClock: the scene's local date and time, the one the game stamps and measures time away by.
// By default it is the system's clock. A test can set where it starts (StartAt): from then on it
// advances with the world's own time, frame by frame, so a run is repeatable. Pass() lets time
// go by without the world, as while the app sits in the background.
//
// Lifetime: a component on one scene object; find it with find(world). Main thread only.
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class WallClock : public Component {
public:
    // Seconds since the epoch, now.
    std::time_t Now() const;
    // From now on the clock reads `start`, then moves on with the world's time.
    void StartAt(std::time_t start);
    // Time passes outside the world (the app in the background).
    void Pass(double seconds) { passed_ += seconds; }

    // The local date and time of `when` in a strftime pattern ("%d/%m/%Y").
    static std::string Format(std::time_t when, const char* pattern);
    // Local date and time text read exactly by a strptime pattern; nothing when it does not fit.
    static std::optional<std::time_t> Parse(const std::string& text, const char* pattern);

    // The world's first clock, hidden or not, or null.
    static WallClock* find(const World& world);
    // The world's clock reading, or the system's when the world has none.
    static std::time_t Now(const World& world);

private:
    std::optional<std::time_t> start_;
    double worldTimeAtStart_ = 0.0;
    double passed_ = 0.0;
};

}  // namespace engine
