// 軌跡編集 on the walk-through sample in the running program: the editor
// opens on the sample's walk path and shows its keys; a key dragged to the
// right lengthens the stretch before it; a path action added at 4 s for the
// front door swings the door when the preview reaches it; Cancel puts the
// path, its path actions and the door's action back; OK keeps the edits.
// The route over the panes with 軌跡表示, 編集 on a key through the simple
// view dialog, 軌跡削除, and the round trip: OK, save, the program started
// again on the file, ▶ in the walk palette playing the edited timing.
// The preview and the play-back run on a stepped engine clock.

#include "walk_house_session.h"

#include "engine_reads.h"
#include "modal_dialog_answer.h"

#include "actions/part_action_editor.h"
#include "actions/path_page.h"
#include "actions/path_track.h"
#include "actions/action_track.h"
#include "actions/schedule_form.h"
#include "actions/schedule_form_controls.h"
#include "core/start/program_context.h"
#include "core/lifecycle/main_timer.h"
#include "frame/lifecycle/document_lifecycle.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/schedule_editor_session.h"
#include "frame/session/view_dialogs_session.h"
#include "frame/session/walk_session.h"
#include "frame/session/palette_session.h"
#include "panes/drawing_panes.h"
#include "panes/pane_surface.h"
#include "parts/parts_list_dialog.h"
#include "views/simple_view_dialog.h"
#include "views/walk_path_player.h"
#include "views/walk_path_lists.h"
#include "qvi.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

namespace {

using sora::test::partAt;

std::vector<double> keyTimes(int lead) { return sora::test::pathKeyTimes(lead); }
std::vector<std::pair<int, double>> pathActions(int lead) { return sora::test::pathActionsOf(lead); }

class PathEditorSession : public WalkHouseSession {
protected:
    void SetUp() override
    {
        WalkHouseSession::SetUp();
        ASSERT_TRUE(startOnSample(document));
        door = partAt(QStringLiteral("１階/玄関ドア"));
        ASSERT_GE(door, 0);
        const auto paths = sora::PathTrackEditor::listedPaths();
        ASSERT_FALSE(paths.empty());
        lead = paths.front().first;
        timesBefore = keyTimes(lead);
        actionsBefore = pathActions(lead);
        ASSERT_GE(timesBefore.size(), 3u);
        doorModel = Qvi_GetPartsModelIndex(door);
        doorKeysBefore = Qvi_GetActionNum(doorModel);

        ASSERT_NO_FATAL_FAILURE(openEditor());
    }
    /// 軌跡編集 from the menu: the editor on the first listed path, its track shown.
    void openEditor()
    {
        ASSERT_TRUE(window().commands().run(QStringLiteral("LeadPointEdit")));
        form = session->drawingArea().scheduleEditor().form();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->onPathPage());
        ASSERT_TRUE(waitFor([this] { return page().keyRow->width() > 100 && page().keyRow->isVisible(); }));
    }
    bool editorClosed() { return !session->drawingArea().scheduleEditor().scheduleEditorOpen(); }
    sora::PathPage &page() { return form->pathPage(); }
    sora::PathTrackEditor &editor() { return page().editor(); }
    int cell() { return editor().grid().CellWidth; }
    int row() { return editor().grid().RowHeight; }
    QPoint cellCentre(int column, int r = 0) { return {column * cell() + cell() / 2, r * row() + row() / 2}; }

    /// Drags key 1 of the sample's path `columns` columns to the right in the key row.
    void dragKeyOne(int columns)
    {
        const int from = editor().keyX(1) / cell();
        QTest::mousePress(page().keyRow, Qt::LeftButton, {}, cellCentre(from));
        QTest::mouseMove(page().keyRow, cellCentre(from + columns));
        QTest::mouseRelease(page().keyRow, Qt::LeftButton, {}, cellCentre(from + columns));
    }

