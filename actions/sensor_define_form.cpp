/*
 * Lets the user edit the sensor boxes of one level, through a dialog and by dragging in the panes.
 * m_work holds a copy of the selected sensor: Sen_SelectList fills it from the engine, the
 * controls and the pane operations change it, and StoreSensor writes it back. An edit that must
 * survive a change of selection has to be stored first. load comes before the rest, as it takes
 * the snapshot Cancel restores, and a drag needs Sen_GetSensorOffset before its first
 * Sen_MoveSensor. m_showing and m_readingBoxes keep signals raised by the dialog's own work from
 * passing for input.
 */
#include "actions/sensor_define_form.h"
#include "core/basics/geometry_helpers.h"
#include "core/start/program_numbers.h"

#include "actions/sensor_define_controls.h"
#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"
#include "panes/drag_geometry.h"
#include "panes/pane_coordinates.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>

#include <algorithm>
#include <cstdlib>

namespace sora {

namespace {

/// The answer of an intersection whose line misses the plane.
constexpr int kNoMeeting = -1812;
constexpr float kLargestCoordinate = 1e10f;
/// Each axis of a new sensor at least this long, so that a flat level gives a box.
constexpr float kSmallestNewSize = 0.0001f;
constexpr int kMoveHandle = 0, kResizeHandle = 1, kMoveHandleToo = 3;

float axis(const Vector3 &v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

} // namespace

SensorDefineForm::SensorDefineForm(ActionDialogServices services, QWidget *parent)
    : QDialog(parent), m_s(std::move(services))
{
    setObjectName(QStringLiteral("SensorDefineForm"));
    setWindowTitle(caption());
    setModal(false);
    m_ui = std::make_unique<SensorDefineControls>(*this);
    connectControls();
}

// Defaulted here because the header only forward-declares SensorDefineControls, and destroying the
// unique_ptr needs the full type.
SensorDefineForm::~SensorDefineForm() = default;

void SensorDefineForm::connectControls()
{
    SensorDefineControls &ui = *m_ui;
    connect(ui.AddCommand, &QPushButton::clicked, this, [this] { AddCommand_Click(); });
    connect(ui.DelCommand, &QPushButton::clicked, this, [this] { DelCommand_Click(); });
    connect(ui.SwapCommand[0], &QPushButton::clicked, this, [this] { SwapCommand_Click(0); });
    connect(ui.SwapCommand[1], &QPushButton::clicked, this, [this] { SwapCommand_Click(1); });
    connect(ui.PreviewCommand, &QPushButton::clicked, this, [this] { PreviewCommand_Click(); });
    connect(ui.OKCommand, &QPushButton::clicked, this, [this] { OKCommand_Click(); });
    connect(ui.CancelCommand, &QPushButton::clicked, this, [this] { CancelCommand_Click(); });
    connect(ui.PartsCommand, &QPushButton::clicked, this, [this] { PartsCommand_Click(); });
    connect(ui.SensorList, &QListWidget::itemPressed, this, [this] { SelectFromList(); });
    ui.SensorList->installEventFilter(this);
    // textEdited fires for typing but not for setText, so filling the box from Sen_SelectList does
    // not come back here. With nothing selected, item(-1) is null.
    connect(ui.SensorNameText, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_work.name = text;
        if (QListWidgetItem *row = m_ui->SensorList->item(m_selected))
            row->setText(text);
    });
    // Leaving any of the six boxes reads them all (ReadSensorBoxes).
    for (int i = 0; i < 3; ++i) {
        for (const bool size : {false, true}) {
            QLineEdit &box = size ? *ui.SizeText[size_t(i)] : *ui.PosText[size_t(i)];
            RangeLimitedInput *check = RangeLimitedInput::real(box, 0, 0, 0, QString(), m_s.messages);
            check->setFinish(RangeLimitedInput::Finish::ByDialog);
            // Both lambdas read m_work and the environment when called, so they follow the current
            // selection rather than the state at construction.
            check->setFallback([this, i, size] { return double(axis(size ? m_work.size : m_work.centre, i)); });
            check->setLimitsFrom([this, size] {
                const float least = size ? m_s.environment.g_MinLength : -kLargestCoordinate;
                return RangeLimitedInput::Limits{least, kLargestCoordinate, m_s.environment.g_LengthFormat};
            });
            (size ? m_sizeChecks : m_posChecks)[size_t(i)] = check;
            connect(&box, &QLineEdit::editingFinished, this, [this] { ReadSensorBoxes(); });
        }
    }
    for (int i = 0; i < 4; ++i)
        connect(ui.EventOption[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            if (!m_showing)
                m_work.event = i;
        });
    for (int i = 0; i < 2; ++i)
        connect(ui.PartsOption[size_t(i)], &QRadioButton::clicked, this, [this, i] { PartsOption_Click(i); });
    // The typed index: within the parts there are, and naming one of them.
    m_targetCheck = RangeLimitedInput::integer(*ui.PartsIndexText, 0, 0, 0, m_s.messages, [this](double value) {
        // An index that names no part leaves m_work.target alone, and the box goes back to the old
        // target, blank when that is -1.
        const int typed = int(value);
        if (Qvi_CheckPartsIndex(typed) != 0) {
            m_s.messages.show(m_s.productTitle,
                              QStringLiteral("インデックス番号 %1に該当するパーツはありません").arg(typed),
                              MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
            const int old = m_work.target;
            m_ui->PartsIndexText->setText(old == -1 ? QString() : QString::number(old));
        } else {
            m_work.target = typed;
        }
    });
    m_targetCheck->setFinish(RangeLimitedInput::Finish::ByDialog);
    m_targetCheck->setFallback([this] { return double(std::max(m_work.target, 0)); });
    m_targetCheck->setLimitsFrom([] { return RangeLimitedInput::Limits{0, double(Qvi_GetLastPartsIndex()), {}}; });
    connect(ui.PartsIndexText, &QLineEdit::editingFinished, this, [this] { checkTargetIndex(); });
}

// ---- load and unload

void SensorDefineForm::load(int level)
{
    m_level = level;
    m_loaded = true;
    m_s.program().Prt_Deselect();
    Qvi_SetSensorDefineMode(1);
    // The snapshot is taken before any edit can reach the engine, and the list is filled from it,
    // so rows and engine indices match one to one.
    m_opening.take(level);
    m_ui->SensorList->clear();
    for (const SensorRecord &r : m_opening.sensors())
        m_ui->SensorList->addItem(r.name);
    m_count = m_opening.count();
    m_ui->EventOption[0]->setChecked(true);
    m_ui->PartsOption[0]->setChecked(true);
    Sen_SelectList(-1);
    show();
    KeepOnTop(this, HwndTopmost);
    m_s.program().RefreshPanes();
}

void SensorDefineForm::finish()
{
    // unload emits unloaded() before the program state changes, so a directly connected slot still
    // runs under the old state. The redraw comes last.
    Qvi_SetSensorDefineMode(0);
    unload();
    m_s.program().SetProgramState(kEditModeState);
    m_s.program().RefreshAllPanes();
}

void SensorDefineForm::unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    Qvi_SetSelectSensor(-1);
    KeepOnTop(this, HwndNoTopmost);
    hide();
    if (m_s.program().partsWindowShown())
        m_s.program().setPartsWindowPos(HwndTopmost);
    emit unloaded();
}

// After OK or Cancel m_loaded is already false, so closing the hidden dialog cannot undo accepted
// changes.
void SensorDefineForm::closeEvent(QCloseEvent *event)
{
    // The close box cancels.
    if (m_loaded)
        CancelCommand_Click();
    event->accept();
}

bool SensorDefineForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->SensorList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Tab and Shift+Tab only move the focus; passing them on would toggle the selection in
        // SelectFromList.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            SelectFromList();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- selection and display

void SensorDefineForm::setDefinitionEnabled(bool enabled)
{
    SensorDefineControls &ui = *m_ui;
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui.Frame1, ui.Frame2, ui.Frame3, ui.Frame4, ui.SensorNameText, ui.PosText[0], ui.PosText[1],
             ui.PosText[2], ui.SizeText[0], ui.SizeText[1], ui.SizeText[2], ui.EventOption[0], ui.EventOption[1],
             ui.EventOption[2], ui.EventOption[3], ui.PartsOption[0], ui.PartsOption[1], ui.PartsIndexText,
             ui.PartsCommand, ui.DelCommand, ui.SwapCommand[0], ui.SwapCommand[1]})
        w->setEnabled(enabled);
}

