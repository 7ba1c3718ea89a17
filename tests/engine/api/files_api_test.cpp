/*
 * Saves scenes to files in a temporary folder and reads them back, either as the open document
 * (parent -1) or under a part. A file may begin with a BMP preview, and the document's data then
 * starts at the preview's byte size, so the same offset has to go to both the save and the load.
 * The tests for damaged files alter the saved bytes, mending the chunk checksums where a later
 * check is to be reached, and then compare the scene's revision and part counts to show that a
 * failed load changed nothing. The rest covers files without a preview, paths that do not exist,
 * picture sizes and textures whose image is not found.
 */
#include "api_fixture.h"
#include "file_bytes.h"

#include "io/byte_io.h"
#include "io/scene_file.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

/// Writes a small BMP preview to `path` and answers its byte size.
int writePreview(const QString &path)
{
    QImage preview(32, 24, QImage::Format_RGB32);
    preview.fill(Qt::white);
    if (!preview.save(path, "BMP"))
        return -1;
    // The size read back from the BMP itself becomes the offset at which the document is written,
    // directly after the picture. -1 means that the preview could not be written or read.
    int w = 0, h = 0, bits = 0, size = 0;
    return Qvi_GetBmpSize(path, w, h, bits, size) == 0 ? size : -1;
}

/// Saves the open scene below `level` as a file with a preview; its data offset.
int saveWithPreview(const QString &path, int level, const QString &comment, int flags)
{
    // The preview must be on disk before the save, which is told to put its data at this offset. A
    // later load of the file needs the returned number.
    const int offset = writePreview(path);
    // The save takes the comment by non-const reference, so it gets a copy.
    QString c = comment;
    EXPECT_EQ(Qvi_SaveFile(level, path, c, offset, flags), 0);
    return offset;
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed assert leaves this helper only, not the test that called it. The file is closed
    // when `f` goes out of scope, so the bytes are on disk before the next read.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

/// `bytes` (a document without a preview) with the checksum of every chunk
/// made right, as the document fuzz target replays its inputs.
QByteArray withRightChecksums(QByteArray bytes)
{
    // Reads a little-endian number: the bytes 10 01 00 00 (hex) give 0x110, or 272. The step
    // through uint8_t keeps a byte of 0x80 or more from being sign-extended and filling the upper
    // bits with ones.
    const auto u32At = [&](qsizetype i) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= std::uint32_t(std::uint8_t(bytes[i + k])) << (8 * k);
        return qsizetype(v);
    };
    // A chunk is a 4-byte tag, a 4-byte length, the payload and a 4-byte checksum, which is 12
    // bytes around the payload. A chunk at 20 with a length of 100 is followed by the next at 132.
    for (qsizetype at = 20; at + 8 <= bytes.size();) { // chunks follow a 20-byte header
        const qsizetype length = u32At(at + 4);
        // A length that runs past the end stops the walk, so the checksum is never written outside
        // the array; what follows stays as it was.
        if (length > bytes.size() - at - 12)
            break;
        // The checksum covers the payload alone, not the tag or the length, and is stored with its
        // low byte first.
        std::uint32_t crc = qv::crc32(bytes.constData() + at + 8, std::size_t(length));
        for (int k = 0; k < 4; ++k, crc >>= 8)
            bytes[at + 8 + length + k] = char(crc & 0xff);
        at += 12 + length;
    }
    return bytes;
}

} // namespace

// The scene the tests start from: a house below the root with two children, a wall and a twin that
// shows the wall's own model group at another place. The sharing lets the round trip check that
// one group does not become two.
class FilesApi : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        house = Qvi_CreateChildParts(0);
        // The name has a bar and Japanese characters, so the round trip also shows that both
        // survive the file.
        QString name = QStringLiteral("家|1階");
        Qvi_SetPartsName(house, name);
        wall = addCuboidPart(house, {0, 0, 1250}, {4000, 150, 2500});
        twin = Qvi_CreateChildParts(house);
        Qvi_AddModel(twin, Qvi_GetPartsModelIndex(wall));
        // A location and a turn unlike the wall's, so that the twin's placement can be told from
        // its neighbour's after a load.
        Vector3 loc{0, 3000, 1250}, rot{0, 0, 90}, size{1, 1, 1};
        Qvi_SetPartsOffset(twin, loc, rot, size);
    }
    // The names are UTF-8 literals, some of them Japanese, hence the explicit conversion.
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    int house = -1, wall = -1, twin = -1;
};