    /// Adds a path action of the front door at 4 s on the empty row below the part rows.
    void addDoorAtFourSeconds()
    {
        const int column = 4 * editor().grid().Fps;
        QTest::mouseClick(page().actionRows, Qt::LeftButton, {}, cellCentre(column, editor().PartRowCount()));
        ASSERT_TRUE(editor().Menus().AddMenu);
        answerNextDialog<sora::PartsListForm>([this](sora::PartsListForm &d) {
            for (int i = 0; i < d.PartsList().count(); ++i)
                if (d.PartsList().item(i)->text().contains(QStringLiteral("玄関ドア")))
                    d.PartsList().setCurrentRow(i);
            d.Command(1).click();
        });
        form->controls().AddMenu->trigger();
    }

    /// The edited path's polyline as the panes get it for pane `pane`.
    std::vector<QPoint> routeInPane(int pane)
    {
        return session->drawingArea().drawingPanes().route().hooks().routePolyline(pane);
    }
    /// The first orthographic pane shown.
    int shownPlanPane()
    {
        for (int pane = 0; pane < 3; ++pane)
            if (sora::PaneSurface *s = window().drawAreaPicture(pane); s && s->isVisible() && s->width() > 0)
                return pane;
        return -1;
    }
    /// How many points of the route show its colour in pane `pane`'s picture.
    int routePointsShown(int pane)
    {
        const QImage picture = window().drawAreaPicture(pane)->renderPicture();
        const qreal dpr = picture.devicePixelRatio();
        int shown = 0;
        for (QPoint p : routeInPane(pane)) {
            const QPoint at(int(p.x() * dpr), int(p.y() * dpr));
            if (picture.rect().contains(at) && picture.pixelColor(at) == sora::PathRouteColour())
                ++shown;
        }
        return shown;
    }
    static Vector3 keyEye(int lead, int key)
    {
        sora::ViewPose v;
        double interval = 0;
        Qvi_GetViewWithTime(lead, key, v.eye, v.direction, v.angle, v.tilt, v.distance, v.name, interval);
        return v.eye;
    }
    /// 編集 with the time cursor on key `key`: the simple view dialog it opened.
    sora::Viw_EasyForm *editKey(int key)
    {
        QTest::mouseClick(page().keyRow, Qt::LeftButton, {}, cellCentre(editor().keyX(key) / cell()));
        EXPECT_EQ(editor().CurrentItem(), key);
        form->controls().ViewEditMenu->trigger();
        return session->drawingArea().viewDialogs().simpleDialog();
    }

    /// 軌跡作成 from the menu, the editor opened by SetUp cancelled first.
    void createPath()
    {
        form->CancelCmd_Click();
        ASSERT_TRUE(waitFor([this] { return editorClosed(); }));
        ASSERT_TRUE(window().commands().run(QStringLiteral("CreateLead")));
        form = session->drawingArea().scheduleEditor().form();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitFor([this] { return page().keyRow->width() > 100 && page().keyRow->isVisible(); }));
    }
    /// The next parts list chooses the entry naming `name`; whether the
    /// editor was shown meanwhile lands in `editorShownWhileChoosing`.
    void choosePartNamed(const QString &name)
    {
        answerNextDialog<sora::PartsListForm>([this, name](sora::PartsListForm &d) {
            editorShownWhileChoosing = form->isVisible();
            for (int i = 0; i < d.PartsList().count(); ++i)
                if (d.PartsList().item(i)->text().endsWith(name))
                    d.PartsList().setCurrentRow(i);
            d.Command(1).click();
        });
    }
    /// A click on the label of part row `r`.
    void clickLabel(int r) { QTest::mouseClick(page().labels, Qt::LeftButton, {}, QPoint(4, r * row() + row() / 2)); }
    static QString partName(int part)
    {
        QString name;
        Qvi_GetPartsName(part, name);
        return name;
    }

    QString document = samplePath();
    bool editorShownWhileChoosing = true;
    sora::ScheduleForm *form = nullptr;
    int lead = -1;
    int door = -1;
    int doorModel = -1;
    int doorKeysBefore = 0;
    std::vector<double> timesBefore;
    std::vector<std::pair<int, double>> actionsBefore;
};

