#pragma once
// The player data: every save slot, the current one, and the save-slot operations. Loading or
// resetting the current slot hands its level and experience to the leveling controller and raises
// the balloon event with null, so that what is shown refreshes.
#include <cstdint>
#include <memory>

#include "core/BalloonEventAction.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManifest.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"

class AppSettingsModel;
class LevelingController;
class SaveFiles;
class SettingModel;

class SaveSlots {
public:
    using BalloonEventType = Event<const std::shared_ptr<BalloonEventAction>&>;

    // `settings` are stored along with the slots when their last store failed.
    SaveSlots(const std::shared_ptr<AppSettingsModel>& appSettings, SaveFiles& files,
              const std::shared_ptr<SettingModel>& settings, const Ref<LevelingController>& leveling,
              BalloonEventType& balloonEvent)
        : _appSettings(appSettings), _files(files), _settings(settings), _levelingController(leveling),
          _balloonEvent(balloonEvent) {}

    const std::shared_ptr<PlayerData>& PlayerDataManifests() const { return _playerDataManifests; }
    void SetPlayerDataManifests(std::shared_ptr<PlayerData> value) {
        _playerDataManifests = std::move(value);
    }
    // Always one element of PlayerDataManifests once loaded; null before.
    const std::shared_ptr<PlayerDataManifest>& CurrentPlayerDataManifest() const {
        return _currentPlayerDataManifest;
    }

    // Loads the slots file (new slots when it cannot be read) and fills it up to `slotCount` slots.
    void LoadPlayerData(std::int32_t slotCount);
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

private:
    const std::shared_ptr<AppSettingsModel>& _appSettings;
    SaveFiles& _files;
    const std::shared_ptr<SettingModel>& _settings;
    const Ref<LevelingController>& _levelingController;
    BalloonEventType& _balloonEvent;
    std::shared_ptr<PlayerData> _playerDataManifests;
    std::shared_ptr<PlayerDataManifest> _currentPlayerDataManifest;
};
