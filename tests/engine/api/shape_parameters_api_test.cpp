// The parameter calls of spheres, cylinders, prisms, rings, walls, roofs and
// polyhedra: what the property dialogs write is taken, a record the mesh
// builders would have to correct is refused and leaves the shape as it was;
// and every shape type the creation commands make starts with a mesh of its
// own.

#include "api_fixture.h"
#include "non_finite.h"

#include "geometry/shape_params.h"

#include <functional>
#include <limits>
#include <string>

namespace {

using ShapeRecord = qv::ShapeParamsVariant;

/// The shape's record as the get call of its type reads it.
ShapeRecord readRecord(int model, int shape)
{
    // The type number picks both the record and the get call, and the numbers have to agree with
    // typeOf below, which creates the shapes. The statuses of the get calls are dropped, so a
    // failed read shows only in what the caller compares.
    switch (Qvi_GetShapeType(model, shape)) {
    case 1: {
        qv::SphereParams p;
        Qvi_GetSphereParameter(model, shape, p.verticalDivisions, p.horizontalDivisions, p.verticalStart,
                               p.verticalEnd, p.horizontalStart, p.horizontalEnd, p.sectionFaces);
        return p;
    }
    case 3: {
        qv::CylinderParams p;
        Qvi_GetCylinderParameter(model, shape, p.topRadiusRatio, p.divisions, p.startAngle, p.endAngle,
                                 p.sectionFaces);
        return p;
    }
    case 4: {
        qv::PoleParams p;
        Qvi_GetPoleParameter(model, shape, p.topRatio, p.cornerCount, p.sectionFaces);
        return p;
    }
    // Zero is the polyhedron's own number here, not a fallback, while typeOf returns it from its
    // last branch.
    case 0: {
        qv::PolyhedronParams p;
        Qvi_GetPolygonParameter(model, shape, p.smoothing, p.backFacesHidden);
        return p;
    }
    case 5: {
        qv::RingParams p;
        Qvi_GetRingParameter(model, shape, p.innerRatio, p.sectionDivisions, p.rotationDivisions, p.sectionStart,
                             p.sectionEnd, p.rotationStart, p.rotationEnd, p.sectionFaces);
        return p;
    }
    case 9: {
        qv::WallParams p;
        Qvi_GetWallParameter(model, shape, p.openingType, p.widthFraction, p.heightFraction, p.leftFraction,
                             p.sillFraction, p.sectionFaces, p.innerOffset);
        return p;
    }
    case 10: {
        qv::RoofParams p;
        Qvi_GetRoofParameter(model, shape, p.roofType, p.xFraction, p.yFraction, p.thickness, p.direction);
        return p;
    }
    case 6: {
        qv::RevolveParams p;
        // The count has to be asked for first. The parameter call fills vectors the caller has
        // already sized, and the point count it is given describes both the points and their
        // flags, so the two are resized alike.
        int count = 0;
        Qvi_GetRevolvePointNum(model, shape, count);
        p.profile.resize(std::size_t(count));
        p.profileFlags.resize(std::size_t(count));
        Qvi_GetRevolveParameter(model, shape, p.divisions, p.startAngle, p.endAngle, p.smoothing, p.sectionFaces,
                                count, p.profile, p.profileFlags);
        return p;
    }
    case 7: {
        qv::ExtrusionParams p;
        int count = 0;
        Qvi_GetPullPointNum(model, shape, count);
        p.profile.resize(std::size_t(count));
        p.profileFlags.resize(std::size_t(count));
        Qvi_GetPullParameter(model, shape, p.sectionFaces, count, p.profile, p.profileFlags);
        return p;
    }
    case 8: {
        qv::SweepParams p;
        // A sweep has two lists of independent length: the route with its flags and the profile
        // with its flags. Mixing up the two counts would size one pair for the other's points.
        int routeCount = 0, count = 0;
        Qvi_GetSweepPointNum(model, shape, routeCount, count);
        p.route.resize(std::size_t(routeCount));
        p.routeFlags.resize(std::size_t(routeCount));
        p.profile.resize(std::size_t(count));
        p.profileFlags.resize(std::size_t(count));
        Qvi_GetSweepParameter(model, shape, p.sectionFaces, routeCount, p.route, p.routeFlags, count, p.profile,
                              p.profileFlags);
        return p;
    }
    // A cuboid, type 2, ends here, as does any number without a case. The empty alternative
    // matches no branch in writeRecord, which then returns -1.
    default: return std::monostate{};
    }
}

/// The set call of the record's type; its status.
int writeRecord(int model, int shape, ShapeRecord record)
{
    // The record arrives as a copy, so p points at fields of this function's own, and nothing a
    // set call does to its arguments can reach the record the test compares with afterwards. At
    // most one of the branches matches, because a variant holds one alternative at a time.
    if (auto *p = std::get_if<qv::SphereParams>(&record))
        return Qvi_SetSphereParameter(model, shape, p->verticalDivisions, p->horizontalDivisions, p->verticalStart,
                                      p->verticalEnd, p->horizontalStart, p->horizontalEnd, p->sectionFaces);
    if (auto *p = std::get_if<qv::CylinderParams>(&record))
        return Qvi_SetCylinderParameter(model, shape, p->topRadiusRatio, p->divisions, p->startAngle, p->endAngle,
                                        p->sectionFaces);
    if (auto *p = std::get_if<qv::PoleParams>(&record))
        return Qvi_SetPoleParameter(model, shape, p->topRatio, p->cornerCount, p->sectionFaces);
    if (auto *p = std::get_if<qv::PolyhedronParams>(&record))
        return Qvi_SetPolygonParameter(model, shape, p->smoothing, p->backFacesHidden);
    if (auto *p = std::get_if<qv::RingParams>(&record))
        return Qvi_SetRingParameter(model, shape, p->innerRatio, p->sectionDivisions, p->rotationDivisions,
                                    p->sectionStart, p->sectionEnd, p->rotationStart, p->rotationEnd, p->sectionFaces);
    if (auto *p = std::get_if<qv::WallParams>(&record))
        return Qvi_SetWallParameter(model, shape, p->openingType, p->widthFraction, p->heightFraction, p->leftFraction,
                                    p->sillFraction, p->sectionFaces, p->innerOffset);
    if (auto *p = std::get_if<qv::RoofParams>(&record))
        return Qvi_SetRoofParameter(model, shape, p->roofType, p->xFraction, p->yFraction, p->thickness, p->direction);
    // The count sent is the length of the profile alone, so the flags must be given one per point.
    // The three-point triangle of the table, for example, goes with three flags and a count of 3.
    if (auto *p = std::get_if<qv::RevolveParams>(&record))
        return Qvi_SetRevolveParameter(model, shape, p->divisions, p->startAngle, p->endAngle, p->smoothing,
                                       p->sectionFaces, int(p->profile.size()), p->profile, p->profileFlags);
    if (auto *p = std::get_if<qv::ExtrusionParams>(&record))
        return Qvi_SetPullParameter(model, shape, p->sectionFaces, int(p->profile.size()), p->profile, p->profileFlags);
    // Route and profile each send their own length, in the same order in which readRecord asks for
    // the two counts.
    if (auto *p = std::get_if<qv::SweepParams>(&record))
        return Qvi_SetSweepParameter(model, shape, p->sectionFaces, int(p->route.size()), p->route, p->routeFlags,
                                     int(p->profile.size()), p->profile, p->profileFlags);
    // Reached when the record is empty. The value is the one the tests expect from a refused call,
    // so an unhandled record type would look like a refusal; the test's earlier write of its own
    // record, which must return 0, catches that.
    return -1;
}

// The inverse of the switch in readRecord: the number under which a shape must be created so that
// it can hold this record. A type added to one of them has to be added to the other and to
// writeRecord.
int typeOf(const ShapeRecord &record)
{
    // The visit resolves the alternative at compile time, and each instance of the lambda keeps a
    // single return. The last branch takes whatever is not listed, so a new record type left out
    // here would quietly be created as a polyhedron.
    return std::visit(
        [](const auto &p) {
            using T = std::decay_t<decltype(p)>;
            // The parameter is a const reference, and is_same_v would never match a reference
            // type; decay_t strips both the reference and the const first.
            if constexpr (std::is_same_v<T, qv::SphereParams>) return 1;
            else if constexpr (std::is_same_v<T, qv::CylinderParams>) return 3;
            else if constexpr (std::is_same_v<T, qv::PoleParams>) return 4;
            else if constexpr (std::is_same_v<T, qv::RingParams>) return 5;
            else if constexpr (std::is_same_v<T, qv::WallParams>) return 9;
            else if constexpr (std::is_same_v<T, qv::RoofParams>) return 10;
            else if constexpr (std::is_same_v<T, qv::RevolveParams>) return 6;
            else if constexpr (std::is_same_v<T, qv::ExtrusionParams>) return 7;
            else if constexpr (std::is_same_v<T, qv::SweepParams>) return 8;
            else return 0;
        },
        record);
}

/// The record with one switch turned from its default, so that a refused
/// call has something of its own to keep.
ShapeRecord withASwitchOn(ShapeRecord record)
{
    // Only the first member found is changed, so the order of the branches matters. A revolution
    // has both sectionFaces and smoothing and gets the former turned; a roof gets its direction
    // and a polyhedron its smoothing.
    std::visit(
        [](auto &p) {
            // Because the type of p depends on the template, a missing member makes the requires
            // expression false instead of stopping the build. Subtracting from 1 turns 0 into 1
            // and 1 into 0, so it works from either default. The other two branches write 1 and
            // change something only if the default is 0, which the test asserts.
            if constexpr (requires { p.sectionFaces; })
                p.sectionFaces = 1 - p.sectionFaces;
            else if constexpr (requires { p.direction; })
                p.direction = 1;
            else if constexpr (requires { p.smoothing; })
                p.smoothing = 1;
        },
        record);
    return record;
}

// One row of the table: the record to write and whether the set call must take it. The type of
// shape is not stored, since typeOf derives it from the record.
struct RecordCase {
    // Becomes part of the test's name, so it must be unique within the table and consist of
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    ShapeRecord record;
    bool accepted;
};

// WithParamInterface only adds GetParam and does not derive from testing::Test, which suits a
// fixture that already has its base in EngineTest.
class ShapeParameterRecords : public EngineTest, public testing::WithParamInterface<RecordCase> {};

// Writes two records in turn: first one the shape must accept and that differs from its defaults,
// then the one from the table. An accepted record must read back in full; after a refused one the
// first must still be there.
TEST_P(ShapeParameterRecords, AreTakenOrRefusedWithTheShapeUnchanged)
{
    const RecordCase &c = GetParam();
    const int model = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(model, typeOf(c.record));
    ASSERT_GE(shape, 0);
    // A record of its own first, so that a refused call has something to keep.
    const ShapeRecord own = withASwitchOn(readRecord(model, shape));
    // If the first record equalled the defaults, a refused call that reset the shape to them would
    // go unnoticed. This also stops the test when withASwitchOn found nothing to turn.
    ASSERT_NE(own, readRecord(model, shape));
    // A fatal check, because the refusal branch below compares with this record and means nothing
    // unless it was stored.
    ASSERT_EQ(writeRecord(model, shape, own), 0);
    // Counted after the first record is in, so the number belongs to that record's mesh and not to
    // the mesh the shape was created with.
    const int faces = Qvi_GetPrimitiveListNum(model, shape);

    // The status is only stored here, since the same call has to succeed for some rows and fail
    // for others.
    const int status = writeRecord(model, shape, c.record);
    if (c.accepted) {
        EXPECT_EQ(status, 0);
        // The comparison is exact, floats included, so values must come back unrounded and
        // unclamped: the wall door's 2 / 3.0f has to return as the same float. A row holding NaN
        // could not be listed as accepted, because NaN is unequal to itself.
        EXPECT_TRUE(readRecord(model, shape) == c.record);
    } else {
        EXPECT_EQ(status, -1);
        EXPECT_TRUE(readRecord(model, shape) == own) << "a refused record leaves the shape as it was";
        // The record alone would not show a mesh that was rebuilt before the refusal; a changed
        // face count does.
        EXPECT_EQ(Qvi_GetPrimitiveListNum(model, shape), faces);
    }
}

using S = qv::SphereParams;
using C = qv::CylinderParams;
using P = qv::PoleParams;
using R = qv::RingParams;
using W = qv::WallParams;
using F = qv::RoofParams;
using H = qv::PolyhedronParams;
using V = qv::RevolveParams;
using E = qv::ExtrusionParams;
using W3 = qv::SweepParams;
// Shared by the revolution, extrusion and sweep rows, which add their own flags, so those lists
// need three entries each. No point has a negative x.
const std::vector<qv::ProfilePoint> kTriangle{{0, -0.5f}, {0.5f, 0}, {0, 0.5f}};
const float kInf = std::numeric_limits<float>::infinity();

// Many rows sit on either side of a limit. Sphere divisions pass at 2 and 512 and fail at 1 and
// 513; a cylinder angle of 720 passes, while a ring's 721 fails. Some limits join several fields:
// a wall with width and height both 1 passes without an opening but fails with type 1 or 2, and a
// revolution may run from 359 to 719, exactly 360 degrees, but not from 0 to 361. A refused row
// should break one rule only, or it no longer shows which rule refused it.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeParameterRecords,
    testing::Values(
        // What the sphere dialog writes: divisions 2..50 and 2..80, angles typed in -360..360,
        // the horizontal end normalised up to the start plus 360.
        RecordCase{"SphereFewestDivisions", S{2, 2, 90, -90, 0, 360, 0}, true},
        RecordCase{"SphereDialogsMostDivisions", S{50, 80, 60, -30, -360, 360, 1}, true},
        RecordCase{"SphereEndAFullTurnPastTheStart", S{16, 32, 90, -90, 359, 719, 0}, true},
        RecordCase{"SphereBuildersMostDivisions", S{512, 512, 90, -90, 0, 360, 0}, true},
        RecordCase{"SphereOneVerticalDivision", S{1, 32, 90, -90, 0, 360, 0}, false},
        RecordCase{"SphereOneHorizontalDivision", S{16, 1, 90, -90, 0, 360, 0}, false},
        RecordCase{"SphereNegativeDivisions", S{-16, 32, 90, -90, 0, 360, 0}, false},
        RecordCase{"SphereTooManyDivisions", S{16, 513, 90, -90, 0, 360, 0}, false},
        RecordCase{"SphereNaNAngle", S{16, 32, kNaN, -90, 0, 360, 0}, false},
        RecordCase{"SphereInfiniteAngle", S{16, 32, 90, -90, 0, kInf, 0}, false},
        RecordCase{"SphereAngleBeyondTwoTurns", S{16, 32, 90, -90, 0, 720.5f, 0}, false},
        RecordCase{"SphereAngleBeyondTwoTurnsBack", S{16, 32, 90, -721, 0, 360, 0}, false},
        RecordCase{"SphereSectionSwitchTwo", S{16, 32, 90, -90, 0, 360, 2}, false},
        RecordCase{"SphereSectionSwitchMinusOne", S{16, 32, 90, -90, 0, 360, -1}, false},
        // The cylinder dialog: divisions 3..80, ratio 0..1.
        RecordCase{"ConeFewestDivisions", C{0, 3, 0, 360, 1}, true},
        RecordCase{"CylinderDialogsMostDivisions", C{1, 80, -360, 0, 0}, true},
        RecordCase{"CylinderEndAFullTurnPastTheStart", C{0.5f, 32, 360, 720, 0}, true},
        RecordCase{"CylinderTwoDivisions", C{1, 2, 0, 360, 0}, false},
        RecordCase{"CylinderTooManyDivisions", C{1, 1 << 20, 0, 360, 0}, false},
        RecordCase{"CylinderNegativeRatio", C{-0.01f, 32, 0, 360, 0}, false},
        RecordCase{"CylinderRatioAboveOne", C{1.01f, 32, 0, 360, 0}, false},
        RecordCase{"CylinderNaNRatio", C{kNaN, 32, 0, 360, 0}, false},
        RecordCase{"CylinderNaNAngle", C{1, 32, 0, kNaN, 0}, false},
        RecordCase{"CylinderAngleBeyondTwoTurns", C{1, 32, -800, 360, 0}, false},
        RecordCase{"CylinderSectionSwitchSeven", C{1, 32, 0, 90, 7}, false},
        // The prism and pyramid.
        RecordCase{"PyramidThreeCorners", P{0, 3, 0}, true},
        RecordCase{"PrismMostCorners", P{1, 512, 1}, true},
        RecordCase{"PrismTwoCorners", P{1, 2, 0}, false},
        RecordCase{"PrismTooManyCorners", P{1, 513, 0}, false},
        RecordCase{"PrismRatioAboveOne", P{1.5f, 6, 0}, false},
        RecordCase{"PrismInfiniteRatio", P{kInf, 6, 0}, false},
        RecordCase{"PrismSectionSwitchFive", P{1, 6, 5}, false},
        // The ring dialog: ratio 0..1, divisions 3..40 and 3..80, angles typed in -360..360.
        RecordCase{"RingFewestDivisions", R{0, 3, 3, 0, 360, 0, 360, 0}, true},
        RecordCase{"RingDialogsMostDivisions", R{1, 40, 80, -360, 360, 350, 370, 1}, true},
        RecordCase{"RingBuildersMostDivisions", R{0.5f, 512, 512, 0, 90, 0, 90, 1}, true},
        RecordCase{"RingTwoSectionDivisions", R{0.5f, 2, 32, 0, 360, 0, 360, 0}, false},
        RecordCase{"RingTooManyRotationDivisions", R{0.5f, 16, 513, 0, 360, 0, 360, 0}, false},
        RecordCase{"RingRatioAboveOne", R{1.5f, 16, 32, 0, 360, 0, 360, 0}, false},
        RecordCase{"RingNaNRatio", R{kNaN, 16, 32, 0, 360, 0, 360, 0}, false},
        RecordCase{"RingInfiniteAngle", R{0.5f, 16, 32, 0, 360, kInf, 360, 0}, false},
        RecordCase{"RingAngleBeyondTwoTurns", R{0.5f, 16, 32, 0, 721, 0, 360, 0}, false},
        RecordCase{"RingSectionSwitchTwo", R{0.5f, 16, 32, 0, 360, 0, 360, 2}, false},
        // The wall dialog and the wall-opening fit: fractions 0..1.
        RecordCase{"WallWithoutOpening", W{0, 0, 0, 0, 0, 0, 0}, true},
        RecordCase{"WallDoor", W{1, 0.25f, 2 / 3.0f, 0.1f, 0.3f, 1, 0}, true},
        RecordCase{"WallWindowOfTheFit", W{2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 1}, true},
        RecordCase{"WallOpeningAsWideAsTheWall", W{2, 1, 0.5f, 0, 0.25f, 0, 0}, true},
        RecordCase{"WallWholeWallWithoutOpening", W{0, 1, 1, 0, 0, 1, 0}, true},
        RecordCase{"WallWholeWallDoor", W{1, 1, 1, 0, 0, 1, 0}, false},
        RecordCase{"WallWholeWallWindow", W{2, 1, 1, 0, 0, 1, 0}, false},
        RecordCase{"WallOpeningTypeThree", W{3, 0.5f, 0.5f, 0.25f, 0.25f, 1, 0}, false},
        RecordCase{"WallNegativeOpeningType", W{-1, 0.5f, 0.5f, 0.25f, 0.25f, 1, 0}, false},
        RecordCase{"WallNegativeHeight", W{2, 0.5f, -0.1f, 0.25f, 0.25f, 1, 0}, false},
        RecordCase{"WallLeftAboveOne", W{2, 0.5f, 0.5f, 1.25f, 0.25f, 1, 0}, false},
        RecordCase{"WallNaNSill", W{2, 0.5f, 0.5f, 0.25f, kNaN, 1, 0}, false},
        RecordCase{"WallSectionSwitchTwo", W{2, 0.5f, 0.5f, 0.25f, 0.25f, 2, 0}, false},
        RecordCase{"WallOffsetSwitchTwo", W{2, 0.5f, 0.5f, 0.25f, 0.25f, 1, 2}, false},
        // The roof dialog and the perspective creation.
        RecordCase{"RoofPyramid", F{0, 0, 0, 0, 0}, true},
        RecordCase{"RoofHipOfACreation", F{0, 0.25f, 0, 0, 0}, true},
        RecordCase{"RoofGableAlongY", F{1, 0.2f, 0.7f, 0.2f, 1}, true},
        RecordCase{"RoofTypeTwo", F{2, 0.5f, 0, 0, 0}, false},
        RecordCase{"RoofXFractionAboveOne", F{0, 1.01f, 0, 0, 0}, false},
        RecordCase{"RoofNegativeThickness", F{1, 0.5f, 0, -0.1f, 0}, false},
        RecordCase{"RoofInfiniteYFraction", F{0, 0.5f, kInf, 0, 0}, false},
        RecordCase{"RoofDirectionTwo", F{1, 0.5f, 0, 0, 2}, false},
        // The polyhedron's two check boxes.
        RecordCase{"PolyhedronBothOn", H{1, 1}, true},
        RecordCase{"PolyhedronSmoothingTwo", H{2, 0}, false},
        RecordCase{"PolyhedronBackFacesMinusOne", H{0, -1}, false},
        // The profile shapes' dialogs: 2..80 divisions, angles in -360..360
        // with the end normalised up to the start plus 360, profiles of two
        // points or more with a 0/1 flag each.
        RecordCase{"RevolveFewestDivisions", V{2, 0, 0, 1, 1, kTriangle, {0, 0, 1}}, true},
        RecordCase{"RevolveEndAFullTurnPastTheStart", V{80, 359, 719, 0, 0, kTriangle, {0, 0, 0}}, true},
        RecordCase{"RevolveOneDivision", V{1, 0, 0, 1, 1, kTriangle, {0, 0, 1}}, false},
        RecordCase{"RevolveEightyOneDivisions", V{81, 0, 0, 1, 1, kTriangle, {0, 0, 1}}, false},
        RecordCase{"RevolveEndBeyondAFullTurn", V{24, 0, 361, 1, 1, kTriangle, {0, 0, 1}}, false},
        RecordCase{"RevolveNaNAngle", V{24, kNaN, 0, 1, 1, kTriangle, {0, 0, 1}}, false},
        RecordCase{"RevolveSmoothingTwo", V{24, 0, 0, 2, 1, kTriangle, {0, 0, 1}}, false},
        RecordCase{"RevolveOnePoint", V{24, 0, 0, 1, 1, {{0.5f, 0}}, {0}}, false},
        RecordCase{"RevolveFlagTwo", V{24, 0, 0, 1, 1, kTriangle, {0, 2, 1}}, false},
        RecordCase{"RevolveInfinitePoint", V{24, 0, 0, 1, 1, {{0, 0}, {kInf, 0}}, {0, 0}}, false},
        RecordCase{"ExtrusionTriangle", E{0, kTriangle, {1, 0, 0}}, true},
        RecordCase{"ExtrusionSectionTwo", E{2, kTriangle, {1, 0, 0}}, false},
        RecordCase{"ExtrusionPointBeyondTheEditorsView", E{1, {{0, 0}, {0, 65}, {1, 0}}, {0, 0, 0}}, false},
        RecordCase{"SweepTwoRoutePoints", W3{1, {{0, 0, 0}, {0, 0, 1}}, {0, 1}, kTriangle, {0, 0, 0}}, true},
        RecordCase{"SweepOneRoutePoint", W3{1, {{0, 0, 0}}, {0}, kTriangle, {0, 0, 0}}, false},
        RecordCase{"SweepNaNRoutePoint", W3{1, {{0, 0, 0}, {kNaN, 0, 1}}, {0, 0}, kTriangle, {0, 0, 0}}, false}),
    [](const testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });

