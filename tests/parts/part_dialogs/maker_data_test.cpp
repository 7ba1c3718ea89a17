// The attribute text's four fixed-width fields: split with their spaces
// trimmed, composed padded to their widths, longer entries cut.

#include "parts/maker_data.h"

#include <gtest/gtest.h>

namespace sora {
namespace {

using Fields = AttributeText::Fields;

// Checks the conversion between four separate fields and one text of 256 characters, in which the
// fields are 48, 48, 16 and 144 wide and start at 0, 48, 96 and 112. Layout rows run both ways,
// while Split rows only take a text apart, because composing their fields would not give the same
// text back. The helper here writes the padding, so a row's numbers can be added up against the
// widths.
QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

struct Layout {
    const char *name;
    Fields fields;
    QString text; ///< compose(fields); split(text) gives `fields` back
};

class AttributeTextLayout : public testing::TestWithParam<Layout> {};

TEST_P(AttributeTextLayout, ComposesAndSplitsAlike)
{
    const QString composed = AttributeText::compose(GetParam().fields);
    EXPECT_EQ(composed, GetParam().text);
    // Lengths count UTF-16 units, as QString does, so a character outside the basic plane takes
    // two places.
    EXPECT_EQ(composed.size(), AttributeText::kLength);
    EXPECT_EQ(AttributeText::split(GetParam().text), GetParam().fields);
}

// In the second row 3 + 45 and 4 + 44 fill the two fields of 48, 6 + 10 the field of 16 and 4 +
// 140 the last of 144. Full fields follow each other with no separator, so only the position tells
// where one ends.
INSTANTIATE_TEST_SUITE_P(
    Rows, AttributeTextLayout,
    testing::Values(
        Layout{"Empty", {}, spaces(256)},
        Layout{"EachFieldAtItsPlace",
               {QStringLiteral("座椅子"), QStringLiteral("ZK-1"), QStringLiteral("12,800"), QStringLiteral("和室向け")},
               QStringLiteral("座椅子") + spaces(45) + QStringLiteral("ZK-1") + spaces(44) + QStringLiteral("12,800")
                   + spaces(10) + QStringLiteral("和室向け") + spaces(140)},
        Layout{"FullFieldsHaveNoPadding",
               {QString(48, QChar(u'名')), QString(48, QChar(u'型')), QString(16, QChar(u'9')), QString(144, QChar(u'備'))},
               QString(48, QChar(u'名')) + QString(48, QChar(u'型')) + QString(16, QChar(u'9'))
                   + QString(144, QChar(u'備'))},
        Layout{"InnerSpacesKept", {QStringLiteral("a  b"), {}, {}, QStringLiteral("x y")},
               QStringLiteral("a  b") + spaces(44 + 48 + 16) + QStringLiteral("x y") + spaces(141)}),
    [](const testing::TestParamInfo<Layout> &info) { return std::string(info.param.name); });

struct Split {
    const char *name;
    QString text;
    Fields expected;
};

class AttributeTextSplit : public testing::TestWithParam<Split> {};

TEST_P(AttributeTextSplit, TrimsSpacesOnly)
{
    EXPECT_EQ(AttributeText::split(GetParam().text), GetParam().expected);
}

// Only the plain space is trimmed. The ideographic space and the tab stay, which
// QString::trimmed() would remove. A text that ends early leaves the remaining fields empty, and
// whatever follows position 256 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Rows, AttributeTextSplit,
    testing::Values(
        Split{"LeadingAndTrailingSpaces", spaces(3) + QStringLiteral("椅子") + spaces(43) + QStringLiteral(" A1 ") + spaces(44),
              {QStringLiteral("椅子"), QStringLiteral("A1"), {}, {}}},
        Split{"OtherBlanksAreKept", QStringLiteral("\u3000椅子\t") + spaces(44), {QStringLiteral("\u3000椅子\t"), {}, {}, {}}},
        Split{"ShortTextGivesWhatItHolds", QStringLiteral("棚") + spaces(47) + QStringLiteral("S-2"),
              {QStringLiteral("棚"), QStringLiteral("S-2"), {}, {}}},
        Split{"NothingAtAll", QString(), {}},
        Split{"BeyondTheLengthIgnored", spaces(256) + QStringLiteral("余り"), {}}),
    [](const testing::TestParamInfo<Split> &info) { return std::string(info.param.name); });

TEST(AttributeTextCompose, CutsALongerFieldToItsWidthWithoutSplittingACharacter)
{
    // The third field is 15 digits and a character stored as a surrogate pair, 17 units for a
    // width of 16. A plain cut would keep half of the pair, so the whole character goes and a
    // space fills the last place.
    Fields fields{QString(60, QChar(u'x')), {}, QString(15, QChar(u'1')) + QStringLiteral("𠀋"), {}};
    const QString text = AttributeText::compose(fields);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.left(48), QString(48, QChar(u'x')));
    EXPECT_EQ(text.mid(96, 16), QString(15, QChar(u'1')) + QLatin1Char(' '))
        << "the pair that would straddle the field's end is left out";
    // The fourth field still starts at 112, so cutting the longer ones has not shifted it.
    EXPECT_EQ(text.mid(112), spaces(144));
}

} // namespace
} // namespace sora
