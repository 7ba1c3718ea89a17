/*
 * Turns the path of a shortcut file into a page URL, or into the reason it cannot be followed.
 * ReadInternetShortcut loads the text, has InternetShortcutAddress pick out the address and makes
 * a URL of it. The result carries a problem value, which InternetShortcutProblemText puts into
 * words for the user.
 */
#include "core/services/internet_shortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sora {

QString InternetShortcutAddress(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Settled over the whole text before the loop, so that a URL line above the first header of a
    // sectioned text is not taken.
    const bool sectioned = std::any_of(lines.begin(), lines.end(),
                                       [](const QString &line) { return line.trimmed().startsWith(QLatin1Char('[')); });
    bool inSection = !sectioned;
    for (QString line : lines) {
        line = line.trimmed(); // also the CR of a CRLF line end
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        // The first equals sign splits the line, so "URL=page?a=b" gives "page?a=b" whole.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) != 0)
            continue;
        // The first URL line ends the search even when its value is empty; a later one is not
        // tried.
        return line.mid(equals + 1).trimmed();
    }
    return {};
}

InternetShortcut ReadInternetShortcut(const QString &path)
{
    InternetShortcut out;
    const QFileInfo info(path);
    if (!info.isFile()) {
        out.problem = InternetShortcut::Problem::Missing;
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.problem = InternetShortcut::Problem::Unreadable;
        return out;
    }
    // A shortcut is a few lines; anything beyond is not read.
    QString text = QString::fromUtf8(file.read(64 * 1024));
    // Left in front, the mark would keep the first line from being recognised as a header or as a
    // URL line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QString address = InternetShortcutAddress(text);
    if (address.isEmpty()) {
        out.problem = InternetShortcut::Problem::NoAddress;
        return out;
    }
    const QUrl url(address);
    // For a shortcut in /disc/docs, "../index.html" has no scheme and becomes /disc/index.html.
    if (url.scheme().size() > 1) {
        out.page = url;
    } else {
        // No scheme (a one-letter one is a drive): a page beside the shortcut.
        out.page = QUrl::fromLocalFile(QDir::cleanPath(info.absoluteDir().absoluteFilePath(address)));
    }
    if (!out.page.isValid())
        out.problem = InternetShortcut::Problem::NoAddress;
    return out;
}

QString InternetShortcutProblemText(const InternetShortcut &shortcut, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    switch (shortcut.problem) {
    case InternetShortcut::Problem::None: return {};
    case InternetShortcut::Problem::Missing:
        return QStringLiteral("ページのショートカット「%1」が見つからないため、ページを開けません。\n%2").arg(name, path);
    case InternetShortcut::Problem::Unreadable:
        return QStringLiteral("ページのショートカット「%1」を読めないため、ページを開けません。\n%2").arg(name, path);
    case InternetShortcut::Problem::NoAddress:
        return QStringLiteral("ページのショートカット「%1」にページのアドレス（URL=）がないため、ページを開けません。\n%2")
            .arg(name, path);
    }
    return {};
}

} // namespace sora
