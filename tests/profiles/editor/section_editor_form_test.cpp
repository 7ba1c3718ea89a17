// The section editor's window: opening and its settings, OK, Preview,
// Restore, Cancel and Esc, the tool bar, mouse editing on the picture, the
// point edits with their enabling rules, and Undo.
#include "section_editor_fixture.h"

#include "modal_dialog_answer.h"
#include "core/services/asset_locator.h"
#include "profiles/grid_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include <cmath>
#include <utility>

namespace sora::test {
namespace {

using Fixture = SectionEditorFixture;

bool near(ProfilePoint p, double x, double y, double tolerance = 1e-5)
{
    return std::abs(p.x - x) <= tolerance && std::abs(p.y - y) <= tolerance;
}

// Finds a push button by object name at any depth below the form. The result is null when nothing
// matches, and the tests call click() on it directly, so renaming a button in the form ends the
// test program instead of failing one expectation.
QPushButton *button(SectionEditorForm &form, const char *name)
{
    return form.findChild<QPushButton *>(QLatin1String(name));
}

TEST_F(Fixture, FirstOpeningWritesTheDefaultsAndStartsInAddModeWithSnapping)
{
    open();
    // SetUp deleted the settings key, so whatever is read here was written by the opening itself.
    // The readers return an optional, so a value that was never written also fails the comparison
    // instead of passing as zero.
    for (const char *name : {"ShpOperationCenter", "ShpClockwise", "ShpMouseAddPoint", "ShpSnapGrid", "ShpSeparate"})
        EXPECT_EQ(storedInt(name), 1) << name;
    EXPECT_EQ(storedText("ShpRadius"), QStringLiteral("0.5"));
    EXPECT_EQ(storedText("ShpSeparateCount"), QStringLiteral("5"));

    EXPECT_EQ(editor->windowTitle(), QStringLiteral("断面編集"));
    // The mode lives in three places that must agree: the editing state, the two menu entries and
    // the two tool bar buttons. The checks cover both the chosen mode and its counterpart, because
    // a pair with both or neither checked would be wrong too.
    EXPECT_TRUE(editor->editing().AddPointMode);
    EXPECT_TRUE(menu("AddModeMenu")->isChecked());
    EXPECT_FALSE(menu("SelModeMenu")->isChecked());
    EXPECT_TRUE(tool("AddMode")->isChecked());
    EXPECT_FALSE(tool("SelMode")->isChecked());
    EXPECT_TRUE(editor->editing().snapGrid);
    EXPECT_TRUE(tool("SnapGrid")->isChecked());
    EXPECT_TRUE(menu("snapGridMenu")->isChecked());
    EXPECT_TRUE(menu("ArcSentorMenu")->isChecked());
    EXPECT_TRUE(menu("L_RoundMenu")->isChecked());
    EXPECT_FALSE(menu("R_RoundMenu")->isChecked());
    EXPECT_TRUE(menu("SepareteMenu")->isChecked());
    EXPECT_TRUE(editor->findChild<QCheckBox *>(QStringLiteral("SepChk"))->isChecked());
    EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("R_Text"))->text(), QStringLiteral("0.5"));

