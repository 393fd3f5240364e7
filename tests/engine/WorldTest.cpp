// The object model: lifetime, Refs, waking order, the frame's order, hiding and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Records every step it gets, tagged with its name, into a shared journal.
class Recorder : public Behaviour {
public:
    // The journal is kept by reference, so it must outlive the recorder. OnDestroy still writes to
    // it while a world is being torn down.
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    // Not virtual, and public, so a recorder derived from this one can journal steps of its own in
    // the same "tag.step" form.
    void note(const std::string& step) { journal_.push_back(tag_ + "." + step); }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

// The returned template holds the journal by reference and may be run long after this call. The
// root gets its recorder before the child does, so creation order and hierarchy order are the same
// here.
Template recorderPair(std::vector<std::string>& journal) {
    return {"pair", [&journal](World& w, Transform* parent) -> GameObject& {
                auto& root = w.CreateObject("root", parent);
                root.AddComponent<Recorder>(journal, "root");
                auto& child = w.CreateObject("child", &root.transform());
                child.AddComponent<Recorder>(journal, "child");
                return root;
            }};
}

}  // namespace

// The first check comes before any Step, so the waking it sees was done inside Instantiate itself.
// Each object is woken and enabled before the next one is touched.
TEST(World, InstantiateWakesTheWholeTreeInHierarchyOrderBeforeReturning) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    world.Instantiate(recorderPair(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                                 "child.OnEnable"}));
    journal.clear();
    world.Step(0.1);
    // Each pass covers the whole tree before the next begins: both Starts, then both Updates, then
    // both LateUpdates. A behaviour may therefore rely in its Update on the others' Start having
    // run.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update",
                                        "root.LateUpdate", "child.LateUpdate"}));
}

TEST(World, SceneLoadRunsEveryCreationStepBeforeAnyStart) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    // LoadScene holds back all waking until this function returns, so the first object cannot run
    // a step while the second is still to be made.
    world.LoadScene([&](World& w) {
        w.CreateObject("a").AddComponent<Recorder>(journal, "a");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the scene is built";
        w.CreateObject("b").AddComponent<Recorder>(journal, "b");
    });
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    world.Step(0.1);
    // An assertion that stops the test, because the next lines index the journal and would read
    // past its end if it were shorter.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "a.Start");
    EXPECT_EQ(journal[1], "b.Start");
}

TEST(World, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadNull) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    GameObject& root = world.Instantiate(recorderPair(journal));
    Ref<GameObject> rootRef = root;
    // Taken on the child, not on the object handed to Destroy, so the later check shows that
    // destroying a root also clears Refs to its descendants' components.
    Ref<Recorder> childRecorder = root.transform().child(0)->gameObject().GetComponent<Recorder>();
    world.Step(0.1);

    // Destroy only marks the object. The Step below still gives it a full frame, which is why
    // "root.Update" is looked for after the clear, and frees it when that frame ends.
    world.Destroy(root);
    EXPECT_TRUE(rootRef) << "the object still works until the end of the frame";
    EXPECT_TRUE(root.destroyPending());
    journal.clear();
    world.Step(0.1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "root.Update"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "child.OnDestroy"), journal.end());
    // The child was never passed to Destroy, so a count of zero shows that it went with its
    // parent.
    EXPECT_EQ(world.objectCount(), 0u);
}

// Shows another object when it goes, as a panel may show a label when it is hidden.
class ShowsOnDisable : public Behaviour {
public:
    // A Ref and not a pointer: the target may be freed before this behaviour is disabled, and the
    // Ref then reads null and the call is skipped.
    Ref<GameObject> target;
    void OnDisable() override {
        if (target) target->SetActive(true);
    }
};

