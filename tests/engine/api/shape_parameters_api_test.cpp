// The parameter calls of spheres, cylinders and prisms: what the property
// dialogs write is taken, a record the mesh builders would have to correct is
// refused and leaves the shape as it was; and every shape type the creation
// commands make starts with a mesh of its own.

#include "api_fixture.h"

#include "geometry/shape_params.h"

#include <functional>
#include <limits>
#include <string>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Record = qv::ShapeParamsVariant;

/// The shape's record as the get call of its type reads it.
Record readRecord(int model, int shape)
{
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
    default: return std::monostate{};
    }
}

/// The set call of the record's type; its status.
int writeRecord(int model, int shape, Record record)
{
    if (auto *p = std::get_if<qv::SphereParams>(&record))
        return Qvi_SetSphereParameter(model, shape, p->verticalDivisions, p->horizontalDivisions, p->verticalStart,
                                      p->verticalEnd, p->horizontalStart, p->horizontalEnd, p->sectionFaces);
    if (auto *p = std::get_if<qv::CylinderParams>(&record))
        return Qvi_SetCylinderParameter(model, shape, p->topRadiusRatio, p->divisions, p->startAngle, p->endAngle,
                                        p->sectionFaces);
    if (auto *p = std::get_if<qv::PoleParams>(&record))
        return Qvi_SetPoleParameter(model, shape, p->topRatio, p->cornerCount, p->sectionFaces);
    return -1;
}

int typeOf(const Record &record)
{
    return std::holds_alternative<qv::SphereParams>(record) ? 1 : std::holds_alternative<qv::CylinderParams>(record) ? 3 : 4;
}

struct RecordCase {
    const char *name;
    Record record;
    bool accepted;
};

class ShapeParameterRecords : public EngineTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(ShapeParameterRecords, AreTakenOrRefusedWithTheShapeUnchanged)
{
    const RecordCase &c = GetParam();
    const int model = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(model, typeOf(c.record));
    ASSERT_GE(shape, 0);
    // A record of its own first, so that a refused call has something to keep.
    Record own = readRecord(model, shape);
    std::visit([](auto &p) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(p)>, std::monostate>)
            p.sectionFaces = 1;
    }, own);
    ASSERT_EQ(writeRecord(model, shape, own), 0);
    const int faces = Qvi_GetPrimitiveListNum(model, shape);

    const int status = writeRecord(model, shape, c.record);
    if (c.accepted) {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(readRecord(model, shape) == c.record);
    } else {
        EXPECT_EQ(status, -1);
        EXPECT_TRUE(readRecord(model, shape) == own) << "a refused record leaves the shape as it was";
        EXPECT_EQ(Qvi_GetPrimitiveListNum(model, shape), faces);
    }
}

using S = qv::SphereParams;
using C = qv::CylinderParams;
using P = qv::PoleParams;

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
        RecordCase{"PrismSectionSwitchFive", P{1, 6, 5}, false}),
    [](const testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });

using ShapeParametersApi = EngineTest;

TEST_F(ShapeParametersApi, ARecordOfAnotherTypeIsRefused)
{
    const int model = Qvi_CreateModel();
    const int cuboid = Qvi_CreateShape(model, 2);
    float start = 0, end = 360, ratio = 1;
    EXPECT_EQ(Qvi_SetSphereParameter(model, cuboid, 16, 32, start, end, start, end, 0), -1);
    EXPECT_EQ(Qvi_SetCylinderParameter(model, cuboid, ratio, 32, start, end, 0), -1);
    EXPECT_EQ(Qvi_SetPoleParameter(model, cuboid, ratio, 4, 0), -1);
}

class NewShapes : public EngineTest, public testing::WithParamInterface<int> {};

TEST_P(NewShapes, HaveABoxOfTheirOwnInEveryAxis)
{
    const int model = Qvi_CreateModel();
    const int shape = Qvi_CreateShape(model, GetParam());
    ASSERT_GE(shape, 0);
    Vector3 low{}, high{};
    ASSERT_EQ(Qvi_GetShapeBoundary(model, shape, 0, low), 0) << "a new shape has a mesh";
    ASSERT_EQ(Qvi_GetShapeBoundary(model, shape, 1, high), 0);
    EXPECT_GT(high.x - low.x, 0);
    EXPECT_GT(high.y - low.y, 0);
    EXPECT_GT(high.z - low.z, 0);
    EXPECT_GT(Qvi_GetPrimitiveListNum(model, shape), 0);
}

// The types the creation commands make: sphere, cuboid (also floors and walls
// until their own builders come), cylinder or cone, prism or pyramid.
std::string shapeTypeName(const testing::TestParamInfo<int> &info)
{
    switch (info.param) {
    case 1: return "Sphere";
    case 2: return "Cuboid";
    case 3: return "Cylinder";
    default: return "Prism";
    }
}

INSTANTIATE_TEST_SUITE_P(CreationTypes, NewShapes, testing::Values(1, 2, 3, 4), shapeTypeName);

} // namespace
