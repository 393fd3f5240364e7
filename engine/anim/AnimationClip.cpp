/*
 * Collects a clip's curves and events and finds the events a stretch of playback passes. The
 * builders keep events sorted and, unless a positive length was given, grow the length to fit;
 * collectEvents relies on both. It hands out pointers into the clip's own list, so adding an event
 * afterwards can leave them dangling.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string name, bool loop, float length)
    : name(std::move(name)),
      loop(loop),
      length_(std::max(0.0f, length)),
      fixedLength_(length > 0.0f) {}

AnimationClip& AnimationClip::curve(std::string path, std::string property,
                                    std::initializer_list<Key> keys, Interpolation interpolation) {
    if (property == "active") interpolation = Interpolation::Constant;
    return curve(std::move(path), std::move(property), AnimationCurve(keys, interpolation));
}

AnimationClip& AnimationClip::curve(std::string path, std::string property, AnimationCurve curve) {
    // Read before the curve is moved away below.
    if (!fixedLength_) length_ = std::max(length_, curve.endTime());
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string operation) {
    // upper_bound places an event after those with the same time, so they are passed in the order
    // they were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, {time, std::move(operation)});
    if (!fixedLength_) length_ = std::max(length_, time);
    return *this;
}

void AnimationClip::collectEvents(double from, double to, bool includeFrom, bool loop,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events_.empty() || to < from) return;
    const double len = length();
    const auto passed = [&](double at) {
        return (at > from || (includeFrom && at == from)) && at <= to;
    };
    if (!loop || len <= 0.0) {
        // An event beyond a fixed length counts at the end: at 1.4 in a clip of length 1, it is
        // passed at 1.
        for (const auto& e : events_)
            if (passed(std::min<double>(e.time, len))) out.push_back(&e);
        return;
    }
    // An event at the very end of loop k sits where loop k + 1 begins: start one loop early.
    const double first = std::max(0.0, std::floor(from / len) - 1.0);
    const double last = std::floor(to / len);
    for (double k = first; k <= last; k += 1.0)
        for (const auto& e : events_)
            if (passed(k * len + std::min<double>(e.time, len))) out.push_back(&e);
}

}  // namespace engine
