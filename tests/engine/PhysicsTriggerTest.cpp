// Trigger reports through the frame: enter, stay and exit to both objects, hiding, disabling and
// destroying, 2D in interface space, and handlers that change the world while being told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes every trigger report it gets as "tag:Event:other@frame".
class TriggerLog : public Behaviour {
public:
    // The journal is shared by reference, so several logs write into one list and a test can
    // compare the order of reports across objects.
    TriggerLog(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnTriggerEnter(Collider& other) override { note("Enter", other); }
    void OnTriggerStay(Collider& other) override { note("Stay", other); }
    void OnTriggerExit(Collider& other) override { note("Exit", other); }
    void OnTriggerEnter2D(Collider2D& other) override { note("Enter2D", other); }
    void OnTriggerStay2D(Collider2D& other) override { note("Stay2D", other); }
    void OnTriggerExit2D(Collider2D& other) override { note("Exit2D", other); }

private:
    // Takes the base class so that 2D and 3D colliders share one format. A zone told of a walker
    // in the first frame writes "zone:Enter:walker@1".
    void note(const char* event, Component& other) {
        journal_.push_back(tag_ + ":" + event + ":" + other.gameObject().name + "@" +
                           std::to_string(world().time().frameCount));
    }
    Journal& journal_;
    std::string tag_;
};

// Holds a world whose trigger system is created before the test adds colliders, and one journal
// for all logs. Tests place objects with box and box2D, then compare the result of step with the
// exact list expected, so missing, extra and misordered reports all fail.
class TriggerFixture : public ::testing::Test {
protected:
    TriggerFixture() { world.CreateObject("Physics").AddComponent<TriggerSystem>(); }

    // A unit box at the position, with a log tagged with the object's name.
    GameObject& box(const std::string& name, glm::vec3 position, bool trigger) {
        GameObject& object = world.CreateObject(name);
        object.transform().localPosition = position;
        object.AddComponent<BoxCollider>().isTrigger = trigger;
        // Added after the collider and before whatever the test adds later, so the log writes down
        // a report before a handler added afterwards acts on it.
        object.AddComponent<TriggerLog>(journal, name);
        return object;
    }

    // A 100 x 100 pixel 2D box.
    GameObject& box2D(const std::string& name, glm::vec2 position, bool trigger) {
        GameObject& object = world.CreateObject(name);
        object.transform().localPosition = {position, 0.0f};
        auto& collider = object.AddComponent<BoxCollider2D>();
        collider.size = {100, 100};
        collider.isTrigger = trigger;
        object.AddComponent<TriggerLog>(journal, name);
        return object;
    }

    // One frame; returns what it reported.
    Journal step() {
        // Clearing first means the result holds this frame's reports alone, and that something
        // reported between two steps would be lost and fail the comparison.
        journal.clear();
        // The first step runs as frame 1, which is where the numbers after the @ in the expected
        // lists start.
        world.Step(0.1);
        return journal;
    }

    World world;
    Journal journal;
};

}  // namespace

// Follows one overlap through its life. The walker's sphere of radius 0.5 at x = 0.8 reaches back
// to 0.3, inside the zone's face at 0.5; moved to 1.2 it reaches only 0.7 and leaves.
TEST_F(TriggerFixture, EnterThenStayThenExitReachEveryEnabledBehaviourOfBothObjects) {
    GameObject& zone = box("zone", {0, 0, 0}, true);
    zone.AddComponent<TriggerLog>(journal, "zone2");
    // This log is absent from all the lists below, which shows that a disabled behaviour is not
    // told.
    zone.AddComponent<TriggerLog>(journal, "muted").enabled(false);
    GameObject& walker = world.CreateObject("walker");
    walker.transform().localPosition = {0.8f, 0, 0};
    // Not a trigger itself: one trigger in the pair is enough for both objects to be told.
    walker.AddComponent<SphereCollider>();
    walker.AddComponent<TriggerLog>(journal, "walker");

    EXPECT_EQ(step(),
              (Journal{"zone:Enter:walker@1", "zone2:Enter:walker@1", "walker:Enter:zone@1"}));
    EXPECT_EQ(step(), (Journal{"zone:Stay:walker@2", "zone2:Stay:walker@2", "walker:Stay:zone@2"}));
    walker.transform().localPosition = {1.2f, 0, 0};
    EXPECT_EQ(step(), (Journal{"zone:Exit:walker@3", "zone2:Exit:walker@3", "walker:Exit:zone@3"}));
    // An exit is reported once, and then the pair is silent.
    EXPECT_TRUE(step().empty());
}

