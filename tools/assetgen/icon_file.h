#pragma once
// Windows icon (.ico) and cursor (.cur) containers. Images below 256 pixels
// are stored as 32-bit DIBs with an AND mask, 256-pixel images as PNG, as
// current icon files do; both load with Qt's ICO reader.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>

namespace sora::assetgen {

/// An .ico file holding `images` (square, 1..256 pixels, in the order given).
QByteArray encodeIco(const QList<QImage> &images);

/// A .cur file holding `image` (1..256 pixels) with its click point `hotspot`.
QByteArray encodeCur(const QImage &image, QPoint hotspot);

} // namespace sora::assetgen
