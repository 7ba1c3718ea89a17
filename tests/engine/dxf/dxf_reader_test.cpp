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
    // Finds the line break in front of EOF, then the one in front of its group code, searching
    // from eof - 1 so as not to find the same break again. For "ENDSEC\n  0\nEOF\n" these are at
    // 10 and 6, and cutting to 7 bytes leaves "ENDSEC\n".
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
    // Compared in full, including the line number and the quoted text, so a change of wording in
    // the reader has to be made here too.
    const char *message;
};

void PrintTo(const MessageRow &row, std::ostream *os) { *os << row.label; }

// Default options read the three kinds, as the rows with {} rely on; this turns them off to get a
// sound file with nothing chosen.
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
    // If the file already had CR LF, the replacement below would double the CR and test something
    // else.
    ASSERT_FALSE(data.contains('\r'));
    const std::optional<qv::DxfDrawing> plain = qv::readDxf(data, {}, nullptr);
    // replace() changes data in place, so the plain version has to be read before this line.
    const std::optional<qv::DxfDrawing> crlf = qv::readDxf(data.replace("\n", "\r\n"), {}, nullptr);
    ASSERT_TRUE(plain && crlf);
    // The sum of the triangles that the import test expects layer by layer for blocks.dxf: 2 + 4 +
    // 12 + 2 + 1.
    EXPECT_EQ(plain->triangleCount(), 21u);
    EXPECT_EQ(crlf->triangleCount(), plain->triangleCount());
}

TEST(DxfReader, NamesWithoutAKnownCodePageAreReadAsUtf8OrShiftJis)
{
    QByteArray shiftJis = dxfFixtureBytes("faces.dxf");
    // Makes sure the replacement has something to replace; without it, a changed fixture would
    // leave the test passing on a known code page.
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
    // A fixed seed repeats the same damage on each run, so the file and round in the trace are
    // enough to find a failing input again.
    std::mt19937 random(2004);
    for (const char *file : {"blocks.dxf", "polyface.dxf", "polymesh.dxf"}) {
        const QByteArray original = dxfFixtureBytes(file);
        ASSERT_FALSE(original.isEmpty());
        for (int round = 0; round < 150; ++round) {
            QByteArray data = original;
            std::uniform_int_distribution<qsizetype> at(0, data.size() - 1);
            // Mostly digits, with extra nines to make numbers long and large, plus signs, blanks
            // and line breaks to upset the pairing of codes and values. The array's closing zero
            // is left out by the - 1 where it is indexed.
            const char noise[] = "0123456789-.e \n\r9999999999";
            for (int k = 0; k < 8; ++k)
                data[at(random)] = noise[random() % (sizeof noise - 1)];
            QString error;
            const std::optional<qv::DxfDrawing> d = qv::readDxf(data, {}, &error);
            SCOPED_TRACE(testing::Message() << file << " round " << round);
            // Damaged bytes may still form a readable file, so both outcomes are accepted, but a
            // drawing must have between 1 and kDxfMaxTriangles triangles and a refusal must give a
            // reason. The error string is new in each round, so an old message cannot pass for
            // one.
            EXPECT_TRUE(d ? d->triangleCount() > 0 && d->triangleCount() <= qv::kDxfMaxTriangles
                          : !error.isEmpty());
        }
    }
}

QByteArray polyfaceVertex(int x, int y)
{
    // The flags 192 are 128 + 64; the 64 tells a corner from a face record, which has 128 alone.
    return dxfPairs({{0, "VERTEX"}, {8, "0"}, {10, QByteArray::number(x)}, {20, QByteArray::number(y)},
                     {30, "0"}, {70, "192"}});
}

QByteArray polyfaceFace(const QByteArray &a, const QByteArray &b, const QByteArray &c)
{
    // Indexes are passed as text so that a test can write any number, even one at the limit of an
    // int. They count corners from 1, and a minus sign marks a hidden edge without changing which
    // corner is meant.
    return dxfPairs({{0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "128"},
                     {71, a}, {72, b}, {73, c}});
}