// A tree being destroyed (at the end of a frame, or with its world) takes no new steps from its own
// destroyed steps: the behaviour shown on its way out is never enabled, so nothing of the tree is
// left in a step list once it is freed.
TEST(World, ATreeBeingDestroyedCannotEnableItsOwnBehaviours) {
    // Both ways out are tried. With false the root is destroyed at the end of a frame; with true
    // the tree is still whole when the world's destructor runs at the end of the inner scope.
    for (const bool withTheWorld : {false, true}) {
        std::vector<std::string> journal;
        {
            World world;
            auto& root = world.CreateObject("root");
            auto& label = world.CreateObject("label", &root.transform());
            label.AddComponent<Recorder>(journal, "label");
            label.SetActive(false);
            // Created after the label, so its destroyed steps run after the label's.
            auto& panel = world.CreateObject("panel", &root.transform());
            panel.AddComponent<ShowsOnDisable>().target = label;
            world.Step(0.1);
            // Drops what the label recorded while it was made and hidden, leaving only what
            // happens during destruction.
            journal.clear();
            if (!withTheWorld) {
                world.Destroy(root);
                world.Step(0.1);
                // The first Step frees the tree as it ends. This one walks the step lists again,
                // and would reach the freed label if showing it had put it back in one.
                world.Step(0.1);
            }
        }
        // The panel's OnDisable calls SetActive(true) on the label, so an "label.OnEnable" entry
        // here would mean the call had taken effect. The label was already hidden, so it has no
        // OnDisable to record either.
        for (const std::string& step : journal)
            EXPECT_TRUE(step == "label.OnDestroy") << step << (withTheWorld ? " (world)" : "");
    }
}

TEST(World, AStaleRefNeverSeesTheObjectThatReusesItsSlot) {
    World world;
    Ref<GameObject> old = world.CreateObject("old");
    world.Destroy(old);
    // The slot becomes free only when the frame ends, so without this Step the new object could
    // not take it over.
    world.Step(0.1);
    GameObject& reused = world.CreateObject("new");
    // This sets up the case under test: with equal indices, the old Ref has to tell the two
    // objects apart by more than the index. If the indices differed, the checks below would prove
    // nothing.
    EXPECT_EQ(reused.id().index, old.id().index) << "the slot is reused";
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(reused));
}

TEST(World, ObjectsMadeDuringAFrameStartInTheNextFrameBeforeTheirFirstUpdate) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    struct Spawner : Behaviour {
        std::vector<std::string>* journal;
        bool spawned = false;
        void Update() override {
            // Spawns once only. A second object made in the next frame would add its own Awake and
            // OnEnable to the journal and spoil the last comparison.
            if (spawned) return;
            spawned = true;
            world().CreateObject("late").AddComponent<Recorder>(*journal, "late");
        }
    };
    // The pointer is set after AddComponent has returned, which is early enough because only
    // Update reads it, and that first runs in the Step below.
    world.CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
    world.Step(0.1);
    // The object is made during the Update pass, with the late pass still to come, yet it gets no
    // LateUpdate in this frame: a behaviour that has not started gets no per-frame steps.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    journal.clear();
    world.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(World, HidingDisablesAndShowingEnablesWithoutRestartingRoutines) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    GameObject& root = world.Instantiate(recorderPair(journal));
    world.Step(0.1);
    journal.clear();
    root.SetActive(false);
    // Only the root was switched off. The child is disabled through its parent, in the same call
    // and after the root, without a Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(root.transform().child(0)->gameObject().activeInHierarchy());
    journal.clear();
    world.Step(0.1);
    EXPECT_TRUE(journal.empty()) << "hidden objects get no per-frame steps";
    root.SetActive(true);
    // Showing again brings OnEnable alone; Awake is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.OnEnable", "child.OnEnable"}));
}

TEST(World, AnInactiveTemplateWakesWhenFirstShown) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    Template hidden{"hidden", [&journal](World& w, Transform* parent) -> GameObject& {
                        auto& o = w.CreateObject("popup", parent);
                        o.AddComponent<Recorder>(journal, "popup");
                        // Hidden while still being built, before Instantiate wakes anything, so
                        // even Awake is put off until the object is first shown.
                        o.SetActive(false);
                        return o;
                    }};
    GameObject& popup = world.Instantiate(hidden);
    EXPECT_TRUE(journal.empty());
    popup.SetActive(true);
    // Both steps run inside SetActive, with no Step in between, and Awake still comes before
    // OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.Awake", "popup.OnEnable"}));
}

