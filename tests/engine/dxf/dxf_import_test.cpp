// Qvi_DXFRead: what each fixture builds, the entity switches, the units,
// and files that must fail without touching the scene.

#include "dxf_fixtures.h"
#include "engine/api/api_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace {

// Imports DXF fixtures through Qvi_DXFRead and checks what appears in the scene. A successful call
// returns the index of a new part; from it the tests reach the part's model and then its shapes,
// one per layer, in the order of the expected rows. Tables of rows drive the tests for geometry,
// entity switches, units and failures, while colours and the parent level have tests of their own.
// The failure test records the state of the scene before the call and demands the same state after
// a negative result.
struct LayerShape {
    const char *name;
    std::size_t triangles;
    int faces;          ///< primitives: one per entity drawn
    Vector3 min, max;   ///< mm
    // Stays true unless a row says otherwise; the layer 隠し is the one expected to be hidden.
    bool displayed = true;
};

struct ImportRow {
    const char *label;
    const char *file;
    std::vector<LayerShape> shapes; ///< in the order of the layer table
};

void PrintTo(const ImportRow &row, std::ostream *os) { *os << row.label; }

// Triangles and faces are counted apart. The six 3DFACEs of 壁 have four corners and split in two,
// giving 12 triangles and 6 faces; the two on 床 give 2 + 1 = 3. A whole polyface counts as one
// face, so 屋根 has 6 triangles and 1 face.
const ImportRow kImports[] = {
    {"ThreeDFacesWithShiftJisLayers", "faces.dxf",
     {{"壁", 12, 6, {0, 0, 0}, {10, 20, 30}},
      {"床", 3, 2, {0, -10, 0}, {40, 40, 0}},
      {"隠し", 1, 1, {1, 1, 1}, {2, 2, 1}, false}}},
    {"PolyfaceAndClosedPolylineWithEscapedNames", "polyface.dxf",
     {{"屋根", 6, 1, {0, 0, 0}, {100, 100, 80}},
      {"窓", 4, 1, {200, 0, 0}, {200, 60, 60}}}},
    {"PolygonMeshesWithUtf8Names", "polymesh.dxf",
     {{"地形", 12, 1, {0, 0, 0}, {30, 20, 5}},
      {"柱", 16, 1, {90, 90, 0}, {110, 110, 100}}}},
    {"BlocksScaledTurnedNestedArrayedMirrored", "blocks.dxf",
     {{"A", 2, 1, {98, -3, 0}, {102, 3, 0}},
      {"B", 4, 2, {9, 98, 0}, {22, 102, 0}},
      {"C", 12, 6, {-1, -101, 0}, {11, -59, 0}},
      {"D", 2, 1, {-1, -1, -50}, {1, 1, -50}},
      {"FRAME", 1, 1, {0, 100, 0}, {5, 105, 5}}}},
    {"OneOfEachKindBesideLinesAndText", "mixed.dxf",
     {{"面", 1, 1, {0, 0, 0}, {10, 10, 0}},
      {"多面", 2, 1, {0, 0, 20}, {10, 10, 20}},
      {"網", 2, 1, {0, 0, 40}, {10, 10, 40}},
      {"多角", 1, 1, {0, 0, 60}, {10, 10, 60}}}},
};

QString shapeName(int model, int shape)
{
    QString name;
    Qvi_GetShapeName(model, shape, name);
    return name;
}

QString colourName(int colour)
{
    qv::ColourRecord record;
    QString name;
    // A result of 0 means the colour exists. The placeholder makes a bad index, such as -1, show
    // up as a readable mismatch in the test output.
    return Qvi_GetColor(colour, record, name) == 0 ? name : QStringLiteral("(none)");
}

// Counts the scene's own colour table, so a test can tell a colour that was used again from one
// that was added.
int colourCount()
{
    return qv::engine().scene().colours().count();
}

} // namespace

class DxfRead : public EngineTest {};

class DxfImport : public EngineTest, public testing::WithParamInterface<ImportRow> {};

