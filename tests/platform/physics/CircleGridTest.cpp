/*
 * Checks the grid behind circle queries against a plain distance test over every circle. Random
 * circles, plus awkward ones added by hand, are built into a grid, and each query counts how often
 * each circle is offered. Every circle in reach must come up exactly once, and one out of reach at
 * most once, since the grid may offer too much but not too little. The second test also strikes
 * circles between queries and carries the struck set through all its rounds.
 */
#include "platform/physics/detail/CircleGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

struct Circle {
    float x, y, radius;
};

// Whatever lies within reach of a query must be offered to it, once: circle queries trust the grid to
// leave out only what their own test would reject.
TEST(CircleGridTest, OffersEveryCircleWithinReachOnce) {
    // Circles are drawn within spread of offset on both axes, and the extra ones follow after the
    // 300 random ones, so their indices start at 300.
    struct Case {
        const char* what;
        float spread, offset, cellSize;
        std::vector<Circle> extra;
        bool culls = true; // a small query is offered only a few of the circles
    } cases[] = {
        {"a sky at the origin", 20, 0, 1.2f, {}},
        {"far from the origin", 20, -3e5f, 1.2f, {}},
        {"circles wider than a cell", 20, 0, 1.2f, {{0, 0, 40}, {5, -5, 3}}},
        {"strays far off the crowd", 20, 0, 1.2f, {{1e8f, -1e8f, 0.5f}, {-3e7f, 2e7f, 0.5f}}, false},
        {"circles at no finite place", 20, 0, 1.2f, {{NAN, 0, 0.5f}, {INFINITY, 1, 0.5f}, {0, 0, NAN}}},
        {"specks in tiny cells", 5, 7, 1e-3f, {}, false},
    };
    // A fixed seed makes a failure come back on the next run.
    std::mt19937 random(17);
    for (const Case& c : cases) {
        std::uniform_real_distribution<float> place(c.offset - c.spread, c.offset + c.spread), size(0, 0.7f);
        std::vector<Circle> circles;
        for (int i = 0; i < 300; ++i)
            circles.push_back({place(random), place(random), size(random)});
        circles.insert(circles.end(), c.extra.begin(), c.extra.end());
        detail::CircleGrid grid;
        grid.Build(circles, c.cellSize);

        std::vector<int> offered(circles.size());
        for (int q = 0; q < 400; ++q) {
            const float x = place(random), y = place(random);
            // Every fiftieth query reaches 10000, far past the whole crowd. The others reach less
            // than 5.6, which is 0.7 times 8.
            const float reach = q % 50 == 0 ? 1e4f : size(random) * 8;
            std::fill(offered.begin(), offered.end(), 0);
            grid.ForEachNear(x, y, reach, [&](const detail::CircleGrid::Entry& e) {
                // A failed ASSERT returns from the lambda alone, not from the test. That is enough
                // here to keep the lookup below within the vector.
                ASSERT_LT(e.index, circles.size());
                const Circle& circle = circles[e.index];
                // A NaN compares unequal even to itself, so it has to be let through by name.
                EXPECT_TRUE(std::isnan(circle.x) || e.x == circle.x);
                ++offered[e.index];
            });
            // Offering everything would pass the reach checks below. This one demands that a small
            // query sees fewer than 60 of the 300 or more circles.
            if (c.culls && reach < 3) {
                EXPECT_LT(std::count(offered.begin(), offered.end(), 1), 60) << c.what;
            }
            for (std::size_t i = 0; i < circles.size(); ++i) {
                const Circle& circle = circles[i];
                // The comparison is negated on purpose: with a NaN place or radius it is false, so
                // such a circle counts as within reach of every query and must be offered. A
                // circle at infinity is farther than any reach and need not be.
                const bool within = !(std::hypot(circle.x - x, circle.y - y) > reach + circle.radius);
                ASSERT_LE(offered[i], 1) << c.what << ": circle " << i << " offered twice";
                if (within) {
                    ASSERT_EQ(offered[i], 1)
                        << c.what << ": circle " << i << " at (" << circle.x << ", " << circle.y
                        << ") missed by the query at (" << x << ", " << y << "), reach " << reach;
                }
            }
        }
    }
}

// Popped circles are struck between queries: the others must stay where queries find them, and a
// struck one must never be offered at a place a query can touch.
TEST(CircleGridTest, StrikingCirclesLeavesTheOthersWithinReach) {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> place(-20, 20), size(0, 0.7f);
    std::vector<Circle> circles;
    for (int i = 0; i < 300; ++i)
        circles.push_back({place(random), place(random), size(random)});
    circles.insert(circles.end(), {{0, 0, 40}, {5, -5, 3}, {NAN, 0, 0.5f}, {1e8f, -1e8f, 0.5f}});
    detail::CircleGrid grid;
    grid.Build(circles, 1.2f);

    // Never reset, so the strikes add up over the rounds. Twelve rounds of 25 picks strike at most
    // 300 of the 304 circles, which leaves at least four for the queries to find.
    std::vector<bool> struck(circles.size());
    std::vector<int> offered(circles.size());
    for (int round = 0; round < 12; ++round) {
        // Some circles go twice: the second time changes nothing.
        for (int i = 0; i < 25; ++i) {
            const std::size_t gone = std::size_t(random() % circles.size());
            grid.Strike(gone);
            struck[gone] = true;
        }
        for (int q = 0; q < 50; ++q) {
            const float x = place(random), y = place(random), reach = size(random) * 8;
            std::fill(offered.begin(), offered.end(), 0);
            grid.ForEachNear(x, y, reach, [&](const detail::CircleGrid::Entry& e) {
                ASSERT_LT(e.index, circles.size());
                if (struck[e.index]) {
                    // With an infinite centre and a radius of minus infinity, the caller's test
                    // compares an infinite distance with minus infinity and rejects the circle,
                    // whatever the reach. A struck circle may therefore still be offered.
                    EXPECT_TRUE(e.x == INFINITY && e.y == INFINITY && e.radius == -INFINITY)
                        << "struck circle " << e.index << " offered at (" << e.x << ", " << e.y << ")";
                } else {
                    EXPECT_TRUE(std::isnan(e.x) || e.x == circles[e.index].x) << "circle " << e.index;
                }
                ++offered[e.index];
            });
            for (std::size_t i = 0; i < circles.size(); ++i) {
                const Circle& circle = circles[i];
                ASSERT_LE(offered[i], 1) << "round " << round << ": circle " << i << " offered twice";
                if (!struck[i] && !(std::hypot(circle.x - x, circle.y - y) > reach + circle.radius)) {
                    ASSERT_EQ(offered[i], 1) << "round " << round << ": circle " << i << " missed";
                }
            }
        }
    }
}

} // namespace
