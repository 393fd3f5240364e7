#pragma once
// FramePacer: when the window's next frame starts. An idle game lives on battery, so the window
// draws at 60 frames a second while the player plays, at 30 once nothing has been touched for
// kIdleAfterSeconds and nothing moves on the board (the 3D world goes on, slower), and not at all
// while hidden. It paces with the display's vertical sync when a swap really waits for it
// (measured at start: some drivers accept the request and return at once), else with a timer
// at the display's refresh rate.
//
// Pure decisions on times the caller gives (seconds on one steady clock), so they are tested on a
// fake clock. Each frame: WaitBefore(now) (the caller waits that long, telling Input about the
// player's events meanwhile), then FrameStarted(now).
#include <string>
#include <vector>

namespace platform {

class FramePacer {
public:
    enum class Method { Vsync, Timer };

    static constexpr double kPlayingFps = 60.0;
    static constexpr double kIdleFps = 30.0;
    static constexpr double kIdleAfterSeconds = 10.0;
    // How long a hidden window sleeps between looks at its events.
    static constexpr double kHiddenWaitSeconds = 0.25;

    // Whether swaps with a swap interval of one waited for the display: their median lasted at
    // least half a refresh. The first swap is left out (it may find a free buffer).
    static bool SwapWaits(std::vector<double> swapSeconds, double refreshHz);

    // `refreshHz` of 0 or less (unknown) counts as 60. The player counts as playing at `now`.
    FramePacer(Method method, double refreshHz, double now);

    Method method() const { return method_; }
    double refreshHz() const { return refreshHz_; }

    // The player touched, clicked or typed at `now`.
    void Input(double now);
    // Whether something moves on the board (a drag, a merge, effects): it keeps the playing rate.
    void BoardMoving(bool moving) { boardMoving_ = moving; }
    void Visible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }
    // Whether the next frame should be drawn at all.
    bool ShouldDraw() const { return visible_; }

    // Whether the player has left the game alone for kIdleAfterSeconds at `now`.
    bool InputResting(double now) const { return now - lastInput_ >= kIdleAfterSeconds; }
    // Whether the game paces at the idle rate at `now`.
    bool Idle(double now) const;
    double TargetFps(double now) const;
    // The refreshes one frame lasts when the driver paces (vsync); 0 with a timer.
    int SwapInterval(double now) const;
    // Seconds to wait before the next frame may start: with vsync none once half a frame has
    // passed (the swap waits), the time to the timer's next tick otherwise, kHiddenWaitSeconds
    // while hidden.
    double WaitBefore(double now) const;
    // A frame starts at `now`: the timer's next tick follows one frame later, in step with the
    // ticks before so a late wake-up does not slow the rate down.
    void FrameStarted(double now);

    // One line for the frame statistics ("vsync at 60 Hz", "timer at 60 Hz").
    std::string Describe() const;

private:
    double periodAt(double now) const { return 1.0 / TargetFps(now); }

    Method method_;
    double refreshHz_;
    double lastInput_;
    double lastStart_;
    double nextTick_;
    bool boardMoving_ = false;
    bool visible_ = true;
};

}  // namespace platform
