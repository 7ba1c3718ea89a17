#pragma once
// Zip packages for tests and fuzz seeds, written and read with libzip:
// small workbooks made part by part, and the parts of a written one.

#include <QByteArray>
#include <QString>

#include <zip.h>

#include <map>
#include <optional>

namespace soratest {

/// Part name inside the package -> its bytes.
using PackageParts = std::map<QString, QByteArray>;

/// The zip file holding `parts` (deflated), or nothing when libzip fails.
inline std::optional<QByteArray> ZipOf(const PackageParts &parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return std::nullopt;
    zip_source_keep(buffer);
    zip_error_init(&error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(buffer);
        return std::nullopt;
    }
    for (const auto &[name, bytes] : parts) {
        zip_source_t *part = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!part || zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(part);
            zip_discard(archive);
            zip_source_free(buffer);
            return std::nullopt;
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    }
    QByteArray out;
    zip_stat_t stat;
    if (zip_source_open(buffer) == 0) {
        if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            out.resize(qsizetype(stat.size));
            zip_source_read(buffer, out.data(), stat.size);
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

/// Every part of the zip file at `path` as stored uncompressed; nothing when it cannot be read.
inline std::optional<PackageParts> PartsOf(const QString &path)
{
    int code = 0;
    zip_t *archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return std::nullopt;
    PackageParts parts;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !file) {
            zip_discard(archive);
            return std::nullopt;
        }
        QByteArray bytes(qsizetype(stat.size), '\0');
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        parts[QString::fromUtf8(stat.name)] = bytes;
    }
    zip_discard(archive);
    return parts;
}

/// The parts of a workbook with one worksheet per name in `sheets`, each
/// with `sheetXml` (a template of "%1" for the sheet's cells) and no shared strings.
inline PackageParts WorkbookParts(const std::map<QString, QByteArray> &sheets)
{
    PackageParts parts;
    QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    QByteArray book = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int n = 0;
    for (const auto &[name, xml] : sheets) {
        ++n;
        const QByteArray id = "rId" + QByteArray::number(n);
        const QByteArray part = "worksheets/sheet" + QByteArray::number(n) + ".xml";
        types += "<Override PartName=\"/xl/" + part
                 + "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        book += "<sheet name=\"" + name.toUtf8() + "\" sheetId=\"" + QByteArray::number(n) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id
                + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\""
                + part + "\"/>";
        parts[QStringLiteral("xl/") + QString::fromUtf8(part)] = xml;
    }
    parts[QStringLiteral("[Content_Types].xml")] = types + "</Types>";
    parts[QStringLiteral("xl/workbook.xml")] = book + "</sheets></workbook>";
    parts[QStringLiteral("xl/_rels/workbook.xml.rels")] = rels + "</Relationships>";
    parts[QStringLiteral("_rels/.rels")] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>";
    return parts;
}

/// A worksheet's XML around `sheetData` (the element itself included).
inline QByteArray WorksheetXml(const QByteArray &sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           + sheetData + "</worksheet>";
}

} // namespace soratest
