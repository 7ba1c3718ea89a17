/*
 * Asks the desktop's command-line tools which program handles .xlsx files and lets them open one.
 */
#include "output/spreadsheet_desktop.h"

#include <QProcess>
#include <QStandardPaths>

namespace sora {

QString SpreadsheetDesktop::defaultProgram()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kXlsxMimeType)});
    // Blocks the caller for up to ten seconds. A command that did not start, timed out, crashed or
    // reported an error counts as no default program.
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

bool SpreadsheetDesktop::open(const QString &file)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !xdgOpen.isEmpty() && QProcess::startDetached(xdgOpen, {file});
}

} // namespace sora