TEST_F(FilesApi, DocumentRoundTripThroughTheInterface)
{
    const QString file = path("家.qrm");
    const int offset = saveWithPreview(file, 0, QStringLiteral("コメント"), 1);
    ASSERT_GT(offset, 0);

    qv::engine().reset();
    QString comment;
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, file, comment, offset, flags), 0);
    EXPECT_EQ(comment, QStringLiteral("コメント"));
    EXPECT_EQ(flags, 1);
    ASSERT_EQ(Qvi_GetChildPartsNum(0), 1);
    // Parts are looked up from the root again and not by the fixture's indices, so the check rests
    // on the tree that was read.
    const int h = Qvi_GetChildPartsIndex(0, 0);
    QString name;
    Qvi_GetPartsName(h, name);
    EXPECT_EQ(name, QStringLiteral("家|1階"));
    ASSERT_EQ(Qvi_GetChildPartsNum(h), 2);
    const int a = Qvi_GetChildPartsIndex(h, 0), b = Qvi_GetChildPartsIndex(h, 1);
    EXPECT_EQ(Qvi_GetPartsModelIndex(a), Qvi_GetPartsModelIndex(b)) << "the shared group stays shared";
    Vector3 loc, rot, size;
    Qvi_GetPartsOffset(b, loc, rot, size);
    expectVec(loc, {0, 3000, 1250});
    expectVec(rot, {0, 0, 90});
}

TEST_F(FilesApi, PartFileIsReadUnderTheGivenParent)
{
    const QString file = path("wall.v3i");
    const int offset = saveWithPreview(file, house, {}, 0);
    const int target = Qvi_CreateChildParts(0);
    QString comment;
    int flags = 0;
    // Read under a part, the file gives the index of the new part, which is above 0; opened as the
    // document it gives 0.
    const int read = Qvi_LoadFile(target, file, comment, offset, flags);
    ASSERT_GT(read, 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(read), target);
    EXPECT_EQ(Qvi_GetChildPartsNum(read), 2);
    EXPECT_EQ(Qvi_GetChildPartsNum(house), 2) << "the original stays as it was";
}

