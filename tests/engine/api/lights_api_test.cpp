// The scene's lights through the flat interface: the limit of lights on,
// pane drags that move or turn a light, the view from a light, positions in
// the display unit, the current light's mark in the draw stamp, and
// light-setting files that bring back every light or change nothing.

#include "api_fixture.h"

#include "io/byte_io.h"
#include "scene/lights.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Drives the scene's lights through the flat Qvi_ calls and checks what reads back, going straight
// to the engine's scene where the stored millimetres or a state the calls refuse are needed. A
// case builds lights with addLight from records made by pointAt or parallel, acts on them, then
// compares one record through recordOf or the whole set through lights(). File cases write into a
// temporary directory owned by the fixture. Suites derived from the fixture run tables of pane
// drags, of turns of parallel lights and of damaged files; most payload damages get a fresh
// checksum so that the checksum alone does not explain the refusal.
class LightsApi : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no case goes on to write
        // files without a directory.
        ASSERT_TRUE(dir.isValid());
    }

    /// A new light with the record and name given, switched as asked.
    static int addLight(qv::LightRecord record, const QString &name, bool on = true)
    {
        const int light = Qvi_CreateLight();
        QString n = name;
        EXPECT_EQ(Qvi_SetLight(light, record, n), 0);
        // The switch is set either way because a new light's own state depends on how many are on
        // already. Asking for an on light when the limit is reached fails the test here.
        if (on)
            EXPECT_EQ(Qvi_OnLight(light), 0);
        else
            Qvi_OffLight(light);
        return light;
    }

    // The position is in whatever display unit is set when the record is handed to Qvi_SetLight:
    // (100, -50, 240) under centimetres is stored as (1000, -500, 2400) mm. Fields not set here
    // keep the record's defaults.
    static qv::LightRecord pointAt(Vector3 position)
    {
        qv::LightRecord r;
        r.type = int(qv::LightType::Point);
        r.colour = r.secondColour = {0.9f, 0.8f, 0.6f};
        r.ambient = 0.3f;
        r.position = position;
        return r;
    }

    static qv::LightRecord parallel(float elevation, float direction)
    {
        qv::LightRecord r;
        r.type = int(qv::LightType::Parallel);
        r.colour = r.secondColour = {0.5f, 0.5f, 0.5f};
        r.elevation = elevation;
        r.direction = direction;
        // For a parallel light the position holds the unit vector of its two angles, not a place.
        // Changing an angle without this vector would leave the record at odds with itself.
        r.position = qv::lightAngleVector(elevation, direction);
        return r;
    }

    // One light as the interface reports it. Equality compares the index too, so two equal lists
    // mean the same lights under the same indexes, not just the same contents.
    struct Held {
        int index;
        qv::LightRecord record;
        QString name;
        int on;
        friend bool operator==(const Held &, const Held &) = default;
    };

    /// Every light of the scene in enumeration order.
    static std::vector<Held> lights()
    {
        std::vector<Held> out;
        QString name;
        // The walk ends at the first negative index, so an empty scene gives an empty list. The
        // record's position is in the display unit of the moment; lists taken under different
        // units do not compare.
        for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetNextLightIndex(name)) {
            Held h{l, {}, {}, Qvi_GetLightSwitch(l)};
            Qvi_GetLight(l, h.record, h.name);
            out.push_back(h);
        }
        return out;
    }

    static qv::LightRecord recordOf(int light)
    {
        qv::LightRecord r;
        QString name;
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a record. After a failure the caller gets a default record.
        EXPECT_EQ(Qvi_GetLight(light, r, name), 0);
        return r;
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Removed with its contents when the fixture goes. Each test has its own fixture, so a file
    // written by one case is not seen by another.
    QTemporaryDir dir;
};

// ---------------------------------------------------------------- switches and limits