TEST(World, DisablingABehaviourStopsItsStepsButNotItsObject) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    auto& recorder = world.CreateObject("o").AddComponent<Recorder>(journal, "o");
    world.Step(0.1);
    journal.clear();
    recorder.enabled(false);
    world.Step(0.1);
    // The journal was not cleared after disabling, so this one entry shows two things: OnDisable
    // ran, and the frame that followed added no Update or LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"o.OnDisable"}));
}

TEST(World, StepsChangedDuringAPassRunEachBehaviourOnceInCreationOrder) {
    // In its Update "a" hides "b" and shows "c", both created after it, and "d", created before
    // it: the pass skips b, runs c in this frame, and leaves d, already passed, to the late pass.
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    struct Toggler : Recorder {
        using Recorder::Recorder;
        std::vector<GameObject*> hide, show;
        void Update() override {
            // Journalled before anything is toggled, so "a.Update" stands ahead of the OnDisable
            // and OnEnable entries it causes.
            Recorder::Update();
            for (GameObject* o : hide) o->SetActive(false);
            for (GameObject* o : show) o->SetActive(true);
            hide.clear();
            show.clear();
        }
    };
    // The order of creation matters: d, a, b, c is also the order of each pass, which puts d
    // behind the toggler and b and c ahead of it.
    auto& d = world.CreateObject("d");
    d.AddComponent<Recorder>(journal, "d");
    auto& toggler = world.CreateObject("a").AddComponent<Toggler>(journal, "a");
    auto& b = world.CreateObject("b");
    b.AddComponent<Recorder>(journal, "b");
    auto& c = world.CreateObject("c");
    c.AddComponent<Recorder>(journal, "c");
    // Lets all four start first. A behaviour still waiting for its Start could not show whether
    // the pass picks up c in the same frame.
    world.Step(0.1);
    d.SetActive(false);
    c.SetActive(false);
    journal.clear();
    toggler.hide = {&b};
    toggler.show = {&c, &d};
    world.Step(0.1);
    // The late pass begins again from the front, so d comes before a there although it was enabled
    // last. Hidden b has neither an Update nor a LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.OnDisable", "c.OnEnable",
                                                 "d.OnEnable", "c.Update", "d.LateUpdate",
                                                 "a.LateUpdate", "c.LateUpdate"}));
}

TEST(World, WorldMatricesFollowEveryChangeUpTheChain) {
    World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a.transform());
    auto& c = world.CreateObject("c", &b.transform());
    auto& other = world.CreateObject("other");
    c.transform().localPosition = {1, 0, 0};
    // Asks for the position afresh on each call, so a world matrix left over from before a change
    // would show up as a wrong number.
    const auto x = [&] { return c.transform().position().x; };
    EXPECT_NEAR(x(), 1.0f, 1e-5f);
    a.transform().localPosition.x = 5;
    EXPECT_NEAR(x(), 6.0f, 1e-5f) << "a grandparent's move reaches the grandchild";
    b.transform().localScale = {3, 3, 3};
    // The parent's scale stretches the child's offset: 5 + 3 * 1 = 8.
    EXPECT_NEAR(x(), 8.0f, 1e-5f);
    other.transform().localPosition.x = 100;
    // With false the local values are kept and the world position changes: 100 + 3 * 1 = 103, the
    // scale of 3 still applying.
    b.transform().SetParent(&other.transform(), false);
    EXPECT_NEAR(x(), 103.0f, 1e-5f) << "a new parent is seen at once";
    b.transform().SetParent(&a.transform(), false);
    EXPECT_NEAR(x(), 8.0f, 1e-5f) << "and so is the old one again";
    b.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // A quarter turn about y carries +x to -z, so the offset of 1, scaled by 3, ends at z = -3.
    EXPECT_NEAR(c.transform().position().z, -3.0f, 1e-5f);
}

