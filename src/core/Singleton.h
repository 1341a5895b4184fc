#pragma once
// The same singleton as SerializeSingleton<T>, for a T on the plain component base.
#include "core/SingletonLookup.h"
#include "platform/scene/Component.h"

template <class T>
class Singleton : public detail::SingletonOn<T, Component> {};
