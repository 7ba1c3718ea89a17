// The view dialogs over the real engine: the name dialog's buttons and what
// 追加 and 上書き write, the removal dialog, the simple view dialog's
// fields, dials, list and buttons, and the numeric view dialog. The program
// around them is a recording set of services.

#include "../views_fixture.h"

#include "modal_dialog_answer.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "core/dialogs/angle_picture.h"
#include "views/numeric_view_dialog.h"
#include "views/simple_view_dialog.h"
#include "views/view_name_dialog.h"
#include "views/view_remove_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace sora::test {
namespace {

// Lists the names of the registered views in the engine's order, ending at handle -1. The call for
// the next name takes no handle, so the engine keeps the position itself and a second walk must
// not start inside this one.
QStringList registeredNames()
{
    QStringList names;
    QString name;
    for (int h = Qvi_GetViewNameTop(1, name); h != -1; h = Qvi_GetViewNameNext(1, name))
        names << name;
    return names;
}

// Reads a view as angles and target, where ViewPose gives eye and direction vector. Kind 0 with
// handle 0 is the current view, kind 1 a registered one. The name has to be received but is
// dropped.
AngleView angleView(int kind, int handle)
{
    AngleView v;
    QString name;
    Qvi_GetView2(kind, handle, v.elevation, v.direction, v.target, v.angle, v.tilt, v.distance, name);
    return v;
}

// Fixture for the dialogs without the program around them. Dialogs work on the fixture's own state
// and request recorder, so a test acts on a dialog and then reads the outcome from these members
// and from the engine.
class ViewDialogsTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        boxPart(0, {0, 0, 0}, {4000, 3000, 2600});
        // Eye (10000, 0, 1500) looking along -X over a distance of 10000 puts the target at (0, 0,
        // 1500). Most expected eyes, angles and distances below are worked out from these numbers.
        setView({10000, 0, 1500}, {-1, 0, 0}, 60, 0, 10000);
    }

    // Builds the services for one dialog. The callbacks capture the fixture, so they must not be
    // called after it is gone. Calling this again for a second dialog installs the same handler
    // anew and the counters go on from where they were.
    ViewDialogServices services()
    {
        ViewDialogServices s(program, state, environment);
        s.Lev_RemoveViewNode = [this](int view) { removedNodes.push_back(view); };
        // Requests arrive as text, with arguments after a blank: "selectViewListCode 5" sets
        // listSelection to 5. Other requests are passed over here.
        program.viewRequests.onCall = [this](const QString &call) {
            if (call == QLatin1String("Mai_ViewPointToMenu"))
                ++menuRebuilds;
            else if (call == QLatin1String("Viw_FillViewList"))
                ++listRebuilds;
            else if (call.startsWith(QLatin1String("selectViewListCode ")))
                listSelection = call.section(u' ', 1).toInt();
        };
        s.walkPathsRemain = [this](bool any) { pathsRemain = any ? 1 : 0; };
        return s;
    }

    RecordingPresenter messages;
    std::vector<int> removedNodes;
    // -1 means that no list entry has been asked for. Registered views have handles from 0 up, so
    // the two can't be mixed up.
    int menuRebuilds = 0, listRebuilds = 0, listSelection = -1;
    // Three values: -1 while the callback hasn't run, 0 when no paths remain, 1 when some do. A
    // plain bool couldn't tell "none remain" from "never told".
    int pathsRemain = -1;
    /// Camera drag in the ortho panes, a walk path's route on show.
    WorkingState state = [] {
        WorkingState s;
        s.g_OrthoViewMode = 2;
        s.g_PathEditMode = 4;
        return s;
    }();
    EnvironmentValues environment;
    /// The program in state 7 with the hierarchy window on show.
    sora::test::RecordingProgramRequests program = [] {
        sora::test::RecordingProgramRequests p;
        p.state = 7;
        p.partsWindow = true;
        return p;
    }();
};

// ---------------------------------------------------------------- name dialog

TEST(ViewNames, TheProgramsOwnNamesAreReserved)
{
    for (const char *name : {"現在の視点", "NRX上面図", "NRX左側面図", "NRX右側面図", "NRX背面図", "NRX正面図"})
        EXPECT_TRUE(IsReservedViewName(QString::fromUtf8(name))) << name;
    // The comparison is exact: a trailing blank or lower-case letters make an ordinary name. The
    // empty name isn't reserved either, so the dialog has to turn it down by a separate rule.
    for (const char *name : {"玄関", "NRX上面図 ", "nrx正面図", ""})
        EXPECT_FALSE(IsReservedViewName(QString::fromUtf8(name))) << name;
}

