#include "data/AppSettingsModel.h"

#include "platform/TypeRegistry.h"

void AppSettingsModel::Reflect(TypeBuilder<AppSettingsModel>& t) {
    t.Field("settingsFileName", &AppSettingsModel::settingsFileName)
        .Field("playerDataFileName", &AppSettingsModel::playerDataFileName)
        .Field("maxComboMultiplier", &AppSettingsModel::maxComboMultiplier)
        .Field("comboTimer", &AppSettingsModel::comboTimer);
}
