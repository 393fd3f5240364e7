/*
 * Plays a controller's states on an object tree. Update binds the pose if needed, then advance
 * moves the normalized time, gathers due events in pending_ and takes at most one transition;
 * sample writes the pose, and fire delivers the events last. Play, transitions, Rebind and a new
 * controller all go through enter, which resets the state's time and sets up the fade. States and
 * parameters are indices into layout_, and values_ runs parallel to its parameters, so the two
 * must be replaced together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const std::string kNoState;
const std::vector<AnimatorParameter> kNoParameters;

// Whether the exit time has been reached between two normalized times. On a looping state an
// exit time below 1 comes round once every loop; otherwise it is reached once and stays so.
bool exitReached(float exitTime, bool loop, double before, double now) {
    // Counts crossings of the exit point. With exitTime 0.75, going from 0.7 to 0.8 compares
    // floor(0.05) = 0 with floor(-0.05) = -1, so it is reached; going from 0.8 to 0.9 gives 0 both
    // times, and the next crossing is at 1.75. An exit time of 0 is first met at 1.0, after a
    // whole loop.
    if (loop && exitTime < 1.0f) return std::floor(now - exitTime) > std::floor(before - exitTime);
    return now >= exitTime;
}

}  // namespace

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    this->controller(std::move(controller));
}

Animator::~Animator() {
    // system_ is null until attached has run, so an animator that was never attached has no list
    // to leave.
    if (system_) system_->remove(*this);
}

void Animator::attached() {
    // OnEnable and OnDisable use system_ without a check, so this must run before them.
    system_ = &AnimationSystem::of(world());
}

void Animator::controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layout_ = controller_ ? controller_->layout() : nullptr;
    // The binding, the pending events and the parameter values belong to the old layout, so all
    // are dropped before the new default state is entered. With no controller state_ stays at -1,
    // which makes Update return at once.
    pose_ = BoundPose{};
    pending_.clear();
    resetParameters();
    state_ = -1;
    if (layout_) enter(layout_->defaultState, 0.0, 0.0f);
}

void Animator::OnEnable() {
    system_->add(*this);
    // The restart is decided in OnDisable but done here, so the state reached can still be queried
    // while disabled. Play and Rebind clear the flag, or this would replace the state they
    // entered.
    if (!restartOnEnable_) return;
    restartOnEnable_ = false;
    if (layout_) enter(layout_->defaultState, 0.0, 0.0f);
}

void Animator::OnDisable() {
    system_->remove(*this);
    restartOnEnable_ = !keepStateOnDisable;
}

// Parameters ---------------------------------------------------------------------------------

void Animator::resetParameters() {
    values_.clear();
    if (!layout_) return;
    for (const AnimatorParameter& p : layout_->parameters) {
        Value v;
        v.f = p.defaultValue;
        v.i = static_cast<int>(p.defaultValue);
        // All three views are filled whatever the type: a default of 2.7 gives f = 2.7, i = 2 and
        // b = true. A trigger starts unset even if its default is not zero.
        v.b = p.type != ParameterType::Trigger && p.defaultValue != 0.0f;
        values_.push_back(v);
    }
}

const Animator::Value* Animator::find(std::string_view name, ParameterType type) const {
    const int index = layout_ ? layout_->findParameter(name) : -1;
    if (index < 0) {
        Log::warning("Animator on '" + gameObject().name + "' has no parameter named '" +
                     std::string(name) + "'");
        return nullptr;
    }
    if (layout_->parameters[index].type != type) {
        Log::warning("Animator on '" + gameObject().name + "': parameter '" + std::string(name) +
                     "' is of another type");
        return nullptr;
    }
    // Points into values_, so it must not be kept across resetParameters.
    return &values_[index];
}

Animator::Value* Animator::find(std::string_view name, ParameterType type) {
    return const_cast<Value*>(std::as_const(*this).find(name, type));
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = find(name, ParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = find(name, ParameterType::Trigger)) v->b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = find(name, ParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = find(name, ParameterType::Float);
    return v ? v->f : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = find(name, ParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = find(name, ParameterType::Bool);
    return v && v->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = find(name, ParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = find(name, ParameterType::Int);
    return v ? v->i : 0;
}

bool Animator::HasParameter(std::string_view name) const {
    // Unlike find, this neither logs nor checks the type, so it suits probing for an optional
    // parameter.
    return layout_ && layout_->findParameter(name) >= 0;
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    return layout_ ? layout_->parameters : kNoParameters;
}

// States -------------------------------------------------------------------------------------

const std::string& Animator::currentStateName() const {
    return state_ >= 0 ? layout_->states[state_].name : kNoState;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = layout_ ? layout_->findState(state) : -1;
    if (index < 0) {
        Log::warning("Animator on '" + gameObject().name + "' has no state named '" +
                     std::string(state) + "'");
        return;
    }
    restartOnEnable_ = false;
    enter(index, std::max(0.0f, normalizedTime), 0.0f);
}

void Animator::enter(int state, double normalizedTime, float fade) {
    // A fade needs a bound pose to start from. The values are copied as last mixed, so a
    // transition taken in the middle of a fade goes on from the blended pose without a jump.
    const bool canFade = fade > 0.0f && pose_.bound();
    fadeDuration_ = canFade ? fade : 0.0f;
    fadeElapsed_ = 0.0f;
    if (canFade) fadeFrom_ = pose_.values();
    state_ = state;
    time_ = normalizedTime;
    fresh_ = true;
    // Makes the next sample write even in a state that animates nothing, since the state left may
    // have moved the properties.
    stillWritten_ = false;
    if (pose_.bound()) pose_.resolveMissing();
}

void Animator::Rebind() {
    if (!layout_) return;
    if (pose_.bound())
        pose_.rebind();
    else
        pose_.bind(gameObject(), layout_->keys);
    // Puts the defaults on the object at once; the default state's own pose follows with the next
    // update. Called from an event's operation, this does not stop the other events of that batch,
    // which fire holds in its own list.
    pose_.resetValues();
    pose_.apply();
    resetParameters();
    pending_.clear();
    restartOnEnable_ = false;
    enter(layout_->defaultState, 0.0, 0.0f);
}

// Updating -----------------------------------------------------------------------------------

void Animator::Update(double seconds) {
    if (state_ < 0) return;
    if (!pose_.bound()) pose_.bind(gameObject(), layout_->keys);
    const double dt = std::max(0.0, seconds) * std::max(0.0f, speed);
    // At speed 0 no transition is tried, so a trigger set meanwhile stays set until time moves
    // again.
    if (dt > 0.0) advance(dt);
    // Runs after any transition, so the state just entered is posed in this same update; if it
    // fades in, the first weight is 0 and the old pose is written once more.
    if (writePose) sample();
    fire();
}

Animator::Mix Animator::mix(const ControllerLayout::State& s) const {
    const auto& m = s.motions;
    // Needs at least one motion in the state, as front() is taken unchecked.
    if (m.size() == 1 || s.blendParameter < 0) return {&m.front(), nullptr, 0.0f};
    const Value& v = values_[s.blendParameter];
    const float p = layout_->parameters[s.blendParameter].type == ParameterType::Int
                        ? static_cast<float>(v.i)
                        : v.f;
    // The negated test also sends a NaN parameter to the first motion, where it would otherwise
    // end up as a NaN weight.
    if (!(p > m.front().threshold)) return {&m.front(), nullptr, 0.0f};
    if (p >= m.back().threshold) return {&m.back(), nullptr, 0.0f};
    // The search stops at the last motion at the latest, because p is below its threshold, and the
    // divisor is above zero because p lies between the two thresholds. With thresholds 0, 2 and 6
    // and p = 3 it stops at i = 1, and w = (3 - 2) / (6 - 2) = 0.25.
    std::size_t i = 0;
    while (m[i + 1].threshold <= p) ++i;
    const float w = (p - m[i].threshold) / (m[i + 1].threshold - m[i].threshold);
    if (w <= 0.0f) return {&m[i], nullptr, 0.0f};
    return {&m[i], &m[i + 1], w};
}

void Animator::advance(double dt) {
    const ControllerLayout::State& s = layout_->states[state_];
    const Mix m = mix(s);
    // Blended clips share one normalized time, so the cycle length is blended too: lengths 1.0 and
    // 0.6 with wb 0.25 give 0.9 seconds, and a dt of 0.09 at state speed 1 adds 0.1.
    const double length = m.b ? m.a->length * (1.0f - m.wb) + m.b->length * m.wb : m.a->length;
    const double before = time_;
    time_ += dt * s.speed / length;
    // A blend's events come from its heavier clip, so a walk/run pair does not double them.
    const ControllerLayout::Motion& lead = m.b && m.wb >= 0.5f ? *m.b : *m.a;
    // The times are scaled by the lead clip's own length, not the blended one, to match the times
    // at which sampleMotion reads its curves.
    if (lead.clip)
        lead.clip->collectEvents(before * lead.length, time_ * lead.length, fresh_, s.loop,
                                 pending_);
    fresh_ = false;
    // The fade follows the animator's speed but not the state's.
    if (fadeDuration_ > 0.0f) fadeElapsed_ += static_cast<float>(dt);
    // At most one transition per update; any-state transitions are tried first.
    for (std::uint32_t t : layout_->anyState)
        if (tryTransition(t, true, before, time_)) return;
    for (std::uint32_t t : s.transitions)
        if (tryTransition(t, false, before, time_)) return;
}

bool Animator::tryTransition(std::uint32_t index, bool fromAnyState, double before, double now) {
    const ControllerLayout::Transition& t = layout_->transitions[index];
    // Without this, an any-state transition whose bool stays true would restart its own state on
    // every advance.
    if (fromAnyState && static_cast<int>(t.to) == state_ && !t.canTransitionToSelf) return false;
    const bool loop = layout_->states[state_].loop;
    if (t.hasExitTime && !exitReached(t.exitTime, loop, before, now)) return false;
    if (!conditionsHold(t)) return false;
    // Triggers are cleared only when the transition is really taken; one that fails on another
    // condition leaves them set for later attempts.
    for (const auto& c : t.conditions)
        if (c.type == ParameterType::Trigger) values_[c.parameter].b = false;
    // The new state starts at 0: time that ran past the exit point is not carried over.
    enter(static_cast<int>(t.to), 0.0, t.duration);
    return true;
}

bool Animator::conditionsHold(const ControllerLayout::Transition& t) const {
    // An empty list holds, so a transition with only an exit time waits for nothing else.
    for (const auto& c : t.conditions) {
        const Value& v = values_[c.parameter];
        const bool flag = c.type == ParameterType::Bool || c.type == ParameterType::Trigger;
        // The comparison modes read a flag as 0 or 1, while If and IfNot do not hold for a float
        // or an int.
        const double number = c.type == ParameterType::Int ? v.i : flag ? v.b : v.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = flag && v.b;
                break;
            case ConditionMode::IfNot:
                holds = flag && !v.b;
                break;
            case ConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = number < c.threshold;
                break;
            case ConditionMode::Equals:
                // An int is compared with the rounded threshold, so 2.6 matches 3; other types are
                // compared exactly.
                holds = number ==
                        (c.type == ParameterType::Int ? std::round(c.threshold) : c.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = number !=
                        (c.type == ParameterType::Int ? std::round(c.threshold) : c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::animatesNothing(const ControllerLayout::State& s) const {
    for (const ControllerLayout::Motion& motion : s.motions)
        if (motion.clip && !motion.clip->curves().empty()) return false;
    // A running fade counts as animation, since the pose is still moving towards the defaults.
    return fadeDuration_ <= 0.0f;
}

void Animator::sample() {
    const ControllerLayout::State& s = layout_->states[state_];
    const bool still = holdStillPose && animatesNothing(s);
    // After a fade ends, the next update writes the defaults once more, and the ones after it
    // return here.
    if (still && stillWritten_) return;
    stillWritten_ = still;
    // Properties that no curve of the state touches keep these defaults, and the weighted blend
    // below adds to them.
    pose_.resetValues();
    const Mix m = mix(s);
    if (!m.b) {
        sampleMotion(*m.a, s.loop, 1.0f, true);
    } else {
        // Each clip adds its weighted distance from the default: with default 1, clips at 3 and 5
        // and wb 0.25, the result is 1 + 0.75 * 2 + 0.25 * 4 = 3.5. A property that only one clip
        // animates is thereby mixed with its default.
        sampleMotion(*m.a, s.loop, 1.0f - m.wb, false);
        sampleMotion(*m.b, s.loop, m.wb, false);
    }
    if (fadeDuration_ > 0.0f) {
        const float w = fadeElapsed_ / fadeDuration_;
        // The size check keeps fadeFrom_[i] in range. Below full weight the two poses are mixed:
        // 0.1 seconds into a fade of 0.4, a property going from 8 to 4 is written as 7.
        if (w >= 1.0f || fadeFrom_.size() != pose_.size()) {
            fadeDuration_ = 0.0f;
        } else {
            auto& v = pose_.values();
            for (std::size_t i = 0; i < v.size(); ++i)
                v[i] = fadeFrom_[i] + (v[i] - fadeFrom_[i]) * w;
        }
    }
    pose_.apply();
}

void Animator::sampleMotion(const ControllerLayout::Motion& m, bool loop, float weight,
                            bool alone) {
    if (!m.clip) return;
    // A looping state wraps, so time 2.25 on a clip of 2 seconds samples at 0.5 seconds. One that
    // does not loop stays on its last frame while time_ runs on.
    const double cycle = loop ? time_ - std::floor(time_) : std::min(time_, 1.0);
    const auto t = static_cast<float>(cycle * m.length);
    const auto& curves = m.clip->curves();
    auto& v = pose_.values();
    const auto& d = pose_.defaults();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const float x = curves[i].curve.Evaluate(t);
        const std::uint32_t slot = m.slots[i];
        // Alone, a clip's value is written as it is, so a key's value is met exactly.
        v[slot] = alone ? x : v[slot] + weight * (x - d[slot]);
    }
}

void Animator::fire() {
    if (pending_.empty()) return;
    // An operation may change this animator, its controller or its state: fire from a copy, and
    // keep the clips the events live in.
    std::vector<const AnimationEvent*> events;
    // Emptying pending_ first means that an operation calling Update gathers only new events and
    // does not fire these again.
    events.swap(pending_);
    const std::shared_ptr<const ControllerLayout> keep = layout_;
    for (const AnimationEvent* e : events) sendAnimationEvent(gameObject(), e->operation);
    events.clear();
    // Gives the vector's capacity back for reuse, unless the operations left new events in
    // pending_.
    if (pending_.empty()) pending_.swap(events);
}

}  // namespace engine
