// Frame pacing on a fake clock: vsync trusted only when swaps are seen to wait, the playing rate
// while the player plays or the board moves, the idle rate after a quiet spell, nothing while
// hidden, and a timer that keeps its rate through late wake-ups.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FramePacer.h"

using platform::FramePacer;

namespace {

// Runs the pacer's frames from `from` to `to` seconds as a caller that sleeps exactly as told
// and whose frames take `work` seconds; returns the frame start times.
std::vector<double> run(FramePacer& pacer, double& now, double to, double work = 0.002) {
    std::vector<double> starts;
    while (now < to) {
        now += pacer.WaitBefore(now);
        pacer.FrameStarted(now);
        starts.push_back(now);
        now += work;
    }
    return starts;
}

double fps(const std::vector<double>& starts) {
    if (starts.size() < 2) return 0.0;
    return static_cast<double>(starts.size() - 1) / (starts.back() - starts.front());
}

}  // namespace

TEST(FramePacer, TrustsVsyncOnlyWhenTheSwapsWaited) {
    struct Case {
        std::vector<double> swaps;
        double refreshHz;
        bool waits;
    };
    const std::vector<Case> cases = {
        {{0.0001, 0.0001, 0.0002, 0.0001, 0.0001}, 60.0, false},  // accepted, returns at once
        {{0.0001, 0.0166, 0.0167, 0.0166, 0.0167}, 60.0, true},   // waits a refresh
        {{0.0001, 0.0001, 0.0001, 0.0166, 0.0166, 0.0167}, 60.0, true},  // a few buffers first
        {{0.0001, 0.0069, 0.0070, 0.0069}, 144.0, true},                 // a fast display
        {{0.0001, 0.0069, 0.0070, 0.0069}, 60.0, false},                 // too quick for 60 Hz
        {{0.0001, 0.0166, 0.0167}, 0.0, true},  // unknown rate counts as 60
        {{0.0166}, 60.0, false},                // too few to tell
        {{}, 60.0, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(FramePacer::SwapWaits(cases[i].swaps, cases[i].refreshHz), cases[i].waits)
            << "case " << i;
}

TEST(FramePacer, VsyncWaitsInTheSwapAndSkipsRefreshesWhenIdle) {
    FramePacer pacer(FramePacer::Method::Vsync, 60.0, 0.0);
    EXPECT_EQ(pacer.WaitBefore(0.5), 0.0);
    pacer.FrameStarted(1.0);
    EXPECT_EQ(pacer.WaitBefore(1.0 + 1.0 / 60.0), 0.0) << "the swap waited a refresh";
    EXPECT_NEAR(pacer.WaitBefore(1.001), 0.5 / 60.0 - 0.001, 1e-9)
        << "a swap that stopped waiting does not let the frames run away";
    EXPECT_EQ(pacer.SwapInterval(0.5), 1);
    EXPECT_EQ(pacer.SwapInterval(10.5), 2) << "30 frames a second on a 60 Hz display";
    FramePacer fast(FramePacer::Method::Vsync, 120.0, 0.0);
    EXPECT_EQ(fast.SwapInterval(0.5), 2) << "no more than 60 while playing";
    EXPECT_EQ(fast.SwapInterval(10.5), 4);
    EXPECT_EQ(FramePacer(FramePacer::Method::Timer, 60.0, 0.0).SwapInterval(0.5), 0);
}

TEST(FramePacer, TimerHoldsTheRefreshRateWhilePlaying) {
    FramePacer pacer(FramePacer::Method::Timer, 60.0, 0.0);
    double now = 0.0;
    const std::vector<double> starts = run(pacer, now, 5.0);
    EXPECT_NEAR(fps(starts), 60.0, 0.5);
    for (std::size_t i = 1; i < starts.size(); ++i)
        ASSERT_GE(starts[i] - starts[i - 1], 1.0 / 60.0 - 1e-9) << "frame " << i;
    FramePacer slow(FramePacer::Method::Timer, 50.0, 0.0);
    now = 0.0;
    EXPECT_NEAR(fps(run(slow, now, 5.0)), 50.0, 0.5) << "a display slower than 60 Hz";
}

TEST(FramePacer, LateWakeUpsDoNotLowerTheRate) {
    FramePacer pacer(FramePacer::Method::Timer, 60.0, 0.0);
    double now = 0.0;
    std::vector<double> starts;
    for (int i = 0; i < 300; ++i) {
        now += pacer.WaitBefore(now) + 0.003;  // every sleep overshoots by 3 ms
        pacer.FrameStarted(now);
        starts.push_back(now);
    }
    EXPECT_NEAR(fps(starts), 60.0, 0.5);
    // A stall of half a second is not made up with a burst of frames.
    now += 0.5;
    pacer.FrameStarted(now);
    EXPECT_NEAR(pacer.WaitBefore(now), 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, SlowsDownAfterTenQuietSecondsAndWakesAtATouch) {
    FramePacer pacer(FramePacer::Method::Timer, 60.0, 0.0);
    double now = 0.0;
    EXPECT_FALSE(pacer.Idle(9.9)) << "starting the game counts as playing";
    EXPECT_NEAR(fps(run(pacer, now, 9.9)), 60.0, 0.5);
    run(pacer, now, 10.1);
    EXPECT_TRUE(pacer.Idle(now));
    EXPECT_NEAR(fps(run(pacer, now, 20.0)), 30.0, 0.5);

    // A touch in the middle of an idle wait: the next frame comes at the playing rate's tick.
    const double last = now;
    pacer.FrameStarted(now);
    now += 0.005;
    pacer.Input(now);
    EXPECT_FALSE(pacer.Idle(now));
    EXPECT_NEAR(now + pacer.WaitBefore(now), last + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(fps(run(pacer, now, now + 5.0)), 60.0, 0.5);
    EXPECT_TRUE(pacer.Idle(now + 10.0));
}

TEST(FramePacer, KeepsThePlayingRateWhileTheBoardMoves) {
    FramePacer pacer(FramePacer::Method::Timer, 60.0, 0.0);
    double now = 0.0;
    pacer.BoardMoving(true);
    run(pacer, now, 12.0);
    EXPECT_TRUE(pacer.InputResting(now));
    EXPECT_FALSE(pacer.Idle(now));
    EXPECT_NEAR(fps(run(pacer, now, 15.0)), 60.0, 0.5);
    pacer.BoardMoving(false);
    EXPECT_TRUE(pacer.Idle(now));
    EXPECT_NEAR(fps(run(pacer, now, 20.0)), 30.0, 0.5);
}

TEST(FramePacer, DrawsNothingWhileHidden) {
    for (FramePacer::Method method : {FramePacer::Method::Vsync, FramePacer::Method::Timer}) {
        FramePacer pacer(method, 60.0, 0.0);
        EXPECT_TRUE(pacer.ShouldDraw());
        pacer.Visible(false);
        EXPECT_FALSE(pacer.ShouldDraw());
        EXPECT_EQ(pacer.WaitBefore(1.0), FramePacer::kHiddenWaitSeconds);
        // Back after a minute: one frame at once, not a minute's worth of them.
        pacer.Visible(true);
        EXPECT_TRUE(pacer.ShouldDraw());
        pacer.FrameStarted(61.0);
        EXPECT_LE(pacer.WaitBefore(61.0), 1.0 / 30.0);
    }
}
