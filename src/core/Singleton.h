#pragma once
// The same look-up as SerializeSingleton<T>, for a T on the plain component base.
#include <cstdint>
#include <mutex>

#include "core/SingletonLookup.h"
#include "platform/Component.h"

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        return singleton_detail::Instance<T>(_instance, _lock, applicationIsQuitting, _quitRun);
    }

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
