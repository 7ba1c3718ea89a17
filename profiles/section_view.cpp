/*
 * Keeps the part of the profile plane that is visible and converts between it, the picture's
 * pixels, the grid and the scroll bars. ViewLeft and ViewTop are its upper left corner; ViewHeight
 * is negative because y grows upward while pixels grow downward, and ViewHalf is half the width.
 * Methods that resize the view must change these values together. Shp_SetScrollBars works out the
 * bars from the view, while the two Change methods move the view from a bar's value; fitting and
 * zooming leave the bars alone, so the caller runs Shp_SetScrollBars after them.
 */
#include "profiles/section_view.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr int kGridLines = 40;
constexpr double kAxisTolerance = 1e-5;
constexpr int kScrollEndGrowth = 10;

/// The nearest whole number (halves to even) within the scroll bars' 16-bit range.
int scrollNumber(double value)
{
    // NaN would pass through std::clamp, and converting it to int is undefined. Infinities are
    // caught by the clamp below.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}

/// The bar's ends widened to hold `value`, which becomes its value.
void placeOnBar(SectionScrollBar &bar, int value)
{
    // `first` is the upper end of the bar and `last` the lower one.
    if (value > bar.first)
        bar.first = value;
    if (value < bar.last)
        bar.last = value;
    bar.value = value;
}

/// A bar moved to `value`: an end that is reached moves on by 10.
void growReachedEnd(SectionScrollBar &bar, int value)
{
    // On a bar from 18 to -18, moving to -18 pushes `last` to -28, so there is room to scroll
    // further. Growth stops at the 16-bit limits.
    if (value == bar.last)
        bar.last = std::max(bar.last - kScrollEndGrowth, -32768);
    if (value == bar.first)
        bar.first = std::min(bar.first + kScrollEndGrowth, 32767);
    bar.value = value;
}

} // namespace

void SectionView::Shp_GetBounds(const ProfileArrays &arrays, bool revolve)
{
    BoundMaxX = BoundMinX = BoundMaxY = BoundMinY = 0;
    // The count is held to the array's size so that the loop cannot read past it.
    const int count = std::min<int>(arrays.g_ProfileCount, int(arrays.g_ProfilePoints.size()));
    if (count > 0) {
        const ProfilePoint first = arrays.g_ProfilePoints.front();
        BoundMaxX = BoundMinX = first.x;
        BoundMaxY = BoundMinY = first.y;
        for (int i = 1; i < count; ++i) {
            const ProfilePoint p = arrays.g_ProfilePoints[std::size_t(i)];
            BoundMaxX = std::max(BoundMaxX, p.x);
            BoundMinX = std::min(BoundMinX, p.x);
            BoundMaxY = std::max(BoundMaxY, p.y);
            BoundMinY = std::min(BoundMinY, p.y);
        }
    }
    // The revolved outline reaches as far left as right, so the profile's own smallest x is
    // replaced: x from 1 to 3 gives bounds -3 to 3.
    if (revolve)
        BoundMinX = -BoundMaxX;
}

void SectionView::fitToProfile(const ProfileArrays &arrays, bool revolve)
{
    Shp_GetBounds(arrays, revolve);
    // Extents are measured from the origin, not across the bounds, so the view is centred on the
    // origin. With x from 2 to 5 and y from 0 to 3 the larger extent is 5, ViewHalf is 9 and the
    // view runs from -9 to 9.
    ExtentX = std::max(std::abs(BoundMaxX), std::abs(BoundMinX));
    ExtentY = std::max(std::abs(BoundMaxY), std::abs(BoundMinY));
    double c = ExtentX > ExtentY ? ExtentX : ExtentY;
    // All points at the origin give no size to fit: show the unit square's
    // surroundings instead of a view of width 0.
    if (!(c > 0))
        c = 1;
    ViewHalf = float(1.8 * c);
    ViewTop = float(1.8 * c);
    ViewLeft = float(-1.8 * c);
    ViewWidth = float(3.6 * c);
    ViewHeight = float(-3.6 * c);
}

void SectionView::keepView()
{
    KeptViewTop = ViewTop;
    KeptViewLeft = ViewLeft;
    KeptViewWidth = ViewWidth;
    KeptViewHeight = ViewHeight;
    KeptViewHalf = ViewHalf;
}

void SectionView::loadKeptView()
{
    ViewTop = KeptViewTop;
    ViewLeft = KeptViewLeft;
    ViewWidth = KeptViewWidth;
    ViewHeight = KeptViewHeight;
    ViewHalf = KeptViewHalf;
}

