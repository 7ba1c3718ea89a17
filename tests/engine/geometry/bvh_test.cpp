/*
 * Checks ray and box queries on bounding volume trees against plain loops over the same triangles
 * or boxes. Seeded generators build meshes of different character, testRays aims rays at them, and
 * bruteHits gives the reference answer that the tree's hits must match. The generic tree is
 * checked by its structure instead: walk recurses from the root and records in a TreeCheck how
 * often each primitive turns up. The instance tests cover the order of candidates, limits that
 * shrink during a search, and a two-level search that takes rays into model space.
 */
#include "geometry/bvh.h"
#include "geometry/shape_mesh.h"
#include "non_finite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Each coordinate is the box minimum plus a random share of the extent, so a box with no depth
// along an axis gives points on that plane.
Vec3 randomIn(std::mt19937 &rng, const Aabb &box)
{
    std::uniform_real_distribution<float> u(0, 1);
    const Vec3 e = box.extent();
    return box.min + Vec3{u(rng) * e.x, u(rng) * e.y, u(rng) * e.z};
}

// Three independent normal values have no preferred direction, so normalizing them spreads
// directions evenly over the sphere. Very short vectors are drawn again, because dividing by a
// length near zero would ruin the result.
Vec3 randomDirection(std::mt19937 &rng)
{
    std::normal_distribution<float> n;
    for (;;) {
        const Vec3 d{n(rng), n(rng), n(rng)};
        if (length(d) > 1e-3f)
            return normalized(d);
    }
}

// Appends three vertices of its own for each triangle, even where corners coincide, so each one
// can carry the flat normal of its triangle. One triangleFace entry per three indices keeps both
// arrays in step, and faceCount grows to cover the highest face number.
void addTriangle(Mesh &m, const Vec3 &a, const Vec3 &b, const Vec3 &c, std::uint32_t face)
{
    const auto base = std::uint32_t(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), 3, normalized(cross(b - a, c - a)));
    m.uvs.insert(m.uvs.end(), 3, Vec2{});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    m.triangleFace.push_back(face);
    m.faceCount = std::max(m.faceCount, int(face) + 1);
}

Mesh randomSoup(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    Aabb space;
    space.add(Vec3{-100, -100, -100});
    space.add(Vec3{100, 100, 100});
    std::uniform_real_distribution<float> size(0.5f, 30);
    Mesh m;
    for (int i = 0; i < count; ++i) {
        const Vec3 a = randomIn(rng, space);
        // Both edges from a get this same length, so triangles range from small to about a third
        // of the longest axis distance between corners a can have.
        const float s = size(rng);
        addTriangle(m, a, a + randomDirection(rng) * s, a + randomDirection(rng) * s, std::uint32_t(i % 7));
    }
    return m;
}

Mesh sphereSoup(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> place(-2000, 2000), size(50, 600), angle(0, 360);
    const Mesh unit = buildSphereMesh({8, 12, 90, -90, 0, 360, 0});
    Mesh m;
    for (int i = 0; i < count; ++i) {
        // transform works in place, so each placement starts from a fresh copy of the unit sphere.
        // The separate scale factors per axis stretch it into an ellipsoid.
        Mesh s = unit;
        s.transform(Mat4::translation({place(rng), place(rng), place(rng)})
                    * Mat4::rotationXYZ({angle(rng), angle(rng), angle(rng)})
                    * Mat4::scaling({size(rng), size(rng), size(rng)}));
        m.append(s);
    }
    return m;
}

// A flat grid of squares in z = 0: axis-flat boxes and shared edges.
Mesh flatGrid(int n)
{
    Mesh m;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Vec3 p{float(i), float(j), 0};
            // Both triangles contain the diagonal from p to p + (1, 1, 0), so a ray through it
            // hits the two at the same distance. Faces 0 and 1 tell the halves apart.
            addTriangle(m, p, p + Vec3{1, 0, 0}, p + Vec3{1, 1, 0}, 0);
            addTriangle(m, p, p + Vec3{1, 1, 0}, p + Vec3{0, 1, 0}, 1);
        }
    return m;
}

