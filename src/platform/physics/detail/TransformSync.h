#pragma once
// Keeps bodies and transforms in step: before a step or a query the world takes what code changed
// (pending colliders, moves, rescaling, re-parenting, layers); after a step the transforms take the
// bodies' poses.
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

private:
    void SyncBody(BodyRecord& record);
    void SyncCollider(ColliderRecord& record);

    BodyBuilder& _builder;
    std::vector<BodyRecord*>& _bodies;
    std::vector<ColliderRecord*>& _colliders;
};

} // namespace detail
