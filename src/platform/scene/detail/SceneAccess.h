#pragma once
// The runtime's own way into the state it keeps on components and objects and into the engine's
// bookkeeping: the one door the scene runtime's files (the engine, the lifecycle, the scheduler,
// objects and components themselves) use. Nothing outside platform/scene includes it.
#include <memory>
#include <vector>

#include "platform/scene/SceneObject.h"

class Engine;

namespace detail {
struct SceneAccess {
    static ComponentState& State(Component& c) { return c._state; }
    static const ComponentState& State(const Component& c) { return c._state; }
    static ObjectState& State(SceneObject& o) { return o._state; }
    static const ObjectState& State(const SceneObject& o) { return o._state; }
    static std::vector<std::unique_ptr<Component>>& Components(SceneObject& o) { return o._components; }
    static void ParentChanged(SceneObject& o) { o.OnParentChanged(); }
    // Defined with the engine.
    static void Register(Engine& engine, Component& c);
    static void WentLive(Engine& engine, Component& c);
    static void WentDead(Engine& engine, Component& c);
};
} // namespace detail
