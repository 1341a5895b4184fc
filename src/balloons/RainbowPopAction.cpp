/*
 * Carries out a rainbow balloon's pop within one HitEvent call, using the inherited status as a
 * guard against nested hits. The pool looked up in OnCreate supplies the rainbows that PlayRainbow
 * launches. The balloon returns to its own pool as the last step, after the reports that still
 * read its transform.
 */
#include "balloons/RainbowPopAction.h"

#include "balloons/BalloonReport.h"
#include "balloons/RainbowCreator.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "playfield/pool/PoolManager.h"

void RainbowPopAction::Reflect(TypeBuilder<RainbowPopAction>& t) {
    t.Field("_numberOfRainbows", &RainbowPopAction::_numberOfRainbows);
}

void RainbowPopAction::OnCreate() {
    BalloonPopAction::OnCreate();
    _rainbows.Find("Rainbow");
}

void RainbowPopAction::HitEvent(Object*, const EventArgs&) {
    // A hit that comes in while this pop is still running is dropped, so it isn't counted twice.
    if (_status != ActionStatus::IDLE) return;
    _status = ActionStatus::RUNNING;
    PlayPopEffect();
    BalloonReport::AddToMultiplier();
    const Vec3 p = BalloonTransform().GetPosition();
    // A balloon at x = 3 sends its first rainbow to x = -7 and a second to 13; at x = -3 they end
    // at 7 and -13. x = 0 counts as the positive side.
    float side = p.x >= 0 ? -RainbowLength : RainbowLength;
    for (std::int32_t i = 0; i < _numberOfRainbows; ++i) {
        PlayRainbow(p, {p.x + side, p.y, p.z});
        side = -side;
    }
    BalloonReport::AddXP(BalloonReport::PopExperience);
    BalloonReport::Popped(BalloonType::RAINBOW, BalloonTransform());
    // Must be IDLE again before the object is pooled: left at RUNNING, the guard above would drop
    // later hits.
    _status = ActionStatus::IDLE;
    PoolManager::Despawn(&GetSceneObject());
}

void RainbowPopAction::PlayRainbow(Vec3 startPosition, Vec3 endPosition) {
    SceneObject* rainbow = _rainbows.Spawn();
    if (!rainbow) return;
    rainbow->GetTransform().SetPosition({0, 0, 0});
    rainbow->GetTransform().SetRotation(0);
    if (auto* creator = rainbow->GetComponent<RainbowCreator>()) {
        creator->CreateBezierCurve(startPosition, endPosition);
        creator->AnimateRainbow();
    }
}
