/*
 * Keeps the list of save slots in step with the slot being played and with the leveling
 * controller. LoadPlayerData comes first: it fills the list and picks the current slot.
 * DeployCurrentPlayerData then pushes level and experience out to the controller, and
 * UpdateCurrentPlayerData pulls them back before each store. The current slot is the same object
 * as its entry in the list, so changes to it are what SavePlayerSaves writes.
 */
#include "core/SaveSlots.h"

#include <algorithm>
#include <string>

#include "core/SaveFiles.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "progression/LevelingController.h"

void SaveSlots::LoadPlayerData(std::int32_t slotCount) {
    const std::string path = _files.PlayerDataFilePath();
    std::shared_ptr<PlayerData> loaded;
    if (PlayerData::FileExists(path)) {
        std::string unreadable;
        loaded = PlayerData::LoadFromFile(path, &unreadable);
        // Has to precede the SavePlayerSaves calls below, which would otherwise write new slots
        // over a file that could not be read.
        _files.HoldPlayerDataFile(unreadable);
        // Null entries go first, as the look-ups and comparisons on the list dereference its
        // entries without a check.
        if (loaded) std::erase(loaded->PlayerDataManifests(), nullptr);
        if (!loaded)
            Log::Warning("[GameManager] Starting with new save slots: '" + path + "' could not be read.");
        else if (loaded->PlayerDataManifests().empty()) {
            // An empty list counts as no file: LoadLatestSave would dereference the end iterator.
            Log::Warning("[GameManager] Starting with new save slots: '" + path + "' holds none.");
            loaded.reset();
        }
    }
    if (loaded) {
        _playerDataManifests = std::move(loaded);
        LoadLatestSave();
    } else {
        _playerDataManifests = std::make_shared<PlayerData>();
        // The current slot has to be set before SavePlayerSaves, which stores nothing without one.
        _currentPlayerDataManifest = CreateNewSave();
        SavePlayerSaves();
    }
    // With 1 slot loaded and 3 wanted, two are added and stored in one save. A negative count is
    // taken as 0, and slots beyond the wanted number are kept.
    const std::size_t wanted = std::size_t(std::clamp<std::int32_t>(slotCount, 0, PlayerData::MaxSlots));
    if (_playerDataManifests->PlayerDataManifests().size() < wanted) {
        while (_playerDataManifests->PlayerDataManifests().size() < wanted)
            CreateNewSave();
        SavePlayerSaves();
    }
}

void SaveSlots::LoadLatestSave() {
    const auto& slots = _playerDataManifests->PlayerDataManifests();
    // New and reset slots carry timestamp 0, so a slot stored since then wins over them.
    auto latest = std::max_element(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
        return a->LastModifiedTimestamp() < b->LastModifiedTimestamp(); // the first of equals stays
    });
    _currentPlayerDataManifest = *latest;
    DeployCurrentPlayerData();
}

// The number is one above the largest: slots 1 and 4 give 5 and "save5.sav", and the gap is not
// filled. The slot joins the list here, but making it current and storing it are left to the
// caller.
std::shared_ptr<PlayerDataManifest> SaveSlots::CreateNewSave() {
    auto& slots = _playerDataManifests->PlayerDataManifests();
    std::int32_t largest = 0;
    for (const auto& slot : slots)
        largest = std::max(largest, slot->SaveNumber());
    std::int32_t number = largest + 1;
    if (largest >= PlayerDataManifest::MaxSaveNumber) {
        // Numbers have run out at the top (only a crafted file gets here): take the lowest free one.
        number = 1;
        // A list of n slots cannot cover all of 1 to n + 1, so the search ends.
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

std::shared_ptr<PlayerDataManifest> SaveSlots::GetSaveByIndex(int saveIndex) const {
    if (!_playerDataManifests) return nullptr;
    for (const auto& slot : _playerDataManifests->PlayerDataManifests())
        if (slot->SaveNumber() == saveIndex) return slot;
    return nullptr;
}

// To keep progress in the slot being left, save before this call: the controller's level and
// experience are replaced by the new slot's. An unknown number changes nothing.
void SaveSlots::LoadSave(int saveIndex) {
    std::shared_ptr<PlayerDataManifest> slot = GetSaveByIndex(saveIndex);
    if (!slot) {
        Log::Warning("[GameManager] There is no save slot " + std::to_string(saveIndex) + ".");
        return;
    }
    _currentPlayerDataManifest = std::move(slot);
    DeployCurrentPlayerData();
}

// Without a controller or a current slot nothing is handed over and no event is raised.
void SaveSlots::DeployCurrentPlayerData() {
    ::LevelingController* leveling = _levelingController.Get();
    if (!leveling || !_currentPlayerDataManifest) return;
    leveling->SetCurrentLevel(_currentPlayerDataManifest->Level());
    leveling->SetCurrentXP(_currentPlayerDataManifest->Experience());
    if (_balloonEvent.HasSubscribers()) _balloonEvent.Raise(nullptr);
    leveling->Initiate();
}

void SaveSlots::ResetSave(const std::shared_ptr<PlayerDataManifest>& playerDataManifest) {
    if (!playerDataManifest) {
        Log::Warning("[GameManager] ResetSave needs a save slot.");
        return;
    }
    playerDataManifest->SetLevel(1);
    playerDataManifest->SetExperience(0);
    playerDataManifest->SetTotalPlayedTime(0);
    playerDataManifest->SetLastModifiedTimestamp(0);
    playerDataManifest->SetBalloonCount(0);
    // The current slot has to be deployed again, or the next UpdateCurrentPlayerData would copy
    // the controller's old level and experience back over the reset.
    if (playerDataManifest == _currentPlayerDataManifest) {
        DeployCurrentPlayerData();
        if (_balloonEvent.HasSubscribers()) _balloonEvent.Raise(nullptr);
    }
}

// Needs a current slot, which SavePlayerSaves checks before calling. Without a controller only the
// timestamp moves.
void SaveSlots::UpdateCurrentPlayerData() {
    _currentPlayerDataManifest->SetLastModifiedTimestamp(Clock::Now().ticks);
    if (const ::LevelingController* leveling = _levelingController.Get()) {
        _currentPlayerDataManifest->SetLevel(leveling->CurrentLevel());
        _currentPlayerDataManifest->SetExperience(leveling->CurrentXP());
    }
}

void SaveSlots::SavePlayerSaves() {
    if (!_playerDataManifests || !_currentPlayerDataManifest || !_appSettings) {
        Log::Warning("[GameManager] There are no save slots to store yet.");
        return;
    }
    UpdateCurrentPlayerData();
    _files.SavePlayerData(*_playerDataManifests, _settings.get());
}

bool SaveSlots::CheckPlayerDataIsLoaded(const std::shared_ptr<PlayerDataManifest>& data) const {
    return data && data == _currentPlayerDataManifest;
}