TEST_F(PathEditorSession, DraggedKeyAndDoorActionPreviewThenCancelRestoresAll)
{
    // The keys of the sample's path are on the track.
    EXPECT_GE(page().keyRow->picture().marks.size(), 2u);
    EXPECT_EQ(editor().KeyCount(), int(timesBefore.size()));

    dragKeyOne(3);
    const std::vector<double> dragged = keyTimes(lead);
    EXPECT_GT(dragged[1], timesBefore[1] + 0.5);
    EXPECT_NEAR(dragged[2], timesBefore[2], 1e-6); // the next key stays

    addDoorAtFourSeconds();
    const auto added = pathActions(lead);
    ASSERT_EQ(added.size(), actionsBefore.size() + 1);
    EXPECT_TRUE(std::find(added.begin(), added.end(), std::make_pair(door, 4.0)) != added.end());

    // The preview flies the path and swings the door once 4 s have passed.
    QTest::mouseClick(page().keyRow, Qt::LeftButton, {}, cellCentre(0));
    form->PreviewCmd_Click();
    ASSERT_TRUE(page().previewing());
    const double start = now;
    for (double t : {1.0, 3.9}) {
        now = start + t;
        page().PlayTimer_Timer();
    }
    EXPECT_NE(Qvi_GetActionStatus(door), 1);
    now = start + 4.2;
    page().PlayTimer_Timer();
    EXPECT_EQ(Qvi_GetActionStatus(door), 1);
    form->PreviewCmd_Click();
    EXPECT_FALSE(page().previewing());

    form->CancelCmd_Click();
    ASSERT_TRUE(waitFor([this] { return !session->drawingArea().scheduleEditor().scheduleEditorOpen(); }));
    const std::vector<double> after = keyTimes(lead);
    ASSERT_EQ(after.size(), timesBefore.size());
    for (size_t k = 0; k < after.size(); ++k)
        EXPECT_NEAR(after[k], timesBefore[k], 1e-9) << k;
    EXPECT_EQ(pathActions(lead), actionsBefore);
    EXPECT_EQ(Qvi_GetActionNum(doorModel), doorKeysBefore);
    // Back in the plain state the walk-path commands offer the editor again.
    EXPECT_TRUE(window().commands().find(QStringLiteral("CreateLead"))->isEnabled());
    EXPECT_TRUE(window().commands().find(QStringLiteral("LeadPointEdit"))->isEnabled());
}

TEST_F(PathEditorSession, OkKeepsTheDraggedKeyAndTheDoorAction)
{
    dragKeyOne(2);
    const std::vector<double> dragged = keyTimes(lead);
    addDoorAtFourSeconds();
    form->OKCmd_Click();
    ASSERT_TRUE(waitFor([this] { return !session->drawingArea().scheduleEditor().scheduleEditorOpen(); }));
    EXPECT_EQ(keyTimes(lead), dragged);
    const auto kept = pathActions(lead);
    EXPECT_TRUE(std::find(kept.begin(), kept.end(), std::make_pair(door, 4.0)) != kept.end());
    // The path stays listed under its name.
    EXPECT_EQ(sora::PathTrackEditor::listedPaths().front().first, lead);
}

