/*
 * Runs the schedule window, where a part's action keys and a walk path's keys are edited on two
 * tab pages. The window holds little key data itself: PartActionEditor keeps the action and
 * PathPage the path, and handlers here pass input to one of them and then redraw the controls from
 * what it holds. A session opens through ActionSet, createNewPath or editPath and ends in unload,
 * reached from OK, Cancel or the close box by way of endEditing. The editor's EditTab decides
 * which page a command belongs to. The flags m_tabsUpdating, m_updating and m_storing mute the
 * signals that the window's own changes raise.
 */
#include "actions/schedule_form.h"
#include "core/basics/geometry_helpers.h"
#include "core/start/program_numbers.h"

#include "actions/action_preview_time.h"
#include "actions/part_action_editor.h"
#include "actions/path_page.h"
#include "actions/schedule_form_controls.h"
#include "core/basics/keep_on_top.h"
#include "core/basics/window_on_screen.h"
#include "core/basics/message_presenter.h"
#include "core/lifecycle/motion_steps.h"
#include "core/basics/range_limited_input.h"
#include "core/dialogs/shown_number_box.h"

#include "qvi.h"
#include "core/start/part_requests.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

// Used for fields 3 to 5 only; the location and size boxes take the environment's g_LengthFormat.
const QString kRotationFormat = QStringLiteral("####0.00");
const QString kPreviewIdle = QStringLiteral("ﾌﾟﾚﾋﾞｭｰ");
const QString kPreviewRunning = QStringLiteral("ｽﾄｯﾌﾟ");
// The editor's EditTab value for the action page; the path page is 0.
constexpr int kActionPage = 1;
// Program state set while the action page is in front; unload compares against it to see whether
// the program has moved on since.
constexpr int kActionState = 3;
constexpr int kPartSelectedState = 2;
/// What the walk-path commands add to g_PathEditMode before they open the editor.
constexpr int kPathEditorRaise = 3;
/// The preview's timer: as often as the system delivers; time comes from the engine clock.
constexpr int kPlayInterval = 10;

// Maps a box number 0 to 8 to its vector; the caller picks the axis with field % 3. Field 7 gives
// size, and 7 % 3 = 1 its second axis. The result is a reference, so writing through it changes
// the pose.
Vector3 &component(OffsetTriple &pose, int field)
{
    return field < 3 ? pose.location : field < 6 ? pose.rotation : pose.size;
}

} // namespace

// Builds the controls first, then the action editor, then the path page, because PathPage is
// handed references to the other two. The hooks capture this window and look at m_ui only when
// they are called.
ScheduleForm::ScheduleForm(ScheduleEditorServices services, QWidget *parent)
    : QMainWindow(parent, Qt::Tool), m_s(std::move(services))
{
    setObjectName(QStringLiteral("ScheduleForm"));
    // Closing must not delete the object: closeEvent turns the close into a question, and unload
    // hides the window and reports through unloaded().
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(defaultCaption());
    m_ui = std::make_unique<ScheduleFormControls>(*this);

    PartActionEditorHooks hooks(m_s.program());
    hooks.hideWindow = [this] { hide(); };
    hooks.showWindow = [this] {
        // While unload runs, the editor may not bring the window back on screen.
        if (!m_unloading)
            show();
    };
    hooks.previewStopped = [this] { previewEnded(); };
    hooks.setStatusText = [this](const QString &text) { m_ui->ScheduleStatus->showMessage(text); };
    m_editor = std::make_unique<PartActionEditor>(std::move(hooks), m_s.messages);
    m_path = std::make_unique<PathPage>(*m_ui, m_s, *m_editor);

    const std::array<QLineEdit *, 9> boxes = m_ui->keyFields();
    // The boxes come in the order location, rotation, size, three axes each, which is the order
    // component() expects.
    for (int i = 0; i < 9; ++i) {
        const bool rotation = i >= 3 && i < 6;
        m_fields[size_t(i)] =
            std::make_unique<ShownNumberBox>(*boxes[size_t(i)], rotation ? kRotationFormat : m_s.environment.g_LengthFormat);
    }

    m_playTimer.setObjectName(QStringLiteral("PlayTimer"));
    m_playTimer.setTimerType(Qt::PreciseTimer);
    m_playTimer.setInterval(kPlayInterval);
    connect(&m_playTimer, &QTimer::timeout, this, &ScheduleForm::PlayTimer_Timer);

    // ---- Form_Load
    Qvi_CheckProfile(0, 1);
    // Opens the gate that most handlers test first; unload closes it again.
    m_loaded = true;
    m_placing = true;
    KeepOnTop(this, HwndTopmost);
    // Track columns are measured in character cells, so the editor needs the cell size before it
    // can turn a mouse position into a column.
    measureCells();
    m_ui->ActionTypeCombo->setCurrentIndex(0);
    m_ui->LoopCombo->setCurrentIndex(0);
    m_ui->SyncMenu->setChecked(true);
    // The editor's sync setting, the check mark and UpdatePers go together: the manual update can
    // be chosen only while sync is off.
    m_editor->setSync(true);
    m_ui->UpdatePers->setEnabled(false);
    for (QAction *item : {m_ui->AddMenu, m_ui->CopyMenu, m_ui->CutMenu, m_ui->DeleteMenu, m_ui->PasteMenu,
                          m_ui->ShiftMenu})
        item->setEnabled(false);
    // A starting range only; onScroll and setScroll widen it as later columns are reached.
    m_ui->ActionHScroll->setRange(0, 10);
    // Connected after the starting values are set, so setting them runs no handler here.
    connectControls();
    connectMenus();
    // Adding the first part row or removing the last one makes the action tab appear or vanish.
    connect(m_path.get(), &PathPage::partRowsChanged, this, [this] { setUpActionTab(); });
    connect(m_path.get(), &PathPage::pathKept, this, &ScheduleForm::pathKept);
}

ScheduleForm::~ScheduleForm() = default;

// Asks the editor, not the tab widget. During a tab click the two differ for a moment, and
// ScheduleTab_Click uses that difference to notice a real page change.
bool ScheduleForm::onPathPage() const { return m_editor->EditTab() == 0; }

int ScheduleForm::editedPart() const { return m_editor->PartIndex(); }

bool ScheduleForm::previewing() const { return m_editor->Previewing(); }

// A cell is as wide as an X and as high as a line in the track's own font.
void ScheduleForm::measureCells()
{
    const QFontMetrics metrics(m_ui->ActionPicture->font());
    m_editor->setCellSize(metrics.horizontalAdvance(QLatin1Char('X')), metrics.height());
}

