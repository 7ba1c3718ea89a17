/*
 * Checks the 4x4 matrix type against rotations worked out by hand, against random placements and
 * against a matrix without an inverse. The rotation table feeds one parameterised test, which
 * applies each matrix both to a direction and to a point: the two must agree, since a pure
 * rotation moves nothing along. The other tests build matrices from the same factories and judge
 * the inverse by its product with the original and by carrying points there and back.
 */
#include "geometry/vec.h"

#include <gtest/gtest.h>

#include <random>
#include <ostream>
#include <string>

namespace qv {
namespace {

void expectNear(const Vec3 &actual, const Vec3 &expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RotationCase {
    std::string name;
    Vec3 degrees;
    Vec3 input;
    Vec3 expected;
};

void PrintTo(const RotationCase &c, std::ostream *os) { *os << c.name; }

class RotationXYZ : public testing::TestWithParam<RotationCase> {};

TEST_P(RotationXYZ, RotatesAboutFixedAxesXFirst)
{
    const RotationCase &c = GetParam();
    const Mat4 r = Mat4::rotationXYZ(c.degrees);
    expectNear(r.transformVector(c.input), c.expected);
    expectNear(r.transformPoint(c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Mat4, RotationXYZ,
    testing::Values(
        RotationCase{"Z90TurnsXToY", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        RotationCase{"X90LeavesX", {90, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        RotationCase{"X90TurnsYToZ", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        RotationCase{"Y90TurnsXToMinusZ", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        RotationCase{"Y90TurnsZToX", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // X first: (0,1,0) -> (0,0,1), which Z then leaves; Z first would give (-1,0,0).
        RotationCase{"X90ThenZ90OnY", {90, 0, 90}, {0, 1, 0}, {0, 0, 1}},
        // X first leaves (1,0,0), Z then gives (0,1,0); Z first would give (0,0,1).
        RotationCase{"X90ThenZ90OnX", {90, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // X leaves it, Y takes it to (0,0,-1), Z leaves that.
        RotationCase{"XThenYThenZ", {90, 90, 90}, {1, 0, 0}, {0, 0, -1}},
        RotationCase{"NegativeAngle", {0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
        RotationCase{"FullTurnIsIdentity", {360, -360, 720}, {0.3f, -0.4f, 0.5f}, {0.3f, -0.4f, 0.5f}}),
    [](const testing::TestParamInfo<RotationCase> &info) { return info.param.name; });

TEST(Mat4, InverseUndoesPlacementsRoundTrip)
{
    // The fixed seed repeats the same random sequence on each run, so a failing round can be
    // reproduced with the same build.
    std::mt19937 rng(7);
    // The scale stays at 0.1 or more: a factor of 0 would leave the matrix without an inverse.
    std::uniform_real_distribution<float> angle(-360, 360), offset(-5000, 5000), scale(0.1f, 40);
    for (int i = 0; i < 50; ++i) {
        // The rightmost factor acts first: scale, then rotate, then move.
        const Mat4 m = Mat4::translation({offset(rng), offset(rng), offset(rng)})
                       * Mat4::rotationXYZ({angle(rng), angle(rng), angle(rng)})
                       * Mat4::scaling({scale(rng), scale(rng), scale(rng)});
        const Mat4 inv = m.inverted();
        const Mat4 product = m * inv;
        // The translation column is rounded at the scale of the offsets.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(product.at(row, col), row == col ? 1.0f : 0.0f, col == 3 ? 2e-3f : 1e-4f);
        const Vec3 p{offset(rng), offset(rng), offset(rng)};
        // A scale of 0.1 makes the inverse multiply rounding errors by 10. Floats near 5000 lie
        // about 0.0005 apart, so an error of 0.005 is ordinary here.
        expectNear(inv.transformPoint(m.transformPoint(p)), p, 2e-2f);
    }
}

TEST(Mat4, SingularMatrixInvertsToIdentity)
{
    // Flattening Y makes the determinant exactly 0, and the comparison below is exact too.
    const Mat4 flat = Mat4::scaling({1, 0, 1});
    const Mat4 inv = flat.inverted();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(inv.m[i], Mat4::identity().m[i]);
}

} // namespace
} // namespace qv