TEST_F(PathEditorSession, RouteDisplayDrawsThePathOverThePanesAndTheViewEditMovesIt)
{
    const int pane = shownPlanPane();
    ASSERT_GE(pane, 0);
    EXPECT_TRUE(routeInPane(pane).empty()) << "軌跡表示 starts off";
    form->controls().RouteDisplayMenu->trigger();
    ASSERT_TRUE(form->controls().RouteDisplayMenu->isChecked());
    const size_t pieces = 5 * (timesBefore.size() - 1);
    EXPECT_EQ(routeInPane(pane).size(), pieces + 1);
    EXPECT_GT(routePointsShown(pane), 0) << "the route is painted over the pane";

    // 編集 on key 1: the editor gives way to the simple view dialog.
    sora::Viw_EasyForm *dialog = editKey(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->openedFromSchedule());
    EXPECT_EQ(context->state.g_OpenViewDialog, 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->controls().OKCmd->isEnabled());
    EXPECT_FALSE(form->controls().DeleteAll->isEnabled());
    form->ClosePanel_Click(); // refused while the dialog edits the key
    EXPECT_TRUE(session->drawingArea().scheduleEditor().scheduleEditorOpen());

    // OK: the key takes the dialog's view, the editor comes back, the route follows.
    sora::AngleView view = dialog->getViewData();
    view.target.x += 800;
    view.direction += 30;
    dialog->setViewData(view);
    const Vector3 eye = sora::EyeOfAngleView(view);
    dialog->OKCmd_Click();
    ASSERT_TRUE(waitFor([this] { return form->isVisible(); }));
    EXPECT_EQ(context->state.g_OpenViewDialog, 0);
    EXPECT_TRUE(form->controls().OKCmd->isEnabled());
    EXPECT_TRUE(form->controls().CancelCmd->isEnabled());
    EXPECT_TRUE(form->controls().DeleteAll->isEnabled());
    const Vector3 stored = keyEye(lead, 1);
    EXPECT_NEAR(stored.x, eye.x, 1.0f);
    EXPECT_NEAR(stored.y, eye.y, 1.0f);
    EXPECT_NEAR(stored.z, eye.z, 1.0f);
    const std::vector<Vector3> route = sora::PathPage::routePoints(lead);
    ASSERT_EQ(route.size(), pieces + 1);
    EXPECT_NEAR(route[5].x, eye.x, 1.0f) << "the route runs through the new eye";
    EXPECT_GT(routePointsShown(pane), 0);

    // Cancel: the view goes back and the key keeps what OK gave it.
    // The closed dialog goes once the event loop comes round again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(session->drawingArea().viewDialogs().simpleDialog(), nullptr);
    dialog = editKey(1);
    ASSERT_NE(dialog, nullptr);
    sora::AngleView other = dialog->getViewData();
    other.target.y += 1500;
    dialog->setViewData(other);
    dialog->CancelCmd_Click();
    ASSERT_TRUE(waitFor([this] { return form->isVisible(); }));
    EXPECT_TRUE(form->controls().OKCmd->isEnabled());
    EXPECT_NEAR(keyEye(lead, 1).y, stored.y, 1e-3f);

    // Off, the route goes; on again, it goes with the editor.
    form->controls().RouteDisplayMenu->trigger();
    EXPECT_TRUE(routeInPane(pane).empty());
    form->controls().RouteDisplayMenu->trigger();
    EXPECT_FALSE(routeInPane(pane).empty());
    form->CancelCmd_Click();
    ASSERT_TRUE(waitFor([this] { return editorClosed(); }));
    EXPECT_TRUE(routeInPane(pane).empty());
    EXPECT_EQ(routePointsShown(pane), 0);
}

TEST_F(PathEditorSession, DeleteAllAsksThenDeletesThePathAndClosesTheEditor)
{
    const int paths = Qvi_GetPathNum();
    const QString name = sora::PathTrackEditor::listedPaths().front().second;
    ASSERT_TRUE(form->controls().DeleteAll->isEnabled());
    EXPECT_EQ(form->controls().DeleteAll->text(), QStringLiteral("軌跡削除"));

    messages.answers.push_back(sora::MessagePresenter::Answer::No);
    form->controls().DeleteAll->trigger();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("軌跡を削除して編集作業を終わります。よろしいですか？"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("削除確認"));
    EXPECT_FALSE(editorClosed());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Qvi_GetPathNum(), paths);

    context->state.g_DocumentModified = 0;
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes);
    form->controls().DeleteAll->trigger();
    ASSERT_TRUE(waitFor([this] { return editorClosed(); }));
    EXPECT_EQ(Qvi_GetPathNum(), paths - 1);
    for (const auto &listed : sora::PathTrackEditor::listedPaths())
        EXPECT_NE(listed.second, name) << "the path is no longer listed";
    EXPECT_NE(context->state.g_DocumentModified, 0);
    if (Qvi_GetPathNum() == 0) {
        EXPECT_FALSE(window().commands().find(QStringLiteral("PlayWalkThrough"))->isEnabled());
        EXPECT_FALSE(window().commands().find(QStringLiteral("RemoveLead"))->isEnabled());
    }
}

