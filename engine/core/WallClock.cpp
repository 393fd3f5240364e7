/*
 * Tells the time as a base plus elapsed seconds. Before StartAt the base is the system clock;
 * afterwards it is the chosen start, and the world time since then is added. Seconds given to Pass
 * count in both cases.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

std::time_t WallClock::Now() const {
    double seconds = passed_;
    std::time_t base = 0;
    if (start_) {
        base = *start_;
        seconds += world().time().time - worldTimeAtStart_;
    } else {
        base = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    }
    return base + static_cast<std::time_t>(std::floor(seconds));
}

void WallClock::StartAt(std::time_t start) {
    start_ = start;
    worldTimeAtStart_ = world().time().time;
    // Time passed before the start is dropped, so the clock reads exactly the given start.
    passed_ = 0.0;
}

std::string WallClock::Format(std::time_t when, const char* pattern) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    // strftime returns 0 when the text and its terminator do not fit in 64 bytes, which gives an
    // empty string.
    const std::size_t n = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, n);
}

std::optional<std::time_t> WallClock::Parse(const std::string& text, const char* pattern) {
    std::tm local{};
    const char* end = strptime(text.c_str(), pattern, &local);
    if (!end || *end != '\0') return std::nullopt;
    // The zone decides whether summer time applies on that date.
    local.tm_isdst = -1;
    // mktime normalises the fields in place, so a copy keeps what was read for the comparison
    // below.
    const std::tm read = local;
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    // A date that does not exist (31 February) would otherwise roll over into the next month.
    if (local.tm_mday != read.tm_mday || local.tm_mon != read.tm_mon ||
        local.tm_year != read.tm_year)
        return std::nullopt;
    return when;
}

WallClock* WallClock::find(const World& world) {
    return world.FindObjectOfType<WallClock>(true);
}

std::time_t WallClock::Now(const World& world) {
    if (const WallClock* clock = find(world)) return clock->Now();
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

}  // namespace engine