void SensorDefineForm::showPlacement()
{
    const QString &format = m_s.environment.g_LengthFormat;
    for (int i = 0; i < 3; ++i) {
        m_ui->PosText[size_t(i)]->setText(FormatNumber(axis(m_work.centre, i), format));
        m_ui->SizeText[size_t(i)]->setText(FormatNumber(axis(m_work.size, i), format));
    }
}

// Reads the sensor afresh from the engine, which replaces m_work. An index outside -1 to m_count -
// 1 becomes -1: with 3 sensors, 2 selects the last and 3 selects nothing.
void SensorDefineForm::Sen_SelectList(int index)
{
    if (index < -1 || index >= m_count)
        index = -1;
    // Disabling a focused box makes it lose the focus and emit editingFinished; the flag stops
    // ReadSensorBoxes and checkTargetIndex from acting on half-filled controls.
    m_showing = true;
    // Enables everything first; the steps below then grey the index box for target -1, Up on the
    // first row and Down on the last. The other order would enable them again.
    setDefinitionEnabled(index != -1);
    SensorDefineControls &ui = *m_ui;
    if (index == -1) {
        ui.SensorNameText->clear();
    } else {
        m_work.read(m_level, index);
        ui.SensorNameText->setText(m_work.name);
        showPlacement();
        if (m_work.event >= 0 && m_work.event < 4)
            ui.EventOption[size_t(m_work.event)]->setChecked(true);
        if (m_work.target == -1) {
            ui.PartsOption[0]->setChecked(true);
            ui.PartsIndexText->clear();
            ui.PartsNameText->clear();
            // setChecked does not emit clicked, so the handler is called directly.
            PartsOption_Click(0);
        } else {
            ui.PartsOption[1]->setChecked(true);
            ui.PartsIndexText->setText(QString::number(m_work.target));
            PartsOption_Click(1);
        }
        if (index == 0)
            ui.SwapCommand[0]->setEnabled(false);
        if (m_count == index + 1)
            ui.SwapCommand[1]->setEnabled(false);
    }
    m_selected = index;
    ui.SensorList->setCurrentRow(index);
    Qvi_SetSelectSensor(index);
    m_showing = false;
}

