#include "core/GameManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/base/Application.h"
#include "platform/scene/Engine.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/audio/AudioListener.h"
#include "platform/tween/Tween.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"
#include "playfield/spawning/SpawnSystemCloud.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"
#include "time/TimeCycle.h"

namespace {
constexpr float PauseSeconds = 0.3f;
constexpr float PlayPixelResolution = 1080;
constexpr float PausedPixelResolution = 64;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

const std::string& GameManager::PersistentDataPath() {
    if (IsBlank(_persistentDataPath)) _persistentDataPath = Application::PersistentDataPath();
    return _persistentDataPath;
}

std::string GameManager::SettingsFilePath() {
    return (std::filesystem::path(PersistentDataPath()) / _appSettings->SettingsFileName()).string();
}

std::string GameManager::PlayerDataFilePath() {
    return (std::filesystem::path(PersistentDataPath()) / _appSettings->PlayerDataFileName()).string();
}

Task GameManager::Initialize() {
    if (_status == InitializationStatus::INITIALIZING || _status == InitializationStatus::READY) co_return;
    if (!_appSettings) {
        // Without file names and combo limits there is nothing to start from.
        Log::Error("[GameManager] The game cannot start: it has no app settings (the configuration "
                   "'AppSettings' is missing or broken).");
        co_return;
    }
    _status = InitializationStatus::INITIALIZING;
    ClaimDataFolder();
    _levelingController.Reset(GetSceneObject().AddComponent<::LevelingController>());
    Ref<GameManager> self(this);
    co_await LoadSettings();
    if (!self) co_return;
    if (::LevelingController* leveling = _levelingController.Get()) {
        leveling->SetMaxMultiplier(_appSettings->MaxComboMultiplier());
        leveling->SetMultiplierTimeSecs(float(_appSettings->ComboTimer()));
    }
    LoadPlayerData();
    GetSceneObject().MarkKeepAcrossScenes();
    _status = InitializationStatus::READY;
}

Task GameManager::LoadSettings() {
    Ref<GameManager> self(this);
    co_await NextFrame{};
    if (!self || !_appSettings) co_return;
    const std::string path = SettingsFilePath();
    const bool madeFromDefaults = !SettingModel::FileExists(path);
    if (madeFromDefaults) ResetSettings();
    std::string unreadable;
    std::shared_ptr<SettingModel> loaded = SettingModel::LoadFromFile(path, &unreadable);
    if (!unreadable.empty()) _settingsHeld = unreadable;
    if (!loaded) {
        // Neither the file nor its backup could be read, or the defaults could not be written.
        loaded = DefaultSettings();
        Log::Warning("[GameManager] Using the default settings for '" + path + "'.");
        if (!madeFromDefaults)
            ResetSettings(); // the damaged file is set aside: put the defaults in its place
    }
    _settings = std::move(loaded);
}

void GameManager::ApplySettings() {
    if (!_settings) {
        Log::Warning("[GameManager] There are no settings to apply yet.");
        return;
    }
    AudioListener::SetVolume(_settings->Volume());
    SceneObject* managers = Engine::Current().FindWithTag("Managers");
    if (!managers) {
        Log::Warning("[GameManager] No object tagged Managers: the spawners and the clock keep their settings.");
        return;
    }
    if (auto* balloons = managers->GetComponent<SpawnerSystemBalloon>())
        balloons->maxNumberOfItems = _settings->MaxBalloonAmount();
    if (auto* clouds = managers->GetComponent<SpawnSystemCloud>())
        clouds->maxNumberOfItems = _settings->MaxCloudAmount();
    if (auto* clock = managers->GetComponent<TimeCycle>()) clock->SetRealTime(_settings->RealtimeDayNightCycle());
}

std::shared_ptr<SettingModel> GameManager::DefaultSettings() {
    const std::string& name = _appSettings->SettingsFileName();
    std::string error = "not found";
    if (auto bytes = Resources::LoadBytes(name))
        if (auto model = SettingModel::Load(*bytes, &error)) return model;
    Log::Error("[GameManager] The default settings resource '" + name + "' cannot be read (" + error +
               "); every setting is 0.");
    return std::make_shared<SettingModel>();
}

void GameManager::LoadPlayerData() {
    const std::string path = PlayerDataFilePath();
    std::shared_ptr<PlayerData> loaded;
    if (PlayerData::FileExists(path)) {
        loaded = PlayerData::LoadFromFile(path, &_playerDataHeld);
        if (loaded) std::erase(loaded->PlayerDataManifests(), nullptr);
        if (!loaded)
            Log::Warning("[GameManager] Starting with new save slots: '" + path + "' could not be read.");
        else if (loaded->PlayerDataManifests().empty()) {
            Log::Warning("[GameManager] Starting with new save slots: '" + path + "' holds none.");
            loaded.reset();
        }
    }
    if (loaded) {
        _playerDataManifests = std::move(loaded);
        LoadLatestSave();
    } else {
        _playerDataManifests = std::make_shared<PlayerData>();
        _currentPlayerDataManifest = CreateNewSave();
        SavePlayerSaves();
    }
    const std::size_t wanted = std::size_t(std::clamp<std::int32_t>(_playerSaveSlotMaxCount, 0, PlayerData::MaxSlots));
    if (_playerDataManifests->PlayerDataManifests().size() < wanted) {
        while (_playerDataManifests->PlayerDataManifests().size() < wanted)
            CreateNewSave();
        SavePlayerSaves();
    }
}

void GameManager::LoadLatestSave() {
    const auto& slots = _playerDataManifests->PlayerDataManifests();
    auto latest = std::max_element(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
        return a->LastModifiedTimestamp() < b->LastModifiedTimestamp(); // the first of equals stays
    });
    _currentPlayerDataManifest = *latest;
    DeployCurrentPlayerData();
}

