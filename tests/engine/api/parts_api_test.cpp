/*
 * Checks the calls for parts, instance groups, shapes, units, lights, colours and views, chiefly
 * by setting something and reading it back. A creation call returns an index that the later calls
 * take, and -1 stands for none or for a refusal in many of them. Some tests look into the engine's
 * scene directly, to see the stored millimetres or the revision, which the calls themselves would
 * not reveal. Two suites run from tables: one repeats the length checks in five units, the other
 * makes bad calls against a scene holding one cuboid.
 */
#include "api_fixture.h"

#include <functional>
#include <limits>
#include <vector>

using PartsApi = EngineTest;

// Part 0 counts as a part, so three created parts give a total of 4.
TEST_F(PartsApi, HierarchyWalksEndWithMinusOne)
{
    const int a = Qvi_CreateChildParts(0);
    const int b = Qvi_CreateChildParts(0);
    const int c = Qvi_CreateChildParts(a);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 2);
    EXPECT_EQ(Qvi_GetChildPartsIndex(0, 1), b);
    EXPECT_EQ(Qvi_GetChildPartsIndex(0, 2), -1);
    EXPECT_EQ(Qvi_GetParentPartsIndex(c), a);
    EXPECT_EQ(Qvi_GetParentPartsIndex(0), -1);
    EXPECT_EQ(Qvi_GetPartsNum(), 4);

    std::vector<int> top;
    // The walk keeps its position inside the engine: the top call starts it and the next call
    // moves it on. It covers the direct children of part 0, so c, which lies under a, does not
    // appear.
    for (int i = Qvi_GetTopPartsIndex(); i >= 0; i = Qvi_GetNextPartsIndex())
        top.push_back(i);
    EXPECT_EQ(top, (std::vector<int>{a, b}));
    EXPECT_EQ(Qvi_GetNextPartsIndex(), -1) << "the walk stays ended";
}

// With nothing under part 0 the walk has no first entry, and asking for the next one must also end
// at -1.
TEST_F(PartsApi, EmptySceneHasNoTopParts)
{
    EXPECT_EQ(Qvi_GetTopPartsIndex(), -1);
    EXPECT_EQ(Qvi_GetNextPartsIndex(), -1);
    EXPECT_EQ(Qvi_GetPartsModelIndex(0), -1);
}

// The users of a group are listed in the order they were attached, which is why a is at position 0
// and b at 1.
TEST_F(PartsApi, InstanceGroupsAreShared)
{
    const int a = addCuboidPart(0, {0, 0, 0});
    const int b = Qvi_CreateChildParts(0);
    const int group = Qvi_GetPartsModelIndex(a);
    ASSERT_EQ(Qvi_AddModel(b, group), 0);
    EXPECT_EQ(Qvi_GetParentPartsNum(group), 2);
    EXPECT_EQ(Qvi_GetModelParentPartsIndex(group, 0), a);
    EXPECT_EQ(Qvi_GetModelParentPartsIndex(group, 1), b);

    // Deleting one user keeps the group for the other.
    EXPECT_EQ(Qvi_DeleteParts(a), 0);
    EXPECT_EQ(Qvi_GetShapeNum(group), 1);
    EXPECT_EQ(Qvi_GetParentPartsNum(group), 1);
}

TEST_F(PartsApi, PolygonCountTakesTheDisplayedSubtreeAndEachUserOfAGroup)
{
    const int house = addCuboidPart(0, {0, 0, 0});
    ASSERT_EQ(Qvi_GetPartsPrimitiveNum(house), 12) << "a cuboid is six faces of two triangles";
    const int room = Qvi_CreateChildParts(house);
    // The room draws the house's own group again, so the total under the house is 12 + 12 + 12 =
    // 36: the house, the room and the shed.
    ASSERT_EQ(Qvi_AddModel(room, Qvi_GetPartsModelIndex(house)), 0);
    const int shed = addCuboidPart(room, {0, 0, 0});
    EXPECT_EQ(Qvi_GetPartsPrimitiveNum(house), 36) << "a shared group counts for each part that draws it";
    EXPECT_EQ(Qvi_GetPartsPrimitiveNum(0), 36);

    // The shed's 12 triangles drop out of the house's total, 36 - 12 = 24, while a direct question
    // about the shed still counts them.
    Qvi_SetPartsDisp(shed, 0);
    EXPECT_EQ(Qvi_GetPartsPrimitiveNum(house), 24) << "a hidden part draws nothing";
    EXPECT_EQ(Qvi_GetPartsPrimitiveNum(shed), 12) << "the part asked about counts even when hidden";
    // An index of no part answers a count of 0 here, not -1.
    EXPECT_EQ(Qvi_GetPartsPrimitiveNum(99), 0);
    EXPECT_EQ(Qvi_GetPartsPrimitiveNum(-1), 0);
}

