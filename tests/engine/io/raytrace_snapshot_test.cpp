// The ray-tracing snapshot's text: what is written reads back exactly, what
// the format does not allow is refused with the line named, and a failed
// write keeps the old file.

#include "io/raytrace_snapshot.h"

#include "non_finite.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace qv {
namespace {

// Builds the sample that the round trip and the file tests share. Each call returns a fresh value,
// so a test may change its own. The three meshes cover a part with texture coordinates, one
// without and one with nothing in it.
RaytraceSnapshot twoPartSnapshot()
{
    RaytraceSnapshot s;
    s.camera = {{-4000.5f, -6000, 1500}, {0, 0, 1000}, {0.1f, 0, 0.99498744f}, 52.5f, 1.5f};
    s.background = {{0.2f, 0.4f, 0.8f}, S("/home/利用者/空 \"青\".png"), 0};

    SnapshotLight sun;
    sun.name = S("太陽");
    sun.type = LightType::Parallel;
    sun.colour = {1, 0.95f, 0.9f};
    sun.direction = {0.3f, 0.4f, -0.8660254f};
    sun.ambient = 0.25f;
    SnapshotLight lamp;
    // Both the backslash and the quotes need escaping in the text: a bare quote would end the
    // string early, and a bare backslash would be taken for the start of an escape.
    lamp.name = S("電球 \\ \"玄関\"");
    lamp.type = LightType::Spot;
    lamp.position = {100, 200, 2400};
    lamp.spotAngle = 30;
    s.lights = {sun, lamp};

    SnapshotMaterial wood;
    wood.name = S("木目");
    wood.colour.colour = {0.6f, 0.45f, 0.3f};
    wood.colour.ambient = {0.3f, 0.2f, 0.1f};
    wood.colour.reflection = {0.1f, 0.1f, 0.1f};
    wood.colour.emission = {0, 0, 0.05f};
    wood.colour.opacity = 0.75f;
    wood.colour.refractionIndex = 1.33f;
    wood.colour.reflectivity = 0.125f;
    wood.colour.highlight = 0.3f;
    wood.colour.type = -2;
    wood.colour.padding = 7;
    wood.texture = S("/tex/板.bmp");
    wood.textureFlags = TextureInfo::kShaded | TextureInfo::kSeal;
    SnapshotMaterial plain;
    // The format is read line by line, so a raw line break in a name would cut the material line
    // in two. The writer has to escape it.
    plain.name = S("line\nbreak");
    // Zero differs from what an untouched material gets, which WritesTheDocumentedLines shows as
    // "flags 1". A reader that dropped the option would be caught.
    plain.textureFlags = 0;
    s.materials = {wood, plain};

    SnapshotMesh floor;
    floor.name = S("床 \"一階\"");
    // The last point holds the hard floats: 1e-40 lies below the smallest normal float, minus zero
    // has a sign that == does not see, and 1e30 needs an exponent or many digits.
    floor.positions = {{0, 0, 0}, {3000, 0, 0}, {3000, 2000.25f, 0}, {1e-40f, -0.f, 1e30f}};
    floor.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0.57735026f, 0.57735026f, 0.57735026f}};
    floor.uvs = {{0, 0}, {4, 0}, {4, 2.5f}, {-1, 0.1f}};
    floor.triangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 1}};
    SnapshotMesh roof;
    roof.name = QString();
    roof.positions = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9.5f}};
    roof.normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The corners run backwards, so a reader or writer that sorted or renumbered them would not
    // give the same triangle.
    roof.triangles = {{{2, 1, 0}, 1}};
    // A part of no vertices and no triangles must still be written and keep its place in the list.
    SnapshotMesh empty;
    empty.name = S("空");
    s.meshes = {floor, roof, empty};
    // The last number of each view, its aspect, stays 1: a view line takes no aspect option (see
    // the case ViewWithAnAspect), so another value could not come back from the text.
    s.views = {{S("NRX正面図"), {{0, -45000, 0}, {0, 0, 0}, {0, 0, 1}, 5, 1}},
               {S("居間 \"南\""), {{10, 20, 1500}, {900, 20, 1500}, {0, 0.1f, 0.99498744f}, 60, 1}}};
    return s;
}

