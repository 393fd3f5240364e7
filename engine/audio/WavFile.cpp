/*
 * Writes a clip as a fixed 44-byte header followed by its samples, and reads that same layout
 * back. Both directions rely on the same field offsets, so a change to the header in one must be
 * matched in the other.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <string_view>

namespace engine {

namespace {

constexpr std::size_t kHeader = 44;

// Lowest byte first, as the format requires, whatever the machine's own order: 0x1234 in two bytes
// gives 34, then 12.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void tag(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Neither this nor has checks bounds; the caller must know the bytes are there.
std::uint32_t get(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return value;
}

bool has(const std::vector<std::uint8_t>& in, std::size_t at, std::string_view text) {
    return std::memcmp(in.data() + at, text.data(), text.size()) == 0;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const SoundClip& clip) {
    const auto data = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(kHeader + data);
    tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
    put(out, 36 + data, 4);
    tag(out, "WAVEfmt ");
    put(out, 16, 4);  // format chunk size
    put(out, 1, 2);   // PCM
    put(out, 1, 2);   // mono
    put(out, SoundClip::kSampleRate, 4);
    put(out, SoundClip::kSampleRate * 2, 4);  // bytes per second
    put(out, 2, 2);                           // bytes per frame
    put(out, 16, 2);                          // bits per sample
    tag(out, "data");
    put(out, data, 4);
    for (std::int16_t s : clip.samples) put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

std::optional<SoundClip> DecodeWav(const std::vector<std::uint8_t>& bytes) {
    // The size test must come first, because the tests after it read inside the header.
    if (bytes.size() < kHeader || !has(bytes, 0, "RIFF") || !has(bytes, 8, "WAVEfmt ") ||
        !has(bytes, 36, "data") || get(bytes, 20, 2) != 1 || get(bytes, 22, 2) != 1 ||
        get(bytes, 24, 4) != SoundClip::kSampleRate || get(bytes, 34, 2) != 16)
        return std::nullopt;
    const std::uint32_t data = get(bytes, 40, 4);
    // Samples take two bytes each, so an odd size is refused. The subtraction cannot wrap, as the
    // size is at least kHeader here.
    if (data % 2 != 0 || bytes.size() - kHeader < data) return std::nullopt;
    SoundClip clip;
    clip.samples.resize(data / 2);
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>(get(bytes, kHeader + 2 * i, 2));
    return clip;
}

}  // namespace engine
