// The product page: its address read from the share folder's "Product", the
// query built from a part's maker data, and which addresses may be opened.

#include "core/services/asset_locator.h"
#include "core/services/product_page.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using sora::AssetLocator;

// Three tables of named rows and two single tests follow an address through its stages.
// ReadProductId takes it from a file found through an AssetLocator, ProductPageAddress appends the
// query, and WebPageUrl turns the result into a QUrl or an empty one. Each stage gets its input
// directly from the test, so a failure points at one function.
struct ProductFile {
    const char *name;
    const char *fileName; ///< nullptr: no file
    QByteArray content;
    const char16_t *expected;
};

class ProductIdReading : public testing::TestWithParam<ProductFile> {};

TEST_P(ProductIdReading, GivesTheFirstItem)
{
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    if (GetParam().fileName) {
        // The block ends before the reading because QFile's destructor closes the file and so
        // flushes it; buffered bytes might otherwise not be on the disk yet.
        QFile file(share.filePath(QString::fromUtf8(GetParam().fileName)));
        // Without QIODevice::Text the bytes are written as given, so the "\r\n" row has its
        // carriage return on each platform.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    EXPECT_EQ(sora::ReadProductId(AssetLocator({share.path()})), QString::fromUtf16(GetParam().expected));
}

// UpToAComma is cut at its first comma and trimmed on both sides; QuotedItem keeps its comma
// because it stands between quotes. The escape \xBF ends at the h of http, which is no hex digit;
// an address beginning with a to f would need a split literal. Row names become test names, so
// they must be unique and of ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProductIdReading,
    testing::Values(ProductFile{"NoFile", nullptr, {}, u""},
                    ProductFile{"OneLine", "Product", "https://example.jp/search\n", u"https://example.jp/search"},
                    ProductFile{"NoLineEnd", "Product", "https://example.jp/s", u"https://example.jp/s"},
                    ProductFile{"FirstLineOnly", "Product", "http://a.jp/x\r\nhttp://b.jp/y\n", u"http://a.jp/x"},
                    ProductFile{"UpToAComma", "Product", "  http://a.jp/x , 2004,jp\n", u"http://a.jp/x"},
                    ProductFile{"UpToATab", "Product", "http://a.jp/x\tcomment\n", u"http://a.jp/x"},
                    ProductFile{"QuotedItem", "Product", "\"http://a.jp/x,y\",z\n", u"http://a.jp/x,y"},
                    ProductFile{"ByteOrderMark", "Product", "\xEF\xBB\xBFhttp://a.jp/\n", u"http://a.jp/"},
                    ProductFile{"NameInAnotherCase", "PRODUCT", "http://a.jp/\n", u"http://a.jp/"},
                    ProductFile{"EmptyFile", "Product", "", u""}),
    [](const testing::TestParamInfo<ProductFile> &info) { return std::string(info.param.name); });

TEST(ProductPage, TheShippedFileHoldsThePlaceholderAddress)
{
    EXPECT_EQ(sora::ReadProductId(AssetLocator({QStringLiteral(SORA_TEST_SHARE_DIR)})),
              QStringLiteral("https://www.soraberuta.jp/product/search"));
}

struct Query {
    const char *name;
    const char16_t *maker, *partName, *number;
    const char *expected;
};

class ProductPageQuery : public testing::TestWithParam<Query> {};

TEST_P(ProductPageQuery, NamesTheMakerOrTheNameAndTheNumber)
{
    const Query &q = GetParam();
    // The comparison is between strings, not QUrls, so the exact percent encoding counts.
    EXPECT_EQ(sora::ProductPageAddress(QStringLiteral("https://p.jp/s"), QString::fromUtf16(q.maker),
                                       QString::fromUtf16(q.partName), QString::fromUtf16(q.number)),
              QString::fromUtf8(q.expected));
}

// Half-width ｿﾗ becomes ソラ, whose UTF-8 bytes give %E3%82%BD%E3%83%A9; ｶ and ﾞ join into the one
// character ガ, %E3%82%AC. The & of M&Co must become %26 or it would end the value. An empty number
// drops its key, while "maker=" stays even when empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProductPageQuery,
    testing::Values(Query{"MakerAndNumber", u"ｿﾗ", u"椅子", u"A 1", "https://p.jp/s?maker=%E3%82%BD%E3%83%A9&number=A%201"},
                    Query{"NameWhenNoMaker", u"", u"ｲｽ", u"", "https://p.jp/s?maker=%E3%82%A4%E3%82%B9"},
                    Query{"MakerWinsOverName", u"M&Co", u"椅子", u"", "https://p.jp/s?maker=M%26Co"},
                    Query{"NumberKanaExchanged", u"m", u"", u"ｶﾞ-2", "https://p.jp/s?maker=m&number=%E3%82%AC-2"},
                    Query{"NothingButTheKey", u"", u"", u"", "https://p.jp/s?maker="}),
    [](const testing::TestParamInfo<Query> &info) { return std::string(info.param.name); });

TEST(ProductPage, WithoutAnAddressTheQueryStartsWithTheQuestionMark)
{
    // An empty base is not refused at this stage; WebPageUrl turns such a bare query away, as its
    // NoAddress row shows.
    EXPECT_EQ(sora::ProductPageAddress({}, QStringLiteral("m"), {}, {}), QStringLiteral("?maker=m"));
}

struct Address {
    const char *name;
    const char *address;
    const char *opensAs; ///< nullptr: not opened
};

class WebPageAddresses : public testing::TestWithParam<Address> {};

TEST_P(WebPageAddresses, OnlyHttpAndHttpsWithAHostAreOpened)
{
    const QUrl url = sora::WebPageUrl(QString::fromUtf8(GetParam().address));
    if (!GetParam().opensAs) {
        EXPECT_TRUE(url.isEmpty()) << url.toString().toStdString();
        return;
    }
    // QUrl's default toString() would decode %E3%82%BD into the kana, and the comparison would
    // fail.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(GetParam().opensAs)) << "the encoded query goes as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WebPageAddresses,
    testing::Values(Address{"Https", "https://p.jp/s?maker=%E3%82%BD", "https://p.jp/s?maker=%E3%82%BD"},
                    Address{"HttpInCapitals", "HTTP://p.jp/s?maker=a", "http://p.jp/s?maker=a"},
                    Address{"NoAddress", "?maker=a", nullptr},
                    Address{"File", "file:///etc/passwd?maker=a", nullptr},
                    Address{"Script", "javascript:alert(1)?maker=a", nullptr},
                    Address{"Ftp", "ftp://p.jp/s?maker=a", nullptr},
                    Address{"NoHost", "https:///s?maker=a", nullptr},
                    Address{"NoScheme", "p.jp/s?maker=a", nullptr}),
    [](const testing::TestParamInfo<Address> &info) { return std::string(info.param.name); });

} // namespace