TEST(RaytraceSnapshotText, ReadsBackExactly)
{
    const RaytraceSnapshot original = twoPartSnapshot();
    const QByteArray text = formatRaytraceSnapshot(original);
    QString error;
    const std::optional<RaytraceSnapshot> read = parseRaytraceSnapshot(text, &error);
    ASSERT_TRUE(read) << error.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(*read, original);
    EXPECT_EQ(read->meshes[0].uvs.size(), 4u);
    EXPECT_TRUE(read->meshes[1].uvs.empty());
    // Minus zero equals zero, so the comparison of the snapshots above would pass even if the sign
    // were lost; it needs a check of its own.
    EXPECT_TRUE(std::signbit(read->meshes[0].positions[3].y));
    // Writing the read snapshot again must give the same bytes. This also catches differences that
    // the snapshots' == may not see.
    EXPECT_EQ(formatRaytraceSnapshot(*read), text);
}

TEST(RaytraceSnapshotText, WritesTheDocumentedLines)
{
    RaytraceSnapshot s;
    // The background is never set, so its line in the expected text, white with fit 2, pins down
    // the defaults as well as the layout.
    s.camera = {{0, -5000, 1500}, {0, 0, 1000}, {0, 0, 1}, 45, 1.5f};
    SnapshotMaterial m;
    m.name = S("白");
    m.colour.colour = {1, 1, 1};
    s.materials = {m};
    SnapshotMesh mesh;
    mesh.name = S("壁");
    mesh.positions = {{0, 0, 0}, {1000, 0, 0}, {0, 0, 2400}};
    mesh.normals = {{0, -1, 0}, {0, -1, 0}, {0, -1, 0}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh.triangles = {{{0, 1, 2}, 0}};
    s.meshes = {mesh};
    // Names are compared as UTF-8 bytes: the escapes spell 白 and 壁. A "v" line holds the position,
    // the normal and then, as the part line ends in "uv", the two texture coordinates. A change to
    // the spacing, the order or the number format breaks this test.
    const QByteArray expected = "qrb 1\n"
                                "camera eye 0 -5000 1500 target 0 0 1000 up 0 0 1 fov 45 aspect 1.5\n"
                                "background colour 1 1 1 fit 2\n"
                                "material \"\xE7\x99\xBD\" colour 1 1 1 ambient 0 0 0 reflection 0 0 0 emission 0 0 0 "
                                "opacity 1 refraction 1 reflectivity 0 highlight 0 type 0 flags 1\n"
                                "part \"\xE5\xA3\x81\" vertices 3 triangles 1 uv\n"
                                "v 0 0 0 0 -1 0 0 0\n"
                                "v 1000 0 0 0 -1 0 1 0\n"
                                "v 0 0 2400 0 -1 0 0 1\n"
                                "f 0 1 2 0\n";
    EXPECT_EQ(formatRaytraceSnapshot(s), expected);
}

// The unknown command "fog" is passed over, while an unknown option on a known command is refused
// (see the case UnknownOption). The last line has no line break, so the end of the text must end a
// line too.
TEST(RaytraceSnapshotText, ReadsWhatOtherWritersMayWrite)
{
    // A byte-order mark, CR LF, comments, blank lines, bare words, options
    // in another order and a command of a later version.
    const QByteArray text = "\xEF\xBB\xBFqrb 1\r\n"
                            "# written by hand\r\n"
                            "\r\n"
                            "camera aspect 2 eye 1 2 3 target 4 5 6 # the rest by default\r\n"
                            "fog 0.5 \"later\"\r\n"
                            "material 赤 colour 1 0 0\r\n"
                            "part 箱 vertices 3 triangles 1\r\n"
                            "v 0 0 0 0 0 1\r\n"
                            "v\t1e3 0 0 0 0 1  \r\n"
                            "v 0 .5 0 0 0 1\r\n"
                            "f 0 1 2 0";
    QString error;
    const std::optional<RaytraceSnapshot> s = parseRaytraceSnapshot(text, &error);
    ASSERT_TRUE(s) << error.toStdString();
    EXPECT_EQ(s->camera.eye, (Vec3{1, 2, 3}));
    // The camera line gives no fov, so this is the default. The comment behind the target must end
    // the line's options without spoiling them.
    EXPECT_EQ(s->camera.fovY, 45.f);
    EXPECT_EQ(s->camera.aspect, 2.f);
    ASSERT_EQ(s->materials.size(), 1u);
    EXPECT_EQ(s->materials[0].name, S("赤"));
    ASSERT_EQ(s->meshes.size(), 1u);
    EXPECT_EQ(s->meshes[0].name, S("箱"));
    // "1e3" after a tab reads as 1000, and ".5" below needs no leading zero.
    EXPECT_EQ(s->meshes[0].positions[1], (Vec3{1000, 0, 0}));
    EXPECT_EQ(s->meshes[0].positions[2], (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(s->meshes[0].triangles.size(), 1u);
}

TEST(RaytraceSnapshotText, ReadsTheDocumentedExample)
{
    QFile doc(QStringLiteral(RAYTRACE_SNAPSHOT_FORMAT_DOC));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QByteArray text = doc.readAll();
    // The example is taken from the first fence that has a line break straight after its three
    // backticks; the 4 skips those backticks and the break. A bare fence put earlier in the
    // document would be read in its place.
    const qsizetype start = text.indexOf("```\n") + 4;
    const QByteArray example = text.mid(start, text.indexOf("```", start) - start);
    QString error;
    const std::optional<RaytraceSnapshot> s = parseRaytraceSnapshot(example, &error);
    ASSERT_TRUE(s) << error.toStdString();
    ASSERT_EQ(s->meshes.size(), 1u);
    EXPECT_EQ(s->meshes[0].triangles.size(), 1u);
    EXPECT_EQ(s->background.picture, S("/home/me/空.jpg"));
    // Being readable is not enough: the example must be byte for byte what the writer gives. A
    // change to the writer's output therefore needs the same change in the document.
    EXPECT_EQ(formatRaytraceSnapshot(*s), example);
}

struct RefusedCase {
    const char *name;
    QByteArray text;
    const char *error; ///< the message, or its start when it ends in "..."
};

const QByteArray kHead = "qrb 1\ncamera eye 0 -10 0 target 0 0 0\nmaterial m\n";

class RefusedSnapshot : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSnapshot, NamesTheLine)
{
    QString error;
    EXPECT_FALSE(parseRaytraceSnapshot(GetParam().text, &error));
    const QString expected = QString::fromUtf8(GetParam().error);
    // The three dots are cut off before the comparison, so only the text ahead of them must match;
    // other messages must match in full.
    if (expected.endsWith(QStringLiteral("...")))
        EXPECT_TRUE(error.startsWith(expected.chopped(3))) << error.toStdString();
    else
        EXPECT_EQ(error, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Io, RefusedSnapshot,
    testing::Values(
        RefusedCase{"Empty", "", "line 1: the text is empty, not a ray-tracing snapshot"},
        RefusedCase{"NotASnapshot", "qrs 1\n", "line 1: not a ray-tracing snapshot: \"qrb 1\" is missing"},
        RefusedCase{"NewerVersion", "qrb 2\ncamera eye 0 1 0\n",
                    "line 1: the snapshot is of version 2, written by a newer program"},
        RefusedCase{"NoCamera", "qrb 1\nmaterial m\n", "the snapshot has no camera line"},
        RefusedCase{"FewerVerticesThanCounted", kHead + "part p vertices 3 triangles 0\nv 0 0 0 0 0 1\nv 1 0 0 0 0 1\n",
                    "line 4: part \"p\" has 2 of its 3 vertices before the text ends"},
        RefusedCase{"MoreVerticesThanCounted",
                    kHead + "part p vertices 1 triangles 0\nv 0 0 0 0 0 1\nv 1 0 0 0 0 1\n",
                    "line 6: a vertex line beyond its part's count"},
        RefusedCase{"TriangleWhereAVertexIsCounted",
                    kHead + "part p vertices 2 triangles 1\nv 0 0 0 0 0 1\nf 0 0 0 0\n",
                    "line 6: vertex 2 of 2 expected (\"v X Y Z NX NY NZ\")"},
        RefusedCase{"TruncatedTriangles", kHead + "part p vertices 1 triangles 2\nv 0 0 0 0 0 1\nf 0 0 0 0\n",
                    "line 4: part \"p\" has 1 of its 2 triangles before the text ends"},
        RefusedCase{"HugeCountInSmallText", kHead + "part p vertices 4294967295 triangles 4294967295\nv 0 0 0 0 0 1\n",
                    "line 4: part \"p\" has 1 of its 4294967295 vertices before the text ends"},
        RefusedCase{"CountTooLarge", kHead + "part p vertices 4294967296 triangles 0\n",
                    "line 4: the vertex count must be a whole number from 0 to 4294967295, not \"4294967296\""},
        RefusedCase{"TruncatedLine", kHead + "part p vertices 1 triangles 0\nv 0 0 0 0 0\n",
                    "line 5: a number is missing"},
        RefusedCase{"UvMissing", kHead + "part p vertices 1 triangles 0 uv\nv 0 0 0 0 0 1\n",
                    "line 5: a number is missing"},
        RefusedCase{"VertexIndexOutOfRange",
                    kHead + "part p vertices 2 triangles 1\nv 0 0 0 0 0 1\nv 0 0 0 0 0 1\nf 0 1 2 0\n",
                    "line 7: vertex 2 is out of range: the part has 2 vertices"},
        RefusedCase{"MaterialIndexOutOfRange",
                    kHead + "part p vertices 1 triangles 1\nv 0 0 0 0 0 1\nf 0 0 0 1\n",
                    "line 6: material 1 is out of range: 1 materials come before it"},
        RefusedCase{"NegativeIndex", kHead + "part p vertices 1 triangles 1\nv 0 0 0 0 0 1\nf 0 -1 0 0\n",
                    "line 6: \"-1\" is not a whole number from 0 to 4294967295"},
        RefusedCase{"NaN", kHead + "part p vertices 1 triangles 0\nv 0 nan 0 0 0 1\n",
                    "line 5: \"nan\" is not a finite number"},
        RefusedCase{"Infinity", "qrb 1\ncamera eye 0 -10 inf\n", "line 2: \"inf\" is not a finite number"},
        RefusedCase{"NumberTooLarge", "qrb 1\ncamera eye 0 -1e39 0\n", "line 2: \"-1e39\" is too large"},
        RefusedCase{"NotANumber", kHead + "part p vertices 1 triangles 0\nv 0 0,5 0 0 0 1\n",
                    "line 5: \"0,5\" is not a number"},
        RefusedCase{"FovZero", "qrb 1\ncamera eye 0 -10 0 fov 0\n",
                    "line 2: the vertical angle of view must be above 0 and below 180 degrees, not 0"},
        RefusedCase{"Fov180", "qrb 1\ncamera eye 0 -10 0 fov 180\n",
                    "line 2: the vertical angle of view must be above 0 and below 180 degrees, not 180"},
        RefusedCase{"AspectZero", "qrb 1\ncamera eye 0 -10 0 aspect 0\n", "line 2: the aspect must be above 0, not 0"},
        RefusedCase{"EyeOnTarget", "qrb 1\ncamera eye 1 2 3 target 1 2 3\n",
                    "line 2: the eye and the target are the same point"},
        RefusedCase{"SecondCamera", "qrb 1\ncamera eye 0 -10 0\ncamera eye 0 -10 0\n",
                    "line 3: a second camera line (the first is line 2)"},
        RefusedCase{"UnclosedQuote", kHead + "part \"p vertices 0 triangles 0\n", "line 4: a string is not closed"},
        RefusedCase{"NotUtf8", kHead + "material \"\xff\xfe\"\n", "line 4: a string is not UTF-8"},
        RefusedCase{"UnknownOption", "qrb 1\ncamera eye 0 -10 0 zoom 2\n", "line 2: unknown option \"zoom\""},
        RefusedCase{"ViewWithAnAspect", "qrb 1\ncamera eye 0 -10 0\nview v eye 0 -10 0 aspect 2\n",
                    "line 3: unknown option \"aspect\""},
        RefusedCase{"ViewWithoutADirection", "qrb 1\ncamera eye 0 -10 0\nview v eye 1 1 1 target 1 1 1\n",
                    "line 3: the eye and the target are the same point"},
        RefusedCase{"UnknownLightType", kHead + "light l area\n", "line 4: unknown light type \"area\""},
        RefusedCase{"ParallelLightWithoutDirection", kHead + "light l parallel direction 0 0 0\n",
                    "line 4: the light's direction is zero"},
        RefusedCase{"UnknownTextureFlag", kHead + "material t flags 8\n",
                    "line 4: flags must be a whole number from 0 to 7, not \"8\""},
        RefusedCase{"BadFit", "qrb 1\nbackground fit 1\n", "line 2: fit must be 0 or 2, not 1"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Returns void because gtest's ASSERT macros need it. A failed ASSERT leaves only this helper, and
// the calling test runs on. The file is closed on return, so the bytes can be read back at once.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(RaytraceSnapshotFile, WritesAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(S("家.qrb"));
    // An older file is already there, so the write has to replace it and not merely create a new
    // one.
    writeBytes(path, "the old snapshot");
    QString error;
    ASSERT_TRUE(writeRaytraceSnapshot(twoPartSnapshot(), path, &error)) << error.toStdString();
    const std::optional<RaytraceSnapshot> read = readRaytraceSnapshot(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(*read, twoPartSnapshot());
    // The listing shows a single file, so a temporary file left beside the target would fail the
    // test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{S("家.qrb")});
}

TEST(RaytraceSnapshotFile, ReadsALargeFileAcrossItsChunks)
{
    // Megabytes of lines of varying lengths: the writer and the reader
    // hand the text on in pieces, and lines fall across their seams.
    RaytraceSnapshot big = twoPartSnapshot();
    SnapshotMesh &mesh = big.meshes[0];
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.triangles.clear();
    // Positions, normals and texture coordinates grow together because a "v" line carries one of
    // each. Sevenths and thirds give numbers of many digits, which makes the line lengths vary.
    // The indices stay below 100000: for i = 2 they are 2, 15838 and 3, and for the last i the
    // third wraps to 0. The largest product, 99999 * 7919, fits in 32 bits. i % 2 picks one of the
    // sample's two materials.
    for (std::uint32_t i = 0; i < 100000; ++i) {
        const float f = float(i);
        mesh.positions.push_back({f * 0.37f, -f / 7.f, float(i % 13)});
        mesh.normals.push_back({0, 0, i % 2 ? 1.f : -1.f});
        mesh.uvs.push_back({f / 3.f, 1e-3f * f});
        mesh.triangles.push_back({{i, (i * 7919u) % 100000u, (i + 1) % 100000u}, i % 2});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.qrb"));
    QString error;
    ASSERT_TRUE(writeRaytraceSnapshot(big, path, &error)) << error.toStdString();
    // The file must hold the same bytes as the text made in memory, which would show a piece lost,
    // doubled or swapped at a seam.
    EXPECT_EQ(fileBytes(path), formatRaytraceSnapshot(big));
    const std::optional<RaytraceSnapshot> read = readRaytraceSnapshot(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    // Compared inside EXPECT_TRUE, so a mismatch does not print two snapshots of 100000 vertices.
    EXPECT_TRUE(*read == big);
}

TEST(RaytraceSnapshotFile, ReadNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.qrb"));
    writeBytes(path, "qrb 9\n");
    QString error;
    EXPECT_FALSE(readRaytraceSnapshot(path, &error));
    // The parser's message comes through unchanged, with the path put before it.
    EXPECT_EQ(error, path + QStringLiteral(": line 1: the snapshot is of version 9, written by a newer program"));
    EXPECT_FALSE(readRaytraceSnapshot(dir.filePath(QStringLiteral("none.qrb")), &error));
    // The error string still held the message of the first read, so this also shows that a failure
    // replaces the old text and does not add to it.
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read "))) << error.toStdString();
}

TEST(RaytraceSnapshotFile, UnwritableFolderKeepsTheOldFile)
{
    // Root may write to a folder whatever its permissions say, so the write would succeed and the
    // test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to root";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    QDir().mkdir(folder);
    const QString path = folder + QStringLiteral("/old.qrb");
    writeBytes(path, "the old snapshot");
    // The folder can still be entered and listed, but no file in it can be created, renamed or
    // removed. The old file itself stays writable, so a writer that fell back to overwriting it in
    // place would succeed here and fail the test.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    EXPECT_FALSE(writeRaytraceSnapshot(twoPartSnapshot(), path, &error));
    // Write permission comes back before the checks, since the temporary folder cannot delete its
    // contents without it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), QByteArray("the old snapshot"));
}

/// The process may write files of at most `bytes` while it lives: a write
/// beyond fails, for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write return an error that the code under test can handle. It has to be set before
        // the limit takes effect.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit changes; the hard one is copied from the old values. An ordinary
        // process may raise its soft limit again up to the hard one, which the destructor relies
        // on.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes first and the handler second. In the other order there would be a moment
        // when a write beyond the limit could end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(RaytraceSnapshotFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.qrb"));
    writeBytes(path, "the old snapshot");
    RaytraceSnapshot big = twoPartSnapshot();
    // The three lists get the same length, as each vertex needs an entry in all of them. The
    // sample's triangles stay valid, for they use only vertices 0 to 3. At some 39 bytes a line
    // this makes about 780000 bytes, far beyond the limit of 4096, so the write fails partway and
    // not at the start.
    big.meshes[0].positions.assign(20000, Vec3{1234.5f, 2345.5f, 3456.5f});
    big.meshes[0].normals.assign(20000, Vec3{0, 0, 1});
    big.meshes[0].uvs.assign(20000, Vec2{0.25f, 0.75f});
    QString error;
    // Starts as true, so the check below can pass only through the result of the call.
    bool written = true;
    {
        // The limit holds for the whole process, so the block keeps it around the one write. The
        // checks come after it, when gtest may again write files of any size.
        const FileSizeLimit limit(4096);
        written = writeRaytraceSnapshot(big, path, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), QByteArray("the old snapshot"));
    // The half-written text must not stay behind under another name either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.qrb")});
}

} // namespace
} // namespace qv
