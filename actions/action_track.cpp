/*
 * Draws the action track and its ruler from stored copies of what they show, and turns mouse and
 * key input into signals without changing an action. A setter compares first and asks for a
 * repaint only on a difference; painting the track then layers background, marked columns,
 * separators, keys and play band, later ones on top.
 */
#include "actions/action_track.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace sora {

QRect trackCell(int x, int cellWidth, int rowHeight)
{
    return QRect(x, 0, std::max(cellWidth - 1, 1), std::max(rowHeight - 1, 1));
}

ActionTrack::ActionTrack(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ActionPicture"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the widget before painting, so paintEvent must fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ActionTrack::setPicture(const ActionTrackPicture &picture)
{
    if (picture == m_picture)
        return;
    // Taken before the old picture is overwritten. The height is fixed to sizeHint, which the
    // layout reads again only after updateGeometry.
    const bool heightChanged = picture.rowHeight != m_picture.rowHeight;
    m_picture = picture;
    if (heightChanged)
        updateGeometry();
    update();
}

QSize ActionTrack::sizeHint() const { return QSize(m_picture.cellWidth * 40, m_picture.rowHeight); }

QSize ActionTrack::minimumSizeHint() const { return QSize(m_picture.cellWidth * 4, m_picture.rowHeight); }

void ActionTrack::paintEvent(QPaintEvent *)
{
    const ActionTrackPicture &p = m_picture;
    const int w = std::max(p.cellWidth, 1);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);

    // The time cursor, or every column of the selected range.
    for (int x : p.markedX)
        painter.fillRect(trackCell(x, w, p.rowHeight), p.draggingKey ? dragColour() : cursorColour());

    // Column separators.
    painter.setPen(Qt::black);
    // The lines fall on the gap pixels that trackCell leaves free: at 7, 15 and 23 for columns 8
    // wide.
    for (int k = 1; k * w <= width(); ++k)
        painter.drawLine(k * w - 1, 0, k * w - 1, height());

    // Keys: a key under the cursor keeps a frame of the cursor's colour round it.
    for (int x : p.keyX) {
        QRect cell = trackCell(x, w, p.rowHeight);
        const bool marked = std::find(p.markedX.begin(), p.markedX.end(), x) != p.markedX.end();
        // A 7 by 15 cell shrinks to 3 by 11. One of 4 pixels or fewer would vanish, so it is
        // filled whole.
        if (marked && cell.width() > 4 && cell.height() > 4)
            cell.adjust(2, 2, -2, -2);
        painter.fillRect(cell, keyColour());
    }

    if (p.playBandX >= 0)
        painter.fillRect(QRect(p.playBandX, 0, std::max(w - 1, 1), height()), bandColour());
}

void ActionTrack::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    emit pressed(int(event->position().x()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void ActionTrack::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        emit dragged(int(event->position().x()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void ActionTrack::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(int(event->position().x()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void ActionTrack::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click's press has set the cursor; the second click only double-clicks.
    event->accept();
    // Qt sends a release after this as well, so released follows without a pressed of its own.
    emit doubleClicked();
}

void ActionTrack::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
        emit keyPressed(event->key());
        event->accept();
        return;
    // Keys the track does not use go to the base class, which lets the parent have them.
    default:
        QWidget::keyPressEvent(event);
    }
}

TimeRuler::TimeRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PagePicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TimeRuler::setMarks(std::vector<RulerMark> marks)
{
    // The sizes are compared first because this form of std::equal reads as many marks from the
    // second list as the first holds.
    if (marks.size() == m_marks.size()
        && std::equal(marks.begin(), marks.end(), m_marks.begin(), [](const RulerMark &a, const RulerMark &b) {
               return a.x == b.x && a.second == b.second;
           }))
        return;
    m_marks = std::move(marks);
    update();
}

QSize TimeRuler::sizeHint() const { return QSize(100, fontMetrics().height() + 6); }

void TimeRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int baseline = height() - fontMetrics().descent() - 2;
    for (const RulerMark &mark : m_marks)
        painter.drawText(textX(mark), baseline, QString::number(mark.second));
}

} // namespace sora
