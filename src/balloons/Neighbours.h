#pragma once
// The colliders around a balloon on its own physics layer, other than its own: one circle query into
// a list borrowed for the lifetime of this object. Explosions nest (each walks its list while the
// balloons it hits search theirs), so the lists form a stack by nesting depth; each keeps its
// capacity from pop to pop, and a chain after the first allocates nothing. Main thread only.
#include <cstddef>
#include <vector>

#include "platform/Math.h"

class Collider2D;
class SceneObject;

class Neighbours {
public:
    // In the query's order: ascending instance id.
    Neighbours(const SceneObject& balloon, Vec2 centre, float radius);
    ~Neighbours();
    Neighbours(const Neighbours&) = delete;
    Neighbours& operator=(const Neighbours&) = delete;

    std::vector<Collider2D*>::const_iterator begin() const { return _list.begin(); }
    std::vector<Collider2D*>::const_iterator end() const { return _list.end(); }
    std::size_t size() const { return _list.size(); }

private:
    std::vector<Collider2D*>& _list;
};
