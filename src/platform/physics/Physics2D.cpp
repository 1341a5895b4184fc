/*
 * Static entry points that forward to the scene of the current physics world. Each copes with
 * there being no world, and the queries refuse non-finite input with a warning before it can reach
 * the scene.
 */
#include "platform/physics/Physics2D.h"

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Format.h"
#include "platform/physics/detail/PhysicsScene.h"

using detail::Text;
using detail::Usable;

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return nullptr;
    if (!Usable(point)) {
        Log::Warning("Physics2D.OverlapPoint: point " + Text(point) + " is not finite; nothing found.");
        return nullptr;
    }
    return world->Scene().OverlapPoint(point, mask);
}

int Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                std::vector<Collider2D*>& results) {
    // Cleared before the early returns, so a refused call leaves an empty list that matches the
    // returned 0.
    results.clear();
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return 0;
    // A radius of 0 is accepted; only negative or non-finite ones are refused.
    if (!Usable(center) || !Usable(radius) || radius < 0) {
        Log::Warning("Physics2D.OverlapCircleAll: centre " + Text(center) + " or radius " + Text(radius) +
                     " is not finite or negative; nothing found.");
        return 0;
    }
    return world->Scene().OverlapCircleAll(center, radius, mask, results);
}

Vec2 Physics2D::GetGravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world the answer is the zero vector, not the default gravity.
    return world ? world->GetGravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}
