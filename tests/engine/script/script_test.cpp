// Scripts (.qrs): what a table of scripts builds through Qvi_LoadScript, how
// it joins or replaces the open scene, and faulty scripts that must fail with
// their exact reason and leave the scene as it was.

#include "engine/api/api_fixture.h"

#include "io/script_reader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <random>

namespace {

const qv::Scene &scene() { return qv::engine().scene(); }

/// The children of a part, in order.
std::vector<int> children(int part)
{
    // Asks one index at a time, so the result has the order in which the engine lists the
    // children.
    std::vector<int> out;
    for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i)
        out.push_back(Qvi_GetChildPartsIndex(part, i));
    return out;
}

QString partName(int part)
{
    // Stays empty if the call writes nothing, so a missing part shows up as a wrong name in the
    // comparison.
    QString name;
    Qvi_GetPartsName(part, name);
    return name;
}

QString colourName(int colour)
{
    // A missing colour gives "(none)" rather than an empty string, because a colour made by
    // Qvi_CreateColor() has an empty name and the two must not look alike.
    const qv::Colour *c = scene().colours().get(colour);
    return c ? c->name : QStringLiteral("(none)");
}

void expectOffset(const qv::Offset &o, Vector3 location, Vector3 rotation, Vector3 size)
{
    expectVec(o.location, location);
    expectVec(o.rotation, rotation);
    expectVec(o.size, size);
}

/// Everything a failed load must leave as it was.
struct SceneSnapshot {
    // Catches changes that leave the counts alone, such as an edit in place or something added and
    // then removed.
    std::uint64_t revision;
    int parts, colours, textures, lights, views, walkPaths;
    qv::ViewRecord currentView;

    // The values are listed in the order of the members above, since the braces fill them by
    // position; a new member has to be added in both places.
    static SceneSnapshot take()
    {
        const qv::Scene &s = scene();
        return {s.revision(), s.partCount(), s.colours().count(), s.textures().count(),
                s.lights().count(), s.views().count(), s.walkPaths().count(), s.currentView};
    }
    // The default comparison goes member by member and so includes the whole current view.
    friend bool operator==(const SceneSnapshot &, const SceneSnapshot &) = default;
};