void ScheduleForm::connectControls()
{
    ScheduleFormControls &ui = *m_ui;
    connect(ui.OKCmd, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(ui.CancelCmd, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    connect(ui.PreviewCmd, &QPushButton::clicked, this, [this] { PreviewCmd_Click(); });
    connect(ui.PartsRefCmd, &QPushButton::clicked, this, [this] { PartsRefCmd_Click(); });

    ActionTrack *track = ui.ActionPicture;
    connect(track, &ActionTrack::pressed, this, [this](int x, bool shift) {
        // The level may have changed since the last press, so the editor gets the current one
        // before it handles this press.
        m_editor->setCurrentLevel(m_s.state.g_CurrentLevel);
        m_editor->press(x, shift);
        m_mouseDown = true;
        showState();
    });
    connect(track, &ActionTrack::dragged, this, [this](int x, bool shift) {
        // Moves count only after a press on the track that started a drag; DragMode 0 means there
        // is nothing to drag.
        if (!m_mouseDown || m_editor->DragMode() == 0)
            return;
        m_editor->drag(x, shift);
        showTrack();
    });
    connect(track, &ActionTrack::released, this, [this](int x, bool shift) {
        // Read before m_mouseDown is cleared, or the release would never reach the editor.
        const bool dragging = m_mouseDown && m_editor->DragMode() != 0;
        m_mouseDown = false;
        if (dragging)
            m_editor->release(x, shift);
        showState();
    });
    connect(track, &ActionTrack::doubleClicked, this, [this] {
        // Typed but unstored field values are read first, since the double click hands them to the
        // editor.
        const OffsetTriple fields = readKeyFields();
        m_editor->doubleClick(fields);
        showState();
    });
    connect(track, &ActionTrack::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Left)
            m_editor->moveCursorLeft();
        else if (key == Qt::Key_Right)
            m_editor->moveCursorRight(m_ui->ActionPicture->width());
        else
            m_editor->deleteKeyPressed();
        showState();
    });
    // The bar counts columns, not pixels: its value is the first column shown.
    connect(ui.ActionHScroll, &QScrollBar::valueChanged, this, [this](int value) { onScroll(value); });
    // The bar can hold the keyboard focus, so eventFilter catches Delete there for the track.
    ui.ActionHScroll->installEventFilter(this);

    for (QLineEdit *box : ui.keyFields())
        connect(box, &QLineEdit::editingFinished, this, [this] { StoreActionKeyFields(); });
    // Read with the key fields (StoreActionKeyFields), a bad entry keeping the loop count.
    m_loopCheck = RangeLimitedInput::integer(*ui.LoopNumText, 0, LoopNumberMinimum, LoopNumberMaximum, m_s.messages);
    m_loopCheck->setFinish(RangeLimitedInput::Finish::ByDialog);
    m_loopCheck->setFallback([this] { return double(m_editor->LoopCount()); });
    connect(ui.LoopNumText, &QLineEdit::editingFinished, this, [this] { StoreActionKeyFields(); });
    // activated comes from the user's choice only, so showFields can set the index without calling
    // back here.
    connect(ui.ActionTypeCombo, &QComboBox::activated, this, [this](int index) {
        m_editor->ActionTypeCombo_Click(index);
        showFields();
    });
    connect(ui.LoopCombo, &QComboBox::activated, this, [this](int index) {
        m_editor->LoopCombo_Click(index);
        showFields();
    });
}

void ScheduleForm::connectMenus()
{
    ScheduleFormControls &ui = *m_ui;
    connect(ui.AddMenu, &QAction::triggered, this, [this] {
        // Add stands apart from the table below because on the action page it also needs the pose
        // typed in the fields.
        if (onPathPage())
            return m_path->command(m_ui->AddMenu);
        const OffsetTriple fields = readKeyFields();
        m_editor->AddMenu_Click(fields);
        showState();
    });
    // The key commands work on the editor's selection; the window shows what they left.
    const std::pair<QAction *, void (PartActionEditor::*)()> commands[] = {
        {ui.CutMenu, &PartActionEditor::CutMenu_Click},       {ui.CopyMenu, &PartActionEditor::CopyMenu_Click},
        {ui.PasteMenu, &PartActionEditor::PasteMenu_Click},   {ui.DeleteMenu, &PartActionEditor::DeleteMenu_Click},
        {ui.ShiftMenu, &PartActionEditor::ShiftMenu_Click},
    };
    // item and command are captured by copy, since the table is gone when a menu entry is chosen.
    for (const auto &[item, command] : commands)
        connect(item, &QAction::triggered, this, [this, item, command] {
            if (onPathPage())
                return m_path->command(item);
            ((*m_editor).*command)();
            showState();
        });
    connect(ui.RouteDisplayMenu, &QAction::triggered, this, [this] { m_path->command(m_ui->RouteDisplayMenu); });
    connect(ui.ScheduleTab, &QTabWidget::currentChanged, this, [this] { ScheduleTab_Click(); });
    connect(ui.DeleteAll, &QAction::triggered, this, [this] { DeleteAll_Click(); });
    connect(ui.ViewEditMenu, &QAction::triggered, this, [this] { ViewEditMenu_Click(); });
    connect(ui.ClosePanel, &QAction::triggered, this, [this] { ClosePanel_Click(); });
    // The position of the menu entry is the index into the rates of FPSMenu_Click.
    for (int i = 0; i < 3; ++i)
        connect(ui.FPSMenu[size_t(i)], &QAction::triggered, this, [this, i] { FPSMenu_Click(i); });
    connect(ui.SyncMenu, &QAction::triggered, this, [this](bool checked) {
        m_editor->setSync(checked);
        m_ui->UpdatePers->setEnabled(!checked);
    });
    connect(ui.UpdatePers, &QAction::triggered, this, [this] { m_editor->UpdatePers(); });
    connect(ui.SoundMenu, &QAction::triggered, this, [this] {
        // The preview is ended first, so the sound setting changes on an action that is not being
        // played.
        if (m_editor->Previewing())
            stopPreviewByUser();
        m_editor->SoundMenu_Click();
        showFields();
    });
    connect(ui.SoundSetMenu, &QAction::triggered, this, [this] { SoundSetMenu_Click(); });
}

// ---------------------------------------------------------------- openings

