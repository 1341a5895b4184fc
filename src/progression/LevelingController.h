#pragma once
// Turns experience into player levels and runs the combo multiplier. The game manager adds it to its
// own object at start-up and copies the current save slot's level and experience in and out; the
// controller writes no file. Its events carry the controller as sender; listeners read its properties.
// Setting a property only stores the value: nothing is recomputed or raised.
#include <cstdint>

#include "data/PlayerDataManifest.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class LevelingController : public Component {
public:
    using Notification = Event<LevelingController*, const EventArgs&>;

    // At Initiate and once per level gained, after the new XpToLevel is set.
    Notification OnLevelChange;
    Notification OnComboStarted;
    Notification OnComboEnded;
    // After experience was added, before any level-up.
    Notification OnXpAdded;

    // Levels stop rising, and experience growing, where a save slot still holds them: what the game
    // stores it must read back.
    static constexpr std::int64_t MaxLevel = PlayerDataManifest::MaxLevel;
    static constexpr float MaxExperience = PlayerDataManifest::MaxExperience;

    std::int64_t CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(std::int64_t value) { _currentLevel = value; }
    float CurrentXP() const { return _currentXP; }
    void SetCurrentXP(float value) { _currentXP = value; }
    float XpToLevel() const { return _xpToLevel; }
    void SetXpToLevel(float value) { _xpToLevel = value; }
    float NormalizedLevelCompletion() const { return _currentXP / _xpToLevel; }
    std::int32_t Multiplier() const { return _multiplier; }
    void SetMultiplier(std::int32_t value) { _multiplier = value; }
    std::int32_t MaxMultiplier() const { return _maxMultiplier; }
    void SetMaxMultiplier(std::int32_t value) { _maxMultiplier = value; }
    float MultiplierTimeSecs() const { return _multiplierTimeSecs; }
    void SetMultiplierTimeSecs(float value) { _multiplierTimeSecs = value; }
    // Share of the combo window left while a combo runs, else 0.
    float ComboNormalizedTimeLeft() const {
        return _comboActive ? multiplierTimer / _multiplierTimeSecs : 0.f;
    }

    void OnStart() override { Initiate(); }

    // Recomputes XpToLevel for CurrentLevel and raises OnLevelChange.
    void Initiate();
    // Adds newXP times the multiplier, then applies every level-up it allows.
    void AddToXP(int newXP);
    // Raises the multiplier by one (up to MaxMultiplier) and restarts the combo window.
    void AddToMultiplier();
    void LevelUp();
    // The experience needed to complete `level` on its own (not a running total).
    float TotalXpForLevel(std::int64_t level) const;
    // Rounds to tens below 1000, hundreds below 10000, else thousands; halves go to the even side.
    static float RoundXP(float xpToLevel);
    // Counts the combo window down in scaled game time; started by AddToMultiplier.
    Task StartCombo();
    // Level 1, no experience, multiplier 1, no combo; then Initiate.
    void ResetLevel();

    static void Reflect(TypeBuilder<LevelingController>& t);

private:
    std::int64_t _xpBase = 100;
    std::int64_t _currentLevel = 1;
    float _scale = 1.5f;
    float _xpToLevel = 0;
    float _currentXP = 0;
    std::int32_t _multiplier = 1;
    bool _comboActive = false;
    std::int32_t _maxMultiplier = 12;
    float _multiplierTimeSecs = 3.0f;
    float multiplierTimer = 0;
};
