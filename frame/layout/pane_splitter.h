#pragma once
// The drawing area: holds the four pane widgets and lays them out for the
// current pane layout around a draggable bar cross (a vertical bar between
// left and right panes, a horizontal one between top and bottom panes). The
// cross is kept as a fraction of the area, so it keeps its proportional
// place when the area is resized.

#include "frame/layout/pane_placement.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <array>

namespace sora {

class PaneSplitter : public QWidget {
    Q_OBJECT
public:
    /// Half the thickness of a bar: the bar at p covers p - BarHalfWidth to
    /// p + BarHalfWidth.
    static constexpr int BarHalfWidth = 2;

    explicit PaneSplitter(QWidget *parent = nullptr);

    /// Puts `widget` in as pane 0..3 (0 front, 1 side, 2 top, 3 perspective);
    /// the splitter becomes its parent. Other indices are ignored.
    void setPane(int pane, QWidget *widget);
    /// The widget of pane 0..3; null outside or when none was set.
    QWidget *pane(int pane) const;

    /// Switches to `layout` (0..5; anything else gives 5) and lays the panes
    /// out at once.
    void setPaneLayout(int layout);
    int paneLayout() const { return m_layout; }
    /// 1 one pane, 2 two panes side by side, 4 four panes.
    int paneMode() const { return PaneModeOf(m_layout); }
    /// True in the layouts with more than one pane (the bars can be dragged).
    bool barsEnabled() const { return paneMode() != 1; }

    /// The bar cross in pixels from the area's top left corner, kept inside
    /// the area (a bar never leaves it).
    int crossX() const;
    int crossY() const;
    /// Puts the cross at x percent of the width and y percent of the height;
    /// percentages are clamped to 0..100. Lays the panes out.
    void setCrossPercent(int x, int y);
    /// Puts the cross back in the middle. Lays the panes out.
    void centerCross();
    /// Puts the cross at a pixel position (clamped to the area). Lays the
    /// panes out.
    void setCross(QPoint cross);
    /// Places the cross so the perspective pane (top right) gets about
    /// `width` x `height` pixels in the current size.
    void placeFixedPerspectivePane(int width, int height);
    /// Moves the cross so the perspective pane (top right) gets `picture`'s
    /// size; a dimension in which the picture is larger than the two panes
    /// together keeps its bar where it was.
    void fitPerspectivePane(QSize picture);

    /// The placement for the current layout, size and cross.
    PanePlacement placement() const;
    /// Moves, sizes, shows and hides the pane widgets per placement().
    void layOutPanes();

signals:
    /// A bar drag begins (the mouse went down on a bar).
    void barDragStarted();
    /// A bar drag ended; the new cross is already readable.
    void barDragEnded();
    /// The area changed its size and the panes were laid out again.
    void areaResized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum DragBars { NoBar = 0, VerticalBar = 1, HorizontalBar = 2 };
    int barsAt(QPoint position) const;
    void updateCursor(int bars);
    static int clampedCross(double fraction, int extent);

    std::array<QWidget *, 4> m_panes{};
    int m_layout = DefaultPaneLayout;
    double m_fractionX = 0.5;
    double m_fractionY = 0.5;
    int m_dragBars = NoBar;
};

} // namespace sora