/// The same on a copy of the sample that the test may save over.
class PathRoundTripSession : public PathEditorSession {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        document = folder.filePath(QStringLiteral("walk_house.qrm"));
        ASSERT_TRUE(QFile::copy(samplePath(), document));
        PathEditorSession::SetUp();
    }
    QTemporaryDir folder;
};

TEST_F(PathRoundTripSession, TheEditedPathIsSavedReopenedAndPlayedByTheWalkPalette)
{
    const Vector3 keyOneEye = keyEye(lead, 1);
    dragKeyOne(3);
    const std::vector<double> edited = keyTimes(lead);
    ASSERT_GT(edited[1], timesBefore[1] + 0.5);
    form->OKCmd_Click();
    ASSERT_TRUE(waitFor([this] { return editorClosed(); }));

    // 上書き保存, then the program ends and starts again on the saved file.
    sora::Command *save = window().commands().find(QStringLiteral("WriteMenu"), 0);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(window().commands().run(save->id()));
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    endSession();
    ASSERT_TRUE(startOnSample(document));
    const auto paths = sora::PathTrackEditor::listedPaths();
    ASSERT_FALSE(paths.empty());
    lead = paths.front().first;
    const std::vector<double> reopened = keyTimes(lead);
    ASSERT_EQ(reopened.size(), edited.size());
    for (size_t k = 0; k < edited.size(); ++k)
        EXPECT_NEAR(reopened[k], edited[k], 1e-5) << k;

    // ▶ in the walk palette plays the edited path: where the path stood on
    // key 1 before the edit, it has not reached key 1 yet.
    sora::DrawingAreaSession &area = session->drawingArea();
    window().commands().find(QStringLiteral("WalkThroughMenu"))->setEnabled(true);
    area.palette().Pal_SelectKind(4);
    auto *play = window().palettePanel().WalkPalettePanel()->findChild<QLabel *>(QStringLiteral("PlayCmd"));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->isEnabled());
    const sora::WalkPathPlayer &player = area.walk().player();
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_EQ(player.state().PlayPath, lead);
    const double step = 0.05;
    while (player.state().PlayPosition < timesBefore[1] && player.active()) {
        now += step;
        session->lifecycle().mainTimer().MainTimer_Timer();
    }
    ASSERT_TRUE(player.active());
    sora::ViewPose shown;
    shown.readFromEngine(0, 0);
    sora::ViewPose expected;
    Qvi_GetViewByTime(lead, player.state().PlayPosition, expected.eye, expected.direction, expected.angle,
                      expected.tilt, expected.distance, expected.name);
    EXPECT_NEAR(shown.eye.x, expected.eye.x, 50.0f);
    EXPECT_NEAR(shown.eye.y, expected.eye.y, 50.0f);
    const float apart = std::hypot(shown.eye.x - keyOneEye.x, shown.eye.y - keyOneEye.y);
    EXPECT_GT(apart, 200.0f) << "the edited timing, not the recorded one";
}

} // namespace

