#pragma once
// Keeps bodies and transforms in step: before a step or a query the world takes what code changed
// (pending colliders, moves, rescaling, re-parenting, layers); after a step the transforms take the
// bodies' poses. Only records whose transforms told of a change are looked at, so a sync after a
// frame in which code moved nothing does nothing.
#include <vector>

#include "platform/physics/detail/BodyBuilder.h"
#include "platform/physics/detail/PhysicsRecords.h"

namespace detail {

class TransformSync {
public:
    TransformSync(BodyBuilder& builder, std::vector<BodyRecord*>& bodies,
                  std::vector<ColliderRecord*>& colliders)
        : _builder(builder), _bodies(bodies), _colliders(colliders) {}

    void Sync();
    void WriteBack();

    void Queue(BodyRecord& record);
    void Queue(ColliderRecord& record);
    // A record leaving the simulation leaves the lists too.
    void Forget(BodyRecord& record);
    void Forget(ColliderRecord& record);
    // Whether the next Sync has anything to look at.
    bool Pending() const { return !_movedBodies.empty() || !_dirtyColliders.empty(); }
    const std::vector<ColliderRecord*>& DirtyColliders() const { return _dirtyColliders; }
    // The body whose transform WriteBack is setting: that move is the body's own, not a move by code.
    const BodyRecord* Writing() const { return _writing; }

private:
    void SyncBody(BodyRecord& record);
    void SyncCollider(ColliderRecord& record);

    BodyBuilder& _builder;
    std::vector<BodyRecord*>& _bodies;
    std::vector<ColliderRecord*>& _colliders;
    std::vector<BodyRecord*> _movedBodies;
    std::vector<ColliderRecord*> _dirtyColliders;
    const BodyRecord* _writing = nullptr;
};

} // namespace detail