TEST_F(ViewDialogsTest, NameDialogButtonsFollowTheName)
{
    registerView(QStringLiteral("玄関"), {0, -5000, 1500});
    // Each row gives how the form was opened, the opening name, the typed name and the expected
    // state of the two buttons. Opened on a registered view, a new name allows both adding and
    // overwriting, as overwriting then renames the view. Opened on the current view, which has no
    // entry to rename, the same name can just be added.
    const struct {
        const char *opened;
        bool fromDialog;
        const char *first; // the name the dialog opens with
        const char *typed;
        bool add, overwrite;
    } rows[] = {
        {"menu", false, "", "", false, false},
        {"menu", false, "", "居間", true, false},
        {"menu", false, "", "玄関", false, true},
        {"menu", false, "", "現在の視点", false, false},
        {"menu", false, "", "NRX正面図", false, false},
        {"menu", false, "", "NRX左側面図", false, false},
        {"dialog on a view", true, "玄関", "", false, false},
        {"dialog on a view", true, "玄関", "居間", true, true},
        {"dialog on a view", true, "玄関", "玄関", false, true},
        // A registered view may take a new name, but not one the program keeps.
        {"dialog on a view", true, "玄関", "NRX背面図", false, false},
        {"dialog on a view", true, "玄関", "現在の視点", false, false},
        {"dialog on the current view", true, "現在の視点", "居間", true, false},
        {"dialog on the current view", true, "現在の視点", "玄関", false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.opened) + " / " + row.typed);
        ViewNameSource source;
        source.fromViewDialog = row.fromDialog;
        Viw_NameForm form(services(), source);
        form.NameText()->setText(QString::fromUtf8(row.first));
        // Activation has to come between the two texts, so that the form meets `first` as its
        // opening name. In rows where both texts are equal the second setText changes nothing, and
        // the button states are those left by the activation.
        form.Form_Activate();
        form.NameText()->setText(QString::fromUtf8(row.typed));
        EXPECT_EQ(form.NewCmd()->isEnabled(), row.add);
        EXPECT_EQ(form.OverwriteCmd()->isEnabled(), row.overwrite);
    }
}

TEST_F(ViewDialogsTest, AddRegistersTheCurrentViewAndShowsItInTheList)
{
    // An earlier view is there so that the list of names below also shows that the new one goes to
    // the end.
    registerView(QStringLiteral("居間"), {0, -5000, 1500});
    Viw_NameForm form(services(), ViewNameSource{});
    form.Form_Activate();
    form.NameText()->setText(QStringLiteral("玄関"));
    // The handler is called directly, without showing the form. writtenHandle() then tells which
    // view was written.
    form.NewCmd_Click();
    const int handle = form.writtenHandle();
    ASSERT_GE(handle, 0);
    EXPECT_EQ(registeredNames(), (QStringList{QStringLiteral("居間"), QStringLiteral("玄関")}));
    ViewPose stored;
    stored.readFromEngine(1, handle);
    expectVec(stored.eye, {10000, 0, 1500}, 0.5f);
    EXPECT_GT(program.modified, 0);
    EXPECT_EQ(menuRebuilds, 1);
    EXPECT_EQ(listRebuilds, 1);
    EXPECT_EQ(listSelection, handle) << "the new view chosen in the tool bar's list";
    // Compares the whole sequence: -2 first, then -1, and no further call.
    EXPECT_EQ(program.partsWindowPlacements, (std::vector<int>{-2, -1}));
}

TEST_F(ViewDialogsTest, OverwriteKeepsTheHandleAndCancelWritesNothing)
{
    // The registered eye differs from the current one, so the stored view shows whether anything
    // was written over it.
    const int handle = registerView(QStringLiteral("玄関"), {0, -5000, 1500});
    {
        // A scope of its own, so the cancelled form is destroyed before the second one is made.
        // Cancelling must leave both the current view and the registered view as they were.
        Viw_NameForm form(services(), ViewNameSource{});
        form.NameText()->setText(QStringLiteral("玄関"));
        form.CancelCmd_Click();
        EXPECT_EQ(program.modified, 0);
        expectVec(currentView().eye, {10000, 0, 1500}, 0.5f);
        ViewPose stored;
        stored.readFromEngine(1, handle);
        expectVec(stored.eye, {0, -5000, 1500}, 0.5f);
    }
    Viw_NameForm form(services(), ViewNameSource{});
    form.NameText()->setText(QStringLiteral("玄関"));
    form.OverwriteCmd_Click();
    EXPECT_EQ(form.writtenHandle(), handle);
    ViewPose stored;
    stored.readFromEngine(1, handle);
    expectVec(stored.eye, {10000, 0, 1500}, 0.5f);
    // One name, not two: the overwrite hasn't added a second entry.
    EXPECT_EQ(registeredNames(), QStringList{QStringLiteral("玄関")});
    EXPECT_GT(program.modified, 0);
    EXPECT_EQ(menuRebuilds, 1);
    EXPECT_EQ(listRebuilds, 1);
    EXPECT_EQ(listSelection, handle);
}

