/*
 * Keeps a bounded queue of patterns beside a running count.
 */
#include "engine/haptics/RecordingHapticsBackend.h"

namespace engine {

void RecordingHapticsBackend::play(const HapticPattern& pattern) {
    ++recordedCount_;
    // With limit 0 the next test would pop an empty deque, which is undefined.
    if (limit_ == 0) return;
    if (patterns_.size() == limit_) patterns_.pop_front();
    patterns_.push_back(pattern);
}

void RecordingHapticsBackend::clear() {
    patterns_.clear();
    recordedCount_ = 0;
}

}  // namespace engine
