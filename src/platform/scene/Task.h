#pragma once
// Resumable tasks on C++20 coroutines. A task is started on a component (Component::StartTask): its
// first step runs inside that call, later steps are resumed by the engine once per frame after its
// wait is over. Waits: co_await NextFrame(), WaitSeconds(s) (game time), WaitRealSeconds(s), or
// another Task, which runs nested and hands control back in the same frame when it ends.
// A task ends with its component (destroy, deactivation of its object, StopAllTasks); disabling the
// component alone does not end it. Do not keep references to objects across a wait without a Ref.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/base/Coroutine.h"

enum class WaitKind : std::uint8_t { None, Frame, GameTime, RealTime };

// Where a running task is waiting; shared by its whole chain of nested tasks.
struct TaskState {
    class Component* owner = nullptr;
    std::coroutine_handle<> root; // the outermost task, whose frame holds this state
    std::coroutine_handle<> leaf; // the innermost task of the chain, resumed next
    WaitKind wait = WaitKind::None;
    double until = 0;     // game or real time deadline
    long long frame = 0;  // frame in which a frame wait was set
    std::size_t slot = 0; // in the scheduler's list
    int running = 0;      // being resumed right now
    bool stopped = false;
    bool done = false;
};

class Task {
public:
    // Whether finished tasks' frames are kept for new ones. Sanitizer builds give every task a fresh
    // frame, so that a use of a freed one is still caught.
#if defined(__SANITIZE_ADDRESS__) // gcc
    static constexpr bool ReusesFrames = false;
#elif defined(__has_feature) // clang
    static constexpr bool ReusesFrames = !__has_feature(address_sanitizer);
#else
    static constexpr bool ReusesFrames = true;
#endif

    struct promise_type {
        TaskState* state = nullptr; // the chain's
        // The chain's state when this task is started as its outermost one: it lives in the
        // task's frame, so that starting a task allocates nothing beside the frame.
        TaskState rootState;
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Task frames come from free lists by size, so that tasks started again and again (effects,
        // shakes, combos) allocate nothing once play has warmed up. Main thread only.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Task() {
        Reset();
    }

    bool Valid() const {
        return bool(_h);
    }
    Handle Release() {
        return std::exchange(_h, {});
    }

    // co_await of a task runs it nested, at once, within the awaiting task.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept {
        return {_h};
    }
    NestedAwaiter operator co_await() && noexcept {
        return {_h};
    }

private:
    explicit Task(Handle h) : _h(h) {}
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

namespace detail {
void SetWait(Task::Handle waiting, WaitKind kind, double seconds);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { detail::SetWait(h, WaitKind::Frame, 0); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { detail::SetWait(h, WaitKind::GameTime, seconds); }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { detail::SetWait(h, WaitKind::RealTime, seconds); }
    void await_resume() const noexcept {}
};
