/*
 * Runs one page of the schedule editor's window around a PathTrackEditor that holds the edited
 * path. Mouse, key, scroll and menu input goes to the editor first. showState then rebuilds the
 * pictures, labels and menu states from the editor, so the widgets hold no path data of their own.
 * m_updating marks changes the page makes to its own controls, so that their signals are not taken
 * for user input. The preview is driven by a timer but placed by the engine clock, and the route
 * is computed from the engine's key views whenever it is asked for.
 */
#include "actions/path_page.h"

#include "actions/action_track.h" // TimeRuler
#include "actions/part_action_editor.h"
#include "actions/path_track.h"
#include "actions/schedule_form_controls.h"
#include "core/basics/message_presenter.h"
#include "core/lifecycle/motion_steps.h" // EngineNow

#include "qvi.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

const QString kPreviewIdle = QStringLiteral("ﾌﾟﾚﾋﾞｭｰ");
// The button's caption names what the next click does, so it reads "stop" while the preview runs.
const QString kPreviewRunning = QStringLiteral("ｽﾄｯﾌﾟ");
// Shown in the combo for a path just made; settlePendingEdits also falls back on it when the typed
// name of such a path is refused.
const QString kNewPathText = QStringLiteral("新規軌跡");
/// The preview's timer: as often as the system delivers; time comes from the engine clock.
constexpr int kPlayInterval = 10;

/// Window cells of the content cells that fall within a picture.
std::vector<TrackCell> shown(const std::vector<TrackCell> &cells, int scrollX, int firstRow, int width, int rows)
{
    // x is in pixels and row in whole rows. With scrollX 80 and firstRow 2 the cell {96, 3}
    // becomes {16, 1}. A cell whose left edge lies before the picture is dropped whole, not
    // clipped.
    std::vector<TrackCell> out;
    for (const TrackCell &c : cells) {
        const TrackCell s{c.x - scrollX, c.row - firstRow};
        if (s.x >= 0 && s.x < width && s.row >= 0 && s.row < rows)
            out.push_back(s);
    }
    return out;
}

} // namespace

PathPage::PathPage(ScheduleFormControls &ui, ScheduleEditorServices &services, PartActionEditor &actions)
    : m_ui(ui), m_s(services), m_actions(actions)
{
    // The hooks capture this page; the editor that keeps them is owned by the page through
    // m_editor.
    PathTrackEditorHooks hooks(m_s.program());
    hooks.stopPreview = [this] { stopPreview(); };
    hooks.setStatusText = [this](const QString &text) { m_ui.ScheduleStatus->showMessage(text); };
    hooks.choosePart = [this] {
        if (!m_s.selectPartsIndexWithoutRoot)
            return -1;
        // The editor gives way to the parts list while the user chooses.
        QWidget *window = m_ui.pathPage->window();
        window->hide();
        const int part = m_s.selectPartsIndexWithoutRoot(window);
        window->show();
        // 0 and negative answers both become -1, the same value that is returned when no chooser
        // is installed.
        return part > 0 ? part : -1;
    };
    hooks.loadPartAction = [this](int part) { m_actions.LoadPartAction(part); };
    hooks.viewShown = [this] { m_s.program().RefreshByChange(3); };
    hooks.askOkCancel = [this](const QString &title, const QString &text) {
        QWidget *window = m_ui.pathPage->window();
        window->hide();
        const MessagePresenter::Answer answer =
            m_s.messages.show(title, text, MessagePresenter::Icon::Question, MessagePresenter::Buttons::OkCancel);
        window->show();
        return answer == MessagePresenter::Answer::Ok;
    };
    m_editor = std::make_unique<PathTrackEditor>(std::move(hooks));

    m_playTimer.setObjectName(QStringLiteral("PathPlayTimer"));
    m_playTimer.setTimerType(Qt::PreciseTimer);
    m_playTimer.setInterval(kPlayInterval);
    connect(&m_playTimer, &QTimer::timeout, this, &PathPage::PlayTimer_Timer);
    // build needs the editor for the cell size, and connectControls needs the widgets that build
    // makes. Since the signals are connected last, the range changes in build reach no handler.
    build();
    connectControls();
}

