// The box projection on the building shapes: walls are dressed in their
// group's space so that courses run on round a corner with tiles of their
// true size, roof slopes along their eaves and up their slope; other shapes
// keep the plain box projection over their own box.

#include "engine.h"
#include "qvi.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kCuboid = 2, kWall = 9, kRoof = 10;

/// One vertex of a shape's placed mesh (group space, mm) with its drawn coordinates.
struct Vertex {
    qv::Vec3 p, n;
    qv::Vec2 uv;
};

std::vector<Vertex> verticesOf(int model, int shape)
{
    std::vector<Vertex> out;
    const qv::Shape *s = qv::engine().scene().shape(model, shape);
    if (!s)
        return out;
    const qv::Mesh m = s->placedMesh();
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        out.push_back({m.positions[i], qv::normalized(m.normals[i]), m.uvs[i]});
    return out;
}

bool near(const qv::Vec3 &a, const qv::Vec3 &b) { return qv::length(a - b) < 1e-2f; }

/// The vertices of a shape's face with this outward normal.
std::vector<Vertex> onFace(const std::vector<Vertex> &all, const qv::Vec3 &normal)
{
    std::vector<Vertex> out;
    for (const Vertex &v : all)
        if (qv::dot(v.n, normal) > 0.999f)
            out.push_back(v);
    return out;
}

std::optional<qv::Vec2> uvAt(const std::vector<Vertex> &face, const qv::Vec3 &p)
{
    for (const Vertex &v : face)
        if (near(v.p, p))
            return v.uv;
    return std::nullopt;
}

class TextureRules : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        ASSERT_TRUE(dir.isValid());
        imagePath = dir.filePath(QStringLiteral("tiles.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        ASSERT_TRUE(image.save(imagePath, "PNG"));
        part = Qvi_CreateChildParts(0);
        model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
    }

    int texture(int mode, float width, float height)
    {
        const int t = Qvi_CreateTexture(imagePath);
        EXPECT_EQ(Qvi_SetTextureInfo(t, mode, 0, width, height, 1, 0, 0), 0);
        return t;
    }

    int shape(int type, qv::Vec3 at, qv::Vec3 size, float turn = 0)
    {
        const int s = Qvi_CreateShape(model, type);
        Vector3 l{at.x, at.y, at.z}, r{0, 0, turn}, z{size.x, size.y, size.z};
        EXPECT_EQ(Qvi_SetShapeOffset(model, s, l, r, z), 0);
        return s;
    }

    QTemporaryDir dir;
    QString imagePath;
    int part = -1, model = -1;
};

// Two walls 1000 mm high meeting at a corner: A along X over x 0..2000,
// y 0..200; B along Y (a wall turned a quarter) over x 1800..2000, y
// 200..2000. The outer run goes along A's front (-Y), turns onto A's end
// (+X) at x 2000, y 0 and goes on along B's side (+X) from y 200.
struct CornerCase {
    std::string what;
    int mode;
    float width, height;
    bool wholePart;      ///< computed over the part rather than shape by shape
    float mmPerRepeat;   ///< length along a wall that one unit of u spans
    friend void PrintTo(const CornerCase &c, std::ostream *os) { *os << c.what; }
};

class WallCorner : public TextureRules, public testing::WithParamInterface<CornerCase> {};

