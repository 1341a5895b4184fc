#pragma once
// Base of every behaviour. The engine calls the hooks below at fixed points of the component's life:
// OnCreate once (the first time its object is active), OnEnable/OnDisable as it becomes live or not,
// OnStart once before its first OnUpdate, OnUpdate every frame, OnFixedUpdate every physics step,
// OnDestroy when it is removed. Tasks and timed calls started by a component never outlive it.
#include <array>
#include <cstddef>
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
// How many types a component can be asked to be; each registered type keeps its answers for all.
constexpr std::size_t TypeKeys = 256;
using CastAnswers = std::array<std::int8_t, TypeKeys>;
// Every answer "not known yet": the table of a type the type table does not know.
inline constexpr CastAnswers unknownCasts = [] {
    CastAnswers answers{};
    answers.fill(-1);
    return answers;
}();
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_object; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past OnEnable.
    bool IsActiveAndEnabled() const { return _live; }
    const TypeInfo* GetTypeInfo() const { return _type; }

    template <class T>
    T* GetComponent() const;

    // Runs the task at once up to its first wait; later steps are resumed by the engine.
    void StartTask(Task task);
    // Starts a task-returning method registered for this type; false (and a warning) when unknown.
    bool StartTask(std::string_view methodName);
    void StopAllTasks();
    int RunningTaskCount() const { return _taskCount; }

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

    bool IsCreated() const { return _created; }
    // Past OnStart. A type that overrides none of OnStart, OnUpdate and OnFixedUpdate has nothing
    // to start: it counts as started from the moment it first goes live.
    bool IsStarted() const { return _started; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Lifecycle;
    friend class TaskScheduler;
    friend class ObjectCopier;
    template <class T>
    friend T* ComponentCast(Component* c);
    // What a change of activity reads comes first, next to the object's header.
    std::uint8_t _hooks = HOOK_ALL;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _destroyPending = false;
    int _taskCount = 0;
    SceneObject* _object = nullptr;
    std::uint64_t _order = 0; // when it joined the engine; the order of the per-frame hooks
    const TypeInfo* _type = nullptr;
    // The type table's answers to "is this a T" by type key (1, 0, or -1 when not asked yet), read
    // inline by every GetComponent; set with _type.
    const std::int8_t* _casts = detail::unknownCasts.data();
    int _invokeCount = 0;
    // Where its latest task and timed call are in the scheduler's lists, mostly.
    std::uint32_t _newestTask = 0;
    std::uint32_t _newestCall = 0;
};

// Which per-frame hooks T declares itself (or inherits from a type that does) rather than from Component.
template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) hooks |= HOOK_START;
    if (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) hooks |= HOOK_UPDATE;
    if (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) hooks |= HOOK_FIXED_UPDATE;
    return hooks;
}

namespace detail {
std::size_t NewTypeKey();
// A small number per C++ type, from 1, for the type table's answers to "is this component a T". Made
// before main, so reading it takes no guard; the types register from main on.
template <class T>
inline const std::size_t typeKey = NewTypeKey();
template <class T>
std::size_t TypeKey() {
    return typeKey<T>;
}
void RememberCast(const TypeInfo& type, std::size_t key, bool isA);
} // namespace detail

// `c` as a T, or null, where `key` is T's type key and `answers` the type table's answers for c's
// type. Each pair of types is asked once and then read from the table.
template <class T>
T* ComponentCast(Component* c, const std::int8_t* answers, std::size_t key) {
    switch (key < detail::TypeKeys ? answers[key] : -1) {
    case 1:
        return static_cast<T*>(c);
    case 0:
        return nullptr;
    default:
        break;
    }
    T* t = dynamic_cast<T*>(c);
    if (const TypeInfo* type = c->GetTypeInfo()) detail::RememberCast(*type, key, t != nullptr);
    return t;
}

// `c` as a T, or null.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return ComponentCast<T>(c, c->_casts, detail::TypeKey<T>());
    else
        return dynamic_cast<T*>(c);
}

#include "platform/scene/SceneObject.h"
