#pragma once
// SoundBank: the clips a sound device plays: one per sound id, and the music track, which loops.
// Values only; a back end loads them once.
#include <utility>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundId.h"

namespace engine {

struct SoundBank {
    std::vector<std::pair<SoundId, SoundClip>> sounds;
    SoundClip music;
};

}  // namespace engine
