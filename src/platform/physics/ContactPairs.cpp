/*
 * Hash table with linear probing that holds one ContactPair for each pair of colliders. Key 0
 * marks an empty slot, and the size stays a power of two so that a mask can wrap indices. Adding
 * and removing can move entries, so a pointer from Find lasts only until the next such change.
 */
#include "platform/physics/detail/ContactPairs.h"

#include <utility>

#include "platform/physics/Collider2D.h"

namespace detail {

std::uint64_t ContactPairs::KeyOf(const Collider2D& a, const Collider2D& b) {
    auto low = std::uint32_t(a.GetInstanceID()), high = std::uint32_t(b.GetInstanceID());
    // Ids 7 and 3 give (3 << 32) | 7 in either order of the arguments.
    if (low > high) std::swap(low, high);
    return (std::uint64_t(low) << 32) | high;
}

std::size_t ContactPairs::SlotOf(std::uint64_t key) const {
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (_slots.size() - 1);
}

ContactPair* ContactPairs::Find(std::uint64_t key) {
    if (_slots.empty()) return nullptr;
    for (std::size_t i = SlotOf(key);; i = (i + 1) & (_slots.size() - 1)) {
        if (_slots[i].key == key) return &_slots[i];
        if (_slots[i].key == 0) return nullptr;
    }
}

ContactPair& ContactPairs::FindOrAdd(std::uint64_t key) {
    if (ContactPair* found = Find(key)) return *found;
    // Keeps at least a quarter of the slots empty, which also ends every probe: with 64 slots, the
    // 49th pair doubles the table.
    if ((_count + 1) * 4 > _slots.size() * 3) Grow();
    std::size_t i = SlotOf(key);
    while (_slots[i].key != 0)
        i = (i + 1) & (_slots.size() - 1);
    _slots[i] = ContactPair{};
    _slots[i].key = key;
    ++_count;
    return _slots[i];
}

void ContactPairs::Remove(std::uint64_t key) {
    if (_slots.empty()) return;
    const std::size_t mask = _slots.size() - 1;
    std::size_t hole = SlotOf(key);
    while (_slots[hole].key != key) {
        if (_slots[hole].key == 0) return;
        hole = (hole + 1) & mask;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    for (std::size_t next = (hole + 1) & mask; _slots[next].key != 0; next = (next + 1) & mask) {
        std::size_t home = SlotOf(_slots[next].key);
        // An entry may fill the hole only if its probe passes it: with the hole at 6 and an entry
        // at 7, home 5 gives 2 >= 1 and moves, home 7 gives 0 >= 1 and stays.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            _slots[hole] = _slots[next];
            hole = next;
        }
    }
    _slots[hole] = ContactPair{};
    --_count;
}

void ContactPairs::Grow() {
    std::vector<ContactPair> old = std::move(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, ContactPair{});
    _count = 0;
    for (ContactPair& p : old)
        if (p.key != 0) {
            std::size_t i = SlotOf(p.key);
            while (_slots[i].key != 0)
                i = (i + 1) & (_slots.size() - 1);
            _slots[i] = p;
            ++_count;
        }
}

} // namespace detail
