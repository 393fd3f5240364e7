#pragma once
// Animator: runs an AnimatorController (layer 0) on its object.
//
// Lifetime: the controller is shared (shared_ptr) and must not change once given. The animator
// binds the controller's properties to its object tree on its first Update or Rebind after a
// controller is given, and captures the default pose then; paths that did not resolve, or whose
// object was destroyed, are looked up again whenever a state is entered.
// The animation system advances it in step 6 of every frame while it is enabled and its object
// active; Update(seconds) advances it by hand at any time (Update(0) only writes the pose).
// Disabling it, or hiding its object, pauses it; enabled again, it restarts its default state
// from the beginning (a popup shown again replays its entry), unless keepStateOnDisable. A Play
// made while disabled is kept.
// State changes are immediate for queries; a transition's duration only fades the pose, from the
// last pose of the state left. Every update writes every property the controller animates: one
// the current state leaves alone goes back to its default. Events fire after the update's pose is
// written, once per pass over their time; they may call anything on this animator.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/BoundPose.h"
#include "engine/anim/ControllerLayout.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationSystem;

class Animator : public Behaviour {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    void controller(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed = 1.0f;  // multiplies every update's time; below zero counts as zero
    bool keepStateOnDisable = false;
    // Off (an object out of sight): states, parameters, transitions and events go on as usual but
    // no pose is sampled or written, until it is on again and the next update writes it.
    bool writePose = true;
    // On (nothing else moves what it animates, as a scene's scenery): in a state that animates
    // nothing, the defaults are written once on entering it, not every update.
    bool holdStillPose = false;

    // Parameters by name. A missing name, or one of another type, logs a warning and changes
    // nothing (a get returns zero). A trigger stays set until a transition testing it fires.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The controller's parameters (name, type, default); empty without a controller.
    const std::vector<AnimatorParameter>& parameters() const;

    // Enters the state at once at normalizedTime (restarting it if it is current), without a fade.
    // A missing name logs a warning and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Layer 0's current state; empty without a controller.
    const std::string& currentStateName() const;
    bool IsCurrentState(std::string_view name) const { return currentStateName() == name; }
    // Loops counted in the whole part; past 1 on a state that does not loop once it has ended.
    double normalizedTime() const { return time_; }
    bool isFading() const { return fadeDuration_ > 0.0f; }

    // Back to the default pose captured when first bound, the parameters' defaults and the
    // default state at its beginning; paths are resolved again.
    void Rebind();
    using Behaviour::Update;
    void Update(double seconds);

protected:
    void attached() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // At most two motions of a state contribute: `a`, and `b` with weight wb.
    struct Mix {
        const ControllerLayout::Motion* a;
        const ControllerLayout::Motion* b;
        float wb;
    };

    const Value* find(std::string_view name, ParameterType type) const;
    Value* find(std::string_view name, ParameterType type);
    void resetParameters();
    void enter(int state, double normalizedTime, float fade);
    Mix mix(const ControllerLayout::State& s) const;
    void advance(double dt);
    bool tryTransition(std::uint32_t index, bool fromAnyState, double before, double now);
    bool conditionsHold(const ControllerLayout::Transition& t) const;
    void sample();
    bool animatesNothing(const ControllerLayout::State& s) const;
    void sampleMotion(const ControllerLayout::Motion& m, bool loop, float weight, bool alone);
    void fire();

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const ControllerLayout> layout_;
    std::vector<Value> values_;
    BoundPose pose_;
    int state_ = -1;
    double time_ = 0.0;  // normalized time in the current state
    bool fresh_ = true;  // not advanced since entering: events at its start time are still due
    bool stillWritten_ = false;  // the defaults of a state that animates nothing are written
    std::vector<float> fadeFrom_;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool restartOnEnable_ = false;
    std::vector<const AnimationEvent*> pending_;
    AnimationSystem* system_ = nullptr;
};

}  // namespace engine