using ShapeParametersApi = EngineTest;

// A cuboid stands in for the wrong type because none of the records handled here belongs to type
// 2, so one shape serves for every call.
TEST_F(ShapeParametersApi, ARecordOfAnotherTypeIsRefused)
{
    const int model = Qvi_CreateModel();
    const int cuboid = Qvi_CreateShape(model, 2);
    // Start, end and ratio lie within the ranges the table above accepts, as do the counts passed
    // with them, so the refusal has to come from the type and not from a value.
    float start = 0, end = 360, ratio = 1;
    EXPECT_EQ(Qvi_SetSphereParameter(model, cuboid, 16, 32, start, end, start, end, 0), -1);
    EXPECT_EQ(Qvi_SetCylinderParameter(model, cuboid, ratio, 32, start, end, 0), -1);
    EXPECT_EQ(Qvi_SetPoleParameter(model, cuboid, ratio, 4, 0), -1);
    EXPECT_EQ(Qvi_SetRingParameter(model, cuboid, ratio, 16, 32, start, end, start, end, 0), -1);
    EXPECT_EQ(Qvi_SetPolygonParameter(model, cuboid, 0, 0), -1);
    float fraction = 0.5f;
    EXPECT_EQ(Qvi_SetWallParameter(model, cuboid, 1, fraction, fraction, fraction, fraction, 0, 0), -1);
    EXPECT_EQ(Qvi_SetRoofParameter(model, cuboid, 0, fraction, fraction, fraction, 0), -1);
    int type = 0, a = 0, b = 0;
    // The get calls must fail as well. The variables are reused freely as out values, even several
    // times in one call, because only the status is checked.
    EXPECT_EQ(Qvi_GetWallParameter(model, cuboid, type, fraction, fraction, fraction, fraction, a, b), -1);
    EXPECT_EQ(Qvi_GetRoofParameter(model, cuboid, type, fraction, fraction, fraction, a), -1);
    EXPECT_EQ(Qvi_GetPolygonParameter(model, cuboid, a, b), -1);
    // This one differs from the rest: index -1 names no shape at all, and that has to fail like a
    // shape of another type.
    EXPECT_EQ(Qvi_GetRingParameter(model, -1, ratio, a, b, start, end, start, end, type), -1);
}

