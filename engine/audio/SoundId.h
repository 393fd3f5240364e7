#pragma once
// SoundId: which sound to play, as a small number the game gives its sounds; the engine attaches
// no meaning to it. Values only.
#include <cstdint>

namespace engine {

struct SoundId {
    std::uint16_t value = 0;
    friend bool operator==(SoundId, SoundId) = default;
    friend auto operator<=>(SoundId, SoundId) = default;
};

}  // namespace engine
