// What the engine tells of files it does not load: the head picture's facts,
// thumbnails, a document's comment; and its small switches and records the
// file browser reads.

#include "bank_fixture.h"

#include "engine/api/api_fixture.h"
#include "io/byte_io.h"
#include "io/scene_file.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened and an empty file both come back as an empty array, so a caller
// that must tell them apart has to check for the file itself.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly empties an existing file first, so a loop can reuse one probe name for
// contents of different lengths. The file is flushed and closed when f goes out of scope, before
// the caller hands the path to the engine. A failed ASSERT leaves this helper but not the test
// that called it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// One flat colour is enough here: scaling a flat picture does not change its colour, so the
// thumbnail test can compare a pixel exactly.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 160, 90));
    return image;
}

class FileFacts : public EngineTest {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it has to be called by hand, and first, before
        // a test touches the engine.
        EngineTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    // The names go through UTF-8 because some tests use Japanese file names.
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    /// Saves the open scene as a document with a preview of the given size; its data offset.
    int saveDocument(const char *name, QSize preview, const QString &comment)
    {
        const QString file = path(name);
        // The order matters: the preview must be on disk before its size can be asked, and that
        // size is then handed to Qvi_SaveFile as the place where the document's data begin. The
        // failures are EXPECTs because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(picture(preview.width(), preview.height()).save(file, "BMP"));
        int w = 0, h = 0, bits = 0, size = 0;
        EXPECT_EQ(Qvi_GetBmpSize(file, w, h, bits, size), 0);
        QString c = comment;
        EXPECT_EQ(Qvi_SaveFile(0, file, c, size, 0), 0);
        return size;
    }

    QTemporaryDir m_dir;
};

} // namespace

// ---------------------------------------------------------------- Qvi_GetBmpSize

TEST_F(FileFacts, BmpSizeOfABankIsItsPicture)
{
    const QString bank = path("bank.mtb");
    ASSERT_TRUE(qv::writeTextureBank(bank, sampleBank()));
    int w = 0, h = 0, bits = 0, size = 0;
    ASSERT_EQ(Qvi_GetBmpSize(bank, w, h, bits, size), 0);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(bits, 24);
    // A BMP keeps its own length in bytes 2 to 5, and the size reported must be that field. The
    // temporary array lives to the end of the whole expression, so the pointer into it stays valid
    // while it is read.
    EXPECT_EQ(size, int(qv::ByteReader(readAll(bank).constData() + 2, 4).u32()));
    // The bank's own data follow the picture, so the file is longer than the picture it starts
    // with.
    EXPECT_LT(size, readAll(bank).size());
}

TEST_F(FileFacts, BmpSizeClearsItsOutputsForAFileWithoutAReadablePicture)
{
    ASSERT_TRUE(picture(30, 20).save(path("good.bmp"), "BMP"));
    const QByteArray good = readAll(path("good.bmp"));
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Overwrites a field in a copy of the good file and keeps the length, since as many bytes go
    // in as come out. In a BMP header the width is at 18, the height at 22 and the bit count at
    // 28; the last has two bytes, hence the width argument.
    auto patched = [&](qsizetype at, std::uint32_t value, int width = 4) {
        QByteArray b = good;
        QByteArray field;
        qv::ByteWriter(field).u32(value);
        b.replace(at, width, field.left(width));
        return b;
    };
    // A 30-pixel row at 24 bits takes 90 bytes, padded to 92, and there are 20 of them. With ten
    // bytes gone the last row is incomplete, yet the header's length agrees with the file, so only
    // a check of the rows themselves can refuse it.
    QByteArray shortRows = good.left(good.size() - 10); // header's size field made to match
    {
        QByteArray field;
        qv::ByteWriter(field).u32(std::uint32_t(shortRows.size()));
        shortRows.replace(2, 4, field);
    }
    const Case cases[] = {
        {"cut short, header claiming more", good.left(good.size() - 10)},
        {"pixel rows beyond the picture", shortRows},
        {"width 0", patched(18, 0)},
        {"height 0", patched(22, 0)},
        {"unknown bit count", patched(28, 7, 2)},
        {"rows too large to count", [&] {
             // Width and height are both 2147483647, about 4.6e18 pixels. At three bytes each the
             // product passes even a signed 64-bit number, so a plain multiplication could wrap
             // round to a size that looks possible.
             QByteArray b = patched(18, 0x7fffffff);
             QByteArray field;
             qv::ByteWriter(field).u32(0x7fffffff);
             return b.replace(22, 4, field);
         }()},
        {"not a picture", QByteArray("SORAQV3D and more text than a header")},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path("probe.qrm"), c.bytes);
        // The outputs start at 7, so a zero afterwards shows that the failing call wrote it.
        int w = 7, h = 7, bits = 7, size = 7;
        EXPECT_NE(Qvi_GetBmpSize(path("probe.qrm"), w, h, bits, size), 0);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(bits, 0);
        EXPECT_EQ(size, 0);
    }
    int w = 7, h = 7, bits = 7, size = 7;
    EXPECT_NE(Qvi_GetBmpSize(path("missing.bmp"), w, h, bits, size), 0);
    EXPECT_EQ(w + h + bits + size, 0);
}

