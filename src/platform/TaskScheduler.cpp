/*
 * Runs coroutine tasks and timed method calls for components. Start puts a task's frame into a
 * TaskState and resumes it at once; after that RunDue resumes the leaf, the innermost coroutine,
 * of tasks whose wait is over, then makes the timed calls that are due. Nested tasks share the
 * state of their root and pass control by returning handles from await_suspend. Ended tasks and
 * cancelled calls are only marked, and the outermost RunDue pass sweeps them out, so that indexes
 * hold while resumed code starts or stops things.
 */
#include "platform/TaskScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested task passes control back to its parent. A root has none: it marks the state done
    // and lets control return to Resume, which destroys the frame.
    if (p.continuation) return p.continuation;
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::NestedAwaiter::await_suspend(Handle parent) noexcept {
    TaskState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state) state->leaf = child;
    return child;
}

void detail::SetWait(Task::Handle waiting, WaitKind kind, double seconds) {
    TaskState* s = waiting.promise().state;
    if (!s) return;
    // After a nested task ends the leaf still names it; this points it at the coroutine that
    // really waits, before the next resume.
    s->leaf = waiting;
    s->wait = kind;
    s->frame = Time::FrameCount();
    s->until =
        kind == WaitKind::RealTime ? Time::RealtimeAsDouble() + seconds : Time::GameTimeAsDouble() + seconds;
}

TaskScheduler::~TaskScheduler() {
    Shutdown();
}

void TaskScheduler::Start(Component& owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return;
    std::unique_ptr<TaskState> state;
    if (!_spare.empty()) {
        // A reused state is reset below, so nothing of its last task carries over.
        state = std::move(_spare.back());
        _spare.pop_back();
        *state = TaskState{};
    } else {
        state = std::make_unique<TaskState>();
    }
    state->owner = &owner;
    state->root = h;
    state->leaf = h;
    h.promise().state = state.get();
    ++owner._taskCount;
    // Refers to the heap object, not to the list's element: the task may start others while it
    // runs, and _tasks may then reallocate. The state is listed before the first resume so that
    // StopAll finds it.
    TaskState& s = *state;
    _tasks.push_back(std::move(state));
    Resume(s);
}

void TaskScheduler::Resume(TaskState& s) {
    // While this is above zero the coroutine is on the stack and must not be destroyed. StopAll
    // then only sets `stopped`, and the frame goes once the count is back at zero.
    ++s.running;
    // Cleared before the resume, since the coroutine may set its next wait during it.
    s.wait = WaitKind::None;
    s.leaf.resume();
    --s.running;
    if (s.running == 0 && (s.done || s.stopped)) Finish(s);
}

void TaskScheduler::Finish(TaskState& s) {
    if (!s.root) return;
    // The root is cleared before the frame is destroyed: destructors in the frame may call
    // StopAll, which skips a state without a root.
    Task::Handle root = std::exchange(s.root, {});
    s.leaf = {};
    if (s.owner) --s.owner->_taskCount;
    s.owner = nullptr;
    s.done = true;
    root.destroy(); // destroys the nested tasks it holds too
}

void TaskScheduler::StopAll(Component& owner) {
    // By index: a frame being destroyed may start a task elsewhere, which appends to the list.
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        TaskState& s = *_tasks[i];
        if (s.owner != &owner || !s.root) continue;
        s.stopped = true;
        if (s.running == 0) Finish(s);
    }
}

bool TaskScheduler::IsDue(const TaskState& s) const {
    if (Time::FrameCount() <= s.frame) return false; // a wait never ends in the frame it began
    switch (s.wait) {
    case WaitKind::Frame:
        return true;
    case WaitKind::GameTime:
        return Time::GameTimeAsDouble() + 1e-9 >= s.until;
    case WaitKind::RealTime:
        return Time::RealtimeAsDouble() + 1e-9 >= s.until;
    case WaitKind::None:
        return true;
    }
    return true;
}

void TaskScheduler::RunDue() {
    ++_passDepth;
    // Tasks started during the pass have already run once in Start, so they are left for a later
    // pass.
    const std::size_t taskCount = _tasks.size();
    for (std::size_t i = 0; i < taskCount; ++i) {
        TaskState& s = *_tasks[i];
        if (s.root && !s.stopped && s.running == 0 && IsDue(s)) Resume(s);
    }
    const std::size_t callCount = _calls.size();
    const double now = Time::GameTimeAsDouble();
    for (std::size_t i = 0; i < callCount; ++i) {
        // The small margin lets a time that falls short only by rounding count as reached.
        if (_calls[i].cancelled || now + 1e-9 < _calls[i].next) continue;
        // Counts on from the planned time, not from now, so late frames add no drift: a call every
        // 1 s, due at 3.0 and made at 3.02, is next due at 4.0.
        _calls[i].next += _calls[i].every > 0 ? _calls[i].every : 0;
        // Cancelled before the method runs, so a call the method schedules for itself survives.
        if (_calls[i].every <= 0) CancelInvoke(*_calls[i].owner, _calls[i].info->name);
        Component* owner = _calls[i].owner;
        const MethodInfo* info = _calls[i].info;
        info->call(*owner); // may add or cancel calls: no reference into _calls is kept
    }
    --_passDepth;
    // Resumed code may run a pass of its own; erasing there would shift the lists under the outer
    // loops.
    if (_passDepth == 0) {
        // Moving a state to the spares leaves a null pointer behind, hence the !t test in the
        // erase.
        for (auto& t : _tasks)
            if (!t->root) _spare.push_back(std::move(t));
        std::erase_if(_tasks, [](const std::unique_ptr<TaskState>& t) { return !t || !t->root; });
        std::erase_if(_calls, [](const TimedCall& c) { return c.cancelled; });
    }
}

void TaskScheduler::Invoke(Component& owner, const MethodInfo& method, float first, float every) {
    _calls.push_back({&owner, &method, Time::GameTimeAsDouble() + first, every, false});
    ++owner._invokeCount;
}

void TaskScheduler::CancelInvoke(Component& owner, std::string_view method) {
    // The owner counts its calls: once none is left the rest of the list has none of them. From the
    // newest end, as an object's calls were mostly made since it last came out of its pool.
    for (std::size_t i = _calls.size(); i-- > 0 && owner._invokeCount > 0;) {
        TimedCall& c = _calls[i];
        if (c.owner == &owner && !c.cancelled && (method.empty() || c.info->name == method)) {
            // Only marked, as RunDue may be walking the list by index. An empty `method` matches
            // all the owner's calls.
            c.cancelled = true;
            --owner._invokeCount;
        }
    }
}

bool TaskScheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const TimedCall& c) {
        return c.owner == &owner && !c.cancelled && (method.empty() || c.info->name == method);
    });
}

void TaskScheduler::Shutdown() {
    for (auto& t : _tasks) {
        t->stopped = true;
        if (t->running == 0) Finish(*t);
    }
    _tasks.clear();
    _spare.clear();
    _calls.clear();
}
