#include "platform/Lifecycle.h"

#include <memory>

#include "platform/Engine.h"

namespace {
// Scratch lists reused per nesting depth (hooks may change activity again), so that activity
// changes in steady play allocate nothing.
struct Scratch {
    std::vector<SceneObject*> activated, deactivated;
    std::vector<Component*> created, walked;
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
        s.created.clear();
        s.walked.clear();
        return s;
    }
};

} // namespace

bool Lifecycle::ParentActive(const SceneObject& o) {
    const Transform* parent = o.GetTransform().GetParent();
    return !parent || (parent->GetSceneObject()._activeInHierarchy && parent->GetSceneObject()._inScene);
}

bool Lifecycle::Active(const SceneObject& o, bool parentActive) {
    return parentActive && o._activeSelf && !o._isAsset && o._inScene;
}

void Lifecycle::Collect(SceneObject& object, bool parentActive, std::vector<SceneObject*>& activated,
                        std::vector<SceneObject*>& deactivated) {
    bool active = Active(object, parentActive);
    if (active != object._activeInHierarchy) {
        object._activeInHierarchy = active;
        (active ? activated : deactivated).push_back(&object);
    }
    for (Transform* child : object.GetTransform().Children())
        Collect(child->GetSceneObject(), active, activated, deactivated);
}

void Lifecycle::Refresh(SceneObject& root) {
    // An object that was inactive and stays so keeps everything below it inactive: a pooled
    // object's parts, switched off one by one after their root, change nothing.
    if (!root._activeInHierarchy && !Active(root, ParentActive(root))) return;
    SceneObject* roots[] = {&root};
    Refresh(std::span<SceneObject* const>(roots));
}

void Lifecycle::Refresh(std::span<SceneObject* const> roots) {
    DepthGuard guard;
    Scratch& s = guard.scratch;
    for (SceneObject* root : roots)
        Collect(*root, ParentActive(*root), s.activated, s.deactivated);
    for (SceneObject* o : s.deactivated)
        Deactivated(*o, s.walked);
    for (SceneObject* o : s.activated)
        for (auto& c : o->_components)
            s.created.push_back(c.get());
    for (Component* c : s.created)
        if (!c->_created && !c->_destroyPending) {
            c->_created = true;
            c->OnCreate();
        }
    for (Component* c : s.created)
        Enable(*c);
}

void Lifecycle::Deactivated(SceneObject& object, std::vector<Component*>& walked) {
    // A snapshot: OnDisable may add components to the object, which moves its list.
    walked.clear();
    for (auto& c : object._components)
        walked.push_back(c.get());
    for (Component* c : walked) {
        Disable(*c);
        if (c->_taskCount > 0) c->StopAllTasks();
        if (c->_invokeCount > 0) c->CancelInvoke();
    }
}

void Lifecycle::Enable(Component& c) {
    if (c._live || !c._enabled || !c._created || c._destroyPending || !c._object->_activeInHierarchy) return;
    c._live = true;
    Engine::Current().WentLive(c);
    c.OnEnable();
}

void Lifecycle::Disable(Component& c) {
    if (!c._live) return;
    c._live = false;
    Engine::Current().WentDead(c);
    c.OnDisable();
}

void Lifecycle::EnabledChanged(Component& c) {
    if (c._enabled)
        Enable(c);
    else
        Disable(c);
}

void Lifecycle::ComponentAdded(Component& c) {
    if (!c._object->_activeInHierarchy) return;
    c._created = true;
    c.OnCreate();
    Enable(c);
}

void Lifecycle::TearDown(SceneObject& root) {
    DepthGuard guard;
    Scratch& s = guard.scratch;
    s.activated.push_back(&root);
    for (std::size_t i = 0; i < s.activated.size(); ++i) {
        SceneObject* o = s.activated[i];
        o->_destroyPending = true;
        // Out of the scene from here on: what a hook adds to the tree (components, children, tasks)
        // gets no hooks and goes with it.
        o->_inScene = false;
        for (Transform* child : o->GetTransform().Children())
            s.activated.push_back(&child->GetSceneObject());
        for (auto& c : o->_components) {
            c->_destroyPending = true;
            s.created.push_back(c.get());
        }
    }
    for (Component* c : s.created)
        Disable(*c);
    for (Component* c : s.created) {
        c->StopAllTasks();
        c->CancelInvoke();
    }
    for (Component* c : s.created)
        if (c->_created) c->OnDestroy();
    for (SceneObject* o : s.activated)
        o->_activeInHierarchy = false;
}

void Lifecycle::TearDown(Component& c) {
    c._destroyPending = true;
    Disable(c);
    c.StopAllTasks();
    c.CancelInvoke();
    if (c._created) c.OnDestroy();
}
