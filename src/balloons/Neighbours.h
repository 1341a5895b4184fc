#pragma once
// The colliders around a balloon on its own physics layer, other than its own: one circle query,
// held for the lifetime of this object. Explosions nest (each walks its list while the balloons it
// hits search theirs), so all lists share one stack, innermost on top: a nested list goes above the
// ones in use and leaves with its owner. The stack keeps its capacity, so a chain after the first
// allocates nothing. Main thread only.
#include <cstddef>
#include <vector>

#include "platform/base/Math.h"

class Collider2D;
class SceneObject;

class Neighbours {
public:
    // Walks by index: a nested list may move the stack while an outer one is being walked.
    class Iterator {
    public:
        explicit Iterator(std::size_t at) : _at(at) {}
        Collider2D* operator*() const { return _stack[_at]; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        std::size_t _at;
    };

    // In the query's order: ascending instance id.
    Neighbours(const SceneObject& balloon, Vec2 centre, float radius);
    ~Neighbours();
    Neighbours(const Neighbours&) = delete;
    Neighbours& operator=(const Neighbours&) = delete;

    Iterator begin() const { return Iterator(_from); }
    Iterator end() const { return Iterator(_to); }
    std::size_t size() const { return _to - _from; }

private:
    // Every list in use, outermost first.
    inline static std::vector<Collider2D*> _stack;
    std::size_t _from, _to;
};