class ScriptTest : public EngineTest {
protected:
    // The base fixture is set up first. If the temporary directory could not be made, the
    // assertion fails the test before its body runs.
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    /// Writes `text` as a script file; its path.
    QString write(const QByteArray &text, const QString &name = QStringLiteral("test.qrs"))
    {
        // A second call with the same name overwrites the first file. The QFile closes when the
        // function returns, so the text is on disk before the path is loaded.
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    /// Loads `text` under part 0; the script's top-level parts.
    std::vector<int> load(const QByteArray &text)
    {
        // New parts are appended after the existing children, so dropping as many entries as there
        // were before leaves the script's own. With an empty scene the result is simply all
        // children of part 0.
        const std::vector<int> before = children(0);
        EXPECT_EQ(Qvi_LoadScript(0, write(text), 0), 0);
        std::vector<int> after = children(0);
        after.erase(after.begin(), after.begin() + std::ptrdiff_t(before.size()));
        return after;
    }

    // Deleted with its contents when the fixture ends, so a file from one test cannot be found by
    // another.
    QTemporaryDir dir;
};

// ---------------------------------------------------------------- what scripts build

struct BuildRow {
    // Serves as the test's name, so it may hold letters, digits and underscores and must be
    // unique.
    const char *label;
    QByteArray text;
    /// Checks the scene, given the script's top-level parts.
    std::function<void(const std::vector<int> &)> check;
};

// Prints the label on a failure instead of the bytes of the row.
void PrintTo(const BuildRow &row, std::ostream *os) { *os << row.label; }

// Each row pairs a script with the checks on what it built. An ASSERT inside a check leaves just
// that lambda, which is enough, as nothing runs after it. The rows are also joined into one long
// script for the random test at the end.
const BuildRow kBuilds[] = {
    {"OnePartOneCuboid",
     "qrs 1\n"
     "part 箱\n"
     "shape cuboid \"箱 本体\"\n"
     "size 100 200 300\n"
     "location 1 2 3\n"
     "rotation 0 0 45\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         EXPECT_EQ(partName(top[0]), QStringLiteral("箱"));
         const int model = Qvi_GetPartsModelIndex(top[0]);
         ASSERT_EQ(Qvi_GetShapeNum(model), 1);
         // The engine's call gives the type as a number; a cuboid is 2. The rows below fix the
         // numbers of other types in the same way.
         EXPECT_EQ(Qvi_GetShapeType(model, 0), 2);
         const qv::Shape *s = scene().shape(model, 0);
         EXPECT_EQ(s->name, QStringLiteral("箱 本体"));
         expectOffset(s->offset, {1, 2, 3}, {0, 0, 45}, {100, 200, 300});
     }},
    {"UnitsAndNesting",
     "qrs 1\n"
     "unit m\n"
     "part 物置 as shed\n"
     "location 2 3 0\n"
     "rotation 0 0 90\n"
     "scale 2 1 0.5\n"
     "part 床 in shed\n"
     "unit cm\n"
     "location 10 0 5\n"
     "shape cuboid 床板\n"
     "size 200 150 10\n"
     "part 屋根 in shed\n"
     "unit inch\n"
     "location 0 0 100\n"
     "part 隣\n",
     [](const std::vector<int> &top) {
         // The last part names no parent with `in`, so it is a top-level part even though it
         // follows nested ones.
         ASSERT_EQ(top.size(), 2u);
         const int shed = top[0];
         // `unit m` turns the location 2 3 0 into 2000 3000 0 mm. The rotation and the scale are
         // not lengths and stay as written.
         expectOffset(scene().part(shed)->offset, {2000, 3000, 0}, {0, 0, 90}, {2, 1, 0.5f});
         const std::vector<int> inside = children(shed);
         ASSERT_EQ(inside.size(), 2u);
         EXPECT_EQ(partName(inside[0]), QStringLiteral("床"));
         EXPECT_EQ(partName(inside[1]), QStringLiteral("屋根"));
         // A unit holds from its line until the next one, so 10 0 5 is read in centimetres here,
         // giving 100 0 50, and the floor's shape is measured in centimetres too.
         expectVec(scene().part(inside[0])->offset.location, {100, 0, 50});
         expectVec(scene().shape(Qvi_GetPartsModelIndex(inside[0]), 0)->offset.size, {2000, 1500, 100});
         // 100 inches of 25.4 mm make 2540 mm.
         expectVec(scene().part(inside[1])->offset.location, {0, 0, 2540});
         EXPECT_EQ(partName(top[1]), QStringLiteral("隣"));
         // No shape line follows this part, so it has no group.
         EXPECT_EQ(Qvi_GetPartsModelIndex(top[1]), -1);
     }},
    {"ColoursOnPartsShapesAndFaces",
     "qrs 1\n"
     "colour wood 木目 0.6 0.4 0.2 opacity 0.5 highlight 0.3 ambient 0.1 0.2 0.3 "
     "reflection 0.4 0.4 0.4 emission 0 0 0.1 refraction 1.5\n"
     "colour glass 鏡 1 1 1 mirror 0.8\n"
     "part 棚\n"
     "paint wood\n"
     "shape cuboid 板\n"
     "paint glass\n"
     "paint wood face 4\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         const qv::Part *part = scene().part(top[0]);
         // The first `paint` stands before any shape and colours the part; those after the shape
         // line colour the shape or one of its faces.
         EXPECT_EQ(colourName(part->colour), QStringLiteral("木目"));
         const qv::ColourRecord &wood = scene().colours().get(part->colour)->record;
         EXPECT_EQ(wood.colour, (qv::Rgb{0.6f, 0.4f, 0.2f}));
         EXPECT_EQ(wood.ambient, (qv::Rgb{0.1f, 0.2f, 0.3f}));
         EXPECT_EQ(wood.reflection, (qv::Rgb{0.4f, 0.4f, 0.4f}));
         EXPECT_EQ(wood.emission, (qv::Rgb{0, 0, 0.1f}));
         EXPECT_FLOAT_EQ(wood.opacity, 0.5f);
         EXPECT_FLOAT_EQ(wood.highlight, 0.3f);
         EXPECT_FLOAT_EQ(wood.refractionIndex, 1.5f);
         EXPECT_EQ(wood.type, 0);
         const qv::Shape *board = scene().shape(part->model, 0);
         EXPECT_EQ(colourName(board->colour), QStringLiteral("鏡"));
         const qv::ColourRecord &glass = scene().colours().get(board->colour)->record;
         // `mirror` is what makes a colour type 1; the wood above, written without it, stays 0.
         EXPECT_EQ(glass.type, 1);
         EXPECT_FLOAT_EQ(glass.reflectivity, 0.8f);
         // The script gives no ambient value for this colour, so it takes the colour itself; the
         // wood gave its own.
         EXPECT_EQ(glass.ambient, glass.colour);
         // The list of faces grows just as far as it is needed: painting face 4 makes five
         // entries, and those before it hold -1 for no colour of their own.
         ASSERT_EQ(board->faces.size(), 5u);
         EXPECT_EQ(board->faces[3].colour, -1);
         EXPECT_EQ(colourName(board->faces[4].colour), QStringLiteral("木目"));
     }},
    {"ShapeParameters",
     "qrs 1\n"
     "part 形\n"
     "shape sphere 球\n"
     "params vertical-divisions 8 horizontal-divisions 12 vertical-start 45 vertical-end -30 "
     "horizontal-start 10 horizontal-end 200 section-faces 1\n"
     "shape cylinder 筒\n"
     "params top-ratio 0.5 divisions 20 start 0 end 180 section-faces 1\n"
     "shape pole 角\n"
     "params corners 6 top-ratio 0\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         const int model = Qvi_GetPartsModelIndex(top[0]);
         ASSERT_EQ(Qvi_GetShapeNum(model), 3);
         EXPECT_EQ(scene().shape(model, 0)->params(), qv::ShapeParams(qv::SphereParams{8, 12, 45, -30, 10, 200, 1}));
         EXPECT_EQ(scene().shape(model, 1)->params(), qv::ShapeParams(qv::CylinderParams{0.5f, 20, 0, 180, 1}));
         // The record's order is top ratio, corners, section faces, while the script names corners
         // first: parameters go by name, not by position. Section faces is not given and stays 0.
         EXPECT_EQ(scene().shape(model, 2)->params(), qv::ShapeParams(qv::PoleParams{0, 6, 0}));
         EXPECT_EQ(Qvi_GetShapeType(model, 2), 4);
     }},
    {"BuildingShapeParameters",
     "qrs 1\n"
     "part 家\n"
     "shape ring 輪\n"
     "params inner-ratio 0.25 section-divisions 12 rotation-divisions 20 section-start 10 section-end 200 "
     "rotation-start -30 rotation-end 90 section-faces 1\n"
     "shape wall 壁\n"
     "params opening 2 width 0.25 height 0.5 left 0.375 sill 0.25 section-faces 0 inner-offset 1\n"
     "shape roof 屋根\n"
     "params type 1 x-fraction 0.2 y-fraction 0.6 thickness 0.1 direction 1\n"
     "shape polyhedron 面\n"
     "params smoothing 1 back-faces-hidden 1\n"
     "vertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nface 0 1 2\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         const int model = Qvi_GetPartsModelIndex(top[0]);
         ASSERT_EQ(Qvi_GetShapeNum(model), 4);
         EXPECT_EQ(scene().shape(model, 0)->params(),
                   qv::ShapeParams(qv::RingParams{0.25f, 12, 20, 10, 200, -30, 90, 1}));
         // The script's number 2 for `opening` is the window constant, and the roof's type 1 below
         // is the gable.
         EXPECT_EQ(scene().shape(model, 1)->params(),
                   qv::ShapeParams(qv::WallParams{qv::kWindowOpening, 0.25f, 0.5f, 0.375f, 0.25f, 0, 1}));
         EXPECT_EQ(scene().shape(model, 2)->params(),
                   qv::ShapeParams(qv::RoofParams{qv::kGableRoof, 0.2f, 0.6f, 0.1f, 1}));
         EXPECT_EQ(scene().shape(model, 3)->params(), qv::ShapeParams(qv::PolyhedronParams{1, 1}));
         EXPECT_EQ(Qvi_GetShapeType(model, 0), 5);
         EXPECT_EQ(Qvi_GetShapeType(model, 1), 9);
         EXPECT_EQ(Qvi_GetShapeType(model, 2), 10);
     }},
    {"ProfileShapeParameters",
     "qrs 1\n"
     "part 器\n"
     "shape revolution 壺\n"
     "params divisions 12 start 90 end 270 smoothing 0 section-faces 1 profile 3 0 -0.5 0 0.5 0 1 0 0.5 0\n"
     "shape extrusion 型\n"
     "params section-faces 0 profile 3 -0.5 -0.5 0 0.5 -0.5 0 0 0.5 1\n"
     "shape sweep 管\n"
     "params route 2 0 0 -0.5 0 0 0 0.5 1 profile 3 0 0 0 0.1 0 0 0 0.1 0\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         const int model = Qvi_GetPartsModelIndex(top[0]);
         ASSERT_EQ(Qvi_GetShapeNum(model), 3);
         // After its count, a profile takes three values per point: x, y and a flag. "0 -0.5 0 0.5
         // 0 1 0 0.5 0" therefore gives the points (0, -0.5), (0.5, 0), (0, 0.5) and the flags 0,
         // 1, 0.
         EXPECT_EQ(scene().shape(model, 0)->params(),
                   qv::ShapeParams(qv::RevolveParams{12, 90, 270, 0, 1, {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}}, {0, 1, 0}}));
         EXPECT_EQ(scene().shape(model, 1)->params(),
                   qv::ShapeParams(qv::ExtrusionParams{0, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, {0, 0, 1}}));
         // Starts from the defaults because the script sets nothing but the route and the profile;
         // the remaining fields must keep their default values.
         qv::SweepParams sweep = qv::defaultSweepParams();
         // A route point takes four values, x, y, z and a flag, so "0 0 -0.5 0 0 0 0.5 1" is two
         // points with the flags 0 and 1.
         sweep.route = {{0, 0, -0.5f}, {0, 0, 0.5f}};
         sweep.routeFlags = {0, 1};
         sweep.profile = {{0, 0}, {0.1f, 0}, {0, 0.1f}};
         sweep.profileFlags = {0, 0, 0};
         EXPECT_EQ(scene().shape(model, 2)->params(), qv::ShapeParams(sweep));
         EXPECT_EQ(Qvi_GetShapeType(model, 0), 6);
         EXPECT_EQ(Qvi_GetShapeType(model, 1), 7);
         EXPECT_EQ(Qvi_GetShapeType(model, 2), 8);
     }},
    {"PolyhedronWithConcaveFace",
     "qrs 1\n"
     "colour roof 瓦 0.3 0.3 0.35\n"
     "part 屋根\n"
     "shape polyhedron 四角錐\n"
     "location 1000 0 0\n"
     "rotation 0 0 90\n"
     "vertex 0 0 0\n"
     "vertex 100 0 0\n"
     "vertex 100 100 0\n"
     "vertex 0 100 0\n"
     "vertex 50 50 80\n"
     "face 3 2 1 0\n"
     "face 0 1 4\n"
     "face 1 2 4\n"
     "face 2 3 4\n"
     "face 3 0 4\n"
     "paint roof face 1\n"
     "shape polyhedron L字\n"
     "unit cm\n"
     "vertex 0 0 0\n"
     "vertex 6 0 0\n"
     "vertex 6 2 0\n"
     "vertex 2 2 0\n"
     "vertex 2 6 0\n"
     "vertex 0 6 0\n"
     "face 0 1 2 3 4 5\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         const int model = Qvi_GetPartsModelIndex(top[0]);
         ASSERT_EQ(Qvi_GetShapeNum(model), 2);
         const qv::Shape *pyramid = scene().shape(model, 0);
         EXPECT_EQ(pyramid->type(), qv::ShapeType::Polyhedron);
         // The square base splits into two triangles and the four sides add one each. The count of
         // faces stays 5, as a face may cover several triangles.
         EXPECT_EQ(pyramid->unitMesh().triangleCount(), 6u);
         EXPECT_EQ(pyramid->unitMesh().faceCount, 5);
         // Face 1 is painted, so the list has entries for faces 0 and 1 and no more.
         ASSERT_EQ(pyramid->faces.size(), 2u);
         EXPECT_EQ(colourName(pyramid->faces[1].colour), QStringLiteral("瓦"));
         // Turned a quarter about its origin, which sits at x 1000.
         Vector3 lo, hi;
         Qvi_GetShapeBoundary(model, 0, 0, lo);
         Qvi_GetShapeBoundary(model, 0, 1, hi);
         // A quarter turn about Z takes (x, y) to (-y, x). Corners from 0 to 100 then reach from
         // 1000 - 100 = 900 to 1000 along X and from 0 to 100 along Y; the height of 80 is not
         // affected.
         expectVec(lo, {900, 0, 0});
         expectVec(hi, {1000, 100, 80});
         // The L-shaped face: four triangles covering 20 cm2 (2000 mm2).
         const qv::Shape *ell = scene().shape(model, 1);
         const qv::Mesh mesh = ell->placedMesh();
         // A simple face of six corners is cut into 6 - 2 = 4 triangles.
         ASSERT_EQ(mesh.triangleCount(), 4u);
         double area = 0;
         for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
             const qv::Vec3 &a = mesh.positions[mesh.indices[3 * t]], &b = mesh.positions[mesh.indices[3 * t + 1]],
                            &c = mesh.positions[mesh.indices[3 * t + 2]];
             // Half the length of the cross product is a triangle's area whatever its winding.
             // Triangles that overlapped or crossed the notch would push the sum above the true 6
             // x 2 + 2 x 4 = 20 square centimetres.
             area += qv::length(qv::cross(b - a, c - a)) / 2;
         }
         EXPECT_NEAR(area, 2000, 0.5);
         Qvi_GetShapeBoundary(model, 1, 1, hi);
         // The vertices are in centimetres, so 6 becomes 60 mm.
         expectVec(hi, {60, 60, 0});
     }},
    {"LightsAndViews",
     "qrs 1\n"
     "unit m\n"
     "light 電球 point colour 1 0.9 0.7 position 2 3 2 ambient 0.2\n"
     "light 太陽 parallel elevation 45 direction -30 off\n"
     "light スポット spot spot-angle 30\n"
     "view 玄関 eye 0 -5 1.5 direction 0 2 0 angle 60 tilt 5 distance 4\n"
     "viewpoint eye -4 -6 3 direction 0 1 0\n",
     [](const std::vector<int> &top) {
         // Lights and views are no parts, so nothing is added below part 0.
         EXPECT_TRUE(top.empty());
         ASSERT_EQ(scene().lights().count(), 3);
         const qv::Light &bulb = *scene().lights().get(0);
         EXPECT_EQ(bulb.name, QStringLiteral("電球"));
         EXPECT_EQ(bulb.record.type, 1);
         EXPECT_EQ(bulb.record.colour, (qv::Rgb{1, 0.9f, 0.7f}));
         // Positions follow the unit, 2 3 2 m being 2000 3000 2000 mm, whereas colour, ambient
         // share and angles do not.
         expectVec(bulb.record.position, {2000, 3000, 2000});
         EXPECT_FLOAT_EQ(bulb.record.ambient, 0.2f);
         EXPECT_TRUE(bulb.on);
         const qv::Light &sun = *scene().lights().get(1);
         // Type 0 is a parallel light and type 1 a point light. A light is on unless its line says
         // `off`.
         EXPECT_EQ(sun.record.type, 0);
         EXPECT_FLOAT_EQ(sun.record.elevation, 45);
         EXPECT_FLOAT_EQ(sun.record.direction, -30);
         EXPECT_FALSE(sun.on);
         EXPECT_FLOAT_EQ(scene().lights().get(2)->record.spotAngle, 30);
         // `view` adds to the list of stored views, while `viewpoint` sets the current view and
         // adds nothing, so two lines leave a count of 1.
         ASSERT_EQ(scene().views().count(), 1);
         const qv::ViewRecord &hall = *scene().views().get(scene().views().first());
         EXPECT_EQ(hall.name, QStringLiteral("玄関"));
         expectVec(hall.eye, {0, -5000, 1500});
         // The script gives 0 2 0; the direction is stored with length 1.
         expectVec(hall.direction, {0, 1, 0});
         EXPECT_FLOAT_EQ(hall.fieldOfView, 60);
         EXPECT_FLOAT_EQ(hall.tilt, 5);
         // The distance is a length and becomes 4000 mm; the field of view and the tilt are angles
         // and keep their numbers.
         EXPECT_FLOAT_EQ(hall.distance, 4000);
         expectVec(scene().currentView.eye, {-4000, -6000, 3000});
         expectVec(scene().currentView.direction, {0, 1, 0});
     }},
    {"LinkedCopiesShareTheirGroup",
     "qrs 1\n"
     "part 椅子 as chair\n"
     "shape cuboid 座\n"
     "part 椅子2\n"
     "link chair\n"
     "location 500 0 0\n"
     "shape cuboid 背\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 2u);
         const int model = Qvi_GetPartsModelIndex(top[0]);
         // Both parts hold the same group index, so the shape written after `link` joins the
         // shared group and the first part shows it as well: two shapes, not one each.
         EXPECT_EQ(Qvi_GetPartsModelIndex(top[1]), model);
         EXPECT_EQ(Qvi_GetParentPartsNum(model), 2);
         EXPECT_EQ(Qvi_GetShapeNum(model), 2);
         // The location belongs to the part and not to the group, so it moves the linked copy
         // alone.
         expectVec(scene().part(top[1])->offset.location, {500, 0, 0});
     }},
    {"SwitchesHandlesAndWizard",
     "qrs 1\n"
     "part 壁 as wall\n"
     "hide\n"
     "handles 3 4 0\n"
     "wizard 2\n"
     "shape cuboid 開口\n"
     "hide\n"
     "handles 1 0 7\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         const qv::Part *wall = scene().part(top[0]);
         // `hide` and `handles` act on the object opened last: the part until a shape line comes,
         // the shape from then on. Here the two end up with different handles.
         EXPECT_FALSE(wall->displayed);
         EXPECT_EQ(wall->handles, (qv::HandleSwitches{3, 4, 0}));
         EXPECT_EQ(Qvi_GetWizardID(top[0]), 2);
         const qv::Shape *opening = scene().shape(wall->model, 0);
         EXPECT_FALSE(opening->displayed);
         EXPECT_EQ(opening->handles, (qv::HandleSwitches{1, 0, 7}));
     }},
    {"LayerListsOnlyTheParts",
     "qrs 1\n"
     "part 1階外壁 as storey1\n"
     "layer\n"
     "part 窓 in storey1\n"
     "part 2階屋根\n"
     "layer\n"
     "part 物置\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 3u);
         const auto listed = [](int part) {
             // Starts at -1 so that a call that wrote nothing could not pass for either switch
             // value.
             int on = -1;
             Qvi_GetPartsLayerDispSW(part, on);
             return on;
         };
         EXPECT_EQ(listed(top[0]), 1);
         EXPECT_EQ(listed(Qvi_GetChildPartsIndex(top[0], 0)), 0) << "a child keeps its own switch";
         EXPECT_EQ(listed(top[1]), 1);
         EXPECT_EQ(listed(top[2]), 0);
     }},
    {"BomCrLfCommentsAndQuotes",
     "\xEF\xBB\xBF# written by a wizard\r\n"
     "\r\n"
     "qrs 1   # version\r\n"
     "part \"居間 \\\"南\\\" #1\" as \"the room\"\r\n"
     "\tshape   cuboid \"a\\\\b\"  # a comment\r\n",
     [](const std::vector<int> &top) {
         ASSERT_EQ(top.size(), 1u);
         // Inside quotes, \" is a quote and # is an ordinary character; outside them # starts a
         // comment. The key "the room" may hold a space for the same reason.
         EXPECT_EQ(partName(top[0]), QStringLiteral("居間 \"南\" #1"));
         // The doubled backslash stands for one. The byte order mark, CR LF line ends, the tab and
         // the repeated blanks in this script must leave no trace in the names.
         EXPECT_EQ(scene().shape(Qvi_GetPartsModelIndex(top[0]), 0)->name, QStringLiteral("a\\b"));
     }},
};

