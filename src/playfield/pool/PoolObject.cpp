/*
 * Carries a pooled copy through its idle and spawned states. OnSpawn and OnDespawn each act only
 * on a real change of state, switch the cached hierarchy, and raise their event last, so listeners
 * see the finished state. The timed despawn is a coroutine driven by two fields, which lets a
 * later call move the deadline without starting a second task.
 */
#include "playfield/pool/PoolObject.h"

#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "playfield/pool/PoolManager.h"

void PoolObject::Reflect(TypeBuilder<PoolObject>& t) {
    t.Field("PrefabName", &PoolObject::PrefabName).Field("IsDynamic", &PoolObject::IsDynamic);
}

void PoolObject::OnCreate() {
    // SetActive works only through the caches, so they must be filled before the object can be
    // switched off.
    RefreshCache();
    SetActive(false);
}

namespace {
void CollectHierarchy(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&object);
    for (Transform* child : object.GetTransform().Children())
        CollectHierarchy(child->GetSceneObject(), out);
}
} // namespace

void PoolObject::RefreshCache() {
    SceneObjectCache.clear();
    RendererCache.clear();
    CollectHierarchy(GetSceneObject(), SceneObjectCache);
    for (const Ref<SceneObject>& object : SceneObjectCache)
        for (const auto& component : object->Components())
            if (auto* renderer = dynamic_cast<Renderer*>(component.get()))
                RendererCache.emplace_back(renderer);
}

void PoolObject::SetActive(bool active) {
    // Refs: a part of the hierarchy destroyed by other code is skipped rather than touched.
    SceneObject::SetActive(SceneObjectCache, active);
    for (const Ref<Renderer>& renderer : RendererCache)
        if (Renderer* r = renderer.Get()) r->SetEnabled(active);
}

void PoolObject::OnSpawn() {
    if (m_isSpawned) return;
    m_isSpawned = true;
    m_timeLastSpawned = Time::GameTime();
    // The rebuild comes before the switch so that parts added since the last one are switched too.
    if (IsDynamic) RefreshCache();
    SetActive(true);
    if (Spawned.HasSubscribers()) Spawned.Raise(this, EventArgs::Empty);
}

void PoolObject::OnDespawn() {
    if (!m_isSpawned) return;
    m_isSpawned = false;
    // The timer task never clears this flag itself; left set, it would keep the next spawn from
    // starting a timer.
    HasDespawnTimer = false;
    m_timeLastDespawned = Time::GameTime();
    DespawnTimerInitialized = -1;
    DespawnDelay = -1;
    StopAllTasks();
    if (IsDynamic) RefreshCache();
    SetActive(false);
    if (Despawned.HasSubscribers()) Despawned.Raise(this, EventArgs::Empty);
}

void PoolObject::Despawn() {
    PoolManager::Despawn(&GetSceneObject());
}

void PoolObject::DespawnAfterSeconds(float delay) {
    if (!m_isSpawned) return;
    DespawnTimerInitialized = Time::GameTime();
    // One frame is taken off because the task checks once a frame: a delay of 1 with 0.02 second
    // frames waits 0.98.
    DespawnDelay = delay - Time::DeltaTime();
    // A running task reads both fields anew each frame. Armed at time 10 for 2 seconds and again
    // at 11 for 5, it despawns at about 16, not 12.
    if (!HasDespawnTimer) StartTask(CRDespawnAfterSeconds(delay));
}

Task PoolObject::CRDespawnAfterSeconds(float) {
    HasDespawnTimer = true;
    while (Time::GameTime() < DespawnTimerInitialized + DespawnDelay)
        co_await NextFrame{};
    Despawn();
}

float PoolObject::Age() const {
    return m_isSpawned ? Time::GameTime() - m_timeLastSpawned : -1.f;
}

float PoolObject::AgeAsScalar() const {
    if (!m_isSpawned) return -1;
    // Covers the unarmed value -1 and also keeps the division below from dividing by zero. Armed
    // at 10 with a DespawnDelay of 2, the result at 11 is 0.5.
    if (DespawnDelay <= 0) return 1;
    return (Time::GameTime() - DespawnTimerInitialized) / DespawnDelay;
}
