#include "balloons/Neighbours.h"

#include <algorithm>
#include <memory>

#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
// By pointer, so that a list in use stays where it is when a deeper one is added.
std::vector<std::unique_ptr<std::vector<Collider2D*>>> lists;
std::size_t depth = 0;

// Room for a crowded neighbourhood from the start, rather than growing in steps during a chain.
constexpr std::size_t FirstCapacity = 128;

std::vector<Collider2D*>& Borrow() {
    if (depth == lists.size()) {
        lists.push_back(std::make_unique<std::vector<Collider2D*>>());
        lists.back()->reserve(FirstCapacity);
    }
    return *lists[depth++];
}
} // namespace

Neighbours::Neighbours(const SceneObject& balloon, Vec2 centre, float radius) : _list(Borrow()) {
    // The query fills the list with every collider on the layer, the balloon's own included.
    Physics2D::OverlapCircleAll(centre, radius, LayerMask::Of(balloon.GetLayer()), _list);
    std::erase_if(_list, [&balloon](const Collider2D* c) { return &c->GetSceneObject() == &balloon; });
}

Neighbours::~Neighbours() {
    _list.clear();
    --depth;
}
