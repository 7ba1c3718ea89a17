#include "window_caption.h"

namespace sora {

QString CaptionDocumentName(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("新規");
    if (path.size() < 50)
        return path;
    // The tail starts at the first separator among the last 31 characters;
    // without one it is the last character alone.
    qsizetype i = path.size() - 31;
    while (i < path.size() - 1 && path[i] != QLatin1Char('/') && path[i] != QLatin1Char('\\'))
        ++i;
    return path.left(3) + QStringLiteral("...") + path.mid(i);
}

QString MainWindowCaption(const QString &title, const QString &path, int documentModified, int startMode)
{
    QString caption = title + QStringLiteral("  －［") + CaptionDocumentName(path);
    caption += (documentModified > 0 && startMode == 0) ? QStringLiteral("（変更）］") : QStringLiteral("］");
    if (startMode == 1)
        caption += QStringLiteral(" ＜ウォークスルー専用モード＞");
    else if (startMode == 2)
        caption += QStringLiteral(" ＜ウォークスルー起動モード＞");
    return caption;
}

} // namespace sora