PathPage::~PathPage() = default;

void PathPage::build()
{
    QWidget *page = m_ui.pathPage;
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    WalkNameCombo = new QComboBox(page);
    WalkNameCombo->setObjectName(QStringLiteral("WalkNameCombo"));
    WalkNameCombo->setEditable(true);
    // A typed name is the edited path's new name, never an entry of its own.
    WalkNameCombo->setInsertPolicy(QComboBox::NoInsert);
    ruler = new TimeRuler(page);
    keyRow = new PathTrack(KeyArea, page);
    actionRows = new PathTrack(PathActionArea, page);
    labels = new PathRowLabels(page);
    RouteHScroll = new QScrollBar(Qt::Horizontal, page);
    RouteHScroll->setObjectName(QStringLiteral("RouteHScroll"));
    RouteVScroll = new QScrollBar(Qt::Vertical, page);
    RouteVScroll->setObjectName(QStringLiteral("RouteVScroll"));
    RouteHScroll->setRange(0, 10);
    RouteVScroll->setRange(0, 10);
    grid->addWidget(WalkNameCombo, 0, 0);
    grid->addWidget(ruler, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("視点"), page), 1, 0);
    grid->addWidget(keyRow, 1, 1);
    grid->addWidget(labels, 2, 0);
    grid->addWidget(actionRows, 2, 1);
    grid->addWidget(RouteVScroll, 2, 2);
    grid->addWidget(RouteHScroll, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    // QWidget::setLayout does not replace a layout that is already there, so the old one has to be
    // deleted first. Deleting a layout leaves its widgets alive.
    if (QLayout *old = page->layout())
        delete old;
    page->setLayout(grid);

    // A cell is as wide as an "X" and as high as a text line of the key row's font. The cell size
    // must be set before RowHeight is read for the fixed height below.
    const QFontMetrics metrics(keyRow->font());
    m_editor->setCellSize(metrics.horizontalAdvance(QLatin1Char('X')), metrics.height());
    keyRow->setFixedHeight(m_editor->grid().RowHeight);
    // The ruler and the scroll bars follow the key row's width.
    keyRow->installEventFilter(this);
}

// Qt has already given the widget its new size when the resize event arrives, so width() is
// current here. The event is passed on, not consumed, and the key row still handles it itself.
bool PathPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == keyRow && event->type() == QEvent::Resize) {
        fitScrollBars();
        showState();
    }
    return QObject::eventFilter(watched, event);
}

