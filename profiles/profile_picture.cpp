/*
 * Draws the profile's points as a polyline over two axes, scaled to fit a fixed square. No scale
 * is cached: each paint works out the half extent from the shared arrays, and toPicture maps
 * points with that same scale, so whoever changes the arrays only has to call update() on the
 * widget.
 */
#include "profiles/profile_picture.h"

#include "profiles/profile_arrays.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace sora {

float ProfileHalfExtent(const ProfileArrays &arrays)
{
    const int count = std::clamp(arrays.g_ProfileCount, 0, int(arrays.g_ProfilePoints.size()));
    float largest = 0;
    for (int i = 0; i < count; ++i) {
        const ProfilePoint &p = arrays.g_ProfilePoints[std::size_t(i)];
        if (std::isfinite(p.x))
            largest = std::max(largest, std::abs(p.x));
        if (std::isfinite(p.y))
            largest = std::max(largest, std::abs(p.y));
    }
    // The factor leaves a margin: a largest coordinate of 5 gives 6, so the picture spans -6 to 6
    // and x = 5 lands at 11/12 of the width. The fallback of 1 keeps toPicture from dividing by
    // zero.
    const float half = 1.2f * largest;
    return half > 0 && std::isfinite(half) ? half : 1.0f;
}

ProfilePicture::ProfilePicture(const ProfileArrays &arrays, QWidget *parent)
    : QWidget(parent)
    , m_arrays(arrays)
{
    setFixedSize(kSide, kSide);
    setAutoFillBackground(false);
}

float ProfilePicture::halfExtent() const { return ProfileHalfExtent(m_arrays); }

QPointF ProfilePicture::toPicture(QPointF p) const
{
    const double h = halfExtent();
    return {(p.x() + h) / (2 * h) * width(), (h - p.y()) / (2 * h) * height()};
}

void ProfilePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const float h = halfExtent();

    // The axes, width 2.
    painter.setPen(QPen(QColor::fromRgb(kAxisColour), 2));
    painter.drawLine(toPicture({0, h}), toPicture({0, -h}));
    painter.drawLine(toPicture({-h, 0}), toPicture({h, 0}));

    // The open polyline, width 1.
    const int count = std::clamp(m_arrays.g_ProfileCount, 0, int(m_arrays.g_ProfilePoints.size()));
    QPolygonF line;
    for (int i = 0; i < count; ++i) {
        // A point that is not finite is dropped and its neighbours are joined directly.
        const ProfilePoint &p = m_arrays.g_ProfilePoints[std::size_t(i)];
        if (std::isfinite(p.x) && std::isfinite(p.y))
            line << toPicture({p.x, p.y});
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(line);
}

} // namespace sora
