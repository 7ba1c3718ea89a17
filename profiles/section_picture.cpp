/*
 * Draws the edited section in a square at the widget's top left and passes input on as callbacks.
 * The four referenced objects are read and left unchanged, so whoever alters them must also ask
 * for a repaint. Painting and mouse input go through the same view transform, taken at the current
 * side(), which is why a click maps to the spot that was drawn under it. Pixel positions are
 * converted here, and the handlers decide what a press or move means; a handler left empty is
 * skipped.
 */
#include "profiles/section_picture.h"

#include "profiles/section_arrangement.h"
#include "profiles/section_mouse_editing.h"
#include "profiles/section_profile.h"
#include "profiles/section_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sora {

namespace {

/// White, so that the light grid shows on it whatever the desktop's colours.
const QColor BackgroundColour(255, 255, 255);
const QColor GridColour(240, 240, 240);
const QColor AxisColour(200, 200, 200);
const QColor SegmentColour(0, 0, 0);
const QColor NormalMarkColour(0, 0, 0);
const QColor SelectedMarkColour(255, 0, 0);

/// The handle, the arc preview and the centre marks.
const QColor PickColour(0, 0, 0);

/// A cross of two lines `length` long centred on `at`.
void drawCross(QPainter &p, QPointF at, double length)
{
    const double half = length / 2;
    p.drawLine(QPointF(at.x(), at.y() - half), QPointF(at.x(), at.y() + half));
    p.drawLine(QPointF(at.x() - half, at.y()), QPointF(at.x() + half, at.y()));
}

/// The arc as a polyline fine enough to look round at any zoom.
QPainterPath arcPath(const ArcPreview &arc)
{
    // A full turn gets 180 steps, one for every 2 degrees, so a quarter turn gets 45. The floor of
    // 8 keeps very short arcs from collapsing into one straight piece.
    const int steps = std::max(8, int(std::ceil(arc.sweep / (2 * std::numbers::pi) * 180)));
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const double a = arc.start + arc.sweep * i / steps;
        const QPointF q(arc.centre.x() + arc.radius * std::cos(a), arc.centre.y() + arc.radius * std::sin(a));
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    return path;
}

/// A pen of `width` pixels whatever the scale.
QPen cosmeticPen(const QColor &colour, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

SectionPicture::SectionPicture(const SectionProfile &profile, const SectionView &view,
                               const SectionMouseEditing &editing, const SectionArrangement &arrangement,
                               QWidget *parent)
    : QWidget(parent), m_profile(profile), m_view(view), m_editing(editing), m_arrangement(arrangement)
{
    setObjectName(QStringLiteral("EditPicture"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the zoom pointer follows every move
    // Qt no longer clears the widget before a paint, so paintEvent must cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The transform is inverted for the side at the time of the call, so pixel positions should be
// converted before the widget is resized.
QPointF SectionPicture::toProfile(QPointF pixel) const { return m_view.pictureToView(side()).map(pixel); }

QPointF SectionPicture::toPixel(QPointF profilePoint) const { return m_view.viewToPicture(side()).map(profilePoint); }

void SectionPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The fill comes before the clip and the transform so that it works in pixels and also covers
    // the strip beside the square when width and height differ.
    p.fillRect(rect(), BackgroundColour);
    p.setClipRect(0, 0, side(), side());
    // From here on coordinates are profile units with y upward. An ordinary pen would be scaled
    // too, hence the cosmetic ones.
    p.setTransform(m_view.viewToPicture(side()));

    for (const SectionGridLine &g : m_view.gridLines()) {
        p.setPen(g.axis ? cosmeticPen(AxisColour, 2) : cosmeticPen(GridColour, 1));
        p.drawLine(g.line);
    }

    const int n = m_profile.count();
    p.setPen(cosmeticPen(SegmentColour, 1));
    for (int i = 0; i + 1 < n; ++i) {
        const ProfilePoint a = m_profile.point(i), b = m_profile.point(i + 1);
        p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }

    // The size is in profile units because the painter is already transformed. Smooth points get a
    // circle of radius `d`, corners a diagonal cross reaching `d` each way.
    const double d = m_view.markSize();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int k = 0; k < n; ++k) {
        const ProfilePoint pt = m_profile.point(k);
        p.setPen(cosmeticPen(m_profile.isMarked(k) ? SelectedMarkColour : NormalMarkColour, 2));
        p.setBrush(Qt::NoBrush);
        if (m_profile.isSmooth(k)) {
            p.drawEllipse(QPointF(pt.x, pt.y), d, d);
        } else {
            p.drawLine(QPointF(pt.x - d, pt.y + d), QPointF(pt.x + d, pt.y - d));
            p.drawLine(QPointF(pt.x - d, pt.y - d), QPointF(pt.x + d, pt.y + d));
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    const QRectF band = m_editing.bandRect();
    // A band that has just begun may still have no width or height; BandState keeps it drawn then.
    if (!band.isNull() || m_editing.BandState > 0) {
        p.setPen(cosmeticPen(SegmentColour, 1, Qt::DotLine));
        p.drawRect(band);
    }

    // The view is 2 * ViewHalf wide, so sizes taken from it stay the same on screen at each zoom.
    // A radius of 0.02 * half is 1% of the side: 5 pixels in a picture of 500.
    const double half = double(m_view.ViewHalf);
    p.setPen(cosmeticPen(PickColour, 1));
    p.setBrush(Qt::NoBrush);
    if (const std::optional<QLineF> handle = m_arrangement.handle()) {
        p.drawLine(*handle);
        p.drawEllipse(handle->p1(), 0.02 * half, 0.02 * half);
    }
    if (const auto &candidates = m_arrangement.radiusCandidates())
        for (QPointF candidate : *candidates)
            drawCross(p, candidate, 0.06 * half);
    if (const std::optional<ArcPreview> arc = m_arrangement.arcPreview()) {
        p.drawPath(arcPath(*arc));
        drawCross(p, arc->centre, 0.03 * half);
    }
}

void SectionPicture::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (m_handlers.press)
        m_handlers.press(event->button(), event->modifiers(), toProfile(event->position()));
    event->accept();
}

void SectionPicture::mouseMoveEvent(QMouseEvent *event)
{
    // With mouse tracking on, this also runs while no button is held, so the handler must tell a
    // drag from a plain move itself.
    if (m_handlers.move)
        m_handlers.move(toProfile(event->position()));
    event->accept();
}

void SectionPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_handlers.release)
        m_handlers.release(toProfile(event->position()));
    event->accept();
}

void SectionPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click still presses.
    mousePressEvent(event);
    if (m_handlers.doubleClick)
        m_handlers.doubleClick();
}

void SectionPicture::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool windowKey = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
    // The test for the window's keys comes first, so the handler is not even asked about them. A
    // key it declines falls through to QWidget, which ignores it and lets the parent have it.
    if (!windowKey && m_handlers.key && m_handlers.key(key, event->modifiers())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sora