void PathPage::connectControls()
{
    for (PathTrack *track : {keyRow, actionRows}) {
        connect(track, &PathTrack::pressed, this, [this](int area, int x, int y, bool shift) {
            // The sync setting is read from the menu at each press, so a change of the menu item
            // takes effect with the next press.
            m_editor->setSync(m_ui.SyncMenu->isChecked());
            m_editor->press(area, x, y, shift);
            m_mouseDown = true;
            showState();
        });
        connect(track, &PathTrack::dragged, this, [this](int x, bool shift) {
            // A move counts only after a press on a track and while the editor is in drag mode;
            // any other move is ignored without a redraw.
            if (!m_mouseDown || !m_editor->DragMode())
                return;
            m_editor->drag(x, shift);
            showState();
        });
        connect(track, &PathTrack::released, this, [this](int x, bool shift) {
            // The second click of a double-click sends doubleClicked instead of pressed, so
            // m_mouseDown is still false at its release and the editor's release is not called.
            const bool dragging = m_mouseDown && m_editor->DragMode();
            m_mouseDown = false;
            if (dragging)
                m_editor->release(x, shift);
            showState();
        });
        connect(track, &PathTrack::doubleClicked, this, [this] {
            if (m_editor->Menus().AddMenu)
                command(m_ui.AddMenu);
        });
        connect(track, &PathTrack::keyPressed, this, [this, track](int key) {
            if (key == Qt::Key_Delete) {
                // Del is the menu's 削除: the rows it takes away take the action tab with them.
                if (m_editor->Menus().DeleteMenu)
                    command(m_ui.DeleteMenu);
                return;
            }
            // The width comes from the track that has the focus but the height always from the
            // action rows, as the key row is only one row high.
            m_editor->moveCursor(key, track->width(), actionRows->height());
            showState();
        });
    }
    connect(labels, &PathRowLabels::pressed, this, [this](int y) {
        m_editor->pressLabel(y);
        showState();
    });
    connect(labels, &PathRowLabels::doubleClicked, this, [this] {
        if (m_editor->Menus().AddMenu)
            command(m_ui.AddMenu);
    });
    connect(RouteHScroll, &QScrollBar::valueChanged, this, [this](int value) { onHScroll(value); });
    connect(RouteVScroll, &QScrollBar::valueChanged, this, [this](int value) { onVScroll(value); });
    // activated comes only from the user's choice, not from setCurrentIndex. textEdited likewise
    // skips text set by code, which is why createNewPath and onPathChosen set m_pendingName
    // themselves.
    connect(WalkNameCombo, &QComboBox::activated, this, [this](int index) { onPathChosen(index); });
    connect(WalkNameCombo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) { m_pendingName = text; });
}

// ---------------------------------------------------------------- openings

void PathPage::fillPathList(int selectLead, int hiddenLead)
{
    m_updating = true;
    WalkNameCombo->clear();
    for (const auto &[lead, name] : PathTrackEditor::listedPaths())
        if (lead != hiddenLead)
            WalkNameCombo->addItem(name, lead);
    const int index = WalkNameCombo->findData(selectLead);
    if (index >= 0)
        WalkNameCombo->setCurrentIndex(index);
    m_updating = false;
}

int PathPage::FindPathListIndex(int lead)
{
    // The position is counted in the full list of paths; the page's combo can be one entry shorter
    // while fillPathList leaves a new path out.
    const auto paths = PathTrackEditor::listedPaths();
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].first == lead)
            return int(i);
    return 0;
}

bool PathPage::createNewPath()
{
    // A negative handle means the engine made no path; the combo is then left as it was.
    const int lead = m_editor->createNewPath();
    if (lead < 0)
        return false;
    // The new path is not listed until it is given a name.
    fillPathList(-1, lead);
    // This undoes the choice of the first entry made while filling. It also clears the edit text,
    // so the new name has to be set after it.
    WalkNameCombo->setCurrentIndex(-1);
    WalkNameCombo->setEditText(kNewPathText);
    WalkNameCombo->setEnabled(true);
    m_pendingName = kNewPathText;
    fitScrollBars();
    showState();
    return true;
}

bool PathPage::editPath(int lead)
{
    fillPathList(lead);
    if (WalkNameCombo->count() == 0)
        return false;
    const int index = WalkNameCombo->findData(lead);
    WalkNameCombo->setCurrentIndex(index >= 0 ? index : 0);
    // Goes the same way as a choice by the user, including the question about unsaved edits.
    // onPathChosen returns nothing, so the result is read from the editor's lead handle.
    onPathChosen(WalkNameCombo->currentIndex());
    return m_editor->LeadHandle() >= 0;
}

void PathPage::onPathChosen(int index)
{
    if (m_updating || index < 0)
        return;
    // The handle is read before settlePendingEdits, which may refill the combo and leave index
    // pointing at another path.
    const int lead = WalkNameCombo->itemData(index).toInt();
    // PlayTimer_Timer reads the editor's current path at each step, so a preview left running
    // would go on along the new path with the old start time.
    stopPreview();
    if (!settlePendingEdits())
        return;
    // The list may have changed (a new path kept): the chosen path's entry.
    const int entry = WalkNameCombo->findData(lead);
    if (entry < 0)
        return;
    m_updating = true;
    WalkNameCombo->setCurrentIndex(entry);
    m_updating = false;
    if (!m_editor->choosePath(lead, false))
        return;
    m_pendingName = WalkNameCombo->itemText(entry);
    fitScrollBars();
    showState();
    emit partRowsChanged();
}

