/*
 * Edits the divisions, turned span and smoothing of a solid of revolution and exchanges them, with
 * the shared profile arrays, with the engine. Loading fills m_param, which the controls then show;
 * reading the controls brings checked values back into it. A store takes either m_param or a fresh
 * reading of the controls that leaves m_param alone. The dial keeps no angles of its own: it is
 * redrawn from the angle boxes, and a drag on it works through those same boxes.
 */
#include "profiles/revolve_dialog.h"

#include "core/basics/control_events_pause.h"
#include "core/basics/range_limited_input.h"
#include "core/start/working_state.h"
#include "profiles/profile_arrays.h"
#include "shapes/span_picture_box.h"

#include "qvi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

RevolveDialog::RevolveDialog(Services services, ShapeDialogHooks hooks, ProfileArrays &arrays)
    : ProfileShapeDialog(QStringLiteral("回転体プロパティ"),
                         {QStringLiteral("X直径"), QStringLiteral("Y直径"), QStringLiteral("高さ")}, services,
                         std::move(hooks), arrays)
{
    // Runs after the base constructor, whose typeArea() the new controls are laid out in.
    buildControls();
}

RevolveDialog::~RevolveDialog() = default;

void RevolveDialog::buildControls()
{
    // "分割数", the two angles beside the dial, then the smoothing frame.
    auto *grid = new QGridLayout;
    typeArea().addLayout(grid);
    m_div = new QLineEdit(this);
    m_divCheck = countBox(*m_div, m_param.divisions, kDivisionsMin, kDivisionsMax);
    auto *divLabel = new QLabel(QStringLiteral("分割数"), this);
    divLabel->setBuddy(m_div);
    grid->addWidget(divLabel, 0, 0);
    grid->addWidget(m_div, 0, 1);
    m_hRot = AngleSpanBoxes::addLabelledRows(*this, *grid, 1);
    m_dial = new SpanPictureBox([this](const SpanPictureFrame &f) { return drawDial(f); }, this);
    grid->addWidget(m_dial, 0, 2, 3, 1);

    typeArea().addWidget(new QLabel(QStringLiteral("ｽﾑｰｼﾞﾝｸﾞﾌﾗｸﾞ"), this));
    auto *smoothing = new QGroupBox(QStringLiteral("回転方向"), this);
    auto *options = new QVBoxLayout(smoothing);
    m_smoothOff = new QRadioButton(QStringLiteral("OFF"), smoothing);
    m_smoothOn = new QRadioButton(QStringLiteral("ON"), smoothing);
    options->addWidget(m_smoothOff);
    options->addWidget(m_smoothOn);
    typeArea().addWidget(smoothing);
    typeArea().addStretch();

    // A repaint is enough here, since drawDial reads the boxes itself and picks up the new text.
    watchBox(*m_div, [this] { m_dial->update(); });
    for (int i = 0; i < 2; ++i)
        watchBox(m_hRot->box(i), [this] {
            m_hRot->normalizeTurn();
            m_dial->update();
        });
    for (QRadioButton *option : {m_smoothOff, m_smoothOn}) {
        option->installEventFilter(this);
        // The handler reports an edit only while control events are enabled, so a click during a
        // pause marks nothing as changed.
        connect(option, &QRadioButton::clicked, this, [this] {
            if (m_s.state.g_ControlEventsEnabled != 0)
                edited();
        });
    }
    connect(m_dial, &SpanPictureBox::pressed, this, [this](QPoint p) {
        // Each press starts a new drag: -1 drops the end that the previous drag moved, so that
        // dragHorizontal begins with none chosen. The press itself is handled as the first step of
        // the drag.
        m_dragging = true;
        m_draggedEnd = -1;
        dialDrag(p);
    });
    connect(m_dial, &SpanPictureBox::dragged, this, [this](QPoint p) { dialDrag(p); });
    // Nothing is stored on release, because dialDrag has already reported each step that took
    // effect.
    connect(m_dial, &SpanPictureBox::released, this, [this] { m_dragging = false; });
}