TEST_F(LightsApi, NoMoreLightsGoOnThanAreDrawnAtOnce)
{
    EXPECT_EQ(Qvi_GetMaxLightNum(), qv::kMaxLights);
    EXPECT_GE(qv::kMaxLights, qv::kMaxLightsOn);
    std::vector<int> made;
    // Runs up to and including the limit, which makes one light more than may be on; made.back()
    // is the one left without room.
    for (int i = 0; i <= qv::kMaxLightsOn; ++i)
        made.push_back(Qvi_CreateLight());
    EXPECT_EQ(Qvi_GetLightSwitch(made.back()), 0) << "a light made past the limit starts off";
    Qvi_OffAllLights();
    for (int i = 0; i < qv::kMaxLightsOn; ++i)
        EXPECT_EQ(Qvi_OnLight(made[i]), 0);
    // Asked while the limit is reached, so it succeeds only if a light that is on already is not
    // counted as one more.
    EXPECT_EQ(Qvi_OnLight(made[0]), 0) << "a light on already stays on";
    EXPECT_EQ(Qvi_OnLight(made.back()), qv::kLightLimitReached);
    EXPECT_EQ(Qvi_GetLightSwitch(made.back()), 0);
    // An index with no light gives -1, which callers can tell apart from kLightLimitReached.
    EXPECT_EQ(Qvi_OnLight(12345), -1);
    EXPECT_EQ(Qvi_OnLight(-1), -1);

    // Needs made[3] to be one of the lights switched on above, so the limit must be at least four.
    ASSERT_EQ(Qvi_OffLight(made[3]), 0);
    EXPECT_EQ(Qvi_OnLight(made.back()), 0) << "room once another went off";

    // The limit is already reached here, with made[3] off. The sum counts switches only, so it
    // does not matter which light is left off.
    Qvi_TurnLights(1);
    int on = 0;
    for (int l : made)
        on += Qvi_GetLightSwitch(l);
    EXPECT_EQ(on, qv::kMaxLightsOn) << "switching every light on stops at the limit";
}

TEST_F(LightsApi, TheSceneHoldsAtMostTheLargestNumberOfLights)
{
    for (int i = 0; i < qv::kMaxLights; ++i)
        ASSERT_GE(Qvi_CreateLight(), 0);
    // With every place taken, creation reports -1 instead of an index, and callers must check for
    // it before using the result.
    EXPECT_EQ(Qvi_CreateLight(), -1);
}

// Two lights made in an empty scene (as the light dialog does when it finds
// none) are a new document's pair; later ones are plain.
TEST_F(LightsApi, NewLightsStartAsANewDocumentsPair)
{
    // Rows follow the order of creation: no light is deleted between passes, so row n describes
    // the nth light made in a scene that began empty.
    const struct {
        const char *name;
        float colour, ambient, direction;
    } expected[] = {{"デフォルト光源", 0.431f, 0.9f, 26}, {"補助光源", 0.235f, 0.1f, -125}, {"", 0.8f, 0.8f, 45}};
    for (const auto &e : expected) {
        const int l = Qvi_CreateLight();
        qv::LightRecord r;
        QString name;
        ASSERT_EQ(Qvi_GetLight(l, r, name), 0);
        EXPECT_EQ(name, QString::fromUtf8(e.name));
        EXPECT_EQ(r.type, int(qv::LightType::Parallel));
        EXPECT_FLOAT_EQ(r.colour.r, e.colour);
        EXPECT_EQ(r.secondColour, r.colour);
        EXPECT_FLOAT_EQ(r.ambient, e.ambient);
        EXPECT_FLOAT_EQ(r.elevation, 45);
        EXPECT_FLOAT_EQ(r.direction, e.direction);
        // The stored vector must already agree with the two angles, although no caller has set
        // either.
        expectVec(r.position, qv::lightAngleVector(r.elevation, r.direction));
        EXPECT_EQ(Qvi_GetLightSwitch(l), 1);
    }
}

// ---------------------------------------------------------------- units