bool ScheduleForm::ActionSet()
{
    // Opens the window on the selected part's action alone. With no part selected, or when its
    // action cannot be loaded, it returns false before any state of the window is touched.
    const int part = m_s.state.g_SelectedParts;
    if (part < 0 || !m_editor->LoadPartAction(part))
        return false;
    // The state to go back to on closing; endEditing settles it again from the tabs that are
    // present.
    m_returnState = kPartSelectedState;
    m_pathEditRaise = 0;
    // Set to 1 only when the part is a child of the current level; unload puts it back to 1 in
    // every case.
    Qvi_SetHandleSW(PartActionEditor::IsChildOfCurrentLevel(part, m_s.state.g_CurrentLevel) ? 1 : 0);
    ScheduleFormControls &ui = *m_ui;
    // The switch and the tab removal below are set up by code, so ScheduleTab_Click must not take
    // them for a page change and store or load an action.
    m_tabsUpdating = true;
    ui.ScheduleTab->setCurrentWidget(ui.actionPage);
    m_editor->setEditTab(kActionPage);
    show();
    // Only the action tab stays, and the strip cannot switch pages.
    ui.ScheduleTab->removeTab(ui.ScheduleTab->indexOf(ui.pathPage));
    ui.ScheduleTab->tabBar()->setEnabled(false);
    m_tabsUpdating = false;
    showPageMenus(false);
    m_s.program().SetProgramState(kActionState);
    m_editor->CheckOverlappedKeys();
    // The scroll bar reaches the last key from the start.
    setScroll(m_editor->ActionScrollX(), m_editor->fittedScrollMaximum(m_ui->ActionHScroll->maximum()));
    showState();
    return true;
}

// Starts a new path on the path page. The window is shown only after the path exists, so on false
// nothing has appeared.
bool ScheduleForm::createNewPath()
{
    m_returnState = 0;
    // The amount unload takes off g_PathEditMode again when the session ends.
    m_pathEditRaise = kPathEditorRaise;
    ScheduleFormControls &ui = *m_ui;
    // Set before the tab is switched, so that onPathPage() already answers for the path page.
    m_editor->setEditTab(0);
    m_tabsUpdating = true;
    ui.ScheduleTab->setCurrentWidget(ui.pathPage);
    m_tabsUpdating = false;
    if (!m_path->createNewPath())
        return false;
    show();
    // Only the path tab stays, and the strip cannot switch pages, until the
    // path has a part row.
    setUpActionTab();
    openPathPage();
    return true;
}

// Opens an existing path. The window is shown before the path is loaded, so on false it is already
// on screen.
bool ScheduleForm::editPath(int lead)
{
    m_returnState = 0;
    m_pathEditRaise = kPathEditorRaise;
    ScheduleFormControls &ui = *m_ui;
    m_editor->setEditTab(0);
    m_tabsUpdating = true;
    ui.ScheduleTab->setCurrentWidget(ui.pathPage);
    m_tabsUpdating = false;
    show();
    if (!m_path->editPath(lead))
        return false;
    setUpActionTab();
    openPathPage();
    return true;
}

// The common last step of both path openings; it expects the path to be loaded already, because
// the page's state is drawn from it.
void ScheduleForm::openPathPage()
{
    m_ui->DeleteAll->setEnabled(true);
    showPageMenus(true);
    m_path->showState();
}

// Keeps the action tab present exactly while the path has part rows. It may be called repeatedly:
// when tab and rows already agree, nothing changes.
void ScheduleForm::setUpActionTab()
{
    ScheduleFormControls &ui = *m_ui;
    // Without a path the tabs stay as they were opened, which keeps the lone action tab of
    // ActionSet.
    if (m_path->editor().LeadHandle() < 0)
        return;
    const bool rows = m_path->editor().PartRowCount() > 0;
    const bool shown = ui.ScheduleTab->indexOf(ui.actionPage) >= 0;
    if (rows && !shown) {
        m_tabsUpdating = true;
        ui.ScheduleTab->addTab(ui.actionPage, ScheduleFormControls::actionTabCaption());
        m_tabsUpdating = false;
        ui.ScheduleTab->tabBar()->setEnabled(true);
    } else if (!rows && shown) {
        // The path page comes to the front first, as a click on its tab brings it.
        ui.ScheduleTab->setCurrentWidget(ui.pathPage);
        // Muted only from here on. The switch to the path page just above must run
        // ScheduleTab_Click, which stores the action being left before its tab goes.
        m_tabsUpdating = true;
        ui.ScheduleTab->removeTab(ui.ScheduleTab->indexOf(ui.actionPage));
        m_tabsUpdating = false;
        ui.ScheduleTab->tabBar()->setEnabled(false);
    }
}

// Sets the menus that depend on the page alone. DeleteAll is one entry with two captions, and
// DeleteAll_Click chooses the path or the action by the same page.
void ScheduleForm::showPageMenus(bool pathPage)
{
    ScheduleFormControls &ui = *m_ui;
    ui.ViewEditMenu->setVisible(pathPage);
    if (!pathPage)
        ui.ViewEditMenu->setEnabled(false);
    ui.RouteDisplayMenu->setVisible(pathPage);
    ui.DeleteAll->setText(pathPage ? QStringLiteral("軌跡削除") : QStringLiteral("動作削除"));
    ui.SoundMenu->setEnabled(!pathPage);
    // Only turned off here; on the action page showFields turns it on when the action has a sound.
    if (pathPage)
        ui.SoundSetMenu->setEnabled(false);
}

