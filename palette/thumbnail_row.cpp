/*
 * Works out which files one row of thumbnails shows and where each cell goes, by arithmetic alone.
 * ThumbnailLayout takes its column count from ThumbnailRow, so span and geometry agree for the
 * same area and box width. The rectangles build on each other: boxRect places a slot, pictureRect
 * fits the picture into it and selectionFrame surrounds that, and a null box passes through as a
 * null rectangle.
 */
#include "palette/thumbnail_row.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

/// The nearest whole number, halves to even.
int nearest(double x) { return int(std::nearbyint(x)); }

} // namespace

ThumbnailRowSpan ThumbnailRow(int areaWidth, int boxWidth, int firstShown, int fileCount)
{
    ThumbnailRowSpan span;
    // The divisor below must be positive; a box width of -3 would divide by zero.
    if (boxWidth + 3 <= 0)
        return span;
    span.columns = std::max((areaWidth - 2) / (boxWidth + 3), 0);
    if (span.columns == 0 || fileCount <= 0)
        return span;
    const int first = firstShown > fileCount - 1 || firstShown < 0 ? 0 : firstShown;
    // Integer division aligns down to a row start: with 5 columns, file 7 gives 5, and of 8 files
    // the row then holds 3.
    span.first = first / span.columns * span.columns;
    span.count = std::min(span.columns, fileCount - span.first);
    return span;
}

FittedPicture FitImageToBox(int boxWidth, int boxHeight, int width, int height)
{
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {0, 0, std::max(boxWidth, 0), std::max(boxHeight, 0)};
    const double a = double(width) / boxWidth;
    const double b = double(height) / boxHeight;
    FittedPicture fit;
    if (b >= a) {
        // A 50 by 100 picture in a 96 by 96 box becomes 48 wide, with x at 24.
        fit.width = nearest(double(boxHeight) * width / height);
        fit.height = boxHeight;
        fit.x = nearest((boxWidth - fit.width) / 2.0);
    } else {
        fit.width = boxWidth;
        fit.height = nearest(double(boxWidth) * height / width);
    }
    return fit;
}

ThumbnailLayout::ThumbnailLayout(QSize area, QSize box, int labelHeight, bool bottomPanel)
    : m_box(box), m_labelHeight(std::max(labelHeight, 0))
{
    m_columns = ThumbnailRow(area.width(), box.width(), 0, 1).columns;
    // Gaps also stand at both ends, hence one more than the columns: area 500 and box 96 give 5
    // columns and a gap of 3.
    if (m_columns > 0)
        m_hgap = nearest(double(area.width() - m_columns * box.width() - 2) / (m_columns + 1));
    // One row: at the bottom of the window it hangs 2 pixels below the top.
    m_vgap = bottomPanel ? 2 : nearest((area.height() - (box.height() + m_labelHeight)) / 2.0);
}

QRect ThumbnailLayout::boxRect(int slot) const
{
    if (m_columns <= 0 || slot < 0)
        return {};
    const int column = slot % m_columns;
    const int row = slot / m_columns;
    const int left = m_hgap + column * (m_box.width() + m_hgap);
    // The label height is added once more because the first row's label also needs room above its
    // box.
    const int top = row * (m_box.height() + m_vgap + m_labelHeight) + m_vgap + m_labelHeight;
    return QRect(left, top, m_box.width(), m_box.height());
}

QRect ThumbnailLayout::labelRect(int slot) const
{
    const QRect box = boxRect(slot);
    if (box.isNull() || m_labelHeight == 0)
        return {};
    return QRect(box.left() + 1, box.top() - m_labelHeight, m_box.width(), m_labelHeight);
}

QRect ThumbnailLayout::pictureRect(int slot, QSize picture) const
{
    const QRect box = boxRect(slot);
    if (box.isNull())
        return {};
    const FittedPicture fit = FitImageToBox(m_box.width(), m_box.height(), picture.width(), picture.height());
    return QRect(box.left() + fit.x, box.top() + fit.y, fit.width, fit.height);
}

QRect ThumbnailLayout::selectionFrame(int slot, QSize picture) const
{
    const QRect shown = pictureRect(slot, picture);
    return shown.isNull() ? QRect() : shown.adjusted(-1, -1, 1, 1);
}

} // namespace sora
