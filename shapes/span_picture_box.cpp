/*
 * Paints an angle span by asking a stored callback for its red lines at each paint, and turns
 * mouse input into signals in widget coordinates. The box holds no span values itself, so its
 * owner has to call update() when they change.
 */
#include "shapes/span_picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace sora {

SpanPictureBox::SpanPictureBox(std::function<SpanDrawing(const SpanPictureFrame &)> drawing, QWidget *parent)
    : QWidget(parent)
    , m_drawing(std::move(drawing))
{
    setFixedSize(kSide, kSide);
    // Qt no longer clears the background before a paint, so paintEvent must fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpanPictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const SpanPictureFrame f = frame();
    painter.setPen(Qt::black);
    painter.drawLine(f.cx, 0, f.cx, 2 * f.cy);
    painter.drawLine(f.cx, f.cy, 2 * f.cx, f.cy);
    const SpanDrawing d = m_drawing(f);
    painter.setPen(QColor(255, 0, 0));
    if (d.opening)
        painter.drawLine(*d.opening);
    painter.drawPolyline(d.arc);
    if (d.closing)
        painter.drawLine(*d.closing);
}

void SpanPictureBox::mousePressEvent(QMouseEvent *event) { emit pressed(event->position().toPoint()); }

void SpanPictureBox::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        emit dragged(event->position().toPoint());
}

void SpanPictureBox::mouseReleaseEvent(QMouseEvent *) { emit released(); }

} // namespace sora