// The buttons are disabled for a reserved name, but calling the handler goes round them. The
// handler must therefore check the name again itself, and -1 stands for nothing written.
TEST_F(ViewDialogsTest, ReservedNamePressedFromCodeRegistersNothing)
{
    Viw_NameForm form(services(), ViewNameSource{});
    form.NameText()->setText(QStringLiteral("NRX上面図"));
    form.NewCmd_Click();
    EXPECT_EQ(form.writtenHandle(), -1);
    EXPECT_TRUE(registeredNames().isEmpty());
    EXPECT_EQ(program.modified, 0);
}

// ---------------------------------------------------------------- removal dialog

TEST_F(ViewDialogsTest, RemovalPreviewsAndDeletesTheChosenView)
{
    registerView(QStringLiteral("玄関"), {0, -5000, 1500});
    const int second = registerView(QStringLiteral("居間"), {0, 5000, 1500});
    // Mode 0 lists the registered views, mode 1 the walk paths. Building the form already previews
    // the first entry, so the current view moves before anything is clicked.
    Viw_RemoveForm form(0, services());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("視点削除"));
    ASSERT_EQ(form.WalkNameCombo()->count(), 2);
    expectVec(currentView().eye, {0, -5000, 1500}, 0.5f); // entry 0 previewed
    form.WalkNameCombo()->setCurrentIndex(1);
    // The handler is called by hand after the index is set, so the test doesn't depend on which
    // signal of the combo box the form listens to.
    form.WalkNameCombo_Click();
    expectVec(currentView().eye, {0, 5000, 1500}, 0.5f);
    EXPECT_EQ(form.handle(), second);
    form.RemoveCmd_Click();
    EXPECT_EQ(registeredNames(), QStringList{QStringLiteral("玄関")});
    EXPECT_EQ(menuRebuilds, 1);
    EXPECT_EQ(listRebuilds, 1);
    // The hierarchy window must drop the node of the deleted view, known by the handle it had in
    // the engine.
    EXPECT_EQ(removedNodes, std::vector<int>{second});
    EXPECT_GT(program.modified, 0);
    EXPECT_EQ(program.statesSet, std::vector<int>{7}) << "the program state applied again";
}

TEST_F(ViewDialogsTest, RemovalWithNothingListedDeletesNothing)
{
    Viw_RemoveForm views(0, services());
    // Without a chosen entry the button must do nothing to the document, not even mark it as
    // modified.
    views.RemoveCmd_Click();
    EXPECT_EQ(program.modified, 0);
    // The engine keeps no walk paths yet: the path mode lists nothing, and closing ends its path display.
    Viw_RemoveForm paths(1, services());
    EXPECT_EQ(paths.windowTitle(), QStringLiteral("軌跡削除"));
    EXPECT_EQ(paths.WalkNameCombo()->count(), 0);
    paths.CloseCmd_Click();
    // The fixture starts with mode 4, so 0 shows that closing has reset it. Likewise pathsRemain
    // starts at -1, so 0 below shows that the callback ran and reported no paths.
    EXPECT_EQ(state.g_PathEditMode, 0);
    EXPECT_EQ(pathsRemain, 0);
}

