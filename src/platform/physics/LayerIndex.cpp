/*
 * Lists collider records by layer; each record remembers its layer and its slot there, so removal
 * needs no search.
 */
#include "platform/physics/detail/LayerIndex.h"

namespace detail {

void LayerIndex::Add(ColliderRecord& r, int layer) {
    std::vector<ColliderRecord*>& list = _layers[std::size_t(layer)];
    r.layer = layer;
    r.layerSlot = list.size();
    list.push_back(&r);
}

void LayerIndex::Remove(ColliderRecord& r) {
    std::vector<ColliderRecord*>& list = _layers[std::size_t(r.layer)];
    // The last record fills the gap, so a layer's list keeps no order; if r itself is last, it is
    // simply popped.
    list[r.layerSlot] = list.back();
    list[r.layerSlot]->layerSlot = r.layerSlot;
    list.pop_back();
}

void LayerIndex::Move(ColliderRecord& r, int layer) {
    if (layer == r.layer) return;
    Remove(r);
    Add(r, layer);
}

std::size_t LayerIndex::Count(LayerMask mask) const {
    std::size_t n = 0;
    for (int layer = 0; layer < int(_layers.size()); ++layer)
        if (mask.Contains(layer)) n += _layers[std::size_t(layer)].size();
    return n;
}

} // namespace detail