/// A polyface of a unit square's four corners with the face records given.
QByteArray polyfaceFile(const QByteArray &faces, const QByteArray &entityColour = "256",
                        const QByteArray &layerColour = "1")
{
    // The corners are numbered 1 to 4 in the order written: (0,0), (10,0), (10,10), (0,10). The
    // face count under code 72 stays 2 whatever is passed in, and tests pass one or three faces,
    // so the reader must go by the records up to SEQEND. Entity colour 256 means "by layer".
    return dxfPairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                     {2, "L"}, {70, "0"}, {62, layerColour}, {6, "CONTINUOUS"}, {0, "ENDTAB"},
                     {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {8, "L"},
                     {62, entityColour}, {66, "1"}, {70, "64"}, {71, "4"}, {72, "2"}})
           + polyfaceVertex(0, 0) + polyfaceVertex(10, 0) + polyfaceVertex(10, 10) + polyfaceVertex(0, 10)
           + faces + dxfPairs({{0, "SEQEND"}, {0, "ENDSEC"}, {0, "EOF"}});
}

TEST(DxfReader, PolyfaceIndexesOutsideTheVertexListLeaveTheirFaceOut)
{
    // The most negative int has no magnitude in an int; it and every other
    // index past the four vertices drop their face, the sound face stays.
    for (const QByteArray &bad : {QByteArray("-2147483648"), QByteArray("2147483647"), QByteArray("5"),
                                 QByteArray("-5")}) {
        SCOPED_TRACE(bad.toStdString());
        // The sound face lies between two bad ones, so reading must go on after a dropped face.
        // Its -2 is corner 2 with a hidden edge and must not be mistaken for an index outside the
        // list.
        const QByteArray data = polyfaceFile(polyfaceFace("1", bad, "3") + polyfaceFace("1", "-2", "3")
                                             + polyfaceFace(bad, "3", "4"));
        QString error;
        const std::optional<qv::DxfDrawing> d = qv::readDxf(data, {}, &error);
        ASSERT_TRUE(d) << error.toStdString();
        EXPECT_EQ(d->triangleCount(), 1u);
    }
}

TEST(DxfReader, ColourNumbersWithoutAMagnitudeAreTheDefault)
{
    struct Row {
        QByteArray entity, layer;
        int layerColour, faceColour;
        bool hidden;
    };
    // A negative layer colour hides the layer and its magnitude is the colour: -4 gives colour 4,
    // hidden. On an entity the sign is just dropped, so -2 gives 2 and the layer stays visible.
    // Numbers that cannot be used fall back to 7, and a layer with -2147483648 is still hidden
    // because it is negative.
    for (const Row &row : {Row{"-2147483648", "3", 3, 7, false}, Row{"256", "-2147483648", 7, 7, true},
                           Row{"2147483647", "-4", 4, 7, true}, Row{"-2", "3", 3, 2, false}}) {
        SCOPED_TRACE(row.entity.toStdString() + " / " + row.layer.toStdString());
        const std::optional<qv::DxfDrawing> d =
            qv::readDxf(polyfaceFile(polyfaceFace("1", "2", "3"), row.entity, row.layer), {}, nullptr);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->layers.size(), 1u);
        EXPECT_EQ(d->layers[0].colour, row.layerColour);
        EXPECT_EQ(d->layers[0].hidden, row.hidden);
        EXPECT_EQ(d->layers[0].faceColours, std::vector<int>{row.faceColour});
    }
}

TEST(DxfReader, CornersBeyondWhatADocumentCanHoldLeaveTheirFaceOut)
{
    // A face reaching 600 km out would make a part no saved document could
    // hold (its extent is over 1000 km); the face beside it stays.
    const QByteArray data =
        dxfPairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {8, "L"}, {66, "1"}, {70, "64"}, {71, "4"},
                  {72, "2"}})
        + polyfaceVertex(0, 0) + polyfaceVertex(10, 0) + polyfaceVertex(10, 10) + polyfaceVertex(-600000000, 0)
        + polyfaceFace("1", "2", "3") + polyfaceFace("1", "2", "4")
        + dxfPairs({{0, "SEQEND"}, {0, "ENDSEC"}, {0, "EOF"}});
    QString error;
    const std::optional<qv::DxfDrawing> d = qv::readDxf(data, {}, &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->triangleCount(), 1u);
}