// Carries the work from one page to the other: the page being left stores its edits and the page
// coming to the front loads its own.
void ScheduleForm::ScheduleTab_Click()
{
    ScheduleFormControls &ui = *m_ui;
    // With a single tab there is nothing to switch to, and tab changes made by the window itself
    // or during unloading are not page changes.
    if (m_tabsUpdating || !m_loaded || m_unloading || ui.ScheduleTab->count() < 2)
        return;
    const bool toPath = ui.ScheduleTab->currentWidget() == ui.pathPage;
    // The editor already stands on this page, so nothing is left to store or load.
    if (toPath == onPathPage())
        return;
    // Both previews end before EditTab changes, because stopping the action preview still places
    // the cursor and the part of the page being left.
    if (m_path->previewing())
        m_path->stopPreview();
    if (m_editor->Previewing())
        stopPreviewByUser();
    PartActionEditor &e = *m_editor;
    if (toPath) {
        // The action being left is stored; the part rests at its base again.
        if (e.PartIndex() >= 0 && e.KeyCount() >= 1) {
            // Typed values go into the key first; StorePartAction then hands over the action with
            // them in it.
            StoreActionKeyFields();
            e.StorePartAction();
        }
        e.setEditTab(0);
        // Must follow the storing: the part was left in the pose of the current key and returns to
        // its base for the path page.
        if (e.PartIndex() >= 0)
            e.putPartAtBase();
        Qvi_StopAction(0);
        showPageMenus(true);
        m_s.program().SetProgramState(WalkPathEditingState);
        m_path->showState();
        return;
    }
    // The part chosen on the path page, or the last row's.
    const PathTrackEditor &path = m_path->editor();
    int part = path.PartIndex();
    // With no part chosen, the last of the part rows is taken; without rows part stays -1 and no
    // action is loaded.
    if (part < 0 && path.PartRowCount() > 0)
        part = path.PartRows().back();
    e.setEditTab(kActionPage);
    showPageMenus(false);
    // The old selection is dropped before the new part is entered in the program state, the engine
    // and the handle control, which must all name the same part.
    m_s.program().Prt_Deselect();
    if (part >= 0) {
        m_s.state.g_SelectedParts = part;
        Qvi_SelectParts(part);
        m_s.program().parts().SetPartHandleControl(part);
    }
    m_s.program().SetProgramState(kActionState);
    // Loaded after the selection and the program state are in place; the scroll position below is
    // then read from the loaded action.
    if (part >= 0)
        e.LoadPartAction(part);
    m_s.program().RefreshByChange(5);
    setScroll(e.ActionScrollX(), e.fittedScrollMaximum(m_ui->ActionHScroll->maximum()));
    showState();
}

void ScheduleForm::SetViewParamater()
{
    // A view change concerns the path's keys only, so it is ignored while the action page is in
    // front.
    if (!m_loaded || !onPathPage())
        return;
    m_path->SetViewParamater();
}

std::vector<QPoint> ScheduleForm::routePolyline(int pane) const
{
    return m_loaded ? m_path->routePolyline(pane) : std::vector<QPoint>{};
}

bool ScheduleForm::openedOnActionAlone() const
{
    // A path session with a part row has two tabs, so one tab with the action page in front can
    // only come from ActionSet. Ask this before the tabs or EditTab change.
    return m_editor->EditTab() == kActionPage && m_ui->ScheduleTab->count() == 1;
}

void ScheduleForm::Prt_SetData(const OffsetTriple &partOffset)
{
    if (!m_loaded)
        return;
    // The editor takes the part's new offset into the action first; the window then shows the
    // result.
    m_editor->Prt_SetData(partOffset);
    showState();
}

// ---------------------------------------------------------------- showing the state

void ScheduleForm::showState()
{
    // The full redraw after a command: name, track, fields and menus are all read back from the
    // editor, so a handler need not know what its command changed.
    m_ui->PartsNameText->setText(m_editor->PartLabel());
    showTrack();
    showFields();
    showMenus();
}

// Draws the track from the editor's keys, scroll position and cursor. It changes no key, so it may
// be called at any time, also on each preview tick.
void ScheduleForm::showTrack()
{
    const PartActionEditor &e = *m_editor;
    const int width = m_ui->ActionPicture->width();
    ActionTrackPicture p;
    p.cellWidth = e.CellWidth();
    p.rowHeight = e.RowHeight();
    p.keyX = e.keyMarkXs(width);
    // During a preview the moving band takes the place of the cursor marks.
    if (!e.Previewing())
        p.markedX = e.cursorCellXs(width);
    // -1 means that no band is drawn.
    p.playBandX = m_playCursorX;
    p.draggingKey = m_mouseDown && e.DragMode() != 0 && !e.hasRange();
    m_ui->ActionPicture->setPicture(p);
    m_ui->ruler->setMarks(RulerMarks(e.grid(), e.ActionScrollX(), width));
    // Lets the bar follow when the editor scrolled by itself, such as after a cursor move. The
    // maximum is only ever raised here: at maximum 10 and first column 25 it becomes 25.
    if (m_ui->ActionHScroll->value() != e.ActionScrollX())
        setScroll(e.ActionScrollX(), std::max(m_ui->ActionHScroll->maximum(), e.ActionScrollX()));
}

void ScheduleForm::showFields()
{
    const ActionKeyFields f = m_editor->KeyFields();
    ScheduleFormControls &ui = *m_ui;
    // A copy, because component() needs a pose it can hand out for writing.
    OffsetTriple pose = f.pose;
    for (int i = 0; i < 9; ++i) {
        m_fields[size_t(i)]->show(axis(component(pose, i), i % 3));
        m_fields[size_t(i)]->box().setEnabled(f.editable);
    }
    ui.ActionTypeCombo->setEnabled(f.typeAndLoopEnabled);
    ui.LoopCombo->setEnabled(f.typeAndLoopEnabled);
    // The list holds either its first item alone or all three. Items are removed and added at the
    // end, so an item's index keeps its meaning and gives its text.
    const int items = f.loopComboFull ? 3 : 1;
    while (ui.LoopCombo->count() > items)
        ui.LoopCombo->removeItem(ui.LoopCombo->count() - 1);
    while (ui.LoopCombo->count() < items)
        ui.LoopCombo->addItem(LoopItemText(ui.LoopCombo->count()));
    ui.ActionTypeCombo->setCurrentIndex(f.actionTypeItem);
    // Set after the list has its final length, and held to its last item: with one item left, loop
    // item 2 shows item 0.
    ui.LoopCombo->setCurrentIndex(std::min(f.loopItem, ui.LoopCombo->count() - 1));
    ui.LoopNumText->setEnabled(f.typeAndLoopEnabled && f.loopNumberEnabled);
    ui.LoopLabel->setEnabled(ui.LoopNumText->isEnabled());
    // Only loop item 1 has a number to show; for the others the box keeps its text.
    if (f.loopItem == 1)
        ui.LoopNumText->setText(QString::number(f.loopNumber));
    ui.SoundMenu->setChecked(f.soundChecked);
    ui.SoundSetMenu->setEnabled(f.soundChecked);
}

void ScheduleForm::showMenus()
{
    const ActionMenuState &m = m_editor->Menus();
    ScheduleFormControls &ui = *m_ui;
    ui.AddMenu->setEnabled(m.AddMenu);
    ui.CutMenu->setEnabled(m.CutMenu);
    ui.CopyMenu->setEnabled(m.CopyMenu);
    ui.PasteMenu->setEnabled(m.PasteMenu);
    ui.DeleteMenu->setEnabled(m.DeleteMenu);
    ui.ShiftMenu->setEnabled(m.ShiftMenu);
}

