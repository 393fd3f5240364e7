#pragma once
// RecordingHapticsBackend: keeps the patterns it is given, in order, for tests and for the
// game's state output. It keeps the most recent `limit` patterns (older ones are dropped, so a
// long session cannot grow it without end) and counts every one it was given.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

class RecordingHapticsBackend : public HapticsBackend {
public:
    explicit RecordingHapticsBackend(std::size_t limit = 1024) : limit_(limit) {}

    void play(const HapticPattern& pattern) override;

    // Oldest first. Valid until the next play() or clear().
    const std::deque<HapticPattern>& patterns() const { return patterns_; }
    std::uint64_t recordedCount() const { return recordedCount_; }
    void clear();

private:
    std::size_t limit_;
    std::deque<HapticPattern> patterns_;
    std::uint64_t recordedCount_ = 0;
};

}  // namespace engine