// Returns true when the page may move on to another path: nothing was changed, or the user
// answered Yes or No. On Cancel the edits stay as they are.
bool PathPage::settlePendingEdits()
{
    PathTrackEditor &e = *m_editor;
    if (e.LeadHandle() < 0 || !e.Modified())
        return true;
    QWidget *window = m_ui.pathPage->window();
    window->hide();
    const MessagePresenter::Answer answer =
        m_s.messages.show(QStringLiteral("保存確認"), QStringLiteral("軌跡は変更されています。変更を保存しますか？"),
                          MessagePresenter::Icon::Question, MessagePresenter::Buttons::YesNoCancel);
    window->show();
    if (answer == MessagePresenter::Answer::Cancel) {
        // The combo already shows the path just picked, so it is set back to the one still being
        // edited.
        showEditedPathInCombo();
        return false;
    }
    if (answer == MessagePresenter::Answer::No) {
        // A path made by this opening goes; another is put back as it was chosen.
        e.cancelEdits();
        return true;
    }
    // Yes: the edits are in the engine already; the path keeps the name typed
    // for it (a name the lists cannot show is not taken).
    const bool made = e.NewPath();
    // The name typed in the combo is used, without surrounding blanks. If it is refused, a new
    // path gets the placeholder name and an existing one keeps the name it has.
    QString name = m_pendingName.trimmed();
    if (!PathTrackEditor::nameRefusal(name).isEmpty())
        name = made ? kNewPathText : e.pathName();
    e.setPathName(name);
    m_s.program().markDocumentModified();
    if (made) {
        const int lead = e.LeadHandle();
        // fillPathList had hidden the new path while it was unnamed. The refill lists it, and
        // onPathChosen then looks its target up again.
        fillPathList(lead);
        emit pathKept(lead);
    }
    return true;
}

void PathPage::showEditedPathInCombo()
{
    m_updating = true;
    // A new path has no entry, so the index becomes -1 and the text empty until the pending name
    // is put in. For a listed path the text is replaced only if the user had typed a different
    // name.
    const int entry = WalkNameCombo->findData(m_editor->LeadHandle());
    WalkNameCombo->setCurrentIndex(entry);
    if (entry < 0 || WalkNameCombo->itemText(entry) != m_pendingName)
        WalkNameCombo->setEditText(m_pendingName);
    m_updating = false;
}

// ---------------------------------------------------------------- showing the state

void PathPage::fitScrollBars()
{
    m_updating = true;
    // Ten columns are left beyond the end of the path: at 10 columns a second and 12.5 seconds the
    // maximum is 125 + 10 = 135. The maximum is set before the value because QScrollBar clamps a
    // value to its range.
    RouteHScroll->setMaximum(std::min(32767, int(m_editor->grid().Fps * m_editor->pathTime()) + 10));
    RouteHScroll->setValue(m_editor->PathScrollX());
    RouteVScroll->setMaximum(m_editor->PartRowCount() + 10);
    RouteVScroll->setValue(m_editor->PathScrollRow());
    // A page step is the number of whole cells in view, for example 800 / 8 = 100. The two max
    // calls guard against a zero cell width and a zero step.
    const int visible = keyRow->width() / std::max(m_editor->grid().CellWidth, 1);
    RouteHScroll->setPageStep(std::max(1, visible));
    m_updating = false;
}

