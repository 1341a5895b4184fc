#pragma once
// Base of every behaviour. The engine calls the hooks below at fixed points of the component's life:
// OnCreate once (the first time its object is active), OnEnable/OnDisable as it becomes live or not,
// OnStart once before its first OnUpdate, OnUpdate every frame, OnFixedUpdate every physics step,
// OnDestroy when it is removed. Tasks and timed calls started by a component never outlive it.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/Task.h"

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;
struct TypeInfo;

// The per-frame hooks a component type overrides; the engine calls only those.
enum ComponentHooks : std::uint8_t {
    HOOK_START = 1,
    HOOK_UPDATE = 2,
    HOOK_FIXED_UPDATE = 4,
    HOOK_ALL = 7,
};

namespace detail {
struct SceneAccess;
// What the runtime keeps on a component: where it is in its life and the engine's and the
// scheduler's bookkeeping. Only the runtime's own files reach it, through SceneAccess.
struct ComponentState {
    SceneObject* object = nullptr;
    const TypeInfo* type = nullptr;
    std::uint8_t hooks = HOOK_ALL;
    bool enabled = true;
    bool created = false;
    bool live = false;
    bool started = false;
    bool destroyPending = false;
    std::uint64_t order = 0; // when it joined the engine; the order of the per-frame hooks
    int taskCount = 0;
    int invokeCount = 0;
    // Where its latest task and timed call are in the scheduler's lists, mostly.
    std::uint32_t newestTask = 0;
    std::uint32_t newestCall = 0;
};
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_state.object; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _state.enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past OnEnable.
    bool IsActiveAndEnabled() const { return _state.live; }
    const TypeInfo* GetTypeInfo() const { return _state.type; }

    template <class T>
    T* GetComponent() const;

    // Runs the task at once up to its first wait; later steps are resumed by the engine.
    void StartTask(Task task);
    // Starts a task-returning method registered for this type; false (and a warning) when unknown.
    bool StartTask(std::string_view methodName);
    void StopAllTasks();
    int RunningTaskCount() const { return _state.taskCount; }

    // Calls a registered method by name after `first` seconds of game time, then every `every` seconds.
    void InvokeRepeating(std::string_view methodName, float first, float every);
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}
    virtual void OnApplicationPause() {}
    virtual void OnApplicationQuit() {}

    bool IsCreated() const { return _state.created; }
    // Past OnStart. A type that overrides none of OnStart, OnUpdate and OnFixedUpdate has nothing
    // to start: it counts as started from the moment it first goes live.
    bool IsStarted() const { return _state.started; }

protected:
    Component() = default;

private:
    friend struct detail::SceneAccess;
    detail::ComponentState _state;
};

namespace detail {
// The type table's entry for T once T has registered, else null: what AddComponent<T> gives its
// component.
template <class T>
inline const TypeInfo* typeInfoOf = nullptr;
} // namespace detail

// Which per-frame hooks T declares itself (or inherits from a type that does) rather than from Component.
template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) hooks |= HOOK_START;
    if (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) hooks |= HOOK_UPDATE;
    if (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) hooks |= HOOK_FIXED_UPDATE;
    return hooks;
}

#include "platform/scene/SceneObject.h"
