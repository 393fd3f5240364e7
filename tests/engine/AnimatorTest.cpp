// Animator state machines: triggers, conditions, exit times, any-state transitions, events, the
// frame's animation step and the enabled flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

using ClipPtr = std::shared_ptr<AnimationClip>;

// Makes a clip that takes the object's x scale from 1 to 2 over its whole length. The pose thus
// shows the progress too, and a scale of 1 means the start of a clip or an untouched object.
ClipPtr clip(const std::string& name, float length, bool loop = false) {
    auto c = std::make_shared<AnimationClip>(name, loop, length);
    c->curve("", "localScale.x", {{0, 1}, {length, 2}}, Interpolation::Linear);
    return c;
}

// Counts the animation events it takes and notes the frame step each one came in.
class Receiver : public Behaviour {
public:
    // The journal is optional and not owned. Whoever passes one must keep it alive for as long as
    // the receiver can write to it.
    explicit Receiver(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    int ends = 0;
    int starts = 0;
    void markAnimEnd() {
        ++ends;
        note("event");
    }
    void markAnimStart() { ++starts; }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    // Events come by name, and this table turns a name into a method call; a method not listed
    // here cannot be reached by an event. The table is static, so all receivers share one.
    const Operations& operations() const override {
        static const Operations table = Operations::of<Receiver>(
            {{"markAnimEnd", &Receiver::markAnimEnd}, {"markAnimStart", &Receiver::markAnimStart}});
        return table;
    }

private:
    void note(const char* what) {
        if (journal_) journal_->push_back(what);
    }
    std::vector<std::string>* journal_;
};

// The tile frame's shape of controller: Idle, an appear animation on "spawn" that returns to Idle
// when it ends, and a merge animation reachable from any state.
std::shared_ptr<AnimatorController> tileController(bool mergeToSelf = false) {
    auto c = std::make_shared<AnimatorController>();
    // Both are triggers, so the transition that uses one also clears it.
    c->parameter("spawn", ParameterType::Trigger).parameter("merge", ParameterType::Trigger);
    // Added first, which makes it the state an animator starts in.
    c->state("Idle", clip("Idle", 1.0f, true));
    c->state("Appear", clip("Appear", 0.5f));
    auto merge = clip("Merge", 1.0f);
    // Placed on the clip's end at 1.0. Merge has no transition of its own, so it stays there once
    // it is over.
    merge->event(1.0f, "markAnimEnd");
    c->state("Merge", merge);
    c->transition("Idle", "Appear").onTrigger("spawn");
    // No condition here: reaching the end of Appear is enough to go back.
    c->transition("Appear", "Idle").exitAt(1.0f);
    c->anyStateTransition("Merge").onTrigger("merge").toSelf(mergeToSelf);
    return c;
}

// Owns a world with one object that carries an animator and a receiver. Members are set up in the
// order they are declared, so the world and object exist before the constructor adds the animator,
// and the receiver comes after it. Moving these lines changes that order.
struct Rig {
    World world;
    GameObject& object = world.CreateObject("Tile");
    Animator& animator;
    Receiver& receiver = object.AddComponent<Receiver>();
    explicit Rig(std::shared_ptr<const AnimatorController> c)
        : animator(object.AddComponent<Animator>(std::move(c))) {}
    void run(double seconds, double dt = 1.0 / 60) {
        // Steps whole frames until the time is used up. The margin keeps rounding from adding a
        // frame, and a dt as long as the whole time gives a single large step.
        for (double t = 0; t < seconds - 1e-9; t += dt) world.Step(dt);
    }
};

}  // namespace

TEST(Animator, TriggerStartsTransitionAndIsConsumedByIt) {
    Rig rig(tileController());
    EXPECT_TRUE(rig.animator.IsCurrentState("Idle"));
    rig.animator.SetTrigger("spawn");
    // One step is enough to take the transition, and it leaves Appear at its beginning: the 0.1
    // seconds are not counted towards the new state.
    rig.world.Step(0.1);
    EXPECT_TRUE(rig.animator.IsCurrentState("Appear"));
    // Appear ends after half a second and goes back to Idle; a trigger left set would start it
    // again.
    rig.run(0.45);
    EXPECT_TRUE(rig.animator.IsCurrentState("Appear"));
    // Now 0.55 seconds into Appear, past its length of 0.5, so the exit time sends it back.
    rig.run(0.1);
    EXPECT_EQ(rig.animator.currentStateName(), "Idle");
    rig.run(1.0);
    EXPECT_EQ(rig.animator.currentStateName(), "Idle");
}

