/*
 * Puts values into one worksheet of an .xlsx package through libzip, either as a plan held in
 * memory or in a fresh copy of a template on disk. Both entry points turn away legacy workbooks,
 * then open an archive and hand it to plan(), which finds the sheet's part, unpacks it with
 * readPart() and has WriteSheetValues build the new XML. FillSheetCopy then swaps that XML into
 * the copy. Nothing reaches the disk copy until the archive is closed, so the planned XML must
 * live until then.
 */
#include "core/basics/new_file_mode.h"
#include "output/xlsx/xlsx_sheet_fill.h"

#include "output/xlsx/xlsx_package.h"
#include "output/xlsx/zip_library.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace sora {

namespace {

// Discarding drops pending changes instead of writing them, so an early return never alters the
// file. The table is not checked for null here: an Archive is made only after zipLibrary() has
// succeeded.
struct ZipCloser {
    void operator()(zip_t *archive) const { zipLibrary()->discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

/// Why a part could not be read.
enum class PartFailure { None, Unreadable, TooLarge, Stopped };

std::optional<QByteArray> readPart(const ZipLibrary &zip, zip_t *archive, const QString &part,
                                   qint64 limit = kMaxPackagePartSize, const SheetProgress &progress = {},
                                   PartFailure *failure = nullptr)
{
    PartFailure ignored;
    PartFailure &why = failure ? *failure : ignored;
    // Set first, so that each plain return below reports Unreadable; only the last line sets None.
    why = PartFailure::Unreadable;
    const QByteArray name = part.toUtf8();
    zip_stat_t stat;
    zip.statInit(&stat);
    if (zip.stat(archive, name.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    // Compared before the buffer is allocated, so an entry's stated size cannot force a huge
    // allocation.
    if (stat.size > zip_uint64_t(limit)) {
        why = PartFailure::TooLarge;
        return std::nullopt;
    }
    zip_file_t *file = zip.fopen(archive, name.constData(), 0);
    if (!file)
        return std::nullopt;
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        // In blocks, so that a large part can be followed and stopped.
        const qsizetype block = std::min<qsizetype>(bytes.size() - got, 1 << 20);
        const zip_int64_t n = zip.fread(file, bytes.data() + got, zip_uint64_t(block));
        // Zero is the end of the entry and a negative value an error; either leaves `got` short,
        // which the check after the loop refuses.
        if (n <= 0)
            break;
        got += qsizetype(n);
        if (progress && !progress(got, bytes.size())) {
            zip.fclose(file);
            why = PartFailure::Stopped;
            return std::nullopt;
        }
    }
    // One byte more than the directory says means the entry lies about its size.
    char extra = 0;
    const bool longer = got == bytes.size() && zip.fread(file, &extra, 1) > 0;
    zip.fclose(file);
    if (got != bytes.size() || longer)
        return std::nullopt;
    why = PartFailure::None;
    return bytes;
}

SheetFillPlan plan(const ZipLibrary &zip, zip_t *archive, const QString &sheetName,
                   const std::vector<SheetValue> &values, const SheetProgress &progress)
{
    const PackagePartReader read = [&zip, archive](const QString &part) { return readPart(zip, archive, part); };
    SheetFillPlan out;
    const std::optional<QString> part = WorksheetPart(read, sheetName);
    if (!part) {
        // A package with a workbook but without that sheet is told apart from no workbook at all.
        out.result = WorkbookPart(read) ? SheetFillResult::NoSuchSheet : SheetFillResult::NotAWorkbook;
        return out;
    }
    // The sheet is unpacked (the first half of the work) and read (the second).
    bool stopped = false;
    // Maps each step onto half of one scale: with a total of 100 and 50 done, unpacking reports 50
    // of 200 and reading 150 of 200. An empty total counts as 1, so the reported total is never
    // zero.
    const auto half = [&](int which) -> SheetProgress {
        if (!progress)
            return {};
        return [&, which](qint64 done, qint64 total) {
            const qint64 whole = std::max<qint64>(total, 1);
            stopped = !progress(which * whole + done, 2 * whole);
            return !stopped;
        };
    };
    PartFailure failure = PartFailure::None;
    const std::optional<QByteArray> xml = readPart(zip, archive, *part, kMaxTemplateSheetSize, half(0), &failure);
    if (!xml) {
        out.result = failure == PartFailure::TooLarge ? SheetFillResult::SheetTooLarge
                   : failure == PartFailure::Stopped  ? SheetFillResult::Stopped
                                                      : SheetFillResult::SheetUnreadable;
        return out;
    }
    const std::optional<QByteArray> written = WriteSheetValues(*xml, values, half(1));
    if (!written) {
        // WriteSheetValues returns nothing for a stop as well as for a bad sheet; the flag set by
        // the progress callback tells them apart.
        out.result = stopped ? SheetFillResult::Stopped : SheetFillResult::SheetUnreadable;
        return out;
    }
    return {SheetFillResult::Filled, *part, *written};
}

} // namespace

bool IsLegacyWorkbook(const QByteArray &head) { return head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

SheetFillPlan PlanSheetFill(const QByteArray &package, const QString &sheetName, const std::vector<SheetValue> &values,
                            const SheetProgress &progress)
{
    if (IsLegacyWorkbook(package))
        return {SheetFillResult::LegacyWorkbook, {}, {}};
    const ZipLibrary *zip = zipLibrary();
    if (!zip)
        return {SheetFillResult::CopyNotWritten, {}, {}};
    zip_error_t error;
    zip->errorInit(&error);
    // The 0 leaves the buffer with the caller: `package` is read in place and outlives the
    // archive, which ends with this function.
    zip_source_t *source = zip->sourceBufferCreate(package.constData(), zip_uint64_t(package.size()), 0, &error);
    zip->errorFini(&error);
    if (!source)
        return {};
    zip->errorInit(&error);
    Archive archive(zip->openFromSource(source, ZIP_RDONLY, &error));
    zip->errorFini(&error);
    if (!archive) {
        // A successful open takes over the source; after a failed one it is still ours to free.
        zip->sourceFree(source);
        return {};
    }
    return plan(*zip, archive.get(), sheetName, values, progress);
}

SheetFillResult FillSheetCopy(const QString &templatePath, const QString &copyPath, const QString &sheetName,
                              const std::vector<SheetValue> &values, const SheetProgress &progress)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        return SheetFillResult::NotAWorkbook;
    const QByteArray head = source.read(8);
    source.close();
    if (IsLegacyWorkbook(head))
        return SheetFillResult::LegacyWorkbook;
    const ZipLibrary *zip = zipLibrary();
    if (!zip)
        return SheetFillResult::CopyNotWritten;
    // Returns without fail(): a file already at `copyPath` is not ours and must not be removed.
    if (QFile::exists(copyPath) || !QFile::copy(templatePath, copyPath))
        return SheetFillResult::CopyNotWritten;
    // The copy is a file of ours: whatever goes wrong from here takes it away
    // again. It is the user's new workbook, whatever the template's mode.
    GiveNewFileMode(copyPath);
    const auto fail = [&](SheetFillResult result) {
        QFile::remove(copyPath);
        return result;
    };
    int code = 0;
    // Without the create flag, a file that is no zip fails to open instead of becoming a new
    // archive.
    Archive archive(zip->open(QFile::encodeName(copyPath).constData(), 0, &code));
    if (!archive)
        return fail(SheetFillResult::NotAWorkbook);
    SheetFillPlan filled = plan(*zip, archive.get(), sheetName, values, progress);
    if (filled.result != SheetFillResult::Filled)
        return fail(filled.result);
    const QByteArray name = filled.part.toUtf8();
    const zip_int64_t index = zip->nameLocate(archive.get(), name.constData(), 0);
    // The buffer stays ours until the archive is written: libzip reads it at close.
    zip_source_t *content = zip->sourceBuffer(archive.get(), filled.xml.constData(), zip_uint64_t(filled.xml.size()), 0);
    if (index < 0 || !content)
        return fail(SheetFillResult::CopyNotWritten);
    if (zip->fileReplace(archive.get(), zip_uint64_t(index), content, ZIP_FL_ENC_UTF_8) != 0) {
        // The archive owns the source only once the replacement succeeds.
        zip->sourceFree(content);
        return fail(SheetFillResult::CopyNotWritten);
    }
    // A successful close frees the archive, so the smart pointer must let go first or it would be
    // freed twice. A failed close leaves it allocated, hence the discard.
    zip_t *open = archive.release();
    if (zip->close(open) != 0) {
        zip->discard(open);
        return fail(SheetFillResult::CopyNotWritten);
    }
    return SheetFillResult::Filled;
}

} // namespace sora