// The parameter is the type number handed to Qvi_CreateShape; the two instantiations below supply
// the values.
class NewShapes : public EngineTest, public testing::WithParamInterface<int> {};

// No parameter is set between creating the shape and measuring it, so the box and the faces come
// from what creation alone produced.
TEST_P(NewShapes, HaveABoxOfTheirOwnInEveryAxis)
{
    const int model = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(model, GetParam());
    ASSERT_GE(shape, 0);
    Vector3 low{}, high{};
    // The third argument picks the corner: 0 for the low one and 1 for the high one. Both reads
    // are asserted, since the differences below mean nothing if either corner was not filled in.
    ASSERT_EQ(Qvi_GetShapeBoundary(model, shape, 0, low), 0) << "a new shape has a mesh";
    ASSERT_EQ(Qvi_GetShapeBoundary(model, shape, 1, high), 0);
    // Strictly greater, so a mesh that is flat in one axis fails even though it has faces.
    EXPECT_GT(high.x - low.x, 0);
    EXPECT_GT(high.y - low.y, 0);
    EXPECT_GT(high.z - low.z, 0);
    EXPECT_GT(Qvi_GetPrimitiveListNum(model, shape), 0);
}

// The types the creation commands make: sphere, cuboid (also floors and walls
// until their own builders come), cylinder or cone, prism or pyramid.
std::string shapeTypeName(const testing::TestParamInfo<int> &info)
{
    // The default branch stands for type 4, the only other value in the list that uses this
    // function. A further type needs its own case, because GoogleTest rejects two parameters with
    // the same name.
    switch (info.param) {
    case 1: return "Sphere";
    case 2: return "Cuboid";
    case 3: return "Cylinder";
    default: return "Prism";
    }
}

