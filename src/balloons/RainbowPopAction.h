#pragma once
// The rainbow balloon: it bursts with its effect (no push), raises the combo multiplier and sends
// out its rainbows, the first away from the balloon's side of x = 0 and each further one the other
// way, then earns 100 experience, reports a RAINBOW POP and goes back to its pool.
#include <cstdint>

#include "balloons/BalloonPopAction.h"
#include "platform/base/Math.h"
#include "playfield/pool/PoolByName.h"

class RainbowPopAction : public BalloonPopAction {
public:
    // How far to the side a rainbow runs.
    static constexpr float RainbowLength = 10;

    void HitEvent(Object* obj, const EventArgs& args) override;
    // Spawns a "Rainbow" at the world origin and lets it grow from `startPosition` to `endPosition`;
    // without a rainbow pool nothing happens.
    void PlayRainbow(Vec3 startPosition, Vec3 endPosition);

    static void Reflect(TypeBuilder<RainbowPopAction>& t);

    void OnCreate() override;

private:
    std::int32_t _numberOfRainbows = 1;
    PoolByName _rainbows;
};