TEST_P(DxfImport, BuildsOneShapePerLayerUnderANewPart)
{
    const ImportRow &row = GetParam();
    // The arguments are the switches for faces, polygons and meshes, then the unit (0 is
    // millimetres) and the part to import under. A negative result means failure, hence the check
    // before the index is used.
    const int part = Qvi_DXFRead(dxfFixture(row.file), 1, 1, 1, 0, 0);
    ASSERT_GE(part, 0);

    EXPECT_EQ(Qvi_GetParentPartsIndex(part), 0);
    QString name;
    Qvi_GetPartsName(part, name);
    // Part and model both take the file's name without its suffix: faces.dxf gives "faces".
    EXPECT_EQ(name, QFileInfo(QString::fromUtf8(row.file)).completeBaseName());
    const int model = Qvi_GetPartsModelIndex(part);
    ASSERT_GE(model, 0);
    QString modelName;
    Qvi_GetModelName(model, modelName);
    EXPECT_EQ(modelName, name);

    // Must be an ASSERT: with fewer shapes than rows, the loop below would ask for shapes that do
    // not exist.
    ASSERT_EQ(Qvi_GetShapeNum(model), int(row.shapes.size()));
    for (int i = 0; i < int(row.shapes.size()); ++i) {
        const LayerShape &want = row.shapes[std::size_t(i)];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(shapeName(model, i), QString::fromUtf8(want.name));
        EXPECT_EQ(Qvi_GetShapeType(model, i), 0); // polyhedron
        const qv::Shape *shape = qv::engine().scene().shape(model, i);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->unitMesh().triangleCount(), want.triangles);
        EXPECT_EQ(shape->unitMesh().faceCount, want.faces);
        EXPECT_EQ(shape->displayed, want.displayed);
        Vector3 lo, hi;
        // Corner 0 is the lowest point of the bounding box and corner 1 the highest.
        ASSERT_EQ(Qvi_GetShapeBoundary(model, i, 0, lo), 0);
        ASSERT_EQ(Qvi_GetShapeBoundary(model, i, 1, hi), 0);
        expectVec(lo, want.min);
        expectVec(hi, want.max);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DxfImport, testing::ValuesIn(kImports),
                         [](const testing::TestParamInfo<ImportRow> &info) { return info.param.label; });

// ---------------------------------------------------------------- colours

TEST_F(DxfRead, DxfLayerAndEntityColoursBecomeNamedSceneColours)
{
    const int part = Qvi_DXFRead(dxfFixture("faces.dxf"), 1, 1, 1, 0, 0);
    ASSERT_GE(part, 0);
    const int model = Qvi_GetPartsModelIndex(part);
    const qv::Scene &scene = qv::engine().scene();

    const qv::Shape *wall = scene.shape(model, 0);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(colourName(wall->colour), QStringLiteral("DXF色 1"));
    EXPECT_EQ(scene.colours().get(wall->colour)->record.colour, (qv::Rgb{1, 0, 0}));
    EXPECT_TRUE(wall->faces.empty()); // every face in the layer's colour

    // The floor's second face is blue of its own.
    const qv::Shape *floor = scene.shape(model, 1);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(colourName(floor->colour), QStringLiteral("DXF色 3"));
    EXPECT_EQ(scene.colours().get(floor->colour)->record.colour, (qv::Rgb{0, 1, 0}));
    // The face list is filled once a face differs from its layer, and then has an entry for the
    // plain face too, where -1 stands for the shape's own colour. 壁 has no such face, so its list
    // stays empty.
    ASSERT_EQ(floor->faces.size(), 2u);
    EXPECT_EQ(floor->faces[0].colour, -1);
    EXPECT_EQ(colourName(floor->faces[1].colour), QStringLiteral("DXF色 5"));
    EXPECT_EQ(scene.colours().get(floor->faces[1].colour)->record.colour, (qv::Rgb{0, 0, 1}));

    // Red, green, blue and the hidden layer's cyan; a second import uses them again.
    EXPECT_EQ(colourCount(), 4);
    const int again = Qvi_DXFRead(dxfFixture("faces.dxf"), 1, 1, 1, 0, 0);
    ASSERT_GE(again, 0);
    EXPECT_EQ(colourCount(), 4);
    // Compares the index, not just the name: the second import must point at the same colour
    // record as the first.
    EXPECT_EQ(scene.shape(Qvi_GetPartsModelIndex(again), 0)->colour, wall->colour);
}