TEST_P(WallCorner, CoursesRunOnRoundTheCornerAtTheirTrueSize)
{
    const CornerCase &c = GetParam();
    const int a = shape(kWall, {1000, 100, 500}, {2000, 200, 1000});
    const int b = shape(kWall, {1900, 1100, 500}, {1800, 200, 1000}, 90);
    const int t = texture(c.mode, c.width, c.height);
    if (c.wholePart) {
        ASSERT_EQ(Qvi_SetPartsTexture(part, t), 0);
        ASSERT_EQ(Qvi_CalcPartsTexture(part), 0);
    } else {
        for (int s : {a, b}) {
            ASSERT_EQ(Qvi_SetShapeTexture(model, s, t), 0);
            ASSERT_EQ(Qvi_CalcShapeTexture(model, s), 0);
        }
    }
    const std::vector<Vertex> va = verticesOf(model, a), vb = verticesOf(model, b);
    const std::vector<Vertex> aOuter = onFace(va, {0, -1, 0}), aEnd = onFace(va, {1, 0, 0});
    const std::vector<Vertex> bOuter = onFace(vb, {1, 0, 0});
    ASSERT_FALSE(aOuter.empty());
    ASSERT_FALSE(aEnd.empty());
    ASSERT_FALSE(bOuter.empty());

    struct Edge {
        const std::vector<Vertex> *before, *after;
        float x, y;
    };
    for (const Edge &e : {Edge{&aOuter, &aEnd, 2000, 0}, Edge{&aEnd, &bOuter, 2000, 200}})
        for (float z : {0.0f, 1000.0f}) {
            const auto before = uvAt(*e.before, {e.x, e.y, z}), after = uvAt(*e.after, {e.x, e.y, z});
            ASSERT_TRUE(before && after) << c.what << " at " << e.x << ", " << e.y << ", " << z;
            EXPECT_NEAR(before->x, after->x, 1e-4) << c.what << ": one u at " << e.x << ", " << e.y << ", " << z;
            EXPECT_NEAR(before->y, after->y, 1e-4) << c.what << ": one v at " << e.x << ", " << e.y << ", " << z;
        }
    // Along each wall u counts true lengths: A's front 2000 mm, B's side 1800 mm.
    const auto a0 = uvAt(aOuter, {0, 0, 0}), a1 = uvAt(aOuter, {2000, 0, 0});
    const auto b0 = uvAt(bOuter, {2000, 200, 0}), b1 = uvAt(bOuter, {2000, 2000, 0});
    ASSERT_TRUE(a0 && a1 && b0 && b1) << c.what;
    EXPECT_NEAR(std::abs(a1->x - a0->x) * c.mmPerRepeat, 2000, 1e-2) << c.what;
    EXPECT_NEAR(std::abs(b1->x - b0->x) * c.mmPerRepeat, 1800, 1e-2) << c.what;
    // Up the wall v counts the height the same way on both.
    const auto aTop = uvAt(aOuter, {0, 0, 1000}), bTop = uvAt(bOuter, {2000, 2000, 1000});
    ASSERT_TRUE(aTop && bTop) << c.what;
    EXPECT_NEAR(aTop->y - a0->y, bTop->y - b1->y, 1e-4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallCorner,
    testing::Values(
        // 200 mm tiles: 10 along A, 9 along B.
        CornerCase{"200 mm tiles, shape by shape", 7, 200, 200, false, 200},
        CornerCase{"200 mm tiles over the part", 7, 200, 200, true, 200},
        // Repeat counts spread over the run of the box's X and Y: 4 over 4000 mm.
        CornerCase{"4 repeats over the part's box", 3, 4, 1, true, 1000}),
    [](const testing::TestParamInfo<CornerCase> &i) { return "case" + std::to_string(i.index); });

// A gable roof, its ridge along X: each slope rises over half the depth.
struct RoofCase {
    std::string what;
    float slopeDegrees;
    float tileWidth, tileHeight;
    friend void PrintTo(const RoofCase &c, std::ostream *os) { *os << c.what; }
};

class RoofSlope : public TextureRules, public testing::WithParamInterface<RoofCase> {};

TEST_P(RoofSlope, TilesFollowTheSlopeWithTheirTrueSize)
{
    const RoofCase &c = GetParam();
    const float depth = 2000, length = 3000;
    const double angle = c.slopeDegrees * std::numbers::pi / 180;
    const float rise = float(depth / 2 * std::tan(angle));
    const int r = shape(kRoof, {0, 0, rise / 2}, {length, depth, rise});
    float xf = 0, yf = 0, thickness = 0;
    ASSERT_EQ(Qvi_SetRoofParameter(model, r, 1, xf, yf, thickness, 0), 0);
    ASSERT_EQ(Qvi_SetShapeTexture(model, r, texture(7, c.tileWidth, c.tileHeight)), 0);
    ASSERT_EQ(Qvi_CalcShapeTexture(model, r), 0);

    const std::vector<Vertex> all = verticesOf(model, r);
    const double slopeLength = depth / 2 / std::cos(angle);
    int slopes = 0;
    for (const qv::Vec3 &n : {qv::Vec3{0, -float(std::sin(angle)), float(std::cos(angle))},
                              qv::Vec3{0, float(std::sin(angle)), float(std::cos(angle))}}) {
        const std::vector<Vertex> face = onFace(all, n);
        if (face.empty())
            continue;
        ++slopes;
        float uMin = 1e9f, uMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
        for (const Vertex &v : face) {
            uMin = std::min(uMin, v.uv.x), uMax = std::max(uMax, v.uv.x);
            vMin = std::min(vMin, v.uv.y), vMax = std::max(vMax, v.uv.y);
        }
        EXPECT_NEAR(vMax - vMin, slopeLength / c.tileHeight, 1e-3) << c.what << ": up the slope";
        EXPECT_NEAR(uMax - uMin, length / c.tileWidth, 1e-3) << c.what << ": along the eaves";
        // v grows up the slope: the ridge's vertices have the larger v.
        for (const Vertex &v : face) {
            if (std::abs(v.p.z - rise) < 1e-2f) {
                EXPECT_NEAR(v.uv.y, vMax, 1e-3) << c.what;
            }
        }
    }
    EXPECT_EQ(slopes, 2) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoofSlope,
    testing::Values(RoofCase{"30 degrees, 300 by 250 mm tiles", 30, 300, 250},
                    RoofCase{"45 degrees, square tiles", 45, 400, 400}),
    [](const testing::TestParamInfo<RoofCase> &i) { return "case" + std::to_string(i.index); });

// Beside a wall in the same group (so that the group's box is not the
// shape's), a cuboid keeps the plain box projection over its own box: its
// front face starts at u 0 at its own corner, where a wall would go on
// counting from the group's corner.
TEST_F(TextureRules, OtherShapesKeepThePlainBoxProjection)
{
    shape(kWall, {1000, 100, 500}, {2000, 200, 1000});
    struct Case {
        int type;
        float expectedU; ///< at the shape's front lower corner x 3000, y 500
    };
    for (const Case &c : {Case{kCuboid, 0}, Case{kWall, (3000 + 500) / 200.0f}}) {
        const int s = shape(c.type, {4000, 600, 500}, {2000, 200, 1000});
        ASSERT_EQ(Qvi_SetShapeTexture(model, s, texture(7, 200, 200)), 0);
        ASSERT_EQ(Qvi_CalcShapeTexture(model, s), 0);
        const auto front = onFace(verticesOf(model, s), {0, -1, 0});
        const auto uv = uvAt(front, {3000, 500, 0});
        ASSERT_TRUE(uv) << c.type;
        EXPECT_NEAR(uv->x, c.expectedU, 1e-3) << "shape type " << c.type;
        const auto far = uvAt(front, {5000, 500, 1000});
        ASSERT_TRUE(far) << c.type;
        EXPECT_NEAR(far->x - uv->x, 10, 1e-3) << "shape type " << c.type;
        EXPECT_NEAR(far->y - uv->y, 5, 1e-3) << "shape type " << c.type;
        Qvi_DeleteShape(model, s);
    }
}

} // namespace
