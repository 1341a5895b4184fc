/*
 * Adds the RendererLayer and Drift components to the type table under their class names.
 */
#include "playfield/utilities/UtilityTypes.h"

#include "platform/loading/TypeRegistry.h"
#include "playfield/utilities/Drift.h"
#include "playfield/utilities/RendererLayer.h"

void RegisterUtilityTypes(TypeRegistry& types) {
    types.Component<RendererLayer>("RendererLayer");
    types.Component<Drift>("Drift");
}