TEST_F(PathEditorSession, ANewPathsFirstPartRowBringsTheActionTabWhoseEditOpensThePartsAction)
{
    ASSERT_NO_FATAL_FAILURE(createPath());
    sora::ScheduleFormControls &ui = form->controls();
    ASSERT_LT(ui.ScheduleTab->indexOf(ui.actionPage), 0);
    EXPECT_FALSE(ui.ScheduleTab->tabBar()->isEnabled());

    // 追加 on the empty label row, 車庫扉 chosen: the editor gives way to the list.
    clickLabel(0);
    ASSERT_TRUE(ui.AddMenu->isEnabled());
    choosePartNamed(QStringLiteral("車庫扉"));
    ui.AddMenu->trigger();
    EXPECT_FALSE(editorShownWhileChoosing);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(editor().PartRowCount(), 1);
    const int garage = editor().PartRows()[0];
    EXPECT_EQ(partName(garage), QStringLiteral("車庫扉"));
    const int tab = ui.ScheduleTab->indexOf(ui.actionPage);
    ASSERT_GE(tab, 0);
    EXPECT_EQ(ui.ScheduleTab->tabText(tab), QStringLiteral("動作設定"));
    EXPECT_TRUE(ui.ScheduleTab->tabBar()->isEnabled());

    // 編集 on the row: the action page on the garage door's action, selected in the panes.
    ASSERT_TRUE(ui.ViewEditMenu->isEnabled());
    ui.ViewEditMenu->trigger();
    ASSERT_FALSE(form->onPathPage());
    EXPECT_EQ(form->editor().PartIndex(), garage);
    EXPECT_GE(form->editor().KeyCount(), 1);
    EXPECT_EQ(ui.PartsNameText->text(), QStringLiteral("(%1)車庫扉").arg(garage));
    EXPECT_FALSE(ui.RouteDisplayMenu->isVisible());
    EXPECT_EQ(context->g_ProgramState, 3);
    EXPECT_EQ(context->state.g_SelectedParts, garage);

    // Back on the path page, deleting the only row takes the tab away again.
    ui.ScheduleTab->setCurrentWidget(ui.pathPage);
    EXPECT_TRUE(ui.RouteDisplayMenu->isVisible());
    EXPECT_EQ(context->g_ProgramState, 14);
    clickLabel(0);
    ASSERT_TRUE(ui.DeleteMenu->isEnabled());
    ui.DeleteMenu->trigger();
    EXPECT_EQ(editor().PartRowCount(), 0);
    EXPECT_LT(ui.ScheduleTab->indexOf(ui.actionPage), 0);
    EXPECT_FALSE(ui.ScheduleTab->tabBar()->isEnabled());
    EXPECT_TRUE(form->onPathPage());
}

TEST_F(PathEditorSession, DelOnTheLastRowsLabelIsTheMenusDeleteAndTakesTheActionTabAway)
{
    ASSERT_NO_FATAL_FAILURE(createPath());
    sora::ScheduleFormControls &ui = form->controls();
    clickLabel(0);
    choosePartNamed(QStringLiteral("車庫扉"));
    ui.AddMenu->trigger();
    ASSERT_EQ(editor().PartRowCount(), 1);
    ASSERT_GE(ui.ScheduleTab->indexOf(ui.actionPage), 0);

    // The key row had the focus; the label chosen, Del deletes the row.
    QTest::mouseClick(page().keyRow, Qt::LeftButton, {}, cellCentre(2));
    clickLabel(0);
    ASSERT_TRUE(ui.DeleteMenu->isEnabled());
    QTest::keyClick(page().keyRow, Qt::Key_Delete);
    EXPECT_EQ(editor().PartRowCount(), 0);
    EXPECT_TRUE(pathActions(editor().LeadHandle()).empty());
    EXPECT_LT(ui.ScheduleTab->indexOf(ui.actionPage), 0);
    EXPECT_FALSE(ui.ScheduleTab->tabBar()->isEnabled());
    EXPECT_TRUE(form->onPathPage());
    EXPECT_TRUE(page().labels->labels().isEmpty());
}

