/*
 * Reads the rows of the help table and builds the small shortcut files that point to the pages; it
 * works on text and paths and opens no file itself.
 */
#include "helpgen/help_table.h"

#include <QDir>
#include <QFileInfo>

namespace sora::helpgen {

QList<HelpRow> ReadHelpTable(const QString &text, QStringList &problems)
{
    QList<HelpRow> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes tabs at the ends, so a row whose last cell is empty comes out one
        // cell short and is reported.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        HelpRow row;
        if (cells.first() == QLatin1String("page") && cells.size() == 5) {
            row = {HelpRow::Kind::Page, cells.at(1), cells.at(2), cells.at(3), cells.at(4)};
        } else if (cells.first() == QLatin1String("manual") && cells.size() == 4) {
            row = {HelpRow::Kind::Manual, QString(), cells.at(1), cells.at(2), cells.at(3)};
        } else {
            problems << QStringLiteral("line %1: neither a page nor a manual row").arg(i + 1);
            continue;
        }
        rows << row;
    }
    return rows;
}

QByteArray ShortcutText(const QString &shortcut, const QString &page)
{
    const QString folder = QFileInfo(shortcut).path();
    // For the shortcut links/a.url and the page web/a.html this gives ../web/a.html.
    const QString address = QDir(folder).relativeFilePath(page);
    return QByteArray("[InternetShortcut]\r\nURL=") + address.toUtf8() + QByteArray("\r\n");
}

} // namespace sora::helpgen
