#pragma once
// RecordingAudioBackend: counts the sounds it is given, by id, and keeps whether music plays and
// whether the audio is held, for tests. Nothing is played.
#include <cstdint>
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    void play(SoundId sound) override;
    void music(bool playing) override { musicPlaying_ = playing; }
    void hold(bool held) override { held_ = held; }

    // How often a sound was started; zero for one never started.
    std::uint64_t count(SoundId sound) const;
    std::uint64_t total() const { return total_; }
    bool musicPlaying() const { return musicPlaying_; }
    bool held() const { return held_; }
    void clear();

private:
    std::map<SoundId, std::uint64_t> counts_;
    std::uint64_t total_ = 0;
    bool musicPlaying_ = false;
    bool held_ = false;
};

}  // namespace engine
