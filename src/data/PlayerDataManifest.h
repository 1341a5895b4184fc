#pragma once
// One save slot. Held by shared pointer: the game manager's current slot and the save-slot screen
// refer to the very object in the player data's list.
#include <cstdint>
#include <string>

#include "platform/base/DateTime.h"

class PlayerDataManifest {
public:
    // What a real player can reach; a stored slot outside these is damage.
    static constexpr std::int32_t MaxSaveNumber = 1'000'000;
    static constexpr std::int64_t MaxLevel = 1'000'000;
    static constexpr float MaxExperience = 1e12f;
    static constexpr std::int64_t MaxBalloonCount = 1'000'000'000'000;
    static constexpr std::int64_t MaxTotalPlayedTime = 1'000'000'000'000'000; // ms, some 30,000 years
    static constexpr std::int64_t MaxTimestamp = DateTime::MaxTicks;
    static constexpr std::size_t MaxTextLength = 1024;

    const std::string& Title() const { return _title; }
    void SetTitle(std::string value) { _title = std::move(value); }
    // Stored only; the game neither sets nor reads it.
    const std::string& Description() const { return _description; }
    void SetDescription(std::string value) { _description = std::move(value); }
    // Stored only; the game neither sets nor reads it.
    const std::string& CoverImageUrl() const { return _coverImageUrl; }
    void SetCoverImageUrl(std::string value) { _coverImageUrl = std::move(value); }
    // Stored only: no file of this name is written.
    const std::string& FileName() const { return _fileName; }
    void SetFileName(std::string value) { _fileName = std::move(value); }
    // 1 for the first slot; unique in the list.
    std::int32_t SaveNumber() const { return _saveNumber; }
    void SetSaveNumber(std::int32_t value) { _saveNumber = value; }
    // Milliseconds.
    std::int64_t TotalPlayedTime() const { return _totalPlayedTime; }
    void SetTotalPlayedTime(std::int64_t value) { _totalPlayedTime = value; }
    // Local date and time of the last store as the current slot, in DateTime ticks; 0 when never.
    std::int64_t LastModifiedTimestamp() const { return _lastModifiedTimestamp; }
    void SetLastModifiedTimestamp(std::int64_t value) { _lastModifiedTimestamp = value; }
    std::int64_t BalloonCount() const { return _balloonCount; }
    void SetBalloonCount(std::int64_t value) { _balloonCount = value; }
    std::int64_t Level() const { return _level; }
    void SetLevel(std::int64_t value) { _level = value; }
    float Experience() const { return _experience; }
    void SetExperience(float value) { _experience = value; }

    // What is out of range in this slot, or "".
    std::string Problem() const;

    // "07m:05s" below one hour, else "02h:15m"; whole days are not shown.
    std::string FormattedTotalPlayedTime() const;
    // Short date and long time in the user's locale.
    std::string FormattedLastModifiedTimestamp() const;

    template <class Archive>
    void Serialize(Archive& ar) {
        ar(_title, _description, _coverImageUrl, _fileName, _saveNumber, _totalPlayedTime,
           _lastModifiedTimestamp, _balloonCount, _level, _experience);
    }

private:
    std::string _title;
    std::string _description;
    std::string _coverImageUrl;
    std::string _fileName;
    std::int32_t _saveNumber = 0;
    std::int64_t _totalPlayedTime = 0;
    std::int64_t _lastModifiedTimestamp = 0;
    std::int64_t _balloonCount = 0;
    std::int64_t _level = 1;
    float _experience = 0;
};
