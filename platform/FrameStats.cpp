/*
 * Collects per-frame samples and reduces them to a text report. AddFrame and AddPacedFrame only
 * accumulate, independently of each other; the sorting out waits until Summarise, which both
 * reports reach through lines. The per-frame vectors grow by one entry together, so the length of
 * one is the frame count for all.
 */
#include "platform/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace platform {
namespace {

// Appends one formatted line.
template <class... Args>
void addLine(std::string& out, const char* format, Args... args) {
    // Output beyond 199 characters is cut, never written past the buffer.
    char text[200];
    std::snprintf(text, sizeof text, format, args...);
    out += text;
}

}  // namespace

void FrameStats::AddFrame(double updateSeconds, double drawSeconds, double drawCpuSeconds,
                          const DrawCounters& counters) {
    // Must be tested before the push below: an empty vector is what marks the first frame.
    if (update_.empty())
        firstFrameSeconds_ = std::chrono::duration<double>(Clock::now() - started_).count();
    update_.push_back(updateSeconds);
    draw_.push_back(drawSeconds);
    drawCpu_.push_back(drawCpuSeconds);
    drawCalls_.push_back(counters.drawCalls);
    triangles_.push_back(counters.triangles);
    redrawnSum_ += counters.redrawnShare;
}

// Sums frames and seconds instead of averaging rates: frames of 0.01 s and 0.03 s give 2 / 0.04 =
// 50 fps.
void FrameStats::AddPacedFrame(double seconds, bool idle) {
    Rate& rate = idle ? idle_ : playing_;
    ++rate.frames;
    rate.seconds += seconds;
}

// Takes its own copy because nth_element reorders it; the caller's samples stay in frame order.
double FrameStats::Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    // Ranks count from 1: for 5 samples, 0.5 gives ceil(2.5) = 3, so index 2; for 10, 0.99 gives
    // rank 10, the largest. Fraction 0 gives rank 0, which the next line maps to the smallest.
    const auto rank = static_cast<std::size_t>(
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(samples.size())));
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                     samples.end());
    return samples[index];
}

long FrameStats::PeakMemoryKiB() {
    // Zeroed first, so a failed call reports 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kibibytes on Linux
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = update_.size();
    s.updateMedianMs = Percentile(update_, 0.5) * 1000.0;
    s.update99Ms = Percentile(update_, 0.99) * 1000.0;
    s.drawMedianMs = Percentile(draw_, 0.5) * 1000.0;
    s.draw99Ms = Percentile(draw_, 0.99) * 1000.0;
    s.drawCpuMedianMs = Percentile(drawCpu_, 0.5) * 1000.0;
    s.drawCpu99Ms = Percentile(drawCpu_, 0.99) * 1000.0;
    // Without frames the means would divide by zero and max_element would return an end iterator
    // that must not be dereferenced; the fields keep their zeros instead.
    if (s.frames > 0) {
        const double n = static_cast<double>(s.frames);
        // Starting from 0.0 makes the sum a double, so integer counts neither overflow nor lose
        // the mean's fraction.
        s.drawCallsMean = std::accumulate(drawCalls_.begin(), drawCalls_.end(), 0.0) / n;
        s.drawCallsMax = *std::max_element(drawCalls_.begin(), drawCalls_.end());
        s.trianglesMean = std::accumulate(triangles_.begin(), triangles_.end(), 0.0) / n;
        s.trianglesMax = *std::max_element(triangles_.begin(), triangles_.end());
        s.redrawnMeanShare = redrawnSum_ / n;
    }
    s.firstFrameMs = firstFrameSeconds_ * 1000.0;
    s.peakMemoryKiB = PeakMemoryKiB();
    s.playingFps = playing_.fps();
    s.idleFps = idle_.fps();
    s.idleFrames = idle_.frames;
    return s;
}

std::string FrameStats::Report() const {
    return lines(true);
}

std::string FrameStats::HeadlessReport() const {
    return lines(false);
}

std::string FrameStats::lines(bool drawn) const {
    const Summary s = Summarise();
    std::string out;
    addLine(out, "frames: %zu\n", s.frames);
    addLine(out, "update ms: median %.3f, p99 %.3f\n", s.updateMedianMs, s.update99Ms);
    if (drawn) {
        addLine(out, "draw ms: median %.3f, p99 %.3f\n", s.drawMedianMs, s.draw99Ms);
        addLine(out, "draw cpu ms: median %.3f, p99 %.3f\n", s.drawCpuMedianMs, s.drawCpu99Ms);
        addLine(out, "draw calls per frame: mean %.1f, max %d\n", s.drawCallsMean, s.drawCallsMax);
        // The cast matches %lld, since int64_t is plain long on some platforms.
        addLine(out, "triangles per frame: mean %.0f, max %lld\n", s.trianglesMean,
                static_cast<long long>(s.trianglesMax));
        addLine(out, "pixels redrawn per frame: mean %.1f %%\n", s.redrawnMeanShare * 100.0);
    }
    addLine(out, "start to first frame ms: %.1f\n", s.firstFrameMs);
    addLine(out, "peak memory: %.1f MiB\n", static_cast<double>(s.peakMemoryKiB) / 1024.0);
    // Needs a name from SetPacing; without one both pacing lines are left out.
    if (drawn && !pacing_.empty()) {
        addLine(out, "frames per second: playing %.1f, idle %.1f (%zu idle frames)\n", s.playingFps,
                s.idleFps, s.idleFrames);
        addLine(out, "pacing: %s\n", pacing_.c_str());
    }
    return out;
}

}  // namespace platform
