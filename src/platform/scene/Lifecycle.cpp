#include "platform/scene/Lifecycle.h"

#include <memory>

#include "platform/scene/Engine.h"
#include "platform/scene/detail/SceneAccess.h"

namespace {
// Scratch lists reused per nesting depth (hooks may change activity again), so that activity
// changes in steady play allocate nothing.
struct Scratch {
    std::vector<Lifecycle::Activation> activated;
    std::vector<SceneObject*> deactivated; // and the tree being torn down
    std::vector<Component*> components;    // the torn-down tree's
};
// Held by pointer: a deeper nesting may grow the stack while outer levels still use theirs.
std::vector<std::unique_ptr<Scratch>>& ScratchStack() {
    static std::vector<std::unique_ptr<Scratch>> stack;
    return stack;
}
int depth = 0;

struct DepthGuard {
    Scratch& scratch;
    DepthGuard() : scratch(Acquire()) {}
    ~DepthGuard() { --depth; }
    static Scratch& Acquire() {
        auto& stack = ScratchStack();
        if (std::size_t(depth) >= stack.size()) stack.push_back(std::make_unique<Scratch>());
        Scratch& s = *stack[std::size_t(depth++)];
        s.activated.clear();
        s.deactivated.clear();
        s.components.clear();
        return s;
    }
};

} // namespace

using detail::SceneAccess;

bool Lifecycle::ParentActive(const SceneObject& o) {
    const Transform* parent = o.GetTransform().GetParent();
    return !parent || (parent->GetSceneObject().ActiveInHierarchy() &&
                       SceneAccess::State(parent->GetSceneObject()).inScene);
}

bool Lifecycle::Active(const SceneObject& o, bool parentActive) {
    return parentActive && o.ActiveSelf() && SceneAccess::State(o).inScene;
}

bool Lifecycle::Mark(SceneObject& object, bool parentActive, std::vector<Activation>& activated,
                     std::vector<SceneObject*>& deactivated) {
    const bool active = Active(object, parentActive);
    if (active != object.ActiveInHierarchy()) {
        SceneAccess::State(object).activeInHierarchy = active;
        if (active)
            activated.push_back({&object, 0});
        else
            deactivated.push_back(&object);
    }
    return active;
}

void Lifecycle::Collect(SceneObject& object, bool parentActive, std::vector<Activation>& activated,
                        std::vector<SceneObject*>& deactivated) {
    const bool active = Mark(object, parentActive, activated, deactivated);
    for (Transform* child : object.GetTransform().Children()) {
        SceneObject& o = child->GetSceneObject();
        // Most parts have no parts of their own: no call for them.
        if (o.GetTransform().Children().empty())
            Mark(o, active, activated, deactivated);
        else
            Collect(o, active, activated, deactivated);
    }
}

bool Lifecycle::StaysInactive(const SceneObject& o, bool parentActive) {
    // An object that was inactive and stays so keeps everything below it inactive: a pooled
    // object's parts, switched off one by one after their root, change nothing.
    return !o.ActiveInHierarchy() && !Active(o, parentActive);
}

void Lifecycle::Refresh(SceneObject& root) {
    const bool parentActive = ParentActive(root);
    if (StaysInactive(root, parentActive)) return;
    DepthGuard guard;
    Collect(root, parentActive, guard.scratch.activated, guard.scratch.deactivated);
    RunHooks(guard.scratch.activated, guard.scratch.deactivated);
}

void Lifecycle::SetActive(std::span<const Ref<SceneObject>> objects, bool active) {
    DepthGuard guard;
    Scratch& s = guard.scratch;
    for (const Ref<SceneObject>& ref : objects) {
        SceneObject* o = ref.Get();
        if (!o || o->ActiveSelf() == active) continue;
        auto& state = SceneAccess::State(*o);
        state.activeSelf = active;
        if (!state.inScene || state.destroyPending) continue;
        const bool parentActive = ParentActive(*o);
        if (StaysInactive(*o, parentActive)) continue;
        s.activated.clear();
        s.deactivated.clear();
        Collect(*o, parentActive, s.activated, s.deactivated);
        RunHooks(s.activated, s.deactivated);
    }
}

