// The LHA writer checked by another program's reader: every archive is read
// back through liblhasa (names, methods, CRC, bytes) and through the `lha`
// command of the lhasa package (`lha t` accepts it, `lha x` extracts the
// same bytes).
#include "lha_check.h"

#include "output/lha/lh5_encoder.h"
#include "output/lha/lha_writer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sora::lha::LhaMember;
using sora::lha::Packing;
using lha_check::ReadMember;
using lha_check::ReadWithLhasa;
using lha_check::RunLha;

// The generator is seeded by the caller, so the same size and seed give the same bytes again and a
// failure can be repeated. Values spread evenly over 0 to 255 leave a packer almost nothing to
// save, which random_200kb_stored relies on to get -lh0- out of Packing::Smallest.
QByteArray RandomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray RepetitiveBytes(int size)
{
    const QByteArray line = "壁 wall 0000 1200.0 2400.0 ;\n";
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; bytes.size() < size; ++i) {
        bytes += line;
        // The number has no line break of its own, so it becomes the start of the next record.
        // With one or two digits the distance between equal lines shifts by a byte, and the data
        // is not one strictly periodic pattern.
        bytes += QByteArray::number(i % 97);
    }
    // The loop stops at the first length that reaches `size` or passes it; the cut makes the
    // length exact, even in the middle of a record or of a UTF-8 character.
    bytes.truncate(size);
    return bytes;
}

/// A document-like mix: text runs, repeated records with small changes and
/// patches of noise, so that all three code tables vary from block to block.
QByteArray MixedBytes(int size)
{
    // A fixed seed, so the mix of block kinds comes out the same from run to run.
    QRandomGenerator random(7);
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        switch (random.bounded(3)) {
        case 0: bytes += RandomBytes(int(random.bounded(1, 300)), random.generate()); break;
        case 1:
            for (int k = 0; k < 20; ++k)
                bytes += "part " + QByteArray::number(random.bounded(5000)) + " colour 0x"
                         + QByteArray::number(random.bounded(0xFFFFFF), 16) + "\n";
            break;
        // A run of one byte value, 3 to 1999 long since the upper bound is exclusive. Long runs
        // give matches that overlap their own source.
        default: bytes += QByteArray(int(random.bounded(3, 2000)), char(random.bounded(256))); break;
        }
    }
    bytes.truncate(size);
    return bytes;
}

struct RoundTripCase {
    const char *label;
    QString name;
    QByteArray data;
    Packing packing;
    const char *method; ///< the method the member must be stored with
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as a dump of the struct's raw bytes instead of its label.
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.label; }

class LhaRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(LhaRoundTrip, LiblhasaAndTheLhaCommandReadBackTheSameBytes)
{
    const RoundTripCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archive = dir.filePath(QStringLiteral("test.lzh"));
    QString error;
    ASSERT_TRUE(sora::lha::WriteLhaArchive(archive, {{c.name, c.data, {}}}, &error, c.packing)) << error.toStdString();

    const std::vector<ReadMember> read = ReadWithLhasa(archive);
    // Stops the test here on a wrong count, because the lines below index read[0].
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, c.name);
    EXPECT_EQ(read[0].method, QByteArray(c.method));
    EXPECT_TRUE(read[0].crcMatches);
    // Compared inside EXPECT_TRUE so that a mismatch reports the two sizes rather than printing up
    // to a megabyte of bytes twice.
    EXPECT_TRUE(read[0].data == c.data) << "size " << read[0].data.size() << " of " << c.data.size();

    QByteArray output;
    EXPECT_EQ(RunLha({QStringLiteral("t"), archive}, dir.path(), &output), 0) << output.toStdString();
    // Extraction goes to a folder of its own, so the file opened below can only come from `lha x`
    // and does not mix with the archive beside it.
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    EXPECT_EQ(RunLha({QStringLiteral("x"), archive}, out, &output), 0) << output.toStdString();
    QFile extracted(QDir(out).filePath(c.name));
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly)) << "not extracted: " << c.name.toStdString();
    EXPECT_TRUE(extracted.readAll() == c.data);
}

// Packing::Smallest lets the writer choose, so the expected method shows the choice: -lh0- for
// empty and random data, -lh5- for repetitive data. Packing::AlwaysLh5 forces the encoder to run
// on input it would gain nothing from, such as no bytes at all or a single one.
std::vector<RoundTripCase> RoundTripCases()
{
    // 'n' takes one byte, so 217 characters are 217 bytes. The header then has 39 further bytes:
    // 217 + 39 = 256 = 0x0100, whose low byte is 00.
    const QString nameOf217Bytes = QString(217, QLatin1Char('n'));
    return {
        {"empty", QStringLiteral("empty.v3i"), {}, Packing::Smallest, "-lh0-"},
        {"empty_lh5", QStringLiteral("empty.v3i"), {}, Packing::AlwaysLh5, "-lh5-"},
        {"one_byte", QStringLiteral("a.v3i"), "x", Packing::AlwaysLh5, "-lh5-"},
        {"tiny_text", QStringLiteral("tiny.txt"), "abcabcabcabcabc\n", Packing::AlwaysLh5, "-lh5-"},
        {"repetitive_1mb", QStringLiteral("house.v3i"), RepetitiveBytes(1 << 20), Packing::Smallest, "-lh5-"},
        {"one_value_1mb", QStringLiteral("zeros.bin"), QByteArray(1 << 20, '\0'), Packing::Smallest, "-lh5-"},
        {"random_200kb_stored", QStringLiteral("noise.bin"), RandomBytes(200 * 1024, 1), Packing::Smallest, "-lh0-"},
        {"random_200kb_lh5", QStringLiteral("noise.bin"), RandomBytes(200 * 1024, 2), Packing::AlwaysLh5, "-lh5-"},
        {"mixed_600kb", QStringLiteral("mixed.v3i"), MixedBytes(600 * 1024), Packing::AlwaysLh5, "-lh5-"},
        {"japanese_name", QStringLiteral("名称未設定の家.v3i"), RepetitiveBytes(5000), Packing::Smallest, "-lh5-"},
        // 217 bytes of name make a header of 256 bytes, whose first byte
        // would read as the end mark without the padding byte.
        {"header_of_256_bytes", nameOf217Bytes, "header size", Packing::AlwaysLh5, "-lh5-"},
    };
}

