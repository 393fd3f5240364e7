// Timed routines and delayed calls: waits, nesting, ownership and names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// The tests drive a World with fixed time steps and write down what their coroutines and delayed
// calls do as "text@frame" strings, so comparing the journal checks both the order and the frame
// of each event. The coroutines get an owner reference and raw pointers to the test's flags or
// journal, and these must stay valid while a routine can still run or be destroyed. Fixture ties a
// Host, its world and the journal together, and a Sentinel shows when a suspended routine's locals
// are torn down. Two plain tests at the end cover random ranges and the terminal log.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& line, const World& w) {
        lines.push_back(line + "@" + std::to_string(w.time().frameCount));
    }
};

// Sets a flag when destroyed, to see that a killed routine's locals die.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

// The parameters are taken by value, so the coroutine frame holds its own copies and they outlast
// the full expression that called it.
Routine child(Ref<Behaviour> owner, Journal* journal, double seconds) {
    journal->add("child begins", owner->world());
    co_await WaitForSeconds(seconds);
    journal->add("child ends", owner->world());
}

// Awaiting a child suspends the parent until the child ends. The second child waits 0 seconds,
// which still costs one frame.
Routine parent(Ref<Behaviour> owner, Journal* journal) {
    journal->add("parent begins", owner->world());
    co_await child(owner, journal, 0.25);
    journal->add("parent resumes", owner->world());
    co_await child(owner, journal, 0);
    journal->add("parent ends", owner->world());
}

Routine zeroWait(Ref<Behaviour> owner, Journal* journal) {
    co_await WaitForSeconds(0);
    journal->add("after zero", owner->world());
    co_await WaitForSeconds(-1);
    journal->add("after negative", owner->world());
    co_await NextFrame();
    journal->add("after frame", owner->world());
}

// No test steps 100 seconds, so the routine ends by being destroyed at its wait. The sentinel then
// reports it, while *finished stays untouched.
Routine guarded(bool* destroyed, bool* finished) {
    Sentinel sentinel{destroyed};
    co_await WaitForSeconds(100);
    *finished = true;
}

Routine nestedGuarded(bool* outer, bool* inner) {
    Sentinel sentinel{outer};
    // Lives in this coroutine's frame, so the pointer handed to the inner routine stays valid
    // while that one is awaited.
    bool unused = false;
    co_await guarded(inner, &unused);
}

Routine until(Ref<GameObject> flag, Journal* journal, const World* world) {
    // The lambda captures the reference by value, so the condition can be tested again in later
    // frames without leaning on a local of the caller.
    co_await WaitUntil([flag] { return !flag->activeSelf(); });
    journal->add("condition held", *world);
}

class Host : public Behaviour {
public:
    // Must be set before ping runs, since ping dereferences it. makeHost does so; a Host added
    // directly may only run things that don't use the journal.
    Journal* journal = nullptr;
    void ping() { journal->add("ping", world()); }
    const Operations& operations() const override {
        // Maps the names that Invoke and call use to member functions. It is built on the first
        // call and shared by all Hosts.
        static const Operations table = Operations::of<Host>({{"ping", &Host::ping}});
        return table;
    }
};

struct Fixture : ::testing::Test {
    Journal journal;  // outlives the world
    World world;
    // Declared after journal and world because its initializer uses both.
    Host& host = makeHost();
    Host& makeHost() {
        Host& h = world.CreateObject("host").AddComponent<Host>();
        h.journal = &journal;
        return h;
    }
    void steps(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace

// With 0.1 s steps from frame 1, the 0.25 s wait has passed 0.2 s in frame 3 and 0.3 s in frame 4,
// so the child ends there. The parent resumes and starts the next child in that same frame, and
// the zero wait pushes its end to frame 5.
TEST_F(Fixture, ARoutineRunsAtOnceAndTheCallerResumesInTheFrameItsChildEnds) {
    world.Step(0.1);  // frame 1
    host.StartCoroutine(parent(host, &journal));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"parent begins@1", "child begins@1"}));
    steps(5);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"parent begins@1", "child begins@1", "child ends@4",
                                        "parent resumes@4", "child begins@4", "child ends@5",
                                        "parent ends@5"}));
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(Fixture, ZeroAndNegativeWaitsResumeInTheNextFrame) {
    world.Step(0.1);
    host.StartCoroutine(zeroWait(host, &journal));
    // Even a zero wait suspends, so nothing is written before the next step.
    EXPECT_TRUE(journal.lines.empty());
    steps(3);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"after zero@2", "after negative@3", "after frame@4"}));
}

TEST_F(Fixture, ShortWaitsEndOnTimeDespiteSummedFrameTimes) {
    // 0.3 s at 60 frames a second ends after 18 frames, not 19.
    world.Step(1.0 / 60.0);
    // Started in frame 1, so 18 more frames end it in frame 19. Summed steps of 1/60 can fall a
    // hair short of 0.3, and a strict comparison would then slip to frame 20.
    host.StartCoroutine(child(host, &journal, 0.3));
    steps(18, 1.0 / 60.0);
    EXPECT_EQ(journal.lines.back(), "child ends@19");
}

