#pragma once
// AnimatorController: the data of an animation state machine: parameters with defaults, the states
// of layer 0 (a clip, or a 1D blend of clips by one float parameter, with speed and looping), a
// default state, and transitions from a state or from any state.
// Content code builds it completely, then shares it read-only among animators
// (std::shared_ptr<const AnimatorController>). The references the builders return are for
// finishing that one entry; do not change a controller once an animator has been given it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class ControllerLayout;

enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0.0f;  // read as the float, the int (truncated) or the flag (non-zero)
};

struct BlendMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // a clip state; null: an empty one-second state
    std::string blendParameter;                 // a blend state: by this float parameter,
    std::vector<BlendMotion> blend;             // between these clips at their thresholds
    float speed = 1.0f;                         // below zero plays as zero
    bool loop = false;
};

enum class ConditionMode : std::uint8_t {
    If,        // trigger set, bool true
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed
    bool hasExitTime = false;
    float exitTime =
        1.0f;  // normalized time of the state left; below 1 on a looping state: every loop
    float duration = 0.0f;  // seconds over which the pose fades from the old state's last pose
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0.0f);
    AnimatorTransition& onTrigger(std::string trigger);
    AnimatorTransition& exitAt(float normalizedTime);
    AnimatorTransition& fade(float seconds);
    AnimatorTransition& toSelf(bool allowed = true);
};

class AnimatorController {
public:
    AnimatorController();
    ~AnimatorController();

    AnimatorController& parameter(std::string name, ParameterType type, float defaultValue = 0.0f);
    // A clip state; it loops when the clip does.
    AnimatorState& state(std::string name, std::shared_ptr<const AnimationClip> clip);
    // A looping blend state.
    AnimatorState& blendState(std::string name, std::string parameter,
                              std::vector<BlendMotion> motions);
    AnimatorTransition& transition(std::string from, std::string to);
    AnimatorTransition& anyStateTransition(std::string to);
    // The first state, unless named here.
    AnimatorController& defaultState(std::string name);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    const std::string& defaultStateName() const;

    // The controller resolved to indices, made on first use and kept.
    std::shared_ptr<const ControllerLayout> layout() const;

private:
    void changing();

    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;  // a deque: builders hand out references
    std::deque<AnimatorTransition> transitions_;
    std::string defaultState_;
    mutable std::shared_ptr<const ControllerLayout> layout_;
};

}  // namespace engine
