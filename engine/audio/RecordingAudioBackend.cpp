/*
 * Tallies plays per id and in total; count() looks up without inserting, and clear() leaves the
 * music and hold flags alone.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::play(SoundId sound) {
    ++counts_[sound];
    ++total_;
}

std::uint64_t RecordingAudioBackend::count(SoundId sound) const {
    const auto it = counts_.find(sound);
    return it == counts_.end() ? 0 : it->second;
}

void RecordingAudioBackend::clear() {
    counts_.clear();
    total_ = 0;
}

}  // namespace engine