// ---------------------------------------------------------------- Qvi_SaveThumbnail

TEST_F(FileFacts, ThumbnailFitsTheSquareAndKeepsProportions)
{
    addCuboidPart(0, {0, 0, 0});
    saveDocument("house.qrm", {300, 150}, QStringLiteral("家"));
    ASSERT_TRUE(picture(500, 250).save(path("wide.bmp"), "BMP"));
    ASSERT_TRUE(picture(50, 30).save(path("small.bmp"), "BMP"));
    qv::TextureBank bank = sampleBank();
    // A picture taller than it is wide makes the height the side that meets the limit.
    bank.picture = picture(400, 800);
    ASSERT_TRUE(qv::writeTextureBank(path("tall.mtb"), bank));

    struct Row {
        const char *file;
        QSize thumbnail;
    };
    // The longer side becomes 128 and the other follows: 300 by 150 gives 128 by 64, and 400 by
    // 800 gives 64 by 128.
    const Row rows[] = {
        {"house.qrm", {128, 64}},
        {"wide.bmp", {128, 64}},
        {"tall.mtb", {64, 128}},
        {"small.bmp", {50, 30}}, // never enlarged
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        // The rows share one target, so from the second row on the call also has to replace an
        // earlier thumbnail.
        const QString thumb = path("~qrimg0.BMP");
        ASSERT_EQ(Qvi_SaveThumbnail(path(row.file), thumb), 0);
        int w = 0, h = 0, bits = 0, size = 0;
        ASSERT_EQ(Qvi_GetBmpSize(thumb, w, h, bits, size), 0);
        EXPECT_EQ(QSize(w, h), row.thumbnail);
        EXPECT_EQ(bits, 24);
        EXPECT_EQ(size, readAll(thumb).size());
        EXPECT_EQ(QImage(thumb).pixelColor(w / 2, h / 2), QColor(30, 160, 90));
    }
}

TEST_F(FileFacts, ThumbnailFailuresLeaveTheTargetAlone)
{
    ASSERT_TRUE(picture(300, 100).save(path("big.bmp"), "BMP"));
    const QByteArray big = readAll(path("big.bmp"));
    // Half the file keeps a whole header but lacks pixel rows, so the failure comes from the data
    // and not from the file type.
    writeAll(path("cut.bmp"), big.left(big.size() / 2));
    writeAll(path("text.qrm"), "not a picture at all");
    const QString thumb = path("thumb.bmp");
    writeAll(thumb, "earlier");

    for (const char *name : {"cut.bmp", "text.qrm", "missing.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(Qvi_SaveThumbnail(path(name), thumb), 0);
        EXPECT_EQ(readAll(thumb), "earlier");
    }
    // Here the source is good and the target cannot be created, the opposite of the cases above.
    EXPECT_LT(Qvi_SaveThumbnail(path("big.bmp"), path("no/such/folder/thumb.bmp")), 0);
    // The four are big.bmp, cut.bmp, text.qrm and thumb.bmp; missing.bmp was never written.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 4) << "no temporary file is left";
}

// ---------------------------------------------------------------- Qvi_GetFileComment

TEST_F(FileFacts, CommentOfASavedDocument)
{
    addCuboidPart(0, {0, 0, 0});
    const QString comment = QStringLiteral("二階建て　南向きの家\n庭付き");
    const int offset = saveDocument("南の家.qrm", {64, 48}, comment);
    QString title, read = QStringLiteral("stale");
    ASSERT_EQ(Qvi_GetFileComment(path("南の家.qrm"), offset, title, read), 0);
    EXPECT_EQ(read, comment);
    // The title is the file's name without folder and extension.
    EXPECT_EQ(title, QStringLiteral("南の家"));
}

TEST_F(FileFacts, CommentIsReadWithoutTheRestOfTheFile)
{
    addCuboidPart(0, {0, 0, 0});
    const int offset = saveDocument("house.qrm", {64, 48}, QStringLiteral("コメント"));
    // Spoil the last chunk's checksum: loading fails, the comment is still there.
    QByteArray bytes = readAll(path("house.qrm"));
    // XOR with a value other than zero is certain to change the byte, whatever it was.
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x5a);
    writeAll(path("house.qrm"), bytes);
    QString c, flagsComment;
    int flags = 0;
    // The load has to fail first; otherwise the comment read below would prove nothing about a
    // damaged file.
    ASSERT_LT(Qvi_LoadFile(-1, path("house.qrm"), flagsComment, offset, flags), 0);
    QString title;
    EXPECT_EQ(Qvi_GetFileComment(path("house.qrm"), offset, title, c), 0);
    EXPECT_EQ(c, QStringLiteral("コメント"));
}