TEST_F(PathEditorSession, TheActionTabShowsTheChosenRowsPartAtOnce)
{
    sora::ScheduleFormControls &ui = form->controls();
    ASSERT_GE(editor().PartRowCount(), 1);
    const int gate = editor().PartRows()[0];
    const int gateKeys = Qvi_GetActionNum(Qvi_GetPartsModelIndex(gate));
    ASSERT_GE(gateKeys, 2);

    // Straight after 軌跡編集: the first row's part, its keys on the track.
    ui.ScheduleTab->setCurrentWidget(ui.actionPage);
    EXPECT_EQ(form->editor().PartIndex(), gate);
    EXPECT_EQ(form->editor().KeyCount(), gateKeys);
    EXPECT_FALSE(ui.ActionPicture->picture().keyX.empty());
    EXPECT_EQ(ui.PartsNameText->text(), QStringLiteral("(%1)%2").arg(gate).arg(partName(gate)));
    EXPECT_EQ(context->state.g_SelectedParts, gate);

    // A click on a cell of another row chooses that row's part.
    ui.ScheduleTab->setCurrentWidget(ui.pathPage);
    addDoorAtFourSeconds();
    const int rowOfDoor = editor().PartRowCount() - 1;
    ASSERT_EQ(editor().PartRows()[size_t(rowOfDoor)], door);
    QTest::mouseClick(page().actionRows, Qt::LeftButton, {}, cellCentre(1, rowOfDoor));
    ui.ScheduleTab->setCurrentWidget(ui.actionPage);
    EXPECT_EQ(form->editor().PartIndex(), door);
    EXPECT_EQ(form->editor().KeyCount(), doorKeysBefore);
}

TEST_F(PathEditorSession, ANewPathIsKeptUnderItsTypedNameOrDroppedWhenAnotherPathIsChosen)
{
    for (const auto answer : {sora::MessagePresenter::Answer::No, sora::MessagePresenter::Answer::Yes}) {
        const bool keep = answer == sora::MessagePresenter::Answer::Yes;
        SCOPED_TRACE(keep ? "Yes" : "No");
        ASSERT_NO_FATAL_FAILURE(createPath());
        const int made = editor().LeadHandle();
        const int paths = Qvi_GetPathNum();
        EXPECT_LT(page().WalkNameCombo->findData(made), 0) << "not listed before it has a name";
        // A name typed for the new path, then the sample's path chosen.
        page().WalkNameCombo->lineEdit()->setText(QStringLiteral("車庫まで"));
        emit page().WalkNameCombo->lineEdit()->textEdited(QStringLiteral("車庫まで"));
        const int entry = page().WalkNameCombo->findData(lead);
        ASSERT_GE(entry, 0);
        messages.answers.push_back(answer);
        page().WalkNameCombo->setCurrentIndex(entry);
        emit page().WalkNameCombo->activated(entry);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("保存確認"));
        EXPECT_EQ(editor().LeadHandle(), lead);
        EXPECT_EQ(Qvi_GetPathNum(), keep ? paths : paths - 1);
        bool listed = false;
        for (const auto &[handle, name] : sora::PathTrackEditor::listedPaths())
            listed = listed || (handle == made && name == QStringLiteral("車庫まで"));
        EXPECT_EQ(listed, keep);
        EXPECT_EQ(page().WalkNameCombo->findData(made) >= 0, keep);
    }
}

TEST_F(PathEditorSession, TheEditorComesBackWhereTheUserLeftTheLastOne)
{
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form->frameGeometry())) << "opened wholly on the screen";
    const QRect put(screen.left() + 30, screen.top() + 50, form->width() + 40, form->height() + 30);
    form->setGeometry(put);
    ASSERT_TRUE(waitFor([&] { return form->geometry() == put; }));
    form->CancelCmd_Click();
    ASSERT_TRUE(waitFor([this] { return editorClosed(); }));
    ASSERT_NO_FATAL_FAILURE(openEditor());
    EXPECT_EQ(form->geometry(), put);
}

TEST_F(PathEditorSession, AnEditorThatCannotOpenLeavesTheProgramAsItWas)
{
    form->CancelCmd_Click();
    ASSERT_TRUE(waitFor([this] { return editorClosed(); }));
    // No walk path left to edit.
    for (const auto &listed : sora::PathTrackEditor::listedPaths())
        Qvi_DeleteLead(listed.first);
    const int state = context->g_ProgramState;
    const qint16 mode = context->state.g_PathEditMode;
    session->drawingArea().walk().pathLists().LeadPointEdit_Click();
    EXPECT_TRUE(editorClosed());
    EXPECT_EQ(session->drawingArea().scheduleEditor().form(), nullptr);
    EXPECT_EQ(context->g_ProgramState, state);
    EXPECT_EQ(context->state.g_PathEditMode, mode);
}