TEST(TriggerShapes, AShapeThatGrowsOrWhoseParentMovesIsSeenAtOnce) {
    // Shapes are kept while nothing changes: each kind of change must still be seen.
    const std::vector<std::pair<const char*, void (*)(GameObject&)>> changes{
        {"radius grows", [](GameObject& o) { o.GetComponent<SphereCollider>()->radius = 0.6f; }},
        {"centre moves",
         [](GameObject& o) {
             o.GetComponent<SphereCollider>()->center = {-0.6f, 0, 0};
         }},
        {"parent moves",
         [](GameObject& o) {
             o.transform().parent()->localPosition = {-0.6f, 0, 0};
         }},
        {"parent shrinks",
         [](GameObject& o) { o.transform().parent()->localScale = glm::vec3(0.5f); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Journal journal;
        World world;
        world.CreateObject("Physics").AddComponent<TriggerSystem>();
        GameObject& zone = world.CreateObject("zone");
        zone.AddComponent<BoxCollider>().isTrigger = true;
        zone.AddComponent<TriggerLog>(journal, "zone");
        GameObject& holder = world.CreateObject("holder");
        GameObject& ball = world.CreateObject("ball", &holder.transform());
        ball.transform().localPosition = {1.0f, 0, 0};
        ball.AddComponent<SphereCollider>().radius = 0.25f;
        world.Step(0.1);
        // A second step without changes lets the kept shape be used before it is changed.
        world.Step(0.1);
        EXPECT_TRUE(journal.empty());
        change(ball);
        world.Step(0.1);
        // The ball carries no log, so the zone's entry stands alone.
        EXPECT_EQ(journal, (Journal{"zone:Enter:ball@3"}));
    }
}

TEST_F(TriggerFixture, AParentOfManyThatMovesMovesEachOfThemFrameAfterFrame) {
    // Each parent is checked once a step for all its children: every step must check it anew.
    box("zone", {0, 0, 0}, true);
    GameObject& holder = world.CreateObject("holder");
    for (const char* name : {"ball1", "ball2"}) {
        GameObject& ball = world.CreateObject(name, &holder.transform());
        // The digit at index 4 of the name picks the side, z = 0.2 or -0.2. The balls overlap each
        // other there, but neither is a trigger, so that pair stays silent.
        ball.transform().localPosition = {1.0f, 0, name[4] == '1' ? 0.2f : -0.2f};
        ball.AddComponent<SphereCollider>().radius = 0.25f;
    }
    // Still for two steps, so the shapes are kept, then moved, held and moved back.
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(step().empty());
    // Moves the parent alone; both balls go from x = 1 to 0.4, into the zone.
    holder.transform().localPosition = {-0.6f, 0, 0};
    EXPECT_EQ(step(), (Journal{"zone:Enter:ball1@3", "zone:Enter:ball2@3"}));
    EXPECT_EQ(step(), (Journal{"zone:Stay:ball1@4", "zone:Stay:ball2@4"}));
    holder.transform().localPosition = {0, 0, 0};
    EXPECT_EQ(step(), (Journal{"zone:Exit:ball1@5", "zone:Exit:ball2@5"}));
}

// With widths of 100 the boxes reach 50 + 50 = 100, short of the 180 between them. Widening the
// piece to 300 makes it 50 + 150 = 200, so they meet without anything having moved.
TEST_F(TriggerFixture, A2DBoxThatGrowsIsSeenAtOnce) {
    box2D("slot", {0, 0}, true);
    GameObject& piece = box2D("piece", {180, 0}, false);
    EXPECT_TRUE(step().empty());
    piece.GetComponent<BoxCollider2D>()->size = {300, 100};
    EXPECT_EQ(step(), (Journal{"slot:Enter2D:piece@2", "piece:Enter2D:slot@2"}));
}

// The two solid boxes overlap but neither is a trigger, and the flat one is a trigger but
// two-dimensional, so no pair qualifies.
TEST_F(TriggerFixture, PairsReportOnlyWithATriggerAndWithinOneDimension) {
    box("solidA", {0, 0, 0}, false);
    box("solidB", {0.5f, 0, 0}, false);
    box2D("flat", {0, 0}, true);  // on the same spot, but in the interface's space
    EXPECT_TRUE(step().empty());
    // The solid pair is not merely unreported: it isn't counted as a contact either.
    EXPECT_EQ(world.FindObjectOfType<TriggerSystem>()->contactCount3D(), 0u);
}

TEST_F(TriggerFixture, DisablingAColliderEndsItsOverlapsForBothObjects) {
    GameObject& zone = box("zone", {0, 0, 0}, true);
    box("walker", {0.5f, 0, 0}, false);
    step();
    // Disables the collider alone. The zone's log stays enabled, so both objects hear the exit,
    // unlike when a whole object is hidden.
    zone.GetComponent<BoxCollider>()->enabled(false);
    // The exit carries frame 2, so it is reported by the next step and not at the moment of
    // disabling.
    EXPECT_EQ(step(), (Journal{"zone:Exit:walker@2", "walker:Exit:zone@2"}));
    EXPECT_TRUE(step().empty());
    // Coming back counts as a new overlap: Enter, not Stay.
    zone.GetComponent<BoxCollider>()->enabled(true);
    EXPECT_EQ(step(), (Journal{"zone:Enter:walker@4", "walker:Enter:zone@4"}));
}

TEST_F(TriggerFixture, HidingAnObjectSendsItsPartnerTheExitAndShowingItEntersAgain) {
    box("zone", {0, 0, 0}, true);
    GameObject& walker = box("walker", {0.5f, 0, 0}, false);
    step();
    // Turns off the walker's log along with its collider, so the zone alone can be told.
    walker.SetActive(false);
    EXPECT_EQ(step(), (Journal{"zone:Exit:walker@2"})) << "hidden behaviours are not told";
    walker.SetActive(true);
    EXPECT_EQ(step(), (Journal{"zone:Enter:walker@3", "walker:Enter:zone@3"}));
}

// The member itself is never switched off; hiding its parent has to be enough to end the overlap.
// It has no log, so the zone's report is the only one expected.
TEST_F(TriggerFixture, HidingAParentEndsTheOverlapsOfItsChildren) {
    box("zone", {0, 0, 0}, true);
    GameObject& group = world.CreateObject("group");
    GameObject& member = world.CreateObject("member", &group.transform());
    member.AddComponent<SphereCollider>();
    step();
    group.SetActive(false);
    EXPECT_EQ(step(), (Journal{"zone:Exit:member@2"}));
}

TEST_F(TriggerFixture, DestroyingAnObjectSendsItsPartnerTheExitAtTheEndOfThatFrame) {
    box("zone", {0, 0, 0}, true);
    GameObject& walker = box("walker", {0.5f, 0, 0}, false);
    // A reference that turns false once the collider is gone, used below to check that it really
    // was destroyed at the end of the frame.
    Ref<Collider> walkerCollider = walker.GetComponent<Collider>();
    step();
    // Destruction is put off to the end of the next step, which is why that step reports a Stay
    // and then an Exit, both in frame 2.
    world.Destroy(walker);
    // The walker still works until the frame ends, then its partner is told, naming it.
    EXPECT_EQ(step(), (Journal{"zone:Stay:walker@2", "walker:Stay:zone@2", "zone:Exit:walker@2"}));
    EXPECT_FALSE(walkerCollider);
    EXPECT_TRUE(step().empty());
    // The ended overlap must not linger as a contact naming a destroyed collider.
    EXPECT_EQ(world.FindObjectOfType<TriggerSystem>()->contactCount3D(), 0u);
}

// Hiding and destroying both end the overlap, and here they fall in the same frame. The zone must
// hear exactly one exit, with no Stay before it as the walker was already hidden.
TEST_F(TriggerFixture, DestroyingAHiddenObjectStillEndsItsOverlaps) {
    box("zone", {0, 0, 0}, true);
    GameObject& walker = box("walker", {0.5f, 0, 0}, false);
    step();
    walker.SetActive(false);
    world.Destroy(walker);
    EXPECT_EQ(step(), (Journal{"zone:Exit:walker@2"}));
    EXPECT_TRUE(step().empty());
}

// Both still work through the last frame and report a Stay. At its end neither is left to be told,
// so no exits follow.
TEST_F(TriggerFixture, DestroyingBothObjectsTellsNeither) {
    GameObject& zone = box("zone", {0, 0, 0}, true);
    GameObject& walker = box("walker", {0.5f, 0, 0}, false);
    step();
    world.Destroy(zone);
    world.Destroy(walker);
    EXPECT_EQ(step(), (Journal{"zone:Stay:walker@2", "walker:Stay:zone@2"}));
    EXPECT_TRUE(step().empty());
}

namespace {

// Destroys whatever enters it; the first time, also puts a new box with a log on the same spot.
class Eater : public Behaviour {
public:
    explicit Eater(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override {
        // The object lasts until the frame ends, so it can still receive its own Enter after this
        // call.
        world().Destroy(other.gameObject());
        // The new box enters the eater in the next frame too. Without this check each one eaten
        // would be replaced by another, and the reports would never end.
        if (spawned_) return;
        spawned_ = true;
        // Made at the origin, where the test keeps the eater, so it overlaps as soon as it takes
        // part.
        GameObject& spawn = world().CreateObject("spawn");
        spawn.AddComponent<BoxCollider>();
        spawn.AddComponent<TriggerLog>(journal_, "spawn");
    }

private:
    Journal& journal_;
    bool spawned_ = false;
};

// Hides its own object when it enters anything.
class Hider : public Behaviour {
public:
    // The change takes effect in the middle of the reports, while the system is still handing them
    // out.
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

}  // namespace

// Runs two groups 10 units apart. At the origin the eater destroys p1 and p2 and creates a box; at
// x = 10 the hider switches itself off. Reports already due in the frame must still arrive, in
// order.
TEST_F(TriggerFixture, HandlersMayDestroyHideAndCreateObjectsWhileBeingTold) {
    GameObject& eater = box("eater", {0, 0, 0}, true);
    // Comes after the eater's own log, so the Enter is written down before the other object is
    // destroyed.
    eater.AddComponent<Eater>(journal);
    // p1 and p2 overlap each other as well, but neither is a trigger, so they report only with the
    // eater.
    box("p1", {0.2f, 0, 0}, false);
    box("p2", {-0.2f, 0, 0}, false);
    box("zone", {10, 0, 0}, true);
    box("hider", {10, 0.2f, 0}, false).AddComponent<Hider>();

    // The eaten boxes leave at the end of frame 1 and can't hear their own exits. The hidden one
    // still exists, so its exit waits for the next frame's check.
    EXPECT_EQ(step(), (Journal{"eater:Enter:p1@1", "p1:Enter:eater@1", "eater:Enter:p2@1",
                               "p2:Enter:eater@1", "zone:Enter:hider@1", "hider:Enter:zone@1",
                               "eater:Exit:p1@1", "eater:Exit:p2@1"}));
    // The box made during the reports joins in the next frame, as the hidden one leaves.
    EXPECT_EQ(step(), (Journal{"zone:Exit:hider@2", "eater:Enter:spawn@2", "spawn:Enter:eater@2",
                               "eater:Exit:spawn@2"}));
    // The spawned box was eaten in frame 2 without a replacement, so nothing is left to report.
    EXPECT_TRUE(step().empty());
}

TEST_F(TriggerFixture, TwoDimensionalBoxesReportTheir2DEventsWithExitsFirst) {
    box2D("trash", {300, -700}, true);
    GameObject& piece = box2D("piece", {0, 0}, false);
    GameObject& other = box2D("other", {600, -700}, false);
    EXPECT_TRUE(step().empty());

    // The centres are now 40 apart along x and 50 along y, both under the limit of 100.
    piece.transform().localPosition = {260, -650, 0};  // dragged over the trash
    EXPECT_EQ(step(), (Journal{"trash:Enter2D:piece@2", "piece:Enter2D:trash@2"}));
    EXPECT_EQ(step(), (Journal{"trash:Stay2D:piece@3", "piece:Stay2D:trash@3"}));

    // One leaves as the other arrives: the trash hears the leaving first.
    piece.transform().localPosition = {0, 0, 0};
    // Puts the other box 40 and 20 from the trash, so its arrival and the piece's leaving fall in
    // one frame.
    other.transform().localPosition = {340, -720, 0};
    EXPECT_EQ(step(), (Journal{"trash:Exit2D:piece@4", "piece:Exit2D:trash@4",
                               "trash:Enter2D:other@4", "other:Enter2D:trash@4"}));
}

// Covers both ways a collider can meet the system: the zone exists before the system is added, and
// the late box is created after the scene has loaded.
TEST(TriggerSystemSetup, CollidersMadeBeforeTheSystemAreGatheredAndLaterOnesJoinWhenTheyWake) {
    World world;
    Journal journal;
    world.LoadScene([&](World& w) {
        GameObject& zone = w.CreateObject("zone");
        zone.AddComponent<SphereCollider>().isTrigger = true;
        zone.AddComponent<TriggerLog>(journal, "zone");
        // Added last on purpose of the test: the zone's collider has to be found by the system,
        // since it was made first.
        w.CreateObject("Physics").AddComponent<TriggerSystem>();
    });
    GameObject& late = world.CreateObject("late");
    late.AddComponent<BoxCollider>();
    world.Step(0.1);
    // A single report needs both to have worked, as a pair forms only if the system knows the zone
    // and the late box.
    EXPECT_EQ(journal, (Journal{"zone:Enter:late@1"}));
}

TEST(TriggerSystemSetup, ADestroyedSystemStopsReportingAndLeavesCollidersSafe) {
    World world;
    Journal journal;
    GameObject& physics = world.CreateObject("Physics");
    physics.AddComponent<TriggerSystem>();
    GameObject& zone = world.CreateObject("zone");
    zone.AddComponent<SphereCollider>().isTrigger = true;
    zone.AddComponent<TriggerLog>(journal, "zone");
    GameObject& walker = world.CreateObject("walker");
    walker.AddComponent<SphereCollider>();
    world.Step(0.1);
    // Confirms that the system was reporting before it is removed; otherwise the silence checked
    // at the end would prove nothing. The walker has no log, hence one entry.
    ASSERT_EQ(journal.size(), 1u);

    world.Destroy(physics);
    world.Step(0.1);  // the system's last frame: it still reports
    // Drops the reports of the system's last frame, so what follows is measured from after its
    // removal.
    journal.clear();
    world.Step(0.1);
    // A collider destroyed after the system is gone must cope without it, while its shape still
    // overlaps the zone.
    world.Destroy(walker);
    world.Step(0.1);
    EXPECT_TRUE(journal.empty());
}
