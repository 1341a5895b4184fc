#pragma once
// The component every pooled object template carries, and so every copy. It switches the copy's
// whole hierarchy on and off through caches built on creation, keeps the copy's spawn state and
// times, raises Spawned and Despawned for the object's other components (sender: this component,
// empty arguments) and offers a timed despawn. On creation it deactivates its object: a copy made by
// a pool arrives idle (the engine still runs every other component's OnCreate).
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

class Renderer;
struct PrefabPool;
template <class T>
class TypeBuilder;

class PoolObject : public Component {
public:
    // The template's name, written on the template when its pool is set up; the key of its pool.
    std::string PrefabName;
    Event<PoolObject*, const EventArgs&> Spawned;
    Event<PoolObject*, const EventArgs&> Despawned;
    // The hierarchy may change while alive: the caches are rebuilt at every spawn and despawn.
    bool IsDynamic = false;
    // The object and every descendant, inactive ones included, parents before their children.
    std::vector<Ref<SceneObject>> SceneObjectCache;
    std::vector<Ref<Renderer>> RendererCache;
    bool HasDespawnTimer = false;
    float DespawnTimerInitialized = -1;
    float DespawnDelay = -1;

    static void Reflect(TypeBuilder<PoolObject>& t);

    bool IsSpawned() const { return m_isSpawned; }
    void SetIsSpawned(bool value) { m_isSpawned = value; }
    float TimeLastSpawned() const { return m_timeLastSpawned; }
    void SetTimeLastSpawned(float value) { m_timeLastSpawned = value; }
    float TimeLastDespawned() const { return m_timeLastDespawned; }
    void SetTimeLastDespawned(float value) { m_timeLastDespawned = value; }
    // Seconds since the spawn; -1 while idle.
    float Age() const;
    // Elapsed fraction of the armed timed despawn; 1 when spawned without one, -1 while idle.
    float AgeAsScalar() const;

    void RefreshCache();
    // Sets every cached object's active flag (the root first), then every cached renderer's enabled flag.
    void SetActive(bool active);
    void OnSpawn();
    void OnDespawn();
    // Hands the object back to its pool (or destroys it when it has none).
    void Despawn();
    // Despawns after `delay` seconds of game time; a call while one is armed re-arms it. Does nothing
    // while idle. A delay not longer than the last frame despawns within the call.
    void DespawnAfterSeconds(float delay);
    // The timed despawn; it reads DespawnTimerInitialized and DespawnDelay, not its argument.
    Task CRDespawnAfterSeconds(float delay);

    void OnCreate() override;

private:
    friend struct PrefabPool;

    bool m_isSpawned = false;
    // The pool whose stack holds this copy, kept by that pool so that a despawn need not search the
    // stack; the pool confirms it before it refuses a second despawn.
    const PrefabPool* _idleIn = nullptr;
    float m_timeLastSpawned = -1;
    float m_timeLastDespawned = -1;
};