// The same triangle many times over: all centroids coincide.
Mesh stacked(int n)
{
    Mesh m;
    // Each copy gets its own face number, so a hit that reports the wrong copy's face is noticed.
    for (int i = 0; i < n; ++i)
        addTriangle(m, {0, 0, 0}, {10, 0, 1}, {0, 10, 2}, std::uint32_t(i));
    return m;
}

// Squares across the X axis at exponentially growing distances, which the
// surface-area heuristic peels off one at a time: a deep tree.
Mesh exponentialRow(int n)
{
    Mesh m;
    for (int i = 0; i < n; ++i) {
        // The last of 300 squares sits at 1.25^299, about 9.5e28, still well below the float
        // maximum of about 3.4e38.
        const float x = std::pow(1.25f, float(i));
        addTriangle(m, {x, -1, -1}, {x, 1, -1}, {x, 1, 1}, 0);
        addTriangle(m, {x, -1, -1}, {x, 1, 1}, {x, -1, 1}, 0);
    }
    return m;
}

// A soup with triangles the tree must leave out: non-finite corners and
// corners past the end of the positions.
Mesh soupWithBrokenTriangles()
{
    Mesh m = randomSoup(300, 11);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    addTriangle(m, {0, 0, 0}, {nan, 0, 0}, {0, 1, 0}, 0);
    addTriangle(m, {0, 0, 0}, {kInf, 0, 0}, {0, 1, 0}, 0);
    // Two valid indices and one past the end. No positions are added here, so the index stays out
    // of range, and the face entry below keeps triangleFace as long as the triangle list.
    m.indices.insert(m.indices.end(), {0, 1, std::uint32_t(m.positions.size() + 5)});
    m.triangleFace.push_back(0);
    return m;
}

// Whether triangle t has three finite corners that exist. The index is tested before the position
// is read, since soupWithBrokenTriangles holds an index past the end.
bool usable(const Mesh &m, std::size_t t)
{
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t i = m.indices[3 * t + std::size_t(k)];
        if (i >= m.positions.size())
            return false;
        const Vec3 &p = m.positions[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

// Every hit as (t, triangle), sorted, by testing every triangle.
std::vector<std::pair<float, std::uint32_t>> bruteHits(const Mesh &m, const Ray &ray, float maxT)
{
    std::vector<std::pair<float, std::uint32_t>> hits;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        if (!usable(m, t))
            continue;
        const auto &p = m.positions;
        const auto x = intersectTriangle(ray, p[m.indices[3 * t]], p[m.indices[3 * t + 1]], p[m.indices[3 * t + 2]]);
        // The limit is inclusive: a hit exactly at maxT counts.
        if (x && x->t <= maxT)
            hits.emplace_back(x->t, std::uint32_t(t));
    }
    // Pairs sort by distance and then by triangle number, which gives hits at equal distance a
    // fixed order.
    std::sort(hits.begin(), hits.end());
    return hits;
}

// Keeps the order of the hits, so comparing the result with bruteHits also checks that the tree
// sorts by distance and breaks ties by triangle number.
std::vector<std::pair<float, std::uint32_t>> asPairs(const std::vector<TriangleHit> &hits)
{
    std::vector<std::pair<float, std::uint32_t>> out;
    for (const TriangleHit &h : hits)
        out.emplace_back(h.t, h.triangle);
    return out;
}

// Rays of several kinds: random, aimed at a triangle's centroid or (unless
// only centroids are wanted, for comparisons across different arithmetic) at
// its corner, and along the axes (zero direction components).
std::vector<Ray> testRays(const Mesh &m, unsigned seed, int count, bool aimAtCentroids = false)
{
    std::mt19937 rng(seed);
    Aabb around;
    // Non-finite corners are skipped, as they would spoil the box from which ray origins are
    // drawn.
    for (const Vec3 &p : m.positions)
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            around.add(p);
    // Half the extent on each side plus 1 puts origins both inside and outside the mesh. The added
    // 1 matters for flatGrid, whose z extent is 0: without it each origin would lie in the plane
    // of the grid.
    const Vec3 pad = around.extent() * 0.5f + Vec3{1, 1, 1};
    around.min -= pad;
    around.max += pad;
    std::vector<Ray> rays;
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < count; ++i) {
        const Vec3 o = randomIn(rng, around);
        switch (i % 3) {
        case 0: rays.push_back({o, randomDirection(rng)}); break;
        case 1: {
            const std::size_t t = std::uniform_int_distribution<std::size_t>(0, m.triangleCount() - 1)(rng);
            // The remainder brings an index past the end back into range. soupWithBrokenTriangles
            // has 302 * 3 = 906 positions, so its index 911 reads position 5.
            const auto corner = [&](int k) { return m.positions[m.indices[3 * t + std::size_t(k)] % m.positions.size()]; };
            const bool centroid = aimAtCentroids || i % 2;
            const Vec3 target = centroid ? (corner(0) + corner(1) + corner(2)) / 3.0f : corner(0);
            // Distances count in multiples of the direction, so the target lies at t = 1 / 0.37,
            // about 2.7, however far away it is.
            rays.push_back({o, (target - o) * 0.37f}); // not unit length on purpose
            break;
        }
        default: rays.push_back({o, axes[i % 6]}); break;
        }
    }
    return rays;
}

