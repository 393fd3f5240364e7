// What animators write: transform fields and component properties by path, flags, defaults for
// what a state leaves alone, rebinding to the default pose, blends, fades and destroyed targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// A stand-in for an image: its colour's alpha and its fill take animated values by name.
class Tint : public Component {
public:
    float alpha = 1.0f;
    float fill = 0.25f;
    // The return value says whether the name belongs to this component; an unknown name changes
    // nothing.
    bool SetAnimatedProperty(std::string_view property, float value) override {
        float* p = field(property);
        if (p) *p = value;
        return p != nullptr;
    }
    bool GetAnimatedProperty(std::string_view property, float& value) const override {
        // The cast lets the const getter share field() with the setter. It is only read through
        // here, so the component is not changed.
        const float* p = const_cast<Tint*>(this)->field(property);
        if (p) value = *p;
        return p != nullptr;
    }

private:
    // The one place that maps names to fields, used for reading and writing alike, so that the two
    // cannot disagree. A new animated field needs a line here only.
    float* field(std::string_view property) {
        if (property == "color.a") return &alpha;
        if (property == "fillAmount") return &fill;
        return nullptr;
    }
};

// A component that takes no animated property at all.
class Plain : public Component {};

// The second key is put at the given length, so the value runs from one end of the clip to the
// other and its value at half time is the mean of the two.
std::shared_ptr<AnimationClip> linear(const std::string& name, const std::string& path,
                                      const std::string& property, float from, float to,
                                      float length = 1.0f, bool loop = false) {
    auto c = std::make_shared<AnimationClip>(name, loop, length);
    c->curve(path, property, {{0, from}, {length, to}}, Interpolation::Linear);
    return c;
}

// A tile frame: the animated root with a panel and a label inside it.
struct Frame {
    // Declared from the top down, since each object is created by the world and under a parent
    // that must already exist.
    World world;
    GameObject& root = world.CreateObject("Tile");
    GameObject& panel = world.CreateObject("Panel", &root.transform());
    GameObject& label = world.CreateObject("Label", &panel.transform());
};

}  // namespace

TEST(AnimatorPose, CurvesReachTransformFieldsByPath) {
    struct Case {
        const char* path;
        const char* property;
        float value;
        // Reads back the field the row animates. The lambdas capture nothing, so they convert to a
        // plain function pointer.
        float (*read)(const Frame&);
    };
    const std::vector<Case> cases = {
        {"", "localPosition.y", 40.0f,
         [](const Frame& f) { return f.root.transform().localPosition.y; }},
        {"Panel", "localScale.x", 1.5f,
         [](const Frame& f) { return f.panel.transform().localScale.x; }},
        {"Panel/Label", "localPosition.z", -3.0f,
         [](const Frame& f) { return f.label.transform().localPosition.z; }},
        {"Panel/Label", "localEulerAngles.z", 30.0f,
         [](const Frame& f) { return f.label.transform().localEulerAngles().z; }},
    };
    for (const auto& c : cases) {
        // A new scene for each row, so that a value left by an earlier row cannot make a later one
        // pass.
        Frame f;
        auto controller = std::make_shared<AnimatorController>();
        auto clip = std::make_shared<AnimationClip>("Set");
        // Both keys hold the same value, so the result does not depend on how far the step moves
        // the clip.
        clip->curve(c.path, c.property, {{0, c.value}, {1, c.value}});
        controller->state("Set", clip);
        f.root.AddComponent<Animator>(controller);
        f.world.Step(0.1);
        // The tolerance leaves room for the rotation, which goes from degrees to a quaternion and
        // back.
        EXPECT_NEAR(c.read(f), c.value, 1e-4f) << c.path << " " << c.property;
    }
}

TEST(AnimatorPose, AnAnimatedRotationChangedByOthersIsWrittenAgain) {
    // A still angle is not converted again each frame, but what others write over it is undone.
    Frame f;
    auto controller = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>("Hold", true);
    clip->curve("Panel", "localEulerAngles.y", {{0, 45.0f}, {1, 45.0f}});
    controller->state("Hold", clip);
    f.root.AddComponent<Animator>(controller);
    f.world.Step(0.1);
    // Taken after the first step, so it is the rotation the animator itself wrote for 45 degrees.
    const glm::quat held = f.panel.transform().localRotation;
    f.panel.transform().localEulerAngles({0.0f, 90.0f, 0.0f});
    f.world.Step(0.1);
    // The dot product of two unit quaternions is 1 for the same rotation. Had the 90 degrees
    // stayed, 45 away from the held angle, it would be about 0.92.
    EXPECT_NEAR(glm::dot(f.panel.transform().localRotation, held), 1.0f, 1e-5f);
}

