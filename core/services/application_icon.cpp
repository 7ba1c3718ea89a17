/*
 * Builds the program's icon from the desktop theme with the share folders' pictures as fallback,
 * and sets it on the application. The fallback is gathered on every call, before the theme is
 * asked.
 */
#include "core/services/application_icon.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace sora {

namespace {

/// The installed theme pictures beside the share folders, largest first.
QIcon sharedPictures(const AssetLocator &assets)
{
    QIcon icon;
    static constexpr int sizes[] = {256, 128, 64, 48, 32, 24, 22, 16};
    for (const QString &root : assets.roots()) {
        const QDir icons(root + QStringLiteral("/../icons/hicolor"));
        for (const int size : sizes) {
            // Size 48 gives "48x48/apps/soraberuta.png": the first arg() fills both %1 places.
            const QString picture =
                icons.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(QLatin1String(ApplicationIconName)));
            // The icon has to stay null until a real picture is found, since the test below
            // decides whether the next root is tried.
            if (QFileInfo(picture).isFile())
                icon.addFile(QDir::cleanPath(picture), QSize(size, size));
        }
        if (!icon.isNull())
            return icon;
    }
    const QString shipped = assets.find(QStringLiteral("bitmap/zelv2004.ico"));
    if (!shipped.isEmpty())
        icon.addFile(shipped);
    return icon;
}

} // namespace

QIcon ApplicationIcon(const AssetLocator &assets)
{
    return QIcon::fromTheme(QLatin1String(ApplicationIconName), sharedPictures(assets));
}

bool SetApplicationIcon(const AssetLocator &assets)
{
    const QIcon icon = ApplicationIcon(assets);
    if (icon.isNull())
        return false;
    QApplication::setWindowIcon(icon);
    return true;
}

} // namespace sora
