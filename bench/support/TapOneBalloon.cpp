/*
 * Gathers the balloons, picks one by random index and fires its relay directly, without a touch
 * position.
 */
#include "support/TapOneBalloon.h"

#include <vector>

#include "balloons/Balloon.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "platform/base/Random.h"
#include "platform/scene/Engine.h"

void TapOneBalloon() {
    // Static, so its storage is kept from one tap to the next.
    static std::vector<Balloon*> balloons;
    balloons.clear();
    Engine::Current().FindObjectsOfType(balloons);
    if (balloons.empty()) return;
    Balloon* b = balloons[std::size_t(Random::Range(0, int(balloons.size())))];
    if (auto* relay = b->GetComponent<BalloonColliderHitEvent>()) relay->HitAction(nullptr);
}
