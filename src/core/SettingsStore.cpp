/*
 * Fills the settings in memory from the player's file, falling back to the default resource and
 * then to an all-zero model, so LoadSettings always leaves a model behind. The resource and the
 * player's file go by the same name, SettingsFileName. SaveSettings stores nothing until a model
 * has been loaded or set.
 */
#include "core/SettingsStore.h"

#include <optional>
#include <string>
#include <vector>

#include "core/SaveFiles.h"
#include "data/AppSettingsModel.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"

void SettingsStore::LoadSettings() {
    const std::string path = _files.SettingsFilePath();
    const bool madeFromDefaults = !SettingModel::FileExists(path);
    // The defaults are written out first and then read back below like a player's own file.
    if (madeFromDefaults) ResetSettings();
    std::string unreadable;
    std::shared_ptr<SettingModel> loaded = SettingModel::LoadFromFile(path, &unreadable);
    // Has to come before the later ResetSettings: with a reason held, SaveFiles refuses the write
    // and the unread file stays as it is.
    if (!unreadable.empty()) _files.HoldSettingsFile(unreadable);
    if (!loaded) {
        // Neither the file nor its backup could be read, or the defaults could not be written.
        loaded = DefaultSettings();
        Log::Warning("[GameManager] Using the default settings for '" + path + "'.");
        // When there was no file, the defaults were already tried above, and a second write would
        // only repeat that.
        if (!madeFromDefaults)
            ResetSettings(); // the damaged file is set aside: put the defaults in its place
    }
    _settings = std::move(loaded);
}

std::shared_ptr<SettingModel> SettingsStore::DefaultSettings() {
    const std::string& name = _appSettings->SettingsFileName();
    // This text stands when the resource is missing; Load gets the string to report its own
    // reason.
    std::string error = "not found";
    if (auto bytes = Resources::LoadBytes(name))
        if (auto model = SettingModel::Load(*bytes, &error)) return model;
    Log::Error("[GameManager] The default settings resource '" + name + "' cannot be read (" + error +
               "); every setting is 0.");
    return std::make_shared<SettingModel>();
}

void SettingsStore::ResetSettings() {
    if (!_appSettings) {
        Log::Warning("[GameManager] There are no app settings to reset the settings from.");
        return;
    }
    const std::string& name = _appSettings->SettingsFileName();
    std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(name);
    if (!bytes) {
        Log::Error("[GameManager] The default settings resource '" + name + "' was not found.");
        return;
    }
    _files.StoreSettingsBytes(*bytes);
}

void SettingsStore::SaveSettings(const PlayerData* playerData) {
    if (!_settings || !_appSettings) {
        Log::Warning("[GameManager] There are no settings to store yet.");
        return;
    }
    _files.SaveSettings(*_settings, playerData);
}
