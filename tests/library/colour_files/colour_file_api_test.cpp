// Colour files: the sample picture and the record written in one go, read
// back whole, and every damaged file refused without touching the reader's
// record.

#include "engine/api/api_fixture.h"
#include "platform/colour_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

namespace {

// Colour, ambient and reflection each hold three different components, so a reader that swapped
// channels would fail the comparison with this record. Emission stays black.
qv::ColourRecord woodRecord()
{
    qv::ColourRecord r;
    r.colour = {0.6f, 0.4f, 0.2f};
    r.ambient = {0.3f, 0.2f, 0.1f};
    r.reflection = {0.5f, 0.33f, 0.17f};
    r.emission = {0, 0, 0};
    r.opacity = 0.75f;
    r.refractionIndex = 1.3f;
    r.reflectivity = 0.25f;
    r.highlight = 0.5f;
    r.type = 1;
    r.padding = 7;
    return r;
}

// The default colour is the one in woodRecord() in 8 bits: 0.6 * 255 = 153, 0.4 * 255 = 102 and
// 0.2 * 255 = 51.
QImage sample(QColor colour = QColor(153, 102, 51))
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A file that cannot be opened gives the same empty array as an empty file, so the tests here
// first assert that the save succeeded.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// test that called it. WriteOnly cuts the old contents, which matters for the damages that shorten
// the file.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The record follows the picture in the file, so the picture's size in bytes is also the offset
// that Qvi_LoadColorFile takes.
int pictureLength(const QString &path)
{
    int w = 0, h = 0, bits = 0, size = 0;
    Qvi_GetBmpSize(path, w, h, bits, size);
    return size;
}

class ColourFileTest : public EngineTest {
protected:
    // Each test gets its own fixture object and so its own folder, which is removed with its files
    // when the test ends.
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(ColourFileTest, PictureRecordAndNameComeBackAsWritten)
{
    const QString file = path("木部.qrc");
    ASSERT_EQ(Qvi_SaveColorFile(file, sample(), woodRecord(), QStringLiteral("ナチュラル")), 0);

    QImage picture;
    ASSERT_TRUE(picture.load(file, "BMP")) << "any reader of bitmaps shows a colour file as its sample";
    EXPECT_EQ(picture.size(), QSize(64, 64));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(153, 102, 51));

