// The DXF reader on damaged input: the exact reasons it gives, and no crash
// on files cut anywhere or with bytes changed at random.

#include "dxf_fixtures.h"

#include "io/dxf_reader.h"
#include "io/dxf_scene.h"

#include <gtest/gtest.h>

#include <random>

namespace {

/// The file without its last pair (the EOF marker).
QByteArray withoutEof(QByteArray data)
{
    const qsizetype eof = data.lastIndexOf("\nEOF");
    const qsizetype codeLine = data.lastIndexOf('\n', eof - 1);
    data.truncate(codeLine + 1);
    return data;
}

/// The file with its first line replaced.
QByteArray withFirstLine(QByteArray data, const QByteArray &line)
{
    return line + data.mid(data.indexOf('\n'));
}

struct MessageRow {
    const char *label;
    QByteArray data;
    qv::DxfReadOptions options;
    const char *message;
};

void PrintTo(const MessageRow &row, std::ostream *os) { *os << row.label; }

qv::DxfReadOptions noKinds()
{
    qv::DxfReadOptions o;
    o.faces = o.polygons = o.meshes = false;
    return o;
}

class DxfReaderMessage : public testing::TestWithParam<MessageRow> {};

TEST_P(DxfReaderMessage, SaysWhyNothingWasRead)
{
    const MessageRow &row = GetParam();
    QString error;
    EXPECT_FALSE(qv::readDxf(row.data, row.options, &error));
    EXPECT_EQ(error, QString::fromUtf8(row.message));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DxfReaderMessage,
    testing::Values(
        MessageRow{"Empty", QByteArray(), {}, "the file holds no DXF sections"},
        MessageRow{"NoEofMarker", withoutEof(dxfFixtureBytes("mixed.dxf")), {},
                   "the file ends before its EOF marker"},
        MessageRow{"GroupCodeNotANumber", withFirstLine(dxfFixtureBytes("mixed.dxf"), "x"), {},
                   "line 1: \"x\" is not a group code"},
        MessageRow{"GroupCodeOutOfRange", withFirstLine(dxfFixtureBytes("mixed.dxf"), "  2000"), {},
                   "line 1: \"  2000\" is not a group code"},
        MessageRow{"ValueMissing", dxfFixtureBytes("mixed.dxf").left(4), {},
                   "line 2: the file ends before the value of group code 0"},
        MessageRow{"NoFaces", dxfFixtureBytes("empty.dxf"), {}, "the file holds no faces of the kinds chosen"},
        MessageRow{"NoKindChosen", dxfFixtureBytes("mixed.dxf"), noKinds(),
                   "the file holds no faces of the kinds chosen"}),
    [](const testing::TestParamInfo<MessageRow> &info) { return info.param.label; });

TEST(DxfReader, ReadsTheFixturesWholeWithCarriageReturns)
{
    // The same file with CR LF line ends reads alike.
    QByteArray data = dxfFixtureBytes("blocks.dxf");
    ASSERT_FALSE(data.contains('\r'));
    const std::optional<qv::DxfDrawing> plain = qv::readDxf(data, {}, nullptr);
    const std::optional<qv::DxfDrawing> crlf = qv::readDxf(data.replace("\n", "\r\n"), {}, nullptr);
    ASSERT_TRUE(plain && crlf);
    EXPECT_EQ(plain->triangleCount(), 21u);
    EXPECT_EQ(crlf->triangleCount(), plain->triangleCount());
}

TEST(DxfReader, NamesWithoutAKnownCodePageAreReadAsUtf8OrShiftJis)
{
    QByteArray shiftJis = dxfFixtureBytes("faces.dxf");
    ASSERT_TRUE(shiftJis.contains("ANSI_932"));
    shiftJis.replace("ANSI_932", "ANSI_999");
    QByteArray utf8 = dxfFixtureBytes("polymesh.dxf");
    ASSERT_TRUE(utf8.contains("AC1024"));
    utf8.replace("AC1024", "AC1015"); // older than UTF-8 files, and its code page says ANSI_1252
    utf8.replace("ANSI_1252", "");
    const std::optional<qv::DxfDrawing> a = qv::readDxf(shiftJis, {}, nullptr);
    const std::optional<qv::DxfDrawing> b = qv::readDxf(utf8, {}, nullptr);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->layers.size(), 3u);
    EXPECT_EQ(a->layers[0].name, QStringLiteral("壁"));
    ASSERT_EQ(b->layers.size(), 2u);
    EXPECT_EQ(b->layers[0].name, QStringLiteral("地形"));
}

TEST(DxfReader, RefusesEveryCutOfAFile)
{
    for (const char *file : {"blocks.dxf", "polyface.dxf", "faces.dxf"}) {
        const QByteArray data = dxfFixtureBytes(file);
        ASSERT_FALSE(data.isEmpty());
        // Cut before the last line is complete, anywhere else alike.
        for (qsizetype cut = 0; cut < data.size() - 1; cut += 37) {
            SCOPED_TRACE(testing::Message() << file << " cut at " << cut);
            QString error;
            EXPECT_FALSE(qv::readDxf(data.left(cut), {}, &error));
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST(DxfReader, SurvivesBytesChangedAtRandom)
{
    std::mt19937 random(2004);
    for (const char *file : {"blocks.dxf", "polyface.dxf", "polymesh.dxf"}) {
        const QByteArray original = dxfFixtureBytes(file);
        ASSERT_FALSE(original.isEmpty());
        for (int round = 0; round < 150; ++round) {
            QByteArray data = original;
            std::uniform_int_distribution<qsizetype> at(0, data.size() - 1);
            const char noise[] = "0123456789-.e \n\r9999999999";
            for (int k = 0; k < 8; ++k)
                data[at(random)] = noise[random() % (sizeof noise - 1)];
            QString error;
            const std::optional<qv::DxfDrawing> d = qv::readDxf(data, {}, &error);
            SCOPED_TRACE(testing::Message() << file << " round " << round);
            EXPECT_TRUE(d ? d->triangleCount() > 0 && d->triangleCount() <= qv::kDxfMaxTriangles
                          : !error.isEmpty());
        }
    }
}

} // namespace

TEST(DxfColours, ColourSevenStaysVisibleOnTheLightPanes)
{
    // White would vanish against the panes' light background.
    const qv::ColourRecord seven = qv::dxfColourRecord(7);
    EXPECT_LT(seven.colour.r, 0.8f);
    EXPECT_EQ(seven.colour.r, seven.colour.g);
    EXPECT_EQ(seven.colour.g, seven.colour.b);
    const qv::ColourRecord red = qv::dxfColourRecord(1);
    EXPECT_FLOAT_EQ(red.colour.r, 1.0f);
    EXPECT_FLOAT_EQ(red.colour.g, 0.0f);
}
