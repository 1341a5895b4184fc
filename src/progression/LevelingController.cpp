#include "progression/LevelingController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"

void LevelingController::Initiate() {
    _xpToLevel = TotalXpForLevel(_currentLevel);
    OnLevelChange.Raise(this, EventArgs::Empty);
}

void LevelingController::AddToXP(int newXP) {
    // A 32-bit product, wrapping like the game's integer arithmetic rather than overflowing.
    const auto gained = static_cast<std::int32_t>(std::int64_t(newXP) * _multiplier);
    _currentXP = std::min(_currentXP + float(gained), MaxExperience);
    if (OnXpAdded.HasSubscribers()) OnXpAdded.Raise(this, EventArgs::Empty);
    LevelUp();
}

void LevelingController::AddToMultiplier() {
    // Upper bound checked last, so a maximum below 1 wins instead of being undefined.
    const std::int32_t raised = _multiplier + 1;
    _multiplier = raised < 1 ? 1 : raised > _maxMultiplier ? _maxMultiplier : raised;
    multiplierTimer = _multiplierTimeSecs;
    if (!_comboActive) StartTask(StartCombo());
}

void LevelingController::LevelUp() {
    // Saturates: a level that needs no experience, or the top level, ends the climb.
    while (_xpToLevel <= _currentXP && _xpToLevel > 0 && _currentLevel < MaxLevel) {
        ++_currentLevel;
        _currentXP -= _xpToLevel;
        _xpToLevel = TotalXpForLevel(_currentLevel);
        if (OnLevelChange.HasSubscribers()) OnLevelChange.Raise(this, EventArgs::Empty);
    }
}

float LevelingController::TotalXpForLevel(std::int64_t level) const {
    const float p = float(_xpBase * level);
    const float x = std::pow(p, _scale);
    return RoundXP(x);
}

float LevelingController::RoundXP(float xpToLevel) {
    const float step = xpToLevel < 1000.f ? 10.f : xpToLevel < 10000.f ? 100.f : 1000.f;
    const float q = xpToLevel / step;
    // Half to even, independent of the floating-point rounding mode.
    float whole = std::floor(q);
    const float fraction = q - whole;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.f) != 0.f)) whole += 1.f;
    return step * whole;
}

Task LevelingController::StartCombo() {
    if (_comboActive) co_return;
    _comboActive = true;
    if (OnComboStarted.HasSubscribers()) OnComboStarted.Raise(this, EventArgs::Empty);
    while (multiplierTimer > 0) {
        multiplierTimer = std::max(multiplierTimer - Time::DeltaTime(), 0.f);
        co_await NextFrame{};
    }
    _multiplier = 1;
    if (OnComboEnded.HasSubscribers()) OnComboEnded.Raise(this, EventArgs::Empty);
    _comboActive = false;
}

void LevelingController::ResetLevel() {
    StopAllTasks(); // a countdown left running would end the next combo early and count down twice
    _currentLevel = 1;
    _currentXP = 0;
    _multiplier = 1;
    _comboActive = false;
    Initiate();
}

void LevelingController::Reflect(TypeBuilder<LevelingController>& t) {
    t.Field("_xpBase", &LevelingController::_xpBase)
        .Field("_scale", &LevelingController::_scale)
        .Field("_maxMultiplier", &LevelingController::_maxMultiplier)
        .Field("_multiplierTimeSecs", &LevelingController::_multiplierTimeSecs);
}
