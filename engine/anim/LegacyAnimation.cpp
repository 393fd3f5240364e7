/*
 * Plays one of several named clips by moving a clock and writing the sampled curves through that
 * clip's BoundPose. Play() picks an entry and start() resets the clock; advance() then binds the
 * pose if needed, moves time, collects the events passed, samples, and sends the events last.
 * playing_ is an index into clips_, or -1 for none, and entries are replaced in place, so it stays
 * valid as clips are added.
 */
#include "engine/anim/LegacyAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

LegacyAnimation::~LegacyAnimation() {
    if (system_) system_->remove(*this);
}

void LegacyAnimation::attached() {
    system_ = &AnimationSystem::of(world());
}

void LegacyAnimation::OnEnable() {
    system_->add(*this);
    // Automatic play happens once. If no clip is set yet the flag stays false, so a later enable
    // can still start it.
    if (autoPlayed_ || !playAutomatically || !clip) return;
    autoPlayed_ = true;
    Play();
}

void LegacyAnimation::OnDisable() {
    system_->remove(*this);
}

void LegacyAnimation::AddClip(std::shared_ptr<const AnimationClip> added, std::string name) {
    if (!added) return;
    if (name.empty()) name = added->name;
    const int existing = find(name);
    if (existing >= 0) {
        // The clock belongs to the replaced clip, so playback stops; the new entry's pose is bound
        // when it next plays.
        if (existing == playing_) playing_ = -1;
        clips_[existing] = {std::move(name), std::move(added), {}};
        return;
    }
    clips_.push_back({std::move(name), std::move(added), {}});
}

int LegacyAnimation::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool LegacyAnimation::Play(std::string_view name) {
    const int index = find(name);
    if (index < 0) {
        Log::warning("LegacyAnimation on '" + gameObject().name + "' has no clip named '" +
                     std::string(name) + "'");
        return false;
    }
    start(index);
    return true;
}

bool LegacyAnimation::Play() {
    if (!clip) return false;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip == clip) {
            start(static_cast<int>(i));
            return true;
        }
    AddClip(clip);
    return Play(clip->name);
}

void LegacyAnimation::start(int index) {
    playing_ = index;
    time_ = 0.0;
    fresh_ = true;
    if (clips_[index].pose.bound()) clips_[index].pose.resolveMissing();
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[playing_].name == name;
}

const std::string& LegacyAnimation::playingName() const {
    static const std::string none;
    return playing_ >= 0 ? clips_[playing_].name : none;
}

void LegacyAnimation::advance(double seconds) {
    if (playing_ < 0) return;
    Entry& entry = clips_[playing_];
    const AnimationClip& c = *entry.clip;
    if (!entry.pose.bound()) {
        std::vector<PropertyKey> keys;
        for (const CurveBinding& b : c.curves()) keys.push_back({b.path, b.property});
        entry.pose.bind(gameObject(), std::move(keys));
    }
    const double before = time_;
    time_ += std::max(0.0, seconds);
    // A step of zero or less collects no events and leaves fresh_ set for the first real step.
    if (time_ > before) {
        c.collectEvents(before, time_, fresh_, c.loop, pending_);
        fresh_ = false;
    }
    const bool ended = !c.loop && time_ >= c.length();
    if (writePose || ended) sample(entry, c.loop);
    // Cleared before the events go out, so a Play() from an event is not undone. fire() comes last
    // because an event may add a clip and reallocate clips_, which would leave entry dangling.
    if (ended) playing_ = -1;
    fire();
}

void LegacyAnimation::sample(Entry& entry, bool loop) {
    const double length = entry.clip->length();
    // At 5 seconds into a 2 second clip, a loop samples 1 and any other clip 2. The zero case
    // avoids fmod by 0, which gives NaN.
    const double t = length <= 0.0 ? 0.0
                     : loop        ? std::fmod(time_, length)
                                   : std::min(time_, length);
    const auto& curves = entry.clip->curves();
    auto& values = entry.pose.values();
    // values[i] belongs to curve i because advance() built the keys in curve order.
    for (std::size_t i = 0; i < curves.size(); ++i)
        values[i] = curves[i].curve.Evaluate(static_cast<float>(t));
    entry.pose.apply();
}

void LegacyAnimation::fire() {
    if (pending_.empty()) return;
    std::vector<const AnimationEvent*> events;
    events.swap(pending_);
    // Keep every clip alive: an operation may replace clips on this player.
    std::vector<std::shared_ptr<const AnimationClip>> keep;
    for (const Entry& e : clips_) keep.push_back(e.clip);
    for (const AnimationEvent* e : events) sendAnimationEvent(gameObject(), e->operation);
    events.clear();
    // Hands the buffer back for reuse unless an event queued more meanwhile.
    if (pending_.empty()) pending_.swap(events);
}

}  // namespace engine
