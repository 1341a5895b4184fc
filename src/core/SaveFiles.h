#pragma once
// The game's two save files, the settings and the player data, in the persistent data folder.
// Saves never stop the game: a failed one is logged, kept readable in LastSaveError and tried again at
// the next save point; a file that cannot be read is never written over in that run, and a second
// game on the same data folder runs without saving.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/AppSettingsModel.h"
#include "data/PlayerData.h"
#include "data/SettingModel.h"
#include "platform/base/Application.h"
#include "platform/serialize/DataFolderLock.h"

class SaveFiles {
public:
    // The file names come from the app settings, read at each use.
    explicit SaveFiles(const std::shared_ptr<AppSettingsModel>& appSettings) : _appSettings(appSettings) {}

    // The application's persistent data folder, read from the engine once and cached.
    const std::string& PersistentDataPath();
    std::string SettingsFilePath();
    std::string PlayerDataFilePath();
    // Claims the data folder; a folder another game holds means running without saving.
    void ClaimDataFolder();
    // Why the settings file or the player data file is left alone this run (it was there but could
    // not be read at load), or empty.
    void HoldSettingsFile(std::string why) { _settingsHeld = std::move(why); }
    void HoldPlayerDataFile(std::string why) { _playerDataHeld = std::move(why); }

    // Writes the player data file, and the settings file too when its last write failed.
    void SavePlayerData(const PlayerData& playerData, const SettingModel* settings);
    // Writes the settings file, and the player data file too when its last write failed.
    void SaveSettings(const SettingModel& settings, const PlayerData* playerData);
    // Writes these bytes (the default settings) over the settings file.
    void StoreSettingsBytes(std::span<const std::uint8_t> bytes);

    // What the last failed save said (file and reason), or empty once every save has gone through;
    // this includes storing the data folder in the lasting storage behind it (a browser's).
    const std::string& LastSaveError() const {
        return _lastSaveError.empty() ? Application::PersistentStorageError() : _lastSaveError;
    }

private:
    // Writes one file unless this run must not (`held`: why it was unreadable at load); keeps the outcome.
    bool Store(const std::string& path, const std::string& held, std::span<const std::uint8_t> bytes);
    bool StorePlayerData(const PlayerData& playerData);
    bool StoreSettings(const SettingModel& settings);
    // After a store: the error stays until nothing is left to retry.
    void NoteSaved();

    const std::shared_ptr<AppSettingsModel>& _appSettings;
    std::string _persistentDataPath;
    std::unique_ptr<DataFolderLock> _folderLock;
    std::string _noSaving;       // why this game saves nothing at all, or empty
    std::string _settingsHeld;   // why the settings file is left alone this run, or empty
    std::string _playerDataHeld; // the same for the player data file
    bool _settingsPending = false;
    bool _playerDataPending = false;
    std::string _lastSaveError;
};
