#pragma once
// Which files of the current list the palette's one row of thumbnails shows.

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

} // namespace sora