void SensorDefineForm::StoreSensor(int index)
{
    if (index >= 0)
        m_work.write(m_level, index);
}

// Works as a toggle: pressing the selected row again ends the selection, another row moves it. The
// old sensor is stored first because Sen_SelectList overwrites m_work.
void SensorDefineForm::SelectFromList()
{
    const int row = m_ui->SensorList->currentRow();
    if (m_selected == -1) {
        Sen_SelectList(row);
    } else {
        StoreSensor(m_selected);
        Sen_SelectList(row == m_selected ? -1 : row);
    }
    // Sen_SelectList fills in the index but not the part's name, and checkTargetIndex returns
    // early while m_showing is set, so the name is fetched here.
    if (m_selected != -1 && m_ui->PartsOption[1]->isChecked())
        checkTargetIndex();
    m_s.program().RefreshPanes();
}

void SensorDefineForm::ReadSensorBoxes()
{
    if (m_readingBoxes || m_showing || m_selected == -1)
        return;
    // check may put up a message box, which takes the focus and makes the box emit editingFinished
    // again; the flag ends that second call.
    m_readingBoxes = true;
    for (int i = 0; i < 3; ++i) {
        axis(m_work.centre, i) = float(m_posChecks[size_t(i)]->check());
        axis(m_work.size, i) = float(m_sizeChecks[size_t(i)]->check());
    }
    m_readingBoxes = false;
}

