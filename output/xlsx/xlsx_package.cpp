#include "output/xlsx/xlsx_package.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace sora {

namespace {

struct Relationship {
    QString id, type, target;
    bool external = false;
};

std::vector<Relationship> relationshipsOf(const QByteArray &xml)
{
    std::vector<Relationship> out;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        out.push_back({a.value(QStringLiteral("Id")).toString(), a.value(QStringLiteral("Type")).toString(),
                       a.value(QStringLiteral("Target")).toString(),
                       a.value(QStringLiteral("TargetMode")) == u"External"});
    }
    if (reader.hasError())
        return {};
    return out;
}

/// The relationships part of `part`: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString relationshipsPartOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

std::optional<QString> ResolvePartTarget(const QString &source, const QString &target)
{
    if (target.isEmpty())
        return std::nullopt;
    QString joined = target.startsWith(u'/') ? target.mid(1) : source.left(source.lastIndexOf(u'/') + 1) + target;
    QStringList parts;
    for (const QString &piece : joined.split(u'/')) {
        if (piece.isEmpty() || piece == u".")
            continue;
        if (piece == u"..") {
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
            continue;
        }
        parts << piece;
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(u'/');
}

std::optional<QString> WorkbookPart(const PackagePartReader &read)
{
    // The workbook: the package's "officeDocument" relationship (transitional
    // or strict), else where every writer puts it.
    QString workbook = QStringLiteral("xl/workbook.xml");
    if (const std::optional<QByteArray> rels = read(QStringLiteral("_rels/.rels")))
        for (const Relationship &r : relationshipsOf(*rels))
            if (!r.external && r.type.endsWith(QStringLiteral("/officeDocument")))
                if (const std::optional<QString> part = ResolvePartTarget(QStringLiteral("/"), r.target))
                    workbook = *part;
    if (!read(workbook))
        return std::nullopt;
    return workbook;
}

std::optional<QString> WorksheetPart(const PackagePartReader &read, const QString &sheetName)
{
    const std::optional<QString> workbookPart = WorkbookPart(read);
    if (!workbookPart)
        return std::nullopt;
    const QString &workbook = *workbookPart;
    const std::optional<QByteArray> workbookXml = read(workbook);
    if (!workbookXml)
        return std::nullopt;

    QString exact, folded;
    QXmlStreamReader reader(*workbookXml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"sheet")
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QString name = a.value(QStringLiteral("name")).toString();
        QString id;
        for (const QXmlStreamAttribute &attribute : a)
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                id = attribute.value().toString();
        if (name == sheetName && exact.isEmpty())
            exact = id;
        else if (name.compare(sheetName, Qt::CaseInsensitive) == 0 && folded.isEmpty())
            folded = id;
    }
    if (reader.hasError())
        return std::nullopt;
    const QString id = exact.isEmpty() ? folded : exact;
    if (id.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> rels = read(relationshipsPartOf(workbook));
    if (!rels)
        return std::nullopt;
    for (const Relationship &r : relationshipsOf(*rels))
        if (r.id == id && !r.external && r.type.endsWith(QStringLiteral("/worksheet")))
            return ResolvePartTarget(workbook, r.target);
    return std::nullopt;
}

} // namespace sora
