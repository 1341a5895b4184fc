#pragma once
// The look-up, creation and quit handling shared by SerializeSingleton<T> and Singleton<T>. T is named by its
// registered data name (the name the type table and the data files use), else by the compiler's name.
// Only components on active objects count as found, for the first one as for the count of them.
#include <cstdint>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/base/Log.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace detail {

template <class T>
std::string TypeName() {
    const TypeInfo* info = TypeRegistry::Global().Find(typeid(T));
    return info ? info->name : typeid(T).name();
}

// A recursive lock: a hook of the T being created may itself ask for the instance.
template <class T>
T* Instance(Ref<T>& instance, std::recursive_mutex& lock, bool& applicationIsQuitting,
            std::uint64_t quitRun) {
    // The flag belongs to the run that quit; a process may run many engines one after another (tests).
    if (applicationIsQuitting && quitRun != Engine::Current().RunId()) applicationIsQuitting = false;
    if (applicationIsQuitting) {
        Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                     "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (instance) return instance.Get();
    Engine& engine = Engine::Current();
    instance.Reset(engine.FindFirstObjectOfType<T>());
    if (engine.CountObjectsOfType<T>() > 1) {
        Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                   "Reopening the scene might fix it.");
        return instance.Get();
    }
    if (!instance) {
        SceneObject* object = engine.CreateSceneObject(std::string());
        instance.Reset(object->AddComponent<T>());
        object->SetName("(singleton) " + TypeName<T>());
        object->MarkKeepAcrossScenes();
        Log::Info("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" +
                  object->ToString() + "' was created with KeepAcrossScenes.");
    } else {
        Log::Info("[Singleton] Using instance already created: " + instance->GetSceneObject().GetName());
    }
    return instance.Get();
}

// The singleton on a given component base; each closed T has its own static members.
template <class T, class Base>
class SingletonOn : public Base {
public:
    static T* Instance() { return detail::Instance<T>(_instance, _lock, applicationIsQuitting, _quitRun); }

    void OnApplicationQuit() override {
        applicationIsQuitting = true;
        _quitRun = Engine::Current().RunId();
    }

    static inline bool applicationIsQuitting = false;

private:
    static inline Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline std::uint64_t _quitRun = 0;
};

} // namespace detail
