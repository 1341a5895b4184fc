#pragma once
// Looks components up by an interface they implement. An interface is an abstract class without
// data (only a virtual table), not itself a component; anything else is rejected at compile time
// with "<T> is not an interface". The forms with a component type C search only components of C;
// the others search every component. The "InChildren" forms follow the engine's default search,
// which leaves out inactive descendants.
#include <type_traits>
#include <vector>

#include "platform/scene/SceneObject.h"

template <class T>
inline constexpr bool IsInterface = std::is_class_v<T>&& std::is_abstract_v<T>&& std::is_polymorphic_v<T> &&
                                    !std::is_base_of_v<Component, T> && sizeof(T) == sizeof(void*);

class InterfaceExtensions {
public:
    template <class T, class C = Component>
    static T* GetInterface(const SceneObject& object) {
        Check<T, C>();
        std::vector<C*> candidates;
        object.GetComponents(candidates);
        return getInterfaceInComponents<T>(candidates);
    }
    template <class T, class C = Component>
    static T* GetInterface(const Component& component) {
        return GetInterface<T, C>(component.GetSceneObject());
    }
    template <class T, class C = Component>
    static std::vector<T*> GetInterfaces(const SceneObject& object) {
        Check<T, C>();
        std::vector<C*> candidates;
        object.GetComponents(candidates);
        return getInterfacesInComponents<T>(candidates);
    }
    template <class T, class C = Component>
    static std::vector<T*> GetInterfaces(const Component& component) {
        return GetInterfaces<T, C>(component.GetSceneObject());
    }
    template <class T, class C = Component>
    static std::vector<T*> GetInterfacesInChildren(const SceneObject& object) {
        Check<T, C>();
        std::vector<C*> candidates;
        object.GetComponentsInChildren(candidates);
        return getInterfacesInComponents<T>(candidates);
    }
    template <class T, class C = Component>
    static std::vector<T*> GetInterfacesInChildren(const Component& component) {
        return GetInterfacesInChildren<T, C>(component.GetSceneObject());
    }
    template <class T, class C>
    static T* getInterfaceInComponents(const std::vector<C*>& components) {
        Check<T, C>();
        for (C* c : components)
            if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T, class C>
    static std::vector<T*> getInterfacesInComponents(const std::vector<C*>& components) {
        Check<T, C>();
        std::vector<T*> found;
        for (C* c : components)
            if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }

private:
    template <class T, class C>
    static constexpr void Check() {
        static_assert(IsInterface<T>, "T is not an interface");
        static_assert(std::is_base_of_v<Component, C>, "the searched type must be a component type");
    }
};
