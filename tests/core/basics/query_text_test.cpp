// The conversions of a product-page query value: half-width katakana made
// full-width, marks joined where a letter exists, then UTF-8 percent-encoding.

#include "core/basics/query_text.h"

#include <gtest/gtest.h>

namespace {

// Both suites below share this row type; `expected` is full-width text in the first and
// percent-encoded text in the second.
struct Conversion {
    const char *name;
    const char16_t *input;
    const char16_t *expected;
};

class KanaExchange : public testing::TestWithParam<Conversion> {};

// Joining shortens the text: the six characters of ｿﾗﾍﾞﾙﾀ become the five of ソラベルタ, as ﾍ and its
// mark turn into one letter.
TEST_P(KanaExchange, GivesTheFullWidthText)
{
    EXPECT_EQ(sora::ExchangeKanaText(QString::fromUtf16(GetParam().input)), QString::fromUtf16(GetParam().expected));
}

// A mark is joined when a half-width letter with such a form stands right before it. ｶﾞ gives ガ,
// but ｶﾟ gives カ゜ and a full-width カ keeps its mark apart; the mark itself is still made
// full-width.
INSTANTIATE_TEST_SUITE_P(
    Rows, KanaExchange,
    testing::Values(Conversion{"Plain", u"ｿﾗﾍﾞﾙﾀ", u"ソラベルタ"},
                    Conversion{"VoicedK", u"ｶﾞｷﾞｸﾞｹﾞｺﾞ", u"ガギグゲゴ"},
                    Conversion{"VoicedT", u"ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", u"ダヂヅデド"},
                    Conversion{"VoicedAndSemiVoicedH", u"ﾊﾞﾊﾟﾋﾟﾌﾞﾍﾟﾎﾟ", u"バパピブペポ"},
                    Conversion{"VoicedU", u"ｳﾞｨｰﾅｽ", u"ヴィーナス"},
                    Conversion{"MarkWithoutALetterStaysAMark", u"ｱﾞﾏﾟﾝﾞ", u"ア゛マ゜ン゛"},
                    Conversion{"SemiVoicedOnlyOnH", u"ｶﾟ", u"カ゜"},
                    Conversion{"MarksAlone", u"ﾞﾟ", u"゛゜"},
                    Conversion{"FullWidthBaseKeepsAHalfWidthMark", u"カﾞ", u"カ゛"},
                    Conversion{"SmallLettersAndPunctuation", u"｡｢ｧｨｩｪｫｬｭｮｯ｣､･ｦ", u"。「ァィゥェォャュョッ」、・ヲ"},
                    Conversion{"LastOfTheBlock", u"ﾜﾝ", u"ワン"},
                    Conversion{"EverythingElseKept", u"ABC 123 家具ｶﾞ ＡＢ", u"ABC 123 家具ガ ＡＢ"},
                    Conversion{"Empty", u"", u""}),
    [](const testing::TestParamInfo<Conversion> &info) { return std::string(info.param.name); });

class QueryEncoding : public testing::TestWithParam<Conversion> {};

TEST_P(QueryEncoding, PercentEncodesUtf8)
{
    EXPECT_EQ(sora::EncodeQueryText(QString::fromUtf16(GetParam().input)), QString::fromUtf16(GetParam().expected));
}

// Each UTF-8 byte becomes one escape with upper-case digits, so ガ takes three. 𠀋 is two units in
// UTF-16 but one character, and must give a single four-byte sequence. A space becomes %20 and not
// a plus sign, while a typed plus is escaped as %2B.
INSTANTIATE_TEST_SUITE_P(
    Rows, QueryEncoding,
    testing::Values(Conversion{"UnreservedKept", u"AZaz09-._~", u"AZaz09-._~"},
                    Conversion{"SpaceAndSeparators", u"a b&c=d?e/f+g#h%", u"a%20b%26c%3Dd%3Fe%2Ff%2Bg%23h%25"},
                    Conversion{"Japanese", u"ガ家", u"%E3%82%AC%E5%AE%B6"},
                    Conversion{"OutsideTheBasicPlane", u"𠀋", u"%F0%A0%80%8B"},
                    Conversion{"Empty", u"", u""}),
    [](const testing::TestParamInfo<Conversion> &info) { return std::string(info.param.name); });

} // namespace