TEST(RouteCurve, NeedsTwoKeysAndRunsThroughThem)
{
    const Vector3 centre{0, 0, 0};
    // A single key makes no segment, so the result is empty rather than one point.
    EXPECT_TRUE(RoutePolyline({{0, 0, 0}}, 2, centre, 400, 300, 400, 300).empty());
    // With 400 by 300 given for both sizes one unit is one pixel, and the centre falls on (200,
    // 150). X is added and Y subtracted, as pixels count downwards: (-100, 0) lands on (100, 150)
    // and (100, 50) on (300, 100).
    const std::vector<QPointF> line = RoutePolyline({{-100, 0, 0}, {100, 50, 0}}, 2, centre, 400, 300, 400, 300);
    ASSERT_EQ(line.size(), 6u) << "one segment in five steps";
    EXPECT_NEAR(line.front().x(), 100, 1e-3);
    EXPECT_NEAR(line.front().y(), 150, 1e-3);
    EXPECT_NEAR(line.back().x(), 300, 1e-3);
    EXPECT_NEAR(line.back().y(), 100, 1e-3);
    // The front pane maps X across and Z up.
    const std::vector<QPointF> front = RoutePolyline({{0, 0, 0}, {0, 0, 100}}, 0, centre, 400, 300, 400, 300);
    // Z 100 in pane 0 goes up from the middle row: 150 - 100 = 50.
    EXPECT_NEAR(front.back().y(), 50, 1e-3);
}

// ---------------------------------------------------------------- simple view dialog

class SimpleDialogTest : public ViewDialogsTest {
protected:
    void SetUp() override
    {
        ViewDialogsTest::SetUp();
        // Set here in place of the code that opens the dialog, so that closing can be seen to take
        // it from 2 to 0.
        state.g_OpenViewDialog = 2;
    }
    // The test owns the dialog, and it is destroyed at the end of the test body. The closed
    // callback merely counts, so a dialog can still be read after OK or Cancel.
    std::unique_ptr<Viw_EasyForm> open()
    {
        SimpleViewDialogLinks links;
        links.closed = [this] { ++closings; };
        return std::make_unique<Viw_EasyForm>(services(), links, messages);
    }
    // Puts in the text without the box losing the focus. The dialog takes the value over when the
    // test calls the matching LostFocus handler.
    static void type(QLineEdit *box, const QString &text) { box->setText(text); }
    int closings = 0;
};

TEST_F(SimpleDialogTest, OpensOnTheCurrentView)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("視点数値設定"));
    // The eye lies on the +X side of the target and at the same height, which is direction 0 and
    // elevation 0.
    EXPECT_EQ(dialog->DirectionText()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dialog->ElevationText()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dialog->ViewDataText(3)->text(), QStringLiteral("10000.0"));
    expectVec(dialog->eyePoint(), {10000, 0, 1500}, 0.5f);
    EXPECT_TRUE(dialog->CameraModeCheck()->isChecked());
    // The list stands on the current view, and only registered views can be deleted.
    EXPECT_FALSE(dialog->DeleteCmd()->isEnabled());
}

