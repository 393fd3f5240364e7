/*
 * Runs coroutines and delayed calls for behaviours against the shared game time. Each routine
 * started gets a task whose leaf is the innermost coroutine, the one to resume; awaiting a child
 * moves the leaf down, and finishing it moves the leaf back up. Waits are stored in the task and
 * tested by runDue, which makes due calls, resumes routines, then drops finished tasks. A task
 * being resumed is only marked when killed, and its frames are destroyed once control returns.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Frame times are summed in double precision; a due time this close counts as reached.
constexpr double kDueTolerance = 1e-9;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame already held is destroyed first, as this object is its only owner.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto& promise = self.promise();
    // The promise lives inside the frame destroyed below, so parent and task are copied out first.
    Handle parent = promise.parent;
    detail::RoutineTask* task = promise.task;
    if (parent) {
        if (task) task->leaf = parent;
        self.destroy();
        // Handing back the parent resumes it at once, in the same frame and without deepening the
        // stack.
        return parent;
    }
    // A root's frame stays suspended here; afterResume destroys it.
    if (task) task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("a routine failed: ") + e.what());
    } catch (...) {
        Log::error("a routine failed with an unknown exception");
    }
    std::terminate();
}

// Links the child to its caller and task, then starts it straight away by returning its handle.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle caller) noexcept {
    detail::RoutineTask* task = caller.promise().task;
    child.promise().parent = caller;
    child.promise().task = task;
    if (task) task->leaf = child;
    return child;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    if (RoutineTask* task = h.promise().task) {
        task->leaf = h;
        task->wait = std::move(wait);
    }
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& task : tasks_)
        if (!task->running) destroyChain(*task);
    tasks_.clear();
    calls_.clear();
}

RoutineId Scheduler::start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->root = task->leaf = handle;
    handle.promise().task = task.get();
    // Tasks are held by pointer, so this reference survives growth of the list when the routine
    // starts others.
    detail::RoutineTask& started = *task;
    // Listed before its first run, so the routine can already be found and stopped from within
    // that run.
    tasks_.push_back(std::move(task));
    resume(started);
    return RoutineId{started.id};
}

bool Scheduler::isRunning(RoutineId id) const {
    for (const auto& task : tasks_)
        if (task->id == id.value) return !task->done && !task->killed;
    return false;
}

void Scheduler::stop(RoutineId id) {
    for (auto& task : tasks_) {
        if (task->id != id.value || task->done) continue;
        // A routine may stop itself: its frame can't be destroyed while it executes, so the mark
        // is left for afterResume.
        task->killed = true;
        if (!task->running) destroyChain(*task);
    }
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done && !t->killed; }));
}

void Scheduler::invoke(Behaviour& owner, std::string_view operation, double seconds) {
    // The frame is kept so that even a zero delay waits for a later frame; the order number
    // settles ties.
    calls_.push_back({Ref<Behaviour>(owner), std::string(operation), time_.time + seconds,
                      time_.frameCount, nextCallOrder_++});
}

// An empty operation matches all of the owner's calls. They are only flagged here; runDelayedCalls
// erases them.
void Scheduler::cancelInvoke(const Behaviour& owner, std::string_view operation) {
    for (auto& call : calls_)
        if (call.owner.get() == &owner && (operation.empty() || call.operation == operation))
            call.cancelled = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner.get() == &owner &&
               (operation.empty() || call.operation == operation);
    });
}

void Scheduler::killOwnedBy(const Behaviour& owner, bool includeDelayedCalls) {
    for (auto& task : tasks_) {
        if (task->owner != &owner || task->done || task->killed) continue;
        task->killed = true;
        if (!task->running) destroyChain(*task);
    }
    if (includeDelayedCalls) cancelInvoke(owner, {});
}

void Scheduler::runDue() {
    runDelayedCalls();
    resumeRoutines();
    removeFinished();
}

void Scheduler::runDelayedCalls() {
    std::vector<DelayedCall> due;
    auto isDueCall = [this](const DelayedCall& call) {
        return !call.cancelled && call.scheduledFrame < time_.frameCount &&
               call.due <= time_.time + kDueTolerance;
    };
    // Due calls are copied out and erased before any is made, because an operation may itself add
    // to the list.
    for (auto& call : calls_)
        if (isDueCall(call)) due.push_back(call);
    std::erase_if(calls_,
                  [&](const DelayedCall& call) { return call.cancelled || isDueCall(call); });
    // Earliest due time first; calls due at the same time run in the order they were requested.
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& call : due)
        if (Behaviour* owner = call.owner.get()) owner->call(call.operation);
}

void Scheduler::resumeRoutines() {
    // Routines started while this runs have already run to their first wait.
    const std::size_t count = tasks_.size();
    // Goes by index because a resumed routine may start others and reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *tasks_[i];
        if (!task.done && !task.killed && isDue(task)) resume(task);
    }
}

bool Scheduler::isDue(const detail::RoutineTask& task) const {
    // A routine suspended in frame 10 can't resume before frame 11, whatever it waits for.
    if (task.suspendedFrame >= time_.frameCount) return false;
    switch (task.wait.kind) {
        case RoutineWait::Kind::Seconds:
            return task.due <= time_.time + kDueTolerance;
        case RoutineWait::Kind::Until:
            // A missing condition counts as met.
            return !task.wait.condition || task.wait.condition();
        case RoutineWait::Kind::Frame:
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

void Scheduler::resume(detail::RoutineTask& task) {
    task.running = true;
    // Cleared before resuming, as the routine records its next wait while it runs.
    task.wait = {};
    task.leaf.resume();
    task.running = false;
    afterResume(task);
}

void Scheduler::afterResume(detail::RoutineTask& task) {
    if (task.done || task.killed) {
        destroyChain(task);
        return;
    }
    task.suspendedFrame = time_.frameCount;
    // A 0.5 second wait begun at time 2.0 is due at 2.5. Other kinds of wait ignore this value.
    task.due = time_.time + task.wait.seconds;
}

void Scheduler::destroyChain(detail::RoutineTask& task) {
    // Innermost first, so each routine's locals die before those of the routine awaiting it.
    for (Routine::Handle h = task.leaf; h;) {
        // Read before the frame holding it is destroyed. The root has no parent, which ends the
        // loop.
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    task.leaf = task.root = {};
    task.done = true;
}

void Scheduler::removeFinished() {
    // Tasks leave the list only here and in clear, so the indices in resumeRoutines hold when a
    // routine is stopped midway.
    std::erase_if(tasks_, [](const auto& task) { return task->done && !task->running; });
}

}  // namespace engine
