/*
 * Collects parameters, states and transitions, then resolves them into an index-based layout on
 * the first call to layout, which caches it. The controller's builders return references for
 * chaining or for setting further fields; states and transitions sit in deques because push_back
 * there leaves references to earlier entries valid. Names are only stored while building, so a
 * transition may name a state that is added after it.
 */
#include "engine/anim/AnimatorController.h"

#include <cassert>

#include "engine/anim/ControllerLayout.h"

namespace engine {

AnimatorTransition& AnimatorTransition::when(std::string parameter, ConditionMode mode,
                                             float threshold) {
    // Edits through a transition's reference do not pass changing(), so they must be finished
    // before the layout is built.
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::onTrigger(std::string trigger) {
    return when(std::move(trigger), ConditionMode::If);
}

AnimatorTransition& AnimatorTransition::exitAt(float normalizedTime) {
    // An exit time has no effect unless this flag is set too.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::fade(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorTransition& AnimatorTransition::toSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorController::AnimatorController() = default;

void AnimatorController::changing() {
    // Animators keep the layout they were given; a change now would reach only later ones.
    assert(!layout_ && "animator controller changed after an animator took it");
    // Where assertions are compiled out, this makes the next layout() call build afresh with the
    // change.
    layout_.reset();
}
AnimatorController::~AnimatorController() = default;

AnimatorController& AnimatorController::parameter(std::string name, ParameterType type,
                                                  float defaultValue) {
    changing();
    parameters_.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorState& AnimatorController::state(std::string name,
                                         std::shared_ptr<const AnimationClip> clip) {
    changing();
    // Read before the next statement moves the clip away; a null clip gives a state that does not
    // loop.
    const bool loop = clip && clip->loop;
    states_.push_back({std::move(name), std::move(clip), {}, {}, 1.0f, loop});
    return states_.back();
}

AnimatorState& AnimatorController::blendState(std::string name, std::string parameter,
                                              std::vector<BlendMotion> motions) {
    changing();
    states_.push_back(
        {std::move(name), nullptr, std::move(parameter), std::move(motions), 1.0f, true});
    return states_.back();
}

AnimatorTransition& AnimatorController::transition(std::string from, std::string to) {
    changing();
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::anyStateTransition(std::string to) {
    return transition({}, std::move(to));
}

AnimatorController& AnimatorController::defaultState(std::string name) {
    changing();
    defaultState_ = std::move(name);
    return *this;
}

const std::string& AnimatorController::defaultStateName() const {
    // With no states the empty name is returned, so front() is not called on an empty deque.
    if (!defaultState_.empty() || states_.empty()) return defaultState_;
    return states_.front().name;
}

std::shared_ptr<const ControllerLayout> AnimatorController::layout() const {
    // Fills a mutable member without a lock, so the first call must not run on two threads at
    // once.
    if (!layout_) layout_ = std::make_shared<const ControllerLayout>(*this);
    return layout_;
}

}  // namespace engine
