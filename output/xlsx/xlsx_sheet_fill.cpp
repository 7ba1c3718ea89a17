#include "output/xlsx/xlsx_sheet_fill.h"

#include "output/xlsx/xlsx_package.h"
#include "output/xlsx/zip_library.h"

#include <QFile>

#include <memory>

namespace sora {

namespace {

struct ZipCloser {
    void operator()(zip_t *archive) const { zipLibrary()->discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

std::optional<QByteArray> readPart(const ZipLibrary &zip, zip_t *archive, const QString &part)
{
    const QByteArray name = part.toUtf8();
    zip_stat_t stat;
    zip.statInit(&stat);
    if (zip.stat(archive, name.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || stat.size > zip_uint64_t(kMaxPackagePartSize))
        return std::nullopt;
    zip_file_t *file = zip.fopen(archive, name.constData(), 0);
    if (!file)
        return std::nullopt;
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const zip_int64_t n = zip.fread(file, bytes.data() + got, zip_uint64_t(bytes.size() - got));
        if (n <= 0)
            break;
        got += qsizetype(n);
    }
    // One byte more than the directory says means the entry lies about its size.
    char extra = 0;
    const bool longer = got == bytes.size() && zip.fread(file, &extra, 1) > 0;
    zip.fclose(file);
    if (got != bytes.size() || longer)
        return std::nullopt;
    return bytes;
}

SheetFillPlan plan(const ZipLibrary &zip, zip_t *archive, const QString &sheetName,
                   const std::vector<SheetValue> &values)
{
    const PackagePartReader read = [&zip, archive](const QString &part) { return readPart(zip, archive, part); };
    SheetFillPlan out;
    const std::optional<QString> part = WorksheetPart(read, sheetName);
    if (!part) {
        // A package with a workbook but without that sheet is told apart from no workbook at all.
        out.result = WorkbookPart(read) ? SheetFillResult::NoSuchSheet : SheetFillResult::NotAWorkbook;
        return out;
    }
    const std::optional<QByteArray> xml = read(*part);
    const std::optional<QByteArray> written = xml ? WriteSheetValues(*xml, values) : std::nullopt;
    if (!written) {
        out.result = SheetFillResult::SheetUnreadable;
        return out;
    }
    return {SheetFillResult::Filled, *part, *written};
}

} // namespace

bool IsLegacyWorkbook(const QByteArray &head) { return head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

SheetFillPlan PlanSheetFill(const QByteArray &package, const QString &sheetName, const std::vector<SheetValue> &values)
{
    if (IsLegacyWorkbook(package))
        return {SheetFillResult::LegacyWorkbook, {}, {}};
    const ZipLibrary *zip = zipLibrary();
    if (!zip)
        return {SheetFillResult::CopyNotWritten, {}, {}};
    zip_error_t error;
    zip->errorInit(&error);
    zip_source_t *source = zip->sourceBufferCreate(package.constData(), zip_uint64_t(package.size()), 0, &error);
    zip->errorFini(&error);
    if (!source)
        return {};
    zip->errorInit(&error);
    Archive archive(zip->openFromSource(source, ZIP_RDONLY, &error));
    zip->errorFini(&error);
    if (!archive) {
        zip->sourceFree(source);
        return {};
    }
    return plan(*zip, archive.get(), sheetName, values);
}

SheetFillResult FillSheetCopy(const QString &templatePath, const QString &copyPath, const QString &sheetName,
                              const std::vector<SheetValue> &values)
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
    if (QFile::exists(copyPath) || !QFile::copy(templatePath, copyPath))
        return SheetFillResult::CopyNotWritten;
    // The copy is a file of ours: whatever goes wrong from here takes it away again.
    QFile::setPermissions(copyPath, QFile::permissions(copyPath) | QFileDevice::WriteOwner);
    const auto fail = [&](SheetFillResult result) {
        QFile::remove(copyPath);
        return result;
    };
    int code = 0;
    Archive archive(zip->open(QFile::encodeName(copyPath).constData(), 0, &code));
    if (!archive)
        return fail(SheetFillResult::NotAWorkbook);
    SheetFillPlan filled = plan(*zip, archive.get(), sheetName, values);
    if (filled.result != SheetFillResult::Filled)
        return fail(filled.result);
    const QByteArray name = filled.part.toUtf8();
    const zip_int64_t index = zip->nameLocate(archive.get(), name.constData(), 0);
    // The buffer stays ours until the archive is written: libzip reads it at close.
    zip_source_t *content = zip->sourceBuffer(archive.get(), filled.xml.constData(), zip_uint64_t(filled.xml.size()), 0);
    if (index < 0 || !content)
        return fail(SheetFillResult::CopyNotWritten);
    if (zip->fileReplace(archive.get(), zip_uint64_t(index), content, ZIP_FL_ENC_UTF_8) != 0) {
        zip->sourceFree(content);
        return fail(SheetFillResult::CopyNotWritten);
    }
    zip_t *open = archive.release();
    if (zip->close(open) != 0) {
        zip->discard(open);
        return fail(SheetFillResult::CopyNotWritten);
    }
    return SheetFillResult::Filled;
}

} // namespace sora