TEST_F(SimpleDialogTest, TypedAnglesAreFoldedAndClamped)
{
    auto dialog = open();
    // Directions are folded by full turns into the range up to 180: 400 - 360 = 40, 270 - 360 =
    // -90, and 540 - 360 = 180, which stays positive. Elevations aren't folded but stop at the
    // limits, so 120 becomes 90 and -100 becomes -90.
    const struct {
        bool direction;
        const char *typed, *shown;
    } rows[] = {
        {true, "400", "40.00"},  {true, "270", "-90.00"}, {true, "360", "0.00"},
        {true, "540", "180.00"}, {false, "120", "90.00"}, {false, "-100", "-90.00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        QLineEdit *box = row.direction ? dialog->DirectionText() : dialog->ElevationText();
        type(box, QString::fromLatin1(row.typed));
        if (row.direction)
            dialog->DirectionText_LostFocus();
        else
            dialog->ElevationText_LostFocus();
        EXPECT_EQ(box->text(), QString::fromLatin1(row.shown));
        const float value = QString::fromLatin1(row.shown).toFloat();
        EXPECT_FLOAT_EQ(row.direction ? dialog->getViewData().direction : dialog->getViewData().elevation, value);
    }
    // Angles out of range are corrected without a message, unlike the distance and the angle of
    // view.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SimpleDialogTest, DirectionMovesTheEyeAroundTheTargetAtItsHeight)
{
    auto dialog = open();
    type(dialog->DirectionText(), QStringLiteral("90"));
    dialog->DirectionText_LostFocus();
    // The target (0, 0, 1500) and the distance 10000 stay: at 90 degrees X becomes 0 and Y becomes
    // 10000, with Z as before.
    expectVec(dialog->eyePoint(), {0, 10000, 1500}, 0.5f);
    EXPECT_NEAR(angleView(0, 0).direction, 0, 1e-3) << "the engine's view changes only at Preview";
    dialog->PreviewCmd_Click();
    expectVec(currentView().eye, {0, 10000, 1500}, 0.5f);
}

TEST_F(SimpleDialogTest, DialPressesGiveTheirAngles)
{
    auto dialog = open();
    const float cx = dialog->ElevationPicture()->centreX(), cy = dialog->ElevationPicture()->centreY();
    // Dial 1 is the elevation, dial 2 the direction. A point left of the centre lies beyond the
    // elevation's range, so the angle stops at 90 or -90 according to the row. Rows count
    // downwards, so cy - 1 is above the centre.
    dialog->dialPressed(1, cx - 10, cy - 1);
    dialog->dialReleased();
    EXPECT_FLOAT_EQ(dialog->getViewData().elevation, 90);
    dialog->dialPressed(1, cx - 10, cy);
    EXPECT_FLOAT_EQ(dialog->getViewData().elevation, 90) << "the centre row counts as above";
    dialog->dialMoved(1, cx - 10, cy + 1);
    EXPECT_FLOAT_EQ(dialog->getViewData().elevation, -90);
    dialog->dialReleased();
    dialog->dialMoved(1, cx + 10, cy - 10);
    EXPECT_FLOAT_EQ(dialog->getViewData().elevation, -90) << "a move without a press does nothing";

    // 10 pixels left and 5 below the centre lie in the lower left quarter, at about -153.4
    // degrees, hence the bounds -180 and -90.
    dialog->dialPressed(2, cx - 10, cy + 5);
    const float direction = dialog->getViewData().direction;
    EXPECT_GT(direction, -180);
    EXPECT_LT(direction, -90);
    EXPECT_EQ(dialog->DirectionText()->text(), QString::number(direction, 'f', 2));
    // A press on the centre names no angle: the dial keeps the last one.
    dialog->dialMoved(2, cx, cy);
    EXPECT_FLOAT_EQ(dialog->getViewData().direction, direction);
    // The centre has no angle. A value that isn't a number would spread from the direction into
    // the eye's coordinates, so each of them is checked.
    for (float value : {dialog->eyePoint().x, dialog->eyePoint().y, dialog->eyePoint().z})
        EXPECT_TRUE(std::isfinite(value));
    dialog->dialReleased();
}

TEST_F(SimpleDialogTest, DistanceSlidesTheEyeAndZeroIsRefused)
{
    auto dialog = open();
    // A distance of 0 would put the eye on the target and leave no direction. The dialog reports
    // it, writes the old distance back into the box and leaves the eye where it was.
    type(dialog->ViewDataText(3), QStringLiteral("0"));
    dialog->ViewDataText_LostFocus(3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("距離を0にすることはできません。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値不正"));
    EXPECT_EQ(dialog->ViewDataText(3)->text(), QStringLiteral("10000.0"));
    expectVec(dialog->eyePoint(), {10000, 0, 1500}, 0.5f);

    type(dialog->ViewDataText(3), QStringLiteral("5000"));
    dialog->ViewDataText_LostFocus(3);
    // The target stays at (0, 0, 1500) and the eye slides towards it on the line of sight, from X
    // 10000 to X 5000.
    expectVec(dialog->eyePoint(), {5000, 0, 1500}, 0.5f);
    EXPECT_FLOAT_EQ(dialog->getViewData().distance, 5000);
    // OK writes the dialog's view to the engine without a Preview before it, marks the document,
    // clears the open mark, sets program state 0 and reports the closing once.
    dialog->OKCmd_Click();
    expectVec(currentView().eye, {5000, 0, 1500}, 0.5f);
    EXPECT_GT(program.modified, 0);
    EXPECT_EQ(state.g_OpenViewDialog, 0);
    EXPECT_EQ(program.statesSet.back(), 0);
    EXPECT_EQ(closings, 1);
}

TEST_F(SimpleDialogTest, EyeOnTheTargetOrStraightAboveItLeavesTheViewSound)
{
    auto dialog = open();
    // The target moved straight below the eye: looking straight down, the direction kept.
    type(dialog->ViewDataText(0), QStringLiteral("10000"));
    type(dialog->ViewDataText(2), QStringLiteral("0"));
    // Leaving one target box reads the other target boxes too: X and Z were both typed, and this
    // one call moves the target to (10000, 0, 0). The eye at height 1500 is then right above it,
    // at a distance of 1500.
    dialog->ViewDataText_LostFocus(0);
    EXPECT_FLOAT_EQ(dialog->getViewData().elevation, 90);
    // Seen from straight below, the eye has no horizontal direction, so the earlier value 0 is
    // kept.
    EXPECT_FLOAT_EQ(dialog->getViewData().direction, 0);
    EXPECT_FLOAT_EQ(dialog->getViewData().distance, 1500);
    // The target moved onto the eye: refused, the target stays.
    type(dialog->ViewDataText(2), QStringLiteral("1500"));
    dialog->ViewDataText_LostFocus(2);
    // Z 1500 would make target and eye the same point. The old target stays in the view, and the
    // box goes back to it.
    expectVec(dialog->getViewData().target, {10000, 0, 0}, 0.01f);
    EXPECT_EQ(dialog->ViewDataText(2)->text(), QStringLiteral("0.0"));
    dialog->PreviewCmd_Click();
    expectVec(currentView().eye, {10000, 0, 1500}, 0.5f);
    expectVec(currentView().direction, {0, 0, -1}, 1e-3f);
}

TEST_F(SimpleDialogTest, AnEyeStraightAboveTheTargetKeepsItsDirectionWhenAnotherBoxIsLeft)
{
    auto dialog = open();
    // A target the boxes show rounded: read back, it moves off the eye's vertical by that.
    type(dialog->ViewDataText(0), QStringLiteral("3000.04"));
    // The view keeps 3000.04 while the box shows 3000.0, so reading the box again would shift the
    // target by 0.04.
    dialog->ViewDataText_LostFocus(0);
    ASSERT_EQ(dialog->ViewDataText(0)->text(), QStringLiteral("3000.0"));
    type(dialog->DirectionText(), QStringLiteral("540"));
    dialog->DirectionText_LostFocus();
    // 120 is cut to 90, which puts the eye straight above the target. From here on the direction
    // can't be worked out from the two points, only remembered.
    type(dialog->ElevationText(), QStringLiteral("120"));
    dialog->ElevationText_LostFocus();
    type(dialog->ViewDataText(4), QStringLiteral("10"));
    // Box 4 is the angle of view, and 10 is raised to 20 with a message. Leaving it must not take
    // the rounded target as a new one: the eye would then be 0.04 off to the +X side, and the
    // direction would jump from 180 to 0.
    dialog->ViewDataText_LostFocus(4);
    ASSERT_EQ(messages.shown.size(), 1u) << "the angle of view's range message";
    EXPECT_EQ(dialog->DirectionText()->text(), QStringLiteral("180.00"));
    EXPECT_EQ(dialog->ElevationText()->text(), QStringLiteral("90.00"));
    EXPECT_FLOAT_EQ(dialog->getViewData().direction, 180);
    EXPECT_FLOAT_EQ(dialog->getViewData().angle, 20);
}

TEST_F(SimpleDialogTest, CancelPutsTheOpeningViewBack)
{
    const int handle = registerView(QStringLiteral("玄関"), {0, -5000, 1500}, {0, 1, 0});
    // The dialog is opened before the registered view is chosen, so the view to return to is the
    // fixture's, not the registered one.
    auto dialog = open();
    dialog->editView(handle);
    EXPECT_TRUE(dialog->DeleteCmd()->isEnabled());
    expectVec(currentView().eye, {0, -5000, 1500}, 0.5f); // choosing a registered view applies it
    type(dialog->DirectionText(), QStringLiteral("45"));
    dialog->DirectionText_LostFocus();
    // Preview has by now written the turned view into the engine, so Cancel has real changes to
    // undo.
    dialog->PreviewCmd_Click();
    dialog->CancelCmd_Click();
    expectVec(currentView().eye, {10000, 0, 1500}, 0.5f);
    EXPECT_EQ(program.modified, 0);
    EXPECT_EQ(state.g_OpenViewDialog, 0);
}

TEST_F(SimpleDialogTest, EditViewWithAnUnknownHandleKeepsTheCurrentView)
{
    registerView(QStringLiteral("玄関"), {0, -5000, 1500});
    auto dialog = open();
    dialog->editView(12345);
    // Entry 0 is the current view. An unknown handle, like -1 below, leaves the list on it and the
    // camera untouched.
    EXPECT_EQ(dialog->ViewNameCombo()->currentIndex(), 0);
    expectVec(currentView().eye, {10000, 0, 1500}, 0.5f);
    dialog->editView(-1);
    EXPECT_EQ(dialog->ViewNameCombo()->currentIndex(), 0);
}

TEST_F(SimpleDialogTest, DeleteTakesTheEntryAboveAsTheView)
{
    registerView(QStringLiteral("玄関"), {0, -5000, 1500});
    const int second = registerView(QStringLiteral("居間"), {0, 5000, 1500});
    auto dialog = open();
    // A later entry: the one above becomes the current view.
    dialog->editView(second);
    dialog->DeleteCmd_Click();
    EXPECT_EQ(registeredNames(), QStringList{QStringLiteral("玄関")});
    expectVec(currentView().eye, {0, -5000, 1500}, 0.5f);
    // The current view's own entry and the one view still registered.
    EXPECT_EQ(dialog->ViewNameCombo()->count(), 2);
    EXPECT_EQ(removedNodes, std::vector<int>{second});
    // The first entry: the current view stays as it is.
    dialog->ViewNameCombo()->setCurrentIndex(1);
    dialog->ViewNameCombo_Click();
    // The entry above is now entry 0, the current view itself. There is nothing to apply, so the
    // eye stays where the first deletion put it.
    dialog->DeleteCmd_Click();
    EXPECT_TRUE(registeredNames().isEmpty());
    EXPECT_EQ(dialog->ViewNameCombo()->count(), 1);
    expectVec(currentView().eye, {0, -5000, 1500}, 0.5f);
    // One rebuild of the menu for each of the two deletions.
    EXPECT_EQ(menuRebuilds, 2);
    EXPECT_GT(program.modified, 0);
    EXPECT_FALSE(dialog->DeleteCmd()->isEnabled());
}

TEST_F(SimpleDialogTest, RegisterStoresTheDialogsViewUnderANewName)
{
    auto dialog = open();
    type(dialog->DirectionText(), QStringLiteral("90"));
    // No Preview follows, so the engine's current view still has direction 0. The stored eye (0,
    // 10000, 1500) can then only come from the dialog's own values.
    dialog->DirectionText_LostFocus();
    // Armed before the click, since the name dialog is modal and holds up the handler until it is
    // closed. It opens with the name of the chosen entry, which is reserved, so adding stays off
    // until another name is typed.
    answerNextDialog<Viw_NameForm>([](Viw_NameForm &form) {
        EXPECT_EQ(form.NameText()->text(), QStringLiteral("現在の視点"));
        EXPECT_FALSE(form.NewCmd()->isEnabled());
        form.NameText()->setText(QStringLiteral("玄関"));
        form.NewCmd()->click();
    });
    dialog->ResisterCmd_Click();
    ASSERT_EQ(registeredNames(), QStringList{QStringLiteral("玄関")});
    QString name;
    const int handle = Qvi_GetViewNameTop(1, name);
    ViewPose stored;
    stored.readFromEngine(1, handle);
    expectVec(stored.eye, {0, 10000, 1500}, 0.5f);
    EXPECT_EQ(dialog->ViewNameCombo()->count(), 2);
    EXPECT_GT(program.modified, 0);
}

TEST_F(SimpleDialogTest, CameraBoxSwitchesTheDragModes)
{
    auto dialog = open();
    dialog->CameraModeCheck()->setChecked(false);
    // The handler reads the box, so the box is set first. Switching off sets program state 0 and
    // takes the ortho panes from mode 2 to 1; switching on asks for state 7 again.
    dialog->CameraModeCheck_Click();
    EXPECT_EQ(program.statesSet.back(), 0);
    EXPECT_EQ(state.g_OrthoViewMode, 1) << "camera drag becomes scroll";
    dialog->CameraModeCheck()->setChecked(true);
    dialog->CameraModeCheck_Click();
    EXPECT_EQ(program.statesSet.back(), 7);
}

// ---------------------------------------------------------------- numeric view dialog

class NumericDialogTest : public ViewDialogsTest {
protected:
    std::unique_ptr<Viw_NumericForm> open()
    {
        // Stands in for the code that opens the dialog, as the mark 1 belongs to the numeric one.
        // Closing must bring it back to 0.
        state.g_OpenViewDialog = 1;
        return std::make_unique<Viw_NumericForm>(services(), [this] { ++closings; }, messages);
    }
    // Boxes 0 to 2 are the eye, 3 to 5 the target, 6 the angle of view. Filling them changes only
    // the text; the values are read by OK or by ReadViewFields().
    void fill(Viw_NumericForm &dialog, const std::array<const char *, 8> &values)
    {
        for (int i = 0; i < 8; ++i)
            dialog.ViewDataText(i)->setText(QString::fromLatin1(values[size_t(i)]));
    }
    int closings = 0;
};

TEST_F(NumericDialogTest, EyeAndTargetGiveTheView)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("視点数値設定"));
    // The eye's X 10000 less the distance 10000 along -X gives the target's X 0.
    EXPECT_EQ(dialog->ViewDataText(3)->text(), QStringLiteral("0.0")) << "the target of the opening view";
    // Target minus eye is (1000, 0, 0): its length is the distance, and divided by that length it
    // gives the direction (1, 0, 0).
    fill(*dialog, {"0", "0", "1500", "1000", "0", "1500", "45", "0"});
    dialog->OKCmd_Click();
    const ViewPose v = currentView();
    expectVec(v.eye, {0, 0, 1500}, 0.01f);
    expectVec(v.direction, {1, 0, 0}, 1e-4f);
    EXPECT_NEAR(v.distance, 1000, 0.01);
    EXPECT_NEAR(v.angle, 45, 1e-3);
    EXPECT_GT(program.modified, 0);
    EXPECT_EQ(state.g_OpenViewDialog, 0);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(program.statesSet.back(), 0);
}

