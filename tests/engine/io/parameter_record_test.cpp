// Shape parameter records in the document format: every record comes back
// as written, a record of a code this reader does not know is passed over by
// its length, and a known code with another length is damage.

#include "io/byte_io.h"
#include "geometry/profile_mesh.h"
#include "io/scene_format.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// The name ends up in the test's own name through the lambda given to the suite, so it must be
// unique among the rows and hold only letters, digits and underscores, as gtest demands.
struct RecordRow {
    const char *name;
    ShapeParams params;
};

class ParameterRecords : public testing::TestWithParam<RecordRow> {};

TEST_P(ParameterRecords, ComeBackAsWrittenAndEndWhereTheirLengthSays)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    format::writeParams(w, GetParam().params);
    // A marker word follows the record directly. It reads back whole only if readParams stopped at
    // the record's last byte, so a reader that takes one field too few or too many fails here even
    // when the values compare equal.
    w.u32(0xC0FFEEu);
    ByteReader r(bytes.constData(), std::size_t(bytes.size()));
    const std::optional<ShapeParams> read = format::readParams(r);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == GetParam().params);
    EXPECT_EQ(r.u32(), 0xC0FFEEu);
    EXPECT_TRUE(r.ok());
}

INSTANTIATE_TEST_SUITE_P(
    Io, ParameterRecords,
    testing::Values(RecordRow{"Ring", RingParams{0.25f, 12, 20, 10, 200, -30, 90, 1}},
                    RecordRow{"Wall", WallParams{kDoorOpening, 0.25f, 2 / 3.0f, 0.375f, 0.1f, 0, 1}},
                    RecordRow{"Roof", RoofParams{kGableRoof, 0.2f, 0.6f, 0.1f, 1}},
                    RecordRow{"Polyhedron", PolyhedronParams{1, 1}},
                    RecordRow{"Pole", PoleParams{0.5f, 6, 1}},
                    RecordRow{"Revolution", defaultRevolveParams()},
                    RecordRow{"Extrusion", defaultExtrusionParams()},
                    RecordRow{"Sweep", defaultSweepParams()}),
    [](const testing::TestParamInfo<RecordRow> &info) { return std::string(info.param.name); });

TEST(ParameterRecordCodes, AnUnknownCodeIsPassedOverByItsLength)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    // 99 stands for a code no record type has; should a type ever take it, this test needs another
    // number. The length 12 covers the three 4-byte integers, so passing over it leaves the reader
    // at the marker.
    w.u32(99);
    w.u32(12);
    w.i32(1);
    w.i32(2);
    w.i32(3);
    w.u32(0xC0FFEEu);
    ByteReader r(bytes.constData(), std::size_t(bytes.size()));
    // An empty result has two meanings, and ok() tells them apart: still true, the record was
    // skipped and reading may go on; false, the data is damaged.
    EXPECT_FALSE(format::readParams(r));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.u32(), 0xC0FFEEu);
}

TEST(ParameterRecordCodes, AnUnknownCodeLongerThanTheDataFails)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    w.u32(99);
    // The record claims 1000 bytes where only 4 follow, so the skip itself has to fail.
    w.u32(1000);
    w.i32(1);
    ByteReader r(bytes.constData(), std::size_t(bytes.size()));
    EXPECT_FALSE(format::readParams(r));
    EXPECT_FALSE(r.ok());
}

TEST(ParameterRecordCodes, AKnownCodeOfAnotherLengthFails)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    w.u32(format::ParamRecord<WallParams>::code);
    // Six integers of 4 bytes really follow, so the data does not run out: the refusal can come
    // only from 24 being the wrong length for this code.
    w.u32(24);
    for (int i = 0; i < 6; ++i)
        w.i32(0);
    ByteReader r(bytes.constData(), std::size_t(bytes.size()));
    EXPECT_FALSE(format::readParams(r));
    EXPECT_FALSE(r.ok());
}

// A sweep record written by hand: its fixed part, then a route of `routeCount`
// points, the profile of three; `length` is what the record claims.
QByteArray sweepRecord(std::uint32_t version, std::uint32_t routeCount, std::uint32_t routePoints, std::uint32_t length)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    w.u32(format::ParamRecord<SweepParams>::code);
    w.u32(length);
    w.u32(version);
    w.i32(1);
    // routeCount is only the number written down, while routePoints is how many points really
    // follow. Keeping them apart lets a test write a count that lies.
    w.u32(routeCount);
    for (std::uint32_t i = 0; i < routePoints; ++i) {
        w.f32(0);
        w.f32(0);
        // The third coordinate grows with i, so no two points of the route coincide.
        w.f32(float(i));
        w.i32(0);
    }
    w.u32(3);
    const float profile[3][2] = {{0, 0}, {0.1f, 0}, {0, 0.1f}};
    for (const auto &point : profile) {
        w.f32(point[0]);
        w.f32(point[1]);
        w.i32(0);
    }
    w.u32(0xC0FFEEu);
    return bytes;
}

// The sum leaves out the code and length words, which come before the counted bytes. A route point
// takes 16 bytes (three floats and an integer), a profile point 12. Two route points give 4 + 4 +
// 4 + 32 + 4 + 36 = 84.
constexpr std::uint32_t kSweepLength(std::uint32_t routePoints) { return 4 + 4 + 4 + 16 * routePoints + 4 + 3 * 12; }

TEST(ProfileRecords, ARecordOfALaterVersionIsPassedOverByItsLength)
{
    // The rest of the record is well formed, so the version alone makes the reader skip it.
    const QByteArray bytes = sweepRecord(format::kProfileRecordVersion + 1, 2, 2, kSweepLength(2));
    ByteReader r(bytes.constData(), std::size_t(bytes.size()));
    EXPECT_FALSE(format::readParams(r));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.u32(), 0xC0FFEEu);
}

TEST(ProfileRecords, CountsBeyondTheRecordOrTheLimitAndUnusableRecordsFail)
{
    struct Row {
        const char *name;
        QByteArray bytes;
    };
    // Each row spoils one thing. With 4 added to the length, the record claims 88 bytes and takes
    // in the marker, so the bytes exist and the refusal must come from the lists ending early.
    const Row rows[] = {
        {"count beyond the record", sweepRecord(1, 1000, 2, kSweepLength(2))},
        {"count beyond the limit", sweepRecord(1, 0xFFFFFFFFu, 2, kSweepLength(2))},
        {"length longer than the lists", sweepRecord(1, 2, 2, kSweepLength(2) + 4)},
        {"a route of one point", sweepRecord(1, 1, 1, kSweepLength(1))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ByteReader r(row.bytes.constData(), std::size_t(row.bytes.size()));
        EXPECT_FALSE(format::readParams(r));
        EXPECT_FALSE(r.ok());
    }
    // The same builder with honest numbers is accepted, which shows that the rows above fail for
    // their spoilt value and not for a mistake in the hand-written layout.
    const QByteArray sound = sweepRecord(1, 2, 2, kSweepLength(2));
    ByteReader r(sound.constData(), std::size_t(sound.size()));
    EXPECT_TRUE(format::readParams(r));
    EXPECT_EQ(r.u32(), 0xC0FFEEu);
}

} // namespace
} // namespace qv
