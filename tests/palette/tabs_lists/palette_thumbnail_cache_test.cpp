// The palette's thumbnail pictures: head pictures read directly, large part
// files through the engine's preview in the cache folder, the cache keyed by
// each file's own path and refreshed when the file changes, the error
// picture for a damaged file, and the row of slots a picture area holds.
#include "library_tree.h"

#include "core/services/asset_locator.h"
#include "library/palette_file_format.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/thumbnail_row.h"
#include "utf8_text.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLoggingCategory>

#include <ostream>

using namespace sora;

namespace {

/// A part file: its preview, then engine data brought to `total` bytes.
QByteArray partFile(int side, QColor colour, qint64 total)
{
    // The picture comes first and the filler only brings the file up to `total`; a picture already
    // that long is left whole, so a total of 0 gives a bare picture file. With 102401 the file is
    // exactly that many bytes, which the size-limit rows depend on.
    QByteArray bytes = LibraryBmp(side, side, colour);
    if (bytes.size() < total)
        bytes.append(QByteArray(total - bytes.size(), 'Q'));
    return bytes;
}

/// Collects the palette's warnings while alive.
class PaletteWarnings {
public:
    // The message handler is global to the process, so the one found here is kept and put back on
    // destruction. The collected lines are cleared because they are static and would otherwise
    // still hold those of an earlier test.
    PaletteWarnings() { s_lines.clear(); m_previous = qInstallMessageHandler(&handler); }
    ~PaletteWarnings() { qInstallMessageHandler(m_previous); }
    const QStringList &lines() const { return s_lines; }

private:
    // Qt takes a plain function pointer, so this has no object to write to and collects into the
    // static list. Messages that don't match are swallowed, not passed on to the previous handler.
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && QByteArray(context.category) == "soraberuta.palette")
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

class ThumbnailCacheTest : public testing::Test {
protected:
    // Must name the folder that defaultCacheFolder gives for the tree's temp folder, since
    // cacheFiles() counts there and not where the cache says it writes.
    QString cacheFolder() const { return tree.path(S("temp/palette-thumbnails")); }
    // A folder that was never created lists as empty, so this gives 0 when no preview has been
    // written.
    int cacheFiles() const { return int(QDir(cacheFolder()).entryList(QDir::Files).size()); }
    // The test pictures have one flat colour, so the middle pixel identifies them even after they
    // have been scaled down.
    static QColor centre(const QImage &image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

    // The order of these three matters: the cache's initialiser calls tree.path() and takes the
    // address of assets, so both must be constructed before it and destroyed after it.
    LibraryTree tree;
    AssetLocator assets;
    PaletteThumbnailCache cache{PaletteThumbnailCache::defaultCacheFolder(tree.path(S("temp"))), &assets};
};

struct SizeRow {
    const char *name;
    int format;
    qint64 length;
    bool throughEngine;
};
// googletest finds this by argument lookup and prints the row's name in a failure instead of its
// raw bytes.
void PrintTo(const SizeRow &row, std::ostream *os) { *os << row.name; }
class ThumbnailSizeLimit : public ThumbnailCacheTest, public testing::WithParamInterface<SizeRow> {};

TEST_P(ThumbnailSizeLimit, OnlyLargePartFilesGoThroughTheEngine)
{
    const SizeRow &row = GetParam();
    // The file name has no extension, so the format passed to picture() is all that tells the
    // cache what kind of file this is.
    const QString file = tree.file(S("lib/item"), partFile(32, Qt::red, row.length));
    const QImage image = cache.picture(file, row.format);
    EXPECT_EQ(centre(image), QColor(Qt::red));
    // The engine's write and the file in the folder are checked separately: a direct read must
    // leave both at 0, and one preview must raise both to exactly 1.
    EXPECT_EQ(cache.engineWriteCount(), row.throughEngine ? 1 : 0);
    EXPECT_EQ(cacheFiles(), row.throughEngine ? 1 : 0);
}

// The limit is inclusive: a part file of 102400 bytes is still read directly and one of 102401
// goes through the engine. Bitmaps and texture banks stay direct even at 200000. The names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ThumbnailSizeLimit,
    testing::Values(SizeRow{"qrmAtTheLimit", PaletteFileFormat::Qrm, 102400, false},
                    SizeRow{"qrmOneByteMore", PaletteFileFormat::Qrm, 102401, true},
                    SizeRow{"largeV3i", PaletteFileFormat::V3i, 200000, true},
                    SizeRow{"largeBitmapIsReadDirectly", PaletteFileFormat::Bitmap, 200000, false},
                    SizeRow{"largeBankIsReadDirectly", PaletteFileFormat::TextureBank, 200000, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ThumbnailCacheTest, ALargePartFilesPreviewIsWrittenOnceAndReadBackLater)
{
    const QString file = tree.file(S("lib/plant.qrm"), partFile(256, Qt::green, 300000));
    const QImage first = cache.picture(file, PaletteFileFormat::Qrm);
    // The source is 256 pixels a side, so this fails if the preview is handed on at full size.
    EXPECT_LE(std::max(first.width(), first.height()), 128);
    EXPECT_EQ(centre(first), QColor(Qt::green));
    // The repeat must be served from memory: the same picture, with the read count still at 1.
    EXPECT_EQ(cache.picture(file, PaletteFileFormat::Qrm), first);
    EXPECT_EQ(cache.readCount(), 1);

    // Another run's cache: the preview on disk serves without the engine.
    PaletteThumbnailCache later(cache.cacheFolder(), &assets);
    EXPECT_EQ(later.picture(file, PaletteFileFormat::Qrm), first);
    EXPECT_EQ(later.engineWriteCount(), 0);
}

// Two part files of one name in different folders keep their own previews.
TEST_F(ThumbnailCacheTest, TheCacheIsKeyedByEachFilesOwnPath)
{
    // Both files share name, length and format, so a key made from any of these would give the
    // second file the first one's picture.
    const QString red = tree.file(S("lib/chairs/chair.qrm"), partFile(64, Qt::red, 150000));
    const QString blue = tree.file(S("lib/chairs/office/chair.qrm"), partFile(64, Qt::blue, 150000));
    EXPECT_EQ(centre(cache.picture(red, PaletteFileFormat::Qrm)), QColor(Qt::red));
    EXPECT_EQ(centre(cache.picture(blue, PaletteFileFormat::Qrm)), QColor(Qt::blue));
    EXPECT_EQ(cacheFiles(), 2);
    EXPECT_NE(cache.cacheFileOf(red), cache.cacheFileOf(blue));
}

struct ChangeRow {
    const char *name;
    int format;
    // 0 leaves the bare picture, read directly; 200000 takes the path through the preview folder.
    qint64 length;
};
void PrintTo(const ChangeRow &row, std::ostream *os) { *os << row.name; }
class ThumbnailRefresh : public ThumbnailCacheTest, public testing::WithParamInterface<ChangeRow> {};

TEST_P(ThumbnailRefresh, AChangedFileIsShownAfresh)
{
    const ChangeRow &row = GetParam();
    const QString file = tree.file(S("lib/item"), partFile(64, Qt::red, row.length));
    EXPECT_EQ(centre(cache.picture(file, row.format)), QColor(Qt::red));

    // Same path and, for the large row, the same 200000 bytes, so the length can't reveal the
    // change.
    tree.file(S("lib/item"), partFile(64, Qt::yellow, row.length));
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Two writes in quick succession may get the same time stamp on a coarse file system. Setting
    // it a minute ahead makes the change certain to show. The file is opened ReadWrite because
    // setFileTime needs an open file and this mode doesn't truncate it.
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();

    EXPECT_EQ(centre(cache.picture(file, row.format)), QColor(Qt::yellow));
    // The small picture leaves 0 files and the part file 1; a count of 2 would mean the red
    // preview was kept beside the yellow one.
    EXPECT_LE(cacheFiles(), 1); // an outdated preview does not stay behind
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThumbnailRefresh,
                         testing::Values(ChangeRow{"smallPicture", PaletteFileFormat::Bitmap, 0},
                                         ChangeRow{"largePartFile", PaletteFileFormat::Qrm, 200000}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ThumbnailCacheTest, ACacheFileThatWentIsWrittenAgain)
{
    const QString file = tree.file(S("lib/big.v3i"), partFile(64, Qt::red, 150000));
    cache.picture(file, PaletteFileFormat::V3i);
    ASSERT_TRUE(QFile::remove(cache.cacheFileOf(file)));
    // Without this the second call could be answered from memory and would never notice the
    // missing file.
    cache.clearMemory();
    EXPECT_EQ(centre(cache.picture(file, PaletteFileFormat::V3i)), QColor(Qt::red));
    EXPECT_EQ(cache.engineWriteCount(), 2);
}

TEST_F(ThumbnailCacheTest, ACacheFolderThatCannotBeWrittenStillShowsThePreview)
{
    // A plain file stands where the cache's parent folder would have to be, so the folder can't be
    // created on any platform, whatever rights the test runs with.
    const QString blocker = tree.file(S("temp/not-a-folder"));
    PaletteThumbnailCache blocked(blocker + S("/thumbnails"), &assets);
    const QString file = tree.file(S("lib/big.qrm"), partFile(64, Qt::blue, 150000));
    EXPECT_EQ(centre(blocked.picture(file, PaletteFileFormat::Qrm)), QColor(Qt::blue));
}

struct DamageRow {
    const char *name;
    const char *file;
    QByteArray bytes;
    int format;
};
void PrintTo(const DamageRow &row, std::ostream *os) { *os << row.name; }
class ThumbnailDamage : public ThumbnailCacheTest, public testing::WithParamInterface<DamageRow> {};

TEST_P(ThumbnailDamage, ShowsTheErrorPictureAndLogsIt)
{
    const DamageRow &row = GetParam();
    const QString file = tree.file(S("lib/") + S(row.file), row.bytes);
    PaletteWarnings warnings;
    const QImage image = cache.picture(file, row.format);
    // Two null images compare equal, so without this check the next line would also pass if the
    // error picture itself failed to load.
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image, assets.image(S("bitmap/ErrImg.bmp")));
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(warnings.lines().size(), 1);
    EXPECT_TRUE(warnings.lines().front().contains(file));
}

// The rows fail at different places: unreadable bytes, no bytes, a picture cut off after 200
// bytes, and a part file above the size limit whose preview has to come through the engine.
INSTANTIATE_TEST_SUITE_P(
    Files, ThumbnailDamage,
    testing::Values(DamageRow{"garbage", "a.bmp", QByteArray("this is no picture"), PaletteFileFormat::Bitmap},
                    DamageRow{"empty", "b.mtb", QByteArray(), PaletteFileFormat::TextureBank},
                    DamageRow{"truncatedPart", "c.qrm", LibraryBmp(64, 64, Qt::red).left(200), PaletteFileFormat::Qrm},
                    DamageRow{"largePartWithoutPicture", "d.qrm", QByteArray(150000, 'x'), PaletteFileFormat::Qrm}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ThumbnailCacheTest, AFileThatIsGoneShowsTheErrorPicture)
{
    EXPECT_EQ(cache.picture(tree.path(S("lib/gone.bmp")), PaletteFileFormat::Bitmap), cache.errorPicture());
}

TEST_F(ThumbnailCacheTest, ADrawingHasNoPictureOfItsOwn)
{
    const QString file = tree.file(S("lib/plan.dxf"), QByteArray("0\nSECTION\n"));
    // A null image, not the error picture: a drawing is no failure.
    EXPECT_TRUE(cache.picture(file, PaletteFileFormat::Dxf).isNull());
}

// ---- the row of slots ----------------------------------------------------

struct RowCase {
    const char *name;
    int width;
    int first;
    int files;
    // In order: how many boxes fit, the index of the first file shown, and how many files are
    // shown.
    ThumbnailRowSpan span;
};
void PrintTo(const RowCase &row, std::ostream *os) { *os << row.name; }
class ThumbnailRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(ThumbnailRowTest, ShowsWhatFitsFromAWholeRow)
{
    const RowCase &row = GetParam();
    EXPECT_EQ(ThumbnailRow(row.width, 64, row.first, row.files), row.span);
}

// With boxes of 64, a width of 700 holds 10. First 7 is aligned down to 0; first 11 becomes 10,
// which leaves 12 - 10 = 2 files to show; first 40 lies past the 12 files and falls back to 0. A
// width of 60 holds no box, so the whole span is zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, ThumbnailRowTest,
    testing::Values(RowCase{"tenColumns", 700, 0, 12, {10, 0, 10}},
                    RowCase{"firstAlignedDown", 700, 7, 12, {10, 0, 10}},
                    RowCase{"lastRowPartlyFilled", 700, 11, 12, {10, 10, 2}},
                    RowCase{"firstBeyondTheList", 700, 40, 12, {10, 0, 10}},
                    RowCase{"emptyList", 700, 0, 0, {10, 0, 0}},
                    RowCase{"tooNarrowForOneBox", 60, 3, 12, {0, 0, 0}},
                    RowCase{"noArea", 0, 0, 12, {0, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
