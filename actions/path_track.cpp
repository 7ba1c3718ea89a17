/*
 * Two plain widgets that paint what they are given and report input as signals. PathTrack draws a
 * grid of cells from a PathTrackPicture, and PathRowLabels draws the row names beside it. Neither
 * changes its content on a click or key: the owner handles the signal and sends a new picture or
 * new labels, and the widget repaints only if they differ from the last.
 */
#include "actions/path_track.h"

#include "actions/action_track.h" // trackCell

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace sora {

namespace {

// c.x is already in pixels while c.row counts rows: row 2 at a height of 16 moves the cell down by
// 32 pixels.
QRect cellAt(const TrackCell &c, int w, int h) { return trackCell(c.x, w, h).translated(0, c.row * h); }

} // namespace

PathTrack::PathTrack(int area, QWidget *parent) : QWidget(parent), m_area(area)
{
    setObjectName(area == 0 ? QStringLiteral("RoutePicture0") : QStringLiteral("RoutePicture1"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, area == 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding);
}

void PathTrack::setPicture(PathTrackPicture picture)
{
    // The owner may send a picture after every input and timer step; an equal one costs no
    // repaint.
    if (picture == m_picture)
        return;
    const bool heightChanged = picture.rowHeight != m_picture.rowHeight;
    m_picture = std::move(picture);
    if (heightChanged)
        updateGeometry();
    update();
}

QSize PathTrack::sizeHint() const
{
    return QSize(m_picture.cellWidth * 40, m_picture.rowHeight * (m_area == 0 ? 1 : 5));
}

QSize PathTrack::minimumSizeHint() const { return QSize(m_picture.cellWidth * 4, m_picture.rowHeight); }

void PathTrack::paintEvent(QPaintEvent *)
{
    const PathTrackPicture &p = m_picture;
    // At least 1, because with a zero size the grid loops below would never end.
    const int w = std::max(p.cellWidth, 1), h = std::max(p.rowHeight, 1);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The order is the stacking: bars, cursor, marks, grid lines and the play band on top.
    for (const TrackCell &c : p.bars)
        painter.fillRect(cellAt(c, w, h), barColour());
    for (const TrackCell &c : p.cursor)
        painter.fillRect(cellAt(c, w, h), cursorColour());
    // A mark and the cursor in one cell: the two colours combined.
    for (const TrackCell &c : p.marks) {
        const bool under = std::find(p.cursor.begin(), p.cursor.end(), c) != p.cursor.end();
        painter.fillRect(cellAt(c, w, h), under ? overlapColour() : markColour());
    }
    painter.setPen(Qt::black);
    // A line takes the last pixel of its cell, x = 7, 15, 23 for a width of 8.
    for (int k = 1; k * w <= width(); ++k)
        painter.drawLine(k * w - 1, 0, k * w - 1, height());
    for (int k = 1; k * h <= height(); ++k)
        painter.drawLine(0, k * h - 1, width(), k * h - 1);
    // A negative position means no band. The band is one pixel narrower than a cell, which leaves
    // the grid line visible.
    if (p.playBandX >= 0)
        painter.fillRect(QRect(p.playBandX, 0, std::max(w - 1, 1), height()), bandColour());
}

void PathTrack::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    emit pressed(m_area, int(event->position().x()), int(event->position().y()),
                 event->modifiers().testFlag(Qt::ShiftModifier));
}

void PathTrack::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        emit dragged(int(event->position().x()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void PathTrack::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(int(event->position().x()), event->modifiers().testFlag(Qt::ShiftModifier));
}

// Replaces Qt's default, which would call mousePressEvent, so a double-click sends no second
// pressed signal.
void PathTrack::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

void PathTrack::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        emit keyPressed(event->key());
        return;
    default:
        // Other keys go to the base class, which ignores them so that the parent widget can have
        // them.
        QWidget::keyPressEvent(event);
    }
}

PathRowLabels::PathRowLabels(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LabelPicture"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void PathRowLabels::setLabels(const QStringList &labels, int selectedRow, int rowHeight)
{
    if (labels == m_labels && selectedRow == m_selected && rowHeight == m_rowHeight)
        return;
    m_labels = labels;
    m_selected = selectedRow;
    // Kept at 1 or more so that the line loop in paintEvent ends.
    m_rowHeight = std::max(1, rowHeight);
    update();
}

QSize PathRowLabels::sizeHint() const { return QSize(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 14, 80); }

void PathRowLabels::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int h = m_rowHeight;
    // A negative row means that no label is selected or that the selected one is scrolled out
    // above.
    if (m_selected >= 0)
        painter.fillRect(QRect(0, m_selected * h, width(), std::max(h - 1, 1)), PathTrack::cursorColour());
    for (int r = 0; r < m_labels.size(); ++r) {
        painter.setPen(r == m_selected ? Qt::white : Qt::black);
        painter.drawText(QRect(2, r * h, width() - 2, h), Qt::AlignLeft | Qt::AlignVCenter, m_labels[r]);
    }
    painter.setPen(Qt::black);
    for (int k = 1; k * h <= height(); ++k)
        painter.drawLine(0, k * h - 1, width(), k * h - 1);
}

// Only the height is reported; which row it falls on is left to the receiver, which knows the
// scroll position.
void PathRowLabels::mousePressEvent(QMouseEvent *event) { emit pressed(int(event->position().y())); }

void PathRowLabels::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

} // namespace sora
