// The attribute listing's records as bytes: every text in quotes, quotes
// doubled, commas, line ends and padding kept, UTF-8 without a byte-order mark.

#include "io/attribute_listing.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct RecordCase {
    const char *name;
    QString text;
    QByteArray bytes;
};

class ListingRecordBytes : public testing::TestWithParam<RecordCase> {};

TEST_P(ListingRecordBytes, AreTheQuotedText)
{
    EXPECT_EQ(quotedListingRecord(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ListingRecordBytes,
    testing::Values(RecordCase{"Empty", QString(), "\"\"\n"},
                    RecordCase{"PaddingKept", QStringLiteral(" 椅子  "), "\" \xE6\xA4\x85\xE5\xAD\x90  \"\n"},
                    RecordCase{"QuotesDoubled", QStringLiteral("\"a\"b"), "\"\"\"a\"\"b\"\n"},
                    RecordCase{"CommaAndLineEndInside", QStringLiteral("a,b\r\nc"), "\"a,b\r\nc\"\n"}),
    [](const testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
