// A polyhedron's hidden back faces on screen: one square face seen in the
// front pane (looking along +Y) from its front or its back, drawn with and
// without the switch, also under a part that mirrors it.

#include "render_test_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qv::test {
namespace {

/// A red square of 1000 mm in the X-Z plane, its front towards -Y (facing
/// the front pane) or +Y (turned away from it).
int addSquareModel(Scene &scene, bool facingPane, bool backHidden)
{
    Mesh square;
    const float y = 0, s = facingPane ? -1.0f : 1.0f;
    square.positions = {{-500, y, -500}, {500, y, -500}, {500, y, 500}, {-500, y, 500}};
    square.normals.assign(4, Vec3{0, s, 0});
    square.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Counter-clockwise seen from the side the normal points to.
    square.indices = facingPane ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
    square.triangleFace = {0, 0};
    square.faceCount = 1;
    const int model = scene.createModel();
    Shape shape;
    shape.setPolyhedron(square);
    shape.setParams(PolyhedronParams{0, backHidden ? 1 : 0});
    shape.colour = addColour(scene, kRed);
    scene.addShape(model, shape);
    return model;
}

struct BackFaceCase {
    const char *name;
    bool facingPane;
    bool backHidden;
    bool mirrored; ///< the part scales X by -1
    bool shows;
};

void PrintTo(const BackFaceCase &c, std::ostream *os) { *os << c.name; }

class BackFaces : public testing::TestWithParam<BackFaceCase> {};

TEST_P(BackFaces, AreLeftOutOnlyWhereTheSwitchSaysSo)
{
    const BackFaceCase &c = GetParam();
    Scene scene;
    const int part = addPart(scene, addSquareModel(scene, c.facingPane, c.backHidden), {0, 0, 0});
    if (c.mirrored)
        scene.editPart(part)->offset.size = {-1, 1, 1};
    const QImage image = renderPane(scene, 0);
    ASSERT_FALSE(image.isNull());
    const QRgb centre = image.pixel(200, 150);
    if (c.shows)
        EXPECT_TRUE(hasHue(centre, kRed)) << describe(centre);
    else
        EXPECT_TRUE(near(centre, drawColours::kOrthoBackground)) << describe(centre);
}

INSTANTIATE_TEST_SUITE_P(
    Render, BackFaces,
    testing::Values(BackFaceCase{"FrontShown", true, true, false, true},
                    BackFaceCase{"BackShownWithoutTheSwitch", false, false, false, true},
                    BackFaceCase{"BackHidden", false, true, false, false},
                    BackFaceCase{"MirroredFrontShown", true, true, true, true},
                    BackFaceCase{"MirroredBackHidden", false, true, true, false}),
    [](const testing::TestParamInfo<BackFaceCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::test
