/*
 * Enters LevelManager in the type table under its own name.
 */
#include "startup/StartupTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "startup/LevelManager.h"

void RegisterStartupTypes(TypeRegistry& types) {
    types.Component<LevelManager>("LevelManager");
}