struct MeshCase {
    std::string name;
    // A function rather than a finished mesh, so the mesh is built inside the test that uses it
    // and not when the tests are registered.
    std::function<Mesh()> build;
};

void PrintTo(const MeshCase &c, std::ostream *os) { *os << c.name; }

class TriangleBvhQueries : public testing::TestWithParam<MeshCase> {};

TEST_P(TriangleBvhQueries, AllHitsAgreeWithTestingEveryTriangle)
{
    const Mesh m = GetParam().build();
    const TriangleBvh bvh(m);
    int withHits = 0;
    for (const Ray &ray : testRays(m, 3, 300)) {
        const auto expected = bruteHits(m, ray, kInf);
        withHits += !expected.empty();
        const std::vector<TriangleHit> hits = bvh.raycastAll(ray);
        // Distances are compared without tolerance, so the tree has to arrive at the same float
        // values as intersectTriangle on the mesh's own corners.
        ASSERT_EQ(asPairs(hits), expected);
        for (const TriangleHit &h : hits) {
            EXPECT_EQ(h.face, m.triangleFace[h.triangle]);
            const Vec3 p = pointAt(ray, h.t);
            EXPECT_EQ(h.point, p);
        }
        if (expected.size() >= 2) {
            // A limit between hits keeps exactly those up to it.
            const float maxT = expected[expected.size() / 2].first;
            auto upTo = expected;
            // Pairing the limit with the largest triangle number places the cut after the hits
            // tied at maxT, so those stay, matching an inclusive limit.
            upTo.erase(std::upper_bound(upTo.begin(), upTo.end(), std::pair{maxT, ~0u}), upTo.end());
            EXPECT_EQ(asPairs(bvh.raycastAll(ray, maxT)), upTo);
        }
    }
    // Guards against a run in which nearly all rays miss and the comparisons hold trivially. Even
    // with one triangle, 50 of the 300 rays aim at its centroid.
    EXPECT_GE(withHits, 40);
}

