// The walking step against small worlds of boxes: walls stop and slide the
// body, doors let it through, steps carry it up to the threshold, edges
// let it down, and the pacing and signs of the rates.

#include "geometry/walk_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

using namespace qv;

namespace {

// A floor whose top is z = 0 over 20 m round the origin.
TriangleWalkWorld floorWorld()
{
    TriangleWalkWorld w({});
    w.addBox({-10000, -10000, -100}, {10000, 10000, 0});
    return w;
}

CameraPose eyeAt(Vec3 eye, Vec3 direction = {1, 0, 0}) { return {eye, normalized(direction), 60, 0, 1000}; }

struct Walked {
    CameraPose pose;
    bool blockedLast = false;
    bool blockedAny = false;
};

// `frames` steps of one frame each, walking forwards at speed 500 (40 mm a frame).
Walked walk(const WalkWorld &w, const WalkParams &p, CameraPose pose, int frames, int kind = 0, float advance = -500)
{
    Walked r{pose};
    for (int i = 0; i < frames; ++i) {
        const auto s = walkStep(w, p, r.pose, kind, 0, advance, 1);
        EXPECT_TRUE(s.has_value());
        if (!s)
            break;
        r.pose = s->pose;
        r.blockedLast = s->blocked;
        r.blockedAny = r.blockedAny || s->blocked;
    }
    return r;
}

struct WalkCase {
    const char *name;
    std::function<void(TriangleWalkWorld &)> build;
    WalkParams params;
    CameraPose start;
    int frames;
    Vec3 expected;   ///< where the eye ends, within 2 mm
    bool blocked;    ///< the last step touched something
};

class WalkCases : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkCases, EyeEndsWhereTheWorldLetsIt)
{
    const WalkCase &c = GetParam();
    TriangleWalkWorld w = floorWorld();
    c.build(w);
    const Walked r = walk(w, c.params, c.start, c.frames);
    EXPECT_NEAR(r.pose.eye.x, c.expected.x, 2) << c.name;
    EXPECT_NEAR(r.pose.eye.y, c.expected.y, 2) << c.name;
    EXPECT_NEAR(r.pose.eye.z, c.expected.z, 2) << c.name;
    EXPECT_EQ(r.blockedLast, c.blocked) << c.name;
}

const auto noWalls = [](TriangleWalkWorld &) {};
// A wall across the way at x = 1000..1100.
const auto wallAhead = [](TriangleWalkWorld &w) { w.addBox({1000, -5000, 0}, {1100, 5000, 2400}); };
// The same wall with a door 900 wide and 2000 high about y = 0.
const auto doorAhead = [](TriangleWalkWorld &w) {
    w.addBox({1000, -5000, 0}, {1100, -450, 2400});
    w.addBox({1000, 450, 0}, {1100, 5000, 2400});
    w.addBox({1000, -450, 2000}, {1100, 450, 2400});
};
const auto narrowDoorAhead = [](TriangleWalkWorld &w) {
    w.addBox({1000, -5000, 0}, {1100, -150, 2400});
    w.addBox({1000, 150, 0}, {1100, 5000, 2400});
};
// Stairs of 200 mm rises, 300 mm deep, from x = 500.
const auto stairsAhead = [](TriangleWalkWorld &w) {
    for (int i = 0; i < 4; ++i)
        w.addBox({500.0f + 300 * i, -1000, 0}, {5000, 1000, 200.0f * (i + 1)});
};
const auto highStepAhead = [](TriangleWalkWorld &w) { w.addBox({500, -1000, 0}, {5000, 1000, 600}); };
const auto platformBehind = [](TriangleWalkWorld &w) { w.addBox({-5000, -1000, 0}, {500, 1000, 1000}); };
const auto cornerAhead = [](TriangleWalkWorld &w) {
    w.addBox({1000, -5000, 0}, {1100, 5000, 2400});
    w.addBox({-5000, 1000, 0}, {1100, 1100, 2400});
};

const WalkParams walker{};
const WalkParams ghost{0, 1, 1500, 450};
const WalkParams flyer{1, 0, 1500, 0};
const float kReach = kWalkRadius + kWalkSkin;
const float kStop = 1000 - kReach;
const float kJambStop = 1000 - std::sqrt(kReach * kReach - 150 * 150);
// The foot sphere's centre stands 0.5 above threshold + reach; the step's edge is 600 high.
const float kFootLift = 450 + kReach + 0.5f - 600;
const float kEdgeStop = 500 - std::sqrt(kReach * kReach - kFootLift * kFootLift);

