#pragma once
// Queries on the running physics world. They see every simulated collider, triggers included, where
// its transform is now (moves by code count at once), filtered by the layer of the collider's
// object. Without a running world they find nothing.
#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/base/Math.h"

class Collider2D;

class Physics2D {
public:
    // A collider whose area contains the point (edges included), or null. When several do, the one
    // created first (lowest instance id).
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
    // Replaces `results` with every collider touching or inside the circle, in creation order
    // (ascending instance id), each once. Returns their number. Allocates only to grow `results`.
    static int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results);

    static Vec2 GetGravity();
    static void SetGravity(Vec2 gravity);
};