// Safe to call after any change, since it only reads the editor and sets the widgets from it. The
// editor counts horizontal scroll in columns, while the cells it hands out are in content pixels,
// hence scrollX.
void PathPage::showState()
{
    const PathTrackEditor &e = *m_editor;
    const TimelineGrid &g = e.grid();
    const int w = g.CellWidth, h = g.RowHeight;
    const int scrollX = e.PathScrollX() * w;
    const int width = keyRow->width();
    // One row is added for the part row at the bottom: a height of 100 with rows of 16 gives 6 + 1
    // = 7.
    const int rows = std::max(1, actionRows->height() / std::max(h, 1) + 1);

    PathTrackPicture keys;
    keys.cellWidth = w;
    keys.rowHeight = h;
    for (int x : e.keyMarks(scrollX, scrollX + width))
        keys.marks.push_back({x - scrollX, 0});
    PathTrackPicture actions = keys;
    actions.marks.clear();
    // No cell cursor is drawn during the preview; the play band marks the position instead.
    const std::vector<TrackCell> cursor = m_playing ? std::vector<TrackCell>{} : e.cursorCells();
    (e.PathCursorArea() == KeyArea ? keys : actions).cursor =
        shown(cursor, scrollX, e.PathCursorArea() == KeyArea ? 0 : e.PathScrollRow(), width,
              e.PathCursorArea() == KeyArea ? 1 : rows);
    actions.marks = shown(e.slotMarks(), scrollX, e.PathScrollRow(), width, rows);
    actions.bars = shown(e.actionBars(scrollX + width), scrollX, e.PathScrollRow(), width, rows);
    keys.playBandX = actions.playBandX = m_playBandX;
    keyRow->setPicture(std::move(keys));
    actionRows->setPicture(std::move(actions));
    ruler->setMarks(RulerMarks(g, e.PathScrollX(), width));

    QStringList names;
    // Labels start at the first row in view, and each reads as the part's name with its number,
    // such as "Door(12)".
    for (int r = e.PathScrollRow(); r < e.PartRowCount(); ++r) {
        QString name;
        Qvi_GetPartsName(e.PartRows()[size_t(r)], name);
        names << name + QStringLiteral("(") + QString::number(e.PartRows()[size_t(r)]) + QStringLiteral(")");
    }
    // The selection is relative to the first label. Row 1 with the view scrolled to row 3 gives
    // -2, and PathRowLabels paints no selection for a negative row.
    labels->setLabels(names, e.LabelCursorRow() >= 0 ? e.LabelCursorRow() - e.PathScrollRow() : -1, h);

    const PathMenuState &m = e.Menus();
    m_ui.AddMenu->setEnabled(m.AddMenu);
    m_ui.ViewEditMenu->setEnabled(m.ViewEditMenu);
    m_ui.CutMenu->setEnabled(m.CutMenu);
    m_ui.CopyMenu->setEnabled(m.CopyMenu);
    m_ui.PasteMenu->setEnabled(e.copyBuffer().pastePossible());
    m_ui.DeleteMenu->setEnabled(m.DeleteMenu);
    m_ui.ShiftMenu->setEnabled(m.ShiftMenu);
    m_ui.RouteDisplayMenu->setChecked(m_showRoute);
    // The editor can scroll past the bar's end, for example when the cursor is moved. At column
    // 150 with a maximum of 135 the maximum becomes 160. Without m_updating, setValue would call
    // onHScroll and through it showState again.
    if (RouteHScroll->maximum() < e.PathScrollX()) {
        m_updating = true;
        RouteHScroll->setMaximum(e.PathScrollX() + 10);
        RouteHScroll->setValue(e.PathScrollX());
        m_updating = false;
    }
    refreshRoute();
}

void PathPage::refreshRoute()
{
    if (m_showRoute)
        m_s.program().RefreshOrthoPanes();
}

void PathPage::onHScroll(int value)
{
    if (m_updating)
        return;
    const int maximum = ExtendedScrollMaximum(value, RouteHScroll->maximum());
    if (maximum != RouteHScroll->maximum()) {
        m_updating = true;
        RouteHScroll->setMaximum(maximum);
        m_updating = false;
    }
    m_editor->setPathScrollX(value);
    // The band is kept in window pixels, so it is wrong once the view has moved. It stays hidden
    // until the next timer step places it again.
    m_playBandX = -1;
    showState();
}

