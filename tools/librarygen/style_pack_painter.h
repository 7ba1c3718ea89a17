#pragma once
// The pictures of the starter library's style packs: a whole look of a house
// (its outside, or a room inside) in a few colours, which the style-pack
// palettes show in boxes of 109 x 70 pixels. The same arguments always give
// the same picture.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace sora::librarygen {

/// The colours of a style pack: walls, the roof outside or the floor inside,
/// and the accent of doors, window frames and furniture.
struct StylePackColours {
    QColor wall, trim, accent;
};

/// A `size` picture of `recipe` (one of stylePackRecipes(): the outside
/// recipes gable, flat and hipped, the inside ones western and japanese) in
/// `colours`, 24 bits per pixel; a null picture for an unknown recipe.
QImage paintStylePack(const QString &recipe, QSize size, const StylePackColours &colours);

} // namespace sora::librarygen
