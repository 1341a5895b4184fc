#pragma once
// A part of the running game that the player's settings reach: a component on the object tagged
// "Managers" overrides the setters of what it takes (the balloon and the cloud spawner their limit,
// the clock its real-time choice) and leaves the others doing nothing. Applying the settings needs
// this alone, so the game core depends on neither the spawners nor the clock.
#include <cstdint>

class SettingsTarget {
public:
    virtual void SetMaxBalloons(std::int32_t) {}
    virtual void SetMaxClouds(std::int32_t) {}
    virtual void SetRealTime(bool) {}

protected:
    ~SettingsTarget() = default;
};