void PathPage::onVScroll(int value)
{
    if (m_updating)
        return;
    const int maximum = ExtendedScrollMaximum(value, RouteVScroll->maximum());
    if (maximum != RouteVScroll->maximum()) {
        m_updating = true;
        RouteVScroll->setMaximum(maximum);
        m_updating = false;
    }
    m_editor->setPathScrollRow(value);
    showState();
}

// ---------------------------------------------------------------- commands

void PathPage::command(QAction *item)
{
    PathTrackEditor &e = *m_editor;
    if (item == m_ui.AddMenu)
        e.AddMenu_Click();
    else if (item == m_ui.CutMenu)
        e.CutMenu_Click();
    else if (item == m_ui.CopyMenu)
        e.CopyMenu_Click();
    else if (item == m_ui.PasteMenu)
        e.PasteMenu_Click();
    else if (item == m_ui.DeleteMenu)
        e.DeleteMenu_Click();
    else if (item == m_ui.ShiftMenu)
        e.ShiftMenu_Click();
    else if (item == m_ui.RouteDisplayMenu && e.LeadHandle() >= 0) {
        m_showRoute = !m_showRoute;
        // Called directly because refreshRoute does nothing while the route is off, and switching
        // it off must also redraw the panes to remove the line.
        m_s.program().RefreshOrthoPanes();
    }
    fitScrollBars();
    showState();
    emit partRowsChanged();
}

void PathPage::SetViewParamater()
{
    m_editor->SetViewParamater();
    showState();
}

// ---------------------------------------------------------------- preview

void PathPage::PreviewCmd_Click()
{
    if (m_playing) {
        stopPreview();
        return;
    }
    // Nothing to fly without a path: the button keeps its caption.
    if (m_editor->LeadHandle() < 0 || m_editor->KeyCount() < 1)
        return;
    m_editor->setPathScrollX(0);
    m_playBandX = -1;
    m_playing = true;
    m_editor->setPreviewing(true);
    m_firstSensorCheck = true;
    m_ui.PreviewCmd->setText(kPreviewRunning);
    const int cursorX = m_editor->PathCursorX();
    // The start is moved back by the cursor's time, so with the cursor at 3 seconds the first step
    // begins at t = 3. Without a cursor the path plays from 0.
    m_playStart = EngineNow() - (cursorX >= 0 ? m_editor->grid().timeOfX(cursorX) : 0.0);
    Qvi_SetupPathAction(m_editor->LeadHandle());
    fitScrollBars();
    showState();
    m_playTimer.start();
}

void PathPage::stopPreview()
{
    // Does nothing when no preview runs, so callers need not check first.
    if (!m_playing)
        return;
    Qvi_StopAction(0);
    // Cleared before the editor is told and before showState, so a nested call returns at once and
    // the cell cursor is drawn again.
    m_playing = false;
    m_editor->setPreviewing(false);
    m_playTimer.stop();
    m_playBandX = -1;
    m_ui.PreviewCmd->setText(kPreviewIdle);
    showState();
}

