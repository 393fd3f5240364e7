#pragma once
// Scheduler: the world's timed routines and delayed calls, resumed in step 5 of the frame
// (delayed calls first, then routines, each in the order they were started).
//
// Routines and delayed calls are owned by a behaviour: killOwnedBy ends them (the world calls it
// when the object is destroyed, and for routines when it is hidden). A routine that is running
// when it is killed ends at its next wait. Handles are plain ids: a finished or killed routine's
// id simply reads as not running.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;
struct Time;

struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

namespace detail {
struct RoutineTask {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one that waits
    RoutineWait wait;
    double due = 0.0;
    std::uint64_t suspendedFrame = 0;
    bool done = false;
    bool killed = false;
    bool running = false;
};
}  // namespace detail

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId start(Behaviour& owner, Routine routine);
    bool isRunning(RoutineId id) const;
    void stop(RoutineId id);

    void invoke(Behaviour& owner, std::string_view operation, double seconds);
    void cancelInvoke(const Behaviour& owner, std::string_view operation);
    bool isInvoking(const Behaviour& owner, std::string_view operation) const;

    // Ends the owner's routines, and its delayed calls too when includeDelayedCalls.
    void killOwnedBy(const Behaviour& owner, bool includeDelayedCalls);
    void killRoutinesOwnedBy(const Behaviour& owner) { killOwnedBy(owner, false); }

    // Ends every routine and delayed call.
    void clear();

    // Step 5 of the frame.
    void runDue();

    // Routines not yet finished or killed.
    std::size_t routineCount() const;

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        std::string operation;
        double due;
        std::uint64_t scheduledFrame;
        std::uint64_t order;
        bool cancelled = false;
    };

    void runDelayedCalls();
    void resumeRoutines();
    bool isDue(const detail::RoutineTask& task) const;
    void resume(detail::RoutineTask& task);
    void afterResume(detail::RoutineTask& task);
    static void destroyChain(detail::RoutineTask& task);
    void removeFinished();

    const Time& time_;
    std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextCallOrder_ = 1;
};

}  // namespace engine