TEST_F(LightsApi, PointAndSpotPositionsCrossInTheDisplayUnitParallelOnesStayUnitVectors)
{
    Qvi_SetUnit(1); // cm
    const int point = addLight(pointAt({100, -50, 240}), QStringLiteral("電球"));
    expectVec(qv::engine().scene().lights().get(point)->record.position, {1000, -500, 2400});
    expectVec(recordOf(point).position, {100, -50, 240});

    const int sun = addLight(parallel(30, 60), QStringLiteral("太陽"));
    // Scaling this vector like a position would make it ten units long under centimetres, so the
    // conversion has to depend on the light's type.
    expectVec(qv::engine().scene().lights().get(sun)->record.position, qv::lightAngleVector(30, 60));
    expectVec(recordOf(sun).position, qv::lightAngleVector(30, 60));

    // Only the unit changes, not the light: the stored (1000, -500, 2400) mm now reads as (1,
    // -0.5, 2.4).
    Qvi_SetUnit(2); // m
    expectVec(recordOf(point).position, {1, -0.5f, 2.4f});
}

// ---------------------------------------------------------------- pane drags

struct MoveCase {
    // One drag of a point light in one pane. The light moves by the step from previous to point,
    // not to point itself, so the two need not lie near the light.
    const char *name;
    int pane;
    Vector3 previous, point; ///< mm
    Vector3 expected;        ///< mm, from a light at (1000, 2000, 2400)
};
// GoogleTest finds this by its name and argument type and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class LightDrag : public LightsApi, public testing::WithParamInterface<MoveCase> {
public:
    void SetUp() override { LightsApi::SetUp(); }
};

// Whatever the depth of the pane's points, the light keeps its own along the
// line of sight.
TEST_P(LightDrag, APointLightMovesInThePanesPlane)
{
    const MoveCase &c = GetParam();
    const int l = addLight(pointAt({1000, 2000, 2400}), QStringLiteral("電球"));
    Vector3 previous = c.previous, point = c.point;
    // No unit is set in this test, so the table's millimetres rely on a fresh engine that has
    // millimetres as its display unit.
    ASSERT_EQ(Qvi_MoveLight(c.pane, l, point, previous), 0);
    expectVec(recordOf(l).position, c.expected, 0.5f);
}

