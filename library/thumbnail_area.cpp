/*
 * Paints a page of thumbnails in one widget and turns mouse events on them into signals carrying a
 * cell index. Painting, hit testing and signals all go by the order of m_cells, so an index means
 * something only until the next setCells. A press remembers its cell and position, and a move far
 * enough from there asks for one drag. Palette items dragged over the widget are accepted for the
 * cursor's sake, and the drop itself is ignored.
 */
#include "library/thumbnail_area.h"

#include "panes/drop_payload.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace sora {

ThumbnailArea::ThumbnailArea(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setAcceptDrops(true);
}

void ThumbnailArea::setCells(std::vector<Cell> cells)
{
    m_cells = std::move(cells);
    update();
}

void ThumbnailArea::setFrame(const QRect &frame)
{
    m_frame = frame;
    update();
}

int ThumbnailArea::cellAt(const QPoint &point) const
{
    // The first match wins, so where hit rectangles overlap the lower index takes the press.
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].hitRect.contains(point))
            return int(i);
    return -1;
}

void ThumbnailArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont small = font();
    small.setPixelSize(10);
    p.setFont(small);
    for (const Cell &c : m_cells) {
        if (!c.picture.isNull())
            p.drawImage(c.thumbnail, c.picture);
        if (!c.nameRect.isEmpty() && !c.name.isEmpty()) {
            // Gives the 10-pixel font at least 12 pixels of height: a rectangle 8 high gets 4
            // more, one 15 high gets none.
            const QRect text = c.nameRect.adjusted(0, 0, 0, std::max(0, 12 - c.nameRect.height()));
            p.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                       p.fontMetrics().elidedText(c.name, Qt::ElideRight, text.width()));
        }
    }
    // Drawn after the cells so that no picture covers the frame.
    if (!m_frame.isEmpty()) {
        p.setPen(palette().color(QPalette::Text));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_frame);
    }
}

void ThumbnailArea::mousePressEvent(QMouseEvent *event)
{
    m_pressedCell = cellAt(event->position().toPoint());
    m_pressPos = event->position().toPoint();
    if (m_pressedCell >= 0)
        emit pressed(m_pressedCell);
}

void ThumbnailArea::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedCell < 0 || event->buttons() == Qt::NoButton)
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    const int cell = m_pressedCell;
    // Cleared before the signal, so further moves of the same press, even ones arriving while the
    // receiver runs the drag, do not ask for a second drag.
    m_pressedCell = -1;
    emit dragRequested(cell);
}

void ThumbnailArea::mouseReleaseEvent(QMouseEvent *) { m_pressedCell = -1; }

void ThumbnailArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int cell = cellAt(event->position().toPoint());
    if (cell >= 0)
        emit doubleClicked(cell);
}

// A drag of the browser's own item over the thumbnails shows the family's
// drag cursor; everywhere else in the browser it shows the no-drop cursor.
// Nothing is ever dropped here.
void ThumbnailArea::dragEnterEvent(QDragEnterEvent *event)
{
    // source() is null for a drag from another program, so such a drag is not accepted even with
    // the same MIME type.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kPaletteItemMimeType)) && event->source())
        event->acceptProposedAction();
}

void ThumbnailArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kPaletteItemMimeType)) && event->source())
        event->acceptProposedAction();
}

void ThumbnailArea::dropEvent(QDropEvent *event) { event->ignore(); }

} // namespace sora
