/*
 * Measures between two points picked in one pane, showing the lengths in the status bar and a line
 * over the pane. MeasureMenu_Click switches the mode on and off. The first release stores the
 * start, idle moves renew the text and the loose end, and a second release shows the result and
 * closes the pair. measureClickCount is 1 while a start waits for its end. The ends are kept as
 * pixels and turned into scene points by pointOf for each result.
 */
#include "measuring.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/basics/number_format.h"
#include "core/start/program_context.h"
#include "panes/pane_coordinates.h"
#include "core/start/view_requests.h"

#include <QPainter>

#include <cmath>

namespace sora {

namespace {

/// The plane of a click into empty space in the perspective pane: normal to Z.
constexpr int HorizontalPlane = 2;

/// The line's pen: what the old XOR pen in white gave over the orthographic
/// panes' light grey ground.
const QColor LineColour(0x0f, 0x0f, 0x0f);

} // namespace

// The differences carry no sign, so the order of the ends does not matter. From (0,0,0) to
// (3,4,12), pane 2 gives the diagonal 5 with 3 and 4 and leaves the height out; pane 3 gives 13 in
// space and 5 in plan. Another pane number gives an empty text.
QString MeasureText(int pane, const Vector3 &p0, const Vector3 &p1, const QString &lengthFormat)
{
    const double dx = std::abs(double(p1.x) - p0.x);
    const double dy = std::abs(double(p1.y) - p0.y);
    const double dz = std::abs(double(p1.z) - p0.z);
    const auto f = [&lengthFormat](double v) { return FormatNumber(v, lengthFormat); };
    const QString sep = QStringLiteral("：");
    switch (pane) {
    case 0:
        return QStringLiteral("対角(XZ)=") + f(std::hypot(dx, dz)) + sep + QStringLiteral("Ｘ軸方向=") + f(dx) + sep +
               QStringLiteral("Ｚ軸方向=") + f(dz);
    case 1:
        return QStringLiteral("対角(YZ)=") + f(std::hypot(dy, dz)) + sep + QStringLiteral("Ｙ軸方向=") + f(dy) + sep +
               QStringLiteral("Ｚ軸方向=") + f(dz);
    case 2:
        return QStringLiteral("対角(XY)=") + f(std::hypot(dx, dy)) + sep + QStringLiteral("Ｘ軸方向=") + f(dx) + sep +
               QStringLiteral("Ｙ軸方向=") + f(dy);
    case 3:
        return QStringLiteral("対角(3D)=") + f(std::sqrt(dx * dx + dy * dy + dz * dz)) + sep +
               QStringLiteral("対角(XY)=") + f(std::hypot(dx, dy)) + sep + QStringLiteral("Ｘ軸方向=") + f(dx) + sep +
               QStringLiteral("Ｙ軸方向=") + f(dy) + sep + QStringLiteral("Ｚ軸方向=") + f(dz);
    default: return {};
    }
}

std::optional<Vector3> MeasurePointOf(int pane, float x, float y, int level, const Vector3 &basePoint)
{
    if (pane < 0 || pane > PerspectivePane)
        return std::nullopt;
    // In these panes the depth coordinate does not matter, since MeasureText leaves out the axis
    // the pane looks along.
    if (pane < PerspectivePane) {
        Vector3 point;
        if (Qvi_GetVirtualCoordinates(pane, x, y, point) != 0)
            return std::nullopt;
        return point;
    }
    Vector3 point, direction, eye;
    if (!GetPaneCoordinates(pane, x, y, point, direction, eye))
        return std::nullopt;
    const double span = qv::length(direction);
    // Written as a negation so that a NaN length is turned away too, along with the zero that
    // would spoil the division below.
    if (!(span > 0))
        return std::nullopt;
    int part = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    float distance = 0;
    // The distance is a length, but direction is not normalised, so it is divided by span first.
    // With span 20 and distance 5 the point is eye + direction * 0.25.
    if (Qvi_Select(level, eye, direction, 0, part, model, shape, primitive, r1, r2, distance) == 0)
        return eye + direction * float(distance / span);
    // Nothing hit: the base plane, but only ahead of the eye; a ray along the
    // plane or away from it has no point there.
    Vector3 plane = basePoint, hit;
    if (Qvi_LinePlaneIntersect(eye, direction, plane, HorizontalPlane, hit) != 0)
        return std::nullopt;
    return hit;
}

Measuring::Measuring(ProgramContext &context, MeasureHooks hooks)
    : m_c(context)
    , m_hooks(std::move(hooks))
{
}

void Measuring::MeasureMenu_Click()
{
    WorkingState &st = m_c.state;
    // Cancelled before the state is looked at, so the state tested and saved below is the one that
    // remains afterwards.
    m_hooks.program().views().Viw_CancelTwoPointMode();
    // The command's check mark is set by state 19 and taken away by every
    // other state: the state itself says whether measuring is on.
    if (m_c.g_ProgramState == MeasuringState) {
        m_hooks.program().SetProgramState(PrevMeasureState);
        st.measureClickCount = 0;
        callHook(m_hooks.showDefaultPointer);
    } else {
        st.measureClickCount = 0;
        // Must be saved before SetProgramState replaces it, or switching off would have no state
        // to return to.
        PrevMeasureState = m_c.g_ProgramState;
        st.g_ToolBarSyncEnabled = -1;
        m_hooks.program().SetProgramState(MeasuringState);
    }
    m_linePressed = false;
    callHook(m_hooks.reloadPanePointer);
}

std::optional<Vector3> Measuring::pointOf(int pane, float x, float y) const
{
    // Without the hook the origin stands in, which puts the base plane at z = 0.
    const Vector3 base = m_hooks.allocateBasePoint ? m_hooks.allocateBasePoint() : Vector3{0, 0, 0};
    return MeasurePointOf(pane, x, y, m_c.state.g_CurrentLevel, base);
}

bool Measuring::showResult(int pane, float x, float y) const
{
    // Both ends from their pixels now, so that the first point is where the
    // pane shows it even after the pane changed size.
    const WorkingState &st = m_c.state;
    const std::optional<Vector3> p0 = pointOf(pane, st.oldMeasureX, st.oldMeasureY);
    const std::optional<Vector3> p1 = pointOf(pane, x, y);
    // If either end has no point, the status bar keeps its last text and the caller learns of it
    // through false.
    if (!p0 || !p1)
        return false;
    m_hooks.program().ShowStatusMessage(MeasureText(pane, *p0, *p1, m_c.environment.g_LengthFormat));
    return true;
}

void Measuring::repaint(int pane) const { m_hooks.program().repaintOverlays(pane); }

void Measuring::measurePress(int pane, float, float)
{
    WorkingState &st = m_c.state;
    // Only a press in the pane where a start is waiting counts; it hides the line until the
    // release.
    if (st.measureClickCount != 1 || pane != st.measureClickPane)
        return;
    m_linePressed = true;
    repaint(pane);
}

void Measuring::measureRelease(int pane, float x, float y)
{
    WorkingState &st = m_c.state;
    if (st.measureClickCount != 1) {
        // The point itself is not kept. The test only stops a pair from starting at a pixel that
        // has no scene point.
        if (!pointOf(pane, x, y))
            return;
        st.measureClickCount = 1;
        st.measureClickPane = qint16(pane);
        // Both ends begin at the same pixel, so the line has no length until the pointer moves.
        st.oldMeasureX = st.MeasureX = x;
        st.oldMeasureY = st.MeasureY = y;
        m_linePressed = false;
        repaint(pane);
        return;
    }
    // A release in another pane leaves the start waiting for its end.
    if (pane != st.measureClickPane)
        return;
    m_linePressed = false;
    // Without a result the count stays 1, so the same start can be tried with another end.
    if (showResult(pane, x, y))
        st.measureClickCount = 0;
    repaint(pane);
}

void Measuring::measureIdleMove(int pane, float x, float y)
{
    WorkingState &st = m_c.state;
    if (st.measureClickCount <= 0 || pane != st.measureClickPane)
        return;
    // The result is ignored on purpose: the line follows the pointer even where no point is found.
    showResult(pane, x, y);
    st.MeasureX = x;
    st.MeasureY = y;
    repaint(pane);
}

bool Measuring::measureLineShown(int pane) const
{
    const WorkingState &st = m_c.state;
    return m_c.g_ProgramState == MeasuringState && st.measureClickCount == 1 && st.measureClickPane == pane &&
           !m_linePressed;
}

void Measuring::paintMeasureLine(QPainter &painter, int pane) const
{
    if (!measureLineShown(pane))
        return;
    const WorkingState &st = m_c.state;
    painter.setRenderHint(QPainter::Antialiasing, false);
    // In Qt a pen of width 0 is cosmetic, one pixel wide under any scaling of the painter.
    painter.setPen(QPen(LineColour, 0));
    painter.drawLine(QPointF(st.MeasureX, st.MeasureY), QPointF(st.oldMeasureX, st.oldMeasureY));
}

} // namespace sora