INSTANTIATE_TEST_SUITE_P(
    Worlds, WalkCases,
    testing::Values(
        WalkCase{"open floor", noWalls, walker, eyeAt({0, 0, 1500}), 25, {1000, 0, 1500}, false},
        WalkCase{"wall stops short", wallAhead, walker, eyeAt({0, 0, 1500}), 50, {kStop, 0, 1500}, true},
        WalkCase{"pass-through ignores walls", wallAhead, ghost, eyeAt({0, 0, 1500}), 50, {2000, 0, 1500}, false},
        WalkCase{"door lets through", doorAhead, walker, eyeAt({0, 0, 1500}), 50, {2000, 0, 1500}, false},
        // The body's round side meets the jambs of a door narrower than itself.
        WalkCase{"narrow door stops", narrowDoorAhead, walker, eyeAt({0, 0, 1500}), 50, {kJambStop, 0, 1500}, true},
        WalkCase{"stairs carry up", stairsAhead, walker, eyeAt({0, 0, 1500}), 75, {3000, 0, 2300}, false},
        // The round foot of the body meets the edge of the step.
        WalkCase{"too high a step blocks", highStepAhead, walker, eyeAt({0, 0, 1500}), 50, {kEdgeStop, 0, 1500},
                 true},
        WalkCase{"off an edge goes down", platformBehind, walker, eyeAt({0, 0, 2500}), 25, {1000, 0, 1500}, false},
        WalkCase{"fly: the ball stops at the wall", wallAhead, flyer, eyeAt({0, 0, 1500}), 50, {kStop, 0, 1500},
                 true},
        WalkCase{"fly: along the line of sight", noWalls, flyer, eyeAt({0, 0, 1500}, {1, 0, 1}), 25,
                 {707.1f, 0, 2207.1f}, false},
        WalkCase{"corner holds both ways", cornerAhead, walker, eyeAt({0, 0, 1500}, {1, 1, 0}), 80,
                 {kStop, kStop, 1500}, true}));

TEST(WalkStep, SlidesAlongAWallItMeetsAtAnAngle)
{
    TriangleWalkWorld w = floorWorld();
    wallAhead(w);
    const Walked r = walk(w, walker, eyeAt({0, 0, 1500}, {1, 1, 0}), 60);
    EXPECT_NEAR(r.pose.eye.x, kStop, 2);
    // 60 frames of 40 mm at 45 degrees: the part along the wall is kept.
    EXPECT_GT(r.pose.eye.y, 1200);
    EXPECT_TRUE(r.blockedAny);
}

// A flat wall face in the plane x = 1000, y -3000..3000, z 0..3000, cut into
// triangles in several ways; the body walks into it at a slant.
using WallFace = std::vector<WorldTriangle>;

Vec3 onWall(float y, float z) { return {1000, y, z}; }

// The rectangle y0..y1, z0..z1 as two triangles, cut along one diagonal or the other.
void addQuad(WallFace &f, float y0, float y1, float z0, float z1, bool rising)
{
    if (rising) {
        f.push_back({onWall(y0, z0), onWall(y1, z0), onWall(y1, z1)});
        f.push_back({onWall(y0, z0), onWall(y1, z1), onWall(y0, z1)});
    } else {
        f.push_back({onWall(y0, z1), onWall(y0, z0), onWall(y1, z0)});
        f.push_back({onWall(y0, z1), onWall(y1, z0), onWall(y1, z1)});
    }
}

WallFace gridWall(float cell, bool rising)
{
    WallFace f;
    for (float y = -3000; y < 3000; y += cell)
        for (float z = 0; z < 3000; z += cell)
            addQuad(f, y, y + cell, z, std::min(z + cell, 3000.0f), rising);
    return f;
}

struct Triangulation {
    const char *name;
    std::function<WallFace()> build;
};