// Moves the bar without running onScroll. The maximum goes first because the bar clamps its value:
// with a maximum of 10, setting column 25 first would leave it at 10.
void ScheduleForm::setScroll(int firstColumn, int maximum)
{
    m_updating = true;
    m_ui->ActionHScroll->setMaximum(maximum);
    m_ui->ActionHScroll->setValue(firstColumn);
    m_updating = false;
}

void ScheduleForm::onScroll(int value)
{
    // The window's own changes to the bar come from the editor's position and must not be written
    // back to it.
    if (m_updating)
        return;
    QScrollBar *bar = m_ui->ActionHScroll;
    const int maximum = ExtendedScrollMaximum(value, bar->maximum());
    if (maximum != bar->maximum()) {
        // Widening the range is muted as well, so one movement of the bar is handled once.
        m_updating = true;
        bar->setMaximum(maximum);
        m_updating = false;
    }
    m_editor->setActionScrollX(value);
    // The band's position is in pixels from the first column shown, so it is wrong once that
    // column changes; the next preview tick places it anew.
    m_playCursorX = -1;
    showTrack();
}

void ScheduleForm::setLargeChange()
{
    // One page is the number of whole cells that fit: 400 pixels at 8 per cell make 50 columns.
    // The lower limits guard the division against a zero width and keep the step at 1 or more.
    const int visible = m_ui->ActionPicture->width() / std::max(m_editor->CellWidth(), 1);
    m_ui->ActionHScroll->setPageStep(visible > 0 ? visible : 1);
}

void ScheduleForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A minimized window has no useful track width to measure.
    if (isMinimized())
        return;
    setLargeChange();
    showTrack();
}

bool ScheduleForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->ActionHScroll && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_editor->deleteKeyPressed();
        showState();
        // Returning true ends the event here, so the scroll bar does not see the key.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- key fields

bool ScheduleForm::keyFieldsEdited() const
{
    return std::any_of(m_fields.begin(), m_fields.end(), [](const auto &f) { return f->edited(); });
}

// Starts from the editor's pose and replaces only values that could be read, so a refused entry
// keeps the key's old number. It may show a range message, but it stores nothing in the editor.
OffsetTriple ScheduleForm::readKeyFields()
{
    OffsetTriple pose = m_editor->KeyFields().pose;
    if (!keyFieldsEdited())
        return pose;
    // The range messages are owned by this window and stand above it while
    // it stays on top: changing its stacking here would make a new native
    // window and take the focus from the field being left.
    for (int i = 0; i < 9; ++i) {
        const bool size = i >= 6;
        // Sizes have their own lower limit from the environment; location and rotation use the
        // general one.
        const float minimum = size ? m_s.environment.g_MinLength : KeyFieldMinimum;
        // Both the value to fall back on and the place to write to: field 4 is the second axis of
        // the rotation.
        float &value = axis(component(pose, i), i % 3);
        if (const std::optional<float> read =
                m_fields[size_t(i)]->readChecked(value, minimum, KeyFieldMaximum, m_s.messages))
            value = *read;
    }
    return pose;
}

int ScheduleForm::readLoopNumber()
{
    const int current = m_editor->LoopCount();
    // A count of 1 or less is not typed in the box, so its text is not looked at.
    if (current <= 1)
        return current;
    const QString shown = QString::number(current);
    // Unchanged text skips the check, which could otherwise show a message for a value nobody
    // typed.
    if (m_ui->LoopNumText->text() == shown)
        return current;
    return int(m_loopCheck->check());
}

// Writes the typed pose and loop count into the current key and action. Leaving an untouched box
// changes nothing.
void ScheduleForm::StoreActionKeyFields()
{
    // A range message takes the focus from the box, which raises editingFinished again while the
    // first call is still reading; m_storing stops that second pass.
    if (m_storing || !m_loaded || m_editor->PartIndex() < 0 || m_editor->KeyCount() < 1)
        return;
    const bool loopEdited =
        m_editor->LoopCount() > 1 && m_ui->LoopNumText->text() != QString::number(m_editor->LoopCount());
    if (!keyFieldsEdited() && !loopEdited)
        return;
    m_storing = true;
    const OffsetTriple pose = readKeyFields();
    // Pose and loop count are both read before either is applied, so the editor changes in one
    // step.
    const int loops = readLoopNumber();
    m_editor->ApplyKeyFields(pose, loops);
    m_storing = false;
    // Shows the values as accepted, so a refused entry goes back to the stored number.
    showState();
}

// ---------------------------------------------------------------- menus of the page

void ScheduleForm::FPSMenu_Click(int index)
{
    static constexpr int rates[3] = {4, 10, 20};
    if (m_editor->Previewing())
        stopPreviewByUser();
    if (m_path->previewing())
        m_path->stopPreview();
    // The page in front decides whether the rate may change, and the other editor follows only
    // after it agreed, so both keep the same rate.
    if (onPathPage()) {
        // The path's keys are the page's: they are checked at the new rate,
        // and the rate stays when the user keeps keys that would share a column.
        if (m_path->editor().FPSMenu_Click(rates[index]))
            m_editor->FPSMenu_Click(rates[index], m_ui->ActionPicture->width());
        // The marks follow the rate really in force, because the click may have been refused: a
        // click on 20 that leaves 10 marks 10 again.
        for (int i = 0; i < 3; ++i)
            m_ui->FPSMenu[size_t(i)]->setChecked(rates[i] == m_path->editor().grid().Fps);
        m_path->showState();
        return;
    }
    const bool changed = m_editor->FPSMenu_Click(rates[index], m_ui->ActionPicture->width());
    if (changed)
        m_path->editor().setFps(rates[index]);
    for (int i = 0; i < 3; ++i)
        m_ui->FPSMenu[size_t(i)]->setChecked(rates[i] == m_editor->Fps());
    if (!changed)
        return;
    // A new rate puts the keys on other columns: a key at 2 seconds moves from column 20 at rate
    // 10 to column 40 at rate 20, so the range is fitted again.
    setScroll(m_editor->ActionScrollX(), m_editor->fittedScrollMaximum(m_ui->ActionHScroll->maximum()));
    setLargeChange();
    showState();
}

void ScheduleForm::SoundSetMenu_Click()
{
    if (m_editor->Previewing())
        stopPreviewByUser();
    if (m_editor->PartIndex() == -1 || !m_s.SoundSet)
        return;
    // This window stays on top of others, so it is hidden while the modal sound dialog is up.
    hide();
    m_s.SoundSet(m_editor->ActionModel(), m_editor->KeyCount());
    show();
    // Set whenever the dialog was opened, however it was closed, so that closing this window asks
    // about keeping the changes.
    m_editor->setModified();
}