TEST_F(DxfRead, DxfBlockEntitiesTakeTheInsertsLayerAndColour)
{
    const int part = Qvi_DXFRead(dxfFixture("blocks.dxf"), 1, 1, 1, 0, 0);
    ASSERT_GE(part, 0);
    const int model = Qvi_GetPartsModelIndex(part);
    const qv::Scene &scene = qv::engine().scene();
    // The tile is on layer 0 with colour "by block": the red insert on A
    // makes it red, the pair on B (blue by layer) makes its tiles blue.
    EXPECT_EQ(colourName(scene.shape(model, 0)->colour), QStringLiteral("DXF色 1"));
    EXPECT_EQ(colourName(scene.shape(model, 1)->colour), QStringLiteral("DXF色 5"));
    // Both tiles on B resolve to the colour of the layer itself, so no colours per face are stored
    // although the shape has two faces.
    EXPECT_TRUE(scene.shape(model, 1)->faces.empty());
}

// ---------------------------------------------------------------- switches

struct SwitchRow {
    const char *label;
    // Handed to Qvi_DXFRead as they are. Any value but 0 is meant to switch the kind on, which the
    // row with poly = 2 checks.
    int face, poly, mesh;
    std::vector<const char *> shapes;
};

void PrintTo(const SwitchRow &row, std::ostream *os) { *os << row.label; }

class DxfSwitches : public EngineTest, public testing::WithParamInterface<SwitchRow> {};

TEST_P(DxfSwitches, LeaveOutTheirEntityKinds)
{
    const SwitchRow &row = GetParam();
    const int part = Qvi_DXFRead(dxfFixture("mixed.dxf"), row.face, row.poly, row.mesh, 0, 0);
    ASSERT_GE(part, 0);
    const int model = Qvi_GetPartsModelIndex(part);
    // A layer whose entities were left out must not leave an empty shape behind: with faces alone,
    // the four shapes of mixed.dxf shrink to one.
    ASSERT_EQ(Qvi_GetShapeNum(model), int(row.shapes.size()));
    for (int i = 0; i < int(row.shapes.size()); ++i)
        EXPECT_EQ(shapeName(model, i), QString::fromUtf8(row.shapes[std::size_t(i)]));
}

// The polygon switch governs two layers, 多面 and 多角, so the row PolygonsOnly expects two names
// where the other single switches give one.
INSTANTIATE_TEST_SUITE_P(
    MixedFile, DxfSwitches,
    testing::Values(SwitchRow{"All", 1, 1, 1, {"面", "多面", "網", "多角"}},
                    SwitchRow{"FacesOnly", 1, 0, 0, {"面"}},
                    SwitchRow{"PolygonsOnly", 0, 1, 0, {"多面", "多角"}},
                    SwitchRow{"MeshesOnly", 0, 0, 1, {"網"}},
                    SwitchRow{"AllButFaces", 0, 2, 1, {"多面", "網", "多角"}}),
    [](const testing::TestParamInfo<SwitchRow> &info) { return info.param.label; });

// ---------------------------------------------------------------- units

struct UnitRow {
    const char *label;
    int unit;
    // The length of one file unit, used as the factor for the expected box.
    float millimetres;
};

void PrintTo(const UnitRow &row, std::ostream *os) { *os << row.label; }

class DxfUnits : public EngineTest, public testing::WithParamInterface<UnitRow> {};

TEST_P(DxfUnits, ScaleTheFileToMillimetres)
{
    const UnitRow &row = GetParam();
    const int part = Qvi_DXFRead(dxfFixture("mixed.dxf"), 1, 1, 1, row.unit, 0);
    ASSERT_GE(part, 0);
    Vector3 lo, hi;
    ASSERT_EQ(Qvi_GetPartsBoundary(part, 0, lo), 0);
    ASSERT_EQ(Qvi_GetPartsBoundary(part, 1, hi), 0);
    const float k = row.millimetres;
    expectVec(lo, {0, 0, 0});
    // In millimetres the drawing's far corner is (10, 10, 60), the union of the four mixed.dxf
    // boxes in kImports. For inches k is 25.4, so (254, 254, 1524) is expected with a tolerance of
    // about 0.0015, which grows with the size because floats lose absolute precision.
    expectVec(hi, {10 * k, 10 * k, 60 * k}, 1e-6f * 60 * k);
}

INSTANTIATE_TEST_SUITE_P(MixedFile, DxfUnits,
                         testing::Values(UnitRow{"Millimetre", 0, 1}, UnitRow{"Centimetre", 1, 10},
                                         UnitRow{"Metre", 2, 1000}, UnitRow{"Inch", 3, 25.4f}),
                         [](const testing::TestParamInfo<UnitRow> &info) { return info.param.label; });

