/*
 * Passes what a component asks for on to the runtime: a changed enabled flag goes to Lifecycle,
 * tasks and timed calls to the current engine's scheduler. Methods given by name are looked up in
 * the component's type table first. The task and call counts in the component's state let
 * stopping, cancelling and asking return without touching the scheduler when there is nothing
 * there.
 */
#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/TypeInfo.h"
#include "platform/scene/detail/SceneAccess.h"

using detail::SceneAccess;

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _state.object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_state.enabled == enabled) return;
    _state.enabled = enabled;
    // Outside a scene only the flag changes and no hook follows.
    if (SceneAccess::State(*_state.object).inScene) Lifecycle::EnabledChanged(*this);
}

void Component::StartTask(Task task) {
    // The task is dropped without a warning here, as a component on its way out is an ordinary
    // case.
    if (_state.destroyPending || !SceneAccess::State(*_state.object).inScene) return;
    // Deactivation ends tasks, so one started on an inactive object would outlive that rule.
    if (!_state.object->ActiveInHierarchy()) {
        Log::Warning("Cannot start a task on '" + _state.object->GetName() + "': the object is inactive.");
        return;
    }
    Engine::Current().Tasks().Start(*this, std::move(task));
}

namespace {
// Null, with a warning, when the type is unregistered or lacks the name. Callers still check that
// the method has the form they need.
const MethodInfo* FindMethod(const Component& c, std::string_view name) {
    const TypeInfo* type = c.GetTypeInfo();
    const MethodInfo* m = type ? type->FindMethod(name) : nullptr;
    if (!m)
        Log::Warning("No method '" + std::string(name) + "' registered for " +
                     (type ? type->name : std::string("an unregistered type")) + " on '" +
                     c.GetSceneObject().GetName() + "'.");
    return m;
}
} // namespace

// True means a task method was found, not that its task was accepted: StartTask may still drop it.
bool Component::StartTask(std::string_view methodName) {
    const MethodInfo* m = FindMethod(*this, methodName);
    if (!m || !m->task) return false;
    StartTask(m->task(*this));
    return true;
}

void Component::StopAllTasks() {
    if (_state.taskCount > 0) Engine::Current().Tasks().StopAll(*this);
}

void Component::InvokeRepeating(std::string_view methodName, float first, float every) {
    const MethodInfo* m = FindMethod(*this, methodName);
    if (!m || !m->call) return;
    Engine::Current().Tasks().Invoke(*this, *m, first, every);
}

void Component::CancelInvoke(std::string_view methodName) {
    if (_state.invokeCount > 0) Engine::Current().Tasks().CancelInvoke(*this, methodName);
}

void Component::CancelInvoke() {
    CancelInvoke(std::string_view{});
}

bool Component::IsInvoking(std::string_view methodName) const {
    return _state.invokeCount > 0 && Engine::Current().Tasks().IsInvoking(*this, methodName);
}
