/*
 * Turns two points given in the top pane into an eye position and a viewing direction, then starts
 * the camera's glide to them. Presses, moves and releases drive a small state machine: the first
 * press fixes the eye, and the target comes either from the release of a drag or from a second
 * press. Both ways lead to finish(), which switches the mode off before the view is computed, so
 * m_first and m_second have to survive the switch-off. updateCursor() derives the pointer's shape
 * from m_active and m_lineShown, so those flags are set before it is called.
 */
#include "views/two_point.h"
#include "core/lifecycle/timer_requests.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/lifecycle/motion_steps.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/settings/setting_decl.h"
#include "core/start/view_requests.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace sora {

namespace {

/// 1 shows the instructions before the command, 0 skips them.
constexpr IntSetting ShowTwoViewDialog{env::Key, "ShowTwoViewDialog", 1};

/// Points closer than this many unit factors on both axes count as one.
constexpr float SamePointFactor = 0.06f;

// The callers here use only x and y of the result; the eye's height comes from the downward pick.
Vector3 topPanePoint(QPointF at)
{
    float x = float(at.x()), y = float(at.y());
    Vector3 point{};
    Qvi_GetVirtualCoordinates(TopPane, x, y, point);
    return point;
}

} // namespace

// ---------------------------------------------------------------- geometry

void Viw_ComputeTwoPointView(QPointF first, QPointF second, const TwoPointGround &ground, Vector3 &eye,
                             Vector3 &direction)
{
    // p1 settles the eye's x and y; the steps up to the second point only work out its height. The
    // current pose is read as well because its eye height can start the ray and its direction is
    // the last fallback.
    const Vector3 p1 = topPanePoint(first);
    float height = 0;
    Qvi_GetTall(height);
    ViewPose current;
    current.readFromEngine(0, 0);

    // The ray looks straight down from above the eye point. In floor mode it
    // starts at eye height over the storey's base, in world heights; the pick
    // leaves the ray's start as it was.
    const bool onStorey = ground.layerMode && ground.allocateLayer > 0;
    // With a storey base of 6 and an eye height of 1.5 the ray starts at 7.5, so whatever lies
    // higher is behind it and cannot be met.
    Vector3 origin{p1.x, p1.y, onStorey ? ground.storeyBase + height : current.eye.z};
    Vector3 down{0, 0, -1};
    // In floor mode without a storey part the pick looks below the receiving
    // part, or below the editing level when there is none.
    const int level = onStorey || !ground.layerMode || ground.allocateLayer < 0 ? ground.currentLevel
                                                                                : ground.allocateLayer;
    // The level is allocateLayer only when floor mode is on and allocateLayer is exactly 0; the
    // other combinations use currentLevel. Of the pick's results only the status and the hit
    // distance are used.
    int part = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    float hit = 0;
    const int status = Qvi_Select(level, origin, down, 0, part, model, shape, primitive, r1, r2, hit);
    // Status 0 means a surface was met, with hit measured down from the ray's start. A start at 10
    // and a hit of 8 put the surface at 2, and an eye height of 1.5 then gives an eye at 3.5.
    eye = {p1.x, p1.y, 0};
    if (status == 0)
        eye.z = origin.z - hit + height;
    else
        eye.z = onStorey ? ground.storeyBase + height : height;

    const Vector3 p2 = topPanePoint(second);
    float unit = 0;
    Qvi_GetUnitFactor(unit);
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    // With a unit factor of 2 the limit is 0.12: a difference of (0.1, 0.05) counts as one point,
    // (0.2, 0) does not. The test has to come before the division by length, which would be zero
    // for identical points.
    if (std::abs(dx) <= SamePointFactor * unit && std::abs(dy) <= SamePointFactor * unit) {
        Vector3 low{}, high{};
        Qvi_GetCurrentBoundary(low, high);
        direction = {(low.x + high.x) / 2 - p1.x, (low.y + high.y) / 2 - p1.y, 0};
        // Standing exactly in the middle gives no direction: keep looking as before.
        if (direction.x == 0 && direction.y == 0)
            direction = current.direction;
        return;
    }
    // A difference of (3, 4) has length 5 and gives the direction (0.6, 0.8, 0).
    const float length = std::sqrt(dx * dx + dy * dy);
    direction = {dx / length, dy / length, 0};
    Qvi_SetPanning(0, 0);
}

