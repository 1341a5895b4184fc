/*
 * Judges a save list as a whole once its bytes are decoded: Load in BaseSettingModel rejects the
 * data when the text returned here is not empty.
 */
#include "data/PlayerData.h"

#include <unordered_set>

std::string PlayerData::Problem() const {
    if (_playerDataManifests.size() > MaxSlots)
        return std::to_string(_playerDataManifests.size()) + " save slots, more than the " +
               std::to_string(MaxSlots) + " allowed";
    // Numbers of the slots passed so far; slots numbered 1, 2, 1 fail at the third.
    std::unordered_set<std::int32_t> numbers;
    for (const auto& slot : _playerDataManifests) {
        if (!slot) continue; // a left-out slot is dropped when the file is used
        if (std::string problem = slot->Problem(); !problem.empty())
            return "save slot " + std::to_string(slot->SaveNumber()) + ": " + problem;
        if (!numbers.insert(slot->SaveNumber()).second)
            return "save number " + std::to_string(slot->SaveNumber()) + " is used twice";
    }
    return {};
}
