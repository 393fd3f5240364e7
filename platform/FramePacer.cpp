#include "platform/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

bool FramePacer::SwapWaits(std::vector<double> swapSeconds, double refreshHz) {
    if (swapSeconds.size() < 2) return false;
    swapSeconds.erase(swapSeconds.begin());
    const auto middle = swapSeconds.begin() + static_cast<std::ptrdiff_t>(swapSeconds.size() / 2);
    std::nth_element(swapSeconds.begin(), middle, swapSeconds.end());
    const double refresh = refreshHz > 0.0 ? refreshHz : kPlayingFps;
    return *middle >= 0.5 / refresh;
}

FramePacer::FramePacer(Method method, double refreshHz, double now)
    : method_(method),
      refreshHz_(refreshHz > 0.0 ? refreshHz : kPlayingFps),
      lastInput_(now),
      lastStart_(now),
      nextTick_(now) {}

void FramePacer::Input(double now) {
    lastInput_ = now;
    // A touch in the middle of an idle wait brings the next frame forward to the playing rate.
    nextTick_ = std::min(nextTick_, lastStart_ + periodAt(now));
}

bool FramePacer::Idle(double now) const {
    return !boardMoving_ && InputResting(now);
}

double FramePacer::TargetFps(double now) const {
    return Idle(now) ? std::min(kIdleFps, refreshHz_) : std::min(kPlayingFps, refreshHz_);
}

int FramePacer::SwapInterval(double now) const {
    if (method_ != Method::Vsync) return 0;
    return std::max(1, static_cast<int>(std::lround(refreshHz_ / TargetFps(now))));
}

double FramePacer::WaitBefore(double now) const {
    if (!visible_) return kHiddenWaitSeconds;
    // The swap waits; should it stop waiting (an occluded window on some systems), frames still
    // come no faster than twice the rate.
    if (method_ == Method::Vsync) return std::max(0.0, lastStart_ + 0.5 * periodAt(now) - now);
    return std::max(0.0, nextTick_ - now);
}

void FramePacer::FrameStarted(double now) {
    const double period = periodAt(now);
    lastStart_ = now;
    nextTick_ += period;
    // After a stall (a hidden window, a long frame) the ticks start again from now rather than
    // catching up with a burst of frames.
    if (nextTick_ <= now) nextTick_ = now + period;
}

std::string FramePacer::Describe() const {
    char text[64];
    std::snprintf(text, sizeof text, "%s at %.0f Hz", method_ == Method::Vsync ? "vsync" : "timer",
                  refreshHz_);
    return text;
}

}  // namespace platform
