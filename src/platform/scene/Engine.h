#pragma once
// The engine: owns every scene object, runs the frame and the component lifecycle, and drives the
// registered systems. One engine is current at a time (tests make a fresh one each).
//
// Frame order: systems' early update (the UI takes its input); fixed steps that are due (each: OnFixedUpdate,
// systems' fixed step with contact dispatch); OnStart of new components; OnUpdate; tasks and timed calls;
// systems' late update (tweens); render; end of frame (deferred destroys, then a scene waiting to replace
// the active one).
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/HookList.h"
#include "platform/scene/LoadedTree.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TaskScheduler.h"

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() {
        assert(_current && "no engine is running");
        return *_current;
    }
    static bool HasCurrent() { return _current != nullptr; }
    // Unique and increasing over the process: one number per engine constructed. Lets process-wide
    // state that belongs to one run (a quitting flag, a registered manager) notice a new run.
    std::uint64_t RunId() const { return _runId; }

    // Runs one frame whose real duration was `unscaledDelta` seconds.
    void RunFrame(float unscaledDelta);
    // Systems shut down, quit notification to every live component, then every object is destroyed.
    void Shutdown();
    // Only the quit notification: for a process that must end at once.
    void NotifyApplicationQuit();
    void NotifyApplicationPause();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    SceneObject* CreateSceneObject(std::string name);
    // Copies an object tree with its registered component fields; references inside the tree point
    // to the copies. The copy is named after the original with "(Clone)" added.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);

    SceneObject* Find(std::string_view name) const;       // active objects only
    SceneObject* FindWithTag(std::string_view tag) const; // active objects only
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        for (Component* c : Matching<T>())
            if (Counts(*c, includeInactive)) return SceneObject::As<T>(*c);
        return nullptr;
    }
    template <class T>
    int CountObjectsOfType(bool includeInactive = false) const {
        int n = 0;
        for (Component* c : Matching<T>())
            n += Counts(*c, includeInactive);
        return n;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : Matching<T>())
            if (Counts(*c, includeInactive)) out.push_back(SceneObject::As<T>(*c));
    }
    const std::vector<SceneObject*>& Objects() const { return _objectList; }

    TaskScheduler& Tasks() { return _tasks; }

    // Replaces the active scene with a built tree at once, between frames (objects kept across
    // scenes stay).
    void ReplaceScene(LoadedTree tree, int buildIndex, const std::string& name);
    // The same at the end of this frame; a later call in the frame takes the place of an earlier one.
    void ReplaceSceneAtEndOfFrame(LoadedTree tree, int buildIndex, std::string name);
    // Adds a built tree to the active scene and starts its objects' lifecycle.
    void AddTree(LoadedTree tree);
    int ActiveSceneBuildIndex() const { return _activeBuildIndex; }
    const std::string& ActiveSceneName() const { return _activeSceneName; }

    // Runs `step` at the end of every engine's shutdown from now on, once its objects are gone: for
    // caches of the layers above (loaded assets) that must not outlive the engine's run.
    static void AtEveryShutdown(void (*step)());

private:
    friend struct detail::SceneAccess;
    // The components that are a T, in join order, live or not; rebuilt after components join or go.
    struct TypeMatches {
        std::uint64_t version = 0;
        std::vector<Component*> components;
    };
    template <class T>
    const std::vector<Component*>& Matching() const {
        TypeMatches& matches = _matches[&typeid(T)];
        if (matches.version != _componentsVersion) {
            matches.components.clear();
            for (Component* c : _components)
                if (c && SceneObject::IsA<T>(*c)) matches.components.push_back(c);
            matches.version = _componentsVersion;
        }
        return matches.components;
    }
    static bool Counts(const Component& c, bool includeInactive);
    void Adopt(std::unique_ptr<SceneObject> object);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    // The per-frame hook lists follow each component's life: live and not yet started, or started.
    void WentLive(Component& c);
    void WentDead(Component& c);
    void JoinLists(Component& component);
    void LeaveLists(Component& component);
    void JoinUpdateLists(Component& component);
    void FixedSteps();
    void EndOfFrame();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();

    static inline Engine* _current = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _objectList;
    std::vector<Component*> _components;
    std::uint64_t _nextOrder = 0;
    std::uint64_t _componentsVersion = 1; // rises whenever a component joins or leaves _components
    // By the type's type_info object, not its name: hashing and comparing names would cost every
    // look-up a string walk. Were a type to have two such objects, each would keep a correct list.
    mutable std::unordered_map<const std::type_info*, TypeMatches> _matches;
    HookList _starting, _updating, _fixedUpdating;
    // Components in the engine that have any hook, OnUpdate, OnFixedUpdate: what the lists reserve.
    std::size_t _withHooks = 0, _withUpdate = 0, _withFixedUpdate = 0;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<EngineSystem*> _systems;
    TaskScheduler _tasks;
    std::uint64_t _runId;
    bool _needsCompact = false;
    bool _sceneWaiting = false;
    LoadedTree _waitingScene;
    std::string _waitingSceneName;
    int _waitingBuildIndex = -1;
    int _activeBuildIndex = -1;
    std::string _activeSceneName;
};

// Shorthands on the current engine.
inline SceneObject* CreateSceneObject(std::string name) {
    return Engine::Current().CreateSceneObject(std::move(name));
}
inline SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}
inline void Destroy(SceneObject* object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}