    qv::ColourRecord record;
    QString name;
    ASSERT_EQ(Qvi_LoadColorFile(file, pictureLength(file), record, name), 0);
    EXPECT_EQ(record, woodRecord());
    EXPECT_EQ(name, QStringLiteral("ナチュラル"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("木部.qrc")})
        << "no temporary file stays behind";
}

// One way to spoil a saved file. The bytes are changed in place and may also get shorter; the name
// becomes the last part of the test's name.
struct Damage {
    const char *name;
    /// Spoils the bytes of a sound file whose picture is `picture` bytes long.
    std::function<void(QByteArray &, int picture)> spoil;
};

// Writes four bytes, lowest first, whatever the byte order of the machine. The position is not
// checked, so at + 4 must not pass the end of the array.
void putU32(QByteArray &b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// Most offsets count from the end of the picture: the version is at +8, and the record's data
// begins at 16 + 8 = +24, with the length of the name 68 bytes further on. Offsets from the back
// need no picture length: the last 12 bytes are the end mark, so size - 13 is the last byte before
// it. The XORs flip a single bit, so the byte is sure to change whatever it held.
const Damage kDamages[] = {
    {"truncated", [](QByteArray &b, int) { b.chop(9); }},
    {"cut after the picture", [](QByteArray &b, int picture) { b.truncate(picture); }},
    {"newer version", [](QByteArray &b, int picture) { putU32(b, picture + 8, 2); }},
    {"version zero", [](QByteArray &b, int picture) { putU32(b, picture + 8, 0); }},
    {"damaged record", [](QByteArray &b, int picture) { b[picture + 16 + 8 + 13] = char(b[picture + 16 + 8 + 13] ^ 0x40); }},
    {"wrong checksum", [](QByteArray &b, int) { b[b.size() - 13] = char(b[b.size() - 13] ^ 1); }},
    {"wrong magic", [](QByteArray &b, int picture) { b[picture + 3] = 'X'; }},
    {"no end", [](QByteArray &b, int) { b.chop(12); }},
    {"name longer than its record", [](QByteArray &b, int picture) { putU32(b, picture + 16 + 8 + 68, 999); }},
    {"not a picture", [](QByteArray &b, int) { b[0] = 'X'; }},
};

class ColourFileDamageTest : public ColourFileTest, public testing::WithParamInterface<Damage> {};

TEST_P(ColourFileDamageTest, IsRefusedAndTheRecordStaysAsItWas)
{
    const QString file = path("壁.qrc");
    ASSERT_EQ(Qvi_SaveColorFile(file, sample(), woodRecord(), QStringLiteral("白壁")), 0);
    // Measured before the damage: "not a picture" spoils the very header that the length is read
    // from, and the load below still needs the offset of the sound file.
    const int picture = pictureLength(file);
    QByteArray bytes = readAll(file);
    GetParam().spoil(bytes, picture);
    writeAll(file, bytes);

    qv::ColourRecord record;
    // White and the name below are values that the file does not hold, so even a partly filled
    // record or name would show in the comparisons.
    record.colour = {1, 1, 1};
    const qv::ColourRecord before = record;
    QString name = QStringLiteral("前のまま");
    EXPECT_NE(Qvi_LoadColorFile(file, picture, record, name), 0);
    EXPECT_EQ(record, before);
    EXPECT_EQ(name, QStringLiteral("前のまま"));
    QString error;
    // The same bytes go straight to the reader in memory, which is given no offset and must also
    // say why it refuses them.
    EXPECT_FALSE(qv::readColourFileData(bytes, &error));
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Damages, ColourFileDamageTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage> &info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "cut
                             // after the picture" becomes "cut_after_the_picture".
                             for (char &ch : n)
                                 if (ch == ' ')
                                     ch = '_';
                             return n;
                         });

TEST_F(ColourFileTest, AMissingFileOrAnotherOffsetIsRefused)
{
    qv::ColourRecord record;
    QString name;
    EXPECT_NE(Qvi_LoadColorFile(path("ない.qrc"), 0, record, name), 0);
    const QString file = path("a.qrc");
    ASSERT_EQ(Qvi_SaveColorFile(file, sample(), woodRecord(), QStringLiteral("a")), 0);
    // One byte past the picture is no start of a record. The file itself is sound here, so the
    // refusal comes from the offset alone.
    EXPECT_NE(Qvi_LoadColorFile(file, pictureLength(file) + 1, record, name), 0);
    EXPECT_EQ(name, QString());
}

TEST_F(ColourFileTest, AFailedSaveLeavesTheFileAsItWas)
{
    const QString file = path("a.qrc");
    ASSERT_EQ(Qvi_SaveColorFile(file, sample(), woodRecord(), QStringLiteral("元")), 0);
    const QByteArray before = readAll(file);

    qv::ColourRecord notANumber = woodRecord();
    notANumber.opacity = std::numeric_limits<float>::quiet_NaN();
    // Both saves aim at the file that already exists and are refused for their content with -1.
    // The byte comparison after them would fail if the file had been cut or partly written before
    // the refusal.
    EXPECT_EQ(Qvi_SaveColorFile(file, sample(), notANumber, QStringLiteral("新")), -1);
    EXPECT_EQ(Qvi_SaveColorFile(file, QImage(), woodRecord(), QStringLiteral("新")), -1);
    EXPECT_EQ(readAll(file), before);

    // A place that cannot be written gives -2, apart from the -1 for bad content, and the missing
    // folder is not created on the way.
    EXPECT_EQ(Qvi_SaveColorFile(path("ないフォルダ/a.qrc"), sample(), woodRecord(), QStringLiteral("新")), -2);
    EXPECT_FALSE(QFile::exists(path("ないフォルダ/a.qrc")));
}

} // namespace
