#pragma once
// The player's settings and their file: loaded once at start-up (made from the default settings
// resource when there is none), edited in place by the settings screen and stored on its request.
#include <memory>

#include "data/SettingModel.h"

class AppSettingsModel;
class PlayerData;
class SaveFiles;

class SettingsStore {
public:
    SettingsStore(const std::shared_ptr<AppSettingsModel>& appSettings, SaveFiles& files)
        : _appSettings(appSettings), _files(files) {}

    const std::shared_ptr<SettingModel>& Settings() const { return _settings; }
    void SetSettings(std::shared_ptr<SettingModel> value) { _settings = std::move(value); }

    // Loads the settings file, or the defaults when it cannot be read.
    void LoadSettings();
    // Writes the default settings resource over the settings file; Settings in memory stay.
    void ResetSettings();
    // `playerData` is stored along when its last store failed (null: there is nothing to store yet).
    void SaveSettings(const PlayerData* playerData);

private:
    // The default settings resource as a model, or zeros (with an error) when it cannot be read.
    std::shared_ptr<SettingModel> DefaultSettings();

    const std::shared_ptr<AppSettingsModel>& _appSettings;
    SaveFiles& _files;
    std::shared_ptr<SettingModel> _settings;
};
