#pragma once
// AnimationClip: curves that animate properties of an object tree, each bound by a child path and a
// property name, and events that call named operations at times in the clip.
// Built once by content code, then shared read-only (std::shared_ptr<const AnimationClip>) by every
// animator and clip player that uses it: never change a clip after handing it out.
//
// Paths: "" is the animated object itself, "Panel/Label" a descendant by names.
// Properties: "localPosition.x|y|z", "localEulerAngles.x|y|z" (degrees),
// "localRotation.x|y|z|w" (quaternion), "localScale.x|y|z", "active" (a flag: above 0.5 shows),
// and any other name goes to Component::SetAnimatedProperty on the target's components
// ("color.a", "fillAmount", "alpha").
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;      // seconds into the clip
    std::string operation;  // called on every behaviour of the animated object that has it
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false, float length = 0.0f);

    std::string name;
    bool loop;

    // Builders. A curve from time/value keys is Smooth unless told otherwise; "active" curves are
    // always Constant, since a flag has no in-between.
    AnimationClip& curve(std::string path, std::string property, std::initializer_list<Key> keys,
                         Interpolation interpolation = Interpolation::Smooth);
    AnimationClip& curve(std::string path, std::string property, AnimationCurve curve);
    AnimationClip& event(float time, std::string operation);

    // The length given, or else the time of the last key or event; never negative.
    float length() const { return length_; }
    const std::vector<CurveBinding>& curves() const { return curves_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Appends the events the playhead passes going from `from` to `to` seconds of unwrapped time
    // (time since the clip started, counting every loop): those in (from, to], or [from, to] when
    // includeFrom. With `loop` each loop passes every event once, an event at the very end too;
    // without it only the first pass counts. In the order they are passed.
    void collectEvents(double from, double to, bool includeFrom, bool loop,
                       std::vector<const AnimationEvent*>& out) const;

private:
    std::vector<CurveBinding> curves_;
    std::vector<AnimationEvent> events_;
    float length_;
    bool fixedLength_;
};

}  // namespace engine
