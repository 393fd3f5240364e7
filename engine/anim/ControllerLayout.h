#pragma once
// ControllerLayout: an AnimatorController resolved to indices for the animators that run it:
// states and parameters by number, transitions per state, and the union of every property any
// state animates (an animator binds that union once and writes all of it every update, so a
// property the current state leaves alone goes back to its default).
// Immutable once made; animators share it through std::shared_ptr, so it outlives any change to
// its controller. Names that do not resolve are logged once, here, and their transition dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/BoundPose.h"

namespace engine {

class ControllerLayout {
public:
    struct Motion {
        std::shared_ptr<const AnimationClip> clip;  // null in an empty state
        float threshold = 0.0f;
        float length = 1.0f;               // seconds, never zero
        std::vector<std::uint32_t> slots;  // per curve of the clip: its index in keys
    };
    struct State {
        std::string name;
        std::vector<Motion> motions;  // one for a clip state; sorted by threshold for a blend
        int blendParameter = -1;
        float speed = 1.0f;
        bool loop = false;
        std::vector<std::uint32_t> transitions;  // indices into transitions, in authored order
    };
    struct Condition {
        std::uint32_t parameter = 0;
        ParameterType type = ParameterType::Float;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        std::uint32_t to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };

    explicit ControllerLayout(const AnimatorController& controller);

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<std::uint32_t> anyState;  // indices into transitions, in authored order
    int defaultState = -1;
    std::vector<PropertyKey> keys;

private:
    void addState(const AnimatorState& authored);
    Motion motion(std::shared_ptr<const AnimationClip> clip, float threshold);
    void addTransition(const AnimatorTransition& authored);
};

}  // namespace engine