TEST(World, ReparentingKeepsTheWorldPositionWhenAsked) {
    World world;
    auto& a = world.CreateObject("a");
    a.transform().localPosition = {10, 0, 0};
    a.transform().localScale = {2, 2, 2};
    auto& b = world.CreateObject("b");
    b.transform().localPosition = {4, 6, 0};
    b.transform().SetParent(&a.transform(), true);
    EXPECT_NEAR(b.transform().position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(b.transform().position().y, 6.0f, 1e-5f);
    // The local position is solved from the world one: (4 - 10) / 2 = -3. In the same way the
    // local scale must become 0.5, so that 2 * 0.5 gives the world scale of 1 checked next.
    EXPECT_NEAR(b.transform().localPosition.x, -3.0f, 1e-5f);
    EXPECT_NEAR(b.transform().lossyScale().x, 1.0f, 1e-5f);

    auto& c = world.CreateObject("c");
    c.transform().localPosition = {1, 0, 0};
    c.transform().SetParent(&a.transform(), false);
    // Here the local position of 1 is kept and read in the parent's space: 10 + 2 * 1 = 12.
    EXPECT_NEAR(c.transform().position().x, 12.0f, 1e-5f);
    // c is already a child of a, so this would close a loop in the hierarchy. The call is refused
    // and a stays at the top level.
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr) << "an object cannot be put under its own child";
}

TEST(World, LookupsSearchSelfFirstThenDepthFirstOrParents) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    GameObject& root = world.Instantiate(recorderPair(journal));
    GameObject& child = root.transform().child(0)->gameObject();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), root.GetComponent<Recorder>());
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), child.GetComponent<Recorder>());
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), root.GetComponent<Recorder>());
    root.SetActive(false);
    // Hiding the root hides the child's recorder too, so the plain search finds nothing. Passing
    // true includes inactive objects.
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), root.GetComponent<Recorder>());
    EXPECT_EQ(root.transform().Find("child"), &child.transform());
    EXPECT_EQ(root.transform().Find("nobody"), nullptr);
}

TEST(World, TheFrameRunsSystemsAndStepsInOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown is recorded too
    World world;
    // The systems are added in a different order from the one they run in, so the expected order
    // can come only from their phases.
    world.AddSystem(FramePhase::Animation, [&](World&) { journal.push_back("animation"); });
    world.AddSystem(FramePhase::Triggers, [&](World&) { journal.push_back("triggers"); });
    world.AddSystem(FramePhase::Input, [&](World&) { journal.push_back("input"); });
    struct Delayed : Recorder {
        using Recorder::Recorder;
        void Start() override {
            Recorder::Start();
            // A delay of zero does not mean at once: called from Start in the first frame, it runs
            // in the second, after Update and before the animation phase.
            Invoke("ping", 0);
        }
        void ping() { note("ping"); }
        // Invoke is given a name, and this table ties that name to the member function. It is
        // static, so it is built once, on the first call.
        const Operations& operations() const override {
            static const Operations table = Operations::of<Delayed>({{"ping", &Delayed::ping}});
            return table;
        }
    };
    world.CreateObject("o").AddComponent<Delayed>(journal, "o");
    // Awake and OnEnable already ran when the component was added; only the two frames are
    // compared.
    journal.clear();
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"input", "triggers", "o.Start", "o.Update", "animation",
                                        "o.LateUpdate", "input", "triggers", "o.Update", "o.ping",
                                        "animation", "o.LateUpdate"}));
}

TEST(World, AppEventsReachActiveBehaviours) {
    World world;
    struct Lifecycle : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "paused" : "resumed"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "nofocus"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& active = world.CreateObject("a").AddComponent<Lifecycle>();
    auto& hidden = world.CreateObject("h").AddComponent<Lifecycle>();
    hidden.gameObject().SetActive(false);
    // The three events are sent with no Step around them, so they reach the behaviours within the
    // calls, in the order sent.
    world.SendApplicationFocus(false);
    world.SendApplicationPause(true);
    world.SendApplicationQuit();
    EXPECT_EQ(active.seen, (std::vector<std::string>{"nofocus", "paused", "quit"}));
    EXPECT_TRUE(hidden.seen.empty());
}
