#include "playfield/PlayfieldTypes.h"

#include "platform/TypeRegistry.h"
#include "playfield/PoolManager.h"
#include "playfield/PoolObject.h"
#include "playfield/PrefabPool.h"

void RegisterPlayfieldTypes(TypeRegistry& types) {
    types.Component<PoolObject>("PoolObject");
    types.Record<PrefabPool>("PrefabPool");
    types.Component<PoolManager>("PoolManager");
}
