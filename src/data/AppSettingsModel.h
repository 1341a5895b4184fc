#pragma once
// The app configuration asset "AppSettings" (assets/config/AppSettings.xml): the names of the settings
// and player data files in the persistent data folder and the combo limits. Shared and read-only once
// loaded; the file names have no setters.
#include <cstdint>
#include <string>

template <class T>
class TypeBuilder;

class AppSettingsModel {
public:
    // Also the resource path of the default settings.
    const std::string& SettingsFileName() const { return settingsFileName; }
    const std::string& PlayerDataFileName() const { return playerDataFileName; }
    std::int32_t MaxComboMultiplier() const { return maxComboMultiplier; }
    void SetMaxComboMultiplier(std::int32_t value) { maxComboMultiplier = value; }
    // Whole seconds.
    std::int32_t ComboTimer() const { return comboTimer; }
    void SetComboTimer(std::int32_t value) { comboTimer = value; }

    static void Reflect(TypeBuilder<AppSettingsModel>& t);

private:
    std::string settingsFileName;
    std::string playerDataFileName;
    std::int32_t maxComboMultiplier = 0;
    std::int32_t comboTimer = 0;
};