TEST_F(Fixture, WaitUntilIsTestedOnceAFrame) {
    auto& flag = world.CreateObject("flag");
    // The host owns the routine, so hiding the flag object meets the condition without ending the
    // routine itself.
    host.StartCoroutine(until(flag, &journal, &world));
    steps(2);
    EXPECT_TRUE(journal.lines.empty());
    flag.SetActive(false);
    steps(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"condition held@3"}));
}

TEST_F(Fixture, RoutinesEndWithTheirObjectAndTheirLocalsDie) {
    bool outer = false, inner = false, finished = false;
    host.StartCoroutine(nestedGuarded(&outer, &inner));
    auto& other = world.CreateObject("other").AddComponent<Host>();
    // The same flag serves as the sentinel's, so finished turning true later means this routine's
    // locals died, not that its wait ran out.
    other.StartCoroutine(guarded(&finished, &finished));
    finished = false;
    world.Destroy(host.gameObject());
    EXPECT_FALSE(inner) << "the object works until the end of the frame";
    world.Step(0.1);
    EXPECT_TRUE(inner);
    EXPECT_TRUE(outer);
    EXPECT_EQ(world.scheduler().routineCount(), 1u) << "other owners' routines live on";
    world.Destroy(other.gameObject());  // before the flags it points at go out of scope
    world.Step(0.1);
    EXPECT_TRUE(finished);
}

TEST_F(Fixture, HidingEndsRoutinesAndShowingDoesNotRestartThem) {
    bool destroyed = false, finished = false;
    host.StartCoroutine(guarded(&destroyed, &finished));
    host.gameObject().SetActive(false);
    // Hiding ends the routine at once, with no step between, unlike Destroy, which waits for the
    // end of the frame.
    EXPECT_TRUE(destroyed);
    host.gameObject().SetActive(true);
    steps(2);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
    Log::Capture log;
    host.gameObject().SetActive(false);
    EXPECT_FALSE(host.StartCoroutine(guarded(&destroyed, &finished)));
    EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(Fixture, DelayedCallsRunByNameAndEndWithTheirObject) {
    world.Step(0.1);
    // Called in frame 1 with 0.2 s to wait, it fires two steps later in frame 3. The third step
    // shows that it does not repeat.
    host.Invoke("ping", 0.2);
    EXPECT_TRUE(host.IsInvoking("ping"));
    steps(3);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ping@3"}));
    host.Invoke("ping", 0.1);
    host.CancelInvoke("ping");
    host.Invoke("ping", 0.5);
    world.Destroy(host.gameObject());
    // One second of steps passes both the cancelled 0.1 s call and the 0.5 s call whose host was
    // destroyed, so either would have shown up as a second line.
    steps(10);
    EXPECT_EQ(journal.lines.size(), 1u);
}

TEST_F(Fixture, AnUnknownNameLogsAnErrorAndDoesNothing) {
    Log::Capture log;
    EXPECT_FALSE(host.call("pong"));
    host.Invoke("pong", 0);
    steps(2);
    EXPECT_TRUE(journal.lines.empty());
    // One error comes from call and one from Invoke. The steps before this give a delayed call
    // time to come due.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("error: Host on 'host' has no operation named 'pong'"));
    EXPECT_TRUE(host.call("ping"));
}

TEST(Random, RangesKeepTheirBounds) {
    Random random(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the integer range excludes its upper bound";
        sawLow |= n == 0;
        const float f = random.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow);
    // An empty integer range gives its lower bound, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(random.Range(5, 5), 5);
    Random a(7), b(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000)) << "a seed repeats the sequence";
}

// Verbose, every line reaches the terminal and repeats are counted; by default only errors and
// each distinct warning once, so a per-frame warning or chatter never looks like trouble.
TEST(Log, TerminalShowsWhatMattersUnlessVerbose) {
    struct Case {
        bool verbose;
        const char* expected;
    };
    // The count includes the first occurrence, so two errors read "repeated 2 times". A repeat
    // means the same line in a row: in the verbose case "the same" is printed anew after "next",
    // while the quiet case drops it as already shown.
    const Case cases[] = {
        {true,
         "warning: the same\n  (repeated 5 times)\ninfo: another\nwarning: next\n"
         "warning: the same\nerror: broken\n  (repeated 2 times)\n"},
        {false, "warning: the same\nwarning: next\nerror: broken\n  (repeated 2 times)\n"},
    };
    for (const Case& c : cases) {
        Log::setVerbose(c.verbose);
        testing::internal::CaptureStderr();
        Log::flush();
        for (int i = 0; i < 5; ++i) Log::warning("the same");
        Log::info("another");
        Log::warning("next");
        Log::warning("the same");
        Log::error("broken");
        Log::error("broken");
        // No other line follows the last error, so this flush is what writes its repeat count
        // before the capture is read.
        Log::flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << "verbose " << c.verbose;
    }
    // The setting is static and would carry over into later tests.
    Log::setVerbose(false);
}
