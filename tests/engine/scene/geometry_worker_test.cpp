// The picking geometry made on the worker threads after a scene is read:
// picks answer as with geometry made on the spot, whether they come before,
// during or after the worker's run, and an edit made meanwhile is seen. The
// worker makes the large groups only; a small group's geometry is made by
// the pick or walking step that first needs it, beside the running worker.

#include "scene/geometry_worker.h"
#include "scene/scene.h"
#include "scene/scene_picker.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <sched.h>

using namespace qv;

namespace {

constexpr int kRows = 6;
/// The worker's smallest group for the tests that race it on every group.
constexpr std::size_t kEveryGroup = 0;

/// A row of parts, each its own group of a cuboid and a sphere, spaced 3 m
/// apart along x; every other part shares the group of the one before.
std::unique_ptr<Scene> rowOfGroups()
{
    auto s = std::make_unique<Scene>();
    int shared = -1;
    for (int i = 0; i < kRows; ++i) {
        const int p = s->createPart(0);
        s->editPart(p)->offset.location = {3000.0f * float(i), 0, 0};
        if (i % 2 == 1) {
            s->attachModel(p, shared);
            continue;
        }
        shared = s->createModel();
        s->attachModel(p, shared);
        Shape box(ShapeType::Cuboid);
        box.offset.size = {1000, 1000, 1000};
        s->addShape(shared, box);
        Shape ball(ShapeType::Sphere);
        ball.offset.location = {0, 0, 1000};
        ball.offset.size = {800, 800, 800};
        s->addShape(shared, ball);
    }
    return s;
}

struct Ray {
    Vec3 origin, direction;
};

/// Rays down onto every part, through the gaps, and a slanted one along the row.
std::vector<Ray> rays()
{
    std::vector<Ray> out;
    for (int i = 0; i < kRows; ++i) {
        out.push_back({{3000.0f * float(i), 0, 5000}, {0, 0, -1}});
        out.push_back({{3000.0f * float(i) + 1500, 0, 5000}, {0, 0, -1}});
        out.push_back({{3000.0f * float(i) + 200, 300, 5000}, {0.01f, 0.02f, -1}});
    }
    out.push_back({{-5000, 0, 300}, {1, 0, 0}});
    return out;
}

/// Every hit of every ray, as parts, shapes, faces and distances.
std::vector<std::vector<SceneHit>> pickEverything(const Scene &s)
{
    ScenePicker picker;
    std::vector<std::vector<SceneHit>> all;
    for (const Ray &r : rays())
        all.push_back(picker.pickAll(s, r.origin, r.direction));
    return all;
}

void expectSameHits(const std::vector<std::vector<SceneHit>> &a, const std::vector<std::vector<SceneHit>> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t r = 0; r < a.size(); ++r) {
        ASSERT_EQ(a[r].size(), b[r].size()) << "ray " << r;
        for (std::size_t h = 0; h < a[r].size(); ++h) {
            EXPECT_EQ(a[r][h].part, b[r][h].part) << "ray " << r;
            EXPECT_EQ(a[r][h].shape, b[r][h].shape) << "ray " << r;
            EXPECT_EQ(a[r][h].face, b[r][h].face) << "ray " << r;
            EXPECT_FLOAT_EQ(a[r][h].distance, b[r][h].distance) << "ray " << r;
        }
    }
}

} // namespace

TEST(GeometryWorker, PicksAnswerAsWithGeometryMadeOnTheSpot)
{
    const auto reference = rowOfGroups();
    const std::vector<std::vector<SceneHit>> expected = pickEverything(*reference);
    std::size_t hits = 0;
    for (const auto &r : expected)
        hits += r.size();
    ASSERT_GT(hits, std::size_t(kRows)) << "the rays must meet the groups";

    // Picked before the worker is done (it races the picks), then after.
    const auto during = rowOfGroups();
    GeometryWorker worker(kEveryGroup);
    worker.start(*during);
    expectSameHits(pickEverything(*during), expected);

    const auto after = rowOfGroups();
    worker.start(*after);
    worker.finish();
    expectSameHits(pickEverything(*after), expected);
}

TEST(GeometryWorker, AnEditDuringTheRunIsNotLost)
{
    const auto s = rowOfGroups();
    GeometryWorker worker(kEveryGroup);
    worker.start(*s);
    // The first group's cuboid moves 10 m up, its sphere is hidden.
    const int group = s->part(1)->model;
    ASSERT_GE(group, 0);
    Shape *box = s->editShape(group, 0);
    ASSERT_NE(box, nullptr);
    box->offset.location = {0, 0, 10000};
    s->editShape(group, 1)->displayed = false;
    worker.finish();

    ScenePicker picker;
    const auto fromAbove = picker.pickNearest(*s, {0, 0, 20000}, {0, 0, -1});
    ASSERT_TRUE(fromAbove);
    EXPECT_EQ(fromAbove->shape, 0);
    EXPECT_NEAR(fromAbove->point.z, 10500, 1) << "the moved cuboid is hit where it is now";
    EXPECT_FALSE(picker.pickNearest(*s, {0, 0, 5000}, {0, 0, -1})) << "nothing is left where it was";
}

TEST(GeometryWorker, AStopOrANewSceneLeavesNothingBehind)
{
    GeometryWorker worker(kEveryGroup);
    for (int round = 0; round < 4; ++round) {
        auto s = rowOfGroups();
        worker.start(*s);
        if (round % 2 == 0)
            worker.stop();
        s.reset(); // the scene goes while the worker may still be making its groups
    }
    auto last = rowOfGroups();
    worker.start(*last);
    worker.stop();
    // What the worker did not make is made by the pick.
    ScenePicker picker;
    EXPECT_TRUE(picker.pickNearest(*last, {0, 0, 5000}, {0, 0, -1}));
}

