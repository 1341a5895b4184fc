#pragma once
// The component lifecycle, written down once. Every change of activity (objects joining the scene,
// SetActive, re-parenting, enabling a component, adding one, destroying) goes through here:
// - becoming active: first OnCreate for every component not yet created (all of them, even when one
//   of them deactivates the object), then OnEnable for those still enabled on active objects;
// - becoming inactive: OnDisable for live components, and the tasks and timed calls of every
//   component on the object end;
// - destroy: OnDisable for live components, then OnDestroy for created ones.
// Each phase walks a snapshot, so hooks may add or destroy components and objects. What a hook adds
// to a tree being torn down (components, children, tasks) gets no hooks and goes with the tree.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/base/Object.h"

class SceneObject;
class Component;

class Lifecycle {
public:
    // Recomputes active-in-hierarchy below each root and runs the hooks for what changed.
    static void Refresh(std::span<SceneObject* const> roots);
    static void Refresh(SceneObject& root);
    // Sets each live object's own active flag in turn and runs the hooks for what each one changes
    // before the next is set: SetActive on each, in one pass.
    static void SetActive(std::span<const Ref<SceneObject>> objects, bool active);
    static void EnabledChanged(Component& component);
    static void ComponentAdded(Component& component);
    // Runs OnDisable/OnDestroy for the tree and ends its tasks; the engine then frees it.
    static void TearDown(SceneObject& root);
    static void TearDown(Component& component);

    // An object that became active and how many components it had as its hooks began.
    struct Activation {
        SceneObject* object;
        std::size_t components;
    };

private:
    // Sets the object's active-in-hierarchy and lists it when that changes; whether it is active.
    static bool Mark(SceneObject& object, bool parentActive, std::vector<Activation>& activated,
                     std::vector<SceneObject*>& deactivated);
    static void Collect(SceneObject& object, bool parentActive, std::vector<Activation>& activated,
                        std::vector<SceneObject*>& deactivated);
    static void RunHooks(std::vector<Activation>& activated, const std::vector<SceneObject*>& deactivated);
    static bool ParentActive(const SceneObject& object);
    static bool Active(const SceneObject& object, bool parentActive);
    static bool StaysInactive(const SceneObject& object, bool parentActive);
    static void Deactivated(SceneObject& object);
    static void Enable(Component& c);
    static void Disable(Component& c);
};
