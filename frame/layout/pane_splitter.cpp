/*
 * Keeps the bar cross as two fractions of the area and works out its pixel position afresh on each
 * use. Changes of layout, cross or size end in layOutPanes, which applies the computed placement
 * to the pane widgets. A drag picks its bars on the mouse press, moves the cross through setCross
 * and ends on the release, with m_dragBars carrying the choice between the events.
 */
#include "pane_splitter.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

/// How far from a bar's centre line the mouse still grabs it.
constexpr int GrabMargin = PaneSplitter::BarHalfWidth + 2;

} // namespace

PaneSplitter::PaneSplitter(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is down, and the cursor could not
    // change when hovering over a bar.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette bars = palette();
    // The bars are the splitter's own background showing between the panes, so their colour is set
    // as the window colour.
    bars.setColor(QPalette::Window, bars.color(QPalette::Mid));
    setPalette(bars);
}

void PaneSplitter::setPane(int pane, QWidget *widget)
{
    if (pane < 0 || pane >= int(m_panes.size()))
        return;
    m_panes[std::size_t(pane)] = widget;
    // A null widget only empties the slot. For a real one, setParent hides the widget, so the
    // layout pass must follow to show it.
    if (widget) {
        widget->setParent(this);
        layOutPanes();
    }
}

QWidget *PaneSplitter::pane(int pane) const
{
    return pane >= 0 && pane < int(m_panes.size()) ? m_panes[std::size_t(pane)] : nullptr;
}

void PaneSplitter::setPaneLayout(int layout)
{
    m_layout = ValidPaneLayout(layout);
    layOutPanes();
}

int PaneSplitter::clampedCross(double fraction, int extent)
{
    const int lowest = BarHalfWidth;
    const int highest = extent - BarHalfWidth - 1;
    // Below 5 pixels no position holds a whole bar, and std::clamp must not be given a lower limit
    // above the upper one. An extent of 800 allows 2..797.
    if (highest < lowest)
        return extent / 2;
    return std::clamp(int(std::lround(fraction * extent)), lowest, highest);
}

int PaneSplitter::crossX() const { return clampedCross(m_fractionX, width()); }

int PaneSplitter::crossY() const { return clampedCross(m_fractionY, height()); }

void PaneSplitter::setCrossPercent(int x, int y)
{
    m_fractionX = std::clamp(x, 0, 100) / 100.0;
    m_fractionY = std::clamp(y, 0, 100) / 100.0;
    layOutPanes();
}

void PaneSplitter::centerCross() { setCrossPercent(50, 50); }

void PaneSplitter::setCross(QPoint cross)
{
    // A zero extent keeps the old fraction, which also avoids dividing by zero.
    if (width() > 0)
        m_fractionX = double(std::clamp(cross.x(), 0, width())) / width();
    if (height() > 0)
        m_fractionY = double(std::clamp(cross.y(), 0, height())) / height();
    layOutPanes();
}

void PaneSplitter::placeFixedPerspectivePane(int paneWidth, int paneHeight)
{
    // The perspective pane lies right of the vertical bar and above the
    // horizontal one.
    setCross(QPoint(width() - paneWidth - BarHalfWidth - 1, paneHeight + BarHalfWidth));
}

void PaneSplitter::fitPerspectivePane(QSize picture)
{
    const int bar = 2 * BarHalfWidth + 1;
    QPoint cross(crossX(), crossY());
    // In an area 800 wide, a picture up to 795 moves the bar; at 796 the bar stays.
    if (picture.width() <= width() - bar)
        cross.setX(width() - picture.width() - BarHalfWidth - 1);
    if (picture.height() <= height() - bar)
        cross.setY(picture.height() + BarHalfWidth);
    setCross(cross);
}

PanePlacement PaneSplitter::placement() const
{
    return PlacePanes(m_layout, size(), crossX(), crossY(), BarHalfWidth);
}

void PaneSplitter::layOutPanes()
{
    const PanePlacement p = placement();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        QWidget *w = m_panes[i];
        if (!w)
            continue;
        // Hidden panes with an empty rectangle keep their last geometry instead of shrinking to
        // nothing.
        if (p.visible[i] || !p.rects[i].isEmpty())
            w->setGeometry(p.rects[i]);
        w->setVisible(p.visible[i]);
    }
}

void PaneSplitter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Laid out before the signal, so that receivers find the panes in their new places.
    layOutPanes();
    emit areaResized();
}

int PaneSplitter::barsAt(QPoint position) const
{
    int bars = NoBar;
    if (paneMode() == 1)
        return bars;
    // Near the crossing both tests can match, and then both bars are dragged together.
    if (std::abs(position.x() - crossX()) <= GrabMargin)
        bars |= VerticalBar;
    if (paneMode() == 4 && std::abs(position.y() - crossY()) <= GrabMargin)
        bars |= HorizontalBar;
    return bars;
}

void PaneSplitter::updateCursor(int bars)
{
    switch (bars) {
    case VerticalBar: setCursor(Qt::SplitHCursor); break;
    case HorizontalBar: setCursor(Qt::SplitVCursor); break;
    case VerticalBar | HorizontalBar: setCursor(Qt::SizeAllCursor); break;
    default: unsetCursor(); break;
    }
}

void PaneSplitter::mousePressEvent(QMouseEvent *event)
{
    const int bars = event->button() == Qt::LeftButton ? barsAt(event->position().toPoint()) : int(NoBar);
    if (bars == NoBar) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragBars = bars;
    emit barDragStarted();
}

void PaneSplitter::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_dragBars == NoBar) {
        updateCursor(barsAt(at));
        return;
    }
    // The axis that is not dragged gets its present pixel position back, so its bar stays put.
    setCross(QPoint((m_dragBars & VerticalBar) ? at.x() : crossX(),
                    (m_dragBars & HorizontalBar) ? at.y() : crossY()));
}

void PaneSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragBars == NoBar || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragBars = NoBar;
    emit barDragEnded();
}

} // namespace sora