TEST_F(DxfRead, DxfReadsUnderTheGivenLevel)
{
    const int house = addCuboidPart(0, {5000, 0, 0});
    const int part = Qvi_DXFRead(dxfFixture("polyface.dxf"), 1, 1, 1, 0, house);
    ASSERT_GE(part, 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), house);
    EXPECT_EQ(Qvi_GetChildPartsIndex(house, 0), part);
    Vector3 loc, rot, size;
    ASSERT_EQ(Qvi_GetPartsOffset(part, loc, rot, size), 0);
    // The house stands at x = 5000, yet the new part has no offset and a scale of 1. The drawing's
    // coordinates are thus taken relative to the parent, without compensating for where it stands.
    expectVec(loc, {0, 0, 0});
    expectVec(size, {1, 1, 1});
}

// ---------------------------------------------------------------- failures

struct FailureRow {
    const char *label;
    const char *file;     ///< a fixture, or "" for a file written by the test
    QByteArray written;   ///< content of that file
    // The defaults are a valid call with everything switched on, so a row overrides just the
    // arguments it is about.
    int face = 1, poly = 1, mesh = 1, unit = 0, parent = 0;
};

void PrintTo(const FailureRow &row, std::ostream *os) { *os << row.label; }

class DxfFailure : public EngineTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(DxfFailure, LeavesTheSceneAsItWas)
{
    const FailureRow &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path = dxfFixture(row.file);
    // An empty file name would make dxfFixture return the fixture directory itself, so the path is
    // replaced by a file with the row's bytes. That file is closed when f goes out of scope, which
    // flushes it before the import opens it.
    if (!*row.file) {
        path = dir.filePath(QStringLiteral("written.dxf"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.written);
    }
    // Something in the scene to keep: a part with a group, and a colour.
    const int house = addCuboidPart(0, {100, 0, 0});
    Qvi_SetPartsColor(house, Qvi_CreateColor());
    const qv::Scene &scene = qv::engine().scene();
    // Taken after the house and its colour are in place; read any earlier, the set-up itself could
    // count as a change.
    const std::uint64_t revision = scene.revision();
    const int parts = Qvi_GetPartsNum();
    const int colours = colourCount();

    EXPECT_LT(Qvi_DXFRead(path, row.face, row.poly, row.mesh, row.unit, row.parent), 0);

    // The counts below would miss a part that was added and then removed again, so the revision is
    // compared as well.
    EXPECT_EQ(scene.revision(), revision);
    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_EQ(colourCount(), colours);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
}

// Unit 4 is one past the last known unit, 3. The oversized block asks for 1000 x 1000 x 100 = 100
// million face copies and has a sound face beside it, so it cannot fail merely for lack of faces.
// In the last row the one face record has unusable indexes, so nothing is left to import.
INSTANTIATE_TEST_SUITE_P(
    Files, DxfFailure,
    testing::Values(FailureRow{"Missing", "no-such-file.dxf", {}},
                    FailureRow{"ZeroBytes", "", QByteArray()},
                    FailureRow{"NoFaces", "empty.dxf", {}},
                    FailureRow{"Truncated", "truncated.dxf", {}},
                    FailureRow{"Garbage", "garbage.dxf", {}},
                    FailureRow{"EverySwitchOff", "mixed.dxf", {}, 0, 0, 0},
                    FailureRow{"OnlyKindsTheFileLacks", "faces.dxf", {}, 0, 1, 1},
                    FailureRow{"UnknownUnit", "mixed.dxf", {}, 1, 1, 1, 4},
                    FailureRow{"NegativeUnit", "mixed.dxf", {}, 1, 1, 1, -1},
                    FailureRow{"ParentMissing", "mixed.dxf", {}, 1, 1, 1, 0, 99},
                    FailureRow{"ParentNone", "mixed.dxf", {}, 1, 1, 1, 0, -1},
                    FailureRow{"BlockCopiesOverBudget", "", minsertOfFlatFaces(1000, 1000, 100)},
                    FailureRow{"PolyfaceIndexesAllOutside", "",
                               dxfPairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {8, "0"}, {66, "1"},
                                         {70, "64"}, {0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"},
                                         {70, "192"}, {0, "VERTEX"}, {8, "0"}, {70, "128"}, {71, "1"},
                                         {72, "-2147483648"}, {73, "-2147483648"}, {0, "SEQEND"},
                                         {0, "ENDSEC"}, {0, "EOF"}})}),
    [](const testing::TestParamInfo<FailureRow> &info) { return info.param.label; });
