/*
 * Checks where a ray meets a triangle and which stretch of it lies inside a box. Both halves work
 * alike: a table of named cases holds a ray and an optional result, and an empty optional stands
 * for a miss. The test first requires hit or miss to agree, then compares the numbers. Distances
 * are measured in multiples of the ray's direction, which need not have length 1.
 */
#include "geometry/ray.h"
#include "non_finite.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace qv {
namespace {

// The right triangle (0,0,0), (2,0,0), (0,2,0) in the plane z = 0.
const Vec3 kA{0, 0, 0}, kB{2, 0, 0}, kC{0, 2, 0};

struct TriangleCase {
    std::string name;
    Ray ray;
    std::optional<TriangleIntersection> expected;
};

void PrintTo(const TriangleCase &c, std::ostream *os) { *os << c.name; }

class RayTriangle : public testing::TestWithParam<TriangleCase> {};

TEST_P(RayTriangle, FindsTheHitAndItsBarycentrics)
{
    const TriangleCase &c = GetParam();
    const auto hit = intersectTriangle(c.ray, kA, kB, kC);
    // Stops the test when only one side has a value, so past the early return below both optionals
    // can be read.
    ASSERT_EQ(hit.has_value(), c.expected.has_value());
    if (!hit)
        return;
    EXPECT_NEAR(hit->t, c.expected->t, 1e-6f);
    EXPECT_NEAR(hit->u, c.expected->u, 1e-6f);
    EXPECT_NEAR(hit->v, c.expected->v, 1e-6f);
    // The corner weights are u for kB, v for kC and the rest for kA. For SlantedHit u is 0.5 and v
    // is 0, giving (1,0,0), the same point the ray (1,-1,1) + t(0,1,-1) reaches at t = 1.
    const Vec3 onTriangle = kA * (1 - hit->u - hit->v) + kB * hit->u + kC * hit->v;
    const Vec3 onRay = pointAt(c.ray, hit->t);
    EXPECT_NEAR(length(onTriangle - onRay), 0.0f, 1e-6f);
}

// A direction of length 4 reaches the plane 3 units away at t = 0.75. Edges, corners and an origin
// on the triangle count as hits, from either side; a ray parallel to the plane misses even when it
// lies in it.
INSTANTIATE_TEST_SUITE_P(
    Ray, RayTriangle,
    testing::Values(
        TriangleCase{"FrontHit", {{0.5f, 0.5f, 3}, {0, 0, -1}}, TriangleIntersection{3, 0.25f, 0.25f}},
        TriangleCase{"BackHit", {{0.5f, 1, -2}, {0, 0, 1}}, TriangleIntersection{2, 0.25f, 0.5f}},
        TriangleCase{"SlantedHit", {{1, -1, 1}, {0, 1, -1}}, TriangleIntersection{1, 0.5f, 0}},
        TriangleCase{"LongDirectionScalesT", {{0.5f, 0.5f, 3}, {0, 0, -4}}, TriangleIntersection{0.75f, 0.25f, 0.25f}},
        TriangleCase{"OnEdge", {{1, 0, 1}, {0, 0, -1}}, TriangleIntersection{1, 0.5f, 0}},
        TriangleCase{"OnHypotenuse", {{1, 1, 1}, {0, 0, -1}}, TriangleIntersection{1, 0.5f, 0.5f}},
        TriangleCase{"OnCorner", {{2, 0, 1}, {0, 0, -1}}, TriangleIntersection{1, 1, 0}},
        TriangleCase{"OriginOnTriangle", {{0.5f, 0.5f, 0}, {0, 0, 1}}, TriangleIntersection{0, 0.25f, 0.25f}},
        TriangleCase{"MissBeside", {{1.5f, 1.5f, 1}, {0, 0, -1}}, std::nullopt},
        TriangleCase{"MissNegativeSide", {{-0.1f, 0.5f, 1}, {0, 0, -1}}, std::nullopt},
        TriangleCase{"BehindOrigin", {{0.5f, 0.5f, 1}, {0, 0, 1}}, std::nullopt},
        TriangleCase{"ParallelAbove", {{-1, 0.5f, 1}, {1, 0, 0}}, std::nullopt},
        TriangleCase{"ParallelInPlane", {{-1, 0.5f, 0}, {1, 0, 0}}, std::nullopt},
        TriangleCase{"ZeroDirection", {{0.5f, 0.5f, 1}, {0, 0, 0}}, std::nullopt}),
    [](const testing::TestParamInfo<TriangleCase> &info) { return info.param.name; });

// The limits tMin and tMax cut the ray before the box does, so an expected interval may begin or
// end at them instead of at a face.
struct BoxCase {
    std::string name;
    Ray ray;
    float tMin, tMax;
    std::optional<RayInterval> expected;
};

void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class RayBox : public testing::TestWithParam<BoxCase> {};

// The box [1,3] x [-1,1] x [0,2].
Aabb testBox()
{
    // The box starts empty and grows to hold each added point, so two opposite corners are enough.
    Aabb b;
    b.add(Vec3{1, -1, 0});
    b.add(Vec3{3, 1, 2});
    return b;
}

TEST_P(RayBox, GivesTheIntervalInside)
{
    const BoxCase &c = GetParam();
    const auto span = intersectAabb(c.ray, testBox(), c.tMin, c.tMax);
    ASSERT_EQ(span.has_value(), c.expected.has_value());
    if (!span)
        return;
    EXPECT_NEAR(span->enter, c.expected->enter, 1e-6f);
    EXPECT_NEAR(span->exit, c.expected->exit, 1e-6f);
}

// ThroughBackwards starts at x = 5 and moves by -2, so it enters at x = 3 with t = 1 and leaves at
// x = 1 with t = 2. TouchingEdge meets the box at (1,-1,1) alone, and an interval of length 0
// still counts as a hit. A ray running within a face is inside too, while limits in the wrong
// order give nothing.
INSTANTIATE_TEST_SUITE_P(
    Ray, RayBox,
    testing::Values(
        BoxCase{"Through", {{0, 0, 1}, {1, 0, 0}}, 0, kInf, RayInterval{1, 3}},
        BoxCase{"ThroughBackwards", {{5, 0, 1}, {-2, 0, 0}}, 0, kInf, RayInterval{1, 2}},
        BoxCase{"Diagonal", {{0, -2, -1}, {1, 1, 1}}, 0, kInf, RayInterval{1, 3}},
        BoxCase{"OriginInside", {{2, 0, 1}, {0, 0, 1}}, 0, kInf, RayInterval{0, 1}},
        BoxCase{"ClippedByTMax", {{0, 0, 1}, {1, 0, 0}}, 0, 2, RayInterval{1, 2}},
        BoxCase{"ClippedByTMin", {{0, 0, 1}, {1, 0, 0}}, 2, kInf, RayInterval{2, 3}},
        BoxCase{"EndsBeforeBox", {{0, 0, 1}, {1, 0, 0}}, 0, 0.5f, std::nullopt},
        BoxCase{"BoxBehind", {{4, 0, 1}, {1, 0, 0}}, 0, kInf, std::nullopt},
        BoxCase{"MissAbove", {{0, 0, 3}, {1, 0, 0}}, 0, kInf, std::nullopt},
        BoxCase{"ParallelInsideSlab", {{2, 0, -5}, {0, 0, 1}}, 0, kInf, RayInterval{5, 7}},
        BoxCase{"ParallelOutsideSlab", {{0, 0, -5}, {0, 0, 1}}, 0, kInf, std::nullopt},
        BoxCase{"GrazingFace", {{0, 1, 1}, {1, 0, 0}}, 0, kInf, RayInterval{1, 3}},
        BoxCase{"TouchingEdge", {{0, 0, 1}, {1, -1, 0}}, 0, kInf, RayInterval{1, 1}},
        BoxCase{"EmptyInterval", {{0, 0, 1}, {1, 0, 0}}, 2, 1, std::nullopt}),
    [](const testing::TestParamInfo<BoxCase> &info) { return info.param.name; });

TEST(Ray, EmptyBoxIsNeverHit)
{
    // Leaves out the limits and so relies on their defaults; a box to which no point was added
    // must give no interval.
    EXPECT_FALSE(intersectAabb({{0, 0, 0}, {1, 0, 0}}, Aabb{}));
}

} // namespace
} // namespace qv