void PathPage::PlayTimer_Timer()
{
    const int lead = m_editor->LeadHandle();
    if (lead < 0 || !m_playing) {
        m_playTimer.stop();
        return;
    }
    const TimelineGrid &g = m_editor->grid();
    // Time is taken from the clock, not counted in ticks, so a late tick skips ahead and does not
    // slow the flight.
    const double t = std::max(0.0, EngineNow() - m_playStart);
    const int column = int(std::floor(t * g.Fps));
    int x = (column - m_editor->PathScrollX()) * g.CellWidth;
    // At t = 2.35 with 10 columns a second the column is 23, which is x = 184 for cells of 8
    // pixels. In a row 180 pixels wide that is past the edge, so the view turns to column 23 and
    // the band starts again at 0.
    if (x > keyRow->width()) {
        m_editor->setPathScrollX(column);
        fitScrollBars();
        x = 0;
    }
    if (t >= m_editor->pathTime()) {
        stopPreview();
        return;
    }
    ViewPose view;
    // Only a result of 0 fills a usable view. Otherwise the view, the path actions and the sensor
    // check are left out for this step, but the band still moves.
    if (Qvi_GetViewByTime(lead, t, view.eye, view.direction, view.angle, view.tilt, view.distance, view.name) == 0) {
        Qvi_DealWithPathAction(lead, t);
        QString name = QStringLiteral("現在の視点");
        Qvi_SetView(0, 0, view.eye, view.direction, view.angle, view.tilt, view.distance, name);
        Qvi_SetCurrentTime();
        m_s.program().RefreshByChange(3);
        Qvi_CheckSensor(m_s.state.g_CurrentLevel, view.eye, m_firstSensorCheck ? 1 : 0);
        // Cleared only after a check was made, so the flag goes out with the first step that got a
        // view, even if earlier ones failed.
        m_firstSensorCheck = false;
    }
    m_playBandX = x;
    showState();
}

// ---------------------------------------------------------------- OK and Cancel

bool PathPage::acceptName()
{
    // With no path there is nothing to name, so the typed text is not checked and OK may proceed.
    if (m_editor->LeadHandle() < 0)
        return true;
    const QString name = WalkNameCombo->currentText().trimmed();
    const QString refusal = PathTrackEditor::nameRefusal(name);
    if (!refusal.isEmpty()) {
        m_s.messages.show(QStringLiteral("軌跡名"), refusal, MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        return false;
    }
    m_editor->setPathName(name);
    return true;
}

void PathPage::cancel()
{
    // The preview ends first, while the path it flies along is still there; cancelEdits may delete
    // a new path.
    stopPreview();
    m_editor->cancelEdits();
}

// ---------------------------------------------------------------- the route

std::vector<Vector3> PathPage::routePoints(int lead)
{
    std::vector<Vector3> points;
    const int n = Qvi_GetLeadPointNum(lead);
    if (n < 2)
        return points;
    std::vector<Vector3> eyes;
    eyes.resize(size_t(n));
    for (int k = 0; k < n; ++k) {
        ViewPose v;
        double interval = 0;
        Qvi_GetViewWithTime(lead, k, v.eye, v.direction, v.angle, v.tilt, v.distance, v.name, interval);
        eyes[size_t(k)] = v.eye;
    }
    points.push_back(eyes[0]);
    for (int i = 0; i + 1 < n; ++i) {
        // The curve takes four eyes: the two ends of the interval and one neighbour on each side.
        // At the ends of the path the missing neighbour is replaced by the end key itself, so for
        // i = 0 both p0 and the start are eye 0.
        const Vector3 &p0 = eyes[size_t(std::max(i - 1, 0))];
        const Vector3 &p3 = eyes[size_t(std::min(i + 2, n - 1))];
        // The parameter runs from 0.2 to 1.0; 0 is left out because the interval's start is
        // already in the list. Four keys give 1 + 3 * 5 = 16 points.
        for (int j = 1; j <= 5; ++j) {
            Vector3 out;
            Qvi_Complete(p0, eyes[size_t(i)], eyes[size_t(i + 1)], p3, 0.2f * float(j), out);
            points.push_back(out);
        }
    }
    return points;
}

std::vector<QPoint> PathPage::routePolyline(int pane) const
{
    std::vector<QPoint> line;
    if (!m_showRoute)
        return line;
    for (Vector3 p : routePoints(m_editor->LeadHandle())) {
        int x = 0, y = 0;
        // A point the engine cannot place in the pane is left out, so the points before and after
        // it become neighbours in the line.
        if (Qvi_GetPosInWindow(pane, p, x, y) == 0)
            line.emplace_back(x, y);
    }
    return line;
}

} // namespace sora