void StartTwoPointGlide(MotionState &m, const Vector3 &eye, const Vector3 &direction)
{
    // The start pose's angle goes into both ends of the warp, which is what holds the angle of
    // view constant. The start time is the engine's clock, not the system's.
    ViewPose start;
    start.readFromEngine(0, 0);
    double now = 0;
    Qvi_GetCurrentTime(now);
    m.WarpHeightFollow = 0;
    m.WarpFollowUp = 0;
    StartWarp(m, {start.eye, start.direction, start.angle}, {eye, direction, start.angle}, now);
    m.g_TwoPointWarpActive = -1;
}

// ---------------------------------------------------------------- setting and instructions

bool Viw_GetShowTwoViewDialog()
{
    RegistryKey key(QLatin1String(env::Key));
    return ReadSetting(key, ShowTwoViewDialog) != 0;
}

void Viw_SetShowTwoViewDialog(bool show)
{
    RegistryKey key(QLatin1String(env::Key));
    key.writeInt(QLatin1String(ShowTwoViewDialog.name), show ? 1 : 0);
}

TwoPointForm::TwoPointForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Viw_TwoPntForm"));
    setWindowTitle(QStringLiteral("２点指示視点設定"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    const char *lines[] = {"このウインドウの[OK]ボタンを押したのち、", "１．視点位置（どこから見るか）を上面図でクリック。",
                           "２．視線方向（どこを見るか）を上面図でクリック。", "以上の手順で視点を設定してください。"};
    int index = 0;
    for (const char *line : lines) {
        auto *label = new QLabel(QString::fromUtf8(line), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(index++));
        layout->addWidget(label);
    }
    m_hide = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない(N)"), this);
    m_hide->setObjectName(QStringLiteral("HideCheck"));
    layout->addWidget(m_hide);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKCmd"));
    ok->setDefault(true);
    auto *cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    cancelButton->setObjectName(QStringLiteral("CancelCmd"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // The buttons run the form's own ok() and cancel(), which store the box. Escape and the close
    // box reach QDialog::reject() instead, so they leave the setting alone and m_result at 0.
    connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

// m_result is cleared first so that a form run again cannot return its previous answer; only ok()
// sets it to 1.
int TwoPointForm::Execute()
{
    m_result = 0;
    if (!Viw_GetShowTwoViewDialog())
        return 1;
    m_hide->setChecked(false);
    exec();
    return m_result;
}

void TwoPointForm::ok()
{
    // The box is stored inverted: ticked writes 0, and the next Execute() returns 1 without
    // showing the form.
    Viw_SetShowTwoViewDialog(!m_hide->isChecked());
    m_result = 1;
    accept();
}

void TwoPointForm::cancel()
{
    Viw_SetShowTwoViewDialog(!m_hide->isChecked());
    reject();
}

// ---------------------------------------------------------------- the command

bool TwoPointCommand::Viw_SetTwoPointMode(bool turnOn)
{
    // Without an askToStart hook the command starts unasked. A refusal while the command is
    // already on falls into the second branch and ends it.
    const bool go = turnOn && (!m_hooks.askToStart || m_hooks.askToStart());
    if (go) {
        // m_active is set before updateCursor() reads it, and CursorUnknown differs from every
        // wanted shape, so the pointer is sure to be set.
        m_active = true;
        m_state = WaitingForEye;
        m_dragging = false;
        m_eyePressHeld = false;
        m_cursor = CursorUnknown;
        callHook(m_hooks.setCommandChecked, true);
        if (m_hooks.program().programState() != 0)
            callHook(m_hooks.Mai_OrthogonalViewChange, 2);
        updateCursor();
    } else if (m_active) {
        // Cleared before eraseLine(), whose updateCursor() then chooses the default pointer. The
        // two points are left as they are because finish() still needs them.
        m_active = false;
        m_dragging = false;
        m_eyePressHeld = false;
        m_state = WaitingForEye;
        m_hooks.program().setPointer(QString());
        m_cursor = CursorUnknown;
        callHook(m_hooks.setCommandChecked, false);
        callHook(m_hooks.Mai_OrthogonalViewChange, 2);
        eraseLine();
    }
    m_hooks.program().views().forgetPanePointer();
    return go;
}

bool TwoPointCommand::Viw_CancelTwoPointMode()
{
    const bool wasOn = m_active;
    if (wasOn)
        Viw_SetTwoPointMode(false);
    // Forgotten even when the command was off, so the next updateCursor() sets the pointer again.
    m_cursor = CursorUnknown;
    return wasOn;
}

void TwoPointCommand::Viw_TwoPointClick(float x, float y)
{
    if (!m_active)
        return;
    // The second press only records the target; the view changes when that button is let go. A
    // further press in TargetGiven is ignored.
    if (m_state == WaitingForEye) {
        m_first = {x, y};
        m_state = EyeGiven;
        m_eyePressHeld = true;
        m_dragging = false;
    } else if (m_state == EyeGiven) {
        m_second = {x, y};
        m_state = TargetGiven;
    }
}

void TwoPointCommand::Viw_TwoPointMouseMove(float x, float y)
{
    if (!m_active)
        return;
    if (m_state == WaitingForEye) {
        updateCursor();
        return;
    }
    if (m_state != EyeGiven)
        return;
    // Dragging from the eye point: the release will give the target. The
    // distance counts from the eye point pressed, in pane units.
    if (m_eyePressHeld && !m_dragging
        && (std::abs(float(x - m_first.x())) > DragThreshold || std::abs(float(y - m_first.y())) > DragThreshold))
        m_dragging = true;
    // No line appears while the first press is held within the threshold, since a release there
    // still counts as a click. From x = 100, a move to 103 is not a drag but 104 is, and coming
    // back afterwards does not undo it.
    if (m_lineShown || m_dragging) {
        m_lineShown = true;
        m_lineEnd = {x, y};
        callHook(m_hooks.repaintTopPane);
    }
    updateCursor();
}

void TwoPointCommand::Viw_TwoPointMouseUp(float x, float y)
{
    if (!m_active)
        return;
    if (m_state == EyeGiven && m_eyePressHeld) {
        m_eyePressHeld = false;
        if (!m_dragging) {
            // The eye point was clicked: the line follows the pointer until the target click.
            showLine(x, y);
            return;
        }
        m_second = {x, y};
        finish();
    } else if (m_state == TargetGiven) {
        // The target press counts, not where the button went up.
        finish();
    }
}

void TwoPointCommand::finish()
{
    // The mode ends before the view is set, so the command is already inactive when the glide
    // starts.
    eraseLine();
    Viw_SetTwoPointMode(false);
    Mai_TwoPntSetView();
}

void TwoPointCommand::Mai_TwoPntSetView()
{
    m_hooks.program().Prt_Deselect();
    Qvi_CheckProfile(0, 1);
    Qvi_SetPanning(0, 0);
    MotionState *motion = m_hooks.program().views().motion();
    if (!motion)
        return;
    // Called while the engine still holds the old pose, before the glide is set up.
    m_hooks.program().views().Viw_SaveCurrentView();
    // The sensors are checked afresh from the first step of the glide.
    motion->g_SensorCheckReset = 1;
    Vector3 eye{}, direction{};
    // Without a ground hook the defaults apply: level 0 and no floor mode.
    Viw_ComputeTwoPointView(m_first, m_second, m_hooks.ground ? m_hooks.ground() : TwoPointGround{}, eye, direction);
    StartTwoPointGlide(*motion, eye, direction);
    // The timer is started only once the warp record is filled, because its ticks carry the glide.
    m_hooks.program().timer().runTimerFast();
    m_hooks.program().views().forgetPanePointer();
    m_hooks.program().setPointer(QString());
}

// Shows the line at once after the eye click. From then on m_lineShown alone makes
// Viw_TwoPointMouseMove() move its end, with no button held.
void TwoPointCommand::showLine(float x, float y)
{
    m_lineEnd = {x, y};
    m_lineShown = true;
    callHook(m_hooks.repaintTopPane);
    updateCursor();
}

void TwoPointCommand::eraseLine()
{
    // The flag is cleared before the repaint, as paintOverlay() draws for as long as it is set.
    if (m_lineShown) {
        m_lineShown = false;
        callHook(m_hooks.repaintTopPane);
    }
    updateCursor();
}

void TwoPointCommand::updateCursor()
{
    Cursor wanted = CursorDefault;
    QString file;
    if (m_active) {
        wanted = m_lineShown ? CursorTarget : CursorEye;
        file = m_lineShown ? QStringLiteral("sc2pnt2.cur") : QStringLiteral("sc2pnt1.cur");
    }
    // Moves call this constantly; the comparison sets the pointer only when its shape changes or
    // was forgotten.
    if (m_cursor == wanted)
        return;
    m_cursor = wanted;
    m_hooks.program().setPointer(file);
    m_hooks.program().views().forgetPanePointer();
}

void TwoPointCommand::paintOverlay(QPainter &painter, int pane) const
{
    if (pane != TopPane || !m_lineShown)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // White on a dark outline, so that the line reads on any background.
    painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
    painter.drawLine(m_lineEnd, m_first);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(m_lineEnd, m_first);
    painter.restore();
}

} // namespace sora
