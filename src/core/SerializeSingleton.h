#pragma once
// Base of the one long-lived manager of type T (the game manager), reached through T::Instance().
// Instance finds the T in the loaded scenes or creates one on a new object kept across scenes; once
// the application quits it returns null (with a warning) and creates nothing. Main thread use only;
// the lock guards the check-and-create all the same.
#include "core/SingletonLookup.h"
#include "platform/serialize/SerializedComponent.h"

template <class T>
class SerializeSingleton : public detail::SingletonOn<T, SerializedComponent> {};
