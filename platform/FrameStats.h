#pragma once
// FrameStats: what --stats prints at exit. The app feeds one sample per frame: the time the
// world's step took, the time drawing took to submit (without waiting for the display), the
// processor time the drawing thread itself spent on it (the submission without the waits for a
// software renderer's fill), and the draw counters of the frame. The time to the first frame runs
// from the given start to the end of the first frame fed. Peak memory is the process's maximum
// resident size. A window also feeds how long each frame lasted from start to start and whether it
// was paced at the idle rate, and names its pacing: the frames per second of each rate follow.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DrawCounters.h"

namespace platform {

class FrameStats {
public:
    struct Summary {
        std::size_t frames = 0;
        double updateMedianMs = 0, update99Ms = 0;
        double drawMedianMs = 0, draw99Ms = 0;
        double drawCpuMedianMs = 0, drawCpu99Ms = 0;
        double drawCallsMean = 0;
        int drawCallsMax = 0;
        double trianglesMean = 0;
        std::int64_t trianglesMax = 0;
        double redrawnMeanShare = 0;  // of a frame's pixels drawn again, 0 to 1
        double firstFrameMs = 0;
        long peakMemoryKiB = 0;
        double playingFps = 0, idleFps = 0;  // 0 without frames at that rate
        std::size_t idleFrames = 0;
    };

    using Clock = std::chrono::steady_clock;
    explicit FrameStats(Clock::time_point started = Clock::now()) : started_(started) {}

    void AddFrame(double updateSeconds, double drawSeconds, double drawCpuSeconds,
                  const DrawCounters& counters);
    // One paced frame: the seconds since the previous frame started, at the idle rate or not.
    void AddPacedFrame(double seconds, bool idle);
    void SetPacing(std::string pacing) { pacing_ = std::move(pacing); }
    Summary Summarise() const;
    // A few human-readable lines.
    std::string Report() const;
    // The lines that apply when nothing is drawn: frames, the world's step, start and memory.
    std::string HeadlessReport() const;
    static long PeakMemoryKiB();
    // The value below which `fraction` of the samples lie (nearest rank); 0 without samples.
    static double Percentile(std::vector<double> samples, double fraction);

private:
    std::string lines(bool drawn) const;
    Clock::time_point started_;
    double firstFrameSeconds_ = 0;
    std::vector<double> update_, draw_, drawCpu_;
    std::vector<int> drawCalls_;
    std::vector<std::int64_t> triangles_;
    double redrawnSum_ = 0;
    struct Rate {
        std::size_t frames = 0;
        double seconds = 0;
        double fps() const { return seconds > 0 ? static_cast<double>(frames) / seconds : 0.0; }
    } playing_, idle_;
    std::string pacing_;
};

}  // namespace platform
