#pragma once
// The labels each pane gets after the engine has drawn it: the caption in
// the top left corner ("正面図", "側面図", "上面図", "パース図") and a small axis
// indicator in the bottom left corner. The geometry is worked out by pure
// functions in pane pixels (origin top left, y down) from the pane's height
// and the size of the letter "X" in the caption font (9 points, not bold);
// DrawPaneCaption paints it with QPainter.

#include "panes/pane_surface.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace sora {

class PaneWindow;
class ProgramContext;

/// A text placed by the top left corner of its line (as text is printed in
/// the panes), and a line, each in one colour.
struct PaneLabelText {
    QString text;
    QPointF topLeft;
    QColor colour;
};
struct PaneLabelLine {
    QLineF line;
    QColor colour;
};
/// What a pane's labels are made of; lines are drawn first, then texts.
struct PaneLabels {
    std::vector<PaneLabelLine> lines;
    std::vector<PaneLabelText> texts;
};

/// The screen directions of the world axes in the perspective pane (dx to
/// the right, dy upwards), as Qvi_GetAxisOnPersView gives them.
struct PerspectiveAxisDirections {
    float xdx = 0, xdy = 0, ydx = 0, ydy = 0, zdx = 0, zdy = 0;
};

/// What decides whether a pane gets its labels.
struct PaneLabelState {
    /// g_PaneMarkersActive of an orthographic pane is non-zero (always true
    /// for the perspective pane).
    bool markersActive = true;
    bool engineDragging = false; ///< Qvi_GetDragMode is non-zero
    int programState = 0;
    int showAxes = 1;            ///< g_ShowAxes: labels only when it is 1
    int perspectiveAxis = 0;     ///< g_PerspectiveAxis: 0 X-Y, 1 X-Z, 2 Y-Z
};

/// The caption of pane 0..3; empty for any other index.
QString PaneCaption(int pane);

/// True when the pane gets its caption and axis indicator: its markers are
/// active, the engine is not dragging, the program state is not 15, 16 or 17
/// (walk-through, walk play-back), and g_ShowAxes is 1.
bool PaneLabelsShown(int pane, const PaneLabelState &state);

/// The labels of orthographic pane 0..2 of height `height`; `tw` and `th`
/// are the width and height of "X" in the caption font. Black: the caption
/// at (0, 2); the vertical axis letter at (0, height - 3 th) and the
/// horizontal one at (3 tw, height - th); both axes from (tw/2, height - th/2),
/// up to height - 2 th and right to 3 tw, each with a two-line arrow head.
/// Empty for any other pane. `colour` is the panes' line colour (the
/// engine's Qvi_GetOrthoForeColor when painted).
PaneLabels OrthoPaneLabels(int pane, qreal height, qreal tw, qreal th, const QColor &colour = QColor(0, 0, 0));

/// One arrow of the perspective axis indicator: `axis` 1 X, 2 Y, 3 Z, from
/// (x0, y0) along (dx, -dy) times `length`, its letter (none for another
/// axis) at x = length (1.5 dx + 1.75), y = y0 - length / 2 - 1.5 dy length.
void DrawAxisIndicator(PaneLabels &labels, int axis, qreal x0, qreal y0, qreal dx, qreal dy, qreal length,
                       const QColor &colour);

/// The labels of the perspective pane of height `height`: "パース図" at
/// (0, 2) and the axis indicator at (2 th, height - 2 th) with arrows th
/// long: the axis normal to the base plane in black, then the two axes of
/// the plane in red (`perspectiveAxis` 0: Z, X, Y; 1: Y, Z, X; 2: X, Y, Z;
/// any other value: no arrows).
PaneLabels PerspectivePaneLabels(qreal height, qreal th, const PerspectiveAxisDirections &axes,
                                 int perspectiveAxis);

/// The label state of `pane` now: the working state, the program state and
/// the engine's drag mode.
PaneLabelState CurrentPaneLabelState(const ProgramContext &context, int pane);

/// DrawPaneCaption: paints the labels of `pane` of `paneSize` when
/// PaneLabelsShown; `axes` is used for the perspective pane only.
void DrawPaneCaption(QPainter &painter, int pane, QSizeF paneSize, const PaneLabelState &state,
                     const PerspectiveAxisDirections &axes);

/// The overlay painter (OverlayOrder::Labels) that paints the labels of
/// every pane from the program's state at each paint. `context` and `panes`
/// must outlive it.
OverlayPainter PaneLabelsPainter(const ProgramContext &context, const PaneWindow &panes);

} // namespace sora