TEST_P(TriangleBvhQueries, NearestHitAgreesWithTestingEveryTriangle)
{
    const Mesh m = GetParam().build();
    const TriangleBvh bvh(m);
    for (const Ray &ray : testRays(m, 5, 300)) {
        const auto expected = bruteHits(m, ray, kInf);
        const auto nearest = bvh.raycastNearest(ray);
        ASSERT_EQ(nearest.has_value(), !expected.empty());
        if (!nearest)
            continue;
        // Exact equality again: the nearest search must report the same float as the first of the
        // sorted hits.
        EXPECT_EQ(nearest->t, expected.front().first);
        // Ties (shared edges) may pick any of the triangles at that distance.
        const auto same = std::find(expected.begin(), expected.end(), std::pair{nearest->t, nearest->triangle});
        EXPECT_NE(same, expected.end());
        EXPECT_EQ(nearest->face, m.triangleFace[nearest->triangle]);
        // Nothing within a limit short of the nearest hit.
        EXPECT_FALSE(bvh.raycastNearest(ray, std::nextafter(nearest->t, 0.0f)).has_value());
        // nextafter gives the largest float below the hit, so this pair of checks pins the limit
        // as inclusive to the last bit.
        EXPECT_TRUE(bvh.raycastNearest(ray, nearest->t).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, TriangleBvhQueries,
    testing::Values(MeshCase{"OneTriangle", [] { return randomSoup(1, 1); }},
                    MeshCase{"SmallSoup", [] { return randomSoup(9, 2); }},
                    MeshCase{"LargeSoup", [] { return randomSoup(3000, 3); }},
                    MeshCase{"SphereSoup", [] { return sphereSoup(40, 4); }},
                    MeshCase{"FlatGrid", [] { return flatGrid(30); }},
                    MeshCase{"StackedCopies", [] { return stacked(100); }},
                    MeshCase{"BrokenTrianglesLeftOut", soupWithBrokenTriangles},
                    // Large enough for the tree to be built on several threads.
                    MeshCase{"ThreadedBuild", [] { return randomSoup(70000, 12); }}),
    [](const testing::TestParamInfo<MeshCase> &info) { return info.param.name; });

TEST(TriangleBvh, DeepTreeIsTraversedEndToEnd)
{
    // Distances grow by a quarter from square to square, and a traversal that lost part of a deep
    // tree would show up as missing hits.
    const Mesh m = exponentialRow(300);
    const TriangleBvh bvh(m);
    const auto hits = bvh.raycastAll({{0, 0.1f, 0.2f}, {1, 0, 0}});
    // The ray runs through one of the two triangles of every square.
    ASSERT_EQ(hits.size(), 300u);
    // The origin is at x = 0 and the direction has length 1, so t equals the x of the square.
    EXPECT_FLOAT_EQ(hits.front().t, 1.0f);
    EXPECT_FLOAT_EQ(hits.back().t, std::pow(1.25f, 299.0f));
}

TEST(TriangleBvh, VisitorCanStopTheSearch)
{
    const Mesh m = flatGrid(10);
    const TriangleBvh bvh(m);
    // Along the shared diagonal of a square: both of its triangles are hit.
    const Ray ray{{3.5f, 3.5f, 5}, {0, 0, -1}};
    // Makes sure there is a second hit to skip. Otherwise a single call below would prove nothing.
    ASSERT_EQ(bvh.raycastAll(ray).size(), 2u);
    int calls = 0;
    bvh.raycastAll(ray, kInf, [&](const TriangleHit &) {
        ++calls;
        // Returning false ends the search after the first reported hit.
        return false;
    });
    EXPECT_EQ(calls, 1);
}

TEST(TriangleBvh, EmptyMeshHasNoTreeAndNoHits)
{
    const TriangleBvh bvh{Mesh{}};
    EXPECT_TRUE(bvh.empty());
    EXPECT_TRUE(bvh.bounds().empty());
    EXPECT_FALSE(bvh.raycastNearest({{0, 0, 0}, {1, 0, 0}}).has_value());
    EXPECT_TRUE(bvh.raycastAll({{0, 0, 0}, {1, 0, 0}}).empty());
}

TEST(TriangleBvh, KeepsItsOwnCopyOfTheTriangles)
{
    Mesh m = randomSoup(50, 8);
    const TriangleBvh bvh(m);
    // Ray 1 is one that testRays aims at a triangle's centroid, so the lists compared below are
    // not empty.
    const Ray ray = testRays(m, 9, 2)[1];
    const auto before = bvh.raycastAll(ray);
    m.clear();
    EXPECT_EQ(asPairs(bvh.raycastAll(ray)), asPairs(before));
}

// --- The generic tree ---------------------------------------------------------

struct TreeCheck {
    // Number of leaf slots in which each primitive was found. It must be sized to the primitive
    // count before walk runs, as walk uses at() on it.
    std::vector<int> seen;
    std::size_t largestLeaf = 0;
};

// Bounds may touch: a box that shares a face with the outer one is still inside.
bool contains(const BvhNode &outer, const Aabb &inner)
{
    for (int k = 0; k < 3; ++k)
        if (inner.min[k] < outer.min[k] || inner.max[k] > outer.max[k])
            return false;
    return true;
}

// Walks the tree checking that each node's box holds its subtree; returns
// the subtree's box.
Aabb walk(const Bvh &bvh, std::uint32_t node, std::span<const Aabb> boxes, TreeCheck &check)
{
    const BvhNode &n = bvh.nodes.at(node);
    Aabb sub;
    if (n.leaf()) {
        check.largestLeaf = std::max<std::size_t>(check.largestLeaf, n.count);
        // leftOrFirst has two meanings. In a leaf it is the first slot in primitives, so 5 with a
        // count of 3 covers slots 5, 6 and 7. In an inner node it is the left child, and the right
        // child follows directly after it.
        for (std::uint32_t i = n.leftOrFirst; i < n.leftOrFirst + n.count; ++i) {
            const std::uint32_t p = bvh.primitives.at(i);
            ++check.seen.at(p);
            sub.add(boxes[p]);
        }
    } else {
        // Children are stored after their parent, so child links that lead forward cannot form a
        // cycle.
        EXPECT_GT(n.leftOrFirst, node);
        sub.add(walk(bvh, n.leftOrFirst, boxes, check));
        sub.add(walk(bvh, n.leftOrFirst + 1, boxes, check));
    }
    // sub is built up from the primitives' own boxes, not from the boxes stored in child nodes, so
    // a wrong child box cannot hide an error in its ancestors.
    EXPECT_TRUE(contains(n, sub)) << "node " << node;
    return sub;
}

TEST(Bvh, EveryPrimitiveSitsInOneLeafInsideItsAncestors)
{
    std::mt19937 rng(21);
    Aabb space;
    space.add(Vec3{-50, -50, -50});
    space.add(Vec3{50, 50, 50});
    std::uniform_real_distribution<float> size(0, 5);
    std::vector<Aabb> boxes;
    std::vector<Vec3> centroids;
    for (int i = 0; i < 5000; ++i) {
        Aabb b;
        const Vec3 p = randomIn(rng, space);
        b.add(p);
        b.add(p + Vec3{size(rng), size(rng), size(rng)});
        boxes.push_back(b);
        centroids.push_back(b.center());
    }
    const Bvh bvh = buildBvh(boxes, centroids, 4);
    TreeCheck check;
    check.seen.assign(boxes.size(), 0);
    walk(bvh, 0, boxes, check);
    // Exactly 1 rules out both a lost primitive (0) and one placed in two leaves (2 or more).
    EXPECT_TRUE(std::all_of(check.seen.begin(), check.seen.end(), [](int n) { return n == 1; }));
    EXPECT_LE(check.largestLeaf, 4u);
    // With at least one primitive per leaf, a binary tree over n primitives has at most n leaves
    // and n - 1 inner nodes: 9999 nodes for 5000 boxes.
    EXPECT_LE(bvh.nodes.size(), 2 * boxes.size() - 1);
}

TEST(Bvh, CoincidingCentroidsStillGiveEveryPrimitiveOneLeaf)
{
    std::vector<Aabb> boxes(1000);
    std::vector<Vec3> centroids(1000, Vec3{1, 2, 3});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Box i reaches i to either side of x = 1, so the boxes differ while their centers
        // coincide. No plane can separate the centroids, yet the leaf limit must still hold.
        boxes[i].add(Vec3{1 - float(i), 2, 3});
        boxes[i].add(Vec3{1 + float(i), 2, 3});
    }
    const Bvh bvh = buildBvh(boxes, centroids, 8);
    TreeCheck check;
    check.seen.assign(boxes.size(), 0);
    walk(bvh, 0, boxes, check);
    EXPECT_TRUE(std::all_of(check.seen.begin(), check.seen.end(), [](int n) { return n == 1; }));
    EXPECT_LE(check.largestLeaf, 8u);
}

TEST(TriangleBvh, ThreadedBuildGivesAWellFormedTree)
{
    const Mesh m = randomSoup(80000, 13);
    const TriangleBvh bvh(m);
    // The boxes are worked out afresh from the mesh, which makes them a reference independent of
    // what the tree stores.
    std::vector<Aabb> boxes(m.triangleCount());
    for (std::size_t t = 0; t < boxes.size(); ++t)
        for (int k = 0; k < 3; ++k)
            boxes[t].add(m.positions[m.indices[3 * t + std::size_t(k)]]);
    TreeCheck check;
    check.seen.assign(boxes.size(), 0);
    walk(bvh.tree(), 0, boxes, check);
    EXPECT_TRUE(std::all_of(check.seen.begin(), check.seen.end(), [](int n) { return n == 1; }));
    EXPECT_LE(check.largestLeaf, 8u);
    EXPECT_LE(bvh.tree().nodes.size(), 2 * boxes.size() - 1);
}

TEST(Bvh, NoPrimitivesNoNodes)
{
    const Bvh bvh = buildBvh({}, {});
    EXPECT_TRUE(bvh.nodes.empty());
    EXPECT_TRUE(bvh.primitives.empty());
}

// --- Instances -----------------------------------------------------------------

std::vector<std::uint32_t> ids(const std::vector<InstanceCandidate> &candidates)
{
    std::vector<std::uint32_t> out;
    for (const InstanceCandidate &c : candidates)
        out.push_back(c.id);
    return out;
}

TEST(InstanceBvh, GivesCandidatesInEntryOrder)
{
    // Ten unit boxes along X, given out of order; id 100 + k sits at x = 3k.
    std::vector<InstanceBox> row;
    for (std::uint32_t k : {4u, 9u, 0u, 7u, 2u, 5u, 1u, 8u, 3u, 6u}) {
        // Ids start at 100, so an id cannot be mistaken for a position in the list.
        InstanceBox b{100 + k, {}};
        b.box.add(Vec3{3.0f * float(k), 0, 0});
        b.box.add(Vec3{3.0f * float(k) + 1, 1, 1});
        row.push_back(b);
    }
    const InstanceBvh bvh(row);

    const auto forward = bvh.candidates({{-10, 0.5f, 0.5f}, {1, 0, 0}});
    std::vector<std::uint32_t> expected(10);
    std::iota(expected.begin(), expected.end(), 100u);
    EXPECT_EQ(ids(forward), expected);
    // Box 3 spans x = 9 to 10, and from x = -10 that is 19 to 20 along the ray.
    EXPECT_FLOAT_EQ(forward[3].entry, 19.0f);
    EXPECT_FLOAT_EQ(forward[3].exit, 20.0f);

    // From inside the box at x = 12, backwards: it comes first, entered at 0.
    const auto backward = bvh.candidates({{12.5f, 0.5f, 0.5f}, {-1, 0, 0}});
    EXPECT_EQ(ids(backward), (std::vector<std::uint32_t>{104, 103, 102, 101, 100}));
    EXPECT_EQ(backward.front().entry, 0.0f);

    // Entry decides, not exit. Box 102 is entered at 16 and left at 17, so it passes the limit of
    // 16.5, while box 103 starts at 19.
    EXPECT_EQ(ids(bvh.candidates({{-10, 0.5f, 0.5f}, {1, 0, 0}}, 16.5f)),
              (std::vector<std::uint32_t>{100, 101, 102}));
    EXPECT_TRUE(bvh.candidates({{-10, 5, 0.5f}, {1, 0, 0}}).empty());
}

TEST(InstanceBvh, CandidatesAgreeWithTestingEveryBox)
{
    std::mt19937 rng(31);
    Aabb space;
    space.add(Vec3{-1000, -1000, -1000});
    space.add(Vec3{1000, 1000, 1000});
    std::uniform_real_distribution<float> size(1, 150);
    std::vector<InstanceBox> instances;
    for (std::uint32_t i = 0; i < 800; ++i) {
        // Ids 1, 4, 7 and so on differ from the position in the list, which exposes a mix-up of
        // the two.
        InstanceBox b{i * 3 + 1, {}};
        const Vec3 p = randomIn(rng, space);
        b.box.add(p);
        b.box.add(p + Vec3{size(rng), size(rng), size(rng)});
        instances.push_back(b);
    }
    const InstanceBvh bvh(instances);
    Aabb around = space;
    // Scaling both corners enlarges the box evenly because it is centered on the origin. Some rays
    // then start outside the region in which the boxes are placed.
    around.min *= 1.5f;
    around.max *= 1.5f;
    for (int r = 0; r < 300; ++r) {
        const Ray ray{randomIn(rng, around), r % 4 == 0 ? Vec3{0, 0, 1} : randomDirection(rng)};
        const float maxT = r % 2 ? kInf : 1500.0f;
        std::vector<InstanceCandidate> expected;
        for (const InstanceBox &b : instances)
            if (const auto span = intersectAabb(ray, b.box, 0, maxT))
                expected.push_back({b.id, span->enter, span->exit});
        const auto found = bvh.candidates(ray, maxT);
        ASSERT_EQ(found.size(), expected.size());
        // Equal entries are allowed, and their order is left open.
        for (std::size_t i = 1; i < found.size(); ++i)
            EXPECT_LE(found[i - 1].entry, found[i].entry);
        // Both lists are put in id order before comparing, since candidates with equal entries may
        // come in either order. Ids are unique here, so the sort leaves no ties.
        auto byId = [](const InstanceCandidate &a, const InstanceCandidate &b) { return a.id < b.id; };
        auto sorted = found;
        std::sort(sorted.begin(), sorted.end(), byId);
        std::sort(expected.begin(), expected.end(), byId);
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(sorted[i].id, expected[i].id);
            EXPECT_EQ(sorted[i].entry, expected[i].entry);
            EXPECT_EQ(sorted[i].exit, expected[i].exit);
        }
    }
}