// Only the part of the step that lies in the pane counts. In front_x_and_z the step is (300, 0,
// -200), so (1000, 2000, 2400) becomes (1300, 2000, 2200). In front_ignores_depth the points
// differ by 14000 in y alone, which is the front pane's depth, and the light stays.
INSTANTIATE_TEST_SUITE_P(
    Panes, LightDrag,
    testing::Values(MoveCase{"front_x_and_z", 0, {0, -9000, 0}, {300, -9000, -200}, {1300, 2000, 2200}},
                    MoveCase{"front_ignores_depth", 0, {0, -9000, 0}, {0, 5000, 0}, {1000, 2000, 2400}},
                    MoveCase{"side_y_and_z", 1, {9000, 0, 0}, {9000, 400, 100}, {1000, 2400, 2500}},
                    MoveCase{"top_x_and_y", 2, {0, 0, 9000}, {-250, 750, 9000}, {750, 2750, 2400}},
                    MoveCase{"top_ignores_height", 2, {0, 0, 9000}, {0, 0, -9000}, {1000, 2000, 2400}}),
    [](const testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

TEST_F(LightsApi, InThePerspectivePaneALightFollowsTheMouseAtItsOwnDepth)
{
    // The eye 10 m in front of the light along -Y, looking along +Y.
    Vector3 eye{1000, -8000, 2400}, direction{0, 1, 0};
    float angle = 45, tilt = 0, distance = 10000;
    QString name;
    ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
    const int l = addLight(pointAt({1000, 2000, 2400}), QStringLiteral("電球"));
    // Points 5 m ahead of the eye: a step of 100 mm there is 200 mm at the light.
    Vector3 previous{1000, -3000, 2400}, point{1100, -3000, 2350};
    // The light is 10000 from the eye and the points 5000, so the step (100, 0, -50) is scaled by
    // 2 to (200, 0, -100). Adding the step unscaled would give (1100, 2000, 2350), well outside
    // the tolerance.
    ASSERT_EQ(Qvi_MoveLight(3, l, point, previous), 0);
    expectVec(recordOf(l).position, {1200, 2000, 2300}, 0.5f);
}

// One drag of a parallel light, which has no place to move and so changes its angles. The turn is
// the angle between previous and point as seen from the centre in that pane; their distance from
// the centre does not matter.
struct TurnCase {
    const char *name;
    int pane;
    float elevation, direction; ///< before
    Vector3 previous, point;    ///< mm, about the empty scene's centre (the origin)
    float expectedElevation, expectedDirection;
};
void PrintTo(const TurnCase &c, std::ostream *os) { *os << c.name; }

class LightTurn : public LightsApi, public testing::WithParamInterface<TurnCase> {
public:
    void SetUp() override { LightsApi::SetUp(); }
};

TEST_P(LightTurn, AParallelLightTurnsAboutTheScenesCentre)
{
    const TurnCase &c = GetParam();
    const int l = addLight(parallel(c.elevation, c.direction), QStringLiteral("太陽"));
    Vector3 previous = c.previous, point = c.point;
    // The scene has no parts here, so the centre is the origin and the angles can be read straight
    // from the table's points.
    ASSERT_EQ(Qvi_MoveLight(c.pane, l, point, previous), 0);
    const qv::LightRecord r = recordOf(l);
    EXPECT_NEAR(r.elevation, c.expectedElevation, 0.01f);
    EXPECT_NEAR(r.direction, c.expectedDirection, 0.01f);
    // The drag has to rewrite the stored vector along with the angles; checking only the angles
    // would miss a vector left behind.
    expectVec(r.position, qv::lightAngleVector(r.elevation, r.direction));
}

// In top_wraps_past_180 the points turn by 90 degrees, and 170 + 90 = 260 is brought back to -100.
// In side_lowers the pointer goes from 45 degrees up to level, so 30 - 45 = -15. In
// elevation_stops_at_90 it rises by 90 degrees, and 80 + 90 is held at 90 while the direction
// stays 0 instead of flipping to the other side.
INSTANTIATE_TEST_SUITE_P(
    Panes, LightTurn,
    testing::Values(
        TurnCase{"top_turns_direction", 2, 45, 0, {1000, 0, 0}, {0, 1000, 0}, 45, 90},
        TurnCase{"top_wraps_past_180", 2, 45, 170, {1000, 0, 0}, {0, 1000, 0}, 45, -100},
        // A light shining along +X stands on the left of the front pane:
        // dragging up there raises it, wherever it stands.
        TurnCase{"front_raises_on_the_left", 0, 0, 0, {-1000, 0, 0}, {-1000, 0, 1000}, 45, 0},
        TurnCase{"front_raises_on_the_right", 0, 0, 180, {1000, 0, 0}, {1000, 0, 1000}, 45, 180},
        TurnCase{"side_lowers", 1, 30, 90, {0, -1000, 1000}, {0, -1000, 0}, -15, 90},
        TurnCase{"elevation_stops_at_90", 0, 80, 0, {-1000, 0, 0}, {0, 0, 1000}, 90, 0}),
    [](const testing::TestParamInfo<TurnCase> &info) { return std::string(info.param.name); });

TEST_F(LightsApi, ADragOfNoLightOrPaneIsRefused)
{
    const int l = addLight(pointAt({0, 0, 0}), QStringLiteral("電球"));
    // The step differs from zero on every axis, so a drag wrongly accepted in any pane would show
    // in the position read at the end.
    Vector3 a{0, 0, 0}, b{100, 100, 100};
    EXPECT_EQ(Qvi_MoveLight(0, l + 1, b, a), -1);
    EXPECT_EQ(Qvi_MoveLight(0, -1, b, a), -1);
    EXPECT_EQ(Qvi_MoveLight(4, l, b, a), -1);
    EXPECT_EQ(Qvi_MoveLight(-1, l, b, a), -1);
    // One bad coordinate refuses the whole drag; a NaN let through would stay in the light's
    // position and spread to all later sums with it.
    Vector3 nan{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    EXPECT_EQ(Qvi_MoveLight(0, l, nan, a), -1);
    expectVec(recordOf(l).position, {0, 0, 0});
}

TEST_F(LightsApi, ADragInTheDisplayUnitMovesTheLightByThatMuch)
{
    Qvi_SetUnit(1); // cm
    const int l = addLight(pointAt({100, 200, 240}), QStringLiteral("電球"));
    Vector3 previous{0, 0, 900}, point{10, -5, 900};
    // The step of (10, -5) cm is (100, -50) mm, so the stored (1000, 2000, 2400) becomes (1100,
    // 1950, 2400). The height of 900 is the same in both points and is not taken over.
    ASSERT_EQ(Qvi_MoveLight(2, l, point, previous), 0);
    expectVec(qv::engine().scene().lights().get(l)->record.position, {1100, 1950, 2400}, 0.5f);
}

// ---------------------------------------------------------------- view from a light

TEST_F(LightsApi, TheViewFromALightLooksWhereItShines)
{
    // Placed before the unit changes. From then on the interface speaks centimetres, where the
    // cube's centre is (0, 0, 50); this is the 50 taken from eye.z below.
    addCuboidPart(0, {0, 0, 500}); // a 1 m cube about (0, 0, 500) mm
    Qvi_SetUnit(1); // cm
    // The starting values show what the call writes: 7 must survive, while 5 must be replaced by
    // 0.
    float unused = 7, tilt = 5, distance = 0;
    Vector3 eye, direction;

    const int sun = addLight(parallel(90, 0), QStringLiteral("真上"));
    ASSERT_EQ(Qvi_GetLightView(sun, eye, direction, unused, tilt, distance), 0);
    EXPECT_EQ(unused, 7) << "left as it was";
    EXPECT_EQ(tilt, 0);
    expectVec(direction, {0, 0, -1});
    EXPECT_NEAR(eye.x, 0, 1e-3f);
    EXPECT_NEAR(eye.y, 0, 1e-3f);
    // A parallel light has no place of its own, so the eye is set back from the centre against the
    // light's direction, by a distance that depends on the size of the scene.
    EXPECT_GT(eye.z - 50, 150) << "far enough above the cube to see all of it";
    EXPECT_NEAR(distance, eye.z - 50, 1e-2f);

    qv::LightRecord spotRecord = pointAt({0, -300, 50});
    spotRecord.type = int(qv::LightType::Spot);
    spotRecord.elevation = 0;
    spotRecord.direction = 90; // shines along +Y
    const int spot = addLight(spotRecord, QStringLiteral("スポット"));
    ASSERT_EQ(Qvi_GetLightView(spot, eye, direction, unused, tilt, distance), 0);
    expectVec(eye, {0, -300, 50});
    expectVec(direction, {0, 1, 0});
    // From (0, -300, 50) to the cube's centre at (0, 0, 50) is 300.
    EXPECT_NEAR(distance, 300, 1e-2f);

    const int bulb = addLight(pointAt({300, 0, 50}), QStringLiteral("電球"));
    ASSERT_EQ(Qvi_GetLightView(bulb, eye, direction, unused, tilt, distance), 0);
    // A point light shines every way, so the view turns towards the centre: from (300, 0, 50) to
    // (0, 0, 50) is -X.
    expectVec(direction, {-1, 0, 0});

    EXPECT_EQ(Qvi_GetLightView(bulb + 1, eye, direction, unused, tilt, distance), -1);
}

// ---------------------------------------------------------------- the current light's mark

TEST_F(LightsApi, TheDrawStampFollowsTheCurrentLightAndItsMoves)
{
    const int l = addLight(pointAt({0, 0, 2400}), QStringLiteral("電球"));
    quint64 before = 0, marked = 0, moved = 0;
    // Taken after the light is made, so that the only change between this stamp and the next is
    // the mark.
    Qvi_GetPaneDrawStamp(2, before);
    ASSERT_EQ(Qvi_SetCurrentLight(l), 0);
    Qvi_GetPaneDrawStamp(2, marked);
    EXPECT_NE(marked, before);
    Vector3 a{0, 0, 0}, b{100, 0, 0};
    ASSERT_EQ(Qvi_MoveLight(2, l, b, a), 0);
    Qvi_GetPaneDrawStamp(2, moved);
    // Stamps are compared only for being different; their values carry no order or size to rely
    // on.
    EXPECT_NE(moved, marked);
    // A refused index must leave the earlier choice in place rather than clear it.
    EXPECT_EQ(Qvi_SetCurrentLight(l + 5), -1);
    EXPECT_EQ(Qvi_GetCurrentLight(), l);
}

// ---------------------------------------------------------------- light-setting files

TEST_F(LightsApi, AFileBringsBackEveryLightInItsOrder)
{
    Qvi_SetUnit(1); // cm: positions go through the file in mm
    // The record's fields get values of their own, so that one dropped, swapped or cut short in
    // the file shows up. The two unnamed fields must come through unchanged as well.
    qv::LightRecord spot = pointAt({120, -340, 260});
    spot.type = int(qv::LightType::Spot);
    spot.secondColour = {0.1f, 0.2f, 0.3f};
    spot.unnamed = {4, 5, 6};
    spot.ambient = 0.05f;
    spot.elevation = -30;
    spot.direction = 135.5f;
    spot.unnamed2 = 7;
    spot.spotAngle = 22.5f;
    spot.reference = {0, 1, 0};
    addLight(parallel(45, 26), QStringLiteral("デフォルト光源"));
    // Quotes and non-ASCII letters test how the name is stored, and the light is off so that the
    // switches are not all alike.
    addLight(spot, QStringLiteral("スポット \"窓際\""), false);
    addLight(pointAt({-50, 70, 240}), QStringLiteral("天井の電球"));
    const std::vector<Held> saved = lights();
    ASSERT_EQ(Qvi_SaveLightFile(path("user.mlt"), -1, 0), 0);

    // Another set in its place, then the file again.
    Qvi_DelLight(saved[0].index);
    Qvi_DelLight(saved[2].index);
    addLight(parallel(10, 10), QStringLiteral("別の光源"));
    ASSERT_EQ(Qvi_SetCurrentLight(saved[1].index), 0);
    ASSERT_EQ(Qvi_LoadLightFile(path("user.mlt"), -1, 0), 0);
    const std::vector<Held> loaded = lights();
    ASSERT_EQ(loaded.size(), saved.size());
    // Indexes are left out of the comparison because loaded lights may come back under others;
    // their order is what must hold. Records compare exactly, as both lists are converted from
    // millimetres in the same way.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(loaded[i].record, saved[i].record) << "light " << i;
        EXPECT_EQ(loaded[i].name, saved[i].name);
        EXPECT_EQ(loaded[i].on, saved[i].on);
    }
    EXPECT_EQ(Qvi_GetCurrentLight(), -1) << "the marked light went with the old set";
}

TEST_F(LightsApi, AFileWithTooManyLightsOnKeepsTheFirstOnesOn)
{
    // Made switched off, because addLight would report a failure for the last one, which finds the
    // limit reached.
    for (int i = 0; i <= qv::kMaxLightsOn; ++i)
        addLight(parallel(45, float(i * 10)), QStringLiteral("光源%1").arg(i), false);
    // Switched on behind the interface's back, as an older file might hold them.
    qv::engine().scene().editLights().forEach([](int, qv::Light &l) { l.on = true; });
    ASSERT_EQ(Qvi_SaveLightFile(path("many.mlt"), -1, 0), 0);
    // Clears the switches first, so that those seen after loading can only come from the file.
    Qvi_OffAllLights();
    ASSERT_EQ(Qvi_LoadLightFile(path("many.mlt"), -1, 0), 0);
    const std::vector<Held> loaded = lights();
    ASSERT_EQ(loaded.size(), std::size_t(qv::kMaxLightsOn + 1));
    for (int i = 0; i < qv::kMaxLightsOn; ++i)
        EXPECT_EQ(loaded[i].on, 1);
    EXPECT_EQ(loaded.back().on, 0);
}

// A script or a document may name more lights on than are drawn: they come
// in with the first ones on, the rest off, whether they replace the
// document or join it.
TEST_F(LightsApi, ScriptsAndDocumentsBringNoMoreLightsOnThanAreDrawn)
{
    QString script = QStringLiteral("qrs 1\nunit mm\n");
    for (int i = 0; i <= qv::kMaxLightsOn; ++i)
        script += QStringLiteral("light \"光源%1\" parallel direction %2\n").arg(i).arg(i * 10);
    QFile file(path("many.qrs"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    // Flushes what is still in the buffer; the engine opens the script by its path and must find
    // all of it.
    file.close();
    const auto switches = [] {
        std::vector<int> on;
        for (const Held &h : lights())
            on.push_back(h.on);
        return on;
    };
    // As many ones as lights may be on, then a single zero for the extra light, in enumeration
    // order.
    std::vector<int> expected(std::size_t(qv::kMaxLightsOn), 1);
    expected.push_back(0);
    for (int parent : {-1, 0}) {
        // Without this the lights of the first pass would still be there when the second joins the
        // document, and the list would be too long.
        qv::engine().reset();
        ASSERT_EQ(Qvi_LoadScript(parent, path("many.qrs"), 0), 0);
        EXPECT_EQ(switches(), expected) << "script read under part " << parent;
    }

    // A document written with every light on, as an older program might have.
    qv::engine().scene().editLights().forEach([](int, qv::Light &l) { l.on = true; });
    // The picture has to exist first: Qvi_GetBmpSize reads it and yields the preview value that is
    // handed on to Qvi_SaveFile.
    QImage(16, 16, QImage::Format_RGB32).save(path("many.qrm"), "BMP");
    int width = 0, height = 0, bits = 0, preview = 0;
    ASSERT_EQ(Qvi_GetBmpSize(path("many.qrm"), width, height, bits, preview), 0);
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, path("many.qrm"), comment, preview, 0), 0);
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, path("many.qrm"), comment, preview, flags), 0);
    EXPECT_EQ(switches(), expected);
}

