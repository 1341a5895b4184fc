/*
 * Adds the leveling component to the type table under its class name.
 */
#include "progression/ProgressionTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "progression/LevelingController.h"

void RegisterProgressionTypes(TypeRegistry& types) {
    types.Component<LevelingController>("LevelingController");
}
