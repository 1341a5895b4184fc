#pragma once
// The one long-lived manager of the game, reached through GameManager::Instance(). It initializes the
// game core (leveling controller, settings, save slots) and then reports READY; owns the settings,
// the player data and the current save slot with the save-slot operations; and passes every balloon
// event on to its listeners, counting pops in the current slot. Survives scene loads once READY.
// Saves never stop the game: a failed one is logged, kept readable in LastSaveError and tried again at
// the next save point; a file that cannot be read is never written over in that run, and a second
// game on the same data folder runs without saving.
#include <cstdint>
#include <memory>
#include <string>

#include "core/BalloonEventAction.h"
#include "core/InitializationStatus.h"
#include "core/SerializeSingleton.h"
#include "data/AppSettingsModel.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManifest.h"
#include "data/SettingModel.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/serialize/DataFolderLock.h"
#include "progression/LevelingController.h"

class CameraShader;
class PerlinShake;
template <class T>
class TypeBuilder;

class GameManager : public SerializeSingleton<GameManager> {
public:
    // Raised with each balloon event's record, or with null as a signal to refresh what is shown.
    Event<const std::shared_ptr<BalloonEventAction>&> BalloonEvent;

    InitializationStatus Status() const { return _status; }
    void SetStatus(InitializationStatus value) { _status = value; }
    const std::shared_ptr<AppSettingsModel>& AppSettings() const { return _appSettings; }
    void SetAppSettings(std::shared_ptr<AppSettingsModel> value) { _appSettings = std::move(value); }
    const std::shared_ptr<PlayerData>& PlayerDataManifests() const { return _playerDataManifests; }
    void SetPlayerDataManifests(std::shared_ptr<PlayerData> value) {
        _playerDataManifests = std::move(value);
    }
    // Always one element of PlayerDataManifests once READY; null before.
    const std::shared_ptr<PlayerDataManifest>& CurrentPlayerDataManifest() const {
        return _currentPlayerDataManifest;
    }
    ::LevelingController* LevelingController() const { return _levelingController.Get(); }
    void SetLevelingController(::LevelingController* value) { _levelingController.Reset(value); }
    std::int32_t PlayerSaveSlotMaxCount() const { return _playerSaveSlotMaxCount; }
    void SetPlayerSaveSlotMaxCount(std::int32_t value) { _playerSaveSlotMaxCount = value; }
    const std::shared_ptr<SettingModel>& Settings() const { return _settings; }
    void SetSettings(std::shared_ptr<SettingModel> value) { _settings = std::move(value); }
    // The application's persistent data folder, read from the engine once and cached.
    const std::string& PersistentDataPath();
    // The main camera's pixelation pass and shake, set by the level manager when the game scene starts.
    CameraShader* CameraPixelShader() const { return _cameraPixelShader.Get(); }
    void SetCameraPixelShader(CameraShader* value);
    PerlinShake* CameraShake() const { return _cameraShake.Get(); }
    void SetCameraShake(PerlinShake* value);

    // Start-up, run as a nested task by the loading controller: leveling controller, settings, combo
    // limits, player data, then READY. Ends at once when already INITIALIZING or READY.
    Task Initialize();
    // Waits one frame, then loads the settings file (made from the defaults when there is none).
    Task LoadSettings();
    // Pushes Settings into the running game: the master volume, and on the object tagged "Managers"
    // the balloon and cloud spawners' maximum and the clock's real-time choice (each when present).
    void ApplySettings();

    // Save slots and files.
    void LoadPlayerData();
    void LoadLatestSave();
    std::shared_ptr<PlayerDataManifest> CreateNewSave();
    // The slot with this save number (counted from 1), or null.
    std::shared_ptr<PlayerDataManifest> GetSaveByIndex(int saveIndex) const;
    void LoadSave(int saveIndex);
    void DeployCurrentPlayerData();
    void ResetSave(const std::shared_ptr<PlayerDataManifest>& playerDataManifest);
    void UpdateCurrentPlayerData();
    void SavePlayerSaves();
    // Whether `data` is the current slot object itself.
    bool CheckPlayerDataIsLoaded(const std::shared_ptr<PlayerDataManifest>& data) const;
    // Writes the default settings resource over the settings file; Settings in memory stay.
    void ResetSettings();
    void SaveSettings();

    // Play.
    void AddPoppedBalloon(std::shared_ptr<BalloonEventAction> action);
    void BalloonStartLeak(std::shared_ptr<BalloonEventAction> action);
    void ExitApplication();
    void OnApplicationPause() override;
    // Stores the save slots: quitting must not lose the play since the last pause or menu.
    void OnApplicationQuit() override;

    // What the last failed save said (file and reason), or empty once every save has gone through.
    const std::string& LastSaveError() const { return _lastSaveError; }

    // Pause and resume (the menu): pixelates the screen and slows game time to 0.01, or back to 1 with
    // the pixelation switched off at the end. Runs over 0.3 s of scaled time; earlier tweens are not
    // cancelled, so a quick resume ends where the resume leads.
    void Pause(bool paused);
    // Moves the time scale from its current value to `endValue` over 0.3 s of scaled time.
    void ModifyTime(float endValue);
    void UpdateMaterialPixelValue(float val, float ratio);
    void UpdateTimeValue(float val, float ratio);
    // A new camera shake, cutting short one in progress.
    void PlayCameraShake();

    static void Reflect(TypeBuilder<GameManager>& t);

private:
    std::string SettingsFilePath();
    std::string PlayerDataFilePath();
    // The default settings resource as a model, or zeros (with an error) when it cannot be read.
    std::shared_ptr<SettingModel> DefaultSettings();
    // Claims the data folder; a folder another game holds means running without saving.
    void ClaimDataFolder();
    // Writes one file unless this run must not (`held`: why it was unreadable at load); keeps the outcome.
    bool Store(const std::string& path, const std::string& held, std::span<const std::uint8_t> bytes);
    bool StorePlayerData();
    bool StoreSettings();
    // After a store: the error stays until nothing is left to retry.
    void NoteSaved();

    InitializationStatus _status = InitializationStatus::DISABLED;
    std::shared_ptr<AppSettingsModel> _appSettings;
    std::shared_ptr<PlayerData> _playerDataManifests;
    std::shared_ptr<PlayerDataManifest> _currentPlayerDataManifest;
    Ref<::LevelingController> _levelingController;
    std::int32_t _playerSaveSlotMaxCount = 4;
    std::shared_ptr<SettingModel> _settings;
    std::string _persistentDataPath;
    Ref<CameraShader> _cameraPixelShader;
    Ref<PerlinShake> _cameraShake;

    std::unique_ptr<DataFolderLock> _folderLock;
    std::string _noSaving;        // why this game saves nothing at all, or empty
    std::string _settingsHeld;    // why the settings file is left alone this run, or empty
    std::string _playerDataHeld;  // the same for the player data file
    bool _settingsPending = false;
    bool _playerDataPending = false;
    std::string _lastSaveError;
};