class ScriptBuild : public ScriptTest, public testing::WithParamInterface<BuildRow> {};

TEST_P(ScriptBuild, BuildsWhatItSays)
{
    const BuildRow &row = GetParam();
    // load() already checks that the call succeeds; if it fails, the check sees too few top-level
    // parts and fails as well.
    row.check(load(row.text));
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptBuild, testing::ValuesIn(kBuilds),
                         [](const testing::TestParamInfo<BuildRow> &info) { return info.param.label; });

// ---------------------------------------------------------------- joining the scene

TEST_F(ScriptTest, PartsJoinTheGivenPartAfterItsChildren)
{
    // The scene before the load is house > old, with one colour in use, so the test can tell what
    // was there from what the script brings.
    const int house = addCuboidPart(0, {0, 0, 0});
    const int old = addCuboidPart(house, {0, 0, 0});
    const int used = Qvi_CreateColor();
    Qvi_SetPartsColor(old, used);
    const QString path = write("qrs 1\n"
                               "colour spare 予備 0 0 1\n"
                               "colour red 赤 1 0 0\n"
                               "texture grain grain.bmp\n"
                               "part 一 as one\n"
                               "paint red\n"
                               "part 二\n"
                               "part 一の子 in one\n");
    ASSERT_EQ(Qvi_LoadScript(house, path, 0), 0);

    const std::vector<int> inside = children(house);
    // The script's two top-level parts become children of house behind `old`; the third goes below
    // its own parent `one` and is not counted here.
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(inside[0], old);
    EXPECT_EQ(partName(inside[1]), QStringLiteral("一"));
    EXPECT_EQ(partName(inside[2]), QStringLiteral("二"));
    ASSERT_EQ(children(inside[1]).size(), 1u);
    EXPECT_EQ(partName(children(inside[1])[0]), QStringLiteral("一の子"));
    // The whole scene, house, old and the three parts of the script.
    EXPECT_EQ(Qvi_GetPartsNum(), 6);
    // Every colour and texture the script defined, used or not, beside the old one.
    EXPECT_EQ(colourName(scene().part(inside[1])->colour), QStringLiteral("赤"));
    EXPECT_EQ(scene().colours().count(), 3);
    // The colour made before the load must still be found under its old index, with its empty
    // name.
    EXPECT_EQ(colourName(used), QString());
    QStringList names;
    scene().colours().forEach([&](int, const qv::Colour &c) { names << c.name; });
    // No part paints with this colour, so it would be missing if unused definitions were dropped.
    EXPECT_TRUE(names.contains(QStringLiteral("予備")));
    ASSERT_EQ(scene().textures().count(), 1);
    // Not beside the script: kept as written, and listed as not found.
    EXPECT_EQ(scene().textures().get(scene().textures().first())->fileName, QStringLiteral("grain.bmp"));
    QString missing;
    // The call reports a texture whose image was not found; a result of 0 or more means there is
    // one.
    EXPECT_GE(Qvi_GetUnloadedImageTop(missing), 0);
    EXPECT_EQ(missing, QStringLiteral("grain.bmp"));
}

