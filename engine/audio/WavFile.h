#pragma once
// WavFile: a clip as the bytes of a RIFF WAVE file (mono, 16-bit PCM), the form sound devices
// and tools read; and back, for checking what was written.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

std::vector<std::uint8_t> EncodeWav(const SoundClip& clip);
// The clip in bytes that EncodeWav wrote, or none for anything else.
std::optional<SoundClip> DecodeWav(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
