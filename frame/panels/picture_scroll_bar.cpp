/*
 * Maps a value in a range to a thumb position and back, and paints the result from pictures or in
 * a plain look. The part rectangles are computed from the current size, range and value on
 * request, so painting and hit testing share the same geometry. A press records its part in
 * m_pressed; arrows and track then step through stepPressedPart(), at once and again from the
 * timer, while the thumb follows mouse moves through valueForThumbTop(). Steps, drags, the wheel
 * and range changes end in setValue(), which clamps and emits. endPress() stops the timer and
 * clears the part.
 */
#include "frame/panels/picture_scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace sora {

namespace {

constexpr int kMinimumThumb = 8;
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 50;
constexpr int kWheelSteps = 3;

} // namespace

PictureScrollBar::PictureScrollBar(QWidget *parent) : QWidget(parent), m_repeat(new QTimer(this))
{
    connect(m_repeat, &QTimer::timeout, this, [this] {
        // The press starts the timer with the 300 ms delay; the first timeout shortens it to 50 ms
        // for the repeats that follow. The next press sets the long delay again through start().
        m_repeat->setInterval(kRepeatIntervalMs);
        stepPressedPart();
    });
    resize(DefaultWidth, 100);
}

bool PictureScrollBar::setPicture(int index, const QImage &picture)
{
    // Refusing null pictures also protects the drawing: once applyPictures() has succeeded, a
    // picture can be replaced but not removed, so paintEvent() need not check for gaps.
    if (index < 0 || index >= PictureCount || picture.isNull())
        return false;
    m_pictures[index] = picture;
    update();
    return true;
}

QImage PictureScrollBar::picture(int index) const
{
    return index >= 0 && index < PictureCount ? m_pictures[index] : QImage();
}

bool PictureScrollBar::applyPictures()
{
    const bool complete = std::none_of(m_pictures.begin(), m_pictures.end(), [](const QImage &p) { return p.isNull(); });
    if (complete) {
        m_applied = true;
        update();
    }
    return complete;
}

void PictureScrollBar::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // The maximum is raised to the minimum if needed because std::clamp in setValue() requires
    // ordered bounds.
    m_maximum = std::max(minimum, maximum);
    // Needed even when the value stays the same: setValue() then returns early without a repaint,
    // although the thumb's length or place may have changed. With value 80, setRange(0, 50) moves
    // it to 50 and emits valueChanged(50).
    update();
    setValue(m_value);
}

void PictureScrollBar::setValue(int value)
{
    const int v = std::clamp(value, m_minimum, m_maximum);
    // The early return also ends a loop in which a slot hands the same value back to the bar.
    if (v == m_value)
        return;
    m_value = v;
    update();
    emit valueChanged(v);
}

void PictureScrollBar::setPageStep(int step)
{
    // At least 1, so that range + page step in thumbRect() stays above zero and a track click
    // moves the value.
    m_pageStep = std::max(1, step);
    update();
}

void PictureScrollBar::setSingleStep(int step) { m_singleStep = std::max(1, step); }

// Half the height is the limit, so the two arrows cannot overlap in a short bar. At 16 x 100 they
// are 16 high and the track is 68; at 16 x 20 they are 10 high and no track is left.
int PictureScrollBar::arrowHeight() const { return std::min(width(), height() / 2); }

QRect PictureScrollBar::upArrowRect() const { return QRect(0, 0, width(), arrowHeight()); }

QRect PictureScrollBar::downArrowRect() const
{
    const int a = arrowHeight();
    return QRect(0, height() - a, width(), a);
}

QRect PictureScrollBar::trackRect() const
{
    const int a = arrowHeight();
    return QRect(0, a, width(), std::max(0, height() - 2 * a));
}

