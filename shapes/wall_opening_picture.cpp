#include "shapes/wall_opening_picture.h"

#include "core/start/interface_font.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace sora {

WallOpeningPicture::WallOpeningPicture(std::function<Wall()> wall, QString lengthFormat, QWidget *parent)
    : QWidget(parent)
    , m_wall(std::move(wall))
    , m_format(std::move(lengthFormat))
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click takes the focus, so that a box being edited is left (and read) first.
    setFocusPolicy(Qt::ClickFocus);
    QFont labels(QString::fromLatin1(kInterfaceFontFamily));
    labels.setPointSizeF(9);
    setFont(labels);
    const QFontMetricsF metrics(font());
    m_layout = DimensionPictureLayout::of({kWidth, kHeight}, metrics.horizontalAdvance(QStringLiteral("123.000")),
                                          metrics.height());
}

WallPictureDrawing WallOpeningPicture::drawing() const
{
    const Wall w = m_wall();
    const QFontMetricsF metrics(font());
    return DrawWallPicture(m_layout, w.X, w.Z, w.parameters, m_format, [&metrics](const QString &text) {
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    });
}

void WallOpeningPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor back = palette().color(QPalette::Base);
    painter.fillRect(rect(), back);
    const WallPictureDrawing d = drawing();
    const FittedBox &w = d.wall;
    // The wall hatched with diagonal crosses, its outline in the fore colour.
    painter.setPen(palette().color(QPalette::Text));
    painter.setBrush(QBrush(palette().color(QPalette::Text), Qt::DiagCrossPattern));
    // Its outline runs on the box's own edges, L to R and T to B.
    painter.drawRect(QRect(w.L, w.T, w.R - w.L, w.B - w.T));
    if (d.opening) {
        // The opening wipes the hatching and the outline along it, its
        // edges included; those inside the wall come back as lines.
        const OpeningBox &o = *d.opening;
        painter.fillRect(QRect(QPoint(o.oL, o.oT), QPoint(o.oR, o.oB)), back);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    for (const QLine &line : d.lines)
        painter.drawLine(line);
    const QFontMetricsF metrics(font());
    for (const PictureLabel &label : d.labels)
        painter.drawText(label.at + QPointF(0, metrics.ascent()), label.text);
}

void WallOpeningPicture::mousePressEvent(QMouseEvent *event)
{
    const WallPictureDrawing d = drawing();
    if (!d.opening)
        return;
    const Wall w = m_wall();
    m_grab = GrabOpening(*d.opening, w.parameters.openingType, event->position());
    m_last = QPointF(std::round(event->position().x()), std::round(event->position().y()));
    m_dragging = true;
}

void WallOpeningPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    Wall w = m_wall();
    if (w.parameters.openingType == NoOpening)
        return;
    const FittedBox box = FitIntoArea(m_layout, w.X, w.Z);
    if (box.DW <= 0 || box.DH <= 0)
        return;
    const QPointF at(std::round(event->position().x()), std::round(event->position().y()));
    const float dx = float(at.x() - m_last.x()) / float(box.DW);
    const float dy = float(at.y() - m_last.y()) / float(box.DH);
    m_last = at;
    DragOpening(w.parameters, m_grab, dx, dy);
    emit openingDragged(w.parameters);
    update();
}

void WallOpeningPicture::mouseReleaseEvent(QMouseEvent *) { m_dragging = false; }

void WallOpeningPicture::focusOutEvent(QFocusEvent *event)
{
    m_dragging = false;
    QWidget::focusOutEvent(event);
}

} // namespace sora