TEST_F(ScriptTest, TexturesBesideTheScriptAreFoundThere)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image lies in the script's own directory and the script names it without a path, so it
    // can be found just by looking beside the script.
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("板目.bmp"))));
    const QString path = write("qrs 1\n"
                               "texture boards 板目.bmp repeat 4 2 rotation 90 mode 1\n"
                               "part 床\n"
                               "shape cuboid 板\n"
                               "map boards face 4\n");
    ASSERT_EQ(Qvi_LoadScript(0, path, 0), 0);
    const qv::Texture &t = *scene().textures().get(scene().textures().first());
    // Once found, the texture holds the full path, which no longer depends on where the script
    // was.
    EXPECT_EQ(t.fileName, QDir(dir.path()).absoluteFilePath(QStringLiteral("板目.bmp")));
    EXPECT_FALSE(t.missing);
    // `repeat 4 2` is stored as width 4 and height 2. The rotation of 90 degrees does not exchange
    // them here.
    EXPECT_EQ(t.info.width, 4);
    EXPECT_EQ(t.info.height, 2);
    EXPECT_FLOAT_EQ(t.info.rotation, 90);
    EXPECT_EQ(t.info.mode, 1);
    const int model = Qvi_GetPartsModelIndex(children(0)[0]);
    // `map` with a face puts the texture on that face of the shape, not on the whole shape.
    EXPECT_EQ(scene().shape(model, 0)->faces[4].texture, scene().textures().first());
}

