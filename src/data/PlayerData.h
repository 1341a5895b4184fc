#pragma once
// The content of the player data file: every save slot, in the order they were created. Owns the
// slots; an empty list means no slot was ever stored.
#include <memory>
#include <vector>

#include "data/BaseSettingModel.h"
#include "data/PlayerDataManifest.h"

class PlayerData : public BaseSettingModel<PlayerData> {
public:
    using Manifests = std::vector<std::shared_ptr<PlayerDataManifest>>;

    Manifests& PlayerDataManifests() { return _playerDataManifests; }
    const Manifests& PlayerDataManifests() const { return _playerDataManifests; }
    void SetPlayerDataManifests(Manifests value) { _playerDataManifests = std::move(value); }

    template <class Archive>
    void Serialize(Archive& ar) {
        ar(_playerDataManifests);
    }

private:
    Manifests _playerDataManifests;
};
