/*
 * Lends each object a table slot, reusing the most recently freed one before growing the table.
 */
#include "platform/base/Object.h"

#include <vector>

namespace {
struct HandleTable {
    std::vector<detail::HandleSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
};
HandleTable& Table() {
    static HandleTable table;
    return table;
}
} // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = std::uint32_t(t.slots.size());
        t.slots.push_back({});
        // Growing the vector may move its storage, so the pointer and count that IsAlive reads
        // must be renewed here.
        detail::handleSlots = t.slots.data();
        detail::handleSlotCount = std::uint32_t(t.slots.size());
    }
    t.slots[_slot].object = this;
    _generation = t.slots[_slot].generation;
    _instanceId = t.nextInstanceId++;
}

Object::~Object() {
    HandleTable& t = Table();
    t.slots[_slot].object = nullptr;
    // A handle taken at generation 1 no longer matches once this makes it 2.
    ++t.slots[_slot].generation;
    t.freeSlots.push_back(_slot);
}
