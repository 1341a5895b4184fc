#pragma once
// The player's settings, kept in the settings file. A new object holds zeros; the defaults come from
// the default settings resource.
#include <cstdint>
#include <string>

#include "data/BaseSettingModel.h"

template <class T>
class TypeBuilder;

class SettingModel : public BaseSettingModel<SettingModel> {
public:
    // The values a settings file may hold; outside them the file is damaged.
    static constexpr std::int32_t MaxAmount = 1000;
    static constexpr std::int32_t MaxGameTime = 86'400 * 365;

    // Master volume as the engine takes it: 0 silent, 1 full.
    float Volume() const { return _volume; }
    void SetVolume(float value) { _volume = value; }
    std::int32_t MaxGameTimeSeconds() const { return _maxGameTimeSeconds; }
    void SetMaxGameTimeSeconds(std::int32_t value) { _maxGameTimeSeconds = value; }
    std::int32_t MaxBalloonAmount() const { return _maxBalloonAmount; }
    void SetMaxBalloonAmount(std::int32_t value) { _maxBalloonAmount = value; }
    std::int32_t MaxCloudAmount() const { return _maxCloudAmount; }
    void SetMaxCloudAmount(std::int32_t value) { _maxCloudAmount = value; }
    bool RealtimeDayNightCycle() const { return _realtimeDayNightCycle; }
    void SetRealtimeDayNightCycle(bool value) { _realtimeDayNightCycle = value; }

    template <class Archive>
    void Serialize(Archive& ar) {
        ar(_volume, _maxGameTimeSeconds, _maxBalloonAmount, _maxCloudAmount, _realtimeDayNightCycle);
    }
    // What is out of range, or "".
    std::string Problem() const;
    // The fields by name, for the readable file the default settings resource is made from.
    static void Reflect(TypeBuilder<SettingModel>& t);

private:
    float _volume = 0;
    std::int32_t _maxGameTimeSeconds = 0;
    std::int32_t _maxBalloonAmount = 0;
    std::int32_t _maxCloudAmount = 0;
    bool _realtimeDayNightCycle = false;
};
