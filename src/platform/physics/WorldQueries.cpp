/*
 * Answers overlap questions by asking Box2D's broad phase for the fixtures near a box and testing
 * those exactly in a callback struct. Both queries filter by layer and go by instance id, so the
 * answer does not depend on the order in which the tree reports fixtures. CircleQueries promises
 * the same answers as OverlapCircleAll, so a change to the circle test here has to be matched
 * there.
 */
#include "platform/physics/detail/WorldQueries.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/ContactRecorder.h"
#include "platform/scene/SceneObject.h"

namespace detail {
namespace {
bool ByInstanceId(const Collider2D* a, const Collider2D* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}
} // namespace

Collider2D* WorldQueries::OverlapPoint(const b2World& world, Vec2 point, LayerMask mask) {
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        LayerMask mask;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D& c = ColliderOf(*f);
            // The shape test comes last, so it runs only for a fixture that could still replace
            // `best`. Box2D's edge shapes contain no point, so colliders made of edges are not
            // found.
            if (mask.Contains(c.GetSceneObject().GetLayer()) && (!best || ByInstanceId(&c, best)) &&
                f->TestPoint(point))
                best = &c;
            // True keeps the search going, since a later fixture may have a lower id.
            return true;
        }
    } query;
    query.point.Set(point.x, point.y);
    query.mask = mask;
    b2AABB box;
    box.lowerBound = box.upperBound = query.point;
    world.QueryAABB(&query, box);
    return query.best;
}

int WorldQueries::OverlapCircleAll(const b2World& world, Vec2 center, float radius, LayerMask mask,
                                   std::vector<Collider2D*>& results) {
    results.clear();
    struct Query final : b2QueryCallback {
        b2Vec2 center;
        float radius = 0;
        LayerMask mask;
        std::vector<Collider2D*>* results = nullptr;
        bool Touches(b2Fixture& f) const {
            const b2Shape& shape = *f.GetShape();
            if (shape.GetType() == b2Shape::e_circle) {
                // What the distance routine works out for two points, without its set-up.
                const auto& circle = static_cast<const b2CircleShape&>(shape);
                const b2Vec2 at = b2Mul(f.GetBody()->GetTransform(), circle.m_p);
                return b2Distance(at, center) <= radius + circle.m_radius + OverlapTolerance;
            }
            const float reach = radius;
            // Other shapes are measured to the centre as a point of radius 0. A 1 by 1 box at the
            // origin and a centre at (1.5, 0) are 1 apart, so a query radius of 1 touches.
            for (int child = 0; child < shape.GetChildCount(); ++child) {
                b2DistanceInput in;
                in.proxyA.Set(&shape, child);
                in.proxyB.Set(&center, 1, 0);
                in.transformA = f.GetBody()->GetTransform();
                in.transformB.SetIdentity();
                in.useRadii = false; // polygon skins would widen boxes
                b2SimplexCache cache;
                // Without this, b2Distance would take the unset cache for a warm start.
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                if (out.distance <= reach + OverlapTolerance) return true;
            }
            return false;
        }
        bool ReportFixture(b2Fixture* f) override {
            Collider2D& c = ColliderOf(*f);
            if (mask.Contains(c.GetSceneObject().GetLayer()) && Touches(*f)) results->push_back(&c);
            return true;
        }
    } query;
    query.center.Set(center.x, center.y);
    query.radius = radius;
    query.mask = mask;
    query.results = &results;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world.QueryAABB(&query, box);
    // A collider with several fixtures, such as one built of edges, is pushed once per touching
    // fixture. Sorting puts its copies side by side, which std::unique needs.
    std::sort(results.begin(), results.end(), ByInstanceId);
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return int(results.size());
}

} // namespace detail
