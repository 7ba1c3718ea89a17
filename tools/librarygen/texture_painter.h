#pragma once
// Procedural pictures of the starter library: seamless texture tiles
// (bricks, siding, stone, roof tiles, slate, boards, tatami, floor tiles,
// carpet, plaster, lawn, gravel) and background pictures (sky, dusk,
// garden, night). The same name and arguments always give the same picture.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace sora::librarygen {

/// A `side` x `side` tile of `recipe` (one of texturePainterRecipes()) in the
/// colours `base` and `accent`, 24 bits per pixel, repeating without seams.
/// `seed` varies the random details. A null picture for an unknown recipe.
QImage paintTexture(const QString &recipe, int side, const QColor &base, const QColor &accent, quint32 seed);

/// A background picture of `recipe` (one of backgroundRecipes()), 24 bits per
/// pixel; a null picture for an unknown recipe.
QImage paintBackground(const QString &recipe, QSize size, quint32 seed);

/// A seed from a text (a file name), the same on every run and machine.
quint32 seedOf(const QString &text);

} // namespace sora::librarygen
