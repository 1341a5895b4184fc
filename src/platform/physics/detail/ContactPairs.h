#pragma once
// The touching state of each pair of colliders, kept across steps. Box2D reports contacts per shape
// pair and ends them whenever a fixture is rebuilt (a collider resized or rescaled); counting them per
// collider pair and comparing with what was last reported turns that into exactly one enter and one
// exit per real meeting. An open-addressing table, so steady play allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"

class Collider2D;

namespace detail {

struct ContactPair {
    std::uint64_t key = 0; // 0 marks a free slot
    Ref<Collider2D> first; // the lower instance id
    Ref<Collider2D> second;
    int touching = 0;      // shape contacts touching now
    bool reported = false; // an enter was delivered and no exit since
    bool queued = false;   // waiting in the changed list
    bool left = false;     // stopped touching as a collider left the simulation; a rejoin is a new meeting
    bool trigger = false;
    // Captured when the pair started touching, before the solver ran.
    Vec2 firstVelocity{};
    Vec2 secondVelocity{};
    int pointCount = 0;
    std::array<Vec2, 2> points{};
};

class ContactPairs {
public:
    static std::uint64_t KeyOf(const Collider2D& a, const Collider2D& b);

    ContactPair* Find(std::uint64_t key);
    ContactPair& FindOrAdd(std::uint64_t key);
    void Remove(std::uint64_t key);
    // Slots in the table: more than the pairs it holds.
    std::size_t Room() const { return _slots.size(); }

private:
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();

    std::vector<ContactPair> _slots;
    std::size_t _count = 0;
};

} // namespace detail