// The threads count the processors the process may use, not the machine's:
// pinned to two, one thread works beside the program's own.
TEST(GeometryWorker, ThreadsFollowTheProcessorsTheProcessMayUse)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> mine;
    for (int cpu = 0; cpu < CPU_SETSIZE && mine.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &all))
            mine.push_back(cpu);
    if (mine.size() < 2)
        GTEST_SKIP() << "this process may use one processor only";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu : mine)
        CPU_SET(cpu, &two);
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const auto s = rowOfGroups();
    GeometryWorker worker(kEveryGroup);
    worker.start(*s);
    const std::size_t threads = worker.threadCount();
    worker.finish();
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(threads, 1u);
}

// Queued, the worker starts nothing until it is released; a pick meanwhile
// makes what it needs itself, and finish() runs the rest.
TEST(GeometryWorker, QueuedWorkWaitsForItsRelease)
{
    const auto reference = rowOfGroups();
    const auto s = rowOfGroups();
    GeometryWorker worker(kEveryGroup);
    worker.queue(*s);
    EXPECT_EQ(worker.threadCount(), 0u);
    expectSameHits(pickEverything(*s), pickEverything(*reference));
    const auto next = rowOfGroups();
    worker.queue(*next);
    worker.release();
    EXPECT_GE(worker.threadCount(), 1u);
    worker.finish();
    expectSameHits(pickEverything(*next), pickEverything(*reference));
}

namespace {

/// What first asks for a group's geometry: a click's pick, or a walking
/// step's floor test or collision sweep.
struct FirstUse {
    const char *name;
    bool (*meets)(ScenePicker &, const Scene &, const Vec3 &above);
};

const FirstUse kFirstUses[] = {
    {"pick_nearest", [](ScenePicker &p, const Scene &s, const Vec3 &above) {
         return p.pickNearest(s, above, {0, 0, -1}).has_value();
     }},
    {"pick_all", [](ScenePicker &p, const Scene &s, const Vec3 &above) {
         return !p.pickAll(s, above, {0, 0, -1}).empty();
     }},
    {"floor_below", [](ScenePicker &p, const Scene &s, const Vec3 &above) {
         return p.floorBelow(s, above).has_value();
     }},
    {"walk_sweep", [](ScenePicker &p, const Scene &s, const Vec3 &above) {
         const Capsule body{above, above + Vec3{0, 0, 500}, 100};
         return p.sweepCapsule(s, body, {0, 0, -above.z}).has_value();
     }},
};

void PrintTo(const FirstUse &use, std::ostream *out) { *out << use.name; }

class FirstUseOfAGroup : public ::testing::TestWithParam<FirstUse> {};

} // namespace

// With the program's own threshold: cuboids' groups are left to their first
// use, which makes one (beside the worker still making the large group) and
// leaves the other unmade, and a group of spheres above the threshold is
// made by the worker unasked.
TEST_P(FirstUseOfAGroup, MakesASmallGroupWhileTheWorkerMakesTheLargeOnes)
{
    Scene s;
    int small = -1, unused = -1;
    for (const float x : {0.0f, -5000.0f}) {
        const int part = s.createPart(0);
        s.editPart(part)->offset.location = {x, 0, 0};
        const int group = s.createModel();
        s.attachModel(part, group);
        Shape box(ShapeType::Cuboid);
        box.offset.size = {1000, 1000, 1000};
        s.addShape(group, box);
        (small < 0 ? small : unused) = group;
    }
    const int largePart = s.createPart(0);
    s.editPart(largePart)->offset.location = {5000, 0, 0};
    const int large = s.createModel();
    s.attachModel(largePart, large);
    while (s.model(large)->triangleCount() < kBackgroundGeometryTriangles) {
        Shape ball(ShapeType::Sphere);
        ball.offset.size = {1000, 1000, 1000};
        s.addShape(large, ball);
    }
    ASSERT_LT(s.model(small)->triangleCount(), kBackgroundGeometryTriangles);

    GeometryWorker worker;
    worker.start(s);
    EXPECT_FALSE(s.model(small)->geometryMade());
    ScenePicker picker;
    EXPECT_TRUE(GetParam().meets(picker, s, {0, 0, 3000})) << "the cuboid is met";
    EXPECT_TRUE(s.model(small)->geometryMade());
    worker.finish();
    EXPECT_TRUE(s.model(large)->geometryMade()) << "made on the worker, with no pick near it";
    EXPECT_FALSE(s.model(unused)->geometryMade()) << "a small group nothing came near";
    EXPECT_TRUE(GetParam().meets(picker, s, {5000, 0, 3000})) << "the spheres are met";
}

INSTANTIATE_TEST_SUITE_P(Uses, FirstUseOfAGroup, ::testing::ValuesIn(kFirstUses),
                         [](const auto &info) { return std::string(info.param.name); });

// The worker given nothing large starts no thread and makes nothing, and a
// pick that passes a small group by leaves it unmade.
TEST(GeometryWorker, MakesNothingOfASceneOfSmallGroups)
{
    const auto s = rowOfGroups();
    GeometryWorker worker;
    worker.start(*s);
    EXPECT_EQ(worker.threadCount(), 0u);
    worker.finish();
    for (int part = 1; part <= kRows; ++part)
        EXPECT_FALSE(s->model(s->part(part)->model)->geometryMade()) << "part " << part;
    ScenePicker picker;
    ASSERT_TRUE(picker.pickNearest(*s, {0, 0, 5000}, {0, 0, -1}));
    EXPECT_TRUE(s->model(s->part(1)->model)->geometryMade());
    EXPECT_FALSE(s->model(s->part(3)->model)->geometryMade());
}
