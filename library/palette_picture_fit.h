#pragma once
// Where the palette-file dialogs (part and texture properties, rename) put a
// file's picture: in a square box, shrunk to fit when it is larger, centred
// across its longer side.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace sora {

/// The rectangle of `picture` shown in a `box` × `box` pixel square whose
/// top left is `origin`. A picture wider than high keeps `origin`'s left and
/// is centred vertically; any other keeps `origin`'s top and is centred
/// horizontally. A picture whose longer side exceeds `box` is scaled down,
/// proportions kept, so that side becomes `box`; `*stretched` (when given)
/// tells whether it was. An empty picture gives an empty rectangle at `origin`.
QRect FitPictureInBox(QSize picture, int box, QPoint origin, bool *stretched = nullptr);

} // namespace sora