// One name for a root: a new document's root is "ルート"; a document read
// under a part brings its root with the name it was written with, except the
// "root" earlier versions gave every root, which reads as "ルート".
TEST_F(FilesApi, OneNameForARootAndTheOldDefaultNameReadsAsIt)
{
    qv::engine().reset();
    QString name;
    Qvi_GetPartsName(0, name);
    EXPECT_EQ(name, QStringLiteral("ルート")) << "a new document";

    // Just the exact text "root" is replaced. "Root" with a capital stays, as does an ordinary
    // name such as "Chair".
    const struct {
        const char *written, *read;
    } cases[] = {{"root", "ルート"}, {"ルート", "ルート"}, {"Chair", "Chair"}, {"Root", "Root"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        // Each case starts from a new scene, as the one before it ended with its own file open.
        // The file name is used again and overwritten.
        qv::engine().reset();
        addCuboidPart(0, {0, 0, 500}, {800, 800, 1000});
        QString written = QString::fromUtf8(c.written);
        Qvi_SetPartsName(0, written);
        const QString file = path("sofa1.qrm");
        const int offset = saveWithPreview(file, 0, {}, 0);

        qv::engine().reset();
        QString comment;
        int flags = 0;
        const int read = Qvi_LoadFile(0, file, comment, offset, flags);
        ASSERT_GT(read, 0);
        Qvi_GetPartsName(read, name);
        EXPECT_EQ(name, QString::fromUtf8(c.read)) << "read under a part";
        // The same file opened as the document: its root is now part 0, and the old name must be
        // replaced on this path too.
        ASSERT_EQ(Qvi_LoadFile(-1, file, comment, offset, flags), 0);
        Qvi_GetPartsName(0, name);
        EXPECT_EQ(name, QString::fromUtf8(c.read)) << "opened as the document";
    }
}

struct DocumentDamage {
    const char *name;
    // Gets the whole file and the offset where the document begins, so a case can leave the
    // preview whole and damage only what follows it.
    std::function<QByteArray(const QByteArray &, int offset)> apply;
};

class FilesApiDamaged : public FilesApi, public testing::WithParamInterface<DocumentDamage> {};

TEST_P(FilesApiDamaged, FailsAndKeepsTheOpenScene)
{
    const QString good = path("good.qrm");
    const int offset = saveWithPreview(good, 0, {}, 0);
    const QString bad = path("bad.qrm");
    writeAll(bad, GetParam().apply(readAll(good), offset));

    // Taken after the save and before both loads. An equal revision afterwards means that neither
    // load, as the document or under a part, touched the scene.
    const auto revision = qv::engine().scene().revision();
    // A text the file does not hold, to show that a failed load leaves the caller's comment alone
    // as well.
    QString comment = QStringLiteral("unchanged");
    int flags = 0;
    EXPECT_LT(Qvi_LoadFile(-1, bad, comment, offset, flags), 0);
    EXPECT_LT(Qvi_LoadFile(house, bad, comment, offset, flags), 0);
    EXPECT_EQ(qv::engine().scene().revision(), revision) << "nothing of the open scene changed";
    EXPECT_EQ(Qvi_GetChildPartsNum(house), 2);
    EXPECT_EQ(comment, QStringLiteral("unchanged"));
}

// Offsets count from the document's start: byte 0 belongs to the magic, byte 8 to the version, and
// a cut at 10 falls inside the 20-byte header. The flipped byte lies two thirds into the document;
// an xor with 0x5a changes whatever value is there.
INSTANTIATE_TEST_SUITE_P(
    Files, FilesApiDamaged,
    testing::Values(
        DocumentDamage{"empty", [](const QByteArray &, int) { return QByteArray(); }},
        DocumentDamage{"preview_only", [](const QByteArray &b, int o) { return b.left(o); }},
        DocumentDamage{"cut_in_header", [](const QByteArray &b, int o) { return b.left(o + 10); }},
        DocumentDamage{"cut_in_the_middle", [](const QByteArray &b, int o) { return b.left(o + (b.size() - o) / 2); }},
        DocumentDamage{"cut_before_the_end", [](const QByteArray &b, int) { return b.left(b.size() - 3); }},
        DocumentDamage{"wrong_magic", [](const QByteArray &b, int o) { QByteArray c = b; c[o] = 'X'; return c; }},
        DocumentDamage{"newer_version", [](const QByteArray &b, int o) { QByteArray c = b; c[o + 8] = char(99); return c; }},
        DocumentDamage{"flipped_byte", [](const QByteArray &b, int o) { QByteArray c = b; c[o + (b.size() - o) * 2 / 3] ^= 0x5a; return c; }},
        DocumentDamage{"garbage_after_the_preview", [](const QByteArray &b, int o) { return b.left(o) + QByteArray(500, '\xee'); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Found by fuzzing: shapes of about 1.66e35 mm. The views fitted to them
// were infinite and the saved document could not be opened again; now the
// file itself is refused.
TEST_F(FilesApi, DocumentWithHugeShapesFailsAndKeepsTheOpenScene)
{
    const QString file = path("huge.qrm");
    // The checksums are made right first, so that the refusal comes from the size limit and not
    // from a checksum that does not match.
    writeAll(file, withRightChecksums(readAll(QStringLiteral(FUZZ_REGRESSIONS "/fuzz_document/saved-view-not-finite.qrm"))));
    const int offset = 0; // the input has no preview
    QString error;
    // The reader is called directly because the flat function gives only a status, while the error
    // text shows which check refused the file.
    EXPECT_FALSE(qv::readSceneFile(file, offset, &error));
    EXPECT_TRUE(error.contains(QLatin1String("a location, size or scale is beyond 1000000000 mm")))
        << error.toStdString();
    const auto revision = qv::engine().scene().revision();
    QString comment;
    int flags = 0;
    EXPECT_LT(Qvi_LoadFile(-1, file, comment, offset, flags), 0);
    EXPECT_LT(Qvi_LoadFile(house, file, comment, offset, flags), 0);
    EXPECT_EQ(qv::engine().scene().revision(), revision);
    EXPECT_EQ(Qvi_GetChildPartsNum(house), 2);
}

/// The file with the payload of its `tag` chunk changed by `edit` (at a
/// payload offset) and its checksum made to match again.
QByteArray editChunk(QByteArray bytes, int dataOffset, const char *tag,
                     const std::function<void(QByteArray &payload)> &edit)
{
    // The search starts at the document, so the same four letters inside the preview's pixels
    // cannot be taken for the tag. The first chunk with that tag is the one changed.
    const qsizetype at = bytes.indexOf(tag, dataOffset);
    const auto u32At = [&](qsizetype i) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= std::uint32_t(std::uint8_t(bytes[i + k])) << (8 * k);
        return v;
    };
    const qsizetype length = u32At(at + 4);
    QByteArray payload = bytes.mid(at + 8, length);
    // The edit must keep the payload's length: the length field is not rewritten, and the new
    // checksum goes where the old length puts it.
    edit(payload);
    const std::uint32_t crc = qv::crc32(payload.constData(), std::size_t(payload.size()));
    bytes.replace(at + 8, length, payload);
    for (int k = 0; k < 4; ++k)
        bytes[at + 8 + length + k] = char((crc >> (8 * k)) & 0xff);
    return bytes;
}

TEST_F(FilesApi, ShapeWithTheParametersOfAnotherTypeFailsAndKeepsTheOpenScene)
{
    // A cylinder saved, then relabelled a sphere: its record is a cylinder's.
    const int model = Qvi_GetPartsModelIndex(wall);
    const int shape = Qvi_CreateShape(model, int(qv::ShapeType::Cylinder));
    ASSERT_GE(shape, 0);
    // A name that is easy to find in the payload, used below to locate this shape's record.
    QString marker = QStringLiteral("MARK");
    Qvi_SetShapeName(model, shape, marker);
    const QString good = path("good.qrm");
    const int offset = saveWithPreview(good, 0, {}, 0);
    const QByteArray bad = editChunk(readAll(good), offset, "MODL", [](QByteArray &payload) {
        // The type code stands 8 bytes before the name's text. The asserts make sure that the
        // marker was found (a miss gives -1) and that the byte there really is the cylinder's code
        // before it is replaced.
        const qsizetype name = payload.indexOf("MARK");
        ASSERT_GT(name, 8);
        ASSERT_EQ(payload[name - 8], char(qv::ShapeType::Cylinder));
        payload[name - 8] = char(qv::ShapeType::Sphere);
    });
    writeAll(path("bad.qrm"), bad);

    const auto revision = qv::engine().scene().revision();
    // The part count would show a part left behind by the load under the house.
    const int parts = Qvi_GetPartsNum();
    QString comment;
    int flags = 0;
    EXPECT_LT(Qvi_LoadFile(-1, path("bad.qrm"), comment, offset, flags), 0);
    EXPECT_LT(Qvi_LoadFile(house, path("bad.qrm"), comment, offset, flags), 0);
    EXPECT_EQ(qv::engine().scene().revision(), revision);
    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_EQ(Qvi_GetShapeType(model, shape), int(qv::ShapeType::Cylinder));
    // The sound file still reads.
    EXPECT_EQ(Qvi_LoadFile(-1, good, comment, offset, flags), 0);
    // The good file differs from the refused one only in the type byte and the checksum, so its
    // loading shows that the relabelled type was the cause.
    EXPECT_EQ(Qvi_GetShapeType(model, shape), int(qv::ShapeType::Cylinder));
}

TEST_F(FilesApi, MissingFileFails)
{
    QString comment;
    int flags = 0;
    EXPECT_LT(Qvi_LoadFile(-1, path("nowhere.qrm"), comment, 0, flags), 0);
    // Left without values, since only the returned status is looked at.
    int w, h, b, s;
    EXPECT_NE(Qvi_GetBmpSize(path("nowhere.qrm"), w, h, b, s), 0);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
}

TEST_F(FilesApi, FileWithoutPreviewRoundTrips)
{
    const QString file = path("auto.qrm");
    QString comment;
    // With an offset of 0 the document starts at the first byte and no picture has to exist
    // beforehand. The flags go in as 3 and must come back as 3.
    ASSERT_EQ(Qvi_SaveFile(0, file, comment, 0, 3), 0);
    qv::engine().reset();
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, file, comment, 0, flags), 0);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
}

TEST_F(FilesApi, SaveIntoAMissingFolderFails)
{
    QString comment;
    EXPECT_NE(Qvi_SaveFile(0, path("no/such/folder/x.qrm"), comment, 0, 0), 0);
}

TEST_F(FilesApi, BmpSizeReportsThePicture)
{
    const QString file = path("p.bmp");
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(file, "BMP"));
    int w = 0, h = 0, b = 0, s = 0;
    ASSERT_EQ(Qvi_GetBmpSize(file, w, h, b, s), 0);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    // The size is that of the whole file, headers included, which is what lets the preview helper
    // use it as the document's offset.
    EXPECT_EQ(s, QFile(file).size());
}

TEST_F(FilesApi, MissingTexturesAreListedAfterALoad)
{
    QTemporaryDir images;
    const QString image = images.filePath("wood.png");
    QImage(8, 8, QImage::Format_RGB32).save(image, "PNG");
    // The texture is named without a folder, so it is found only through this search path.
    Qvi_SetSearchPath(0, 0, images.path());
    const int t = Qvi_CreateTexture(QStringLiteral("wood.png"));
    ASSERT_GE(t, 0);
    EXPECT_LT(Qvi_CreateTexture(QStringLiteral("nothing.png")), 0);
    // Gives the texture to the first shape of the wall's group, so that the saved document refers
    // to it.
    Qvi_SetShapeTexture(Qvi_GetPartsModelIndex(wall), 0, t);
    const QString file = path("tex.qrm");
    const int offset = saveWithPreview(file, 0, {}, 0);

    qv::engine().reset(); // the image's folder is no longer searched
    QString comment, missing;
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, file, comment, offset, flags), 0);
    // The texture keeps its index though its image was not found. It is the only one missing, so
    // asking for the next gives -1, and so does asking for the first once the list is cleared.
    EXPECT_EQ(Qvi_GetUnloadedImageTop(missing), t);
    EXPECT_EQ(missing, QStringLiteral("wood.png"));
    EXPECT_EQ(Qvi_GetUnloadedImageNext(missing), -1);
    Qvi_ClearUnloadedTexture(0);
    EXPECT_EQ(Qvi_GetUnloadedImageTop(missing), -1);
}