TEST_F(NumericDialogTest, RangesAreCheckedAndAnEyeOnItsTargetIsRefused)
{
    auto dialog = open();
    // Both of the last two values are just outside their ranges: 180 is cut to 179 and -91 to -90.
    // Each gives a message of its own, and the one for the angle of view comes first.
    fill(*dialog, {"0", "0", "1500", "1000", "0", "1500", "180", "-91"});
    dialog->ReadViewFields();
    EXPECT_EQ(dialog->ViewDataText(6)->text(), QStringLiteral("179.00"));
    EXPECT_EQ(dialog->ViewDataText(7)->text(), QStringLiteral("-90.00"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("入力値は 1～179 の範囲で指定してください"));

    // Eye and target are the same point, so there is no direction to look in. OK must report this,
    // write nothing to the engine and leave the dialog open for a correction.
    fill(*dialog, {"100", "100", "100", "100", "100", "100", "45", "0"});
    dialog->OKCmd_Click();
    EXPECT_EQ(closings, 0) << "the dialog stays open";
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("入力値不正"));
    expectVec(currentView().eye, {10000, 0, 1500}, 0.5f);
    dialog->CancelCmd_Click();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(program.modified, 0);
}

TEST_F(NumericDialogTest, InsideAPartTheListAndRegisteringAreOff)
{
    // Raised before the dialog is opened, so the dialog is built with this level already in force.
    state.g_CurrentLevel = 1;
    auto dialog = open();
    EXPECT_FALSE(dialog->ViewNameCombo()->isEnabled());
    EXPECT_FALSE(dialog->RegisterCmd()->isEnabled());
    EXPECT_FALSE(dialog->DeleteCmd()->isEnabled());
}

