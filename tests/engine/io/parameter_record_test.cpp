// Shape parameter records in the document format: every record comes back
// as written, a record of a code this reader does not know is passed over by
// its length, and a known code with another length is damage.

#include "io/byte_io.h"
#include "io/scene_format.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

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
                    RecordRow{"Pole", PoleParams{0.5f, 6, 1}}),
    [](const testing::TestParamInfo<RecordRow> &info) { return std::string(info.param.name); });

TEST(ParameterRecordCodes, AnUnknownCodeIsPassedOverByItsLength)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    w.u32(99);
    w.u32(12);
    w.i32(1);
    w.i32(2);
    w.i32(3);
    w.u32(0xC0FFEEu);
    ByteReader r(bytes.constData(), std::size_t(bytes.size()));
    EXPECT_FALSE(format::readParams(r));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.u32(), 0xC0FFEEu);
}

TEST(ParameterRecordCodes, AnUnknownCodeLongerThanTheDataFails)
{
    QByteArray bytes;
    ByteWriter w(bytes);
    w.u32(99);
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
    w.u32(24);
    for (int i = 0; i < 6; ++i)
        w.i32(0);
    ByteReader r(bytes.constData(), std::size_t(bytes.size()));
    EXPECT_FALSE(format::readParams(r));
    EXPECT_FALSE(r.ok());
}

} // namespace
} // namespace qv
