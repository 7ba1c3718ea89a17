// Walk paths in the running program with a stepped engine clock: the board's
// controls in their places, a walk recorded through the menu and named in
// its dialog, the new path chosen in the list and played back by the board's
// Play through the main timer with its route over the top pane, and the
// auto-play chooser building and playing the tour.

#include "running_session.h"

#include "modal_dialog_answer.h"

#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_state.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/walk_play_board_widgets.h"
#include "frame/status/status_bar.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/palette_session.h"
#include "frame/session/walk_session.h"
#include "views/auto_play_chooser.h"
#include "views/view_remove_dialog.h"
#include "views/walk_path_player.h"
#include "views/walk_path_recorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class WalkPathsSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        qv::setClock([this] { return now; });
        ASSERT_TRUE(start());
        window().commands().find(QStringLiteral("WalkThroughMenu"))->setEnabled(true);
        area().palette().Pal_SelectKind(4);
        ASSERT_NE(walk().playBoard(), nullptr);
    }
    void TearDown() override
    {
        RunningSession::TearDown();
        qv::setClock({});
    }

    sora::DrawingAreaSession &area() { return session->drawingArea(); }
    sora::WalkSession &walk() { return area().walk(); }
    sora::MotionState &motion() { return session->lifecycle().mainTimer().motion(); }
    QWidget *page() { return window().palettePanel().WalkPalettePanel(); }
    QString message() { return window().statusPanels().panelText(QStringLiteral("Message")); }
    template <typename T = QWidget>
    T *control(const QString &name)
    {
        return page()->findChild<T *>(name);
    }
    /// Runs the main timer's ticks for `seconds` of engine time, `step` apart.
    void tick(double seconds, double step = 0.05)
    {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            now += step;
            session->lifecycle().mainTimer().MainTimer_Timer();
        }
    }
    static sora::ViewPose current()
    {
        sora::ViewPose p;
        p.readFromEngine(0, 0);
        return p;
    }

    /// Records, through the menu, a walk of 2 m along +Y over 2 s of engine
    /// time from (0, -5000, 1500), and names it `name` in its dialog.
    void recordWalk(const QString &name)
    {
        tick(1.5); // the walk-through's glide to its start view ends
        ASSERT_EQ(motion().WarpInProgress, 0);
        sora::ViewPose start = current();
        start.eye = {0, -5000, 1500};
        start.direction = {0, 1, 0};
        start.name = sora::WalkPathPlayer::CurrentViewName;
        start.writeToEngine(0, 0);

        ASSERT_TRUE(window().commands().run(QStringLiteral("RegisterWalkThrough")));
        EXPECT_NE(motion().g_WalkRecording, 0);
        for (int i = 0; i < 40; ++i) {
            sora::ViewPose v = current();
            v.eye.y += 50;
            v.writeToEngine(0, 0);
            tick(0.05);
        }
        answerWhenShown<sora::Viw_WalkNameForm>([name](sora::Viw_WalkNameForm &d) {
            d.NameText()->setText(name);
            d.RegisterCmd()->click();
        });
        ASSERT_TRUE(window().commands().run(QStringLiteral("StopRegister")));
        EXPECT_EQ(motion().g_WalkRecording, 0);
    }

    double now = 1000;
};

TEST_F(WalkPathsSession, TheBoardsControlsLieInTheirPlaces)
{
    struct Row {
        const char *name;
        QRect place;
    } rows[] = {
        {"PlayCmd", {208, 42, 67, 18}},      {"StopCmd", {279, 42, 41, 18}},
        {"RecCmd", {208, 62, 31, 18}},       {"RewCmd", {243, 62, 23, 18}},
        {"CueCmd", {270, 62, 23, 18}},       {"RepeatImage", {297, 62, 23, 18}},
        {"AVCmd", {295, 85, 25, 18}},        {"WalkNameComboNew", {207, 19, 94, 19}},
        {"WalkNameComboSw(0)", {303, 19, 16, 10}}, {"WalkNameComboSw(1)", {303, 29, 16, 10}},
    };
    for (const Row &row : rows) {
        QWidget *w = control(QString::fromLatin1(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), row.place) << row.name;
        EXPECT_TRUE(w->isVisibleTo(page())) << row.name;
    }
    EXPECT_TRUE(control(QStringLiteral("WalkNameCombo"))->isHidden()) << "the list that counts stays hidden";
    EXPECT_FALSE(control(QStringLiteral("PlayCmd"))->isEnabled()) << "no path to play yet";
}


