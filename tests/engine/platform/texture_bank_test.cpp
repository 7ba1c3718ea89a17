// Texture banks: what the writer writes the reader gives back, and nothing
// from a file that is not whole.

#include "bank_fixture.h"

#include "io/byte_io.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDir>

#include <cctype>
#include <cmath>
#include <limits>

namespace {

// Checks the bank format in both directions: a sample bank is turned into bytes or a file, read
// back and compared, while spoiled banks and damaged bytes must be refused. The bytes hold a BMP,
// a 16-byte header and then chunks of tag, length, payload and checksum. sampleLayout() finds
// where these lie, the Damage entries alter the bytes through those offsets, and a parameterised
// test feeds the result to the reader. An edit inside a payload needs fixCrc() after it to get
// past the checksum.
QByteArray bytesOf(const qv::TextureBank &bank)
{
    QString error;
    const QByteArray bytes = qv::textureBankBytes(bank, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
    return bytes;
}

/// Byte size of the head picture (its header's file-size field).
qsizetype pictureSize(const QByteArray &bytes)
{
    return qsizetype(qv::ByteReader(bytes.constData() + 2, 4).u32());
}

void putU32(QByteArray &bytes, qsizetype at, std::uint32_t v)
{
    QByteArray field;
    qv::ByteWriter(field).u32(v);
    // Four bytes replace four, so the offsets behind the field stay valid.
    bytes.replace(at, 4, field);
}

/// Rewrites the CRC of the chunk whose header starts at `at`.
void fixCrc(QByteArray &bytes, qsizetype at)
{
    const std::uint32_t length = qv::ByteReader(bytes.constData() + at + 4, 4).u32();
    // The checksum covers the payload alone, not the tag or length, and sits right behind it: with
    // a 3-byte payload it lies at `at` + 11. The length field must therefore be right before this
    // runs.
    putU32(bytes, at + 8 + qsizetype(length), qv::crc32(bytes.constData() + at + 8, length));
}

} // namespace

TEST(TextureBank, RoundTripKeepsEveryField)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("床材.mtb"));
    const qv::TextureBank bank = sampleBank();
    QString error;
    ASSERT_TRUE(qv::writeTextureBank(path, bank, &error)) << error.toStdString();

    const std::optional<qv::TextureBank> read = qv::readTextureBank(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->info, bank.info);
    EXPECT_EQ(read->attributes, bank.attributes);
    ASSERT_EQ(read->picture.size(), bank.picture.size());
    // Two pixels of different colours, each with unequal channels, show up a flipped image or
    // swapped red and blue.
    EXPECT_EQ(read->picture.pixelColor(3, 5), QColor(10, 20, 30));
    EXPECT_EQ(read->picture.pixelColor(0, 0), QColor(200, 120, 40));
    // Nothing is left beside the bank.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(TextureBank, HeadIsATwentyFourBitBmpOfItsOwnLength)
{
    const QByteArray bytes = bytesOf(sampleBank());
    ASSERT_TRUE(bytes.startsWith("BM"));
    const QByteArray picture = bytes.left(pictureSize(bytes));
    // Offset 28 of a BMP is its bits-per-pixel field.
    EXPECT_EQ(qv::ByteReader(picture.constData() + 28, 2).i16(), 24);
    EXPECT_EQ(QImage::fromData(picture, "BMP").size(), QSize(40, 20));
    EXPECT_TRUE(bytes.mid(picture.size(), 7) == "SORAMTB");
}

TEST(TextureBank, BankWithoutAttributesRoundTrips)
{
    qv::TextureBank bank = sampleBank();
    bank.attributes.clear();
    const auto read = qv::readTextureBankData(bytesOf(bank));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->attributes.empty());
    EXPECT_EQ(read->info, bank.info);
}