TEST_F(ScriptTest, ParentMinusOneReplacesTheDocument)
{
    addCuboidPart(0, {0, 0, 0});
    Qvi_CreateColor();
    Qvi_CreateLight();
    const QString path = write("qrs 1\n"
                               "colour c 色 0 1 0\n"
                               "part 新しい家\n"
                               "paint c\n"
                               "viewpoint eye 1 2 3 direction 0 0 -1\n");
    // -1 is no part index: as the parent it asks for the open scene to be replaced instead of
    // joined.
    ASSERT_EQ(Qvi_LoadScript(-1, path, 0), 0);
    ASSERT_EQ(children(0).size(), 1u);
    EXPECT_EQ(partName(children(0)[0]), QStringLiteral("新しい家"));
    // The colour made beforehand is gone and the script's single one is left; likewise no light
    // remains, as the script defines none.
    EXPECT_EQ(scene().colours().count(), 1);
    EXPECT_EQ(scene().lights().count(), 0);
    expectVec(scene().currentView.eye, {1, 2, 3});
}

// ---------------------------------------------------------------- faults

struct FaultRow {
    const char *label;
    QByteArray text;
    const char *message;
};

void PrintTo(const FaultRow &row, std::ostream *os) { *os << row.label; }

const QByteArray kGood = "qrs 1\n"
                         "unit cm\n"
                         "colour c 色 1 0 0\n"
                         "texture t t.bmp\n"
                         "light l point\n"
                         "view v eye 0 0 0 direction 1 0 0\n"
                         "viewpoint eye 0 0 0 direction 1 0 0\n"
                         "part p as p\n"
                         "paint c\n"
                         "shape cuboid s\n";

/// A script of `levels` parts, each inside the one before.
QByteArray nestedParts(int levels)
{
    QByteArray text = "qrs 1\npart p0 as k0\n";
    for (int i = 1; i < levels; ++i)
        text += "part p" + QByteArray::number(i) + " as k" + QByteArray::number(i) + " in k"
                + QByteArray::number(i - 1) + "\n";
    return text;
}

/// A script of `count` spheres of the most divisions in one part.
QByteArray finestSpheres(int count)
{
    // Two lines come first and a sphere takes two more, so the 16th sphere's shape line is 2 + 15
    // x 2 + 1 = 33. Fifteen spheres make about 7.9 million triangles, sixteen about 8.4 million.
    QByteArray text = "qrs 1\npart a\n";
    for (int i = 0; i < count; ++i)
        text += "shape sphere s\nparams vertical-divisions 512 horizontal-divisions 512\n";
    return text;
}