std::shared_ptr<PlayerDataManifest> GameManager::CreateNewSave() {
    auto& slots = _playerDataManifests->PlayerDataManifests();
    std::int32_t largest = 0;
    for (const auto& slot : slots)
        largest = std::max(largest, slot->SaveNumber());
    std::int32_t number = largest + 1;
    if (largest >= PlayerDataManifest::MaxSaveNumber) {
        // Numbers have run out at the top (only a crafted file gets here): take the lowest free one.
        number = 1;
        while (GetSaveByIndex(number))
            ++number;
    }
    auto slot = std::make_shared<PlayerDataManifest>();
    slot->SetSaveNumber(number);
    slot->SetFileName("save" + std::to_string(number) + ".sav");
    slot->SetTitle("save" + std::to_string(number));
    slot->SetLastModifiedTimestamp(0);
    slots.push_back(slot);
    return slot;
}

std::shared_ptr<PlayerDataManifest> GameManager::GetSaveByIndex(int saveIndex) const {
    if (!_playerDataManifests) return nullptr;
    for (const auto& slot : _playerDataManifests->PlayerDataManifests())
        if (slot->SaveNumber() == saveIndex) return slot;
    return nullptr;
}

void GameManager::LoadSave(int saveIndex) {
    std::shared_ptr<PlayerDataManifest> slot = GetSaveByIndex(saveIndex);
    if (!slot) {
        Log::Warning("[GameManager] There is no save slot " + std::to_string(saveIndex) + ".");
        return;
    }
    _currentPlayerDataManifest = std::move(slot);
    DeployCurrentPlayerData();
}

void GameManager::DeployCurrentPlayerData() {
    ::LevelingController* leveling = _levelingController.Get();
    if (!leveling || !_currentPlayerDataManifest) return;
    leveling->SetCurrentLevel(_currentPlayerDataManifest->Level());
    leveling->SetCurrentXP(_currentPlayerDataManifest->Experience());
    if (BalloonEvent.HasSubscribers()) BalloonEvent.Raise(nullptr);
    leveling->Initiate();
}

void GameManager::ResetSave(const std::shared_ptr<PlayerDataManifest>& playerDataManifest) {
    if (!playerDataManifest) {
        Log::Warning("[GameManager] ResetSave needs a save slot.");
        return;
    }
    playerDataManifest->SetLevel(1);
    playerDataManifest->SetExperience(0);
    playerDataManifest->SetTotalPlayedTime(0);
    playerDataManifest->SetLastModifiedTimestamp(0);
    playerDataManifest->SetBalloonCount(0);
    if (playerDataManifest == _currentPlayerDataManifest) {
        DeployCurrentPlayerData();
        if (BalloonEvent.HasSubscribers()) BalloonEvent.Raise(nullptr);
    }
}

void GameManager::UpdateCurrentPlayerData() {
    _currentPlayerDataManifest->SetLastModifiedTimestamp(Clock::Now().ticks);
    if (const ::LevelingController* leveling = _levelingController.Get()) {
        _currentPlayerDataManifest->SetLevel(leveling->CurrentLevel());
        _currentPlayerDataManifest->SetExperience(leveling->CurrentXP());
    }
}

void GameManager::SavePlayerSaves() {
    if (!_playerDataManifests || !_currentPlayerDataManifest || !_appSettings) {
        Log::Warning("[GameManager] There are no save slots to store yet.");
        return;
    }
    UpdateCurrentPlayerData();
    _playerDataPending = !StorePlayerData();
    if (_settingsPending) _settingsPending = !StoreSettings();
    NoteSaved();
}

