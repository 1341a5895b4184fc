#pragma once
// The one pool manager of the play scene. On creation it registers its configured pools by template
// name (a second live manager destroys its own object instead); every frame it gives each pool its
// culling turn. Spawn, despawn and look-ups are static, so any code reaches them without a reference.
// The registered pools and manager belong to the engine run: a new run starts with none, and within
// a run they outlive the manager's scene until the next manager registers.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "playfield/pool/PrefabPool.h"

class PoolObject;
class SceneObject;
template <class T>
class TypeBuilder;

class PoolManager : public Component {
public:
    using PoolMap = std::map<std::string, std::shared_ptr<PrefabPool>, std::less<>>;

    // In the order of the scene configuration; entries may be null.
    // Copies made at start over all pools (PreAlloc); the largest bench scene makes some 2,600.
    static constexpr std::int64_t MaxPooledCopies = 20'000;
    std::vector<std::shared_ptr<PrefabPool>> PrefabPoolCollection;

    static void Reflect(TypeBuilder<PoolManager>& t);

    // The registered manager, or null.
    static PoolManager* Instance();
    static void SetInstance(PoolManager* manager);
    // Pools by template name.
    static PoolMap& Pools();

    // The spawned copy, already active; null when no pool has that name or the pool refuses.
    static SceneObject* Spawn(std::string_view name);
    // A copy from the pool of go's template; for an object without a pool, a fresh plain copy of go.
    static SceneObject* Spawn(SceneObject& go);
    // Back to its pool; destroyed when it has none; null or destroyed objects are ignored.
    static void Despawn(SceneObject* go);
    static bool PoolExists(std::string_view name);
    static bool PoolExists(const SceneObject* go);

    // Registers the configured pools in list order, then makes their copies. Entries without a
    // template are skipped with a warning; a duplicate template name is an error that ends the
    // registration, leaving it and later pools out.
    void InitializePrefabPools();

    void OnCreate() override;
    void OnUpdate() override;

private:
    static PrefabPool* PoolOf(const PoolObject& pooled);
};
