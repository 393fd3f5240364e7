#pragma once
// Routine: a timed routine, a C++20 coroutine that a behaviour starts with StartCoroutine.
//
// It runs at once up to its first wait and resumes in step 5 of later frames. It belongs to the
// behaviour that started it: it ends (its frame is destroyed, its locals' destructors run) when
// that object is destroyed or hidden. Its arguments are copied into it: pass Refs and values,
// never references, and never write a capturing lambda as a routine (its captures die first).
//
//   Routine Blink(Ref<GameObject> light) {
//       co_await WaitForSeconds(0.5);   // zero or less resumes in the next frame
//       co_await NextFrame();
//       co_await WaitUntil([light] { return !light || light->activeSelf(); });
//       co_await OtherRoutine(light);   // the caller resumes in the frame the child finishes
//   }
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

namespace detail {
struct RoutineTask;
}

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        Handle parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    // Awaiting a routine runs it as a nested step of the caller.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle caller) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    ChildAwaiter operator co_await() && noexcept { return {std::exchange(handle_, {})}; }

private:
    friend class Scheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// What the innermost routine of a task waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Until };
    Kind kind = Kind::None;
    double seconds = 0.0;  // for Seconds: the delay, turned into a due time at suspension
    std::function<bool()> condition;
};

namespace detail {
// Suspends the calling routine on a wait; the scheduler resumes it when the wait is over.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{RoutineWait::Kind::Seconds, seconds, {}}};
}
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::Frame, 0.0, {}}};
}
// The condition is tested once a frame, from the next frame on; capture Refs and values only.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

}  // namespace engine
