#include "balloons/Neighbours.h"

#include "platform/base/LayerMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
std::vector<Collider2D*> found; // one query's answer, the balloon's own collider included
} // namespace

Neighbours::Neighbours(const SceneObject& balloon, Vec2 centre, float radius) : _from(_stack.size()) {
    Physics2D::OverlapCircleAll(centre, radius, LayerMask::Of(balloon.GetLayer()), found);
    for (Collider2D* c : found) {
        const SceneObject& object = c->GetSceneObject();
        if (&object == &balloon) continue;
        // Walking the list reads every neighbour's object: asked for together, the loads overlap.
        __builtin_prefetch(&object);
        _stack.push_back(c);
    }
    _to = _stack.size();
}

Neighbours::~Neighbours() {
    _stack.resize(_from);
}
