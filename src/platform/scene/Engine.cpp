/*
 * Runs the game frame by frame and owns the scene's objects. A frame sets the clock, then goes
 * through fixed steps, first starts, updates, due tasks, the systems' late update and rendering,
 * and ends with the queued destroys and a waiting scene change. Components reach the per-frame
 * lists as they go live and leave them as they go dead, by way of Lifecycle. Destroyed objects and
 * components leave null slots in the lists, which Compact removes between waves of destruction.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <utility>

#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/detail/SceneAccess.h"

namespace {
std::uint64_t runs = 0;
constexpr int MaxFixedStepsPerFrame = 8;
constexpr int MaxShutdownWaves = 16;

// Built on first use, so that a step can be registered from another file's static initialiser,
// whatever order those run in.
std::vector<void (*)()>& ShutdownSteps() {
    static std::vector<void (*)()> steps;
    return steps;
}
} // namespace

using detail::SceneAccess;

Engine::Engine() : _runId(++runs) {
    _current = this;
    Time::Reset();
    Application::ResetQuit();
}

Engine::~Engine() {
    Shutdown();
    // A newer engine may have made itself current in the meantime and must stay so.
    if (_current == this) _current = nullptr;
}

// Systems are not owned and are called in the order they were added. The frame walks this vector
// directly, so a system must not be added or removed from within a system's hook.
void Engine::AddSystem(EngineSystem* system) {
    _systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(_systems, system);
}

void Engine::RunFrame(float unscaledDelta) {
    Time::_unscaledDeltaTime = unscaledDelta;
    Time::_deltaTime = unscaledDelta * Time::_timeScale;
    Time::_time += Time::_deltaTime;
    Time::_realTime += unscaledDelta;
    ++Time::_frameCount;

    for (EngineSystem* s : _systems)
        s->OnEarlyUpdate();
    FixedSteps();

    // Components that join during this pass start next frame.
    const std::uint64_t joined = _nextOrder;
    _starting.Walk([&](Component& c, std::uint64_t order) {
        // With 40 as the last order given when the pass begins, a component created by an OnStart
        // gets 41 and stays in the list for the next frame.
        if (order > joined) return;
        // Marked started and moved to the update lists before OnStart runs: if OnStart disables
        // the component, LeaveLists then finds it where it is. Joining afterwards would put a dead
        // component in the update lists.
        SceneAccess::State(c).started = true;
        _starting.Remove(c, order);
        JoinUpdateLists(c);
        if (SceneAccess::State(c).hooks & HOOK_START) c.OnStart();
    });
    _updating.Walk([](Component& c, std::uint64_t) { c.OnUpdate(); });
    _tasks.RunDue();
    for (EngineSystem* s : _systems)
        s->OnLateUpdate();
    for (EngineSystem* s : _systems)
        s->OnRender();
    EndOfFrame();
}

void Engine::FixedSteps() {
    const float frameDelta = Time::_deltaTime;
    int steps = 0;
    // For example, with a step of 0.02, fixed time at 1.00 and game time at 1.05, steps run to
    // 1.02 and 1.04, and the remaining 0.01 waits for a later frame. The small tolerance keeps
    // rounding from delaying a step that is just due.
    while (Time::_fixedTime + Time::FixedDeltaTime <= Time::_time + 1e-7) {
        if (++steps > MaxFixedStepsPerFrame) {
            Time::_fixedTime = Time::_time; // drop the backlog rather than fall further behind
            break;
        }
        Time::_fixedTime += Time::FixedDeltaTime;
        // Fixed hooks see the step's length as the delta time; the frame's own is put back after
        // the loop, for OnUpdate.
        Time::_deltaTime = Time::FixedDeltaTime;
        _fixedUpdating.Walk([](Component& c, std::uint64_t) { c.OnFixedUpdate(); });
        for (EngineSystem* s : _systems)
            s->OnFixedStep(Time::FixedDeltaTime);
    }
    Time::_deltaTime = frameDelta;
}

void Engine::NotifyApplicationPause() {
    // Walked by index with the size read each time, since a hook may add components and make the
    // vector reallocate.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (_components[i]->IsActiveAndEnabled()) _components[i]->OnApplicationPause();
}

void Engine::NotifyApplicationQuit() {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (_components[i]->IsActiveAndEnabled()) _components[i]->OnApplicationQuit();
}

// Systems are told first, while the objects still exist, and the registered steps run last. The
// destructor calls this without checking for an earlier call, so systems and steps must bear a
// second one.
void Engine::Shutdown() {
    _sceneWaiting = false;
    _waitingScene = {};
    for (EngineSystem* s : _systems)
        s->OnShutdown();
    NotifyApplicationQuit();
    // Waves: an OnDestroy may create objects, and those must be torn down too.
    std::vector<SceneObject*> roots;
    for (int wave = 0; !_objects.empty(); ++wave) {
        if (wave == MaxShutdownWaves) {
            Log::Error(
                "Objects keep being created while the game shuts down; freeing them without their hooks.");
            break;
        }
        roots.clear();
        // Roots are enough, as DestroyNow takes the whole tree below each. They are gathered first
        // because hooks may add to _objects.
        for (auto& o : _objects)
            if (o && !o->GetTransform().GetParent()) roots.push_back(o.get());
        for (SceneObject* r : roots)
            DestroyNow(*r);
        // Needed for the loop to end: DestroyNow only empties the slots, and the loop waits for
        // _objects itself to be empty.
        Compact();
    }
    _tasks.Shutdown();
    _destroyObjects.clear();
    _destroyComponents.clear();
    for (void (*step)() : ShutdownSteps())
        step();
}

void Engine::AtEveryShutdown(void (*step)()) {
    ShutdownSteps().push_back(step);
}

SceneObject* Engine::CreateSceneObject(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject* o = object.get();
    Adopt(std::move(object));
    Lifecycle::Refresh(*o);
    return o;
}

// Takes ownership without running creation hooks; the caller calls Lifecycle::Refresh once the
// whole tree is in. Both vectors grow together, so an object has the same index in each, which
// DestroyNow relies on.
void Engine::Adopt(std::unique_ptr<SceneObject> object) {
    SceneObject* o = object.get();
    SceneAccess::State(*o).inScene = true;
    _objects.push_back(std::move(object));
    _objectList.push_back(o);
    for (auto& c : SceneAccess::Components(*o))
        RegisterComponent(*c);
}

void Engine::RegisterComponent(Component& component) {
    auto& state = SceneAccess::State(component);
    state.order = ++_nextOrder;
    _components.push_back(&component);
    ++_componentsVersion;
    // The counts cover registered components with such hooks, live or not, so each list is told
    // the most it may have to hold.
    if (state.hooks) _starting.Reserve(++_withHooks);
    if (state.hooks & HOOK_UPDATE) _updating.Reserve(++_withUpdate);
    if (state.hooks & HOOK_FIXED_UPDATE) _fixedUpdating.Reserve(++_withFixedUpdate);
}

void Engine::UnregisterComponent(Component& component) {
    auto it = std::find(_components.begin(), _components.end(), &component);
    // Leaving here keeps a component that is not listed from lowering the counts.
    if (it == _components.end()) return;
    *it = nullptr;
    _needsCompact = true;
    ++_componentsVersion;
    const std::uint8_t hooks = SceneAccess::State(component).hooks;
    if (hooks) --_withHooks;
    if (hooks & HOOK_UPDATE) --_withUpdate;
    if (hooks & HOOK_FIXED_UPDATE) --_withFixedUpdate;
}

// A component queued for destruction stops counting at once, though it exists until the end of the
// frame.
bool Engine::Counts(const Component& c, bool includeInactive) {
    const SceneObject& o = c.GetSceneObject();
    return !SceneAccess::State(c).destroyPending && !o.IsDestroyPending() &&
           (includeInactive || o.ActiveInHierarchy());
}

// A component with only OnStart (hooks 1) joins the start list until it has started, and no list
// when it goes live again later.
void Engine::WentLive(Component& c) {
    auto& state = SceneAccess::State(c);
    if (!state.started && state.hooks == 0)
        state.started = true; // nothing to start and no list to join: the start list need not hold it
    else if (!state.started || (state.hooks & (HOOK_UPDATE | HOOK_FIXED_UPDATE)))
        JoinLists(c);
}

void Engine::WentDead(Component& c) {
    const auto& state = SceneAccess::State(c);
    if (!state.started || (state.hooks & (HOOK_UPDATE | HOOK_FIXED_UPDATE))) LeaveLists(c);
}

void detail::SceneAccess::Register(Engine& engine, Component& c) {
    engine.RegisterComponent(c);
}

void detail::SceneAccess::WentLive(Engine& engine, Component& c) {
    engine.WentLive(c);
}

void detail::SceneAccess::WentDead(Engine& engine, Component& c) {
    engine.WentDead(c);
}

void Engine::JoinLists(Component& c) {
    if (c.IsStarted())
        JoinUpdateLists(c);
    else
        _starting.Add(c, SceneAccess::State(c).order);
}

void Engine::JoinUpdateLists(Component& c) {
    const auto& state = SceneAccess::State(c);
    if (state.hooks & HOOK_UPDATE) _updating.Add(c, state.order);
    if (state.hooks & HOOK_FIXED_UPDATE) _fixedUpdating.Add(c, state.order);
}

// A live component waits in the start list or is in its update lists, not both; the started flag
// tells which.
void Engine::LeaveLists(Component& c) {
    const auto& state = SceneAccess::State(c);
    if (!state.started) {
        _starting.Remove(c, state.order);
        return;
    }
    if (state.hooks & HOOK_UPDATE) _updating.Remove(c, state.order);
    if (state.hooks & HOOK_FIXED_UPDATE) _fixedUpdating.Remove(c, state.order);
}

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
    auto tree = ObjectCopier::Copy(original);
    SceneObject* root = tree.front().get();
    root->SetName(original.GetName() + "(Clone)");
    // Parented before it is adopted and refreshed, so that the hooks run with the copy already in
    // its final place.
    if (parent) root->GetTransform().SetParent(parent, false);
    for (auto& o : tree)
        Adopt(std::move(o));
    Lifecycle::Refresh(*root);
    return root;
}

// Only marks and queues the object, which is freed in EndOfFrame; the mark makes a repeated
// request do nothing and hides the object from Find.
void Engine::Destroy(SceneObject* object) {
    if (!object) return;
    auto& state = SceneAccess::State(*object);
    if (state.destroyPending || !state.inScene) return;
    state.destroyPending = true;
    _destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component) return;
    auto& state = SceneAccess::State(*component);
    if (state.destroyPending) return;
    state.destroyPending = true;
    _destroyComponents.emplace_back(component);
}

// Returns the first match in the order objects were adopted. The null check passes over slots
// emptied since the last Compact.
SceneObject* Engine::Find(std::string_view name) const {
    for (SceneObject* o : _objectList)
        if (o && o->ActiveInHierarchy() && !o->IsDestroyPending() && o->GetName() == name) return o;
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (SceneObject* o : _objectList)
        if (o && o->ActiveInHierarchy() && !o->IsDestroyPending() && o->GetTag() == tag) return o;
    return nullptr;
}

void Engine::EndOfFrame() {
    // Destroys may queue further destroys from OnDestroy; take them in waves.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Swapped out so that requests made by hooks go into the member vector, not the one being
        // walked.
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (auto& c : components)
            if (c) DestroyComponentNow(*c);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_destroyObjects);
        for (auto& o : objects)
            if (o) DestroyNow(*o);
        // Keep the buffers' capacity for the next frame.
        if (_destroyComponents.empty()) _destroyComponents.swap(components), _destroyComponents.clear();
        // Only while the member is empty: otherwise the swap would move the hooks' new requests
        // into the local vector and lose them.
        if (_destroyObjects.empty()) _destroyObjects.swap(objects), _destroyObjects.clear();
    }
    Compact();
    if (_sceneWaiting) {
        // Taken out first: the replaced scene's hooks may ask for another scene.
        _sceneWaiting = false;
        LoadedTree tree = std::exchange(_waitingScene, {});
        // Moved to a local because ReplaceScene takes the name by reference, and a hook asking for
        // another scene would overwrite the member in the middle of it.
        const std::string name = std::move(_waitingSceneName);
        ReplaceScene(std::move(tree), _waitingBuildIndex, name);
    }
    for (EngineSystem* s : _systems)
        s->OnEndOfFrame();
}

// The hooks run while the component is still listed and owned; the erase frees it, so `c` must not
// be used afterwards.
void Engine::DestroyComponentNow(Component& c) {
    SceneObject& o = c.GetSceneObject();
    Lifecycle::TearDown(c);
    UnregisterComponent(c);
    auto& list = SceneAccess::Components(o);
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
}

void Engine::DestroyNow(SceneObject& root) {
    Lifecycle::TearDown(root);
    // Detached so that a parent that lives on keeps no pointer to the freed child.
    root.GetTransform().SetParent(nullptr, false);
    // Collect the tree first: freeing an object must not happen while its parent is walked.
    std::vector<SceneObject*> tree{&root};
    // The vector grows as it is walked, hence the index: children are added behind their parents
    // until no object has more.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->GetTransform().Children())
            tree.push_back(&child->GetSceneObject());
    for (SceneObject* o : tree) {
        for (auto& c : SceneAccess::Components(*o))
            UnregisterComponent(*c);
        ++_componentsVersion;
        auto it = std::find(_objectList.begin(), _objectList.end(), o);
        if (it != _objectList.end()) {
            std::size_t index = std::size_t(it - _objectList.begin());
            *it = nullptr;
            _objects[index].reset();
        }
    }
    _needsCompact = true;
}

// Erases the nulls from both object vectors in one go, which keeps their indices matched. It
// shifts elements, so it must not run while one of these vectors is being walked.
void Engine::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::erase(_components, nullptr);
    std::erase(_objectList, nullptr);
    std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
}

// A later request in the same frame replaces an earlier one, whose tree is freed without having
// entered the scene.
void Engine::ReplaceSceneAtEndOfFrame(LoadedTree tree, int buildIndex, std::string name) {
    _sceneWaiting = true;
    _waitingScene = std::move(tree);
    _waitingBuildIndex = buildIndex;
    _waitingSceneName = std::move(name);
}

void Engine::ReplaceScene(LoadedTree tree, int buildIndex, const std::string& name) {
    std::vector<SceneObject*> leaving;
    // Only roots are asked whether they stay; children share their root's fate.
    for (SceneObject* o : _objectList)
        if (o && !o->GetTransform().GetParent() && !o->KeepsAcrossScenes()) leaving.push_back(o);
    for (SceneObject* o : leaving)
        DestroyNow(*o);
    Compact();
    // Set between the two scenes, so the old objects' teardown hooks run under the old name and
    // index and the new objects' hooks under the new.
    _activeBuildIndex = buildIndex;
    _activeSceneName = name;
    AddTree(std::move(tree));
}

// Everything is adopted before the first hook runs, so a hook can find any object of its tree. The
// root pointers stay valid, as moving the owners does not move the objects.
void Engine::AddTree(LoadedTree tree) {
    for (auto& o : tree.objects)
        Adopt(std::move(o));
    Lifecycle::Refresh(std::span<SceneObject* const>(tree.roots));
}
