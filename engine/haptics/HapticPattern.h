#pragma once
// HapticPattern: one vibration to play, as a value: a preset (LightImpact, MediumImpact) or a
// constant pattern with amplitude and frequency limited to [0, 1] and a duration in seconds of
// at least zero. Values only; keep and copy them freely.
#include <string_view>

namespace engine {

class HapticPattern {
public:
    enum class Kind { LightImpact, MediumImpact, Constant };

    static HapticPattern LightImpact() { return HapticPattern(Kind::LightImpact, 0, 0, 0); }
    static HapticPattern MediumImpact() { return HapticPattern(Kind::MediumImpact, 0, 0, 0); }
    // Out-of-range values are brought into range; a value that is not a number reads as 0.
    static HapticPattern Constant(float amplitude, float frequency, float duration);

    Kind kind() const { return kind_; }
    // Zero for the presets, whose strength and length the device decides.
    float amplitude() const { return amplitude_; }
    float frequency() const { return frequency_; }
    float duration() const { return duration_; }
    // "LightImpact", "MediumImpact" or "Constant".
    std::string_view name() const;

    friend bool operator==(const HapticPattern&, const HapticPattern&) = default;

private:
    HapticPattern(Kind kind, float amplitude, float frequency, float duration)
        : kind_(kind), amplitude_(amplitude), frequency_(frequency), duration_(duration) {}

    Kind kind_;
    float amplitude_;
    float frequency_;
    float duration_;
};

}  // namespace engine