// The prefix keeps this list apart from the next one; both run the same test body.
INSTANTIATE_TEST_SUITE_P(CreationTypes, NewShapes, testing::Values(1, 2, 3, 4), shapeTypeName);

// These three are built from point lists, so passing here means creation gives them a usable
// profile, and the sweep a route, without any set call.
INSTANTIATE_TEST_SUITE_P(ProfileTypes, NewShapes, testing::Values(6, 7, 8), [](const testing::TestParamInfo<int> &info) {
    // Only 6, 7 and 8 arrive here, so the last name needs no test of its own. The conditional
    // yields a plain character pointer, hence the conversion to the string a name generator
    // returns.
    return std::string(info.param == 6 ? "Revolution" : info.param == 7 ? "Extrusion" : "Sweep");
});

// Counts the arrays cannot hold, or the shape does not have, fail without
// touching anything.
TEST_F(ShapeParametersApi, ProfileCountsOutsideTheArraysOrTheShapeFail)
{
    const int model = Qvi_CreateModel();
    const int sweep = Qvi_CreateShape(model, 8);
    // The section value starts at -1, which is neither position of the switch, so a call that
    // wrote to it before failing would be noticed further down.
    int routeCount = 0, profileCount = 0, section = -1;
    ASSERT_EQ(Qvi_GetSweepPointNum(model, sweep, routeCount, profileCount), 0);
    // With at least two route points, the one-element flag vector used below is certain to be too
    // short.
    ASSERT_GE(routeCount, 2);
    std::vector<Vector3> route(static_cast<std::size_t>(routeCount));
    std::vector<int> routeFlags(static_cast<std::size_t>(routeCount));
    std::vector<qv::ProfilePoint> profile(static_cast<std::size_t>(profileCount));
    std::vector<int> flags(static_cast<std::size_t>(profileCount));
    // The arrays are sized to the shape's own counts, so one more point exceeds both the route and
    // the vectors.
    EXPECT_EQ(Qvi_GetSweepPoint(model, sweep, routeCount + 1, route, routeFlags), -1) << "more than the shape has";
    EXPECT_EQ(Qvi_GetSweepPoint(model, sweep, -1, route, routeFlags), -1);
    // The route vector keeps its full size and only the flags are short, so each array has to be
    // checked for itself.
    std::vector<int> shortFlags(1);
    EXPECT_EQ(Qvi_GetSweepPoint(model, sweep, routeCount, route, shortFlags), -1) << "more than an array holds";
    // The route count is right and only the profile count is one too high. The call must find that
    // before it writes anything, which the check of the section value then confirms.
    EXPECT_EQ(Qvi_GetSweepParameter(model, sweep, section, routeCount, route, routeFlags, profileCount + 1, profile,
                                    flags),
              -1);
    EXPECT_EQ(section, -1);
    // The set call has to check the flags too, or it would read past the single element.
    EXPECT_EQ(Qvi_SetSweepPoint(model, sweep, routeCount, route, shortFlags), -1);
    // Counts and arrays fit each other here, so what is left to refuse is an extrusion record for
    // a sweep.
    EXPECT_EQ(Qvi_SetPullParameter(model, sweep, 1, profileCount, profile, flags), -1) << "another type";
    int count = 0;
    EXPECT_EQ(Qvi_GetRevolvePointNum(model, sweep, count), -1);
    EXPECT_EQ(Qvi_GetRevolvePointNum(model, -5, count), -1);
}