const Triangulation kTriangulations[] = {
    {"TwoRising", [] { WallFace f; addQuad(f, -3000, 3000, 0, 3000, true); return f; }},
    {"TwoFalling", [] { WallFace f; addQuad(f, -3000, 3000, 0, 3000, false); return f; }},
    {"MetreColumns",
     [] {
         WallFace f;
         for (int i = 0; i < 6; ++i)
             addQuad(f, -3000.0f + 1000 * i, -2000.0f + 1000 * i, 0, 3000, i % 2 == 0);
         return f;
     }},
    {"FanAboutTheMiddle",
     [] {
         const Vec3 m = onWall(0, 1500);
         const Vec3 c[4] = {onWall(-3000, 0), onWall(3000, 0), onWall(3000, 3000), onWall(-3000, 3000)};
         WallFace f;
         for (int i = 0; i < 4; ++i)
             f.push_back({c[i], c[(i + 1) % 4], m});
         return f;
     }},
    {"HalfMetreGridRising", [] { return gridWall(500, true); }},
    {"HalfMetreGridFalling", [] { return gridWall(500, false); }},
};

void PrintTo(const Triangulation &t, std::ostream *os) { *os << t.name; }

class WallSlide : public testing::TestWithParam<std::tuple<Triangulation, int>> {};

TEST_P(WallSlide, EyeSlidesAlongAFlatWallWhateverItsTriangles)
{
    const auto &[cut, degrees] = GetParam();
    // The wall on a floor at z = 0.
    TriangleWalkWorld world([&] {
        std::vector<WorldTriangle> all = cut.build();
        all.push_back({{-10000, -10000, 0}, {10000, -10000, 0}, {10000, 10000, 0}});
        all.push_back({{-10000, -10000, 0}, {10000, 10000, 0}, {-10000, 10000, 0}});
        return all;
    }());
    // `degrees` between the way walked and the wall; the eye starts 30 mm short
    // of where the wall stops it and walks until 3 m along the wall.
    const float r = degToRad(float(degrees));
    const Vec3 way{std::sin(r), std::cos(r), 0};
    const float startY = -2500;
    const int frames = int(std::ceil(3000 / (40 * way.y)));
    const Walked walked = walk(world, walker, eyeAt({kStop - 30, startY, 1500}, way), frames);
    EXPECT_TRUE(walked.blockedLast);
    EXPECT_NEAR(walked.pose.eye.x, kStop, 0.1);
    // Every step keeps the part of its move along the wall.
    EXPECT_NEAR(walked.pose.eye.y, startY + frames * 40 * way.y, 1);
    EXPECT_NEAR(walked.pose.eye.z, 1500, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallSlide,
                         testing::Combine(testing::ValuesIn(kTriangulations),
                                          testing::Values(10, 20, 30, 40, 45, 50, 60, 70, 80)),
                         [](const testing::TestParamInfo<WallSlide::ParamType> &info) {
                             return std::string(std::get<0>(info.param).name) + "At"
                                 + std::to_string(std::get<1>(info.param)) + "Degrees";
                         });

TEST(WalkStep, NoFloorKeepsTheHeight)
{
    const TriangleWalkWorld empty({});
    const Walked r = walk(empty, walker, eyeAt({0, 0, 777}), 10);
    EXPECT_NEAR(r.pose.eye.x, 400, 1e-2);
    EXPECT_FLOAT_EQ(r.pose.eye.z, 777);
}

TEST(WalkStep, ZeroStepSettlesOnTheFloor)
{
    const TriangleWalkWorld w = floorWorld();
    for (float z : {1800.0f, 1300.0f}) {
        const auto s = walkStep(w, walker, eyeAt({0, 0, z}), 0, 0, 0, 1);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->pose.eye.z, 1500, 1e-3) << z;
        EXPECT_FALSE(s->blocked);
    }
}

TEST(WalkStep, SignsAndRatesOfTurnAndSidestep)
{
    const TriangleWalkWorld empty({});
    const WalkParams level{1, -1, 1500, 450};
    // Kind -1 with a positive advance steps to the left of the view.
    auto s = walkStep(empty, level, eyeAt({0, 0, 0}), -1, 0, 500, 1);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->pose.eye.y, 40, 1e-3);
    EXPECT_NEAR(s->pose.eye.x, 0, 1e-3);
    // A positive turn of 500 turns 5 degrees to the left per frame; frames are capped at 3.
    s = walkStep(empty, level, eyeAt({0, 0, 0}), 0, 500, 0, 10);
    ASSERT_TRUE(s);
    EXPECT_NEAR(radToDeg(std::atan2(s->pose.direction.y, s->pose.direction.x)), 15, 1e-3);
    // Half a frame walks half as far; forwards is a negative advance.
    s = walkStep(empty, level, eyeAt({0, 0, 0}), 0, 0, -500, 0.5f);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->pose.eye.x, 20, 1e-3);
}