TEST(DxfReader, BlockCopiesAreBudgetedWhetherOrNotTheyMakeTriangles)
{
    // 1000 x 1000 copies of 100 faces: refused before the copies are made.
    QString error;
    EXPECT_FALSE(qv::readDxf(minsertOfFlatFaces(1000, 1000, 100), {}, &error));
    // Checks the reason too, since a refusal on other grounds would also satisfy the line above.
    EXPECT_TRUE(error.contains(QLatin1String("entity copies"))) << error.toStdString();
    // A smaller array of the same block is read (the sound face alone draws).
    const std::optional<qv::DxfDrawing> d = qv::readDxf(minsertOfFlatFaces(10, 10, 100), {}, &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->triangleCount(), 2u);
}

double meshArea(const qv::Mesh &m)
{
    double area = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const qv::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // Half the length of the cross product is the triangle's area. It has no sign, so
        // overlapping triangles add up instead of cancelling, and a mirrored copy counts like any
        // other; the winding is not tested by it.
        area += 0.5 * double(qv::length(qv::cross(b - a, c - a)));
    }
    return area;
}

TEST(DxfReader, ConcaveBlockPolygonsStayWholeInMirroredAndTurnedCopies)
{
    // An L of three unit squares, triangulated once for all its copies.
    QByteArray outline;
    for (const auto &[x, y] : {std::pair{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})
        outline += dxfPairs({{0, "VERTEX"}, {8, "0"}, {10, QByteArray::number(x)}, {20, QByteArray::number(y)},
                             {30, "0"}, {70, "32"}});
    // Places the block at the origin with the given x scale, y scale 2 and a turn in degrees. A
    // copy's area is therefore 3 x |sx| x 2, whatever the angle.
    const auto insert = [](const QByteArray &sx, const QByteArray &angle) {
        return dxfPairs({{0, "INSERT"}, {8, "0"}, {2, "L"}, {10, "0"}, {20, "0"}, {30, "0"}, {41, sx},
                         {42, "2"}, {43, "1"}, {50, angle}});
    };
    const QByteArray data = dxfPairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "L"},
                                      {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {0, "POLYLINE"}, {8, "0"},
                                      {66, "1"}, {70, "9"}})
                            + outline
                            + dxfPairs({{0, "SEQEND"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"},
                                        {2, "ENTITIES"}})
                            + insert("1", "0") + insert("-1", "30") + insert("3", "135")
                            + dxfPairs({{0, "ENDSEC"}, {0, "EOF"}});
    QString error;
    const std::optional<qv::DxfDrawing> d = qv::readDxf(data, {}, &error);
    ASSERT_TRUE(d) << error.toStdString();
    ASSERT_EQ(d->layers.size(), 1u);
    // A polygon of six corners splits into four triangles, and there are three copies.
    EXPECT_EQ(d->triangleCount(), 12u);
    // Areas 3 x 2, 3 x 2 and 3 x 6: nothing doubled, nothing missing.
    EXPECT_NEAR(meshArea(d->layers[0].mesh), 6 + 6 + 18, 1e-3);
}

} // namespace

TEST(DxfColours, ColourSevenStaysVisibleOnTheLightPanes)
{
    // White would vanish against the panes' light background.
    const qv::ColourRecord seven = qv::dxfColourRecord(7);
    // The exact shade is left open: any grey darker than 0.8 passes, and the two comparisons below
    // make sure it is a grey.
    EXPECT_LT(seven.colour.r, 0.8f);
    EXPECT_EQ(seven.colour.r, seven.colour.g);
    EXPECT_EQ(seven.colour.g, seven.colour.b);
    // Colour 1 shows that the special treatment of 7 does not dim the other end of the palette:
    // its red stays at full strength.
    const qv::ColourRecord red = qv::dxfColourRecord(1);
    EXPECT_FLOAT_EQ(red.colour.r, 1.0f);
    EXPECT_FLOAT_EQ(red.colour.g, 0.0f);
}
