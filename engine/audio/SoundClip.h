#pragma once
// SoundClip: a short piece of mono sound as 16-bit samples at a fixed rate, made by the game's
// own synthesis. Values only; a back end copies what it needs when it loads a clip.
#include <cstdint>
#include <vector>

namespace engine {

struct SoundClip {
    static constexpr int kSampleRate = 44100;

    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace engine
