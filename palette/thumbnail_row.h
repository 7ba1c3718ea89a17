#pragma once
// Which files of the current list the palette's one row of thumbnails shows,
// and where each thumbnail, its name and the selection frame go.

#include <QRect>
#include <QSize>

namespace sora {

/// The span of the list a row shows.
struct ThumbnailRowSpan {
    int columns = 0; ///< slots across the area
    int first = 0;   ///< list position shown in slot 0
    int count = 0;   ///< slots filled
    friend bool operator==(const ThumbnailRowSpan &, const ThumbnailRowSpan &) = default;
};

/// The row of an area `areaWidth` pixels wide with boxes `boxWidth` wide
/// (3 pixels apart, 2 of margin) over a list of `fileCount` files, starting
/// at `firstShown` aligned down to a whole row; a first shown file beyond the
/// list starts at 0. An area too narrow for one box has no columns and
/// shows no slots.
ThumbnailRowSpan ThumbnailRow(int areaWidth, int boxWidth, int firstShown, int fileCount);

/// A picture fitted into a box, keeping its aspect ratio.
struct FittedPicture {
    int x = 0; ///< offset inside the box
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const FittedPicture &, const FittedPicture &) = default;
};

/// FitImageToBox: a relatively tall picture fills the box's height and is
/// centred across; a relatively wide one fills its width and sits at the
/// top. Sizes are rounded to the nearest pixel, halves to even. A picture
/// without area (a side of 0 or less) is shown as the whole box.
FittedPicture FitImageToBox(int boxWidth, int boxHeight, int width, int height);

/// Where the row's cells lie in the picture area: boxes `box` with a name
/// `labelHeight` high above each (0: no names, as for the style packs),
/// spread evenly across the area.
class ThumbnailLayout {
public:
    /// `bottomPanel`: the palette panel lies along the window's bottom
    /// (PalettePosition 1): the row sits 2 pixels below the area's top;
    /// otherwise it is centred in the area's height.
    ThumbnailLayout(QSize area, QSize box, int labelHeight, bool bottomPanel = true);

    int columns() const { return m_columns; }
    int horizontalGap() const { return m_hgap; }
    int verticalGap() const { return m_vgap; }
    QSize box() const { return m_box; }

    /// The box of slot `slot` (the picture fitted inside it).
    QRect boxRect(int slot) const;
    /// The name above slot `slot`: one pixel in from the box, the box's
    /// width, `labelHeight` high; empty without names.
    QRect labelRect(int slot) const;
    /// The picture of slot `slot`, `picture` pixels large, fitted into its box.
    QRect pictureRect(int slot, QSize picture) const;
    /// The selection frame of slot `slot`: one pixel outside its picture on
    /// every side.
    QRect selectionFrame(int slot, QSize picture) const;

private:
    QSize m_box;
    int m_labelHeight = 0;
    int m_columns = 0;
    int m_hgap = 0;
    int m_vgap = 0;
};

} // namespace sora
