#include "balloons/BalloonBoom.h"

#include <cstddef>
#include <vector>

#include "balloons/BalloonReport.h"
#include "core/GameManager.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "playfield/pool/PoolManager.h"

// An explosion under way and the neighbours it has yet to hit.
struct BalloonBoom::Blast {
    BalloonBoom* boom = nullptr;
    std::vector<Collider2D*> neighbours;
    std::size_t next = 0;
};

// The explosions under way, the one whose neighbours are being hit on top. Kept from chain to chain,
// lists and all, so that a chain after the first allocates nothing. A chain started while another
// runs (by whatever listens to a pop) goes on top and ends before the other resumes.
class BalloonBoom::Chain {
public:
    static Chain& Current() {
        static Chain chain;
        return chain;
    }

    void Run(BalloonBoom& first) {
        const std::size_t base = _depth;
        Begin(first);
        while (_depth > base)
            Step();
    }

private:
    void Begin(BalloonBoom& boom) {
        if (!boom.Ignite()) return;
        if (_depth == _blasts.size()) _blasts.emplace_back();
        Blast& blast = _blasts[_depth++];
        blast.boom = &boom;
        blast.next = 0;
        boom.FindNeighbours(blast.neighbours);
    }

    // Hits the top explosion's next neighbour, or ends the explosion when none is left.
    void Step() {
        Blast& top = _blasts[_depth - 1];
        if (top.next == top.neighbours.size()) {
            BalloonBoom& boom = *top.boom;
            --_depth;
            boom.Finish();
            return;
        }
        Collider2D* neighbour = top.neighbours[top.next++];
        BalloonReport::AddToMultiplier();
        // One an explosion earlier in the chain has popped is out of play: its actions ended with it.
        const SceneObject& balloon = neighbour->GetSceneObject();
        if (!balloon.ActiveInHierarchy()) return;
        auto* action = balloon.GetComponent<BalloonPopAction>();
        if (!action) return;
        if (auto* boom = dynamic_cast<BalloonBoom*>(action))
            Begin(*boom);
        else
            action->HitEvent(nullptr, EventArgs::Empty);
    }

    std::vector<Blast> _blasts;
    std::size_t _depth = 0;
};

void BalloonBoom::HitEvent(Object*, const EventArgs&) {
    Chain::Current().Run(*this);
}

bool BalloonBoom::Ignite() {
    if (_status != ActionStatus::IDLE) return false;
    _status = ActionStatus::RUNNING;
    PlayPopEffect();
    BalloonReport::AddToMultiplier();
    if (GameManager* gm = GameManager::Instance()) gm->PlayCameraShake();
    return true;
}

void BalloonBoom::Finish() {
    BalloonReport::AddXP(BalloonReport::PopExperience);
    BalloonReport::Popped(BalloonType::BOOM, BalloonTransform());
    _status = ActionStatus::IDLE;
    PoolManager::Despawn(&GetSceneObject());
}
