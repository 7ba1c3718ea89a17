/*
 * Turns a pane's state into lists of coloured lines and texts, then paints those lists with
 * QPainter. A paint starts in the closure from PaneLabelsPainter, which reads the state afresh,
 * stops if the labels are hidden, and asks the engine for axis directions only for the perspective
 * pane. DrawPaneCaption then measures the font, has OrthoPaneLabels or PerspectivePaneLabels place
 * everything from those measures, and draws the result. Nothing is kept between paints, so a
 * change of program state shows at the next one.
 */
#include "pane_overlays.h"
#include "core/start/program_numbers.h"

#include "core/start/program_context.h"
#include "panes/pane_window.h"
#include "qvi.h"

#include <QFontMetricsF>
#include <QPainter>

namespace sora {

namespace {

const QColor LabelBlack(0, 0, 0);
const QColor PlaneAxisRed(255, 0, 0);

constexpr qreal CaptionPointSize = 9;

/// The letters of the horizontal and vertical axes of an orthographic pane.
struct OrthoAxes {
    const char *horizontal;
    const char *vertical;
};

// The default also catches indices other than 2; OrthoPaneLabels has turned those away before it
// asks.
OrthoAxes orthoAxesOf(int pane)
{
    switch (pane) {
    case 0: return {"X", "Z"};
    case 1: return {"Y", "Z"};
    default: return {"X", "Y"};
    }
}

// Axes count from 1 here, so 0 and other numbers give an empty string, which DrawAxisIndicator
// takes as "no letter".
QString axisLetter(int axis)
{
    switch (axis) {
    case 1: return QStringLiteral("X");
    case 2: return QStringLiteral("Y");
    case 3: return QStringLiteral("Z");
    default: return {};
    }
}

/// The engine's line colour of the orthographic panes (0x00BBGGRR).
QColor OrthoForeColour()
{
    int colour = 0;
    if (Qvi_GetOrthoForeColor(colour) != 0)
        return LabelBlack;
    // Red sits in the low byte, the reverse of QRgb: 0x0000FF gives (255, 0, 0).
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

} // namespace

QString PaneCaption(int pane)
{
    switch (pane) {
    case 0: return QStringLiteral("正面図");
    case 1: return QStringLiteral("側面図");
    case 2: return QStringLiteral("上面図");
    case 3: return QStringLiteral("パース図");
    default: return {};
    }
}

bool PaneLabelsShown(int pane, const PaneLabelState &state)
{
    if (pane < 0 || pane > PerspectivePane)
        return false;
    // Only the orthographic panes depend on their markers; the perspective pane passes whatever
    // the flag says.
    if (pane < PerspectivePane && !state.markersActive)
        return false;
    if (state.engineDragging)
        return false;
    if (state.programState >= 15 && state.programState <= 17)
        return false;
    return state.showAxes == 1;
}

// With height 200, tw 8 and th 16 the axes start at (4, 192) and end at (4, 168) and (24, 192).
// The vertical letter's line runs from y 152 to 168, ending at the upper tip; the horizontal
// letter starts at x 24, at the right tip, and its line from 184 to 200 is centred on the axis.
PaneLabels OrthoPaneLabels(int pane, qreal height, qreal tw, qreal th, const QColor &colour)
{
    PaneLabels labels;
    if (pane < 0 || pane >= PerspectivePane)
        return labels;
    const OrthoAxes axes = orthoAxesOf(pane);
    const qreal h = height;
    labels.texts = {
        {PaneCaption(pane), {0, 2}, colour},
        {QString::fromLatin1(axes.vertical), {0, h - 3 * th}, colour},
        {QString::fromLatin1(axes.horizontal), {3 * tw, h - th}, colour},
    };
    const QPointF origin(tw / 2, h - th / 2);
    const QPointF up(tw / 2, h - 2 * th);
    const QPointF right(3 * tw, h - th / 2);
    // The arrow heads have a fixed size, 5 back from the tip and 2 to each side, whatever the font
    // measures.
    labels.lines = {
        {{origin, up}, colour},
        {{up, {tw / 2 - 2, h - 2 * th + 5}}, colour},
        {{up, {tw / 2 + 2, h - 2 * th + 5}}, colour},
        {{origin, right}, colour},
        {{right, {3 * tw - 5, h - th / 2 - 2}}, colour},
        {{right, {3 * tw - 5, h - th / 2 + 2}}, colour},
    };
    return labels;
}

void DrawAxisIndicator(PaneLabels &labels, int axis, qreal x0, qreal y0, qreal dx, qreal dy, qreal length,
                       const QColor &colour)
{
    // dy points up while pane y grows downwards, hence the subtraction.
    labels.lines.push_back({{QPointF(x0, y0), QPointF(x0 + dx * length, y0 - dy * length)}, colour});
    const QString letter = axisLetter(axis);
    if (letter.isEmpty())
        return;
    // The letter's place is measured from the pane's edge, not from x0.
    const QPointF at(length * (1.5 * dx + 1.75), y0 - length / 2 - 1.5 * dy * length);
    // The place suits an arrow starting at x0 = 2 length, as PerspectivePaneLabels passes it. With
    // length 16 and y0 168, direction (1, 0) ends at x 48 and puts the letter at (52, 160);
    // direction (0, 1) ends at y 152 and puts it at (28, 136). Another x0 would part the letter
    // from its arrow.
    labels.texts.push_back({letter, at, colour});
}

PaneLabels PerspectivePaneLabels(qreal height, qreal th, const PerspectiveAxisDirections &axes, int perspectiveAxis)
{
    PaneLabels labels;
    labels.texts.push_back({PaneCaption(PerspectivePane), {0, 2}, LabelBlack});
    const qreal x0 = 2 * th;
    const qreal y0 = height - 2 * th;
    const qreal length = th;
    const auto arrow = [&](int axis, const QColor &colour) {
        switch (axis) {
        case 1: DrawAxisIndicator(labels, 1, x0, y0, axes.xdx, axes.xdy, length, colour); break;
        case 2: DrawAxisIndicator(labels, 2, x0, y0, axes.ydx, axes.ydy, length, colour); break;
        case 3: DrawAxisIndicator(labels, 3, x0, y0, axes.zdx, axes.zdy, length, colour); break;
        }
    };
    // The axis normal to the base plane first, in black; then the plane's two.
    switch (perspectiveAxis) {
    case 0:
        arrow(3, LabelBlack);
        arrow(1, PlaneAxisRed);
        arrow(2, PlaneAxisRed);
        break;
    case 1:
        arrow(2, LabelBlack);
        arrow(3, PlaneAxisRed);
        arrow(1, PlaneAxisRed);
        break;
    case 2:
        arrow(1, LabelBlack);
        arrow(2, PlaneAxisRed);
        arrow(3, PlaneAxisRed);
        break;
    default: break;
    }
    return labels;
}

PaneLabelState CurrentPaneLabelState(const ProgramContext &context, int pane)
{
    PaneLabelState state;
    // The range check guards the array index; for other panes the flag keeps its default, true.
    if (pane >= 0 && pane < PerspectivePane)
        state.markersActive = context.state.g_PaneMarkersActive[std::size_t(pane)] != 0;
    state.engineDragging = Qvi_GetDragMode() != 0;
    state.programState = context.g_ProgramState;
    state.showAxes = context.state.g_ShowAxes;
    state.perspectiveAxis = context.state.g_PerspectiveAxis;
    return state;
}

void DrawPaneCaption(QPainter &painter, int pane, QSizeF paneSize, const PaneLabelState &state,
                     const PerspectiveAxisDirections &axes)
{
    if (!PaneLabelsShown(pane, state))
        return;
    QFont font = painter.font();
    font.setPointSizeF(CaptionPointSize);
    font.setBold(false);
    painter.setFont(font);
    // Measuring for the painter's own device keeps the spacing right when its resolution differs
    // from the screen's.
    const QFontMetricsF metrics(font, painter.device());
    const qreal tw = metrics.horizontalAdvance(QLatin1Char('X'));
    const qreal th = metrics.height();

    const PaneLabels labels = pane == PerspectivePane
                                  ? PerspectivePaneLabels(paneSize.height(), th, axes, state.perspectiveAxis)
                                  : OrthoPaneLabels(pane, paneSize.height(), tw, th, OrthoForeColour());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (const PaneLabelLine &line : labels.lines) {
        // Width 0 makes a cosmetic pen, one device pixel wide under any scaling.
        painter.setPen(QPen(line.colour, 0));
        painter.drawLine(line.line);
    }
    for (const PaneLabelText &text : labels.texts) {
        painter.setPen(text.colour);
        // drawText takes the baseline, so the ascent is added to the top edge the labels are
        // placed by.
        painter.drawText(QPointF(text.topLeft.x(), text.topLeft.y() + metrics.ascent()), text.text);
    }
}

OverlayPainter PaneLabelsPainter(const ProgramContext &context, const PaneWindow &panes)
{
    // The references are captured, not copies, so each paint sees the current state and pane size.
    return [&context, &panes](QPainter &painter, int pane) {
        const PaneLabelState state = CurrentPaneLabelState(context, pane);
        if (!PaneLabelsShown(pane, state))
            return;
        PerspectiveAxisDirections axes;
        if (pane == PerspectivePane)
            Qvi_GetAxisOnPersView(axes.xdx, axes.xdy, axes.ydx, axes.ydy, axes.zdx, axes.zdy);
        DrawPaneCaption(painter, pane, QSizeF(panes.paneSize(pane)), state, axes);
    };
}

} // namespace sora
