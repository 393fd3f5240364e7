/*
 * Flattens an authored controller into arrays linked by index. The constructor copies the
 * parameters, then adds states, then transitions; the order matters because blend states look up
 * parameters and transitions look up both. While states are added, motion() merges the properties
 * of every clip into keys and records, curve by curve, where each one landed.
 */
#include "engine/anim/ControllerLayout.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

ControllerLayout::ControllerLayout(const AnimatorController& controller)
    : parameters(controller.parameters()) {
    for (const AnimatorState& s : controller.states()) addState(s);
    for (const AnimatorTransition& t : controller.transitions()) addTransition(t);
    defaultState = findState(controller.defaultStateName());
    // With no such state the first one is used; a controller without states keeps -1 and logs
    // nothing.
    if (defaultState < 0 && !states.empty()) {
        Log::error("animator controller has no state named '" + controller.defaultStateName() +
                   "' to start in");
        defaultState = 0;
    }
}

int ControllerLayout::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int ControllerLayout::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void ControllerLayout::addState(const AnimatorState& authored) {
    State s;
    s.name = authored.name;
    s.speed = std::max(0.0f, authored.speed);
    s.loop = authored.loop;
    if (authored.blend.empty()) {
        s.motions.push_back(motion(authored.clip, 0.0f));
    } else {
        s.blendParameter = findParameter(authored.blendParameter);
        if (s.blendParameter < 0)
            Log::error("blend state '" + authored.name + "' has no parameter named '" +
                       authored.blendParameter + "'");
        for (const BlendMotion& m : authored.blend)
            s.motions.push_back(motion(m.clip, m.threshold));
        // Stable, so motions with equal thresholds keep their authored order.
        std::stable_sort(s.motions.begin(), s.motions.end(), [](const Motion& a, const Motion& b) {
            return a.threshold < b.threshold;
        });
    }
    states.push_back(std::move(s));
}

ControllerLayout::Motion ControllerLayout::motion(std::shared_ptr<const AnimationClip> clip,
                                                  float threshold) {
    Motion m;
    m.threshold = threshold;
    if (clip) {
        // A clip of length 0 keeps the default of 1 second, which upholds the rule that length is
        // never zero.
        if (clip->length() > 0.0f) m.length = clip->length();
        for (const CurveBinding& c : clip->curves()) {
            const PropertyKey key{c.path, c.property};
            auto at = std::find(keys.begin(), keys.end(), key);
            // insert returns an iterator into the grown vector, so the index below stays right. If
            // one clip adds hip x and hip y as keys 0 and 1, a second clip with hip y alone gets
            // slot 1.
            if (at == keys.end()) at = keys.insert(keys.end(), key);
            m.slots.push_back(static_cast<std::uint32_t>(at - keys.begin()));
        }
    }
    m.clip = std::move(clip);
    return m;
}

void ControllerLayout::addTransition(const AnimatorTransition& authored) {
    const std::string from = authored.from.empty() ? "any state" : "'" + authored.from + "'";
    const int to = findState(authored.to);
    // -1 stands for any state as well as for a name not found; the test below tells them apart by
    // whether a name was given.
    const int source = authored.from.empty() ? -1 : findState(authored.from);
    if (to < 0 || (!authored.from.empty() && source < 0)) {
        Log::error("animator transition from " + from + " to '" + authored.to +
                   "' names a missing state");
        return;
    }
    Transition t;
    t.to = static_cast<std::uint32_t>(to);
    t.hasExitTime = authored.hasExitTime;
    t.exitTime = authored.exitTime;
    t.duration = std::max(0.0f, authored.duration);
    t.canTransitionToSelf = authored.canTransitionToSelf;
    for (const AnimatorCondition& c : authored.conditions) {
        const int p = findParameter(c.parameter);
        if (p < 0) {
            Log::error("animator transition from " + from + " to '" + authored.to +
                       "' tests a missing parameter '" + c.parameter + "'");
            // Drops the whole transition; kept without this test, it could fire under looser
            // conditions than authored.
            return;
        }
        t.conditions.push_back(
            {static_cast<std::uint32_t>(p), parameters[p].type, c.mode, c.threshold});
    }
    const auto index = static_cast<std::uint32_t>(transitions.size());
    transitions.push_back(std::move(t));
    // A missing source has returned above, so a negative one here means any state.
    if (source < 0)
        anyState.push_back(index);
    else
        states[source].transitions.push_back(index);
}

}  // namespace engine
