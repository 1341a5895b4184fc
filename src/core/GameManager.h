#pragma once
// The one long-lived manager of the game, reached through GameManager::Instance(). It initializes the
// game core (leveling controller, settings, save slots) and then reports READY, pushes the settings
// into the running game, and passes every balloon event on to its listeners, counting pops in the
// current slot. Progress is stored a few seconds after it last changed (SaveDebounce), besides the
// save points, so that a killed game loses at most those seconds. Survives scene loads once READY.
// The rest is done by the parts it owns, behind the same calls: the save files (SaveFiles), the
// settings (SettingsStore), the save slots (SaveSlots), the camera's effects (ScreenEffects) and the
// pause (PauseControl).
#include <cstdint>
#include <memory>
#include <string>

#include "core/BalloonEventAction.h"
#include "core/InitializationStatus.h"
#include "core/PauseControl.h"
#include "core/SaveDebounce.h"
#include "core/SaveFiles.h"
#include "core/SaveSlots.h"
#include "core/ScreenEffects.h"
#include "core/SerializeSingleton.h"
#include "core/SettingsStore.h"
#include "data/AppSettingsModel.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManifest.h"
#include "data/SettingModel.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"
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
    const std::shared_ptr<PlayerData>& PlayerDataManifests() const { return _slots.PlayerDataManifests(); }
    void SetPlayerDataManifests(std::shared_ptr<PlayerData> value) {
        _slots.SetPlayerDataManifests(std::move(value));
    }
    // Always one element of PlayerDataManifests once READY; null before.
    const std::shared_ptr<PlayerDataManifest>& CurrentPlayerDataManifest() const {
        return _slots.CurrentPlayerDataManifest();
    }
    ::LevelingController* LevelingController() const { return _levelingController.Get(); }
    void SetLevelingController(::LevelingController* value) { _levelingController.Reset(value); }
    std::int32_t PlayerSaveSlotMaxCount() const { return _playerSaveSlotMaxCount; }
    void SetPlayerSaveSlotMaxCount(std::int32_t value) { _playerSaveSlotMaxCount = value; }
    const std::shared_ptr<SettingModel>& Settings() const { return _settingsStore.Settings(); }
    void SetSettings(std::shared_ptr<SettingModel> value) { _settingsStore.SetSettings(std::move(value)); }
    // The application's persistent data folder, read from the engine once and cached.
    const std::string& PersistentDataPath() { return _files.PersistentDataPath(); }
    // The main camera's pixelation pass and shake, set by the level manager when the game scene starts.
    CameraShader* CameraPixelShader() const { return _effects.CameraPixelShader(); }
    void SetCameraPixelShader(CameraShader* value) { _effects.SetCameraPixelShader(value); }
    PerlinShake* CameraShake() const { return _effects.CameraShake(); }
    void SetCameraShake(PerlinShake* value) { _effects.SetCameraShake(value); }

    // Start-up, run as a nested task by the loading controller: leveling controller, settings, combo
    // limits, player data, then READY. Ends at once when already INITIALIZING or READY.
    Task Initialize();
    // Waits one frame, then loads the settings file (made from the defaults when there is none).
    Task LoadSettings();
    // Pushes Settings into the running game: the master volume, and on the object tagged "Managers"
    // the balloon and cloud spawners' maximum and the clock's real-time choice (each when present),
    // through the SettingsTarget they implement.
    void ApplySettings();

    // Save slots and files.
    void LoadPlayerData() { _slots.LoadPlayerData(_playerSaveSlotMaxCount); }
    void LoadLatestSave() { _slots.LoadLatestSave(); }
    std::shared_ptr<PlayerDataManifest> CreateNewSave() { return _slots.CreateNewSave(); }
    // The slot with this save number (counted from 1), or null.
    std::shared_ptr<PlayerDataManifest> GetSaveByIndex(int saveIndex) const {
        return _slots.GetSaveByIndex(saveIndex);
    }
    void LoadSave(int saveIndex) { _slots.LoadSave(saveIndex); }
    void DeployCurrentPlayerData() { _slots.DeployCurrentPlayerData(); }
    void ResetSave(const std::shared_ptr<PlayerDataManifest>& playerDataManifest) {
        _slots.ResetSave(playerDataManifest);
    }
    void UpdateCurrentPlayerData() { _slots.UpdateCurrentPlayerData(); }
    // A save point: what is owed to the debounce goes along.
    void SavePlayerSaves() {
        _autosave.Saved();
        _slots.SavePlayerSaves();
    }
    // Whether `data` is the current slot object itself.
    bool CheckPlayerDataIsLoaded(const std::shared_ptr<PlayerDataManifest>& data) const {
        return _slots.CheckPlayerDataIsLoaded(data);
    }
    // Writes the default settings resource over the settings file; Settings in memory stay.
    void ResetSettings() { _settingsStore.ResetSettings(); }
    // The save slots go along when their last store failed.
    void SaveSettings() {
        _settingsStore.SaveSettings(CurrentPlayerDataManifest() ? PlayerDataManifests().get() : nullptr);
    }

    // Play.
    void AddPoppedBalloon(std::shared_ptr<BalloonEventAction> action);
    void BalloonStartLeak(std::shared_ptr<BalloonEventAction> action);
    void ExitApplication();
    // Stores the progress once the debounce says it is due, never inside a pop nor in a frame that popped
    // before it.
    void OnUpdate() override;
    void OnApplicationPause() override;
    // Stores the save slots: quitting must not lose the play since the last pause or menu.
    void OnApplicationQuit() override;

    // What the last failed save said (file and reason), or empty once every save has gone through.
    const std::string& LastSaveError() const { return _files.LastSaveError(); }

    // Pause and resume (the menu): pixelates the screen and slows game time to 0.01, or back to 1 with
    // the pixelation switched off at the end. Runs over 0.3 s of scaled time; earlier tweens are not
    // cancelled, so a quick resume ends where the resume leads.
    void Pause(bool paused) { _pause.Pause(paused); }
    // Whether the last Pause call paused.
    bool Paused() const { return _pause.Paused(); }
    // Moves the time scale from its current value to `endValue` over 0.3 s of scaled time.
    void ModifyTime(float endValue) { _pause.ModifyTime(endValue); }
    void UpdateMaterialPixelValue(float val, float ratio) { _effects.UpdateMaterialPixelValue(val, ratio); }
    void UpdateTimeValue(float val, float ratio) { _pause.UpdateTimeValue(val, ratio); }
    // A new camera shake, cutting short one in progress.
    void PlayCameraShake() { _effects.PlayCameraShake(); }

    static void Reflect(TypeBuilder<GameManager>& t);

private:
    void ProgressChanged();
    void XpAdded(::LevelingController*, const EventArgs&) { ProgressChanged(); }

    InitializationStatus _status = InitializationStatus::DISABLED;
    std::shared_ptr<AppSettingsModel> _appSettings;
    Ref<::LevelingController> _levelingController;
    std::int32_t _playerSaveSlotMaxCount = 4;

    // Each job in its own part; the later ones lean on the earlier ones.
    SaveFiles _files{_appSettings};
    SettingsStore _settingsStore{_appSettings, _files};
    SaveSlots _slots{_appSettings, _files, _settingsStore.Settings(), _levelingController, BalloonEvent};
    ScreenEffects _effects;
    PauseControl _pause{*this, _effects};
    SaveDebounce _autosave;
    Subscription _xpAdded;
};