TEST_F(FileFacts, CommentOfAnUnreadableFileIsEmpty)
{
    const int offset = saveDocument("house.qrm", {64, 48}, QStringLiteral("コメント"));
    const QByteArray good = readAll(path("house.qrm"));
    // The INFO chunk is the first: header (20 bytes), then tag, length, payload.
    QByteArray badCrc = good;
    // The tag and the length take four bytes each, so this is the first payload byte, 28 bytes
    // into the document. The stored checksum stays as it was and no longer matches.
    badCrc[offset + 20 + 8] = char(badCrc[offset + 20 + 8] ^ 1);
    QByteArray newer = good;
    newer[offset + 8] = char(qv::kSceneFileVersion + 1);
    struct Case {
        const char *name;
        QByteArray bytes;
        int offset;
    };
    // The second row ends 30 bytes into the document, two bytes into the INFO payload. In the last
    // row the offset equals the file's length, so there is nothing left to read there.
    const Case cases[] = {
        {"cut in the header", good.left(offset + 10), offset},
        {"cut in the comment", good.left(offset + 20 + 10), offset},
        {"checksum", badCrc, offset},
        {"newer version", newer, offset},
        {"wrong data offset", good, offset - 1},
        {"offset past the end", good, int(good.size()) + 1},
        {"negative offset", good, -1},
        {"a plain picture", good.left(offset), offset},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path("probe.qrm"), c.bytes);
        QString title, comment = QStringLiteral("stale");
        EXPECT_NE(Qvi_GetFileComment(path("probe.qrm"), c.offset, title, comment), 0);
        EXPECT_TRUE(comment.isEmpty());
    }
    QString title, comment = QStringLiteral("stale");
    EXPECT_NE(Qvi_GetFileComment(path("missing.qrm"), offset, title, comment), 0);
    EXPECT_TRUE(comment.isEmpty());
}

// ---------------------------------------------------------------- switches and records

TEST_F(FileFacts, MessageSwitchAnswersThePreviousSetting)
{
    // Two equal calls in a row show that the answer is the old setting and not the new one. The
    // last call leaves the switch at 1, as the test found it.
    EXPECT_EQ(Qvi_SetMessageSwitch(0), 1);
    EXPECT_EQ(Qvi_SetMessageSwitch(0), 0);
    EXPECT_EQ(Qvi_SetMessageSwitch(1), 0);
    EXPECT_EQ(Qvi_SetMessageSwitch(1), 1);
}

TEST_F(FileFacts, BackgroundRecordOfTheScene)
{
    int useImage = 9, fitMode = 9;
    QString name = QStringLiteral("stale");
    ASSERT_EQ(Qvi_GetBackInfo(useImage, fitMode, name), 0);
    EXPECT_EQ(useImage, 0);
    EXPECT_EQ(fitMode, 0);
    EXPECT_TRUE(name.isEmpty());

    // The record is set directly in the scene, so the second reading tests the getter alone.
    qv::engine().scene().backgroundImage = {1, 2, QStringLiteral("空.bmp")};
    ASSERT_EQ(Qvi_GetBackInfo(useImage, fitMode, name), 0);
    EXPECT_EQ(useImage, 1);
    EXPECT_EQ(fitMode, 2);
    EXPECT_EQ(name, QStringLiteral("空.bmp"));
}
