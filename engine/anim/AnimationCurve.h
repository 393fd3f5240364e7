#pragma once
// AnimationCurve: a value over time, from keyframes. Plain data, copied freely; a clip owns its
// curves, and a clip that animators share must not change while they hold it.
// Before the first key and after the last one the curve holds the end values.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

enum class Interpolation : std::uint8_t {
    Linear,    // straight line to the next key
    Smooth,    // cubic Hermite with the keys' tangents
    Constant,  // holds the key's value up to the next key (flags, switches)
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per second) arriving at the key; Smooth segments
    float outTangent = 0.0f;  // slope leaving the key; Smooth segments
    Interpolation interpolation = Interpolation::Linear;  // of the segment that starts here
};

// The short form for authoring: time and value.
struct Key {
    float time;
    float value;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Every segment of one kind; Smooth picks tangents that pass through each key without
    // overshooting it (flat at the ends and at peaks).
    AnimationCurve(std::initializer_list<Key> keys, Interpolation interpolation);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    void autoTangents();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