// ---- target part

void SensorDefineForm::PartsOption_Click(int index)
{
    SensorDefineControls &ui = *m_ui;
    if (index == 0) {
        m_work.target = -1;
        ui.PartsIndexText->setEnabled(false);
        ui.PartsCommand->setEnabled(false);
    } else {
        if (m_work.target == -1) {
            ui.PartsIndexText->clear();
            ui.PartsNameText->clear();
        }
        ui.PartsIndexText->setEnabled(true);
        ui.PartsCommand->setEnabled(true);
    }
}

void SensorDefineForm::checkTargetIndex()
{
    if (m_showing || m_selected == -1)
        return;
    SensorDefineControls &ui = *m_ui;
    // An empty box is not an error: the target stays as it was, and its name is shown again.
    // Otherwise the check's callback updates m_work.target before the name is looked up.
    if (!ui.PartsIndexText->text().trimmed().isEmpty())
        m_targetCheck->finishEditing(RangeLimitedInput::Checks::AnyText);
    QString name;
    if (m_work.target < 0 || Qvi_GetPartsName(m_work.target, name) != 0)
        name.clear();
    ui.PartsNameText->setText(name);
}

void SensorDefineForm::PartsCommand_Click()
{
    if (m_selected == -1)
        return;
    hide();
    const int chosen = m_s.selectPartsIndex ? m_s.selectPartsIndex(this) : -1;
    if (m_loaded)
        show();
    if (chosen < 0)
        return;
    SensorDefineControls &ui = *m_ui;
    // Choosing the level being edited is stored as -1, the form used for the part that holds the
    // sensor.
    if (chosen == m_level) {
        ui.PartsOption[0]->setChecked(true);
        PartsOption_Click(0);
        ui.PartsIndexText->clear();
        ui.PartsNameText->clear();
        return;
    }
    ui.PartsOption[1]->setChecked(true);
    PartsOption_Click(1);
    // Comes after PartsOption_Click, which clears both texts while the target is -1. The text
    // alone does not change m_work; checkTargetIndex does that.
    ui.PartsIndexText->setText(QString::number(chosen));
    QString name;
    Qvi_GetPartsName(chosen, name);
    ui.PartsNameText->setText(name);
    checkTargetIndex();
}

// ---- the list's commands

void SensorDefineForm::AddCommand_Click()
{
    // The new row goes in above the selected one, or at the end with no selection. The selected
    // sensor is stored before its index shifts.
    int index = m_count;
    if (m_selected != -1) {
        StoreSensor(m_selected);
        index = m_selected;
    }
    Vector3 low{}, high{};
    Qvi_GetPartsBoundary(m_level, 2, low);
    Qvi_GetPartsBoundary(m_level, 3, high);
    Vector3 centre{}, size{};
    // The box fills the part's bounds: x from -2 to 6 gives centre 2 and size 8. A level flat in z
    // gets 0.0001 there instead of 0.
    for (int i = 0; i < 3; ++i) {
        axis(centre, i) = (axis(low, i) + axis(high, i)) / 2;
        axis(size, i) = std::max(axis(high, i) - axis(low, i), kSmallestNewSize);
    }
    // On failure neither the list nor m_count is touched, which keeps rows and engine indices
    // aligned.
    if (Qvi_AddSensor(m_level, index, newSensorName(), centre, size, int(SensorEvent::Act), -1) != 0)
        return;
    m_ui->SensorList->insertItem(index, newSensorName());
    ++m_count;
    Sen_SelectList(index);
    m_s.program().RefreshPanes();
}