TEST(Animator, TriggerNoTransitionTestsStaysSetUntilOneDoes) {
    Rig rig(tileController());
    rig.animator.Play("Merge");
    // Set after Play and before any step, so that Merge is the state that gets to see the trigger
    // first.
    rig.animator.SetTrigger("spawn");  // Merge has no transition on it
    // Well past the end of Merge, which shows as well that a finished state without a transition
    // stays current.
    rig.run(2.0);
    EXPECT_TRUE(rig.animator.IsCurrentState("Merge"));
    rig.animator.Play("Idle");
    // The trigger set two seconds earlier is still there, and Idle, which does test it, takes it
    // on the first step.
    rig.world.Step(0.1);
    EXPECT_TRUE(rig.animator.IsCurrentState("Appear"));
}

TEST(Animator, ResetTriggerWithdrawsIt) {
    Rig rig(tileController());
    rig.animator.SetTrigger("spawn");
    rig.animator.ResetTrigger("spawn");
    // Without the reset this step would go to Appear, as in the first test.
    rig.world.Step(0.1);
    EXPECT_TRUE(rig.animator.IsCurrentState("Idle"));
}

TEST(Animator, AnyStateTransitionReentersItsTargetOnlyWhenAllowed) {
    struct Case {
        bool toSelf;
        bool restarted;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        Rig rig(tileController(c.toSelf));
        rig.animator.SetTrigger("merge");
        rig.world.Step(0.1);
        ASSERT_TRUE(rig.animator.IsCurrentState("Merge"));
        // Takes Merge far enough that a restart can be told from going on.
        rig.run(0.5);
        rig.animator.SetTrigger("merge");
        rig.world.Step(0.1);
        EXPECT_TRUE(rig.animator.IsCurrentState("Merge"));
        // If re-entry is not allowed, time goes on to about 0.6; if it is, the step that takes the
        // transition leaves it near 0. The state's name is the same in both cases, so only the
        // time tells them apart.
        EXPECT_EQ(rig.animator.normalizedTime() < 0.1, c.restarted) << "toSelf " << c.toSelf;
    }
}

TEST(Animator, AnyStateTransitionLeavesEveryState) {
    for (const char* from : {"Idle", "Appear"}) {
        Rig rig(tileController());
        rig.animator.Play(from);
        // Short enough to stay inside Appear, which lasts 0.5 seconds and would otherwise have
        // gone back to Idle by itself.
        rig.world.Step(0.05);
        rig.animator.SetTrigger("merge");
        rig.world.Step(0.05);
        EXPECT_TRUE(rig.animator.IsCurrentState("Merge")) << from;
    }
}