bool RevolveDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a smoothing option is swallowed: it presses no button.
    if (event->type() == QEvent::KeyPress && (watched == m_smoothOff || watched == m_smoothOn)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return ProfileShapeDialog::eventFilter(watched, event);
}

void RevolveDialog::loadFromEngine(int &sectionFlag)
{
    ProfileArrays &a = arrays();
    int count = 0;
    // The point count must come first: the arrays are cleared with it before the parameter call
    // writes points and flags into them.
    Qvi_GetRevolvePointNum(model(), shape(), count);
    a.clearProfile(count);
    RevolveParameters &p = m_param;
    Qvi_GetRevolveParameter(model(), shape(), p.divisions, p.angles.start, p.angles.end, p.smoothing, sectionFlag,
                            a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags);
}

bool RevolveDialog::storeToEngine(int sectionFlag, bool fromControls)
{
    // With fromControls the text is taken as it stands, even half typed; otherwise the values last
    // loaded, read or restored are written. An engine result of 0 means the record was accepted.
    RevolveParameters p = fromControls ? typedParameters() : m_param;
    const ProfileArrays &a = arrays();
    return Qvi_SetRevolveParameter(model(), shape(), p.divisions, p.angles.start, p.angles.end, p.smoothing,
                                   sectionFlag, a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags)
           == 0;
}

RevolveParameters RevolveDialog::typedParameters() const
{
    RevolveParameters p;
    // The values in m_param stand in for boxes that can't be used as they are, so a store during
    // typing still has a complete record. The angles are normalised just as readTypeControls does
    // it, so both ways give the engine the same kind of span.
    p.divisions = DivisionsToDraw(*m_div, m_param.divisions, kDivisionsMin, kDivisionsMax);
    p.angles = NormalizeTurnSpan(m_hRot->typedTurn(m_param.angles));
    p.smoothing = m_smoothOn->isChecked() ? 1 : 0;
    return p;
}

void RevolveDialog::readTypeControls()
{
    m_param.divisions = int(m_divCheck->check());
    // Whole degrees, an end within 360 of the start: what the engine takes.
    if (m_hRot->readTurn(m_param.angles, m_s.messages)) {
        m_param.angles = NormalizeTurnSpan(m_param.angles);
        // The boxes are written again because normalising may have changed the span; they then
        // show what a store will send.
        m_hRot->show(m_param.angles);
    }
    m_param.smoothing = m_smoothOn->isChecked() ? 1 : 0;
}

void RevolveDialog::showTypeControls()
{
    m_div->setText(QString::number(m_param.divisions));
    m_hRot->show(m_param.angles);
    // Starts the dial from the record now shown, so an unreadable box can't bring back angles
    // drawn for an earlier one.
    m_drawnAngles = m_param.angles;
    {
        ControlEventsPause pause(m_s.state.g_ControlEventsEnabled);
        (m_param.smoothing == 0 ? m_smoothOff : m_smoothOn)->setChecked(true);
    }
    m_dial->update();
}

SpanDrawing RevolveDialog::drawDial(const SpanPictureFrame &frame) const
{
    // A box still being typed in keeps the angle drawn last.
    m_drawnAngles = m_hRot->typedTurn(m_drawnAngles);
    // The count falls back to m_param.divisions in the same way as in typedParameters, so the
    // picture and a store from the controls agree.
    const int n = DivisionsToDraw(*m_div, m_param.divisions, kDivisionsMin, kDivisionsMax);
    return HorizontalSpanDrawing(frame, m_drawnAngles, n, false);
}

void RevolveDialog::dialDrag(QPoint point)
{
    // Without a press before it, a drag is ignored. The drag is measured against the angles drawn
    // last, which are what the user sees under the pointer.
    if (m_dragging
        && m_hRot->dragHorizontal(m_dial->frame(), m_drawnAngles, point, m_draggedEnd, &NormalizeTurnSpan)) {
        edited();
        m_dial->update();
    }
}

} // namespace sora