    // The profile on show is the one found; nothing to undo yet.
    EXPECT_EQ(editor->profile().currentPoint(), 0);
    EXPECT_FALSE(menu("UndoMenu")->isEnabled());
    EXPECT_FALSE(tool("Undo")->isEnabled());
    // The owner dialog is no longer topmost while the editor is open.
    EXPECT_FALSE(owner.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Fixture, OkStoresTheChoicesAndBringsTheOwnerBackOnTop)
{
    {
        // Every choice is stored as the opposite of its default (0 for 1, 1.25 for 0.5, 7 for 5),
        // so an editor that ignored the stored values would fail below. The block ends the key
        // object's life before the editor opens and reads the same key.
        RegistryKey key(kEnvironment);
        for (const char *name : {"ShpOperationCenter", "ShpClockwise", "ShpMouseAddPoint", "ShpSnapGrid", "ShpSeparate"})
            key.writeInt(QLatin1String(name), 0);
        key.writeString(QStringLiteral("ShpRadius"), QStringLiteral("1.25"));
        key.writeString(QStringLiteral("ShpSeparateCount"), QStringLiteral("7"));
    }
    // Must be set before open(), because the opening itself requests a placement of the parts
    // window. The recorder then holds one entry after opening, and a second one is added when OK
    // closes the editor.
    program.partsWindow = true;
    open();
    EXPECT_EQ(program.partsWindowPlacements, std::vector<int>{-2});
    EXPECT_FALSE(editor->editing().AddPointMode);
    EXPECT_TRUE(tool("SelMode")->isChecked());
    EXPECT_FALSE(tool("SnapGrid")->isChecked());
    EXPECT_TRUE(menu("ArcRadiusMenu")->isChecked());
    EXPECT_TRUE(editor->findChild<QRadioButton *>(QStringLiteral("Option1_1"))->isChecked());
    EXPECT_TRUE(menu("R_RoundMenu")->isChecked());
    EXPECT_FALSE(editor->findChild<QCheckBox *>(QStringLiteral("SepChk"))->isChecked());
    EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("SepCnt"))->text(), QStringLiteral("7"));

    // Both actions started unchecked from the stored zeros, so one trigger turns each on.
    // Triggering the tool bar side and then checking the menu side shows that the two are kept in
    // step.
    tool("SnapGrid")->trigger(); // pressed now
    tool("AddMode")->trigger();  // add mode
    // setText emits no editingFinished, so the 2 stored below shows that OK takes over the text in
    // the box even when the field was never left by the user.
    editor->findChild<QLineEdit *>(QStringLiteral("R_Text"))->setText(QStringLiteral("2"));
    EXPECT_TRUE(menu("snapGridMenu")->isChecked());
    EXPECT_TRUE(menu("AddModeMenu")->isChecked());
    EXPECT_TRUE(editor->editing().AddPointMode);
    button(*editor, "OKCmd")->click();

    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(storedInt("ShpSnapGrid"), 1);
    EXPECT_EQ(storedInt("ShpMouseAddPoint"), 1);
    // The choices nobody touched must come back as the zeros found at opening; closing with OK may
    // not put the defaults in their place.
    EXPECT_EQ(storedInt("ShpOperationCenter"), 0);
    EXPECT_EQ(storedInt("ShpClockwise"), 0);
    EXPECT_EQ(storedInt("ShpSeparate"), 0);
    EXPECT_EQ(storedText("ShpRadius"), QStringLiteral("2"));
    EXPECT_EQ(storedText("ShpSeparateCount"), QStringLiteral("7"));
    EXPECT_TRUE(owner.window.isVisible());
    EXPECT_TRUE(owner.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(program.partsWindowPlacements, (std::vector<int>{-2, -1}));
    EXPECT_EQ(program.refreshPanes, 1);
}

