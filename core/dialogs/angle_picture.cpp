/*
 * Turns positions in a round picture into angles and draws an angle as a red pointer. The widget
 * does not work out an angle from the mouse itself: it emits the raw position, and its angle
 * changes only through setAngle, which repaints it. Pixel rows grow downwards, so both the
 * calculation and the drawing turn y round to make up positive.
 */
#include "core/dialogs/angle_picture.h"

#include "core/basics/geometry_helpers.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace sora {

float AnglePictureAngle(int kind, float cx, float cy, float x, float y, float last)
{
    const double r = std::sqrt(double(cy - y) * (cy - y) + double(cx - x) * (cx - x));
    if (kind == 1 && x < cx)
        return y <= cy ? 90.0f : -90.0f;
    if (r == 0)
        return last;
    // The arcsine covers only -90 to 90, which is enough for the right half.
    const double s = ArcSinDeg(float((cy - y) / r));
    if (kind == 1)
        return float(s);
    double a = s;
    // The left half mirrors that angle. With the centre at (45, 45), a press at (15, 15) has s =
    // 45 and gives 135; one at (15, 75) has s = -45 and gives 225 - 360 = -135.
    if (x < cx) {
        a = 180 - s;
        if (y > cy)
            a -= 360;
    }
    return float(a);
}

float FoldDirection(float direction)
{
    // A remainder, not a loop of subtractions: a number so large that 360
    // less is the same number (the boxes take up to 1e10) would never end.
    if (!std::isfinite(direction))
        return 0;
    // The remainder keeps its sign, hence the two steps after it: 270 becomes -90, and -540
    // becomes -180, then 180.
    direction = std::fmod(direction, 360.0f);
    if (direction < 0)
        direction += 360;
    if (direction > 180)
        direction -= 360;
    return direction + 0.0f; // no negative zero
}

AnglePicture::AnglePicture(int kind, QWidget *parent, int side) : QWidget(parent), m_kind(kind)
{
    setFixedSize(side, side);
    setAutoFillBackground(true);
}

void AnglePicture::setAngle(float angle)
{
    m_angle = angle;
    update();
}

void AnglePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = width() / 2.0, cy = height() / 2.0;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawLine(QPointF(cx, 0), QPointF(cx, 2 * cy));
    const double radius = 0.8 * cx;
    const QRectF circle(cx - radius, cy - radius, 2 * radius, 2 * radius);
    // Arc angles are in sixteenths of a degree, counter-clockwise from the right.
    if (m_kind == 1) {
        // The right half only: from straight down round to straight up.
        p.drawArc(circle, -90 * 16, 180 * 16);
        p.drawLine(QPointF(cx, cy), QPointF(2 * cx, cy));
    } else {
        p.drawEllipse(circle);
        p.drawLine(QPointF(0, cy), QPointF(2 * cx, cy));
    }
    const double a = m_angle * kPi / 180.0;
    p.setPen(QColor(255, 0, 0));
    // The pointer is as long as half the width, so it reaches beyond the circle's 0.8; at 90
    // degrees it ends at the top edge.
    p.drawLine(QPointF(cx, cy), QPointF(cx + cx * std::cos(a), cy - cy * std::sin(a)));
}

void AnglePicture::mousePressEvent(QMouseEvent *event)
{
    emit pressed(float(event->position().x()), float(event->position().y()));
}

void AnglePicture::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(float(event->position().x()), float(event->position().y()));
}

void AnglePicture::mouseReleaseEvent(QMouseEvent *) { emit released(); }

} // namespace sora