TEST_F(LightsApi, SavingOverAFileThatCannotBeWrittenLeavesIt)
{
    // The folder is never made, so the file cannot be opened for writing, and the call must report
    // this instead of making the folders itself.
    EXPECT_NE(Qvi_SaveLightFile(path("no/such/folder/user.mlt"), -1, 0), 0);
    EXPECT_FALSE(QFile::exists(path("no/such/folder/user.mlt")));
}

/// Bytes of a light file as the engine writes them, and ways to spoil them.
struct Damage {
    const char *name;
    // Gets its own copy of the good bytes and returns the damaged ones. An empty function is told
    // apart by its conversion to bool, and then bad.mlt is never written.
    std::function<QByteArray(QByteArray)> spoil; ///< empty name: no file at all
};
void PrintTo(const Damage &d, std::ostream *os) { *os << d.name; }

// A 16-byte header, then a 4-byte tag and a 4-byte length, so the payload starts at 24 and its
// length is read at 20.
constexpr int kPayload = 16 + 8; ///< the lights chunk's payload: after the header, tag and length
// The payload opens with a 4-byte count of lights, which puts the first record at 28.
constexpr int kFirstRecord = kPayload + 4;

/// Changes the lights chunk's payload and writes its checksum again, so
/// that only the change is wrong.
QByteArray withPayload(QByteArray bytes, const std::function<void(char *)> &change)
{
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.constData() + kPayload - 4, 4);
    // Offsets given to the change count from the start of the file, not of the payload. It must
    // keep the payload's length, which has been read already and fixes where the checksum goes.
    change(bytes.data());
    const std::uint32_t crc = qv::crc32(bytes.constData() + kPayload, length);
    // The checksum covers the payload alone and sits straight after it, at 24 + length.
    std::memcpy(bytes.data() + kPayload + length, &crc, 4);
    return bytes;
}