TEST_F(WalkPathsSession, AWalkRecordedByTheMenuIsNamedChosenAndPlayedByTheBoard)
{
    ASSERT_NO_FATAL_FAILURE(recordWalk(QStringLiteral("散歩")));

    auto *list = control<QComboBox>(QStringLiteral("WalkNameCombo"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), QStringLiteral("散歩"));
    EXPECT_EQ(list->currentIndex(), 0) << "the new path is chosen";
    EXPECT_EQ(control<sora::PictureCombo>(QStringLiteral("WalkNameComboNew"))->currentText(), QStringLiteral("散歩"));
    EXPECT_TRUE(window().commands().find(QStringLiteral("PlayWalkThrough"))->isEnabled());
    EXPECT_FALSE(window().commands().find(QStringLiteral("CreateLead"))->isEnabled())
        << "no schedule editor to open yet";
    EXPECT_NE(context->state.g_DocumentModified, 0);
    EXPECT_NEAR(current().eye.y, -5000, 60) << "choosing the path shows its start";

    auto *play = control<QLabel>(QStringLiteral("PlayCmd"));
    ASSERT_TRUE(play->isEnabled());
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(motion().g_WalkPlayback);
    tick(1.0);
    EXPECT_NEAR(current().eye.y, -4000, 150) << "played at the recorded pace";
    EXPECT_FALSE(walk().player().Ply_DrawPath(2).empty()) << "the route over the top pane";
    tick(2.0);
    EXPECT_FALSE(motion().g_WalkPlayback) << "the end without repeat stops";
    EXPECT_NEAR(current().eye.y, -3000, 150) << "the view keeps the last pose";
    // The walk-through goes on, walking, and the status bar says the play-back ended.
    EXPECT_EQ(context->g_ProgramState, 15);
    EXPECT_FALSE(window().commands().find(QStringLiteral("ExitPlay"))->isEnabled());
    EXPECT_TRUE(window().commands().find(QStringLiteral("StopWalkThrough"))->isEnabled());
    EXPECT_TRUE(window().commands().find(QStringLiteral("PlayWalkThrough"))->isEnabled());
    EXPECT_EQ(message(), QStringLiteral("ウォークスルーの再生を終了しました"));
    // 新規作成 (Ctrl+N) waits, as throughout the walk-through, until the user leaves it.
    EXPECT_FALSE(window().commands().find(QStringLiteral("InitMenu"))->isEnabled());
    ASSERT_TRUE(window().commands().run(QStringLiteral("StopWalkThrough")));
    EXPECT_TRUE(window().commands().find(QStringLiteral("InitMenu"))->isEnabled());
}

// The route drawn over the plan panes belongs to its document: after 新規作成
// (and after opening another document) nothing of it is drawn or chosen.
TEST_F(WalkPathsSession, ANewDocumentDrawsNoRouteOfThePreviousOne)
{
    ASSERT_NO_FATAL_FAILURE(recordWalk(QStringLiteral("散歩")));
    QTest::mouseClick(control(QStringLiteral("PlayCmd")), Qt::LeftButton);
    tick(0.5);
    ASSERT_TRUE(motion().g_WalkPlayback);
    ASSERT_FALSE(walk().player().Ply_DrawPath(2).empty());

    session->services().Mai_NewFile();
    EXPECT_FALSE(motion().g_WalkPlayback) << "the play-back went with its document";
    EXPECT_EQ(Qvi_GetPathNum(), 0);
    EXPECT_EQ(walk().player().state().PlayPath, -1);
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_TRUE(walk().player().Ply_DrawPath(pane).empty()) << "pane " << pane;

    // A walk-through of the new document shows none either.
    ASSERT_TRUE(window().commands().run(QStringLiteral("StartWalkThrough")));
    tick(1.5);
    EXPECT_TRUE(walk().player().Ply_DrawPath(2).empty());
}

