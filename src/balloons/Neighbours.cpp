#include "balloons/Neighbours.h"

#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
std::vector<Collider2D*> stack; // every list in use, outermost first
std::vector<Collider2D*> found; // one query's answer, the balloon's own collider included
} // namespace

Collider2D* Neighbours::Iterator::operator*() const {
    return stack[_at];
}

Neighbours::Neighbours(const SceneObject& balloon, Vec2 centre, float radius) : _from(stack.size()) {
    Physics2D::OverlapCircleAll(centre, radius, LayerMask::Of(balloon.GetLayer()), found);
    for (Collider2D* c : found)
        if (&c->GetSceneObject() != &balloon) stack.push_back(c);
    _to = stack.size();
}

Neighbours::~Neighbours() {
    stack.resize(_from);
}
