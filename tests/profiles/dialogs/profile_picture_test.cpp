// The profile's picture: its square scale (1.2 times the largest coordinate,
// a scale of 1 for a profile without extent) and what it paints.

#include "profile_dialog_fixture.h"

#include "profiles/profile_picture.h"

#include <QImage>

#include <cmath>
#include <limits>

namespace sora::test {
namespace {

// The first helper packs literal points into the engine-style arrays that the extent function and
// the picture read. One test checks the half extent as a number, the next maps profile points to
// pixels and probes the painted image, and the last covers a profile whose points all coincide.
// The count is given apart from the points, so a case can hold more points than are in use.
ProfileArrays arraysOf(const std::vector<ProfilePoint> &points, int count)
{
    ProfileArrays a;
    a.g_ProfileCount = count;
    a.g_ProfilePoints = points;
    a.g_ProfileFlags.assign(points.size(), 0);
    a.resizeProfile(count);
    return a;
}

TEST(ProfileHalfExtent, IsTheLargestCoordinateTimesOnePointTwo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Worked values: 0.5 * 1.2 = 0.6 and |-2| * 1.2 = 2.4. With two of three points in use, 0.2 *
    // 1.2 = 0.24, where the unused 5 would give 6. In the last case only the NaN is dropped, not
    // its whole point: the 0.5 beside it still counts, otherwise 0.25 would give 0.3.
    const struct {
        const char *name;
        std::vector<ProfilePoint> points;
        int count;
        float half;
    } cases[] = {
        {"LargestX", {{0.5f, -0.25f}, {0.1f, 0.3f}}, 2, 0.6f},
        {"LargestNegativeY", {{0.1f, -2}, {0.3f, 1}}, 2, 2.4f},
        {"OnlyThePointsInUse", {{0.1f, 0.1f}, {0.2f, 0}, {5, 5}}, 2, 0.24f},
        {"AllAtTheOrigin", {{0, 0}, {0, 0}, {0, 0}}, 3, 1},
        {"NoPoints", {}, 0, 1},
        {"NotFiniteIsLeftOut", {{nan, 0.5f}, {0.25f, 0}}, 2, 0.6f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ProfileHalfExtent(arraysOf(c.points, c.count)), c.half);
    }
}

TEST(ProfilePicture, PaintsTheAxesAndTheOpenPolylineOnItsSquareScale)
{
    // An L: (0,0) - (1,0) - (1,0.5); the last point is not joined to the first.
    const ProfileArrays a = arraysOf({{0, 0}, {1, 0}, {1, 0.5f}}, 3);
    ProfilePicture picture(a);
    picture.resize(ProfilePicture::kSide, ProfilePicture::kSide);
    EXPECT_FLOAT_EQ(picture.halfExtent(), 1.2f);
    EXPECT_EQ(picture.toPicture({0, 0}), QPointF(40, 40));
    // The top left corner is (-half, +half), so y is flipped. From the centre, 1.2 units span 40
    // pixels, or about 33.3 pixels a unit.
    EXPECT_EQ(picture.toPicture({-picture.halfExtent(), picture.halfExtent()}), QPointF(0, 0));

    const QImage image = picture.grab().toImage();
    // Whether a pixel within one of the point has the colour.
    const auto near = [&](QPointF profilePoint, QRgb colour) {
        // The cast cuts off the fraction, so the 3 by 3 search absorbs the rounding; the mask
        // drops the alpha byte that QImage::pixel returns.
        const QPointF p = picture.toPicture(profilePoint);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((image.pixel(int(p.x()) + dx, int(p.y()) + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    return true;
        return false;
    };
    EXPECT_TRUE(near({0.5f, 0}, 0x000000)) << "the first segment, over the axis";
    EXPECT_TRUE(near({1, 0.25f}, 0x000000)) << "the second segment";
    EXPECT_TRUE(near({0, 0.6f}, ProfilePicture::kAxisColour)) << "the vertical axis";
    EXPECT_TRUE(near({-0.6f, 0}, ProfilePicture::kAxisColour)) << "the horizontal axis";
    // The middle of a closing line would be here, about 8 pixels above the first segment and 17
    // left of the second, so the search cannot hit either by mistake.
    EXPECT_FALSE(near({0.5f, 0.25f}, 0x000000)) << "no closing line from the last point to the first";
}

TEST(ProfilePicture, AProfileAtTheOriginPaintsOnAScaleOfOne)
{
    const ProfileArrays a = arraysOf({{0, 0}, {0, 0}}, 2);
    ProfilePicture picture(a);
    picture.resize(ProfilePicture::kSide, ProfilePicture::kSide);
    // With a half extent of 0 the origin would map through 0 / 0, which is why the scale falls
    // back to 1.
    EXPECT_FLOAT_EQ(picture.halfExtent(), 1);
    const QPointF centre = picture.toPicture({0, 0});
    EXPECT_TRUE(std::isfinite(centre.x()) && std::isfinite(centre.y()));
    EXPECT_FALSE(picture.grab().toImage().isNull());
}

} // namespace
} // namespace sora::test
