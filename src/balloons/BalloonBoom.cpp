#include "balloons/BalloonBoom.h"

#include <cstddef>
#include <vector>

#include "balloons/BalloonReport.h"
#include "core/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"
#include "playfield/pool/PoolManager.h"

// An explosion under way: its neighbours are those of the chain's list from `start` to `end`, and
// those from `next` on have yet to be hit.
struct BalloonBoom::Blast {
    BalloonBoom* boom;
    std::size_t start, next, end;
};

// The explosions under way, the one whose neighbours are being hit on top, and their neighbours end
// to end in the same order. Kept from chain to chain, so that a chain no larger than one before
// allocates nothing. A chain started while another runs (by whatever listens to a pop) goes on top
// and ends before the other resumes.
class BalloonBoom::Chain {
public:
    static Chain& Current() {
        static Chain chain;
        return chain;
    }

    void Run(BalloonBoom& first) {
        const std::size_t base = _blasts.size();
        Begin(first);
        while (_blasts.size() > base)
            Step();
    }

private:
    void Begin(BalloonBoom& boom) {
        if (!boom.Ignite()) return;
        boom.FindNeighbours(_found);
        const std::size_t start = _neighbours.size();
        _neighbours.insert(_neighbours.end(), _found.begin(), _found.end());
        _blasts.push_back({&boom, start, start, _neighbours.size()});
    }

    // Hits the top explosion's next neighbour, or ends the explosion when none is left.
    void Step() {
        Blast& top = _blasts.back();
        if (top.next == top.end) {
            BalloonBoom& boom = *top.boom;
            _neighbours.resize(top.start);
            _blasts.pop_back();
            boom.Finish();
            return;
        }
        Collider2D* neighbour = _neighbours[top.next++];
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
    std::vector<Collider2D*> _neighbours;
    std::vector<Collider2D*> _found; // one explosion's, before it joins the list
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