// Index 0 is deleted twice because the second shape moves down into its place. The answer is the
// number of shapes left: 1, then 0.
TEST_F(PartsApi, DeleteShapeAnswersHowManyAreLeft)
{
    const int group = Qvi_CreateModel();
    Qvi_CreateShape(group, 1);
    Qvi_CreateShape(group, 2);
    EXPECT_EQ(Qvi_DeleteShape(group, 0), 1);
    EXPECT_EQ(Qvi_GetShapeType(group, 0), 2) << "later shapes move down";
    EXPECT_EQ(Qvi_DeleteShape(group, 0), 0);
    EXPECT_EQ(Qvi_DeleteModel(group), 0);
    EXPECT_EQ(Qvi_GetShapeNum(group), 0);
}

struct PartsUnitCase {
    const char *name;
    int unit;
    // The expected factor from one display unit to the millimetres the scene stores.
    float mmPerUnit;
};

class PartsUnits : public EngineTest, public testing::WithParamInterface<PartsUnitCase> {};

// Lengths are converted on the way in and on the way out, while turns and part sizes pass through
// unchanged.
TEST_P(PartsUnits, LengthsCrossTheInterfaceInTheDisplayUnit)
{
    const PartsUnitCase &c = GetParam();
    Qvi_SetUnit(c.unit);
    int unit = -1;
    Qvi_GetUnit(unit);
    EXPECT_EQ(unit, c.unit);

    const int part = Qvi_CreateChildParts(0);
    Vector3 loc{1, -2, 3}, rot{10, 20, 30}, size{2, 2, 2};
    ASSERT_EQ(Qvi_SetPartsOffset(part, loc, rot, size), 0);
    // The stored part is read directly because the getter would convert back, and a wrong factor
    // used both ways would cancel out. In inches, (1, -2, 3) must be stored as (25.4, -50.8,
    // 76.2).
    const qv::Part *p = qv::engine().scene().part(part);
    expectVec(p->offset.location, Vector3{1, -2, 3} * c.mmPerUnit, 1e-2f);
    expectVec(p->offset.rotation, {10, 20, 30});
    {
        SCOPED_TRACE("a part's size is a factor, not a length");
        expectVec(p->offset.size, {2, 2, 2});
    }

    const int group = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(group, 2);
    // A shape's size is a length, unlike a part's. A new shape of type 2 measures 1000 mm a side,
    // so in centimetres it must read 100.
    Vector3 sLoc{}, sRot{}, sSize{};
    Qvi_GetShapeOffset(group, shape, sLoc, sRot, sSize);
    expectVec(sSize, Vector3{1000, 1000, 1000} / c.mmPerUnit, 1e-3f);

    // Round trip through another unit keeps the place.
    Qvi_SetUnit(0);
    Vector3 mm{}, r{}, s{};
    Qvi_GetPartsOffset(part, mm, r, s);
    expectVec(mm, Vector3{1, -2, 3} * c.mmPerUnit, 1e-2f);
}

// One shaku is 10000/33 mm, about 303.03. The last argument turns the row's name into the test's
// name, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Units, PartsUnits,
                         testing::Values(PartsUnitCase{"millimetre", 0, 1}, PartsUnitCase{"centimetre", 1, 10},
                                         PartsUnitCase{"metre", 2, 1000}, PartsUnitCase{"inch", 3, 25.4f},
                                         PartsUnitCase{"shaku", 4, 10000.0f / 33.0f}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PartsApi, UnknownUnitCodeMeansMillimetres)
{
    Qvi_SetUnit(17);
    // Starting at -1 shows that the call really wrote the 0.
    int unit = -1;
    Qvi_GetUnit(unit);
    EXPECT_EQ(unit, 0);
}