TEST(AnimatorPose, QuaternionCurvesAreNormalised) {
    Frame f;
    auto clip = std::make_shared<AnimationClip>("Turn");
    // Half a turn about z, given unnormalised.
    clip->curve("Panel", "localRotation.z", {{0, 2}, {1, 2}});
    // With x and y at 0 in the unturned object, z = 2 and w = 0 give a length of 2. Dividing by it
    // leaves z = 1, and writing the curves as they are would leave a quaternion that is not a
    // rotation.
    clip->curve("Panel", "localRotation.w", {{0, 0}, {1, 0}});
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Turn", clip);
    f.root.AddComponent<Animator>(controller);
    f.world.Step(0.1);
    const glm::quat q = f.panel.transform().localRotation;
    EXPECT_NEAR(q.z, 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
}

TEST(AnimatorPose, ComponentPropertiesGoThroughSetAnimatedProperty) {
    Frame f;
    auto& tint = f.label.AddComponent<Tint>();
    // Sits beside Tint on the same object, so the value has to find its way to the component that
    // accepts the name.
    f.label.AddComponent<Plain>();
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Fade", linear("Fade", "Panel/Label", "color.a", 1.0f, 0.0f));
    controller->state("Fill", linear("Fill", "Panel/Label", "fillAmount", 0.0f, 1.0f));
    auto& animator = f.root.AddComponent<Animator>(controller);
    // Calling Update directly moves this animator alone, without a frame of the world. Fade is the
    // first state added and so the one it starts in; half way through, the alpha is 0.5.
    animator.Update(0.5);
    EXPECT_NEAR(tint.alpha, 0.5f, 1e-5f);
    // No curve of the current state drives the fill, so it keeps the value it had to begin with.
    EXPECT_FLOAT_EQ(tint.fill, 0.25f);
    // A state that leaves the alpha alone puts it back to its default.
    animator.Play("Fill");
    animator.Update(0.75);
    // The default is the alpha the component had before any clip wrote to it, not the 0.5 that
    // Fade left behind.
    EXPECT_FLOAT_EQ(tint.alpha, 1.0f);
    EXPECT_NEAR(tint.fill, 0.75f, 1e-5f);
}

TEST(AnimatorPose, FlagCurvesShowAndHideObjects) {
    struct Case {
        double at;
        bool shown;
    };
    // The times fall before the first change, just short of it, after it, and past the last key at
    // 1.0, whose value of 0 is held. At 0.49 a linear curve would be close to 1, so this row shows
    // that the flag is a step.
    for (const Case c : {Case{0.25, false}, Case{0.49, false}, Case{0.6, true}, Case{1.2, false}}) {
        Frame f;
        auto clip = std::make_shared<AnimationClip>("Blink");
        clip->curve("Panel", "active", {{0, 0}, {0.5, 1}, {1.0, 0}});
        auto controller = std::make_shared<AnimatorController>();
        controller->state("Blink", clip);
        auto& animator = f.root.AddComponent<Animator>(controller);
        // One update goes straight to the time under test, so the flag must come from the curve's
        // value there and not from having met each key on the way.
        animator.Update(c.at);
        EXPECT_EQ(f.panel.activeSelf(), c.shown) << c.at;
        // The label has no curve of its own: it is shown or hidden through its parent.
        EXPECT_EQ(f.label.activeInHierarchy(), c.shown) << c.at;
    }
}

TEST(AnimatorPose, RebindAndUpdateZeroRestoreTheDefaultPoseAndState) {
    Frame f;
    // Set before the animator is added, so that 2, and not the usual 1, is the default to be
    // restored.
    f.panel.transform().localScale = glm::vec3(2.0f);
    auto& tint = f.label.AddComponent<Tint>();
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter("Speed", ParameterType::Float, 1.0f);
    auto idle = std::make_shared<AnimationClip>("Idle", true, 1.0f);
    idle->event(0.0f, "GiveCoins");  // must not fire on the zero update
    controller->state("Idle", idle);
    auto pop = linear("Pop", "Panel", "localScale.x", 2.0f, 5.0f);
    pop->curve("Panel/Label", "color.a", {{0, 1}, {1, 0}});
    controller->state("Pop", pop);
    auto& animator = f.root.AddComponent<Animator>(controller);
    // Leaves the starting state, so that the return to Idle further down can be told from never
    // having left it.
    animator.Play("Pop");
    f.world.Step(0.5);
    animator.SetFloat("Speed", 3.0f);
    // Half way from 2 to 5. Checked with ASSERT because the rest proves nothing unless the pose
    // has really moved.
    ASSERT_NEAR(f.panel.transform().localScale.x, 3.5f, 1e-4f);
    // Something else moves a property after it was bound: the default is still the bound one.
    f.panel.transform().localScale.x = 9.0f;
    // Switched off before the rebind, as Rebind and Update called directly must work on a disabled
    // animator too.
    animator.enabled(false);
    // Nothing in this scene receives "GiveCoins", so firing it would leave a message. An empty log
    // shows that the event at 0 did not fire.
    Log::Capture log;
    animator.Rebind();
    // The zero update writes the pose without moving time: Rebind followed by Update(0) leaves the
    // object as it was when bound.
    animator.Update(0.0);
    EXPECT_FLOAT_EQ(f.panel.transform().localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(tint.alpha, 1.0f);
    EXPECT_TRUE(animator.IsCurrentState("Idle"));
    EXPECT_EQ(animator.normalizedTime(), 0.0);
    // Rebinding also takes parameters back to the values the controller gives them, so the 3 set
    // above is gone.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Disabled, it stays there.
    f.world.Step(0.5);
    EXPECT_EQ(animator.normalizedTime(), 0.0);
}

TEST(AnimatorPose, BlendTreeMixesClipsByAFloat) {
    struct Case {
        float speed;
        float x;
        // At speed 0.5, Idle and Walk weigh a half each: x is 5 and the length 0.5 * 1 + 0.5 * 2 =
        // 1.5 seconds, so half a second is 0.5 / 1.5 of it. At 1.5 it is Walk and Run, with x at
        // 20.
        double normalizedAfterHalfSecond;
    };
    // Idle lasts 1 s, Walk 2 s, Run 1 s: the blend's length is the weighted one.
    const std::vector<Case> cases = {
        {-1.0f, 0.0f, 0.5},  {0.0f, 0.0f, 0.5},        {0.5f, 5.0f, 0.5 / 1.5},
        {1.0f, 10.0f, 0.25}, {1.5f, 20.0f, 0.5 / 1.5}, {3.0f, 30.0f, 0.5},
    };
    for (const auto& c : cases) {
        Frame f;
        auto controller = std::make_shared<AnimatorController>();
        controller->parameter("Speed", ParameterType::Float);
        // Each clip holds one value throughout, so x shows the weights alone and not how far the
        // clips have played.
        controller->blendState("Blend Tree", "Speed",
                               {{linear("Idle", "", "localPosition.x", 0, 0, 1.0f, true), 0.0f},
                                {linear("Walk", "", "localPosition.x", 10, 10, 2.0f, true), 1.0f},
                                {linear("Run", "", "localPosition.x", 30, 30, 1.0f, true), 2.0f}});
        auto& animator = f.root.AddComponent<Animator>(controller);
        animator.SetFloat("Speed", c.speed);
        animator.Update(0.5);
        EXPECT_NEAR(f.root.transform().localPosition.x, c.x, 1e-4f) << c.speed;
        EXPECT_NEAR(animator.normalizedTime(), c.normalizedAfterHalfSecond, 1e-6) << c.speed;
    }
}

TEST(AnimatorPose, TransitionDurationFadesThePoseButSwitchesTheStateAtOnce) {
    Frame f;
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter("go", ParameterType::Trigger);
    controller->state("Low", linear("Low", "", "localPosition.x", 0, 0));
    controller->state("High", linear("High", "", "localPosition.x", 10, 10));
    controller->transition("Low", "High").onTrigger("go").fade(0.2f);
    auto& animator = f.root.AddComponent<Animator>(controller);
    animator.Update(0.1);
    animator.SetTrigger("go");
    // Takes the transition: the new state is current at once, but the fade is still at its
    // beginning.
    animator.Update(0.1);
    EXPECT_TRUE(animator.IsCurrentState("High"));
    animator.Update(0.1);
    // The fade has run 0.1 of its 0.2 seconds, so the pose is half of 0 and half of 10. Had the
    // update that took the transition counted as well, it would already be 10.
    EXPECT_NEAR(f.root.transform().localPosition.x, 5.0f, 1e-4f);
    EXPECT_TRUE(animator.isFading());
    // Goes past the end of the fade, 0.25 seconds against 0.2, which leaves the new state's pose
    // alone.
    animator.Update(0.15);
    EXPECT_FLOAT_EQ(f.root.transform().localPosition.x, 10.0f);
    EXPECT_FALSE(animator.isFading());
}

TEST(AnimatorPose, DestroyedTargetIsSkippedAndItsSuccessorFoundOnTheNextState) {
    Frame f;
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Grow", linear("Grow", "Panel/Label", "localScale.y", 1, 3, 1.0f, true));
    auto& animator = f.root.AddComponent<Animator>(controller);
    f.world.Step(0.25);
    f.world.Destroy(f.label);
    f.world.Step(0.25);  // destroyed at the end of this frame
    f.world.Step(0.25);  // the target is gone: nothing is written, nothing breaks
    // The same name under the same parent gives the same path, but this is another object, which
    // the animator has not met yet.
    auto& successor = f.world.CreateObject("Label", &f.panel.transform());
    // Entering the state again, though it is the current one, makes the path be looked up anew.
    // Starting half way puts the scale between 1 and 3, at 2.
    animator.Play("Grow", 0.5f);
    animator.Update(0.0);
    EXPECT_FLOAT_EQ(successor.transform().localScale.y, 2.0f);
}

TEST(AnimatorPose, PathMissingWhenBoundIsFoundWhenAStateIsEntered) {
    World world;
    auto& root = world.CreateObject("Piece");
    auto controller = std::make_shared<AnimatorController>();
    controller->state("Pulse", linear("Pulse", "Shadow", "localScale.x", 2, 2));
    auto& animator = root.AddComponent<Animator>(controller);
    // Binds and runs while there is no child called "Shadow"; the curve has nothing to write to
    // and the animator carries on.
    world.Step(0.1);
    auto& shadow = world.CreateObject("Shadow", &root.transform());
    // Creating the object is not relied on to connect it: the test enters the state again, and it
    // is then that the path is looked up.
    animator.Play("Pulse");
    world.Step(0.1);
    EXPECT_FLOAT_EQ(shadow.transform().localScale.x, 2.0f);
}

TEST(AnimatorPose, WithoutWritingPosesStatesAndTransitionsGoOnAndThePoseFollowsWhenOnAgain) {
    Frame f;
    auto grow = linear("Grow", "Panel", "localScale.x", 1.0f, 3.0f);
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter("Go", ParameterType::Trigger);
    // A state without a clip, to wait in until the trigger comes.
    controller->state("Rest", nullptr);
    controller->state("Grow", grow);
    controller->transition("Rest", "Grow").onTrigger("Go");
    auto& animator = f.root.AddComponent<Animator>(controller);
    animator.writePose = false;
    animator.SetTrigger("Go");
    // The first update takes the transition and the second moves Grow along, both with poses off.
    animator.Update(0.25);
    animator.Update(0.25);
    EXPECT_EQ(animator.currentStateName(), "Grow");
    EXPECT_FLOAT_EQ(f.panel.transform().localScale.x, 1.0f) << "no pose written";
    animator.writePose = true;
    // Writes without moving time, so the pose can only come from the progress made while poses
    // were off.
    animator.Update(0.0);
    // The second update alone took Grow a quarter of the way from 1 to 3, to 1.5. The bound is
    // loose, so that it does not depend on how the first update is counted.
    EXPECT_GT(f.panel.transform().localScale.x, 1.2f) << "the pose of where the state has got to";
}

TEST(AnimatorPose, HoldingAStillPoseWritesTheDefaultsOnceOnEnteringAStateThatAnimatesNothing) {
    for (const bool hold : {false, true}) {
        Frame f;
        auto controller = std::make_shared<AnimatorController>();
        // A clip with a length but no curves, so this state animates nothing and its pose is made
        // up of defaults.
        controller->state("Rest", std::make_shared<AnimationClip>("Rest", false, 0.1f));
        controller->state("Grow", linear("Grow", "Panel", "localScale.x", 1.0f, 3.0f));
        auto& animator = f.root.AddComponent<Animator>(controller);
        animator.holdStillPose = hold;
        animator.Play("Grow");
        animator.Update(0.5);
        animator.Play("Rest");
        // Entering Rest writes the defaults in both modes, and this takes away the scale of 2 that
        // Grow left.
        animator.Update(0.1);
        EXPECT_FLOAT_EQ(f.panel.transform().localScale.x, 1.0f) << hold << ": back to default";
        f.panel.transform().localScale.x = 5.0f;  // moved by someone else
        animator.Update(0.1);
        // With holdStillPose on, the defaults are not written a second time and the outside change
        // stays. With it off, each update writes them, so the scale goes back to 1.
        EXPECT_FLOAT_EQ(f.panel.transform().localScale.x, hold ? 5.0f : 1.0f) << hold;
        animator.Play("Grow");
        // A state with curves must write again after the held one, or the 5 from outside would
        // stay.
        animator.Update(0.5);
        EXPECT_FLOAT_EQ(f.panel.transform().localScale.x, 2.0f) << hold << ": a state that moves";
    }
}
