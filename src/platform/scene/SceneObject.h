#pragma once
// A node of a scene: name, tag, physics layer, active flags, a Transform and its components in the
// order they were added. Created and destroyed through the Engine (Instantiate, CreateSceneObject,
// Destroy); destruction is deferred to the end of the frame, and until then the object still answers.
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

struct TypeInfo;

namespace detail {
// What the runtime keeps on an object: its activity and its place in the engine. Only the
// runtime's own files reach it, through SceneAccess.
struct ObjectState {
    bool activeSelf = true;
    bool activeInHierarchy = false; // set true when the object joins a scene
    bool keepAcrossScenes = false;
    bool inScene = false; // joined the engine: objects outside one (templates) get no hooks
    bool destroyPending = false;
};
} // namespace detail

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _state.activeSelf; }
    bool ActiveInHierarchy() const { return _state.activeInHierarchy; }
    // Runs OnCreate/OnEnable or OnDisable for the subtree whose activity changes.
    void SetActive(bool active);
    // SetActive on each object in turn, destroyed ones skipped: each one's hooks run before the next.
    static void SetActive(std::span<const Ref<SceneObject>> objects, bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // Survives scene loads (applies to the object's whole tree).
    void MarkKeepAcrossScenes() { _state.keepAcrossScenes = true; }
    bool KeepsAcrossScenes() const;

    bool IsDestroyPending() const { return _state.destroyPending; }

    // "Name (SceneObject)", the engine's text form.
    std::string ToString() const { return _name + " (SceneObject)"; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(
            AddComponentInstance(std::make_unique<T>(), detail::typeInfoOf<T>, HooksOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (IsA<T>(*c)) return As<T>(*c);
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (IsA<T>(*c)) out.push_back(As<T>(*c));
    }
    // Depth first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_state.activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_state.activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : _transform.Children())
            child->GetSceneObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->GetParent())
            if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Whether `c` is a T; the answer for a registered type is its TypeInfo's, asked once.
    template <class T>
    static bool IsA(Component& c) {
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return IsA(c, typeid(T), [](Component& x) { return dynamic_cast<T*>(&x) != nullptr; });
    }
    // `c` as a T, once IsA<T> has said it is one.
    template <class T>
    static T* As(Component& c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(&c);
        else
            return dynamic_cast<T*>(&c);
    }

private:
    friend struct detail::SceneAccess;
    static bool IsA(Component& c, const std::type_info& type, bool (*ask)(Component&));
    Component* AddComponentInstance(std::unique_ptr<Component> component, const TypeInfo* type,
                                    std::uint8_t hooks = HOOK_ALL);
    void OnParentChanged();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    detail::ObjectState _state;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _state.object->GetComponent<T>();
}