TEST_F(NumericDialogTest, ChoosingARegisteredViewAppliesItAndCancelRestores)
{
    registerView(QStringLiteral("玄関"), {0, -5000, 1500}, {0, 1, 0});
    auto dialog = open();
    dialog->ViewNameCombo()->setCurrentIndex(1);
    dialog->ViewNameCombo_Click();
    expectVec(currentView().eye, {0, -5000, 1500}, 0.5f);
    // Box 4 is the target's Y. The registered view looks along +Y from -5000, and -5000 + 3000 =
    // -2000 shows that it was registered with a distance of 3000.
    EXPECT_EQ(dialog->ViewDataText(4)->text(), QStringLiteral("-2000.0"));
    EXPECT_TRUE(dialog->DeleteCmd()->isEnabled());
    dialog->CancelCmd_Click();
    expectVec(currentView().eye, {10000, 0, 1500}, 0.5f);
}

TEST_F(NumericDialogTest, ViewDataRoundTripsThroughTheTarget)
{
    auto dialog = open();
    EyeTargetView v;
    v.eye = {0, 0, 1500};
    // Deliberately not a unit vector. The target is eye plus direction times distance, so Y
    // becomes 0 + 2 * 500 = 1000.
    v.direction = {0, 2, 0};
    v.distance = 500;
    dialog->setViewData(v);
    expectVec(dialog->workTarget(), {0, 1000, 1500});
    const EyeTargetView out = dialog->getViewData();
    // Compares the point looked at rather than direction and distance one by one: (0, 2, 0) with
    // 500 and (0, 1, 0) with 1000 mean the same target, and either may come back.
    expectVec({out.eye.x + out.direction.x * out.distance, out.eye.y + out.direction.y * out.distance,
               out.eye.z + out.direction.z * out.distance},
              {0, 1000, 1500});
}

} // namespace
} // namespace sora::test