TEST(InstanceBvh, NearestSearchThroughInstancesStopsEarlyAndAgreesWithTheWholeScene)
{
    // One model, a faceted sphere, placed many times.
    const Mesh unit = buildSphereMesh({6, 10, 90, -90, 0, 360, 0});
    const TriangleBvh modelBvh(unit);
    std::mt19937 rng(41);
    std::uniform_real_distribution<float> place(-3000, 3000), size(100, 900), angle(-180, 180);
    std::vector<Mat4> placements;
    std::vector<InstanceBox> instances;
    Mesh scene;
    for (std::uint32_t i = 0; i < 300; ++i) {
        const Mat4 m = Mat4::translation({place(rng), place(rng), place(rng)})
                       * Mat4::rotationXYZ({angle(rng), angle(rng), angle(rng)})
                       * Mat4::scaling({size(rng), size(rng), size(rng)});
        placements.push_back(m);
        // The box encloses the transformed bounds of the model, in the same space as the rays.
        instances.push_back({i, transformed(unit.bounds(), m)});
        Mesh placed = unit;
        placed.transform(m);
        // The scene holds the placed copies as one large mesh, so bruteHits can answer without any
        // instance logic.
        scene.append(placed);
    }
    const InstanceBvh bvh(instances);
    std::vector<Mat4> inverses;
    for (const Mat4 &m : placements)
        inverses.push_back(m.inverted());

    int hits = 0, skipped = 0;
    // Centroids only: a ray aimed at a corner could hit in scene space and miss in model space
    // through rounding alone.
    for (const Ray &ray : testRays(scene, 43, 300, true)) {
        float best = kInf;
        float lastEntry = 0;
        int visited = 0;
        // The returned value becomes the new limit of the search. Each closer hit lowers it, and
        // instances entered beyond it need not be visited.
        bvh.raycast(ray, kInf, [&](const InstanceCandidate &c) {
            ++visited;
            lastEntry = c.entry;
            const Mat4 &inv = inverses[c.id];
            // The direction is not normalized again, which keeps t the same in both spaces. Under
            // a uniform scale of 100 a unit direction shrinks to 0.01, and a hit 0.05 away in the
            // model still gives t = 5. Only so can best serve as a limit across instances.
            const Ray local{inv.transformPoint(ray.origin), inv.transformVector(ray.direction)};
            if (const auto h = modelBvh.raycastNearest(local, best))
                best = h->t;
            return best;
        });
        const auto expected = bruteHits(scene, ray, kInf);
        ASSERT_EQ(best < kInf, !expected.empty());
        // Candidates of the unlimited query minus those visited gives the instances that the
        // shrinking limit saved.
        skipped += int(bvh.candidates(ray).size()) - visited;
        if (expected.empty())
            continue;
        ++hits;
        // The tolerance grows with distance, as the hit was computed in model space with different
        // rounding. At t = 2000 it allows 2.
        EXPECT_NEAR(best, expected.front().first, 1e-3f * std::max(1.0f, expected.front().first));
        // Entries come in order, so nothing entered beyond the nearest hit was visited.
        EXPECT_LE(lastEntry, best);
    }
    EXPECT_GT(hits, 50);
    // Without this the test would pass even if the returned limit were ignored on each ray that
    // hits nothing behind its nearest hit.
    EXPECT_GT(skipped, 0);
}