QRect PictureScrollBar::thumbRect() const
{
    const QRect track = trackRect();
    if (track.height() <= 0)
        return {};
    // Computed in 64 bits because the difference of two ints, and the products below, can exceed
    // an int. For a track of 68, range 0 to 100 and page step 10, 68 * 10 / 110 gives 6, raised to
    // the minimum of 8. That leaves a travel of 60, so value 50 puts the thumb 30 below the
    // track's top. An empty range makes the thumb fill the track and avoids dividing by zero.
    const qint64 range = qint64(m_maximum) - m_minimum;
    // The thumb shows how much of the whole one page is.
    const qint64 length = range == 0 ? track.height()
                                     : std::max<qint64>(std::min(kMinimumThumb, track.height()),
                                                        qint64(track.height()) * m_pageStep / (range + m_pageStep));
    const qint64 travel = track.height() - length;
    const qint64 offset = range == 0 ? 0 : travel * (qint64(m_value) - m_minimum) / range;
    return QRect(0, track.top() + int(offset), width(), int(length));
}

int PictureScrollBar::valueForThumbTop(int thumbTop) const
{
    const QRect track = trackRect();
    const int travel = track.height() - thumbRect().height();
    // The thumb has no room to move, so the value is kept; going on would divide by zero.
    if (travel <= 0)
        return m_value;
    const qint64 range = qint64(m_maximum) - m_minimum;
    const qint64 offset = std::clamp(thumbTop - track.top(), 0, travel);
    // Round to the nearest value.
    return int(m_minimum + (offset * range + travel / 2) / travel);
}

QSize PictureScrollBar::sizeHint() const
{
    const int w = m_pictures[0].isNull() ? DefaultWidth : m_pictures[0].width();
    return QSize(w, 4 * w);
}

void PictureScrollBar::stepPressedPart()
{
    switch (m_pressed) {
    case Part::UpArrow:
        setValue(m_value - m_singleStep);
        break;
    case Part::DownArrow:
        setValue(m_value + m_singleStep);
        break;
    case Part::TrackAbove:
    case Part::TrackBelow: {
        // A held track click stops once the thumb has reached the mouse.
        const QPoint mouse = mapFromGlobal(QCursor::pos());
        const QRect thumb = thumbRect();
        // The timer is not yet running for the first step of a press, so that page move is made
        // without this test. Only the mouse's height counts: its x is replaced by the thumb's
        // centre, so drifting sideways does not matter.
        if (m_repeat->isActive() && thumb.contains(QPoint(thumb.center().x(), mouse.y())))
            break;
        setValue(m_value + (m_pressed == Part::TrackAbove ? -m_pageStep : m_pageStep));
        break;
    }
    default:
        break;
    }
}

void PictureScrollBar::mousePressEvent(QMouseEvent *event)
{
    // With an empty range there is nothing to scroll, so the press is passed to the base class
    // like other buttons.
    if (event->button() != Qt::LeftButton || m_maximum == m_minimum) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QRect thumb = thumbRect();
    if (upArrowRect().contains(pos))
        m_pressed = Part::UpArrow;
    else if (downArrowRect().contains(pos))
        m_pressed = Part::DownArrow;
    else if (thumb.contains(pos))
        m_pressed = Part::Thumb;
    else if (trackRect().contains(pos))
        m_pressed = pos.y() < thumb.top() ? Part::TrackAbove : Part::TrackBelow;
    else
        return;

    if (m_pressed == Part::Thumb) {
        // Keeps the grabbed point under the mouse. A press at y = 50 on a thumb whose top is 46
        // stores 4, so a move to y = 56 asks for a thumb top of 52.
        m_dragOffset = pos.y() - thumb.top();
    } else {
        stepPressedPart();
        m_repeat->start(kRepeatDelayMs);
    }
    update();
}

void PictureScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed != Part::Thumb)
        return;
    setValue(valueForThumbTop(int(event->position().y()) - m_dragOffset));
}

void PictureScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        endPress();
}