void SectionView::Shp_SetGridSize(double interval)
{
    // The view becomes 40 intervals wide around the origin, which makes the grid step equal to
    // `interval`: 0.5 shows -10 to 10.
    ViewHalf = float(20 * interval);
    ViewTop = float(20 * interval);
    ViewLeft = float(-20 * interval);
    ViewWidth = float(40 * interval);
    ViewHeight = float(-40 * interval);
}

double SectionView::gridStepX() const { return std::abs(double(ViewWidth)) / kGridLines; }

double SectionView::gridStepY() const { return std::abs(double(ViewHeight)) / kGridLines; }

std::vector<SectionGridLine> SectionView::gridLines() const
{
    std::vector<SectionGridLine> lines;
    lines.reserve(2 * kGridLines);
    const double sx = double(ViewWidth) / kGridLines;
    const double sy = double(ViewHeight) / kGridLines;
    // A view without size would lead to divisions by zero below; written this way the test stops
    // NaN too.
    if (!(std::abs(sx) > 0) || !(std::abs(sy) > 0))
        return lines;
    const double cx = double(ViewLeft) + double(ViewWidth) / 2;
    // Taking off the centre's remainder puts the lines on whole multiples of the step. With left
    // -9.7, width 20 and step 0.5, the centre is 0.3, x0 is -10 and the lines run from -9.5 to 10.
    const double x0 = double(ViewLeft) - (cx - std::abs(sx) * std::floor(cx / std::abs(sx)));
    const double cy = double(ViewTop) + double(ViewHeight) / 2;
    const double y0 = double(ViewTop) - (cy - std::abs(sy) * std::floor(cy / std::abs(sy)));
    const double top = ViewTop;
    const double bottom = double(ViewTop) + double(ViewHeight);
    const double left = ViewLeft;
    const double right = double(ViewLeft) + double(ViewWidth);
    for (int g = 1; g <= kGridLines; ++g) {
        const double x = x0 + g * sx;
        // Adding up steps rarely gives an exact 0, so a line this close to it counts as the axis.
        lines.push_back({QLineF(x, top, x, bottom), std::abs(x) < kAxisTolerance});
    }
    for (int h = 1; h <= kGridLines; ++h) {
        const double y = y0 + h * sy;
        lines.push_back({QLineF(left, y, right, y), std::abs(y) < kAxisTolerance});
    }
    return lines;
}

float SectionView::snap(float v, double step)
{
    if (!(step > 0))
        return v;
    // Rounds to the nearest multiple, with halves going up: for a step of 0.5, 0.74 gives 0.5,
    // 0.75 gives 1 and -0.25 gives 0.
    return float(std::floor((step * 0.5 + double(v)) / step) * step);
}

QPointF SectionView::snapToGrid(QPointF p) const
{
    return {snap(float(p.x()), gridStepX()), snap(float(p.y()), gridStepY())};
}

// A share of the view's size, so it covers the same number of pixels at each zoom: 7.5 in a
// picture of 500.
float SectionView::pickTolerance() const { return float(0.03 * double(ViewHalf)); }

bool SectionView::isStrictlyInside(double x, double y) const
{
    const double left = ViewLeft;
    const double right = double(ViewLeft) + double(ViewWidth);
    const double top = ViewTop;
    const double bottom = double(ViewTop) + double(ViewHeight);
    return left < x && x < right && bottom < y && y < top;
}

QRectF SectionView::visibleRect() const
{
    // ViewHeight is negative, so the rectangle starts at the lower edge and gets a positive
    // height; its top() is the smallest y.
    return {double(ViewLeft), double(ViewTop) + double(ViewHeight), double(ViewWidth), -double(ViewHeight)};
}

QTransform SectionView::viewToPicture(int pixels) const
{
    // The view's upper left corner maps to pixel (0, 0), and the negative `sy` turns y over. For a
    // view from -9 to 9 in 900 pixels the scales are 50 and -50, so the origin lands on (450,
    // 450).
    const double sx = pixels / double(ViewWidth);
    const double sy = pixels / double(ViewHeight);
    return QTransform(sx, 0, 0, sy, -double(ViewLeft) * sx, -double(ViewTop) * sy);
}

QTransform SectionView::pictureToView(int pixels) const { return viewToPicture(pixels).inverted(); }

