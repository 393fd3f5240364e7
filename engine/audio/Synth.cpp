/*
 * Sums tones into one float buffer, whose length the constructor sets, then turns it into 16-bit
 * samples. Each add keeps its phase, filter and noise state to itself, so tones do not disturb one
 * another. The low-pass, echo and wrap rewrite the buffer in place and so reach just the tones
 * added before them. Levels may pass 1 along the way, because the scaling waits until clip, which
 * leaves the buffer as it was.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = SoundClip::kSampleRate;
// The highest partial the frequency modulator may make, Hz: above it, sidebands read as a harsh
// hiss (and past half the rate they fold back as wrong notes).
constexpr double kHighest = 10000.0;

// The envelope's level `t` seconds after the start of a tone held for `hold` seconds.
float level(const Envelope& e, double t, double hold) {
    // The level with the release left out, so that the release can ask for the level at `hold`. A
    // zero attack or decay never reaches its division. With the default envelope, 0.055 s is
    // halfway down the decay: k is 0.5 and the level 0.6 + 0.4 * 0.25 = 0.7.
    auto sustained = [&e](double at) {
        if (at < e.attack) return static_cast<float>(at / e.attack);
        const double d = at - e.attack;
        if (d >= e.decay) return e.sustain;
        // An eased fall: quick at first, as struck things fade.
        const double k = 1.0 - d / e.decay;
        return static_cast<float>(e.sustain + (1.0 - e.sustain) * k * k);
    };
    if (t < hold) return sustained(t);
    if (e.release <= 0.0f) return 0.0f;
    const double r = (t - hold) / e.release;
    if (r >= 1.0) return 0.0f;
    const double k = 1.0 - r;
    // Falls from the level reached at `hold`, even in mid-attack, so the release starts without a
    // jump. Halfway through, a level of 0.6 is down to 0.15.
    return sustained(hold) * static_cast<float>(k * k);
}

float oscillator(Wave wave, double phase, std::uint32_t& noise) {
    // Frequency modulation can push the phase below zero; floor still brings it into 0 to 1, as
    // -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Square:
            // Rounded edges: a clipped sine is warmer than a hard square.
            return static_cast<float>(std::tanh(3.0 * std::sin(kTwoPi * p)));
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Wave::Noise:
            // A xorshift step: zero would stay zero for good, which is why add turns a zero seed
            // into 1. It moves once per sample, whatever the phase, so pitch does not change the
            // noise.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

// The share of the gap to the input that the filter closes per sample: about 0.13 at 1000 Hz,
// nearing 1 as the cutoff rises.
float onePole(float cutoffHz) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate));
}

}  // namespace

Synth::Synth(double seconds)
    : mix_(static_cast<std::size_t>(std::max(0.0, seconds) * kRate), 0.0f) {}

float Synth::Note(float semitones) {
    return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

void Synth::add(const Tone& tone) {
    const double hold = std::max(0.0, tone.hold);
    const double length = hold + tone.envelope.release;
    const auto first = static_cast<std::size_t>(std::max(0.0, tone.start) * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    const double glideTo = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    // Gliding in the logarithm gives equal musical steps in equal times: 440 to 880 Hz passes
    // about 622 halfway. The start frequency must be above zero.
    const double glideRatio = std::log(glideTo / tone.frequency);
    const bool glides = glideRatio != 0.0;
    // A smoothing of 1 passes the oscillator through unchanged.
    const float smoothing = tone.cutoff > 0.0f ? onePole(tone.cutoff) : 1.0f;
    std::uint32_t noise = tone.seed ? tone.seed : 1;
    double phase = 0.0, modPhase = 0.0;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The glide ends at the release, and the pitch then holds while the tone fades.
        const double glide = hold > 0.0 ? std::min(t / hold, 1.0) : 1.0;
        double frequency = glides ? tone.frequency * std::exp(glideRatio * glide) : tone.frequency;
        if (tone.vibratoDepth > 0.0f)
            frequency *= std::exp2(tone.vibratoDepth / 12.0 *
                                   std::sin(kTwoPi * tone.vibratoHz * t) * std::min(t * 4, 1.0));
        const float env = level(tone.envelope, t, hold);
        double offset = 0.0;
        if (tone.fmRatio > 0.0f) {
            const double modFrequency = frequency * tone.fmRatio;
            // Sidebands past the top of the band would fold back as harsh tones: on high notes the
            // depth gives way.
            const double room = (kHighest - frequency) / modFrequency - 1.0;
            // Keeps frequency + (index + 1) * modFrequency within kHighest. A 2000 Hz tone with
            // ratio 2 has a 4000 Hz modulator, so the index is held to 1.
            const double index = std::clamp(room, 0.0, static_cast<double>(tone.fmIndex));
            offset = index * env * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase += modFrequency / kRate;
        }
        const float raw = oscillator(tone.wave, phase + offset, noise);
        filtered += smoothing * (raw - filtered);
        mix_[first + i] += tone.gain * env * filtered;
        // Phase is summed step by step rather than taken from t, so a changing frequency bends the
        // wave without breaks.
        phase += frequency / kRate;
    }
}

void Synth::lowpass(float cutoffHz) {
    const float a = onePole(cutoffHz);
    float state = 0.0f;
    for (float& s : mix_) s = state += a * (s - state);
}

void Synth::echo(double delay, float feedback, float mix) {
    const auto step = static_cast<std::size_t>(delay * kRate);
    if (step == 0 || step >= mix_.size()) return;
    std::vector<float> wet(mix_.size(), 0.0f);
    // Builds the repeats apart from the mix, which must stay dry until they are done. With
    // feedback 0.5 and mix 0.4 they come at 0.4, 0.2 and 0.1; those past the buffer's end are
    // lost.
    for (std::size_t i = step; i < mix_.size(); ++i)
        wet[i] = mix_[i - step] + feedback * wet[i - step];
    for (std::size_t i = 0; i < mix_.size(); ++i) mix_[i] += mix * wet[i];
}

void Synth::wrap(double seconds) {
    const auto length = static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
    if (length == 0 || length >= mix_.size()) return;
    // The remainder lets a tail longer than the loop fold more than once: with length 4, samples 4
    // and 8 both land on 0.
    for (std::size_t i = length; i < mix_.size(); ++i) mix_[i % length] += mix_[i];
    mix_.resize(length);
}

SoundClip Synth::clip(float peak, bool loops) const {
    float loudest = 0.0f;
    for (float s : mix_) loudest = std::max(loudest, std::abs(s));
    SoundClip out;
    out.samples.resize(mix_.size());
    if (loudest <= 0.0f) return out;
    const float scale = std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest;
    // 220 samples, about 5 ms, or the whole clip if shorter. A looping clip gets no fade, since a
    // dip would be heard at each turn.
    const std::size_t fade =
        loops ? 0 : std::min<std::size_t>(mix_.size(), SoundClip::kSampleRate / 200);
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        const std::size_t left = mix_.size() - i;
        const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
        out.samples[i] = static_cast<std::int16_t>(std::lround(mix_[i] * scale * tail));
    }
    return out;
}

}  // namespace engine