TEST(WalkStep, BadNumbersAndKindsGiveNothing)
{
    const TriangleWalkWorld w = floorWorld();
    const float nan = std::nanf("");
    EXPECT_FALSE(walkStep(w, walker, eyeAt({0, 0, 1500}), 0, nan, 0, 1));
    EXPECT_FALSE(walkStep(w, walker, eyeAt({0, 0, 1500}), 0, 0, INFINITY, 1));
    EXPECT_FALSE(walkStep(w, walker, eyeAt({0, 0, 1500}), 0, 0, 0, nan));
    EXPECT_FALSE(walkStep(w, walker, eyeAt({nan, 0, 1500}), 0, 0, 0, 1));
    EXPECT_FALSE(walkStep(w, walker, CameraPose{{0, 0, 1500}, {0, 0, 0}}, 0, 0, 0, 1));
    EXPECT_FALSE(walkStep(w, walker, eyeAt({0, 0, 1500}), 3, 0, 0, 1));
}

// A step of any size or sign, from a room closed on every side: either it is
// refused, or it is walked and the walls hold the eye inside the room.
struct HugeStep {
    const char *name;
    int kind;
    float advance;
    WalkParams params;
    Vec3 direction;
};

class HugeSteps : public testing::TestWithParam<HugeStep> {};

TEST_P(HugeSteps, AreRefusedOrHeldByTheWalls)
{
    const HugeStep &c = GetParam();
    TriangleWalkWorld room = floorWorld();
    // Walls 100 thick round the room x, y -2000..2000, 2400 high, and a ceiling.
    room.addBox({-2100, -2100, 0}, {-2000, 2100, 2400});
    room.addBox({2000, -2100, 0}, {2100, 2100, 2400});
    room.addBox({-2000, -2100, 0}, {2000, -2000, 2400});
    room.addBox({-2000, 2000, 0}, {2000, 2100, 2400});
    room.addBox({-2100, -2100, 2400}, {2100, 2100, 2500});
    const CameraPose start = eyeAt({0, 0, 1500}, c.direction);
    for (const float frames : {1.0f, 3.0f}) {
        const auto s = walkStep(room, c.params, start, c.kind, 0, c.advance, frames);
        if (!s)
            continue; // refused: nothing moved
        const Vec3 &eye = s->pose.eye;
        EXPECT_TRUE(s->blocked) << c.name;
        EXPECT_LT(std::abs(eye.x), 2000.0f) << c.name << " x " << eye.x;
        EXPECT_LT(std::abs(eye.y), 2000.0f) << c.name << " y " << eye.y;
        EXPECT_GT(eye.z, 0.0f) << c.name << " z " << eye.z;
        EXPECT_LT(eye.z, 2400.0f) << c.name << " z " << eye.z;
    }
}

constexpr float kHuge = 3.4e38f;