TEST_F(PartsApi, BoundaryCornersInParentSpaceAndOwnSpace)
{
    const int part = addCuboidPart(0, {5000, 0, 0}, {1000, 2000, 3000});
    Vector3 rot{0, 0, 0}, size{2, 1, 1}, loc{5000, 0, 0};
    // The cuboid is 1000 wide in x, and the part's factor of 2 makes that 2000 around x = 5000.
    // Corners 0 and 1 therefore lie at x = 4000 and 6000, while corners 2 and 3 stay at -500 and
    // 500.
    Qvi_SetPartsOffset(part, loc, rot, size);
    Vector3 v;
    Qvi_GetPartsBoundary(part, 0, v);
    expectVec(v, {4000, -1000, -1500});
    Qvi_GetPartsBoundary(part, 1, v);
    expectVec(v, {6000, 1000, 1500});
    Qvi_GetPartsBoundary(part, 2, v);
    {
        SCOPED_TRACE("corners 2 and 3 are before the part's own offset");
        expectVec(v, {-500, -1000, -1500});
    }
    Qvi_GetPartsBoundary(part, 3, v);
    expectVec(v, {500, 1000, 1500});
    Qvi_GetPartsBoundary(0, 1, v);
    {
        SCOPED_TRACE("part 0 answers the whole scene");
        expectVec(v, {6000, 1000, 1500});
    }
}

// The difference of the two corners gives the extent and their mean gives the centre, so the size
// and the location are checked apart from each other.
TEST_F(PartsApi, ShapeBoundaryScalesWithSize)
{
    const int group = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(group, 1);
    Vector3 m0, m1;
    Qvi_GetShapeBoundary(group, shape, 0, m0);
    Qvi_GetShapeBoundary(group, shape, 1, m1);
    expectVec(m1 - m0, {1000, 1000, 1000}, 1.0f);
    Vector3 loc{100, 0, 0}, rot{}, size{2000, 1000, 500};
    Qvi_SetShapeOffset(group, shape, loc, rot, size);
    Qvi_GetShapeBoundary(group, shape, 0, m0);
    Qvi_GetShapeBoundary(group, shape, 1, m1);
    expectVec(m1 - m0, {2000, 1000, 500}, 1.0f);
    expectVec((m0 + m1) * 0.5f, {100, 0, 0}, 1.0f);
}

TEST_F(PartsApi, ShapeParametersRoundTrip)
{
    const int group = Qvi_CreateModel();
    const int sphere = Qvi_CreateShape(group, 1);
    // Four different values, so that a mix-up in the order of the angles on the way back can be
    // seen; the second one, -30, is read into b.
    float vs = 60, ve = -30, hs = 10, he = 200;
    ASSERT_EQ(Qvi_SetSphereParameter(group, sphere, 8, 12, vs, ve, hs, he, 1), 0);
    int vd = 0, hd = 0, sect = 0;
    float a = 0, b = 0, c = 0, d = 0;
    Qvi_GetSphereParameter(group, sphere, vd, hd, a, b, c, d, sect);
    EXPECT_EQ(vd, 8);
    EXPECT_EQ(hd, 12);
    EXPECT_EQ(sect, 1);
    EXPECT_FLOAT_EQ(b, -30);
    // A parameter call of another type is refused.
    float ratio = 0.5f;
    // The shape exists and the values are fit for a pole, as the same call on a shape of type 4
    // shows below. It is the shape's type that gets the call refused.
    EXPECT_NE(Qvi_SetPoleParameter(group, sphere, ratio, 6, 0), 0);
    const int pole = Qvi_CreateShape(group, 4);
    ASSERT_EQ(Qvi_SetPoleParameter(group, pole, ratio, 6, 0), 0);
    int corners = 0;
    Qvi_GetPoleParameter(group, pole, ratio, corners, sect);
    EXPECT_EQ(corners, 6);
}

// Every call given an index that does not exist answers its failure value and changes nothing.
struct BadIndexCase {
    const char *name;
    // Kept as a function because the table is built before a test's scene exists; the call must
    // run inside the test body.
    std::function<int()> call;
    int failure;
};

class PartsBadIndexes : public EngineTest, public testing::WithParamInterface<BadIndexCase> {};

TEST_P(PartsBadIndexes, AnswerTheFailureValue)
{
    // The rows use fixed indexes that depend on this cuboid: part 1, group 0 and shape 0 exist,
    // and nothing beyond them does. Adding more to the scene here could turn a bad index into a
    // good one.
    addCuboidPart(0, {0, 0, 0});
    // An equal revision shows that the refused call did not count as a change to the scene.
    const auto before = qv::engine().scene().revision();
    EXPECT_EQ(GetParam().call(), GetParam().failure);
    EXPECT_EQ(qv::engine().scene().revision(), before);
}

