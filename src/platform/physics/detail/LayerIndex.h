#pragma once
// The simulated colliders by physics layer, so that a point query on layers that hold only a few
// colliders (the game area's) looks at those alone instead of walking the whole broad phase.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/physics/detail/PhysicsRecords.h"

namespace detail {

class LayerIndex {
public:
    void Add(ColliderRecord& record, int layer);
    void Remove(ColliderRecord& record);
    // Moves the record to `layer` and sets its layer.
    void Move(ColliderRecord& record, int layer);
    std::size_t Count(LayerMask mask) const;

    template <class Call>
    void ForEach(LayerMask mask, Call call) const {
        for (int layer = 0; layer < int(_layers.size()); ++layer)
            if (mask.Contains(layer))
                for (ColliderRecord* r : _layers[std::size_t(layer)])
                    call(*r);
    }

private:
    std::array<std::vector<ColliderRecord*>, 32> _layers;
};

} // namespace detail