// The label becomes part of the test's name, so it must be unique and made of ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Members, LhaRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(LhaWriter, SeveralMembersComeBackInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archive = dir.filePath(QStringLiteral("three.lzh"));
    // The members differ in kind: a Japanese name with repetitive data, noise, and an empty member
    // at the end. A wrong size in one header would make the reader lose the start of the next.
    const std::vector<LhaMember> members = {{QStringLiteral("木目.bmp"), RepetitiveBytes(40000), {}},
                                            {QStringLiteral("noise.bmp"), RandomBytes(3000, 3), {}},
                                            {QStringLiteral("blank.bmp"), {}, {}}};
    ASSERT_TRUE(sora::lha::WriteLhaArchive(archive, members));
    const std::vector<ReadMember> read = ReadWithLhasa(archive);
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].name, members[i].name);
        EXPECT_TRUE(read[i].data == members[i].data) << i;
    }
    EXPECT_EQ(RunLha({QStringLiteral("t"), archive}, dir.path()), 0);
}

TEST(LhaWriter, TheLhaCommandRejectsADamagedArchive)
{
    // The check above has teeth: one changed byte of packed data fails it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archive = dir.filePath(QStringLiteral("damaged.lzh"));
    ASSERT_TRUE(sora::lha::WriteLhaArchive(archive, {{QStringLiteral("a.txt"), RepetitiveBytes(20000), {}}}));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // XOR with a non-zero value is certain to change the byte; writing a fixed value could happen
    // to match what was there. Forty bytes from the end is still within the packed data.
    bytes[bytes.size() - 40] = char(bytes[bytes.size() - 40] ^ 0x5A);
    // readAll() left the position at the end, where the write would append a second copy. From the
    // start, the same number of bytes replaces the old content exactly.
    file.seek(0);
    file.write(bytes);
    file.close();
    EXPECT_NE(RunLha({QStringLiteral("t"), archive}, dir.path()), 0);
}

TEST(LhaWriter, RefusedNamesLeaveNoFile)
{
    // The names are refused for being empty, for meaning a folder, for holding a slash, backslash
    // or NUL, or for length: 256 bytes is one more than the 255 that common Linux file systems
    // allow in a name.
    for (const QString &name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b.v3i"),
                                QStringLiteral("../b.v3i"), QStringLiteral("a\\b.v3i"), QStringLiteral("a") + QChar(0),
                                QString(256, QLatin1Char('n'))}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString archive = dir.filePath(QStringLiteral("bad.lzh"));
        sora::lha::LhaWriter writer(archive);
        EXPECT_FALSE(writer.addMember(name, "data")) << name.toStdString();
        // The refusal must stick to the writer: a commit after it fails too, so a caller that
        // checks just the commit still learns of the error.
        EXPECT_FALSE(writer.commit());
        EXPECT_FALSE(writer.errorString().isEmpty());
        EXPECT_FALSE(QFile::exists(archive)) << name.toStdString();
    }
}

TEST(LhaWriter, AFolderThatCannotBeWrittenIsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // Nothing creates the folder "missing", so the archive has no place to go. The writer has to
    // report that instead of making the folder.
    EXPECT_FALSE(sora::lha::WriteLhaArchive(dir.filePath(QStringLiteral("missing/a.lzh")),
                                            {{QStringLiteral("a"), "a", {}}}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LhaWriter, AFailedWriteKeepsThePreviousArchive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archive = dir.filePath(QStringLiteral("kept.lzh"));
    ASSERT_TRUE(sora::lha::WriteLhaArchive(archive, {{QStringLiteral("a.txt"), "first", {}}}));
    // The first member is acceptable and the second is refused, so the failure comes after part of
    // the new content was taken. The file on disk must still be the earlier archive with its one
    // member.
    EXPECT_FALSE(sora::lha::WriteLhaArchive(archive, {{QStringLiteral("b.txt"), "second", {}},
                                                      {QStringLiteral("../c.txt"), "third", {}}}));
    const std::vector<ReadMember> read = ReadWithLhasa(archive);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].data, QByteArray("first"));
}

TEST(LhaWriter, Crc16IsTheArcChecksum)
{
    // The check value of CRC-16/ARC.
    EXPECT_EQ(sora::lha::Crc16("123456789"), 0xBB3D);
    // The second argument is the checksum so far: passing the result for "12345" while adding
    // "6789" must equal one pass over the whole text, so data can be summed in pieces.
    EXPECT_EQ(sora::lha::Crc16("6789", sora::lha::Crc16("12345")), 0xBB3D);
}

TEST(LhaWriter, RepetitiveDataShrinks)
{
    const QByteArray data = RepetitiveBytes(1 << 20);
    // The encoder is called directly, without an archive header. The limit is 1048576 / 20 = 52428
    // bytes, enough to notice matches no longer being found without fixing an exact size.
    EXPECT_LT(sora::lha::EncodeLh5(data).size(), data.size() / 20);
}

} // namespace
