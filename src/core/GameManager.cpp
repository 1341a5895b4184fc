/*
 * Brings the game core up step by step and uses the READY status as the gate for storing progress.
 * Pops and XP gains both lead to ProgressChanged, which notes the time with the debounce; OnUpdate
 * asks the debounce each frame and saves when it is due. Application pause and quit save without
 * waiting for it.
 */
#include "core/GameManager.h"

#include <vector>

#include "data/SettingsTarget.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"

Task GameManager::Initialize() {
    // The status turns INITIALIZING before the first wait, so a second call during loading ends
    // here and adds no second leveling controller.
    if (_status == InitializationStatus::INITIALIZING || _status == InitializationStatus::READY) co_return;
    // Leaves the status at DISABLED, so Initialize can be called again once app settings are set.
    if (!_appSettings) {
        // Without file names and combo limits there is nothing to start from.
        Log::Error("[GameManager] The game cannot start: it has no app settings (the configuration "
                   "'AppSettings' is missing or broken).");
        co_return;
    }
    _status = InitializationStatus::INITIALIZING;
    _files.ClaimDataFolder();
    _levelingController.Reset(GetSceneObject().AddComponent<::LevelingController>());
    _xpAdded = _levelingController->OnXpAdded.Listen(this, &GameManager::XpAdded);
    // The manager may be destroyed while the settings load. The Ref is then empty, and it is
    // checked before any member is touched again.
    Ref<GameManager> self(this);
    co_await LoadSettings();
    if (!self) co_return;
    if (::LevelingController* leveling = _levelingController.Get()) {
        leveling->SetMaxMultiplier(_appSettings->MaxComboMultiplier());
        leveling->SetMultiplierTimeSecs(float(_appSettings->ComboTimer()));
    }
    LoadPlayerData();
    GetSceneObject().MarkKeepAcrossScenes();
    // Set last: until now progress changes, updates, application pause and quit skip the save, so
    // they can't store slots that are still being loaded.
    _status = InitializationStatus::READY;
}

Task GameManager::LoadSettings() {
    Ref<GameManager> self(this);
    co_await NextFrame{};
    if (!self || !_appSettings) co_return;
    _settingsStore.LoadSettings();
}

void GameManager::ApplySettings() {
    const std::shared_ptr<SettingModel>& settings = Settings();
    if (!settings) {
        Log::Warning("[GameManager] There are no settings to apply yet.");
        return;
    }
    AudioListener::SetVolume(settings->Volume());
    // The volume is already applied here, so a scene without the tagged object still gets it.
    SceneObject* managers = Engine::Current().FindWithTag("Managers");
    if (!managers) {
        Log::Warning(
            "[GameManager] No object tagged Managers: the spawners and the clock keep their settings.");
        return;
    }
    // Each setting takes its own pass, so all targets have the balloon maximum before the first
    // one gets the cloud maximum.
    std::vector<SettingsTarget*> targets;
    managers->GetComponents(targets);
    for (SettingsTarget* target : targets)
        target->SetMaxBalloons(settings->MaxBalloonAmount());
    for (SettingsTarget* target : targets)
        target->SetMaxClouds(settings->MaxCloudAmount());
    for (SettingsTarget* target : targets)
        target->SetRealTime(settings->RealtimeDayNightCycle());
}

void GameManager::AddPoppedBalloon(std::shared_ptr<BalloonEventAction> action) {
    const std::shared_ptr<PlayerDataManifest>& current = CurrentPlayerDataManifest();
    // The count stops at MaxBalloonCount; a pop beyond it is still passed on and still asks for a
    // save.
    if (current && current->BalloonCount() < PlayerDataManifest::MaxBalloonCount)
        current->SetBalloonCount(current->BalloonCount() + 1);
    ProgressChanged();
    // Raised after the count, so listeners that read the current slot see the new total.
    if (BalloonEvent.HasSubscribers()) BalloonEvent.Raise(action);
}

void GameManager::BalloonStartLeak(std::shared_ptr<BalloonEventAction> action) {
    // A leak changes no count and asks for no save; that happens when the balloon is reported as
    // popped.
    if (BalloonEvent.HasSubscribers()) BalloonEvent.Raise(action);
}

void GameManager::ExitApplication() {
    Application::Quit();
}

void GameManager::ProgressChanged() {
    // Changes before READY are not noted, so loading itself doesn't trigger an autosave.
    if (_status == InitializationStatus::READY) _autosave.Changed(Time::RealtimeAsDouble());
}

void GameManager::OnUpdate() {
    if (_status == InitializationStatus::READY && _autosave.Due(Time::RealtimeAsDouble())) SavePlayerSaves();
}

void GameManager::OnApplicationPause() {
    if (_status == InitializationStatus::READY) SavePlayerSaves();
}

void GameManager::OnApplicationQuit() {
    SerializeSingleton<GameManager>::OnApplicationQuit();
    if (_status == InitializationStatus::READY) SavePlayerSaves();
}

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("_appSettings", &GameManager::_appSettings)
        .Field("_levelingController", &GameManager::_levelingController)
        .Field("_playerSaveSlotMaxCount", &GameManager::_playerSaveSlotMaxCount,
               {0, double(PlayerData::MaxSlots)})
        .Method("ExitApplication", &GameManager::ExitApplication)
        .Event("BalloonEvent", &GameManager::BalloonEvent);
}