TEST_F(Fixture, CancelStoresNothingAndPutsTheProfileBack)
{
    open();
    // Both triggers move away from the defaults that the opening stored as 1. If Cancel wrote the
    // current choices, the two settings read below would be 0.
    tool("SnapGrid")->trigger();
    tool("SelMode")->trigger();
    menu("SelectAllMenu")->trigger();
    menu("rotate90Menu")->trigger();
    // Editing works directly on the shared arrays: a quarter turn about (0.5, 0.5) has already
    // carried point 1 away from (1, 0) there. Cancel therefore has to put the old points back, and
    // without this guard the check after it could pass with no edit made.
    ASSERT_FALSE(near(arrays.g_ProfilePoints[1], 1, 0));
    button(*editor, "CancelCmd")->click();

    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(storedInt("ShpSnapGrid"), 1);
    EXPECT_EQ(storedInt("ShpMouseAddPoint"), 1);
    EXPECT_EQ(sharedPoints().size(), 3u);
    EXPECT_TRUE(near(arrays.g_ProfilePoints[1], 1, 0));
    EXPECT_TRUE(owner.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(program.refreshPanes, 1);
}

TEST_F(Fixture, RestoreReturnsToTheOpeningProfileAndView)
{
    open();
    const float openingWidth = editor->view().ViewWidth;
    menu("MirrorCopyMenu")->trigger();
    menu("SelectAllMenu")->trigger();
    menu("smoothMenu")->trigger();
    editor->findChild<QSlider *>(QStringLiteral("Slider1"))->setValue(10);
    // These two guards prove that there is something to restore: mirror copy took the profile from
    // three points to five, and the slider set the width to 4. They are fatal because the checks
    // after Restore would mean nothing otherwise.
    ASSERT_EQ(arrays.g_ProfileCount, 5);
    ASSERT_FLOAT_EQ(editor->view().ViewWidth, 4.0f);

    button(*editor, "RestoreCmd")->click();
    EXPECT_EQ(arrays.g_ProfileCount, 3);
    ASSERT_EQ(sharedPoints().size(), 3u);
    EXPECT_TRUE(near(sharedPoints()[0], 0, 0) && near(sharedPoints()[1], 1, 0) && near(sharedPoints()[2], 1, 1));
    // The smooth setting was applied to all points, so the flags have to go back together with the
    // coordinates. Restoring only the points would leave a profile of the right outline with the
    // wrong point kinds.
    EXPECT_EQ(sharedFlags(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(editor->profile().selectedCount(), 0);
    EXPECT_EQ(editor->profile().currentPoint(), 0);
    EXPECT_FLOAT_EQ(editor->view().ViewWidth, openingWidth);
    EXPECT_FALSE(tool("Undo")->isEnabled());
    // The profile is open again: mirror copy and reverse come back.
    EXPECT_TRUE(menu("MirrorCopyMenu")->isEnabled());
    EXPECT_TRUE(tool("Reverse")->isEnabled());
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(Fixture, OkAndPreviewRefuseAProfileWhosePointsAllCoincide)
{
    // The profile is set before open(), since the editor starts from what the shared arrays hold
    // at that moment. Two points at the same place are enough for the refusal, so a sufficient
    // count alone does not make a profile usable.
    setProfile({{0.5f, 0.5f}, {0.5f, 0.5f}});
    open();
    for (const char *name : {"PreviewCmd", "OKCmd"}) {
        // Cleared for each button, so that the size of 1 below counts only the message of the
        // click just made. Preview goes first because a successful OK would close the editor.
        messages.shown.clear();
        button(*editor, name)->click();
        ASSERT_EQ(messages.shown.size(), 1u) << name;
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("すべての頂点が重なっているため、形状作成できません。"));
        EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::Ok);
    }
    EXPECT_EQ(owner.applied, 0);
    EXPECT_EQ(program.refreshPanes, 0);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(Fixture, PreviewWritesTheEditedProfileToTheShapeAndStaysOpen)
{
    open();
    menu("SelectAllMenu")->trigger();
    menu("rotate180Menu")->trigger(); // about (0.5, 0.5): (1, 1) <-> (0, 0), (1, 0) -> (0, 1)
    button(*editor, "PreviewCmd")->click();

    EXPECT_EQ(owner.applied, 1);
    EXPECT_EQ(program.refreshPanes, 1);
    EXPECT_TRUE(editor->isVisible());
    int count = 0;
    // The result is read back from the engine's shape, not from the shared arrays, which the edit
    // would have changed even without Preview. The order of the points must survive as well: index
    // 0, once (0, 0), now holds (1, 1).
    Qvi_GetPullPointNum(group, shape, count);
    ASSERT_EQ(count, 3);
    int section = 0;
    std::vector<ProfilePoint> points(4);
    std::vector<int> flags(4);
    Qvi_GetPullParameter(group, shape, section, count, points, flags);
    EXPECT_TRUE(near(points[0], 1, 1, 1e-4));
    EXPECT_TRUE(near(points[1], 0, 1, 1e-4));
    EXPECT_TRUE(near(points[2], 0, 0, 1e-4));
}

TEST_F(Fixture, AClickOnASegmentInsertsAPointThatADragMovesOntoTheGrid)
{
    open();
    ASSERT_TRUE(editor->editing().AddPointMode);
    ASSERT_TRUE(editor->editing().snapGrid);
    // The grid step is 3.6 / 40 = 0.09; (0.54, 0.54) lies on it.
    press(0.5, 0);
    ASSERT_EQ(arrays.g_ProfileCount, 4);
    EXPECT_EQ(editor->profile().currentPoint(), 1);
    EXPECT_TRUE(near(arrays.g_ProfilePoints[1], 0.5, 0, 0.02));
    moveTo(0.54, 0.54);
    release(0.54, 0.54);
    // The default tolerance is possible here although the mouse position is rounded to a pixel,
    // because the drag snaps to the grid: 0.54 is 6 steps of 0.09. The next line checks the
    // editor's own profile too, since it and the shared arrays have to stay equal.
    EXPECT_TRUE(near(arrays.g_ProfilePoints[1], 0.54, 0.54)) << arrays.g_ProfilePoints[1].x << ", "
                                                              << arrays.g_ProfilePoints[1].y;
    EXPECT_TRUE(near(editor->profile().point(1), 0.54, 0.54));
    // The field counts points from 1 and pads the number with a space, so index 1 shows as " 2".
    EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("PointText0"))->text(), QStringLiteral(" 2"));
    EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("PointText1"))->text(), QStringLiteral("0.54"));

    // Space turns the current point smooth, and back.
    QTest::keyClick(&editor->picture(), Qt::Key_Space);
    EXPECT_EQ(arrays.g_ProfileFlags[1], kSmoothPoint);
    EXPECT_TRUE(editor->profile().isSmooth(1));

    // Undo goes back to the copy the press took: the point was never there.
    ASSERT_TRUE(tool("Undo")->isEnabled());
    // A single undo takes back the insertion, the drag and the change made with Space, and
    // afterwards Undo is disabled. Neither the drag nor Space may therefore replace the copy taken
    // at the press, or the inserted point would still be there.
    tool("Undo")->trigger();
    EXPECT_EQ(arrays.g_ProfileCount, 3);
    EXPECT_TRUE(near(arrays.g_ProfilePoints[1], 1, 0));
    EXPECT_EQ(sharedFlags(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(tool("Undo")->isEnabled());
    EXPECT_FALSE(menu("UndoMenu")->isEnabled());
}

TEST_F(Fixture, ASegmentClickInSelectModeInsertsNothing)
{
    open();
    tool("SelMode")->trigger();
    EXPECT_TRUE(menu("SelModeMenu")->isChecked());
    EXPECT_FALSE(tool("AddMode")->isChecked());
    // The same click that inserts a point in add mode. Only the mode differs between the two
    // tests, so the unchanged count comes from the mode and not from a missed segment.
    press(0.5, 0);
    release(0.5, 0);
    EXPECT_EQ(arrays.g_ProfileCount, 3);
}

TEST_F(Fixture, ABadDivisionCountWithEnterShowsTheRangeMessageOnce)
{
    open();
    auto *box = editor->findChild<QLineEdit *>(QStringLiteral("SepCnt"));
    ASSERT_NE(box, nullptr);
    // The message box takes the focus from the box, which leaves it once more.
    messages.onShow = [box] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box, &out);
    };
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("-5"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_TRUE(editor->isVisible()) << "Enter only checked the count";
    // The handler holds a pointer to a box owned by the editor, so it is taken out before TearDown
    // destroys the editor.
    messages.onShow = {};
}