void SensorDefineForm::DelCommand_Click()
{
    if (m_selected == -1)
        return;
    const int deleted = m_selected;
    if (Qvi_DelSensor(m_level, deleted) != 0)
        return;
    delete m_ui->SensorList->takeItem(deleted);
    --m_count;
    m_selected = -1;
    // The next sensor moves into the selection, or the new last one at the end: with 3 sensors,
    // deleting 2 selects min(2, 1) = 1, deleting 0 selects 0 again.
    Sen_SelectList(m_count == 0 ? -1 : std::min(deleted, m_count - 1));
    m_s.program().RefreshPanes();
}

void SensorDefineForm::SwapCommand_Click(int index)
{
    if (m_selected == -1)
        return;
    const int partner = index == 0 ? m_selected - 1 : m_selected + 1;
    if (partner < 0 || partner >= m_count)
        return;
    Qvi_SwapSensor(m_level, m_selected, partner);
    QListWidgetItem *a = m_ui->SensorList->item(m_selected);
    QListWidgetItem *b = m_ui->SensorList->item(partner);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    Sen_SelectList(partner);
}

void SensorDefineForm::PreviewCommand_Click()
{
    StoreSensor(m_selected);
    m_s.program().RefreshPanes();
}

void SensorDefineForm::OKCommand_Click()
{
    if (!m_loaded)
        return;
    StoreSensor(m_selected);
    finish();
    m_s.program().markDocumentModified();
}

// Restores before finish, since finish redraws the panes and they must show the old list.
void SensorDefineForm::CancelCommand_Click()
{
    if (!m_loaded)
        return;
    // The whole list as it was at the opening, deleted sensors included.
    m_opening.restore(m_level);
    finish();
}

void SensorDefineForm::CloseWindow() { CancelCommand_Click(); }

// ---- the pane operations

int SensorDefineForm::PickSensorAt(int pane, float x, float y, int &picked, int withKey)
{
    picked = -1;
    Vector3 point, direction, origin;
    if (!GetPaneCoordinates(pane, x, y, point, direction, origin))
        return -1;
    WorkingState &st = m_s.state;
    // Handles are tested first, so a handle of the selected sensor wins over a sensor box under
    // the same point.
    if (m_selected != -1) {
        int kind = -1, number = -1;
        if (Qvi_SelectHandle(origin, direction, withKey, kind, number) == 0) {
            st.g_HandleKind = kind;
            st.g_HandleIndex = number;
            picked = m_selected;
            return 1;
        }
    }
    st.g_HandleKind = kMoveHandle;
    return Qvi_SelectSensor(origin, direction, picked);
}

int SensorDefineForm::Sen_SelectSensor(int pane, float x, float y, int withKey)
{
    int picked = -1;
    const int result = PickSensorAt(pane, x, y, picked, withKey);
    if (result == 0) {
        // Pressing the selected sensor again does not reload it, which would replace box edits not
        // yet stored.
        if (picked != m_selected) {
            StoreSensor(m_selected);
            m_s.state.g_HandleKind = kMoveHandle;
            Sen_SelectList(picked);
            m_s.program().RefreshPanes();
        }
        m_selectionPressed = 1;
    } else if (result == -1) {
        Sen_SelectList(-1);
        m_s.program().RefreshPanes();
    }
    return result;
}

// Fixes the state Sen_MoveSensor measures from, so it has to run before the drag changes m_work.
int SensorDefineForm::Sen_GetSensorOffset()
{
    if (m_selected != -1) {
        m_dragStartLocation = m_work.centre;
        m_dragStartSize = m_work.size;
        // The handle frame of a sensor: its box and the level's axes.
        m_handleBox = {m_work.centre - m_work.size / 2, m_work.centre + m_work.size / 2};
        Qvi_GetSensorBoundary(m_level, m_selected, 0, m_handleBox[0]);
        Qvi_GetSensorBoundary(m_level, m_selected, 1, m_handleBox[1]);
        m_handleAxes = {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}, Vector3{}};
    }
    return m_selected;
}