const FaultRow kFaults[] = {
    {"Empty", "", "the script is empty"},
    {"OnlyComments", "# nothing\n\n   \n", "the script is empty"},
    {"NoVersion", "part a\n", "line 1: the script must start with \"qrs 1\""},
    {"VersionNotANumber", "\n# c\nqrs one\n", "line 3: the script must start with \"qrs 1\""},
    {"VersionWithExtra", "qrs 1 2\n", "line 1: usage: qrs 1"},
    {"NewerVersion", "qrs 2\npart a\n", "line 1: the script is of version 2, newer than this program reads"},
    {"NotUtf8", "qrs 1\npart \xff\xfe\n", "line 2: the text is not UTF-8"},
    {"BinaryNoise", "\x01\x02\x03 qrs\x7f\n", "line 1: the script must start with \"qrs 1\""},
    {"UnknownCommand", "qrs 1\nbox 1 2 3\n", "line 2: unknown command \"box\""},
    {"LayerWithArgument", "qrs 1\npart a\nlayer 1\n", "line 3: usage: layer"},
    {"LayerWithoutPart", "qrs 1\nlayer\n", "line 2: \"layer\" needs a part"},
    {"LayerOnAShape", "qrs 1\npart a\nshape cuboid s\nlayer\n",
     "line 4: \"layer\" is for parts and comes before their shapes"},
    {"MissingArgument", "qrs 1\npart a\nlocation 1 2\n", "line 3: usage: location X Y Z"},
    {"ExtraArgument", "qrs 1\npart a\nlocation 1 2 3 4\n", "line 3: usage: location X Y Z"},
    {"NotANumber", "qrs 1\npart a\nlocation 1 two 3\n", "line 3: \"two\" is not a number"},
    {"NotFinite", "qrs 1\npart a\nlocation 1 inf 3\n", "line 3: \"inf\" is not a number"},
    {"TooLarge", "qrs 1\npart a\nlocation 1e38 0 0\n", "line 3: \"1e38\" is too large"},
    {"LocationBeyondLimit", "qrs 1\npart a\nlocation 0 0 -1000000100\n",
     "line 3: location must be no larger than 1000000000, not -1e+09"},
    {"LocationBeyondLimitInMetres", "qrs 1\nunit m\npart a\nlocation 2000000 0 0\n",
     "line 4: location must be no larger than 1000000000, not 2e+09"},
    {"SizeBeyondLimit", "qrs 1\npart a\nshape cuboid s\nsize 1 1e12 1\n",
     "line 4: size must be no larger than 1000000000, not 1e+12"},
    {"VertexBeyondLimit", "qrs 1\npart a\nshape polyhedron p\nvertex 0 2e9 0\n",
     "line 4: vertex must be no larger than 1000000000, not 2e+09"},
    {"ScaleBeyondLimit", "qrs 1\npart a\nscale 1 1 3e9\n", "line 3: scale must be no larger than 1000000000, not 3e+09"},
    {"NotWhole", "qrs 1\npart a\nhandles 7 1.5 7\n", "line 3: \"1.5\" is not a whole number"},
    {"HandlesOutOfRange", "qrs 1\npart a\nhandles 7 8 7\n", "line 3: handles must be 0..7, not 8"},
    {"ColourOutOfRange", "qrs 1\ncolour c c 0.5 0.5 2\n", "line 2: colour must be 0..1, not 2"},
    {"OpacityOutOfRange", "qrs 1\ncolour c c 0 0 0 opacity -0.5\n", "line 2: opacity must be 0..1, not -0.5"},
    {"UnclosedString", "qrs 1\npart \"abc\n", "line 2: a string is not closed"},
    {"UnknownUnit", "qrs 1\nunit ft\n", "line 2: unknown unit \"ft\""},
    {"UnknownOption", "qrs 1\ncolour c c 0 0 0 glow 1\n", "line 2: unknown option \"glow\""},
    {"UnknownLightType", "qrs 1\nlight l area\n", "line 2: unknown light type \"area\""},
    {"SpotAngleOutOfRange", "qrs 1\nlight l spot spot-angle 100\n", "line 2: spot-angle must be 0..90, not 100"},
    {"ZeroViewDirection", "qrs 1\nview v eye 0 0 0 direction 0 0 0\n", "line 2: the view direction is zero"},
    {"ViewWithoutEye", "qrs 1\nviewpoint direction 0 1 0\n",
     "line 2: usage: viewpoint eye X Y Z direction X Y Z [options]"},
    {"UnknownColour", "qrs 1\npart a\npaint wood\n", "line 3: no colour \"wood\""},
    {"ColourUsedBeforeDefined", "qrs 1\npart a\nshape cuboid s\npaint roof face 1\ncolour roof r 0 0 0\n",
     "line 4: no colour \"roof\""},
    {"UnknownTexture", "qrs 1\npart a\nmap grain\n", "line 3: no texture \"grain\""},
    {"TextureModeEight", "qrs 1\ntexture t t.bmp mode 8\n", "line 2: mode must be 0..7, not 8"},
    {"ColourDefinedTwice", "qrs 1\ncolour c a 0 0 0\ncolour c b 1 1 1\n", "line 3: colour \"c\" is defined twice"},
    {"PartKeyDefinedTwice", "qrs 1\npart a as k\npart b as k\n", "line 3: part \"k\" is defined twice"},
    {"UnknownParent", "qrs 1\npart a in b\n", "line 2: no part \"b\""},
    {"PartBadWord", "qrs 1\npart a under b\n", "line 2: usage: part NAME [as KEY] [in KEY]"},
    {"PropertyWithoutObject", "qrs 1\nlocation 1 2 3\n", "line 2: \"location\" needs a part or a shape"},
    {"ShapeWithoutPart", "qrs 1\nshape cuboid c\n", "line 2: \"shape\" needs a part"},
    {"ScaleOnAShape", "qrs 1\npart a\nshape cuboid c\nscale 1 1 1\n",
     "line 4: \"scale\" is for parts and comes before their shapes"},
    {"ScaleZero", "qrs 1\npart a\nscale 1 0 1\n", "line 3: scale must be other than 0, not 0"},
    {"SizeOnAPart", "qrs 1\npart a\nsize 1 1 1\n", "line 3: \"size\" is for shapes"},
    {"SizeZero", "qrs 1\npart a\nshape cuboid c\nsize 1 0 1\n", "line 4: size must be above 0, not 0"},
    {"UnknownShapeType", "qrs 1\npart a\nshape torus r\n", "line 3: unknown shape type \"torus\""},
    {"ParamsOnACuboid", "qrs 1\npart a\nshape cuboid c\nparams corners 5\n", "line 4: a cuboid has no parameters"},
    {"ParamsEmpty", "qrs 1\npart a\nshape pole c\nparams\n", "line 4: usage: params NAME VALUE ..."},
    {"WallOpeningOfTheWholeWall", "qrs 1\npart a\nshape wall w\nparams opening 1 width 1 height 1\n",
     "line 4: the opening fills the whole wall"},
    {"ProfileOfOnePoint", "qrs 1\npart a\nshape extrusion e\nparams profile 1 0 0 0\n",
     "line 4: profile must be 2..4096, not 1"},
    {"ProfileCountBeyondTheLimit", "qrs 1\npart a\nshape revolution r\nparams profile 100000 0 0 0\n",
     "line 4: profile must be 2..4096, not 100000"},
    {"ProfileShorterThanItsCount", "qrs 1\npart a\nshape sweep s\nparams profile 3 0 0 0 1 1 0\n",
     "line 4: usage: params NAME VALUE ..."},
    {"RevolveEndBeyondAFullTurn", "qrs 1\npart a\nshape revolution r\nparams end 400\n",
     "line 4: the profile, the route or the angles are out of range"},
    {"RevolveDivisionsAboveEighty", "qrs 1\npart a\nshape revolution r\nparams divisions 81\n",
     "line 4: divisions must be 2..80, not 81"},
    {"WallOpeningTypeThree", "qrs 1\npart a\nshape wall w\nparams opening 3\n",
     "line 4: opening must be 0..2, not 3"},
    {"RoofThicknessAboveOne", "qrs 1\npart a\nshape roof r\nparams thickness 1.5\n",
     "line 4: thickness must be 0..1, not 1.5"},
    {"UnknownParameter", "qrs 1\npart a\nshape sphere s\nparams corners 5\n",
     "line 4: unknown parameter \"corners\" for a sphere"},
    {"DivisionsOutOfRange", "qrs 1\npart a\nshape cylinder c\nparams divisions 2\n",
     "line 4: divisions must be 3..512, not 2"},
    {"VertexOutsidePolyhedron", "qrs 1\npart a\nshape cuboid c\nvertex 0 0 0\n",
     "line 4: \"vertex\" is for polyhedrons"},
    {"FaceThroughMissingVertex", "qrs 1\npart a\nshape polyhedron p\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nface 0 1 3\n",
     "line 7: vertex 3 does not exist"},
    {"FaceOfTwoCorners", "qrs 1\npart a\nshape polyhedron p\nvertex 0 0 0\nvertex 1 0 0\nface 0 1\n",
     "line 6: usage: face I J K ..."},
    {"PolyhedronWithoutFaces", "qrs 1\npart a\nshape polyhedron p\nvertex 0 0 0\npart b\n",
     "line 3: polyhedron \"p\" has no faces"},
    {"PolyhedronWithoutFacesAtTheEnd", "qrs 1\npart a\nshape polyhedron p\n", "line 3: polyhedron \"p\" has no faces"},
    {"PolyhedronSize", "qrs 1\npart a\nshape polyhedron p\nsize 1 1 1\n",
     "line 4: a polyhedron's size follows from its vertices"},
    {"NoSuchFace", "qrs 1\ncolour c c 0 0 0\npart a\nshape cuboid s\npaint c face 6\n", "line 5: the shape has no face 6"},
    {"FaceOnAPart", "qrs 1\ncolour c c 0 0 0\npart a\npaint c face 0\n", "line 4: \"paint\" is for shapes"},
    {"LinkAfterShapes", "qrs 1\npart a as a\npart b\nshape cuboid s\nlink a\n",
     "line 5: \"link\" is for parts and comes before their shapes"},
    {"LinkTwice", "qrs 1\npart a as a\npart c as c\npart b\nlink a\nlink c\n", "line 6: the part already has a group"},
    {"WizardNegative", "qrs 1\npart a\nwizard -1\n", "line 3: wizard must be 0 or more, not -1"},
    {"PartsNestedTooDeep", nestedParts(1001), "line 1002: parts are nested more than 1000 levels deep"},
    // Each such sphere makes about 527,000 triangles: the 16th passes the budget.
    {"TooManyTriangles", finestSpheres(100), "line 33: the shapes make more than 8000000 triangles"},
    {"TooManyTrianglesAtTheEnd", finestSpheres(16), "line 33: the shapes make more than 8000000 triangles"},
    {"FaultAfterMuchGoodWork", kGood + "location 1 2 3\nsize 10 10 x\n", "line 12: \"x\" is not a number"},
    {"KeyWithoutPath", "qrs 1\nkey eye 0 0 0 direction 1 0 0\n", "line 2: \"key\" needs a path"},
    {"KeyTimeNegative", "qrs 1\npath p\nkey eye 0 0 0 direction 1 0 0 time -1\n",
     "line 3: time must be 0 or more, not -1"},
    {"KeyUnknownOption", "qrs 1\npath p\nkey eye 0 0 0 direction 1 0 0 speed 2\n", "line 3: unknown option \"speed\""},
    {"KeyDirectionZero", "qrs 1\npath p\nkey eye 0 0 0 direction 0 0 0\n", "line 3: the view direction is zero"},
    {"PathWithoutName", "qrs 1\npath\n", "line 2: usage: path NAME"},
    {"PathActionWithoutPath", "qrs 1\npath-action 1\n", "line 2: \"path-action\" needs a path"},
    {"PathActionTimeNotANumber", "qrs 1\npath p\npath-action nan\n", "line 3: \"nan\" is not a number"},
    {"PathActionUnknownPart", "qrs 1\npath p\npath-action 1 part door\n", "line 3: no part \"door\""},
    {"PathActionBadWord", "qrs 1\npart d as d\npath p\npath-action 1 at d\n", "line 4: usage: path-action TIME [part KEY]"},
};

