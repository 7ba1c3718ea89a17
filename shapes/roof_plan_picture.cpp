/*
 * Shows the plan of a roof and turns mouse drags into new roof records. Painting and hit testing
 * both start from the record m_roof returns at that moment and from the m_layout the constructor
 * fixed, so a press grabs what is drawn. A press picks the ends, each move emits a changed copy of
 * the record, and a release or the loss of focus ends the drag. The owner must store the emitted
 * record before the next move, because every step starts again from m_roof.
 */
#include "shapes/roof_plan_picture.h"

#include "core/start/interface_font.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace sora {

namespace {

/// A position in whole pixels.
QPoint wholePoint(QPointF p) { return QPoint(RoundHalfEven(p.x()), RoundHalfEven(p.y())); }

} // namespace

RoofPlanPicture::RoofPlanPicture(std::function<Roof()> roof, QString lengthFormat, QWidget *parent)
    : QWidget(parent)
    , m_roof(std::move(roof))
    , m_format(std::move(lengthFormat))
{
    setFixedSize(kWidth, kHeight);
    // Qt no longer clears the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click takes the focus, so that a box being edited is left (and read) first.
    setFocusPolicy(Qt::ClickFocus);
    QFont labels(QString::fromLatin1(kInterfaceFontFamily));
    labels.setPointSizeF(6.75);
    setFont(labels);
    // Measured after setFont, so that the layout reserves room for the labels' real size.
    const QFontMetricsF metrics(font());
    m_layout = DimensionPictureLayout::of({kWidth, kHeight}, metrics.horizontalAdvance(QStringLiteral("123.000")),
                                          metrics.height());
}

RoofPlanDrawing RoofPlanPicture::drawing() const
{
    const Roof r = m_roof();
    const QFontMetricsF metrics(font());
    return DrawRoofPlan(m_layout, r.X, r.Y, r.parameters, m_format, [&metrics](const QString &text) {
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    });
}

void RoofPlanPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const RoofPlanDrawing d = drawing();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // QRect counts both corners and the pen adds a pixel, so one comes off: corners 10 and 20 draw
    // pixels 10 to 20.
    for (const PlanBox &box : d.boxes)
        painter.drawRect(QRect(box.a, box.b).normalized().adjusted(0, 0, -1, -1));
    for (const QLine &line : d.lines)
        painter.drawLine(line);
    // drawText expects the baseline while a label holds its top left, hence the added ascent.
    const QFontMetricsF metrics(font());
    for (const PlanLabel &label : d.labels)
        painter.drawText(label.topLeft + QPointF(0, metrics.ascent()), label.text);
}

void RoofPlanPicture::mousePressEvent(QMouseEvent *event)
{
    const Roof r = m_roof();
    const RoofTopBox top = RoofTopOf(FitIntoArea(m_layout, r.X, r.Y), r.parameters);
    m_last = wholePoint(event->position());
    m_grab = GrabRoofTop(top, r.parameters, m_last, kReach);
    m_dragging = true;
}

void RoofPlanPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    Roof r = m_roof();
    const QPoint at = wholePoint(event->position());
    const QPoint delta = at - m_last;
    // Advances even when the step changes nothing, so each movement counts once and turning back
    // at a limit acts at once.
    m_last = at;
    const RoofParameters before = r.parameters;
    DragRoofTop(r.parameters, m_grab, delta, FitIntoArea(m_layout, r.X, r.Y));
    if (r.parameters == before)
        return;
    emit topDragged(r.parameters);
    update();
}

void RoofPlanPicture::mouseReleaseEvent(QMouseEvent *) { m_dragging = false; }

void RoofPlanPicture::focusOutEvent(QFocusEvent *event)
{
    m_dragging = false;
    QWidget::focusOutEvent(event);
}

} // namespace sora