INSTANTIATE_TEST_SUITE_P(
    AnySizeOrSign, HugeSteps,
    testing::Values(HugeStep{"forwards", 0, -kHuge, walker, {1, 0, 0}},
                    HugeStep{"backwards", 0, kHuge, walker, {1, 0, 0}},
                    HugeStep{"to the left", -1, kHuge, walker, {1, 0, 0}},
                    HugeStep{"to the right", -1, -kHuge, walker, {1, 0, 0}},
                    HugeStep{"at a slant", 0, -kHuge, walker, {1, 0.37f, 0}},
                    HugeStep{"the largest float", 0, -std::numeric_limits<float>::max(), walker, {0.6f, 0.8f, 0}},
                    HugeStep{"a billion", 0, -1e9f, walker, {1, 0.2f, 0}},
                    HugeStep{"a million", 0, 1e6f, walker, {0.3f, -1, 0}},
                    HugeStep{"flying up", 0, -kHuge, flyer, {1, 0.5f, 1}},
                    HugeStep{"flying down", 0, -kHuge, flyer, {0.2f, 0, -1}}),
    [](const testing::TestParamInfo<HugeStep> &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A thin wall far ahead holds a long step wherever it stands along it.
TEST(WalkStep, AThinWallFarAheadHoldsALongStep)
{
    for (const float distance : {1e3f, 1e5f, 1e7f, 1e8f}) {
        for (const float advance : {-1e8f, -1e10f, -1e11f, -kHuge}) {
            if (-advance * kWalkMmPerUnit < distance)
                continue;
            TriangleWalkWorld w({});
            w.addBox({distance, -5000, 0}, {distance + 10, 5000, 3000});
            for (const WalkParams &p : {walker, flyer}) {
                const auto s = walkStep(w, p, eyeAt({0, 0, 1500}), 0, 0, advance, 1);
                if (!s)
                    continue;
                EXPECT_TRUE(s->blocked) << distance << " " << advance;
                EXPECT_NEAR(s->pose.eye.x, distance - kReach, distance * 1e-6f + 1) << distance << " " << advance;
            }
        }
    }
}

// A step beyond any scene's reach that nothing holds cannot be walked.
TEST(WalkStep, AStepBeyondReachThatNothingHoldsIsRefused)
{
    const TriangleWalkWorld w = floorWorld();
    EXPECT_FALSE(walkStep(w, walker, eyeAt({0, 0, 1500}), 0, 0, -kHuge, 1));
    EXPECT_FALSE(walkStep(w, ghost, eyeAt({0, 0, 1500}), -1, 0, kHuge, 1));
    // A long step within reach is walked.
    const auto s = walkStep(w, walker, eyeAt({0, 0, 1500}), 0, 0, -1e9f, 1);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->pose.eye.x, 1e9f * kWalkMmPerUnit, 1e9f * kWalkMmPerUnit * 1e-6f);
}

TEST(CapsuleSweep, FirstContactWithAFaceAnEdgeAndACorner)
{
    // The triangle lies in the plane x = 1000, y 0..1000, z 0..1000 (corner at the origin side).
    const Vec3 a{1000, 0, 0}, b{1000, 1000, 0}, c{1000, 0, 1000};
    const Capsule ball{{0, 200, 200}, {0, 200, 200}, 100};
    auto h = sweepCapsuleTriangle(ball, {2000, 0, 0}, a, b, c);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->time, 900.0f / 2000, 1e-4);
    EXPECT_NEAR(h->normal.x, -1, 1e-4);
    // An upright capsule beside the triangle's edge x=1000, y=0: the side meets it.
    const Capsule body{{0, -50, -500}, {0, -50, 1500}, 100};
    h = sweepCapsuleTriangle(body, {2000, 0, 0}, a, b, c);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->time, (1000 - std::sqrt(100.0f * 100 - 50 * 50)) / 2000, 1e-4);
    // Passing clear of the triangle, or moving away from it: nothing.
    EXPECT_FALSE(sweepCapsuleTriangle({{0, -300, 0}, {0, -300, 0}, 100}, {2000, 0, 0}, a, b, c));
    EXPECT_FALSE(sweepCapsuleTriangle(ball, {-2000, 0, 0}, a, b, c));
    // Touching and pressing on: held at once; touching and sliding along: free.
    const Capsule touching{{900, 200, 200}, {900, 200, 200}, 100};
    h = sweepCapsuleTriangle(touching, {10, 0, 0}, a, b, c);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->time, 0);
    EXPECT_FALSE(sweepCapsuleTriangle(touching, {0, 10, 0}, a, b, c));
}

TEST(CapsuleSweep, SlidingOntoTheNextTriangleOfAFlatFaceIsFree)
{
    // The square x = 1000, y and z 0..1000 as two triangles with the diagonal y + z = 1000.
    const Vec3 a{1000, 0, 0}, b{1000, 1000, 0}, c{1000, 0, 1000}, d{1000, 1000, 1000};
    // A ball resting on the first triangle, within the contact tolerance of the face.
    for (const float gap : {0.0f, 0.005f}) {
        const Capsule ball{{900 - gap, 300, 300}, {900 - gap, 300, 300}, 100};
        EXPECT_FALSE(sweepCapsuleTriangle(ball, {0, 600, 0}, b, d, c)) << gap;
        EXPECT_FALSE(sweepCapsuleTriangle(ball, {0, 600, 0}, a, b, c)) << gap;
        // Pressing on while sliding is held by either.
        EXPECT_TRUE(sweepCapsuleTriangle(ball, {10, 600, 0}, b, d, c)) << gap;
    }
}

} // namespace