// Each row runs through two tests: the reader alone, for the exact reason, and the engine's call,
// for the state of the scene.
class ScriptFault : public ScriptTest, public testing::WithParamInterface<FaultRow> {};

// A shape's size follows one rule whether a script or a caller of the engine
// sets it: above 0 on every axis and within the file limit.
struct SizeRow {
    const char *name;
    const char *text; ///< as a script writes it
    // The same number as `text`, handed to the engine directly; a new row has to keep the two in
    // step.
    float value;
    bool allowed;
};

// Minus zero is refused like zero, as it is not above 0. The limit itself is allowed, and 1e9 has
// an exact float value, so the comparison at the edge is not blurred by rounding.
const SizeRow kSizes[] = {
    {"Zero", "0", 0.0f, false},
    {"NegativeZero", "-0", -0.0f, false},
    {"Negative", "-250", -250.0f, false},
    {"Tiny", "0.001", 0.001f, true},
    {"Ordinary", "2400", 2400.0f, true},
    {"AtTheLimit", "1000000000", 1e9f, true},
    {"BeyondTheLimit", "2000000000", 2e9f, false},
};

void PrintTo(const SizeRow &row, std::ostream *os) { *os << row.name; }

// Takes a size and an axis, so the seven sizes on three axes give 21 tests.
class ShapeSizeRule : public ScriptTest, public testing::WithParamInterface<std::tuple<SizeRow, int>> {};

TEST_P(ShapeSizeRule, EngineAndScriptAgree)
{
    const auto &[row, axis] = GetParam();
    float size[3] = {1000, 1000, 1000};
    // One axis takes the tested value and the others stay at 1000, so a check that misses an axis
    // fails under that axis's name.
    size[axis] = row.value;

    // The engine's call: refused sizes fail and leave the shape as it was.
    const int part = addCuboidPart(0, {0, 0, 0});
    const int model = Qvi_GetPartsModelIndex(part);
    ASSERT_GE(model, 0);
    // The location and rotation asked for differ from the shape's present ones, so a call that
    // stored them before refusing the size would be noticed.
    Vector3 location{10, 20, 30}, rotation{0, 0, 45}, asked{size[0], size[1], size[2]};
    EXPECT_EQ(Qvi_SetShapeOffset(model, 0, location, rotation, asked), row.allowed ? 0 : -1);
    Vector3 l, r, got;
    ASSERT_EQ(Qvi_GetShapeOffset(model, 0, l, r, got), 0);
    if (row.allowed) {
        expectVec(got, asked);
        expectVec(l, location);
    } else {
        // A refused call leaves the whole offset alone: the size of 1000 and the location at the
        // origin are those addCuboidPart() gave the shape.
        expectVec(got, {1000, 1000, 1000});
        expectVec(l, {0, 0, 0});
    }

    // The script's line.
    QByteArray line = "size";
    // For "Zero" on axis 1 this writes "size 1000 0 1000".
    for (int k = 0; k < 3; ++k)
        line += ' ' + (k == axis ? QByteArray(row.text) : QByteArray("1000"));
    QString error;
    // The script around the line is good, so the size line alone decides whether it can be read.
    const bool read = bool(qv::readScript("qrs 1\npart a\nshape cuboid c\n" + line + "\n", QString(), &error));
    EXPECT_EQ(read, row.allowed) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShapeSizeRule, testing::Combine(testing::ValuesIn(kSizes), testing::Values(0, 1, 2)),
                         [](const testing::TestParamInfo<ShapeSizeRule::ParamType> &info) {
                             // Gives names such as ZeroOnAxis0; the axis is needed to keep them
                             // unique.
                             return std::string(std::get<0>(info.param).name) + "OnAxis"
                                 + std::to_string(std::get<1>(info.param));
                         });