void ScheduleForm::DeleteAll_Click()
{
    if (m_editor->Previewing())
        stopPreviewByUser();
    if (onPathPage())
        return deletePath();
    const DeleteAllResult result = m_editor->DeleteAll_Click(openedOnActionAlone());
    if (result == DeleteAllResult::Declined)
        return;
    // Remembered for OKCmd_Click, which must mark the document as modified even when no key is
    // left to store.
    m_actionDeleted = true;
    if (result == DeleteAllResult::BackToPathPage) {
        // A path editor stays open: the part keeps its row and its path actions.
        m_editor->setEditTab(kActionPage);
        // EditTab was set to the action page just before, so ScheduleTab_Click sees a real change
        // and does the whole switch; had it been 0 already, the click would return early.
        m_ui->ScheduleTab->setCurrentWidget(m_ui->pathPage);
        showState();
        return;
    }
    OKCmd_Click();
}

void ScheduleForm::deletePath()
{
    m_path->stopPreview();
    // Kept in a local variable, because the signal at the end still needs the handle after the
    // path is deleted.
    const int lead = m_path->editor().LeadHandle();
    if (lead < 0)
        return;
    // The question must not lie behind this window, which stays on top; on any answer but Yes it
    // comes back unchanged.
    hide();
    const MessagePresenter::Answer answer =
        m_s.messages.show(QStringLiteral("削除確認"), QStringLiteral("軌跡を削除して編集作業を終わります。よろしいですか？"),
                          MessagePresenter::Icon::Question, MessagePresenter::Buttons::YesNo);
    if (answer != MessagePresenter::Answer::Yes) {
        show();
        return;
    }
    m_path->editor().deletePath();
    // Lets OKCmd_Click mark the document as modified when there is no longer a path to recognise
    // the session by.
    m_pathDeleted = true;
    OKCmd_Click();
    // Sent after the closing steps, so a receiver finds the editing session already ended.
    emit pathDeleted(lead);
}

// Opens what the path page's cursor stands on: a key goes to the simple view dialog, a path action
// or a part's label to the action page.
void ScheduleForm::ViewEditMenu_Click()
{
    if (!m_loaded || !onPathPage())
        return;
    m_path->stopPreview();
    const PathTrackEditor &path = m_path->editor();
    if (path.LeadHandle() < 0)
        return;
    if (path.PathCursorArea() == KeyArea) {
        if (!m_s.ShowForm)
            return;
        // The simple view dialog edits the view; its OK or Cancel comes back through returnFromViewDialog.
        setClosingEnabled(false);
        hide();
        // The dialog is modeless, so this call returns while it is still open. When it did not
        // open, nobody will call back, and the buttons and the window are restored here at once.
        if (!m_s.ShowForm(path.LeadHandle(), path.HitTestTrack(KeyArea, path.PathCursorX(), 0)))
            returnFromViewDialog(false);
        return;
    }
    // A path action or a part's label: the action page on that part.
    const int part = path.PathCursorArea() == PathActionArea ? path.PartIndex()
                     : path.LabelCursorRow() >= 0 && path.LabelCursorRow() < path.PartRowCount()
                         ? path.PartRows()[size_t(path.LabelCursorRow())]
                         : -1;
    // A label row outside the part rows gives -1, and without the action tab there is no page to
    // go to.
    if (part < 0 || m_ui->ScheduleTab->indexOf(m_ui->actionPage) < 0)
        return;
    // The page switch loads the action of the part chosen on the path page.
    m_ui->ScheduleTab->setCurrentWidget(m_ui->actionPage);
}

void ScheduleForm::returnFromViewDialog(bool ok)
{
    if (!m_loaded)
        return;
    // The new view is taken into the path key before the page is drawn again; after Cancel the key
    // stays as it was.
    if (ok)
        SetViewParamater();
    setClosingEnabled(true);
    show();
    m_path->showState();
}

// Blocks the three commands that would end the session while the view dialog works on one of its
// keys.
void ScheduleForm::setClosingEnabled(bool on)
{
    m_ui->OKCmd->setEnabled(on);
    m_ui->CancelCmd->setEnabled(on);
    m_ui->DeleteAll->setEnabled(on);
}

void ScheduleForm::PartsRefCmd_Click()
{
    if (m_editor->Previewing())
        stopPreviewByUser();
    if (!m_s.selectPartsIndexWithoutRoot)
        return;
    const int part = m_s.selectPartsIndexWithoutRoot(this);
    // -1 is a cancelled choice and index 0 is refused too; choosing the part already being edited
    // changes nothing.
    if (part <= 0 || part == m_editor->PartIndex())
        return;
    // The action edited so far is kept or undone as the user says, before
    // another part's action takes its place.
    if (m_editor->ClosePanel_Click() == CloseChoice::Store) {
        StoreActionKeyFields();
        m_editor->storeOnOk();
        m_s.program().markDocumentModified();
    } else {
        m_editor->cancelEdits();
    }
    // Must come before the load, after which the editor refers to the new part and the old one
    // would stay in its key's pose.
    m_editor->putPartAtBase();
    if (!m_editor->LoadPartAction(part))
        return;
    // Reached only when the new action was loaded, so the selection never names a part the editor
    // does not hold.
    m_s.state.g_SelectedParts = part;
    Qvi_SelectParts(part);
    m_s.program().parts().SetPartHandleControl(part);
    m_s.program().SetProgramState(kActionState);
    m_editor->CheckOverlappedKeys();
    showState();
}

// ---------------------------------------------------------------- preview

void ScheduleForm::PreviewCmd_Click()
{
    if (onPathPage())
        return m_path->PreviewCmd_Click();
    // Playing needs a span of time between keys, so at least two of them.
    if (m_editor->KeyCount() <= 1 || m_editor->PartIndex() == -1)
        return;
    if (m_editor->Previewing())
        stopPreviewByUser();
    else
        startPreview();
}

