/*
 * Records two models, AppSettingsModel and SettingModel, in the given type table under their class
 * names.
 */
#include "data/DataTypes.h"

#include "data/AppSettingsModel.h"
#include "data/SettingModel.h"
#include "platform/loading/TypeRegistry.h"

void RegisterDataTypes(TypeRegistry& types) {
    types.Record<AppSettingsModel>("AppSettingsModel");
    types.Record<SettingModel>("SettingModel");
}