void GameManager::ClaimDataFolder() {
    _folderLock = std::make_unique<DataFolderLock>(PersistentDataPath());
    switch (_folderLock->GetState()) {
    case DataFolderLock::State::TAKEN:
        _noSaving = "Balloon Sky is already running with the data folder '" + PersistentDataPath() +
                    "': this one runs on without saving.";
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

bool GameManager::Store(const std::string& path, const std::string& held, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (!_noSaving.empty() || !held.empty()) {
        error = !_noSaving.empty() ? _noSaving
                                   : "Not saved: '" + path + "' could not be read (" + held + ") and is left as it is.";
        if (_lastSaveError != error) Log::Warning("[GameManager] " + error);
    } else if (SaveFile::Write(path, bytes, &error)) {
        return true;
    } else {
        error = "Could not save '" + path + "': " + error + "."; // SaveFile has logged it
    }
    _lastSaveError = error;
    return false;
}

bool GameManager::StorePlayerData() {
    return Store(PlayerDataFilePath(), _playerDataHeld, PlayerData::Save(*_playerDataManifests));
}

bool GameManager::StoreSettings() {
    return Store(SettingsFilePath(), _settingsHeld, SettingModel::Save(*_settings));
}

void GameManager::NoteSaved() {
    if (!_settingsPending && !_playerDataPending && _noSaving.empty()) _lastSaveError.clear();
}

bool GameManager::CheckPlayerDataIsLoaded(const std::shared_ptr<PlayerDataManifest>& data) const {
    return data && data == _currentPlayerDataManifest;
}

void GameManager::ResetSettings() {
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
    Store(SettingsFilePath(), _settingsHeld, *bytes);
}

void GameManager::SaveSettings() {
    if (!_settings || !_appSettings) {
        Log::Warning("[GameManager] There are no settings to store yet.");
        return;
    }
    _settingsPending = !StoreSettings();
    if (_playerDataPending && _currentPlayerDataManifest) _playerDataPending = !StorePlayerData();
    NoteSaved();
}

void GameManager::AddPoppedBalloon(std::shared_ptr<BalloonEventAction> action) {
    if (_currentPlayerDataManifest && _currentPlayerDataManifest->BalloonCount() < PlayerDataManifest::MaxBalloonCount)
        _currentPlayerDataManifest->SetBalloonCount(_currentPlayerDataManifest->BalloonCount() + 1);
    if (BalloonEvent.HasSubscribers()) BalloonEvent.Raise(action);
}

void GameManager::BalloonStartLeak(std::shared_ptr<BalloonEventAction> action) {
    if (BalloonEvent.HasSubscribers()) BalloonEvent.Raise(action);
}

void GameManager::ExitApplication() {
    Application::Quit();
}

void GameManager::OnApplicationPause() {
    if (_status == InitializationStatus::READY) SavePlayerSaves();
}

void GameManager::OnApplicationQuit() {
    SerializeSingleton<GameManager>::OnApplicationQuit();
    if (_status == InitializationStatus::READY) SavePlayerSaves();
}

void GameManager::SetCameraPixelShader(CameraShader* value) {
    _cameraPixelShader.Reset(value);
}

void GameManager::SetCameraShake(PerlinShake* value) {
    _cameraShake.Reset(value);
}

void GameManager::Pause(bool paused) {
    CameraShader* shader = _cameraPixelShader.Get();
    if (!shader)
        Log::Warning("[GameManager] No CameraPixelShader is set: the pause goes on without the pixelation.");
    // The tweens may outlive this component (they belong to its object).
    Ref<GameManager> self(this);
    auto updatePixels = [self](float val, float ratio) {
        if (GameManager* gm = self.Get()) gm->UpdateMaterialPixelValue(val, ratio);
    };
    if (paused) {
        UpdateMaterialPixelValue(PlayPixelResolution, 0);
        if (shader) shader->SetEnabled(true);
        Tween::Value(GetSceneObject(), PlayPixelResolution, PausedPixelResolution, PauseSeconds,
                     updatePixels);
        ModifyTime(0.01f);
    } else {
        UpdateMaterialPixelValue(PausedPixelResolution, 0);
        Tween::Value(GetSceneObject(), PausedPixelResolution, PlayPixelResolution, PauseSeconds, updatePixels)
            .OnComplete([self] {
                if (GameManager* gm = self.Get())
                    if (CameraShader* s = gm->CameraPixelShader()) s->SetEnabled(false);
            });
        ModifyTime(1);
    }
}

void GameManager::ModifyTime(float endValue) {
    Ref<GameManager> self(this);
    Tween::Value(GetSceneObject(), Time::TimeScale(), endValue, PauseSeconds, [self](float val, float ratio) {
        if (GameManager* gm = self.Get()) gm->UpdateTimeValue(val, ratio);
    });
}

void GameManager::UpdateMaterialPixelValue(float val, float) {
    CameraShader* shader = _cameraPixelShader.Get();
    if (shader && shader->Mat()) shader->Mat()->SetFloat("_PixelResolution", val);
}

void GameManager::UpdateTimeValue(float val, float) {
    Time::SetTimeScale(val);
}

void GameManager::PlayCameraShake() {
    if (PerlinShake* shake = _cameraShake.Get())
        shake->PlayShake();
    else
        Log::Warning("[GameManager] No CameraShake is set: nothing to shake.");
}

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("_appSettings", &GameManager::_appSettings)
        .Field("_levelingController", &GameManager::_levelingController)
        .Field("_playerSaveSlotMaxCount", &GameManager::_playerSaveSlotMaxCount, {0, double(PlayerData::MaxSlots)})
        .Method("ExitApplication", &GameManager::ExitApplication)
        .Event("BalloonEvent", &GameManager::BalloonEvent);
}