void PictureScrollBar::endPress()
{
    m_repeat->stop();
    if (m_pressed != Part::None) {
        m_pressed = Part::None;
        update();
    }
}

void PictureScrollBar::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units, positive when turned away from the user, which lowers the
    // value: 240 units at single step 1 move it by -6. A delta without a full notch is left to the
    // parent.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    setValue(m_value - notches * kWheelSteps * m_singleStep);
    event->accept();
}

void PictureScrollBar::changeEvent(QEvent *event)
{
    // A disabled widget gets no mouse release, so a held arrow or track would go on repeating if
    // the press were not ended here.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        endPress();
    QWidget::changeEvent(event);
}

void PictureScrollBar::drawThumb(QPainter &painter, const QRect &r, const QImage &picture) const
{
    // Top and bottom thirds as they are, the middle stretched.
    const int cap = std::min(picture.height() / 3, r.height() / 2);
    const int sourceMiddle = picture.height() - 2 * cap;
    painter.drawImage(QRect(r.left(), r.top(), r.width(), cap), picture, QRect(0, 0, picture.width(), cap));
    painter.drawImage(QRect(r.left(), r.top() + cap, r.width(), r.height() - 2 * cap), picture,
                      QRect(0, cap, picture.width(), std::max(1, sourceMiddle)));
    // QRect::bottom() is top + height - 1, hence the + 1 to place the cap flush with the lower
    // edge.
    painter.drawImage(QRect(r.left(), r.bottom() - cap + 1, r.width(), cap), picture,
                      QRect(0, picture.height() - cap, picture.width(), cap));
}

void PictureScrollBar::drawPlain(QPainter &painter) const
{
    const bool enabled = isEnabled() && m_maximum > m_minimum;
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(105));
    const QColor button = palette().color(QPalette::Button);
    const QColor mark = palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    for (const bool up : {true, false}) {
        const QRect a = up ? upArrowRect() : downArrowRect();
        const bool pressed = m_pressed == (up ? Part::UpArrow : Part::DownArrow);
        painter.fillRect(a, pressed ? button.darker(120) : button);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(a.adjusted(0, 0, -1, -1));
        const QPointF c = QRectF(a).center();
        const qreal s = std::max(2.0, a.width() / 5.0);
        // The sign turns one triangle into both marks: with -1 the tip lies above the centre, with
        // 1 below it.
        const qreal d = up ? -1 : 1;
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawPolygon(QPolygonF({QPointF(c.x() - s, c.y() - d * s / 2), QPointF(c.x() + s, c.y() - d * s / 2),
                                       QPointF(c.x(), c.y() + d * s / 2)}));
    }
    if (enabled) {
        const QRect t = thumbRect();
        painter.fillRect(t, m_pressed == Part::Thumb ? button.darker(120) : button);
        painter.setPen(palette().color(QPalette::Mid));
        // The loop leaves the mark's brush set, which would fill the thumb's outline with the mark
        // colour.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(t.adjusted(0, 0, -1, -1));
    }
}

void PictureScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_applied) {
        drawPlain(painter);
        return;
    }
    const bool enabled = isEnabled();
    const auto pick = [&](int normal, int pressed, int disabled, Part part) -> const QImage & {
        if (!enabled)
            return m_pictures[disabled];
        return m_pressed == part ? m_pictures[pressed] : m_pictures[normal];
    };
    // The track goes first because the thumb is painted over it. It has no pressed picture, so it
    // is chosen without pick().
    painter.drawImage(trackRect(), enabled ? m_pictures[6] : m_pictures[10]);
    painter.drawImage(upArrowRect(), pick(0, 1, 7, Part::UpArrow));
    painter.drawImage(downArrowRect(), pick(2, 3, 8, Part::DownArrow));
    const QRect thumb = thumbRect();
    if (!thumb.isEmpty())
        drawThumb(painter, thumb, pick(4, 5, 9, Part::Thumb));
}

} // namespace sora