// Plays the action with its unsaved edits. The caller has made sure that there are at least two
// keys, so reading the last one is valid.
void ScheduleForm::startPreview()
{
    PartActionEditor &e = *m_editor;
    const int part = e.PartIndex();
    const float last = e.Keys().back().time;
    int scroll = 0;
    // A stop-at-end action with status 2 is shown by its end: a last key at 6 seconds, rate 10 and
    // 50 visible columns scroll to 60 - 50 = 10. A shorter action gives 0.
    if (Qvi_GetActionStatus(part) == 2 && e.ActionType() == ActionTypeStopAtEnd) {
        const int visible = m_ui->ActionPicture->width() / std::max(e.CellWidth(), 1);
        scroll = std::max(int(std::floor(last * float(e.Fps()))) - visible, 0);
    }
    e.setActionScrollX(scroll);
    m_playCursorX = -1;
    // The part plays from its base with the unsaved edits.
    OffsetTriple base = e.BaseOffset();
    Qvi_SetPartsOffset(part, base.location, base.rotation, base.size);
    e.StorePartAction();
    // The engine's time is brought up to date before the action is queued, so it does not start
    // from an old time.
    Qvi_SetCurrentTime();
    Qvi_QueAction(part);
    e.setPreviewing(true);
    m_ui->PreviewCmd->setText(kPreviewRunning);
    // Play time is counted from this moment by the engine clock, so late or missed timer ticks do
    // not slow the band.
    m_playStartClock = EngineNow();
    showTrack();
    m_playTimer.start();
}

// One preview step: advance and draw the scene, then either finish or move the band, scrolling so
// that it stays in view.
void ScheduleForm::PlayTimer_Timer()
{
    PartActionEditor &e = *m_editor;
    // The preview can end, or its keys can go, between two ticks; the last key below must exist.
    if (!e.Previewing() || e.KeyCount() < 1) {
        m_playTimer.stop();
        return;
    }
    const int part = e.PartIndex();
    const float last = e.Keys().back().time;
    Qvi_SetCurrentTime();
    const int running = Qvi_Draw(3);
    // The orthographic panes show the part where its action stands too.
    m_s.program().RefreshOrthoPanes();
    // Nothing is running any more, so the action has come to its end by itself.
    if (running <= 0) {
        m_playTimer.stop();
        e.setPreviewing(false);
        previewEnded();
        const int status = Qvi_GetActionStatus(part);
        float t = 0;
        int cursor = e.ActionCursorX();
        // Status 2 rests on the last key and status 0 on the first column; otherwise the cursor
        // stays where it was, with the pose of time 0.
        if (status == 2) {
            t = last;
            cursor = previewCursorX(last, e.Fps(), e.CellWidth());
        } else if (status == 0) {
            cursor = 0;
        }
        placeAfterPreview(cursor, t);
        return;
    }
    const float t = previewPlayTime(EngineNow() - m_playStartClock, last, e.ActionType());
    const PreviewBand band = previewBandAt(t, last, e.ActionType(), Qvi_GetActionStatus(part), e.Fps());
    const int w = e.CellWidth();
    const int visible = m_ui->ActionPicture->width();
    // From the band's column to pixels on the visible track: column 30 with first column 20 and
    // cells of 8 pixels gives 80.
    int x = band.column * w - e.ActionScrollX() * w;
    if (band.movingRight && x > visible) {
        // The band's column becomes the first one shown.
        int maximum = m_ui->ActionHScroll->maximum();
        // Leaves ten columns beyond the band, so column 51 against a maximum of 40 raises it to
        // 61.
        if (band.column >= maximum)
            maximum = band.column + 10;
        e.setActionScrollX(band.column);
        setScroll(band.column, maximum);
        x = 0;
    } else if (!band.movingRight && x < 0) {
        // The band's column becomes the last one shown.
        const int scroll = std::max(band.column - visible / std::max(w, 1), 0);
        // At 8 pixels per cell and a width of 400, column 70 makes column 20 the first, and x
        // becomes 560 - 160 = 400, the right edge. Near the start the result is held at 0.
        e.setActionScrollX(scroll);
        setScroll(scroll, std::max(m_ui->ActionHScroll->maximum(), scroll));
        x = band.column * w - scroll * w;
    }
    m_playCursorX = x;
    showTrack();
}

void ScheduleForm::stopPreviewByUser()
{
    PartActionEditor &e = *m_editor;
    const float last = e.Keys().empty() ? 0.0f : e.Keys().back().time;
    // Taken before the preview is stopped, so that the cursor and the part rest where the user saw
    // them.
    const float t = previewStopTime(EngineNow() - m_playStartClock, last);
    e.StopPreview();
    previewEnded();
    placeAfterPreview(previewCursorX(t, e.Fps(), e.CellWidth()), t);
}

// Brings the window back to its idle look. It runs directly and also through the editor's
// previewStopped hook; a second run for the same stop changes nothing more.
void ScheduleForm::previewEnded()
{
    m_playTimer.stop();
    m_editor->setPreviewing(false);
    m_playCursorX = -1;
    m_ui->PreviewCmd->setText(kPreviewIdle);
    showTrack();
}

// Leaves the editor as if the user had pressed the track at the stop time t, with the part in the
// pose of that time. cursorX counts pixels from column 0, not from the first one shown.
void ScheduleForm::placeAfterPreview(int cursorX, float t)
{
    PartActionEditor &e = *m_editor;
    const int part = e.PartIndex();
    // The cursor on that column: the key there current, the menus as a press there leaves them.
    const bool sync = e.Sync();
    // Sync is off for this artificial press only, and the user's setting is put back right after
    // it.
    e.setSync(false);
    // Changes cursorX to a position on the visible track: 240 with first column 10 and cells of 8
    // pixels is a press at 160.
    e.press(cursorX - e.ActionScrollX() * e.CellWidth(), false);
    e.setSync(sync);
    // The part rests in the pose of the stop time.
    Qvi_NeglectActionOffset(part);
    OffsetTriple pose;
    Qvi_GetActionOffsetByTime(e.ActionModel(), double(t), pose.location, pose.rotation, pose.size);
    // The engine gives the pose in the action's terms; it must be converted before it can be set
    // as the part's offset.
    e.KeyToPartOffset(pose);
    Qvi_SetPartsOffset(part, pose.location, pose.rotation, pose.size);
    m_s.program().RefreshByChange(5);
    showState();
}

// ---------------------------------------------------------------- OK, Cancel and closing

bool ScheduleForm::mayClose() const { return m_loaded && m_s.state.g_OpenViewDialog == 0; }

void ScheduleForm::endEditing()
{
    Qvi_StopAction(0);
    // Decided before unload, which reads m_returnState to set the program's state.
    m_returnState = openedOnActionAlone() ? kPartSelectedState : 0;
    // unload may refuse while a view dialog is open; the panes are redrawn only after a real
    // close.
    if (unload())
        m_s.program().RefreshAllPanes();
}

