#pragma once
// How balloon actions tell the game core what happened: each event gets a fresh record (the balloon's
// kind, what happened, where it was, its transform) handed to the game manager, and experience and
// combo steps go to its leveling controller. Without a game manager (quitting) or before the leveling
// controller exists nothing is reported.
#include "core/BalloonEvent.h"
#include "core/BalloonType.h"

class Transform;

namespace BalloonReport {
// What one balloon's pop earns (a plain pop, an explosion, a rainbow, a finished leak), before the
// combo multiplier.
inline constexpr int PopExperience = 100;

// A POP: counted in the current save slot, then passed to the listeners.
void Popped(BalloonType type, Transform& balloon);
// A LEAK start: passed to the listeners, not counted.
void LeakStarted(Transform& balloon);
// Adds `amount` times the current combo multiplier.
void AddXP(int amount);
void AddToMultiplier();
} // namespace BalloonReport
