#include "PhysicsFixture.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsScene.h"
#include "platform/physics/detail/WorldQueries.h"

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

class CircleQueriesTest : public PhysicsTest {};

// The kept list and its grid must answer as the broad phase does, in its order, where the last bit
// of the distance decides, where a circle reaches the edge of the query's box and when circles go
// between queries, near the origin and far from it.
TEST_F(CircleQueriesTest, AnswersAsTheBroadPhaseAtTheRimOfEveryCircle) {
    struct Sky {
        const char* what;
        Vec2 origin;
        float spread, smallest, largest;
    } skies[] = {
        {"balloons at the origin", {0, 0}, 12, 0.3f, 0.6f},
        {"balloons far from the origin", {-20000.5f, 30000.25f}, 12, 0.3f, 0.6f},
        {"specks in a crowd", {3.5f, -7}, 3, 0.01f, 0.05f},
        {"sizes from specks to wider than a cell", {0, 0}, 15, 0.05f, 4},
        {"a million out, where rounding outweighs the tolerance", {1e6f, -1e6f}, 40, 0.5f, 1.5f},
    };
    const b2World& world = PhysicsWorld::Current()->Scene().World();
    std::mt19937 random(23);
    for (const Sky& sky : skies) {
        SCOPED_TRACE(sky.what);
        std::uniform_real_distribution<float> spread(-sky.spread, sky.spread),
            size(sky.smallest, sky.largest);
        std::uniform_real_distribution<float> turn(0, 6.2831853f), unit(0, 1);
        std::vector<SceneObject*> circles;
        std::vector<float> radii;
        for (int i = 0; i < 120; ++i) {
            circles.push_back(Place("Circle", sky.origin + Vec2{spread(random), spread(random)}));
            radii.push_back(size(random));
            AddCircle(circles.back(), radii.back());
        }
        RunFrame();
        std::vector<Collider2D*> found, expected;
        for (int q = 0; q < 400; ++q) {
            // A query whose rim meets a circle's, along an axis (the edge of its box) or at any angle,
            // a few units of rounding inside or outside.
            const std::size_t target = std::size_t(q * 7) % circles.size();
            const float radius = std::array{0.f, 0.5f, 3.f, 7.f}[std::size_t(q) % 4];
            const float angle = q % 3 == 0 ? float(q / 3 % 4) * 1.5707964f : turn(random);
            const float reach = (radius + radii[target] + detail::WorldQueries::OverlapTolerance) *
                                (1 + float(q % 7 - 3) * 6e-8f);
            const Vec2 at = PositionOf(circles[target]) - Vec2{std::cos(angle), std::sin(angle)} * reach;
            Physics2D::OverlapCircleAll(at, radius, LayerMask::Of(0), found);
            detail::WorldQueries::OverlapCircleAll(world, at, radius, LayerMask::Of(0), expected);
            ASSERT_EQ(found, expected)
                << "query " << q << " at (" << at.x << ", " << at.y << "), radius " << radius;
            // A pop between queries strikes one circle from the kept list and leaves the others.
            if (q % 40 == 39 && !found.empty()) {
                Collider2D* popped = found[std::size_t(unit(random) * float(found.size() - 1))];
                popped->GetSceneObject().SetActive(false);
            }
        }
        for (SceneObject* circle : circles)
            Destroy(circle);
        RunFrame();
    }
}

} // namespace
