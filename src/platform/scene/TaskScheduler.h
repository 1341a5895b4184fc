#pragma once
// Runs the resumable tasks and the timed calls of all components. A task started while a resume pass
// runs waits for the next pass; a stopped task is destroyed once it is no longer executing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Task.h"

class Component;
struct MethodInfo;

class TaskScheduler {
public:
    ~TaskScheduler();

    void Start(Component& owner, Task task);
    void StopAll(Component& owner);
    // Resumes every task whose wait is over, then every timed call that is due.
    void RunDue();
    void Shutdown();

    void Invoke(Component& owner, const MethodInfo& method, float first, float every);
    void CancelInvoke(Component& owner, std::string_view method); // empty name: all of the owner's
    bool IsInvoking(const Component& owner, std::string_view method) const;

private:
    struct TimedCall {
        Component* owner;
        const MethodInfo* info; // its name is the call's name; the type table outlives every call
        double next;
        float every;
        bool cancelled;
    };
    void Resume(TaskState& state);
    void Stop(TaskState& state);
    void Finish(TaskState& state);
    bool IsDue(const TaskState& state) const;
    // Keeps each owner's mark of its newest call on the call as it moves down.
    void DropCancelledCalls();
    void DropFinishedTasks();
    std::vector<TaskState*> _tasks; // null: finished, dropped after the resume pass
    std::vector<TimedCall> _calls;
    int _passDepth = 0;
};
