/*
 * Makes the pool's types known to the type table: PrefabPool as a plain record, the other two as
 * scene components.
 */
#include "playfield/pool/PoolTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"
#include "playfield/pool/PrefabPool.h"

void RegisterPoolTypes(TypeRegistry& types) {
    types.Component<PoolObject>("PoolObject");
    types.Record<PrefabPool>("PrefabPool");
    types.Component<PoolManager>("PoolManager");
}