QByteArray putFloat(QByteArray bytes, int at, float value)
{
    return withPayload(bytes, [&](char *d) { std::memcpy(d + at, &value, 4); });
}

class LightFileRefusal : public LightsApi, public testing::WithParamInterface<Damage> {
public:
    void SetUp() override { LightsApi::SetUp(); }
};

TEST_P(LightFileRefusal, ChangesNothing)
{
    addLight(parallel(45, 26), QStringLiteral("デフォルト光源"));
    addLight(pointAt({0, 0, 2400}), QStringLiteral("電球"), false);
    ASSERT_EQ(Qvi_SaveLightFile(path("good.mlt"), -1, 0), 0);
    QFile good(path("good.mlt"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    if (GetParam().spoil) {
        // The QFile closes at the end of this block, which puts the bytes on disk before the load
        // reads them.
        QFile bad(path("bad.mlt"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(GetParam().spoil(bytes));
    }
    // The scene's set differs from the file's.
    addLight(pointAt({500, 500, 2000}), QStringLiteral("追加"));
    ASSERT_EQ(Qvi_SetCurrentLight(0), 0);
    // Taken after the third light and the mark, so a load that had replaced the set, even with the
    // file's intact part, would be seen.
    const std::vector<Held> before = lights();
    EXPECT_NE(Qvi_LoadLightFile(path("bad.mlt"), -1, 0), 0);
    EXPECT_EQ(lights(), before);
    EXPECT_EQ(Qvi_GetCurrentLight(), 0);
}

// The cuts at 12 and 20 bytes end inside the header and between tag and length. The bad_checksum
// case flips one bit of the first record and leaves the checksum as it was; the changes through
// withPayload can only be refused for the value itself. The switch follows the record's 84 bytes,
// a 4-byte name length and the name: 28 + 84 + 4 + 21 = 137.
INSTANTIATE_TEST_SUITE_P(
    Damages, LightFileRefusal,
    testing::Values(
        Damage{"missing", {}},
        Damage{"empty", [](QByteArray) { return QByteArray(); }},
        Damage{"wrong_magic", [](QByteArray b) { b[0] = 'X'; return b; }},
        Damage{"newer_version", [](QByteArray b) { b[8] = 2; return b; }},
        Damage{"version_zero", [](QByteArray b) { b[8] = 0; return b; }},
        Damage{"truncated_in_header", [](QByteArray b) { return b.left(12); }},
        Damage{"truncated_in_chunk_head", [](QByteArray b) { return b.left(20); }},
        Damage{"truncated_in_lights", [](QByteArray b) { return b.left(kFirstRecord + 40); }},
        Damage{"truncated_before_end", [](QByteArray b) { return b.left(b.size() - 12); }},
        Damage{"bad_checksum", [](QByteArray b) { b[kFirstRecord + 2] = char(b[kFirstRecord + 2] ^ 0x40); return b; }},
        Damage{"nan_position",
               [](QByteArray b) { return putFloat(b, kFirstRecord + 36, std::numeric_limits<float>::quiet_NaN()); }},
        Damage{"infinite_colour",
               [](QByteArray b) { return putFloat(b, kFirstRecord, std::numeric_limits<float>::infinity()); }},
        Damage{"type_7",
               [](QByteArray b) {
                   return withPayload(b, [](char *d) {
                       const std::int32_t seven = 7;
                       std::memcpy(d + kFirstRecord + 80, &seven, 4);
                   });
               }},
        Damage{"too_many_lights",
               [](QByteArray b) {
                   return withPayload(b, [](char *d) {
                       const std::uint32_t many = qv::kMaxLights + 1;
                       // Overwrites the count at the head of the payload with one more than a
                       // scene can hold.
                       std::memcpy(d + kPayload, &many, 4);
                   });
               }},
        Damage{"switch_not_0_or_1",
               [](QByteArray b) {
                   // The first light's name "デフォルト光源" is 21 bytes of UTF-8.
                   return withPayload(b, [](char *d) { d[kFirstRecord + 84 + 4 + 21] = 2; });
               }}),
    [](const testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

} // namespace
