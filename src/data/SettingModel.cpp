/*
 * Checks the player's settings against their ranges and lists the same fields by name for the
 * readable form. Load uses the check to refuse a file, and a new object with all zeros passes it.
 */
#include "data/SettingModel.h"

#include <cmath>

#include "platform/loading/TypeRegistry.h"

std::string SettingModel::Problem() const {
    // The limits themselves are valid; isfinite is there for NaN, which neither comparison
    // catches.
    if (!std::isfinite(_volume) || _volume < 0 || _volume > 1)
        return "volume " + std::to_string(_volume) + " is outside 0 to 1";
    if (_maxGameTimeSeconds < 0 || _maxGameTimeSeconds > MaxGameTime)
        return "game time " + std::to_string(_maxGameTimeSeconds) + " is outside 0 to " +
               std::to_string(MaxGameTime);
    // Both amounts share one limit, and the message gives the value but not which of the two it
    // was.
    for (std::int32_t amount : {_maxBalloonAmount, _maxCloudAmount})
        if (amount < 0 || amount > MaxAmount)
            return "amount " + std::to_string(amount) + " is outside 0 to " + std::to_string(MaxAmount);
    return {};
}

void SettingModel::Reflect(TypeBuilder<SettingModel>& t) {
    // These ranges repeat those in Problem, so a limit changed in one place must change in the
    // other.
    t.Field("_volume", &SettingModel::_volume, {0, 1})
        .Field("_maxGameTimeSeconds", &SettingModel::_maxGameTimeSeconds, {0, MaxGameTime})
        .Field("_maxBalloonAmount", &SettingModel::_maxBalloonAmount, {0, MaxAmount})
        .Field("_maxCloudAmount", &SettingModel::_maxCloudAmount, {0, MaxAmount})
        .Field("_realtimeDayNightCycle", &SettingModel::_realtimeDayNightCycle);
}
