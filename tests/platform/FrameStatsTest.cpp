// Frame statistics: percentiles by nearest rank, and a report with every figure --stats promises.
#include <gtest/gtest.h>

#include "platform/FrameStats.h"

using platform::FrameStats;

TEST(FrameStats, PercentilesByNearestRank) {
    std::vector<double> samples;
    // Samples go in from 100 down to 1, so the expected values hold only if the ranking does not
    // rely on the caller's order. With 100 samples, 0.5 picks the 50th smallest, which is 50, with
    // no averaging with 51.
    for (int i = 100; i >= 1; --i) samples.push_back(i);
    EXPECT_EQ(FrameStats::Percentile(samples, 0.5), 50.0);
    EXPECT_EQ(FrameStats::Percentile(samples, 0.99), 99.0);
    EXPECT_EQ(FrameStats::Percentile(samples, 1.0), 100.0);
    EXPECT_EQ(FrameStats::Percentile({7.0}, 0.99), 7.0);
    // No samples gives zero, so a report can be made before any frame is fed.
    EXPECT_EQ(FrameStats::Percentile({}, 0.5), 0.0);
}

TEST(FrameStats, SummarisesTheFramesFed) {
    // Started a second ago: the first frame came at least that long after the start.
    FrameStats stats(FrameStats::Clock::now() - std::chrono::seconds(1));
    // Times go in as seconds and come out as milliseconds: frame i updates for i ms, draws for 2i
    // ms and uses 0.5i ms of CPU.
    for (int i = 1; i <= 10; ++i) {
        platform::DrawCounters c;
        c.drawCalls = i;
        c.triangles = 100 * i;
        stats.AddFrame(i / 1000.0, 2 * i / 1000.0, 0.5 * i / 1000.0, c);
    }
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.frames, 10u);
    // Rank 5 of 10 gives 5 ms, where averaging the middle pair would give 5.5.
    EXPECT_NEAR(s.updateMedianMs, 5.0, 1e-9);
    // 0.99 of 10 frames is 9.9, rounded up to rank 10: the slowest draw, 2 x 10 ms.
    EXPECT_NEAR(s.draw99Ms, 20.0, 1e-9);
    EXPECT_NEAR(s.drawCpuMedianMs, 2.5, 1e-9);
    EXPECT_NEAR(s.drawCallsMean, 5.5, 1e-9);
    EXPECT_EQ(s.drawCallsMax, 10);
    EXPECT_EQ(s.trianglesMax, 1000);
    EXPECT_GE(s.firstFrameMs, 1000.0);
    // A loose ceiling that tolerates a slow machine but still catches a wrong unit: a second in
    // microseconds would be 1000000.
    EXPECT_LT(s.firstFrameMs, 60000.0);
    EXPECT_GT(s.peakMemoryKiB, 0);
    const std::string report = stats.Report();
    for (const char* figure : {"frames: 10", "update ms", "draw ms", "draw cpu ms",
                               "first frame ms", "p99", "draw calls", "triangles", "peak memory"})
        EXPECT_NE(report.find(figure), std::string::npos) << figure;
}

TEST(FrameStats, ReportsTheFramesPerSecondOfEachRateAndThePacing) {
    FrameStats stats;
    EXPECT_EQ(stats.Report().find("pacing"), std::string::npos) << "headless runs are not paced";
    for (int i = 0; i < 120; ++i) stats.AddPacedFrame(1.0 / 60.0, false);
    for (int i = 0; i < 30; ++i) stats.AddPacedFrame(1.0 / 30.0, true);
    stats.SetPacing("timer at 60 Hz");
    const FrameStats::Summary s = stats.Summarise();
    // The two rates are kept apart: 120 frames in 2 s and 30 in 1 s would pool to 50.
    EXPECT_NEAR(s.playingFps, 60.0, 1e-6);
    EXPECT_NEAR(s.idleFps, 30.0, 1e-6);
    EXPECT_EQ(s.idleFrames, 30u);
    const std::string report = stats.Report();
    EXPECT_NE(report.find("frames per second: playing 60.0, idle 30.0"), std::string::npos)
        << report;
    EXPECT_NE(report.find("pacing: timer at 60 Hz"), std::string::npos) << report;
}