// Stores what was edited and closes. Each refusal comes before anything is changed, so the window
// simply stays open.
void ScheduleForm::OKCmd_Click()
{
    if (!mayClose())
        return;
    PartActionEditor &e = *m_editor;
    // Tells a path session from an action opened alone; a deleted path counts here only while its
    // handle is still held.
    const bool pathEdited = m_path->editor().LeadHandle() >= 0;
    // A path keeps a name the lists can show.
    if (pathEdited && !m_path->acceptName())
        return;
    m_placing = false;
    m_path->stopPreview();
    if (pathEdited) {
        // An action loaded during the path session is stored with it, whichever page is in front.
        if (e.PartIndex() != -1 && e.KeyCount() >= 1)
            e.storeOnOk();
        m_s.program().markDocumentModified();
    } else if (e.EditTab() == kActionPage && e.PartIndex() != -1 && e.KeyCount() >= 1) {
        // Values still being typed in a box enter the key before the action is stored.
        StoreActionKeyFields();
        e.storeOnOk();
        m_s.program().markDocumentModified();
    } else if (m_actionDeleted || m_pathDeleted) {
        m_s.program().markDocumentModified();
    }
    endEditing();
}

void ScheduleForm::CancelCmd_Click()
{
    if (!mayClose())
        return;
    m_placing = false;
    // The path and the action each undo their own edits before the common closing steps; the
    // document is not marked as modified.
    m_path->cancel();
    m_editor->cancelEdits();
    endEditing();
}

void ScheduleForm::ClosePanel_Click()
{
    // Nothing hides or asks while the simple view dialog edits a key.
    if (!mayClose())
        return;
    if (m_editor->Previewing())
        stopPreviewByUser();
    m_path->stopPreview();
    // The question looks at the action editor's flag alone, so a changed path is passed on to it
    // first.
    if (m_path->editor().Modified())
        m_editor->setModified();
    if (m_editor->ClosePanel_Click() == CloseChoice::Store)
        OKCmd_Click();
    else
        CancelCmd_Click();
}

void ScheduleForm::setPlacement(const QRect &geometry) { m_placement = geometry; }

// Chooses size and place for the first showing: the remembered placement if there is one, else
// centred over the parent window or, without a visible one, on the screen.
void ScheduleForm::placeOnScreen()
{
    // The frame the window manager gives: known once shown, guessed before.
    QMargins frame(4, 28, 4, 4);
    if (const QWindow *handle = windowHandle(); handle && !handle->frameMargins().isNull())
        frame = handle->frameMargins();
    // The size comes from the remembered placement, then from an explicit resize, and last from
    // the layout's hint.
    QSize size = m_placement.isValid() ? m_placement.size()
                 : testAttribute(Qt::WA_Resized) ? this->size()
                                                 : sizeHint().expandedTo(minimumSize());
    QPoint at = m_placement.topLeft();
    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = over ? over->screen() : this->screen();
    if (!m_placement.isValid()) {
        const QRect around = over && over->isVisible() ? over->geometry()
                             : screen                  ? screen->availableGeometry()
                                                       : QRect(QPoint(0, 0), size);
        // A window of 300 by 200 around the point 500, 400 starts at 350, 300.
        at = around.center() - QPoint(size.width() / 2, size.height() / 2);
    }
    // Never larger than the screen, frame included, nor smaller than the window allows.
    if (screen) {
        const QSize room = screen->availableGeometry().size().shrunkBy(frame);
        // The minimum is applied last, so it wins on a screen too small for the window.
        size = size.boundedTo(room).expandedTo(minimumSize());
    }
    const QRect client(clientPlaceOnScreen(QRect(at, size), frame), size);
    setGeometry(client);
}

void ScheduleForm::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        // Set before the geometry changes, so the full placement is worked out once and later
        // showings only restore it.
        m_placed = true;
        placeOnScreen();
    } else if (QWindow *handle = windowHandle(); handle && m_placement.isValid()) {
        // Shown again (after a question, the sound settings or the simple view
        // dialog): where the user left it, not where the window manager would
        // place a new window.
        handle->setGeometry(m_placement);
    }
    QMainWindow::showEvent(event);
}

void ScheduleForm::hideEvent(QHideEvent *event)
{
    // Hiding goes with every question and dialog, so the place is noted here for showEvent. The
    // geometry of a minimized window is not the one the user chose.
    if (m_placed && !isMinimized())
        m_placement = geometry();
    QMainWindow::hideEvent(event);
}

void ScheduleForm::closeEvent(QCloseEvent *event)
{
    // After unloading there is nothing to ask about, so the close goes through. Otherwise it is
    // refused and the window goes away through OK or Cancel.
    if (!m_loaded || m_unloading) {
        event->accept();
        return;
    }
    // The close box closes as 設定終了 does: it asks when the action changed.
    event->ignore();
    ClosePanel_Click();
}

// Ends the session: hides the window, rests the part, stops what is playing and hands the program
// its next state. Returns false with nothing changed when the view dialog state is 2.
bool ScheduleForm::unload()
{
    if (m_s.state.g_OpenViewDialog == 2)
        return false;
    // From here on the editor's showWindow hook and tab changes do nothing, so no later step can
    // reopen the window or switch pages.
    m_unloading = true;
    PartActionEditor &e = *m_editor;
    Qvi_SetHandleSW(1);
    // Hidden first: a shown window changing its stacking is shown anew.
    hide();
    KeepOnTop(this, HwndNoTopmost);
    m_loaded = false;
    m_placing = false;
    // Takes off exactly what the opening noted; the amount is then cleared, so it cannot be
    // subtracted twice.
    m_s.state.g_PathEditMode = qint16(m_s.state.g_PathEditMode - m_pathEditRaise);
    m_pathEditRaise = 0;
    const int part = e.PartIndex();
    if (e.EditTab() == kActionPage && part != -1) {
        e.putPartAtBase();
        // A part outside the current level cannot stay selected there, so the selection is dropped
        // and the return state changes to match.
        if (!PartActionEditor::IsChildOfCurrentLevel(part, m_s.state.g_CurrentLevel)) {
            m_s.program().Prt_Deselect();
            m_returnState = kEditModeState;
        }
    }
    if (e.Previewing())
        e.StopPreview();
    m_path->stopPreview();
    m_playTimer.stop();
    const int now = m_s.program().programState();
    // A return to the selected-part state applies only if the program is still in the action
    // state: 3 becomes 2, but a state set meanwhile is kept. Other return states are set in any
    // case.
    m_s.program().SetProgramState(m_returnState == kPartSelectedState && now != kActionState ? now : m_returnState);
    if (m_s.program().partsWindowShown())
        m_s.program().setPartsWindowPos(-1);
    hide();
    // Sent last, when flags, selection and program state are settled and a receiver may open the
    // editor anew.
    emit unloaded();
    return true;
}

} // namespace sora