ZoomOutcome SectionView::reduceAt(double x, double y)
{
    if (ViewWidth > kMaxReduceWidth)
        return {false, QString::fromUtf8(kCannotReduceText)};
    // The corner is worked out from the old size, so it must come before the doubling. The given
    // point becomes the centre: width 18 and x = 3 give left -15 and width 36.
    ViewTop = float(y - double(ViewHeight));
    ViewLeft = float(x - double(ViewWidth));
    ViewWidth *= 2;
    ViewHeight *= 2;
    ViewHalf *= 2;
    return {true, {}};
}

ZoomOutcome SectionView::magnifyAt(double x, double y)
{
    if (ViewWidth < kMinMagnifyWidth)
        return {false, QString::fromUtf8(kCannotMagnifyText)};
    // A quarter of the old size is half of the new one, which centres the view on the point: width
    // 18 and x = 3 give left -1.5 and width 9. This too must precede the halving.
    ViewTop = float(y - double(ViewHeight) / 4);
    ViewLeft = float(x - double(ViewWidth) / 4);
    ViewWidth /= 2;
    ViewHeight /= 2;
    ViewHalf /= 2;
    return {true, {}};
}

ZoomOutcome SectionView::magnifyBand(QPointF start, QPointF corner)
{
    const double xmin = std::min(start.x(), corner.x());
    const double xmax = std::max(start.x(), corner.x());
    const double ymax = std::max(start.y(), corner.y());
    // The second test also turns down a band without width, as left by a click that did not drag.
    if (ViewWidth < kMinMagnifyWidth || xmax - xmin < kMinMagnifyWidth)
        return {false, QString::fromUtf8(kCannotMagnifyText)};
    // The band is square: its width gives the height too, which keeps the
    // view square whatever rounding the corner went through.
    ViewLeft = float(xmin);
    ViewTop = float(ymax);
    ViewWidth = float(xmax - xmin);
    ViewHeight = -ViewWidth;
    ViewHalf = ViewWidth / 2;
    return {true, {}};
}

QPointF SectionView::squareBandCorner(QPointF start, QPointF corner)
{
    double x = corner.x();
    double y = corner.y();
    const double dx = std::abs(x - start.x());
    const double dy = std::abs(y - start.y());
    // The longer side is cut to the shorter one, towards the start, so the band keeps its
    // direction: from (0, 0), the corner (5, -3) becomes (3, -3).
    if (dx > dy)
        x += (x > start.x() ? -1 : 1) * (dx - dy);
    else if (dy > dx)
        y += (y > start.y() ? -1 : 1) * (dy - dx);
    return {x, y};
}

double SectionView::scrollExtent() const
{
    // The result is above zero in each case, because scrollUnit divides by it.
    if (ExtentX > 0)
        return ExtentX;
    if (ExtentY > 0)
        return ExtentY;
    return 1;
}

double SectionView::scrollUnit() const
{
    // The profile distance of one bar step. The bar's end, 18 * extent / ViewHalf, times this unit
    // is ViewHalf: extent 5 and half 9 give an end of 10 and a unit of 0.9, which makes 9.
    return double(ViewHalf) * double(ViewHalf) / (18 * scrollExtent());
}

void SectionView::Shp_SetScrollBars()
{
    const double extent = scrollExtent();
    const double half = ViewHalf;
    const double r = extent * 18 / half;
    const int a = scrollNumber(r);
    const int b = scrollNumber(-r);
    // The ends are reset before placeOnBar, which widens them again if the view's centre lies
    // beyond.
    HScroll1 = {a, b, HScroll1.value};
    VScroll1 = {a, b, VScroll1.value};
    // This is the view's centre divided by scrollUnit(), with the sign turned for x. With extent 5
    // and half 9, a centre at x = 1.8 gives -2.
    placeOnBar(HScroll1, scrollNumber(-(double(ViewLeft) + half) * extent * 18 / (half * half)));
    placeOnBar(VScroll1, scrollNumber((double(ViewTop) - half) * extent * 18 / (half * half)));
}

void SectionView::HScroll1_Change(int value)
{
    growReachedEnd(HScroll1, value);
    // The inverse of the placing in Shp_SetScrollBars: a larger value moves the view left. The
    // size is untouched, so the unit stays the same while scrolling.
    ViewLeft = float(-(value * scrollUnit() + double(ViewHalf)));
}

void SectionView::VScroll1_Change(int value)
{
    growReachedEnd(VScroll1, value);
    // A larger value moves the view up, so here the sign is not turned.
    ViewTop = float(value * scrollUnit() + double(ViewHalf));
}

} // namespace sora