TEST(TextureBank, WriterRefusesWhatItCannotStore)
{
    struct Case {
        const char *name;
        void (*spoil)(qv::TextureBank &);
    };
    const Case cases[] = {
        {"no picture", [](qv::TextureBank &b) { b.picture = QImage(); }},
        {"width not finite", [](qv::TextureBank &b) { b.info.width = std::numeric_limits<double>::quiet_NaN(); }},
        {"height infinite", [](qv::TextureBank &b) { b.info.height = std::numeric_limits<double>::infinity(); }},
        {"empty key", [](qv::TextureBank &b) { b.attributes[QString()] = QStringLiteral("x"); }},
        {"text too long", [](qv::TextureBank &b) { b.attributes[QStringLiteral("備考")] = QString(70000, QLatin1Char('a')); }},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.mtb"));
    ASSERT_TRUE(qv::writeTextureBank(path, sampleBank()));
    // Taken once for comparison after each refused write: a failure must leave the earlier bank as
    // it was, byte for byte.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sample each time keeps one case's fault from causing the next one's refusal.
        qv::TextureBank bank = sampleBank();
        c.spoil(bank);
        QString error;
        EXPECT_FALSE(qv::writeTextureBank(path, bank, &error));
        EXPECT_FALSE(error.isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

TEST(TextureBank, WriteIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    // The parent folders do not exist, and the writer is not to create them.
    EXPECT_FALSE(qv::writeTextureBank(dir.filePath(QStringLiteral("no/such/bank.mtb")), sampleBank()));
}

// Where the parts of a sample bank's bytes lie.
struct Layout {
    // The offsets below describe these bytes before any damage; they are not updated when a case
    // cuts or inserts.
    QByteArray bytes;
    qsizetype picture = 0;   ///< size of the head picture: the header starts here
    qsizetype texture = 0;   ///< the TINF chunk
    qsizetype attributes = 0; ///< the ATTR chunk
    qsizetype end = 0;       ///< the END chunk
};

Layout sampleLayout()
{
    Layout l;
    l.bytes = bytesOf(sampleBank());
    l.picture = pictureSize(l.bytes);
    l.texture = l.picture + 16;
    // A chunk takes its payload plus 12 bytes: tag, length and checksum of four each. One at 100
    // with a 3-byte payload is followed by one at 115.
    auto next = [&](qsizetype at) { return at + 12 + qsizetype(qv::ByteReader(l.bytes.constData() + at + 4, 4).u32()); };
    l.attributes = next(l.texture);
    l.end = next(l.attributes);
    return l;
}

struct Damage {
    const char *name;
    void (*apply)(Layout &);
};

// Cases that change a value inside a payload repair the checksum afterwards, so that the value
// itself has to be refused; the "checksum" case leaves it broken on purpose. The lambdas must
// capture nothing, since they are stored as plain function pointers.
const Damage kDamages[] = {
    {"cut in the picture's header", [](Layout &l) { l.bytes.truncate(10); }},
    {"cut in the picture", [](Layout &l) { l.bytes.truncate(l.picture - 1); }},
    {"plain picture", [](Layout &l) { l.bytes.truncate(l.picture); }},
    {"cut in the header", [](Layout &l) { l.bytes.truncate(l.picture + 9); }},
    {"cut in the texture chunk's header", [](Layout &l) { l.bytes.truncate(l.texture + 6); }},
    {"cut in the texture record", [](Layout &l) { l.bytes.truncate(l.texture + 40); }},
    {"cut in the attributes", [](Layout &l) { l.bytes.truncate(l.attributes + 30); }},
    {"no end chunk", [](Layout &l) { l.bytes.truncate(l.end); }},
    {"cut in the end chunk", [](Layout &l) { l.bytes.chop(1); }},
    {"bytes after the end", [](Layout &l) { l.bytes.append('\0'); }},
    {"picture longer than the file", [](Layout &l) { putU32(l.bytes, 2, std::uint32_t(l.bytes.size() + 1)); }},
    {"picture that does not decode", [](Layout &l) { l.bytes[28] = 7; }},
    {"bad magic", [](Layout &l) { l.bytes[l.picture] = 'X'; }},
    {"newer version", [](Layout &l) { putU32(l.bytes, l.picture + 8, qv::kTextureBankVersion + 1); }},
    {"version 0", [](Layout &l) { putU32(l.bytes, l.picture + 8, 0); }},
    {"checksum", [](Layout &l) { l.bytes[l.texture + 8] = char(l.bytes[l.texture + 8] ^ 1); }},
    {"chunk length past the end", [](Layout &l) { putU32(l.bytes, l.texture + 4, 0x7fffffff); }},
    {"texture record one byte short",
     [](Layout &l) {
         putU32(l.bytes, l.texture + 4, qv::ByteReader(l.bytes.constData() + l.texture + 4, 4).u32() - 1);
     }},
    {"no texture record", [](Layout &l) { l.bytes[l.texture] = 'X'; }},
    {"width not a number",
     [](Layout &l) {
         putU32(l.bytes, l.texture + 8 + 20, 0); // payload: four words, the size mode, then the width
         // The high word of a little-endian double: with a zero low word, 0x7ff80000 makes a quiet
         // NaN.
         putU32(l.bytes, l.texture + 8 + 24, 0x7ff80000);
         fixCrc(l.bytes, l.texture);
     }},
    {"attribute count larger than its payload",
     [](Layout &l) {
         // The payload opens with the attribute count, so this announces far more entries than
         // follow.
         putU32(l.bytes, l.attributes + 8, 1000000);
         fixCrc(l.bytes, l.attributes);
     }},
    {"unknown attribute kind",
     [](Layout &l) {
         // The first attribute is "color-code": its 10-byte key, then its kind.
         l.bytes[l.attributes + 8 + 4 + 4 + 10] = 7;
         fixCrc(l.bytes, l.attributes);
     }},
    {"attribute key longer than allowed",
     [](Layout &l) {
         // Right behind the four-byte count comes the length of the first key.
         putU32(l.bytes, l.attributes + 8 + 4, 70000);
         fixCrc(l.bytes, l.attributes);
     }},
    {"texture record twice",
     [](Layout &l) {
         // Copies the whole texture chunk, its valid checksum included, to just before the end
         // chunk, so the repetition is the only thing wrong.
         l.bytes.insert(l.end, l.bytes.mid(l.texture, l.attributes - l.texture));
     }},
};

class TextureBankDamaged : public testing::TestWithParam<Damage> {};

TEST_P(TextureBankDamaged, IsRefusedWithAMessage)
{
    // Built anew for each case, so damages never add up.
    Layout l = sampleLayout();
    ASSERT_TRUE(qv::readTextureBankData(l.bytes)) << "the undamaged sample must read";
    GetParam().apply(l);
    QString error;
    EXPECT_FALSE(qv::readTextureBankData(l.bytes, &error));
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureBankDamaged, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage> &info) {
                             // Test names may hold only letters, digits and underscores, so "bad
                             // magic" becomes "bad_magic"; two cases must not end up with the same
                             // name. The cast is needed because isalnum is undefined for negative
                             // char values.
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(TextureBank, UnknownChunkIsPassedOver)
{
    Layout l = sampleLayout();
    QByteArray extra;
    qv::ByteWriter w(extra);
    // A well-formed chunk under an unknown tag: its length and checksum are right, so only the tag
    // could make the reader stop.
    w.u32(0x4e455758); // "XWEN"
    w.u32(3);
    w.bytes("abc", 3);
    w.u32(qv::crc32("abc", 3));
    // Goes in before the end chunk, since bytes after that one are refused.
    l.bytes.insert(l.end, extra);
    const auto read = qv::readTextureBankData(l.bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->info, sampleBank().info);
}

TEST(TextureBank, MissingFileIsRefused)
{
    // A new temporary folder is empty, so the name cannot exist in it.
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(qv::readTextureBank(dir.filePath(QStringLiteral("none.mtb")), &error));
    EXPECT_FALSE(error.isEmpty());
}