TEST_F(ScriptTest, PartsNestedAsDeepAsAllowedLoad)
{
    const QString path = write(nestedParts(1000));
    ASSERT_EQ(Qvi_LoadScript(-1, path, 0), 0);
    // 1000 levels is the deepest nesting allowed, one less than the faulty row PartsNestedTooDeep.
    // The whole-scene part makes the count 1001.
    EXPECT_EQ(Qvi_GetPartsNum(), 1001);
}

TEST_P(ScriptFault, FailsWithItsReason)
{
    const FaultRow &row = GetParam();
    QString error;
    EXPECT_FALSE(qv::readScript(row.text, QString(), &error));
    // The whole text is compared, so changing a message or the way a number is printed means
    // changing its row.
    EXPECT_EQ(error, QString::fromUtf8(row.message));
}

TEST_P(ScriptFault, LeavesTheSceneAsItWas)
{
    const FaultRow &row = GetParam();
    const int house = addCuboidPart(0, {0, 0, 0});
    // A coloured part and a light are in place first, so a failed load that cleared something
    // would change the counts.
    Qvi_SetPartsColor(house, Qvi_CreateColor());
    Qvi_CreateLight();
    const SceneSnapshot before = SceneSnapshot::take();
    const QString path = write(row.text);
    // The same fault is tried in three ways: joining at the root, joining below a part, and
    // replacing the document. The last is the hardest, because the old scene must still be there
    // after the new one turns out to be faulty. One snapshot covers all three.
    EXPECT_LT(Qvi_LoadScript(0, path, 0), 0);
    EXPECT_LT(Qvi_LoadScript(house, path, 0), 0);
    EXPECT_LT(Qvi_LoadScript(-1, path, 0), 0);
    EXPECT_TRUE(SceneSnapshot::take() == before);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultRow> &info) { return info.param.label; });

TEST_F(ScriptTest, TheExampleOfTheFormatBuildsItsShed)
{
    // The path comes from the build as a macro. Reading the document itself ties its example to
    // the reader: a change to either that breaks the other fails here.
    QFile doc(QStringLiteral(SCRIPT_FORMAT_DOC));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QByteArray text = doc.readAll();
    // Finds the first ``` directly followed by a line end and steps over those four characters;
    // the example runs to the next ```. Should the wrong block be found, the check of its first
    // line stops the test before anything is loaded.
    const qsizetype start = text.indexOf("```\n") + 4;
    const QByteArray example = text.mid(start, text.indexOf("```", start) - start);
    ASSERT_TRUE(example.startsWith("qrs 1\n"));

    const std::vector<int> top = load(example);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(partName(top[0]), QStringLiteral("物置"));
    expectVec(scene().part(top[0])->offset.location, {2000, 3000, 0});
    ASSERT_EQ(children(top[0]).size(), 2u);
    const int roof = Qvi_GetPartsModelIndex(children(top[0])[1]);
    // A pole with four corners and a top ratio of 0 runs to a point, which makes the shed's roof a
    // pyramid.
    EXPECT_EQ(scene().shape(roof, 0)->params(), qv::ShapeParams(qv::PoleParams{0, 4, 0}));
    expectVec(scene().shape(roof, 0)->offset.size, {2400, 1900, 600});
    EXPECT_EQ(scene().lights().count(), 1);
}

TEST_F(ScriptTest, TheGoodPartOfTheFaultTableLoads)
{
    // The fault rows that extend kGood fail only by their last line.
    ASSERT_EQ(load(kGood).size(), 1u);
}

struct CallRow {
    const char *label;
    // The parent handed to Qvi_LoadScript(): 99 is no part of the scene, and -2 lies below -1, the
    // value that asks for a replacement.
    int parent;
    bool fileExists;
};

void PrintTo(const CallRow &row, std::ostream *os) { *os << row.label; }

class ScriptCall : public ScriptTest, public testing::WithParamInterface<CallRow> {};

TEST_P(ScriptCall, RefusesBadArgumentsUntouched)
{
    const CallRow &row = GetParam();
    addCuboidPart(0, {0, 0, 0});
    // With an existing file the script is good, so the parent is the sole reason for the refusal.
    const QString path = row.fileExists ? write(kGood) : dir.filePath(QStringLiteral("missing.qrs"));
    const SceneSnapshot before = SceneSnapshot::take();
    EXPECT_LT(Qvi_LoadScript(row.parent, path, 0), 0);
    EXPECT_TRUE(SceneSnapshot::take() == before);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ScriptCall,
                         testing::Values(CallRow{"MissingFile", 0, false}, CallRow{"ParentMissing", 99, true},
                                         CallRow{"ParentBelowNone", -2, true}),
                         [](const testing::TestParamInfo<CallRow> &info) { return info.param.label; });

TEST(ScriptReader, SurvivesScriptsChangedAtRandom)
{
    // Every script of the build table in one, after the good start of the fault table.
    QByteArray original = kGood;
    // A second version line would be a fault, so the six characters of "qrs 1\n" are cut from each
    // row. The row that begins with a byte order mark does not start that way and is left out.
    for (const BuildRow &row : kBuilds)
        if (row.text.startsWith("qrs 1\n"))
            original += row.text.mid(6);
    // The unchanged script has to load. Otherwise the changed ones would stop at the same early
    // fault and the later commands would not be reached.
    ASSERT_TRUE(qv::readScript(original, QString(), nullptr));
    // A fixed seed repeats the same changes on each run with the same standard library, so the
    // round named in a failure can be run again.
    std::mt19937 random(2004);
    for (int round = 0; round < 500; ++round) {
        QByteArray text = original;
        // Changes replace bytes and do not insert any, so the range stays valid for all four.
        std::uniform_int_distribution<qsizetype> at(0, text.size() - 1);
        // These characters matter to the reader: digits, signs, quotes, comments, escapes and line
        // ends. They lead to more telling faults than plain noise; `sizeof noise - 1` leaves out
        // the closing zero.
        const char noise[] = "0123456789 -.e\"#\n\\xqrs";
        // About one change in five writes an arbitrary byte, which may be zero or break the UTF-8.
        for (int k = 0; k < 4; ++k)
            text[at(random)] = (random() % 5 == 0) ? char(random()) : noise[random() % (sizeof noise - 1)];
        QString error;
        const std::optional<qv::LoadedScript> script = qv::readScript(text, QString(), &error);
        SCOPED_TRACE(round);
        // Either outcome is fine, since some changes do no harm. What must hold is that success
        // brings a scene and failure names a line.
        EXPECT_TRUE(script ? script->scene != nullptr : error.startsWith(QLatin1String("line ")));
    }
}

} // namespace
