/*
 * Evaluates keyframed curves. Both constructors sort the keys by time, which the neighbour slopes
 * in autoTangents and the binary search in Evaluate depend on. Tangents are worked out once, at
 * construction, and only for Smooth curves made from time/value keys; full keyframes keep the
 * tangents they came with.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Tangents are slopes per unit of time, so span scales them to the 0 to 1 range of s. With flat
// tangents, halfway from 1 to 1.2 gives 1.1. The keys must differ in time.
float hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

float slope(const Keyframe& a, const Keyframe& b) {
    const float span = b.time - a.time;
    // Keys at the same time count as flat instead of dividing by zero.
    return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys, Interpolation interpolation) {
    keys_.reserve(keys.size());
    for (const Key& k : keys) keys_.push_back({k.time, k.value, 0.0f, 0.0f, interpolation});
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (interpolation == Interpolation::Smooth) autoTangents();
}

void AnimationCurve::autoTangents() {
    // Catmull-Rom slopes, flattened at peaks and limited so a monotone run stays monotone: a pop
    // from 1 to 1.2 and back never dips below 1 or rises above 1.2.
    for (std::size_t i = 1; i + 1 < keys_.size(); ++i) {
        const float before = slope(keys_[i - 1], keys_[i]);
        const float after = slope(keys_[i], keys_[i + 1]);
        float m = 0.0f;
        if (before * after > 0.0f) {
            m = slope(keys_[i - 1], keys_[i + 1]);
            // Keys (0, 0), (1, 1), (2, 11) have slopes 1 and 10 around the middle; the average 5.5
            // is cut to 3.
            const float limit = 3.0f * std::min(std::fabs(before), std::fabs(after));
            m = std::copysign(std::min(std::fabs(m), limit), m);
        }
        keys_[i].inTangent = keys_[i].outTangent = m;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above ensure a key on both sides, with a.time <= time < b.time, so the span is
    // never zero. Where two keys share a time, a is the later one, and the value jumps there.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // The earlier key decides how the whole stretch up to the next one is filled.
    switch (a.interpolation) {
        case Interpolation::Constant:
            return a.value;
        case Interpolation::Smooth:
            return hermite(a, b, time);
        case Interpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

}  // namespace engine
