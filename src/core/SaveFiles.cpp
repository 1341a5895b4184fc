/*
 * Writes the settings and the player data through one gate, Store, which refuses when the folder
 * is taken or the file was unreadable at load. SavePlayerData and SaveSettings keep a pending flag
 * per file, and each also retries the other file when its flag is set. The folder claim and the
 * hold reasons have to be in place before the first save, since Store goes by them alone.
 */
#include "core/SaveFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/serialize/SaveFile.h"

namespace {
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

const std::string& SaveFiles::PersistentDataPath() {
    if (IsBlank(_persistentDataPath)) _persistentDataPath = Application::PersistentDataPath();
    return _persistentDataPath;
}

std::string SaveFiles::SettingsFilePath() {
    return (std::filesystem::path(PersistentDataPath()) / _appSettings->SettingsFileName()).string();
}

std::string SaveFiles::PlayerDataFilePath() {
    return (std::filesystem::path(PersistentDataPath()) / _appSettings->PlayerDataFileName()).string();
}

void SaveFiles::ClaimDataFolder() {
    _folderLock = std::make_unique<DataFolderLock>(PersistentDataPath());
    switch (_folderLock->GetState()) {
    case DataFolderLock::State::TAKEN:
#ifdef __EMSCRIPTEN__
        _noSaving = "Balloon Sky is open in another tab: progress here is not saved.";
#else
        _noSaving = "Balloon Sky is already running with the data folder '" + PersistentDataPath() +
                    "': this one runs on without saving.";
#endif
        // Set right away, so that LastSaveError explains the situation before a first save is
        // refused.
        _lastSaveError = _noSaving;
        Log::Warning("[GameManager] " + _noSaving);
        break;
    case DataFolderLock::State::HELD:
        // No other game writes here, so temporary files left by a killed one can go.
        SaveFile::RemoveStaleTemporaries(SettingsFilePath());
        SaveFile::RemoveStaleTemporaries(PlayerDataFilePath());
        break;
    case DataFolderLock::State::NOT_LOCKABLE:
        break; // saves fail and report on their own
    }
}

// Null settings leave their pending flag as it is, for a later call that has them.
void SaveFiles::SavePlayerData(const PlayerData& playerData, const SettingModel* settings) {
    _playerDataPending = !StorePlayerData(playerData);
    if (_settingsPending && settings) _settingsPending = !StoreSettings(*settings);
    NoteSaved();
}

void SaveFiles::SaveSettings(const SettingModel& settings, const PlayerData* playerData) {
    _settingsPending = !StoreSettings(settings);
    if (_playerDataPending && playerData) _playerDataPending = !StorePlayerData(*playerData);
    NoteSaved();
}

void SaveFiles::StoreSettingsBytes(std::span<const std::uint8_t> bytes) {
    Store(SettingsFilePath(), _settingsHeld, bytes);
}

// Returns true only when the bytes were written; otherwise the reason is kept in _lastSaveError.
// _noSaving goes before `held`, as it covers both files.
bool SaveFiles::Store(const std::string& path, const std::string& held, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (!_noSaving.empty() || !held.empty()) {
        error = !_noSaving.empty()
                    ? _noSaving
                    : "Not saved: '" + path + "' could not be read (" + held + ") and is left as it is.";
        // Logged only when it differs from the error kept last, so the same refusal at save after
        // save gives one line.
        if (_lastSaveError != error) Log::Warning("[GameManager] " + error);
    } else if (SaveFile::Write(path, bytes, &error)) {
        return true;
    } else {
        error = "Could not save '" + path + "': " + error + "."; // SaveFile has logged it
    }
    _lastSaveError = error;
    return false;
}

bool SaveFiles::StorePlayerData(const PlayerData& playerData) {
    return Store(PlayerDataFilePath(), _playerDataHeld, PlayerData::Save(playerData));
}

bool SaveFiles::StoreSettings(const SettingModel& settings) {
    return Store(SettingsFilePath(), _settingsHeld, SettingModel::Save(settings));
}

// If the settings failed and the player data then went through, the error stays until the settings
// are stored too. With _noSaving set it is never cleared.
void SaveFiles::NoteSaved() {
    if (!_settingsPending && !_playerDataPending && _noSaving.empty()) _lastSaveError.clear();
}