void SensorDefineForm::Sen_MoveSensor(int pane, float x, float y, float xBeforeDrag, float yBeforeDrag)
{
    if (m_selected == -1)
        return;
    const int gridMode = Qvi_GetGridMode();
    // Odd modes snap: 1 and 3 do, 0 and 2 do not.
    const bool grid = gridMode > 0 && gridMode % 2 == 1;
    Vector3 point0, direction0, origin0, point1, direction1, origin1;
    if (!GetPaneCoordinates(pane, xBeforeDrag, yBeforeDrag, point0, direction0, origin0)
        || !GetPaneCoordinates(pane, x, y, point1, direction1, origin1))
        return;
    // Each move starts from the drag's beginning, not from the last result, so snapping and
    // rounding do not add up over many mouse events.
    Vector3 centre = m_dragStartLocation, size = m_dragStartSize;
    const int kind = m_s.state.g_HandleKind;
    if (kind == kMoveHandle || kind == kMoveHandleToo) {
        // The axis at right angles to the drag plane: y for pane 0, x for 1, z for 2. Elsewhere
        // g_PerspectiveAxis 0 gives z and 2 gives x; a result outside 0 to 2 ends the move.
        static constexpr int planeOfPane[3] = {1, 0, 2};
        const int plane = pane >= 0 && pane < 3 ? planeOfPane[pane] : 2 - m_s.state.g_PerspectiveAxis;
        if (plane < 0 || plane > 2)
            return;
        Vector3 planePoint = m_dragStartLocation;
        if (pane == PerspectivePane) {
            // A ray that starts past the centre and points further away would never meet the plane
            // through it, so the plane moves to the face ahead. With centre 0, size 4 and the eye
            // at 1 looking up the axis, it lies at 2, not 0.
            const float d = axis(direction0, plane), o = axis(origin0, plane), c = axis(m_dragStartLocation, plane);
            if (d > 0 && o > c)
                Qvi_GetSensorBoundary(m_level, m_selected, 1, planePoint);
            else if (d < 0 && o < c)
                Qvi_GetSensorBoundary(m_level, m_selected, 0, planePoint);
        }
        Vector3 hit0, hit1;
        const int first = Qvi_LinePlaneIntersect(origin0, direction0, planePoint, plane, hit0);
        if (first == kNoMeeting)
            return;
        const int second = Qvi_LinePlaneIntersect(origin1, direction1, planePoint, plane, hit1);
        if (second == kNoMeeting)
            return;
        // With a start of x 10 and hits at 3 and 5 the centre goes to 12. A negative answer for
        // the second ray swaps the difference, giving 8.
        centre = m_dragStartLocation + (second >= 0 ? hit1 - hit0 : hit0 - hit1);
        if (grid)
            SnapPointToGrid(2, plane, centre);
    } else if (kind == kResizeHandle) {
        float interval = 0;
        if (grid)
            Qvi_GetGridInterval(interval);
        const float half = grid ? interval / 2 : 0;
        // The absolute value picks the axis (1 x, 2 y, 3 z), while Qvi_RelocateBySize gets the
        // index with its sign.
        const int number = std::abs(m_s.state.g_HandleIndex);
        if (number < 1 || number > 4)
            return;
        Vector3 handleAxis = m_handleAxes[size_t(number - 1)];
        Vector3 start = m_dragStartLocation, startSize = m_dragStartSize, hit;
        if (Qvi_LineLineIntersect(origin1, direction1, start, handleAxis, hit) != 0)
            return;
        Qvi_RelocateBySize(start, startSize, handleAxis, m_handleBox[0], m_handleBox[1], m_s.state.g_HandleIndex, hit,
                           half, centre, size);
    }
    m_work.centre = centre;
    m_work.size = size;
    StoreSensor(m_selected);
    showPlacement();
    m_s.program().RefreshByChange(pane);
}

void SensorDefineForm::Sen_AdjustSensor(const Vector3 &offset, const Vector3 &scale)
{
    if (m_selected == -1)
        return;
    m_work.centre = m_work.centre + offset;
    for (int i = 0; i < 3; ++i)
        axis(m_work.size, i) *= axis(scale, i);
    StoreSensor(m_selected);
    showPlacement();
    m_s.program().RefreshByChange(AllPanes);
}

} // namespace sora
