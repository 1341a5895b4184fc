#pragma once
// The content of the player data file: every save slot, in the order they were created. Owns the
// slots; an empty list means no slot was ever stored.
#include <memory>
#include <string>
#include <vector>

#include "data/BaseSettingModel.h"
#include "data/PlayerDataManifest.h"

class PlayerData : public BaseSettingModel<PlayerData> {
public:
    using Manifests = std::vector<std::shared_ptr<PlayerDataManifest>>;

    Manifests& PlayerDataManifests() { return _playerDataManifests; }
    const Manifests& PlayerDataManifests() const { return _playerDataManifests; }
    void SetPlayerDataManifests(Manifests value) { _playerDataManifests = std::move(value); }

    // More slots than any player makes; a file with more is damaged.
    static constexpr std::size_t MaxSlots = 1000;

    template <class Archive>
    void Serialize(Archive& ar) {
        ar(_playerDataManifests);
    }
    // The first slot out of range, too many slots or a save number used twice, or "".
    std::string Problem() const;

private:
    Manifests _playerDataManifests;
};