TEST_F(Fixture, ThePointFieldsPickAndMoveTheCurrentPointWithinTheirRanges)
{
    open();
    auto field = [this](int i) { return editor->findChild<QLineEdit *>(QStringLiteral("PointText%1").arg(i)); };
    // Selecting everything first makes the typed text replace the old content instead of joining
    // it. Real key clicks are used, since setText would skip the path by which a user's entry is
    // checked on Enter.
    auto typeAndEnter = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    typeAndEnter(field(0), QStringLiteral("9")); // above the count: the last point, with the range message
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("入力値は 1～3 の範囲で指定してください"));
    EXPECT_EQ(editor->profile().currentPoint(), 2);
    EXPECT_EQ(field(0)->text(), QStringLiteral(" 3"));
    EXPECT_TRUE(editor->isVisible()); // Enter only left the field

    // Only what the shape can take: 64 either way.
    messages.shown.clear();
    // The value is limited, not rejected: 100 becomes 64 in x while y keeps its 1. The edit counts
    // as a change, so Undo becomes available even though a message was shown.
    typeAndEnter(field(1), QStringLiteral("100"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("入力値は -64～64 の範囲で指定してください"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_TRUE(near(arrays.g_ProfilePoints[2], 64, 1));
    EXPECT_EQ(field(1)->text(), QStringLiteral("64.00"));
    EXPECT_TRUE(tool("Undo")->isEnabled());

    // Text that is no number leaves everything as it was.
    messages.shown.clear();
    typeAndEnter(field(2), QStringLiteral("abc"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(near(arrays.g_ProfilePoints[2], 64, 1));

    // What the fields took, the shape takes.
    button(*editor, "PreviewCmd")->click();
    EXPECT_TRUE(messages.shown.empty());
    int count = 0;
    Qvi_GetPullPointNum(group, shape, count);
    std::vector<ProfilePoint> points(std::size_t(count) + 1);
    std::vector<int> flags(points.size());
    int section = 0;
    Qvi_GetPullParameter(group, shape, section, count, points, flags);
    EXPECT_TRUE(near(points[2], 64, 1));
}

// A point carried out of the shape's reach (the arrow keys check no
// bounds): Preview and OK say so, the shape keeps its last good profile and
// the editor stays open with the edit.
TEST_F(Fixture, OkAndPreviewKeepAProfileTheShapeCannotTakeInTheEditor)
{
    setProfile({{0, 0}, {63.98f, 0}, {1, 1}});
    // Gives the shape a valid profile before the editor opens, so there is a last good one to
    // compare with at the end. x = 63.98 lies just inside the limit of 64, close enough for a
    // single press of the right arrow key to cross it.
    ASSERT_EQ(Qvi_SetPullParameter(group, shape, 0, 3, arrays.g_ProfilePoints, arrays.g_ProfileFlags), 0);
    open();
    QLineEdit *number = editor->findChild<QLineEdit *>(QStringLiteral("PointText0"));
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("2"));
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_EQ(editor->profile().currentPoint(), 1);
    QTest::keyClick(&editor->picture(), Qt::Key_Right);
    ASSERT_GT(arrays.g_ProfilePoints[1].x, 64.0f);
    for (const char *name : {"PreviewCmd", "OKCmd"}) {
        messages.shown.clear();
        button(*editor, name)->click();
        ASSERT_EQ(messages.shown.size(), 1u) << name;
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("断面の点の座標は -64～64 の範囲で指定してください。この断面は形状に反映できません。"));
        EXPECT_TRUE(editor->isVisible()) << name;
    }
    int count = 0;
    Qvi_GetPullPointNum(group, shape, count);
    std::vector<ProfilePoint> points(4);
    std::vector<int> flags(4);
    int section = 0;
    Qvi_GetPullParameter(group, shape, section, count, points, flags);
    // The two stores now differ on purpose: the engine's shape still has 63.98 while the shared
    // arrays hold the value beyond 64. A refused Preview or OK must neither write to the shape nor
    // discard the user's edit.
    EXPECT_TRUE(near(points[1], 63.98, 0, 1e-4)) << "the shape keeps its last good profile";
    EXPECT_GT(arrays.g_ProfilePoints[1].x, 64.0f) << "the edit stays in the editor";
}

TEST_F(Fixture, MirrorCopyClosesTheProfileAndDisablesWhatAClosedProfileCannotDo)
{
    open();
    menu("MirrorCopyMenu")->trigger();
    // Three points become five and the last one lands on the first, (0, 0). That coincidence of
    // the ends is what makes the profile closed, and the eight actions below are disabled for it
    // in menu and tool bar alike.
    ASSERT_EQ(arrays.g_ProfileCount, 5);
    EXPECT_TRUE(near(sharedPoints()[4], 0, 0));
    for (QAction *a : {menu("MirrorCopyMenu"), menu("ReverseMenu"), menu("ArrangeLineMenu"), menu("ArrangeArcMenu"),
                       tool("mirrorCopy"), tool("Reverse"), tool("ArrangeLine"), tool("ArrangeArc")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    tool("Undo")->trigger();
    EXPECT_EQ(arrays.g_ProfileCount, 3);
    // Undo opens the profile again, so the enabling rules must be worked out anew and not only
    // after a direct edit. The two arrange actions are not in this list, so the test says nothing
    // about their state here.
    for (QAction *a : {menu("MirrorCopyMenu"), menu("ReverseMenu"), tool("mirrorCopy"), tool("Reverse")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(Fixture, DeleteAsksFirstAndKeepsTheProfileWhenCancelled)
{
    open();
    // The answers are used up in order: the first question gets Cancel, the second gets OK.
    messages.answers = {MessagePresenter::Answer::Cancel, MessagePresenter::Answer::Ok};
    tool("Delete")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("編集"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("指定された点を削除します。よろしいですか。"));
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::OkCancel);
    EXPECT_EQ(arrays.g_ProfileCount, 3);
    // Undo was disabled at opening and is available now although nothing was deleted, so asking to
    // delete already counts as an undo step. Taking the undo copy only after the answer would fail
    // here.
    EXPECT_TRUE(tool("Undo")->isEnabled());

    menu("DeleteMenu")->trigger(); // the first point, answered OK
    EXPECT_EQ(arrays.g_ProfileCount, 2);
    EXPECT_TRUE(near(sharedPoints()[0], 1, 0));
}

TEST_F(Fixture, TheAngleDialogRotatesTheSelectionByTheTypedAngle)
{
    open();
    menu("SelectAllMenu")->trigger();
    // Has to be set up before the menu is triggered: the trigger runs a modal dialog and returns
    // only once that is closed, so nothing after it could answer.
    answerNextDialog<GridForm>([](GridForm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("角度入力"));
        EXPECT_EQ(dialog.valueBox().text(), QStringLiteral("180"));
        dialog.valueBox().setText(QStringLiteral("90"));
        dialog.accept();
    });
    menu("RotateInputMenu")->trigger();
    // About (0.5, 0.5), counter-clockwise: (0, 0) -> (1, 0), (1, 1) -> (0, 1).
    EXPECT_TRUE(near(arrays.g_ProfilePoints[0], 1, 0, 1e-4));
    EXPECT_TRUE(near(arrays.g_ProfilePoints[2], 0, 1, 1e-4));
}

TEST_F(Fixture, TheGridDialogShowsTheStepAndSetsTheTypedOne)
{
    open();
    answerNextDialog<GridForm>([](GridForm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("グリッド間隔"));
        EXPECT_EQ(dialog.valueBox().text(), QStringLiteral("0.0900"));
        dialog.valueBox().setText(QStringLiteral("0.05"));
        dialog.accept();
    });
    menu("GridIntervalMenu")->trigger();
    // The view is 40 grid steps wide, so a step of 0.05 gives a width of 40 * 0.05 = 2. The left
    // edge at -1 is minus half of that, which puts x = 0 in the middle.
    EXPECT_FLOAT_EQ(editor->view().ViewWidth, 2.0f);
    EXPECT_FLOAT_EQ(editor->view().ViewLeft, -1.0f);
}

TEST_F(Fixture, EscEndsAnArmedZoomPickBeforeItCancels)
{
    open();
    menu("big")->trigger();
    ASSERT_EQ(editor->editing().ZoomPick, 1);
    EXPECT_EQ(editor->findChild<QLabel *>(QStringLiteral("Message"))->text(),
              QStringLiteral("拡大:ﾋﾟｯｸした点を中心に拡大／ﾄﾞﾗｯｸﾞした矩形内を表示。右ｸﾘｯｸでｷｬﾝｾﾙ"));
    moveTo(0.2, 0.2);
    EXPECT_EQ(editor->picture().cursor().shape(), Qt::BitmapCursor); // the magnifier of zoomin.cur
    // Esc has two meanings in a fixed order: with a pick armed it only ends the pick, and without
    // one it cancels the editor. The key goes to the editor window, not to the picture.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_EQ(editor->editing().ZoomPick, 0);
    EXPECT_TRUE(editor->isVisible());
    moveTo(0.2, 0.2);
    EXPECT_NE(editor->picture().cursor().shape(), Qt::BitmapCursor);

    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), QDialog::Rejected);
}

TEST_F(Fixture, AZoomPickClickMagnifiesAboutThePickedPoint)
{
    open();
    tool("Magni")->trigger();
    press(0.3, 0.2);
    release(0.3, 0.2);
    EXPECT_EQ(editor->editing().ZoomPick, 0);
    // One click halves the width, 3.6 / 2 = 1.8, and centres the view on the picked point: 0.3 -
    // 1.8 / 2 = -0.6. The left edge gets a wider tolerance because the pick is rounded to a pixel,
    // while the width does not depend on it.
    EXPECT_NEAR(editor->view().ViewWidth, 1.8, 1e-5);
    EXPECT_NEAR(editor->view().ViewLeft, -0.6, 0.02);
}

TEST_F(Fixture, TheScrollBarsMoveTheViewAndEndAZoomPick)
{
    open();
    auto *h = editor->findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    auto *v = editor->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    // Fitted to extents of 1: both bars run over 20 units, the thumb in the middle.
    EXPECT_EQ(h->maximum() - h->minimum(), 20);
    EXPECT_EQ(h->value(), (h->maximum() + h->minimum()) / 2);
    const float left = editor->view().ViewLeft, top = editor->view().ViewTop;
    menu("smoll")->trigger();
    h->setValue(h->value() + 1); // right: larger x on show
    EXPECT_GT(editor->view().ViewLeft, left);
    EXPECT_EQ(editor->editing().ZoomPick, 0);
    // The vertical bar runs against the y axis: its value grows downwards while y grows upwards,
    // so a larger value must lower the top edge. The width still being 3.6 at the end shows that
    // the zoom pick ended without zooming.
    v->setValue(v->value() + 1); // down: smaller y on show
    EXPECT_LT(editor->view().ViewTop, top);
    EXPECT_FLOAT_EQ(editor->view().ViewWidth, 3.6f);
}

TEST_F(Fixture, ThePicturePaintsTheAxesAndTheMarksFromTheState)
{
    open();
    const QImage image = editor->picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto colourAt = [&](double x, double y) { return QColor(image.pixel(pixelOf(x, y))); };
    // The axis x = 0, away from the profile: grey; the ground between grid lines: white.
    const QPoint onAxis = pixelOf(0, -1.03);
    bool grey = false;
    for (int dx = -1; dx <= 1; ++dx)
        grey = grey || QColor(image.pixel(onAxis + QPoint(dx, 0))) == QColor(200, 200, 200);
    EXPECT_TRUE(grey);
    EXPECT_EQ(colourAt(-1.03, -1.03), QColor(255, 255, 255));
    // Somewhere on the X of a mark: red for the current point 0, black for point 2.
    auto hasMark = [&](double x, double y, auto wanted) {
        const QPoint c = pixelOf(x, y);
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                if (wanted(QColor(image.pixel(c + QPoint(dx, dy)))))
                    return true;
        return false;
    };
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    auto black = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    EXPECT_TRUE(hasMark(0, 0, red));
    EXPECT_FALSE(hasMark(1, 1, red));
    EXPECT_TRUE(hasMark(1, 1, black));

    menu("SelectAllMenu")->trigger();
    const QImage selected = editor->picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint c = pixelOf(1, 1);
    bool redNow = false;
    for (int dy = -6; dy <= 6 && !redNow; ++dy)
        for (int dx = -6; dx <= 6 && !redNow; ++dx)
            redNow = red(QColor(selected.pixel(c + QPoint(dx, dy))));
    // Point 2 was black before and is not the current point, so its red can only come from the
    // selection.
    EXPECT_TRUE(redNow);
}

TEST_F(Fixture, TheToolBarHoldsItsEighteenButtonsInOrder)
{
    open();
    const std::pair<const char *, const char *> expected[] = {
        {"Undo", "戻す"},           {"AddMode", "追加モード"},        {"SelMode", "選択モード"},
        {"AllSelect", "全て選択"},  {"UnAllSelect", "全て選択解除"}, {"mirrorCopy", "鏡面コピー"},
        {"MultiMove", "移動"},      {"rotate", "回転"},               {"Reverse", "反転"},
        {"Delete", "削除"},         {"SmoothOn", "スムーズ設定"},     {"SmoothOff", "スムーズ解除"},
        {"SnapGrid", "グリッドに合わせる"}, {"Magni", "拡大"},        {"Reduce", "縮小"},
        {"ViewAll", "全体表示"},    {"ArrangeLine", "直線に並べる"}, {"ArrangeArc", "円弧に並べる"},
    };
    QList<QAction *> buttons;
    QList<int> separatorsAfter;
    for (QAction *a : toolBar()->actions()) {
        if (a->isSeparator())
            separatorsAfter << int(buttons.size()) - 1;
        else
            buttons << a;
    }
    ASSERT_EQ(buttons.size(), 18);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(buttons[i]->objectName(), QLatin1String(expected[i].first)) << i;
        EXPECT_EQ(buttons[i]->toolTip(), QString::fromUtf8(expected[i].second)) << i;
        // The picture the build made, not the stand-in for a missing one.
        const QImage face = buttons[i]->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_NE(face, AssetLocator::placeholderImage(QSize(16, 16)).convertToFormat(QImage::Format_ARGB32)) << i;
    }
    // After "UnAllSelect", "Delete", "SmoothOff", "SnapGrid" and "ViewAll".
    EXPECT_EQ(separatorsAfter, (QList<int>{4, 9, 11, 12, 15}));
}

// A resize makes the free area beside the scroll bar and the side panel square
// by resizing the window again: narrower when it was wider than tall, lower
// when taller than wide. The picture fills that square, the bars run along
// its edges and the side panel closes the window on the right: no blank area.
TEST_F(Fixture, AResizedEditorMakesItsFreeAreaSquareWithNothingBlank)
{
    struct Row {
        const char *name;
        QSize asked;
        bool narrower; ///< the width gives way, else the height
    };
    for (const Row &row : {Row{"wide", {1000, 560}, true}, Row{"tall", {560, 900}, false}}) {
        SCOPED_TRACE(row.name);
        open();
        editor->resize(row.asked);
        const QWidget &picture = editor->picture();
        // The correcting resize may arrive through the event loop, so the test waits for it. Both
        // conditions are needed: the picture may still be square from before, and a changed size
        // alone does not show that the layout has settled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->size() != row.asked && picture.width() == picture.height(); }))
            << "the window gives way: " << editor->width() << " x " << editor->height() << ", picture "
            << picture.width() << " x " << picture.height();
        if (row.narrower) {
            EXPECT_EQ(editor->height(), row.asked.height());
            EXPECT_LT(editor->width(), row.asked.width());
        } else {
            EXPECT_EQ(editor->width(), row.asked.width());
            EXPECT_LT(editor->height(), row.asked.height());
        }
        const auto *v = editor->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
        const auto *h = editor->findChild<QScrollBar *>(QStringLiteral("HScroll1"));
        const QWidget *area = picture.parentWidget();
        ASSERT_TRUE(v && h && area);
        EXPECT_EQ(v->geometry(), QRect(picture.width(), 0, v->width(), picture.height()));
        EXPECT_EQ(h->geometry(), QRect(0, picture.height(), picture.width(), h->height()));
        // QRect::bottom() is the last row inside the rectangle, y + height - 1, so touching the
        // edge means equality with height - 1. The same holds for right() in the panel checks,
        // where the neighbour starts at right() + 1.
        EXPECT_EQ(h->geometry().bottom(), area->height() - 1) << "nothing below the bar";
        const QWidget *panel = nullptr;
        // The side panel is found by elimination, as the child widget that is neither the picture
        // nor a scroll bar. Another widget placed directly in this area could be taken for the
        // panel.
        for (const QObject *child : area->children())
            if (child != &picture && child != v && child != h && child->isWidgetType())
                panel = static_cast<const QWidget *>(child);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->x(), v->geometry().right() + 1);
        EXPECT_EQ(panel->geometry().right(), area->width() - 1) << "nothing right of the side panel";
        // Destroys this editor before the next row opens one. Otherwise open() would build the
        // second editor while the first still existed, both working on the same arrays and owner.
        editor.reset();
    }
}

} // namespace
} // namespace sora::test