// "軌跡削除(&D)...": the path removed in its dialog leaves the board's list,
// and the board chooses one that is left.
TEST_F(WalkPathsSession, APathRemovedByTheMenuLeavesTheBoard)
{
    ASSERT_NO_FATAL_FAILURE(recordWalk(QStringLiteral("散歩")));
    ASSERT_NO_FATAL_FAILURE(recordWalk(QStringLiteral("朝の散歩")));
    auto *list = control<QComboBox>(QStringLiteral("WalkNameCombo"));
    auto *shown = control<sora::PictureCombo>(QStringLiteral("WalkNameComboNew"));
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(shown->currentText(), QStringLiteral("朝の散歩"));
    // The menu as the program's normal state offers it (two paths of the user's own).
    window().commands().find(QStringLiteral("RemoveLead"))->setEnabled(true);

    answerNextDialog<sora::Viw_RemoveForm>([](sora::Viw_RemoveForm &form) {
        const int index = form.WalkNameCombo()->findText(QStringLiteral("朝の散歩"));
        ASSERT_GE(index, 0);
        form.WalkNameCombo()->setCurrentIndex(index);
        form.WalkNameCombo_Click();
        form.RemoveCmd()->click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("RemoveLead")));
    ASSERT_EQ(list->count(), 1) << "the board lists the paths left";
    EXPECT_EQ(list->itemText(0), QStringLiteral("散歩"));
    EXPECT_EQ(shown->currentText(), QStringLiteral("散歩"));

    QTest::mouseClick(control(QStringLiteral("PlayCmd")), Qt::LeftButton);
    ASSERT_TRUE(motion().g_WalkPlayback);
    tick(1.0);
    EXPECT_NEAR(current().eye.y, -4000, 150) << "the path left plays";
}

TEST_F(WalkPathsSession, TheAutoPlayChooserBuildsTheTourOnceAndPlaysIt)
{
    answerWhenShown<sora::LocusForm>([](sora::LocusForm &d) {
        EXPECT_EQ(d.LocusList()->item(0)->text(), sora::LocusForm::TourEntry);
        EXPECT_EQ(d.LocusList()->item(1)->text(), sora::LocusForm::Separator);
        d.LocusList()->setCurrentRow(1);
        EXPECT_FALSE(d.OKButton()->isEnabled()) << "the separator cannot be played";
        d.LocusList()->setCurrentRow(0);
        d.OKButton()->click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("AutoPlayMenu")));
    EXPECT_EQ(Qvi_GetPathNum(), 1);
    QString name;
    const int tour = Qvi_GetViewNameTop(2, name);
    EXPECT_EQ(name, sora::TurnRoundPathName);
    EXPECT_EQ(walk().player().state().PlayPath, tour);
    EXPECT_TRUE(motion().g_WalkPlayback);
    EXPECT_EQ(area().palette().paletteType(), 4);
    EXPECT_EQ(session->lifecycle().mainTimer().interval(), sora::MainTimer::FastInterval);

    answerWhenShown<sora::LocusForm>([](sora::LocusForm &d) { d.reject(); });
    ASSERT_TRUE(window().commands().run(QStringLiteral("AutoPlayMenu")));
    EXPECT_EQ(Qvi_GetPathNum(), 1) << "the tour is built once";
}

} // namespace
