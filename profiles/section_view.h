#pragma once
// The section editor's view: which square of the profile plane the picture
// shows (`ViewLeft`, `ViewTop`, `ViewWidth`, negative `ViewHeight`, y up),
// its fitting to the profile, the grid (40 lines each way, ViewHalf / 20
// apart), the zoom by picking, the two scroll bars' ranges and values, the
// snap to the grid, the pick tolerance and the transform onto the picture.
//
// Invariant kept by every operation: `ViewHalf` = `ViewWidth` / 2 and
// `ViewHeight` = -`ViewWidth`.

#include "profiles/profile_arrays.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <vector>

namespace sora {

/// Texts of the view's messages and status line.
inline constexpr char kCannotReduceText[] = "これ以上縮小できません";
inline constexpr char kCannotMagnifyText[] = "これ以上拡大できません";
inline constexpr char kViewAllStatusText[] = "全体が表示されるように表示しました。";

/// Reducing is refused above this width, magnifying below it (and a band
/// narrower than the magnify limit).
inline constexpr float kMaxReduceWidth = 64.0f;
inline constexpr float kMinMagnifyWidth = 0.0625f;

/// One line of the background grid, in profile units.
struct SectionGridLine {
    QLineF line;
    bool axis = false; ///< on x = 0 or y = 0: drawn thick and darker
};

/// A scroll bar as the editor counts it: the value runs from `first` (left
/// or top end) to `last` (right or bottom end), and `first` holds the larger
/// number. A QScrollBar shows it with minimum -first, maximum -last and value
/// -value (or inverted), as the window chooses.
struct SectionScrollBar {
    int first = 0;
    int last = 0;
    int value = 0;
    friend bool operator==(const SectionScrollBar &, const SectionScrollBar &) = default;
};

/// What a zoom pick's release did.
struct ZoomOutcome {
    bool zoomed = false; ///< the view changed: scroll bars and full repaint
    QString message;     ///< a refusal's message box text (OK only), else empty
};

class SectionView {
public:
    // ---- the view (profile units) ---------------------------------------------
    float ViewTop = 1.8f;
    float ViewLeft = -1.8f;
    float ViewWidth = 3.6f;
    float ViewHeight = -3.6f;
    float ViewHalf = 1.8f;
    /// Largest absolute x and y of the bounds, set by fitting; `ExtentX` is
    /// the unit of both scroll bars.
    float ExtentX = 1.0f;
    float ExtentY = 1.0f;
    float BoundMaxX = 0, BoundMinX = 0, BoundMaxY = 0, BoundMinY = 0;

    SectionScrollBar HScroll1;
    SectionScrollBar VScroll1;

    // ---- fitting -------------------------------------------------------------

    /// The bounds of the profile's points (g_ProfilePoints, g_ProfileCount of
    /// them); for a solid of revolution (`revolve`) BoundMinX = -BoundMaxX.
    /// All bounds 0 for an empty profile.
    void Shp_GetBounds(const ProfileArrays &arrays, bool revolve);
    /// View-all's geometry (no repaint): bounds, extents, and the square
    /// centred on the origin with half-side 1.8 times the larger extent. A
    /// profile with both extents 0 fits as if its extent were 1.
    void fitToProfile(const ProfileArrays &arrays, bool revolve);

    /// The view as it is now becomes the one Restore and Cancel go back to.
    void keepView();
    /// Puts the kept view back (the scroll bars stay as they are).
    void loadKeptView();

    // ---- grid ------------------------------------------------------------------

    /// The view centred on the origin with the grid step `interval`
    /// (ViewHalf = 20 * interval). The scroll bars are not updated.
    void Shp_SetGridSize(double interval);
    /// The slider's value 1..10 as the grid step (value / 100).
    static double sliderGridInterval(int sliderValue) { return sliderValue / 100.0; }
    /// The grid step the grid-interval dialog shows: ViewHalf / 20.
    double gridInterval() const { return ViewHalf / 20.0; }
    /// Snapping steps: |ViewWidth| / 40 and |ViewHeight| / 40.
    double gridStepX() const;
    double gridStepY() const;
    /// Shp_Redraw's geometry: 40 vertical lines, then 40 horizontal ones, on
    /// the multiples of the step; the lines within 1e-5 of 0 are axes.
    std::vector<SectionGridLine> gridLines() const;

    /// Int((s * 0.5 + v) / s) * s: the nearest multiple of `step`, halves up.
    static float snap(float v, double step);
    /// Both coordinates snapped to the grid steps.
    QPointF snapToGrid(QPointF p) const;

    // ---- picking -----------------------------------------------------------------

    /// The pick tolerance T = 0.03 * ViewHalf (as a Single).
    float pickTolerance() const;
    /// Half the size of a point mark: 0.03 * ViewHalf.
    double markSize() const { return 0.03 * double(ViewHalf); }
    /// (x, y) lies strictly inside the visible area (the border is outside).
    bool isStrictlyInside(double x, double y) const;
    /// The visible area in profile units (top-left at ViewLeft, ViewTop + ViewHeight).
    QRectF visibleRect() const;

    /// Maps profile units onto a square picture of `pixels` pixels: the view's
    /// top-left corner to (0, 0), its bottom-right corner to (pixels, pixels).
    QTransform viewToPicture(int pixels) const;
    /// The inverse: picture pixels to profile units.
    QTransform pictureToView(int pixels) const;

    // ---- zoom by picking -----------------------------------------------------------

    /// The view doubles about (x, y); refused above kMaxReduceWidth.
    ZoomOutcome reduceAt(double x, double y);
    /// The view halves about (x, y); refused below kMinMagnifyWidth.
    ZoomOutcome magnifyAt(double x, double y);
    /// The view becomes the band from `start` to `corner` (already squared);
    /// refused below kMinMagnifyWidth, or when the band is narrower than it.
    ZoomOutcome magnifyBand(QPointF start, QPointF corner);
    /// The band's moving corner made square with `start`: the longer side is
    /// shortened towards the start to the length of the shorter one.
    static QPointF squareBandCorner(QPointF start, QPointF corner);

    // ---- scroll bars ------------------------------------------------------------------

    /// Both bars' ends and values from the view (Shp_SetScrollBars).
    void Shp_SetScrollBars();
    /// The horizontal bar moved to `value`: an end reached grows by 10, the
    /// view's centre follows.
    void HScroll1_Change(int value);
    /// The same for the vertical bar.
    void VScroll1_Change(int value);
    /// Profile units per scroll unit: ViewHalf^2 / (18 * extent), with
    /// ExtentX as the extent (the larger extent when ExtentX is 0, and 1 when
    /// both are 0).
    double scrollUnit() const;

private:
    double scrollExtent() const;

    float KeptViewTop = 1.8f;
    float KeptViewLeft = -1.8f;
    float KeptViewWidth = 3.6f;
    float KeptViewHeight = -3.6f;
    float KeptViewHalf = 1.8f;
};

} // namespace sora