// A new route replaces the old and the mesh follows it; the profile stays.
TEST_F(ShapeParametersApi, ASweepsRouteAloneIsReplacedAndItsMeshRebuilt)
{
    const int model = Qvi_CreateModel();
    const int sweep = Qvi_CreateShape(model, 8);
    // Read before the change, so that the profile can be compared with what creation gave.
    const qv::ShapeParamsVariant before = readRecord(model, sweep);
    Vector3 high{};
    ASSERT_EQ(Qvi_GetShapeBoundary(model, sweep, 1, high), 0);
    // Both ends stay within 0.1 of the origin in x and z, which should bring the top of the mesh
    // in z below that of the route from creation.
    const std::vector<Vector3> route{{-0.1f, 0, -0.1f}, {0.1f, 0, 0.1f}};
    const std::vector<int> routeFlags{0, 0};
    ASSERT_EQ(Qvi_SetSweepPoint(model, sweep, 2, route, routeFlags), 0);
    // std::get throws if the shape no longer reads as a sweep, so the test fails here instead of
    // comparing the wrong record.
    auto after = std::get<qv::SweepParams>(readRecord(model, sweep));
    EXPECT_EQ(after.route, route);
    EXPECT_EQ(after.profile, std::get<qv::SweepParams>(before).profile);
    Vector3 newHigh{};
    // Fatal because the corner starts at zero: if the read failed, that zero could pass for a
    // lower mesh in the comparison below.
    ASSERT_EQ(Qvi_GetShapeBoundary(model, sweep, 1, newHigh), 0);
    EXPECT_LT(newHigh.z, high.z) << "the shorter route's mesh";
}

} // namespace
