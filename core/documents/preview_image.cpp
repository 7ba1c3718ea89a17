/*
 * Draws the perspective pane and shrinks it to a small picture for the head of a file.
 * RenderPreviewImage picks the size, draws, falls back to white if need be and thins the result.
 */
#include "core/documents/preview_image.h"

#include "qvi.h"

#include <cmath>

namespace sora {

int PreviewThinningFactor(int width, int height)
{
    const double larger = std::max(width, height) / 100.0;
    return int(std::nearbyint(larger)); // the default rounding mode: halves to even
}

QImage ThinPreview(const QImage &image)
{
    const int factor = PreviewThinningFactor(image.width(), image.height());
    // Catches a factor of 0 as well, which must not reach the divisions below.
    if (factor < 2)
        return image;
    // An 800 x 600 image has factor 8 and becomes 100 x 75. The lower bound of 1 keeps a very thin
    // image from getting a side of 0.
    return image.scaled(std::max(1, image.width() / factor), std::max(1, image.height() / factor),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize PreviewRenderSize(const QSize &paneSize)
{
    if (paneSize.width() >= 10 && paneSize.height() >= 10)
        return paneSize;
    return {320, 240};
}

QImage RenderPreviewImage(const QSize &paneSize)
{
    const QSize size = PreviewRenderSize(paneSize);
    QImage image = Qvi_RenderPaneImage(3, size.width(), size.height());
    if (image.isNull()) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    return ThinPreview(image.convertToFormat(QImage::Format_RGB32));
}

} // namespace sora
