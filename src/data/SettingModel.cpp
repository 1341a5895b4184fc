#include "data/SettingModel.h"

#include "platform/TypeRegistry.h"

void SettingModel::Reflect(TypeBuilder<SettingModel>& t) {
    t.Field("_volume", &SettingModel::_volume)
        .Field("_maxGameTimeSeconds", &SettingModel::_maxGameTimeSeconds)
        .Field("_maxBalloonAmount", &SettingModel::_maxBalloonAmount)
        .Field("_maxCloudAmount", &SettingModel::_maxCloudAmount)
        .Field("_realtimeDayNightCycle", &SettingModel::_realtimeDayNightCycle);
}
