// 軌跡編集 on the walk-through sample in the running program: the editor
// opens on the sample's walk path and shows its keys; a key dragged to the
// right lengthens the stretch before it; a path action added at 4 s for the
// front door swings the door when the preview reaches it; Cancel puts the
// path, its path actions and the door's action back; OK keeps the edits.
// The preview runs on a stepped engine clock.

#include "walk_house_session.h"

#include "engine_reads.h"
#include "modal_dialog_answer.h"

#include "actions/part_action_editor.h"
#include "actions/path_page.h"
#include "actions/path_track.h"
#include "actions/schedule_form.h"
#include "actions/schedule_form_controls.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/schedule_editor_session.h"
#include "parts/parts_list_dialog.h"
#include "qvi.h"

#include <QAction>
#include <QListWidget>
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
        ASSERT_TRUE(startOnSample());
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

        ASSERT_TRUE(window().commands().run(QStringLiteral("LeadPointEdit")));
        form = session->drawingArea().scheduleEditor().form();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->onPathPage());
        ASSERT_TRUE(waitFor([this] { return page().keyRow->width() > 100 && page().keyRow->isVisible(); }));
    }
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

} // namespace
