/*
 * Holds a scene object's state and passes changes on to the code that acts on them. Switching one
 * object's active flag, moving it to another parent or adding a component involves Lifecycle only
 * while the object is in a scene; outside one, just the stored state changes. A new layer is
 * announced through the transform's observers. Type questions from the component lookups are
 * answered here and remembered per registered type.
 */
#include "platform/scene/SceneObject.h"

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/TypeInfo.h"
#include "platform/scene/detail/SceneAccess.h"

using detail::SceneAccess;

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() {
    // Components go first, while the object (and its transform) can still be asked about.
    while (!_components.empty())
        _components.pop_back();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " of '" + _name + "' is outside 0 to 31; ignored.");
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    _transform.NotifyObservers();
}

void SceneObject::SetActive(bool active) {
    if (_state.activeSelf == active) return;
    _state.activeSelf = active;
    if (_state.inScene && !_state.destroyPending) Lifecycle::Refresh(*this);
}

void SceneObject::SetActive(std::span<const Ref<SceneObject>> objects, bool active) {
    Lifecycle::SetActive(objects, active);
}

// The mark may sit on this object or any ancestor; one on a descendant does not count.
bool SceneObject::KeepsAcrossScenes() const {
    for (const Transform* t = &_transform; t; t = t->GetParent())
        if (t->GetSceneObject()._state.keepAcrossScenes) return true;
    return false;
}

bool SceneObject::IsA(Component& c, const std::type_info& type, bool (*ask)(Component&)) {
    const TypeInfo* info = c.GetTypeInfo();
    if (!info) return ask(c);
    for (const auto& [asked, answer] : info->isA)
        if (asked == &type) return answer;
    // Stored under the address of the asked type, so one instance's answer, yes or no, serves
    // every component sharing this TypeInfo.
    const bool answer = ask(c);
    info->isA.emplace_back(&type, answer);
    return answer;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.createComponent) {
        Log::Error("Cannot add component '" + type.name + "' to '" + _name + "': it cannot be created.");
        return nullptr;
    }
    return AddComponentInstance(type.createComponent(), &type, type.hooks);
}

Component* SceneObject::AddComponentInstance(std::unique_ptr<Component> component, const TypeInfo* type,
                                             std::uint8_t hooks) {
    Component* c = component.get();
    auto& state = SceneAccess::State(*c);
    state.object = this;
    state.type = type;
    // A registered type's own mask limits the hooks: 0b0110 passed in and 0b0011 in the type leave
    // 0b0010.
    state.hooks = type ? std::uint8_t(hooks & type->hooks) : hooks;
    _components.push_back(std::move(component));
    // By now the component is stored and knows its owner, type and hooks, so registration and
    // lifecycle code find it complete.
    if (_state.inScene) {
        SceneAccess::Register(Engine::Current(), *c);
        Lifecycle::ComponentAdded(*c);
    }
    return c;
}

void SceneObject::OnParentChanged() {
    if (_state.inScene && !_state.destroyPending) Lifecycle::Refresh(*this);
}