TEST(InstanceBvh, NegativeLimitStopsAtOnce)
{
    std::vector<InstanceBox> instances;
    for (std::uint32_t k = 0; k < 5; ++k) {
        InstanceBox b{k, {}};
        b.box.add(Vec3{float(k) * 2, 0, 0});
        b.box.add(Vec3{float(k) * 2 + 1, 1, 1});
        instances.push_back(b);
    }
    const InstanceBvh bvh(instances);
    int calls = 0;
    bvh.raycast({{-1, 0.5f, 0.5f}, {1, 0, 0}}, kInf, [&](const InstanceCandidate &) {
        ++calls;
        // Entries are never below 0, so a limit of -1 excludes the other four boxes, although the
        // ray passes through them.
        return -1.0f;
    });
    EXPECT_EQ(calls, 1);
}

TEST(InstanceBvh, EmptyBoxesAreLeftOut)
{
    const std::vector<InstanceBox> instances{{1, Aabb{}}};
    const InstanceBvh bvh(instances);
    EXPECT_TRUE(bvh.empty());
    EXPECT_TRUE(bvh.candidates({{0, 0, 0}, {1, 0, 0}}).empty());
}

TEST(BvhOverlap, FindsExactlyTheTrianglesAndInstancesWhoseBoxesMeetTheQuery)
{
    const Mesh mesh = randomSoup(2000, 5);
    const TriangleBvh triangles(mesh);
    std::vector<InstanceBox> boxes;
    std::mt19937 rng(9);
    Aabb space;
    space.add(Vec3{-100, -100, -100});
    space.add(Vec3{100, 100, 100});
    for (std::uint32_t i = 0; i < 500; ++i) {
        Aabb b;
        b.add(randomIn(rng, space));
        // b.min is still the first corner when this is evaluated, so the second lies within 10 of
        // it on each axis. The offset may be negative, and add sorts out minimum and maximum.
        b.add(randomIn(rng, space) * 0.1f + b.min);
        boxes.push_back({i, b});
    }
    const InstanceBvh instances(boxes);
    // Boxes that merely touch count as meeting, since the comparisons include equality.
    const auto meets = [](const Aabb &a, const Aabb &b) {
        return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y
               && a.min.z <= b.max.z && a.max.z >= b.min.z;
    };
    for (int q = 0; q < 50; ++q) {
        Aabb query;
        query.add(randomIn(rng, space));
        query.add(randomIn(rng, space) * 0.2f + query.min);
        std::vector<std::uint32_t> found, expected;
        triangles.overlapping(query, [&](std::uint32_t t, const Vec3 &a, const Vec3 &b, const Vec3 &c) {
            const std::uint32_t *idx = &mesh.indices[3 * std::size_t(t)];
            EXPECT_EQ(a, mesh.positions[idx[0]]);
            // Corner a must match exactly, while b and c together may be off by up to 1e-3.
            EXPECT_NEAR(length(b - mesh.positions[idx[1]]) + length(c - mesh.positions[idx[2]]), 0, 1e-3);
            found.push_back(t);
            // Returning true keeps the search going, so the complete set is collected.
            return true;
        });
        for (std::uint32_t t = 0; t < mesh.triangleCount(); ++t) {
            Aabb box;
            for (int k = 0; k < 3; ++k)
                box.add(mesh.positions[mesh.indices[3 * t + std::uint32_t(k)]]);
            if (meets(box, query))
                expected.push_back(t);
        }
        // The order of visits is left open, so the found numbers are sorted to match expected,
        // which is filled in ascending order.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);

        found.clear();
        expected.clear();
        instances.overlapping(query, [&](std::uint32_t id) {
            found.push_back(id);
            return true;
        });
        for (const InstanceBox &b : boxes)
            if (meets(b.box, query))
                expected.push_back(b.id);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
}

} // namespace
} // namespace qv
