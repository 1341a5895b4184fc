#include "balloons/BalloonBoom.h"

#include "balloons/BalloonReport.h"
#include "core/GameManager.h"
#include "progression/LevelingController.h"
#include "platform/physics/Collider2D.h"
#include "playfield/pool/PoolManager.h"

void BalloonBoom::HitEvent(Object*, const EventArgs&) {
    if (_status != ActionStatus::IDLE) return;
    _status = ActionStatus::RUNNING;
    PlayPopEffect();
    BalloonReport::AddToMultiplier();
    if (GameManager* gm = GameManager::Instance()) gm->PlayCameraShake();
    BlastBalloons();
    BalloonReport::AddXP(BalloonReport::PopExperience);
    BalloonReport::Popped(BalloonType::BOOM, BalloonTransform());
    _status = ActionStatus::IDLE;
    PoolManager::Despawn(&GetSceneObject());
}

void BalloonBoom::BlastBalloons() {
    // Nested explosions despawn balloons of this list; their colliders stay valid until the frame
    // ends, and their actions are no longer IDLE, so they ignore the hit.
    LevelingController* leveling = nullptr;
    for (Collider2D* neighbour : FindNeighbours()) {
        // Looked up once for the loop, and again only while there is none.
        if (leveling || (leveling = BalloonReport::Leveling())) leveling->AddToMultiplier();
        // One a nested explosion has popped is out of play: its actions ended with it, so a hit
        // would do nothing, and the lookup is most of the cost of a neighbour late in a chain.
        const SceneObject& balloon = neighbour->GetSceneObject();
        if (!balloon.ActiveInHierarchy()) continue;
        if (auto* action = balloon.GetComponent<BalloonPopAction>()) action->HitEvent(nullptr, EventArgs::Empty);
    }
}
