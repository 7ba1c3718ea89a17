#pragma once
// A wall's single opening (none, a door or a window) as fractions of the
// wall's own size, and the elevation picture of the wall dialog: where the
// wall and its opening are drawn, the dimension chains, which edges a press
// grabs and what a drag does to the opening. Pure functions over values;
// the picture's coordinates are pixels, x to the right and y downwards.

#include "shapes/dimension_picture_layout.h"

#include <QLine>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace sora {

/// The opening's kind, the index of the dialog's type list.
enum WallOpeningType : int { NoOpening = 0, DoorOpening = 1, WindowOpening = 2 };

/// The values Qvi_GetWallParameter and Qvi_SetWallParameter exchange. The
/// fractions are of the wall's length X (width, left) and height Z
/// (height, sill); a door stands on the wall's bottom and ignores the sill.
struct WallParameters {
    int openingType = NoOpening;
    float width = 0;  ///< opening width / X
    float height = 0; ///< opening height / Z
    float left = 0;   ///< from the wall's left end to the opening / X
    float sill = 0;   ///< from the wall's bottom to the opening / Z
    int section = 0;  ///< the section switch, 0 or 1
    int offset = 0;   ///< the inner-wall offset switch, 0 or 1
    friend bool operator==(const WallParameters &, const WallParameters &) = default;
};

/// The opening becomes of kind `type` (0..2), as a choice in the type list
/// makes it: a door or window without a usable width gets half the wall,
/// centred; a door without a usable height two thirds of the wall, a window
/// half of it, centred; a window that becomes a door reaches up to where
/// the window's top was, and a door that becomes a window keeps its top.
/// The same kind again changes nothing.
void ChooseOpeningType(WallParameters &p, int type);

/// True when `p` has an opening whose width and height are the whole wall's
/// (within 1e-6): such a wall would have nothing left.
bool OpeningFillsWall(const WallParameters &p);

/// The opening's box in a picture whose wall box is `wall`.
struct OpeningBox {
    int oL = 0, oT = 0, oR = 0, oB = 0;
    friend bool operator==(const OpeningBox &, const OpeningBox &) = default;
};
OpeningBox OpeningBoxIn(const FittedBox &wall, const WallParameters &p);

/// A label of the picture, printed from its top-left corner.
struct PictureLabel {
    QPointF at;
    QString text;
    friend bool operator==(const PictureLabel &, const PictureLabel &) = default;
};

/// What the picture draws: the wall box (hatched), the opening box (wiped)
/// when there is an opening, then black lines and labels in drawing order.
struct WallPictureDrawing {
    FittedBox wall;
    std::optional<OpeningBox> opening;
    std::vector<QLine> lines;
    std::vector<PictureLabel> labels;
};

/// The size a label's text takes in the picture's font.
using TextMeasure = std::function<QSizeF(const QString &)>;

/// The picture of a wall `X` long and `Z` high with the opening of `p`:
/// the wall fitted into the layout's area, the opening's edges that lie
/// inside the wall, the wall's height line with its ticks and label on the
/// right, the opening's height chain (its height and sill) inside it, the
/// wall's width line with its label at the bottom and the opening's width
/// chain (its left distance above, its width below) over it. Lengths are
/// written with `lengthFormat`.
WallPictureDrawing DrawWallPicture(const DimensionPictureLayout &layout, float X, float Z, const WallParameters &p,
                                   const QString &lengthFormat, const TextMeasure &measure);

/// How close to an edge a press grabs it: 50 twips.
inline constexpr double kOpeningGrabDistance = 50.0 / 15.0;

/// What a press took hold of: per edge (left, right, bottom, top) 0 nothing,
/// 1 that edge, 2 the whole opening.
struct OpeningGrab {
    enum Edge { Left = 0, Right = 1, Bottom = 2, Top = 3 };
    std::array<int, 4> g{};
    friend bool operator==(const OpeningGrab &, const OpeningGrab &) = default;
};

/// The grab of a press at `at` on an opening of kind `openingType` drawn in
/// `box`: each edge within the grab distance; with none near, a press
/// strictly inside takes the whole opening (a door only sideways). A door's
/// bottom is never grabbed. Without an opening nothing is grabbed.
OpeningGrab GrabOpening(const OpeningBox &box, int openingType, QPointF at);

/// Drags the grabbed edges or the whole opening by `dx` of the wall's
/// length and `dy` of its height (positive downwards), keeping the opening
/// within the wall and never of negative size.
void DragOpening(WallParameters &p, const OpeningGrab &grab, float dx, float dy);

} // namespace sora
