/*
 * Renders the scene to an image by way of two files, a snapshot written by the engine and a bitmap
 * drawn from it; any step that fails ends the call with a null image.
 */
#include "output/snapshot_render.h"

#include "output/output_file.h"

#include "qvi.h"

#include <QTemporaryDir>

namespace sora {

QImage RenderPerspectiveSnapshot(const QString &tempFolder, int level, QSize snapshotSize, QSize imageSize,
                                 const std::function<void()> &snapshotWritten)
{
    QTemporaryDir dir(OutputWorkFolderPattern(tempFolder, QStringLiteral("render")));
    if (!dir.isValid())
        return {};
    const QString snapshot = dir.filePath(QStringLiteral("scene.qrb"));
    const QString picture = dir.filePath(QStringLiteral("scene.bmp"));
    if (Qvi_RaytraceFileOut(level, snapshot, snapshotSize.width(), snapshotSize.height()) != 0)
        return {};
    if (snapshotWritten)
        snapshotWritten();
    int useImage = 0, fitMode = 0, colour = 0;
    QString backPicture;
    Qvi_GetBackInfo(useImage, fitMode, backPicture);
    Qvi_GetBackColor(3, colour);
    if (useImage == 0)
        backPicture.clear();
    // The lowest byte is red: 0x336699 gives red 153, green 102 and blue 51.
    const int red = colour & 0xff, green = (colour & 0xff00) / 256, blue = (colour & 0xff0000) / 65536;
    if (Qvi_SaveImageByZBuffer(snapshot, picture, imageSize.width(), imageSize.height(), 0, red, green, blue,
                               backPicture, 1)
        != 0)
        return {};
    // The pixels are loaded here, before the destructor of dir removes the folder with the bitmap
    // in it.
    QImage image(picture);
    // A picture that could not be read has size 0 x 0 and is caught here too.
    if (image.size() != imageSize)
        return {};
    return image;
}

} // namespace sora