TEST(Animator, ConditionsOnFloatsIntsAndBools) {
    struct Case {
        const char* name;
        ParameterType type;
        ConditionMode mode;
        float threshold;
        // Kept as a float for all three types and converted when it is set: the int rows are cast,
        // and for a bool anything but 0 is true.
        float value;
        bool moves;
    };
    // The rows where value and threshold are equal show that both Greater and Less are strict: 0.1
    // is not above 0.1, and 2 is not below 2.
    const std::vector<Case> cases = {
        {"float above", ParameterType::Float, ConditionMode::Greater, 0.1f, 0.2f, true},
        {"float not above", ParameterType::Float, ConditionMode::Greater, 0.1f, 0.1f, false},
        {"float below", ParameterType::Float, ConditionMode::Less, 0.1f, 0.05f, true},
        {"float not below", ParameterType::Float, ConditionMode::Less, 0.1f, 0.3f, false},
        {"int equal", ParameterType::Int, ConditionMode::Equals, 2.0f, 2.0f, true},
        {"int not equal", ParameterType::Int, ConditionMode::Equals, 2.0f, 3.0f, false},
        {"int differs", ParameterType::Int, ConditionMode::NotEqual, 2.0f, 3.0f, true},
        {"int above", ParameterType::Int, ConditionMode::Greater, 2.0f, 3.0f, true},
        {"int below", ParameterType::Int, ConditionMode::Less, 2.0f, 2.0f, false},
        {"bool true", ParameterType::Bool, ConditionMode::If, 0.0f, 1.0f, true},
        {"bool false", ParameterType::Bool, ConditionMode::If, 0.0f, 0.0f, false},
        {"bool not", ParameterType::Bool, ConditionMode::IfNot, 0.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        auto controller = std::make_shared<AnimatorController>();
        controller->parameter("p", c.type);
        // Neither state has a clip and the transition has no exit time, so the condition alone
        // decides whether the one step moves on.
        controller->state("Idle", nullptr);
        controller->state("Walk", nullptr);
        controller->transition("Idle", "Walk").when("p", c.mode, c.threshold);
        Rig rig(controller);
        if (c.type == ParameterType::Float) rig.animator.SetFloat("p", c.value);
        if (c.type == ParameterType::Int) rig.animator.SetInteger("p", static_cast<int>(c.value));
        if (c.type == ParameterType::Bool) rig.animator.SetBool("p", c.value != 0.0f);
        rig.world.Step(0.1);
        EXPECT_EQ(rig.animator.IsCurrentState("Walk"), c.moves) << c.name;
    }
}

TEST(Animator, ExitTimeWaitsForTheConditionsToo) {
    auto controller = tileController();
    controller->parameter("ready", ParameterType::Bool);
    // Added to the shared controller before an animator is made from it. Both parts must hold:
    // Merge has to be over and the flag set.
    controller->transition("Merge", "Idle").exitAt(1.0f).when("ready", ConditionMode::If);
    Rig rig(controller);
    rig.animator.Play("Merge");
    rig.run(1.5);
    EXPECT_TRUE(rig.animator.IsCurrentState("Merge")) << "exit time passed, condition not";
    // Time goes on counting after a clip that does not loop has ended, so its exit time stays
    // passed.
    EXPECT_GT(rig.animator.normalizedTime(), 1.0);
    rig.animator.SetBool("ready", true);
    // One short step is enough, as the exit time was met long ago and only the flag was missing.
    rig.world.Step(0.02);
    EXPECT_TRUE(rig.animator.IsCurrentState("Idle"));
}

TEST(Animator, ExitTimeBelowOneOnALoopComesRoundEachLoop) {
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter("go", ParameterType::Trigger);
    controller->state("Idle", clip("Idle", 1.0f, true));
    controller->state("Next", nullptr);
    controller->transition("Idle", "Next").exitAt(0.5f).onTrigger("go");
    Rig rig(controller);
    // Stops at 0.7, past the exit point at 0.5, with no trigger set yet.
    rig.run(0.7);
    rig.animator.SetTrigger("go");  // just missed this loop's exit point
    // Now at 1.3, in the second loop but short of its exit point at 1.5. The point passed at 0.5
    // does not count for a trigger set after it.
    rig.run(0.6);
    EXPECT_TRUE(rig.animator.IsCurrentState("Idle"));
    rig.run(0.3);  // past 1.5: the next loop's exit point
    EXPECT_TRUE(rig.animator.IsCurrentState("Next"));
}

TEST(Animator, EventAtTheEndOfALoopingClipFiresOncePerLoop) {
    struct Case {
        const char* name;
        double seconds;
        double dt;
        int ends;
    };
    // The clip is 0.5 seconds long. In 1.6 seconds its end is passed at 0.5, 1.0 and 1.5, so three
    // times, whether in small steps or a single one. Landing exactly on an end counts as reaching
    // it, and 0.45 is too short for any.
    const std::vector<Case> cases = {
        {"frame by frame", 1.6, 1.0 / 60, 3},
        {"one large step over several loops", 1.75, 1.75, 3},
        {"a step that lands on the end", 0.5, 0.5, 1},
        {"steps that land on every end", 1.0, 0.5, 2},
        {"short of the end", 0.45, 0.05, 0},
    };
    for (const auto& c : cases) {
        auto loop = clip("Income", 0.5f, true);
        // One event on each edge of the loop. The end of one round and the start of the next fall
        // at the same moment, and both must fire.
        loop->event(0.5f, "markAnimEnd").event(0.0f, "markAnimStart");
        auto controller = std::make_shared<AnimatorController>();
        controller->state("Income", loop);
        Rig rig(controller);
        rig.run(c.seconds, c.dt);
        EXPECT_EQ(rig.receiver.ends, c.ends) << c.name;
        // The event at 0 begins every loop, the first one included.
        EXPECT_EQ(rig.receiver.starts, c.ends + 1) << c.name;
    }
}

TEST(Animator, EventAtTheEndOfAClipThatStopsFiresOnce) {
    Rig rig(tileController());
    rig.animator.Play("Merge");
    // Two more seconds after the end must not fire the event again, though time still goes on.
    rig.run(3.0);
    EXPECT_EQ(rig.receiver.ends, 1);
    rig.animator.Play("Merge");
    // A new Play makes the event due again. The single step of 5 seconds goes far beyond the
    // 1-second clip, yet the event counts once, as the clip does not loop.
    rig.animator.Update(5.0);
    EXPECT_EQ(rig.receiver.ends, 2);
}

TEST(Animator, EventsCallEveryBehaviourThatHasTheOperation) {
    Rig rig(tileController());
    // A second receiver on the same object: the event must not stop at the first one that answers.
    auto& second = rig.object.AddComponent<Receiver>();
    rig.animator.Play("Merge");
    rig.animator.Update(1.0);
    EXPECT_EQ(rig.receiver.ends, 1);
    EXPECT_EQ(second.ends, 1);
}

TEST(Animator, EventWithoutReceiverIsLogged) {
    auto c = std::make_shared<AnimatorController>();
    auto pop = clip("Pop", 0.2f);
    pop->event(0.1f, "GiveCoins");
    c->state("Pop", pop);
    World world;
    auto& object = world.CreateObject("Piece");
    auto& animator = object.AddComponent<Animator>(c);
    // Starts before the update, since the message is logged when the event at 0.1 is passed. It
    // names both the event and the object.
    Log::Capture log;
    animator.Update(0.2);
    EXPECT_TRUE(log.contains("'GiveCoins' on 'Piece' has no receiver"));
}

namespace {

// An event that changes the animator which sent it, as a merge end that plays another state.
class Replayer : public Behaviour {
public:
    // Runs while the animator is still inside its own Update, and from there changes its state and
    // updates it again. The animator must cope with its current state being replaced before the
    // call returns.
    void markAnimEnd() {
        auto* a = gameObject().GetComponent<Animator>();
        a->Play("Idle");
        a->Update(0.0);
        ++calls;
    }
    int calls = 0;
    const Operations& operations() const override {
        static const Operations table =
            Operations::of<Replayer>({{"markAnimEnd", &Replayer::markAnimEnd}});
        return table;
    }
};

}  // namespace

TEST(Animator, EventMayChangeItsOwnAnimator) {
    World world;
    auto& object = world.CreateObject("Tile");
    auto& animator = object.AddComponent<Animator>(tileController());
    auto& replayer = object.AddComponent<Replayer>();
    animator.Play("Merge");
    // Passes the event at 1.0 with 0.2 seconds left over. What is left of this update must not go
    // back to Merge.
    animator.Update(1.2);
    EXPECT_EQ(replayer.calls, 1);
    EXPECT_TRUE(animator.IsCurrentState("Idle"));
    // The start of Idle. If the outer update wrote the pose of Merge after the call, the scale
    // would be 2.
    EXPECT_FLOAT_EQ(object.transform().localScale.x, 1.0f);
}

TEST(Animator, AdvancesInTheAnimationStepOfTheFrame) {
    // Declared before the world, so that it outlives the receiver, which holds a pointer to it.
    std::vector<std::string> journal;
    auto c = std::make_shared<AnimatorController>();
    auto pop = clip("Pop", 1.0f);
    // At time 0, so it fires in the very first step and the journal covers just one frame.
    pop->event(0.0f, "markAnimEnd");
    c->state("Pop", pop);
    World world;
    auto& object = world.CreateObject("Piece");
    // Added ahead of the animator, so the event's place in the journal comes from the frame's
    // order and not from the order of the components.
    object.AddComponent<Receiver>(&journal);
    object.AddComponent<Animator>(c);
    world.Step(0.1);
    // Events arrive after Update and before LateUpdate, so LateUpdate can rely on the pose and the
    // events of the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "event", "LateUpdate"}));
}

TEST(Animator, DisabledOrHiddenAnimatorDoesNotAdvance) {
    for (const bool hide : {false, true}) {
        Rig rig(tileController());
        rig.animator.Play("Merge");
        // Two ways of stopping it, by the whole object or by the component alone, with the same
        // result expected.
        if (hide)
            rig.object.SetActive(false);
        else
            rig.animator.enabled(false);
        rig.run(2.0);
        // Two seconds would have taken Merge past its end and fired its event. Time, event count
        // and scale all show that nothing moved.
        EXPECT_EQ(rig.animator.normalizedTime(), 0.0) << "hidden " << hide;
        EXPECT_EQ(rig.receiver.ends, 0) << "hidden " << hide;
        EXPECT_FLOAT_EQ(rig.object.transform().localScale.x, 1.0f);
    }
}

TEST(Animator, EnabledAgainRestartsItsDefaultStateUnlessKeepingIt) {
    for (const bool keep : {false, true}) {
        Rig rig(tileController());
        rig.animator.keepStateOnDisable = keep;
        rig.animator.Play("Merge");
        rig.run(0.5);
        rig.animator.enabled(false);
        // Off and on again with no frame between, so the change of flag alone must cause the
        // reset.
        rig.animator.enabled(true);
        EXPECT_EQ(rig.animator.currentStateName(), keep ? "Merge" : "Idle");
        // Kept, Merge is still about half way; otherwise Idle has only just begun, at 0.
        EXPECT_EQ(rig.animator.normalizedTime() > 0.4, keep);
    }
}

TEST(Animator, PlayWhileDisabledIsWhatRunsWhenEnabled) {
    Rig rig(tileController());
    rig.run(0.1);
    rig.animator.enabled(false);
    // Chosen while the animator is off. Enabling must not replace it with the default state.
    rig.animator.Play("Merge");
    rig.animator.enabled(true);
    rig.run(0.5);
    EXPECT_TRUE(rig.animator.IsCurrentState("Merge"));
    // Merge is 1 second long, so half a second is 0.5. The tolerance covers about one frame at the
    // start.
    EXPECT_NEAR(rig.animator.normalizedTime(), 0.5, 0.02);
}

TEST(Animator, EachWorldAdvancesOnlyItsOwnAnimators) {
    Rig a(tileController());
    Rig b(tileController());
    a.animator.Play("Merge");
    b.animator.Play("Merge");
    // Only the first world is stepped. An animator registered somewhere common to all worlds would
    // move the second one as well.
    a.run(0.5);
    EXPECT_NEAR(a.animator.normalizedTime(), 0.5, 0.02);
    EXPECT_EQ(b.animator.normalizedTime(), 0.0);
}

TEST(Animator, ParametersAreListedAndLookedUpExactly) {
    auto c = std::make_shared<AnimatorController>();
    c->parameter("Speed", ParameterType::Float, 0.5f).parameter("Walk", ParameterType::Trigger);
    c->state("Blend Tree", nullptr);
    World world;
    auto& animator = world.CreateObject("Monkey").AddComponent<Animator>(c);
    ASSERT_EQ(animator.parameters().size(), 2u);
    // Parameters are listed in the order they were added, with their types.
    EXPECT_EQ(animator.parameters()[1].name, "Walk");
    EXPECT_EQ(animator.parameters()[1].type, ParameterType::Trigger);
    EXPECT_TRUE(animator.HasParameter("Speed"));
    // Names are matched with regard to case: "speed" is not "Speed".
    EXPECT_FALSE(animator.HasParameter("speed"));
    EXPECT_FALSE(animator.HasParameter("Shake"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    Log::Capture log;
    animator.SetTrigger("Shake");
    // The parameter exists but is a trigger, which gives a message of its own, different from the
    // one for a missing name.
    animator.SetFloat("Walk", 1.0f);
    EXPECT_TRUE(log.contains("no parameter named 'Shake'"));
    EXPECT_TRUE(log.contains("parameter 'Walk' is of another type"));
}

TEST(Animator, PlayOfAMissingStateIsLoggedAndChangesNothing) {
    Rig rig(tileController());
    Log::Capture log;
    rig.animator.Play("Disappear");
    // No step is taken: a refused Play leaves the current state as it was.
    EXPECT_TRUE(rig.animator.IsCurrentState("Idle"));
    EXPECT_TRUE(log.contains("no state named 'Disappear'"));
}

TEST(Animator, TransitionsNamingMissingStatesOrParametersAreDroppedWithAnError) {
    auto c = std::make_shared<AnimatorController>();
    c->state("Idle", nullptr);
    // The target does not exist. The transition has no condition either, so if it were kept
    // nothing would hold it back.
    c->transition("Idle", "Gone");
    // Both states exist here, but the trigger it tests was never added to the controller.
    c->transition("Idle", "Idle").onTrigger("nothing");
    // Opened before the animator is made, so that the errors are caught whether they come on
    // creation or on the first update.
    Log::Capture log;
    World world;
    auto& animator = world.CreateObject("x").AddComponent<Animator>(c);
    animator.Update(0.1);
    EXPECT_TRUE(log.contains("names a missing state"));
    EXPECT_TRUE(log.contains("tests a missing parameter 'nothing'"));
    EXPECT_TRUE(animator.IsCurrentState("Idle"));
}
