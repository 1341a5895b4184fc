/*
 * Turns calls from balloon actions into calls on the game manager or its leveling controller. Both
 * are looked up again on each call and no pointer to them is kept, so a call made while either is
 * absent simply does nothing.
 */
#include "balloons/BalloonReport.h"

#include <memory>

#include "core/BalloonEventAction.h"
#include "core/GameManager.h"
#include "platform/scene/Transform.h"

namespace {
std::shared_ptr<BalloonEventAction> MakeRecord(BalloonEvent what, BalloonType type, Transform& balloon) {
    auto record = std::make_shared<BalloonEventAction>();
    // The position is stored beside the transform because a pooled balloon's transform can move on
    // to another use while a listener still holds the record.
    record->SetEventAction(what);
    record->SetPosition(balloon.GetPosition());
    record->SetT(&balloon);
    record->SetType(type);
    return record;
}

LevelingController* Leveling() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LevelingController() : nullptr;
}
} // namespace

namespace BalloonReport {
void Popped(BalloonType type, Transform& balloon) {
    if (GameManager* gm = GameManager::Instance())
        gm->AddPoppedBalloon(MakeRecord(BalloonEvent::POP, type, balloon));
}

void LeakStarted(Transform& balloon) {
    if (GameManager* gm = GameManager::Instance())
        gm->BalloonStartLeak(MakeRecord(BalloonEvent::LEAK, BalloonType::DEFAULT, balloon));
}

void AddXP(int amount) {
    // The amount is passed on unmultiplied; the combo multiplier is applied by the controller, so
    // callers must not apply it themselves.
    if (LevelingController* leveling = Leveling()) leveling->AddToXP(amount);
}

void AddToMultiplier() {
    if (LevelingController* leveling = Leveling()) leveling->AddToMultiplier();
}
} // namespace BalloonReport
