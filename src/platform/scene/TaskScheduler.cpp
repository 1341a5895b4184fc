#include "platform/scene/TaskScheduler.h"

#include <algorithm>

#include "platform/base/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"
#include "platform/scene/detail/SceneAccess.h"

using detail::SceneAccess;

std::coroutine_handle<>
Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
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
    TaskState& s = h.promise().rootState;
    s.owner = &owner;
    s.root = h;
    s.leaf = h;
    s.slot = _tasks.size();
    auto& state = SceneAccess::State(owner);
    state.newestTask = std::uint32_t(s.slot);
    h.promise().state = &s;
    ++state.taskCount;
    _tasks.push_back(&s);
    Resume(s);
}

void TaskScheduler::Resume(TaskState& s) {
    ++s.running;
    s.wait = WaitKind::None;
    s.leaf.resume();
    --s.running;
    if (s.running == 0 && (s.done || s.stopped)) Finish(s);
}

void TaskScheduler::Finish(TaskState& s) {
    if (!s.root) return;
    std::coroutine_handle<> root = std::exchange(s.root, {});
    if (s.owner) --SceneAccess::State(*s.owner).taskCount;
    _tasks[s.slot] = nullptr;
    root.destroy(); // destroys the nested tasks it holds too, and the state with its frame
}

void TaskScheduler::Stop(TaskState& s) {
    s.stopped = true;
    if (s.running == 0) Finish(s);
}

void TaskScheduler::StopAll(Component& owner) {
    // An owner with one task, the common case, finds it by its mark; one with more (or one whose
    // task is running, or that gets a new task while its last one's frame goes) has the list searched.
    const auto& state = SceneAccess::State(owner);
    if (state.taskCount == 1 && state.newestTask < _tasks.size())
        if (TaskState* s = _tasks[state.newestTask]; s && s->owner == &owner) Stop(*s);
    // By index: a frame being destroyed may start a task elsewhere, which appends to the list.
    for (std::size_t i = 0; i < _tasks.size() && state.taskCount > 0; ++i)
        if (TaskState* s = _tasks[i]; s && s->owner == &owner) Stop(*s);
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
    const std::size_t taskCount = _tasks.size();
    for (std::size_t i = 0; i < taskCount; ++i) {
        TaskState* s = _tasks[i];
        if (s && !s->stopped && s->running == 0 && IsDue(*s)) Resume(*s);
    }
    const std::size_t callCount = _calls.size();
    const double now = Time::GameTimeAsDouble();
    for (std::size_t i = 0; i < callCount; ++i) {
        if (_calls[i].cancelled || now + 1e-9 < _calls[i].next) continue;
        _calls[i].next += _calls[i].every > 0 ? _calls[i].every : 0;
        if (_calls[i].every <= 0) CancelInvoke(*_calls[i].owner, _calls[i].info->name);
        Component* owner = _calls[i].owner;
        const MethodInfo* info = _calls[i].info;
        info->call(*owner); // may add or cancel calls: no reference into _calls is kept
    }
    --_passDepth;
    if (_passDepth == 0) {
        DropFinishedTasks();
        DropCancelledCalls();
    }
}

void TaskScheduler::DropFinishedTasks() {
    std::size_t kept = 0;
    for (TaskState* s : _tasks)
        if (s) {
            auto& owner = SceneAccess::State(*s->owner);
            if (owner.newestTask == s->slot) owner.newestTask = std::uint32_t(kept);
            s->slot = kept;
            _tasks[kept++] = s;
        }
    _tasks.resize(kept);
}

void TaskScheduler::DropCancelledCalls() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _calls.size(); ++i) {
        if (_calls[i].cancelled) continue; // its owner may be gone: not touched
        auto& owner = SceneAccess::State(*_calls[i].owner);
        if (owner.newestCall == i) owner.newestCall = std::uint32_t(kept);
        _calls[kept++] = _calls[i];
    }
    _calls.resize(kept);
}

void TaskScheduler::Invoke(Component& owner, const MethodInfo& method, float first, float every) {
    auto& state = SceneAccess::State(owner);
    state.newestCall = std::uint32_t(_calls.size());
    _calls.push_back({&owner, &method, Time::GameTimeAsDouble() + first, every, false});
    ++state.invokeCount;
}

void TaskScheduler::CancelInvoke(Component& owner, std::string_view method) {
    auto& state = SceneAccess::State(owner);
    auto cancel = [&](TimedCall& c) {
        if (c.owner == &owner && !c.cancelled && (method.empty() || c.info->name == method)) {
            c.cancelled = true;
            --state.invokeCount;
        }
    };
    // The owner's newest call first, mostly its only one. The owner counts its calls: once none is
    // left the rest of the list has none of them. From the newest end, as an object's calls were
    // mostly made since it last came out of its pool.
    if (state.newestCall < _calls.size()) cancel(_calls[state.newestCall]);
    for (std::size_t i = _calls.size(); i-- > 0 && state.invokeCount > 0;)
        cancel(_calls[i]);
}

bool TaskScheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const TimedCall& c) {
        return c.owner == &owner && !c.cancelled && (method.empty() || c.info->name == method);
    });
}

void TaskScheduler::Shutdown() {
    // By index: a frame being destroyed may start a task, which appends to the list.
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (TaskState* s = _tasks[i]) Stop(*s);
    _tasks.clear();
    _calls.clear();
}
