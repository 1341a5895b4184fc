#pragma once
// Base of the one long-lived manager of type T (the game manager), reached through T::Instance().
// Instance finds the T in the loaded scenes or creates one on a new object kept across scenes; once
// the application quits it returns null (with a warning) and creates nothing. Main thread use only;
// the lock guards the check-and-create all the same.
#include <cstdint>
#include <mutex>

#include "core/SingletonLookup.h"
#include "platform/serialize/SerializedComponent.h"

template <class T>
class SerializeSingleton : public SerializedComponent {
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
