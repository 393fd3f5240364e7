#pragma once
// Synth: a small additive synthesizer that renders tones into a clip: oscillators (sine, triangle,
// soft square, saw, noise) with an attack-decay-sustain-release envelope, a pitch glide, vibrato,
// a sine frequency modulator for bells and plucks, and a one-pole low-pass per tone; then a
// low-pass and an echo over the whole mix. Rendering is deterministic: the same tones give the
// same samples. A Synth is a working buffer: build, add, shape, take the clip.
#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Seconds of rise, seconds of fall to the sustain level (0 to 1), seconds of fade after release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.15f;
};

struct Tone {
    double start = 0.0;         // seconds into the clip
    double hold = 0.1;          // seconds from the start to the release
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz reached at the release (0: steady)
    float gain = 0.5f;          // peak amplitude, full scale 1
    Wave wave = Wave::Sine;
    Envelope envelope{};
    float fmRatio = 0.0f;  // modulator frequency over the tone's (0: none)
    float fmIndex = 0.0f;  // modulation depth, fading with the envelope
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // in semitones
    float cutoff = 0.0f;        // one-pole low-pass on the tone, Hz (0: none)
    std::uint32_t seed = 1;     // the noise's seed
};

class Synth {
public:
    explicit Synth(double seconds);

    void add(const Tone& tone);
    // A one-pole low-pass over the whole mix.
    void lowpass(float cutoffHz);
    // Repeats of the mix `delay` seconds apart, each `feedback` times the last, added at `mix`.
    void echo(double delay, float feedback, float mix);
    // Folds what rings on past `seconds` back onto the start and cuts the mix there, so the clip
    // loops without a seam.
    void wrap(double seconds);
    // The mix scaled so its loudest sample reaches `peak` (0 to 1 of full scale); silence stays
    // silent. Unless the clip loops, its last milliseconds fade out so it never ends on a click.
    SoundClip clip(float peak, bool loops = false) const;

    // The frequency of a note `semitones` away from A4 (440 Hz).
    static float Note(float semitones);
    double seconds() const { return static_cast<double>(mix_.size()) / SoundClip::kSampleRate; }

private:
    std::vector<float> mix_;
};

}  // namespace engine