namespace {
Vector3 gv{1, 1, 1}, gr{}, gs{1, 1, 1};
QString gname = QStringLiteral("x");
int gi = 0;
float gf = 0;
} // namespace

// Some rows name a missing part, group, shape, light or colour. Others use the existing cuboid
// with a corner, type or number out of range.
INSTANTIATE_TEST_SUITE_P(
    Calls, PartsBadIndexes,
    testing::Values(
        BadIndexCase{"child_of_missing_part", [] { return Qvi_CreateChildParts(42); }, -1},
        BadIndexCase{"child_index_negative", [] { return Qvi_GetChildPartsIndex(0, -1); }, -1},
        BadIndexCase{"delete_root", [] { return Qvi_DeleteParts(0); }, -1},
        BadIndexCase{"delete_missing", [] { return Qvi_DeleteParts(-5); }, -1},
        BadIndexCase{"offset_of_root", [] { return Qvi_SetPartsOffset(0, gv, gr, gs); }, -1},
        BadIndexCase{"offset_of_missing", [] { return Qvi_SetPartsOffset(9, gv, gr, gs); }, -1},
        BadIndexCase{"name_of_missing", [] { return Qvi_SetPartsName(9, gname); }, -1},
        BadIndexCase{"boundary_corner", [] { return Qvi_GetPartsBoundary(1, 4, gv); }, -1},
        BadIndexCase{"attach_missing_group", [] { return Qvi_AddModel(1, 77); }, -1},
        BadIndexCase{"shape_of_missing_group", [] { return Qvi_CreateShape(77, 2); }, -1},
        BadIndexCase{"shape_type_out_of_range", [] { return Qvi_CreateShape(0, 12); }, -1},
        BadIndexCase{"shape_index_past_end", [] { return Qvi_GetShapeType(0, 1); }, -1},
        BadIndexCase{"delete_missing_shape", [] { return Qvi_DeleteShape(0, 3); }, -1},
        BadIndexCase{"nan_shape_offset", [] {
            Vector3 bad{std::nanf(""), 0, 0};
            return Qvi_SetShapeOffset(0, 0, bad, gr, gs);
        }, -1},
        BadIndexCase{"shape_size_beyond_file_limit", [] {
            // This is a finite float, well below the float limit of about 3.4e38, so a test for
            // NaN and infinity alone would let it through.
            Vector3 huge{1000, 1.66e35f, 1000};
            return Qvi_SetShapeOffset(0, 0, gv, gr, huge);
        }, -1},
        BadIndexCase{"infinite_part_rotation", [] {
            Vector3 bad{0, 0, std::numeric_limits<float>::infinity()};
            return Qvi_SetPartsOffset(1, gv, bad, gs);
        }, -1},
        BadIndexCase{"part_location_beyond_file_limit", [] {
            // A negative number checks that the limit is on the magnitude and not just on the
            // upper side.
            Vector3 far{-2e9f, 0, 0};
            return Qvi_SetPartsOffset(1, far, gr, gs);
        }, -1},
        BadIndexCase{"part_scale_beyond_file_limit", [] {
            Vector3 huge{1, 1, 1e10f};
            return Qvi_SetPartsOffset(1, gv, gr, huge);
        }, -1},
        BadIndexCase{"colour_missing", [] { return Qvi_SetShapeColor(0, 0, 5); }, -1},
        BadIndexCase{"light_missing", [] { return Qvi_OnLight(3); }, -1},
        BadIndexCase{"select_missing_part", [] { return Qvi_SelectParts(9); }, -1},
        BadIndexCase{"select_missing_shape", [] { return Qvi_SelectShape(0, 9); }, -1},
        BadIndexCase{"pick_below_missing_level",
                     [] { return Qvi_Select(9, gv, gv, 0, gi, gi, gi, gi, gi, gi, gf); }, -1},
        BadIndexCase{"virtual_point_bad_pane", [] { return Qvi_GetVirtualCoordinates(4, gf, gf, gv); }, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PartsApi, TheCurrentLightIsALiveLightOrNone)
{
    EXPECT_EQ(Qvi_GetCurrentLight(), -1);
    const int a = Qvi_CreateLight();
    const int b = Qvi_CreateLight();
    ASSERT_EQ(Qvi_SetCurrentLight(b), 0);
    EXPECT_EQ(Qvi_GetCurrentLight(), b);
    // The value -1 is left out of this list because it is a valid request for no light, as used
    // further down. The index b + 1 is the first one past the lights created.
    for (int bad : {-2, b + 1, 99}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Qvi_SetCurrentLight(bad), -1);
        EXPECT_EQ(Qvi_GetCurrentLight(), b) << "a refused light leaves the current one";
    }
    Qvi_DelLight(b);
    EXPECT_EQ(Qvi_GetCurrentLight(), -1) << "a deleted light is no longer current";
    ASSERT_EQ(Qvi_SetCurrentLight(a), 0);
    ASSERT_EQ(Qvi_SetCurrentLight(-1), 0);
    EXPECT_EQ(Qvi_GetCurrentLight(), -1);
    // A light is made current again first, since otherwise the -1 after the reset would prove
    // nothing.
    Qvi_SetCurrentLight(a);
    Qvi_Initialize();
    EXPECT_EQ(Qvi_GetCurrentLight(), -1) << "a new document has none";
}

// The colour walk works like the walk over the top parts: the first call starts it, later calls
// move it on, and -1 ends it. It also hands back the name of the colour it reaches.
TEST_F(PartsApi, ColourAndLightTablesEnumerate)
{
    const int c0 = Qvi_CreateColor();
    const int c1 = Qvi_CreateColor();
    qv::ColourRecord rec;
    rec.colour = {1, 0, 0};
    QString name = QStringLiteral("赤");
    Qvi_SetColor(c1, rec, name);
    QString seen;
    EXPECT_EQ(Qvi_GetTopColorIndex(seen), c0);
    EXPECT_EQ(Qvi_GetNextColorIndex(seen), c1);
    EXPECT_EQ(seen, QStringLiteral("赤"));
    EXPECT_EQ(Qvi_GetNextColorIndex(seen), -1);

    const int l = Qvi_CreateLight();
    EXPECT_EQ(Qvi_GetLightSwitch(l), 1);
    Qvi_OffAllLights();
    EXPECT_EQ(Qvi_GetLightSwitch(l), 0);
    Qvi_OnLight(l);
    EXPECT_EQ(Qvi_GetLightSwitch(l), 1);
    qv::LightRecord lr;
    // Apart from its type this record is as constructed; with type 1 and a position it is accepted
    // below.
    lr.type = 7;
    EXPECT_EQ(Qvi_SetLight(l, lr, name), -1) << "an unknown light type is refused";

    // A light the document could not read back is refused and the old one kept.
    lr.type = 1;
    lr.position = {100, 200, 300};
    ASSERT_EQ(Qvi_SetLight(l, lr, name), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each entry spoils one field of the record with NaN or an infinity, so a check missing for
    // that field fails on its own line.
    for (const auto &damage : std::vector<std::function<void(qv::LightRecord &)>>{
             [=](qv::LightRecord &r) { r.position.z = inf; }, [=](qv::LightRecord &r) { r.elevation = nan; },
             [=](qv::LightRecord &r) { r.direction = -inf; }, [=](qv::LightRecord &r) { r.spotAngle = nan; },
             [=](qv::LightRecord &r) { r.reference.y = nan; }}) {
        // A fresh copy for each round keeps the damage of one round out of the next, and keeps lr
        // as the record to compare with.
        qv::LightRecord bad = lr;
        damage(bad);
        // The name differs from the stored one, so a refusal that came after the name was already
        // written would show.
        QString other = QStringLiteral("壊れた光源");
        EXPECT_EQ(Qvi_SetLight(l, bad, other), -1);
        qv::LightRecord kept;
        QString keptName;
        ASSERT_EQ(Qvi_GetLight(l, kept, keptName), 0);
        EXPECT_EQ(kept, lr);
        EXPECT_EQ(keptName, name);
    }
}

// The unit belongs to the session and not to the document, so a new document must not fall back to
// millimetres.
TEST_F(PartsApi, InitializeEmptiesTheSceneButKeepsTheUnit)
{
    Qvi_SetUnit(2);
    addCuboidPart(0, {0, 0, 0});
    Qvi_Initialize();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 0);
    int unit = 0;
    Qvi_GetUnit(unit);
    EXPECT_EQ(unit, 2);
}

TEST_F(PartsApi, ViewsRoundTripAndNormaliseTheDirection)
{
    Qvi_SetUnit(2);
    // The direction has a length of 4.8481 and must come back with length 1. The distance is a
    // separate value and stays 7.
    Vector3 eye{1, 2, 3}, dir{0, 4.8481f, 0};
    float angle = 60, tilt = 5, distance = 7;
    QString name;
    ASSERT_EQ(Qvi_SetView(0, 0, eye, dir, angle, tilt, distance, name), 0);
    Vector3 e2, d2;
    float a2 = 0, t2 = 0, dist2 = 0;
    Qvi_GetView(0, 0, e2, d2, a2, t2, dist2, name);
    expectVec(e2, {1, 2, 3});
    expectVec(d2, {0, 1, 0});
    EXPECT_FLOAT_EQ(a2, 60);
    EXPECT_NEAR(dist2, 7, 1e-4);
    EXPECT_EQ(name, QStringLiteral("現在の視点"));
    // A zero direction has no length to divide by, so the view is refused.
    Vector3 zero{};
    EXPECT_EQ(Qvi_SetView(0, 0, eye, zero, angle, tilt, distance, name), -1);
}

TEST_F(PartsApi, ViewsADocumentCouldNotCarryAreRefused)
{
    // In metres, so that a number can be finite and still leave float range in mm.
    Qvi_SetUnit(2);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char *name;
        Vector3 eye, direction;
        float angle, tilt, distance;
    };
    // In metres, 1e37 is finite but becomes 1e40 in millimetres, past the float limit of about
    // 3.4e38; the distance of -3e36 does the same on the negative side. The direction 1e-45 is not
    // zero, but its square in float is, so its length comes out as 0.
    const Row rows[] = {
        {"nan tilt", {1, 2, 3}, {0, 1, 0}, 45, nan, 7},
        {"infinite angle", {1, 2, 3}, {0, 1, 0}, inf, 0, 7},
        {"nan distance", {1, 2, 3}, {0, 1, 0}, 45, 0, nan},
        {"eye beyond float range in mm", {0, 1e37f, 0}, {0, 1, 0}, 45, 0, 7},
        {"distance beyond float range in mm", {1, 2, 3}, {0, 1, 0}, 45, 0, -3e36f},
        {"direction too short to normalise", {1, 2, 3}, {1e-45f, 0, 0}, 45, 0, 7},
        {"no direction", {1, 2, 3}, {0, 0, 0}, 45, 0, 7},
    };
    QString name = QStringLiteral("玄関");
    Vector3 eye{1, 2, 3}, dir{0, 1, 0};
    // A good view is stored first, so that the refused calls have something they could damage.
    const int view = Qvi_CreateView(eye, dir, 45, 5, 7, name);
    ASSERT_GE(view, 0);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Vector3 e = row.eye, d = row.direction;
        float angle = row.angle, tilt = row.tilt, distance = row.distance;
        QString other = QStringLiteral("他");
        // The same bad values go through creating a view, changing the stored one and changing the
        // current one, so the three ways in must apply the same rules.
        EXPECT_EQ(Qvi_CreateView(e, d, angle, tilt, distance, other), -1);
        EXPECT_EQ(Qvi_SetView(1, view, e, d, angle, tilt, distance, other), -1);
        EXPECT_EQ(Qvi_SetView(0, 0, e, d, angle, tilt, distance, other), -1);
        Vector3 keptEye, keptDir;
        float keptAngle = 0, keptTilt = 0, keptDistance = 0;
        QString keptName;
        // The stored view is read back in each round, which ties any damage to the row that caused
        // it.
        ASSERT_EQ(Qvi_GetView(1, view, keptEye, keptDir, keptAngle, keptTilt, keptDistance, keptName), 0);
        expectVec(keptEye, {1, 2, 3});
        EXPECT_FLOAT_EQ(keptTilt, 5);
        EXPECT_EQ(keptName, name);
    }
}

TEST_F(PartsApi, OrthogonalFitCountsOnlyPanesWithASize)
{
    addCuboidPart(0, {0, 0, 0}, {10000, 4000, 1000});
    // Only the top pane is shown: the front and side panes have no size.
    Qvi_SetClippingVolume(0, 0, 0, 0, 500, 400, 300, 300);
    Qvi_ViewWholeOrthogonal(1);
    float width = 0, height = 0;
    // The width decides the fit: 12000 across 500 pixels leaves 9600 for the 400 pixels of height,
    // more than the cuboid's 4000 needs. A pane of size 0 that took part in the fit would spoil
    // this scale.
    Qvi_GetVirtualWindowSize(2, width, height);
    // The scene's 10 m fill the top pane's width with a margin, whatever the hidden panes hold.
    EXPECT_NEAR(width, 10000 * 1.2f, 1.0f);
    Vector3 centre;
    Qvi_GetTheCenter(centre);
    expectVec(centre, {0, 0, 0});
}