void Lifecycle::Refresh(std::span<SceneObject* const> roots) {
    DepthGuard guard;
    Scratch& s = guard.scratch;
    for (SceneObject* root : roots)
        Collect(*root, ParentActive(*root), s.activated, s.deactivated);
    RunHooks(s.activated, s.deactivated);
}

void Lifecycle::RunHooks(std::vector<Activation>& activated, const std::vector<SceneObject*>& deactivated) {
    for (SceneObject* o : deactivated)
        Deactivated(*o);
    // The components each object has now are the ones these hooks are for: components only ever
    // join the end of an object's list within a frame, and one that a hook adds gets its hooks as
    // it is added.
    for (Activation& a : activated)
        a.components = a.object->Components().size();
    for (const Activation& a : activated)
        for (std::size_t i = 0; i < a.components; ++i) {
            Component& c = *a.object->Components()[i];
            auto& state = SceneAccess::State(c);
            if (!state.created && !state.destroyPending) {
                state.created = true;
                c.OnCreate();
            }
        }
    for (const Activation& a : activated)
        for (std::size_t i = 0; i < a.components; ++i)
            Enable(*a.object->Components()[i]);
}

void Lifecycle::Deactivated(SceneObject& object) {
    // By index up to the components it has now: OnDisable may add components, which moves the list.
    const std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *object.Components()[i];
        Disable(c);
        if (c.RunningTaskCount() > 0) c.StopAllTasks();
        if (SceneAccess::State(c).invokeCount > 0) c.CancelInvoke();
    }
}

void Lifecycle::Enable(Component& c) {
    auto& state = SceneAccess::State(c);
    if (state.live || !state.enabled || !state.created || state.destroyPending ||
        !state.object->ActiveInHierarchy())
        return;
    state.live = true;
    SceneAccess::WentLive(Engine::Current(), c);
    c.OnEnable();
}

void Lifecycle::Disable(Component& c) {
    auto& state = SceneAccess::State(c);
    if (!state.live) return;
    state.live = false;
    SceneAccess::WentDead(Engine::Current(), c);
    c.OnDisable();
}

void Lifecycle::EnabledChanged(Component& c) {
    if (c.IsEnabled())
        Enable(c);
    else
        Disable(c);
}

void Lifecycle::ComponentAdded(Component& c) {
    if (!c.GetSceneObject().ActiveInHierarchy()) return;
    SceneAccess::State(c).created = true;
    c.OnCreate();
    Enable(c);
}

void Lifecycle::TearDown(SceneObject& root) {
    DepthGuard guard;
    Scratch& s = guard.scratch;
    s.deactivated.push_back(&root);
    for (std::size_t i = 0; i < s.deactivated.size(); ++i) {
        SceneObject* o = s.deactivated[i];
        auto& state = SceneAccess::State(*o);
        state.destroyPending = true;
        // Out of the scene from here on: what a hook adds to the tree (components, children, tasks)
        // gets no hooks and goes with it.
        state.inScene = false;
        for (Transform* child : o->GetTransform().Children())
            s.deactivated.push_back(&child->GetSceneObject());
        for (auto& c : o->Components()) {
            SceneAccess::State(*c).destroyPending = true;
            s.components.push_back(c.get());
        }
    }
    for (Component* c : s.components)
        Disable(*c);
    for (Component* c : s.components) {
        c->StopAllTasks();
        c->CancelInvoke();
    }
    for (Component* c : s.components)
        if (c->IsCreated()) c->OnDestroy();
    for (SceneObject* o : s.deactivated)
        SceneAccess::State(*o).activeInHierarchy = false;
}

void Lifecycle::TearDown(Component& c) {
    SceneAccess::State(c).destroyPending = true;
    Disable(c);
    c.StopAllTasks();
    c.CancelInvoke();
    if (c.IsCreated()) c.OnDestroy();
}
