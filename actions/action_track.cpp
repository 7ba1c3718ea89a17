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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ActionTrack::setPicture(const ActionTrackPicture &picture)
{
    if (picture == m_picture)
        return;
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
    const int shift = p.scrollColumns * w;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);

    // The time cursor, or every column of the selected range.
    std::vector<int> marked;
    if (p.rangeEnd >= 0) {
        for (int x = p.rangeStart; x <= p.rangeEnd; x += w)
            marked.push_back(x);
    } else if (p.cursorX >= 0) {
        marked.push_back(p.cursorX);
    }
    const auto isMarked = [&marked, w](int x) {
        for (int m : marked)
            if (m / w == x / w)
                return true;
        return false;
    };
    for (int x : marked)
        painter.fillRect(trackCell(x - shift, w, p.rowHeight), p.draggingKey ? dragColour() : cursorColour());

    // Column separators.
    painter.setPen(Qt::black);
    for (int k = 1; k * w <= width(); ++k)
        painter.drawLine(k * w - 1, 0, k * w - 1, height());

    // Keys: a key under the cursor keeps a frame of the cursor's colour round it.
    for (int x : p.keyX) {
        const int at = x - shift;
        if (at + w <= 0 || at >= width())
            continue;
        QRect cell = trackCell(at, w, p.rowHeight);
        if (isMarked(x) && cell.width() > 4 && cell.height() > 4)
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
    default:
        QWidget::keyPressEvent(event);
    }
}

TimeRuler::TimeRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PagePicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TimeRuler::setScale(int firstColumn, int fps, int cellWidth, int trackWidth)
{
    m_first = std::max(firstColumn, 0);
    m_fps = std::max(fps, 1);
    m_cellWidth = std::max(cellWidth, 1);
    m_trackWidth = trackWidth;
    update();
}

std::vector<TimeRuler::Label> TimeRuler::labels() const
{
    std::vector<Label> out;
    int second = m_first / m_fps;
    const int rest = m_first % m_fps;
    int x0 = 4;
    if (rest != 0) {
        x0 += (m_fps - rest) * m_cellWidth;
        ++second;
    }
    const int step = m_cellWidth * m_fps;
    for (int a = 0; a <= m_trackWidth - 2 * m_cellWidth; a += step)
        out.push_back({x0 + a, second++});
    return out;
}

QSize TimeRuler::sizeHint() const { return QSize(m_trackWidth, fontMetrics().height() + 6); }

void TimeRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int baseline = height() - fontMetrics().descent() - 2;
    for (const Label &label : labels())
        painter.drawText(label.x, baseline, QString::number(label.second));
}

} // namespace sora
