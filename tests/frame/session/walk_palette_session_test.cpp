// The walk palette in the running program: its controls placed on the walk
// tab, the slider buttons' pressed look and repeat, the walk keys sharing
// that repeat, a typed value and the knobs following a chosen view, the
// sub-palette chooser, and the quit taking the run-time controls away.

#include "running_session.h"

#include "core/basics/display_units.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_steps.h"
#include "panes/pane_keys.h"
#include "frame/keys/main_window_keys.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/keys_session.h"
#include "frame/session/palette_session.h"
#include "frame/session/walk_session.h"
#include "views/walk_palette.h"
#include "views/walk_state.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using sora::WalkPalette;

// Runs the walk palette inside the started program, with palette kind 4 chosen before each test
// body. The cases drive it in three ways: mouse and key events sent to the widgets, direct calls
// to the palette's and the window keys' handlers, and signals emitted on a drawing pane. Results
// are read back from the widgets, the motion state and the engine's view. Controls are looked up
// by object name under the walk page, so a renamed control shows up as a null pointer.
class WalkPaletteSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        window().commands().find(QStringLiteral("WalkThroughMenu"))->setEnabled(true);
        area().palette().Pal_SelectKind(4);
        // The palette() helper dereferences this pointer unchecked. A fatal failure here keeps the
        // test body from running, so the cases can use the reference freely.
        ASSERT_NE(walk().palette(), nullptr);
    }

    sora::DrawingAreaSession &area() { return session->drawingArea(); }
    sora::WalkSession &walk() { return area().walk(); }
    WalkPalette &palette() { return *walk().palette(); }
    QWidget *page() { return window().palettePanel().WalkPalettePanel(); }
    // The search covers the whole tree under the page and matches both type and name. A control
    // that exists with another type gives null, so callers assert the pointer before using it.
    template <typename T = QWidget>
    T *control(const QString &name)
    {
        return page()->findChild<T *>(name);
    }
    // The height comes back in the engine's display unit. Convert it with FromDisplayUnit before
    // comparing it with a plain figure such as 1400.
    static float tall()
    {
        float t = 0;
        Qvi_GetTall(t);
        return t;
    }
};

// A widget's geometry is relative to its parent, so the places in the table are not all page
// coordinates: WalkJoyBtn(0), for one, is placed within the WalkPalette widget.
TEST_F(WalkPaletteSession, TheWalkTabShowsThePalettesControlsInTheirPlaces)
{
    ASSERT_FALSE(page()->isHidden());
    struct Row {
        const char *name;
        QRect place;
    } rows[] = {
        {"MethodCombo(0)", {13, 9, 42, 38}},      {"MethodCombo(5)", {109, 52, 42, 30}},
        {"PollingChk", {13, 88, 12, 12}},         {"Image2", {28, 85, 81, 17}},
        {"WalkPaletteBtn(0)", {176, 31, 30, 18}}, {"WalkPaletteBtn(7)", {236, 77, 30, 18}},
        {"WalkSliderText(2)", {358, 56, 25, 14}}, {"WalkJoyBtn(0)", {47, 6, 104, 98}},
        {"WalkJoyBtn(2)", {146, 76, 36, 28}},     {"WalkSubPalSelect", {172, 6, 23, 22}},
    };
    for (const Row &row : rows) {
        QWidget *w = control(QString::fromLatin1(row.name));
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), row.place) << row.name;
        // Asks whether the control would show if the page did, so the result does not depend on
        // the window being on screen.
        EXPECT_TRUE(w->isVisibleTo(page())) << row.name;
    }
    for (int k = 0; k < 4; ++k) {
        // The boxes take the focus only from a click: the arrow keys walk.
        QWidget *box = control(QStringLiteral("WalkSliderText(%1)").arg(k));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus) << k;
    }
    // A knob's height follows the current view, so only the range of the track is checked here, 26
    // to 92 for its top edge.
    for (int k = 0; k < 4; ++k) {
        QWidget *knob = control(QStringLiteral("WalkSlider(%1)").arg(k));
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->size(), QSize(13, 8));
        EXPECT_GE(knob->y(), 26) << "on the track " << k << " limits " << walk().motion().g_WalkSliderTop << " " << walk().motion().g_WalkSliderRange;
        EXPECT_LE(knob->y(), 92);
    }
    QWidget *right = control(QStringLiteral("WalkPalette"));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->width(), WalkPalette::PaletteWidth);
    // QRect::right() is x plus width minus 1: a part that ends flush in a page 400 wide has its
    // right at 399, hence the minus 1.
    EXPECT_EQ(right->geometry().right(), page()->width() - 1) << "at the page's right end";
    EXPECT_EQ(control(QStringLiteral("WalkJoyBtn(0)"))->parentWidget(), right);
    EXPECT_EQ(control(QStringLiteral("WalkSubPalette(2)"))->x(), 196);
    EXPECT_EQ(control(QStringLiteral("WalkSubSlyderPalette"))->x(), 219);
    // The shipped pictures, where the build made them.
    auto *base = control<QLabel>(QStringLiteral("WalkSubPalette(0)"));
    if (!area().assets().find(QStringLiteral("bitmap/WALKBASE1.bmp")).isEmpty()) {
        EXPECT_FALSE(base->pixmap().isNull());
    }
}

TEST_F(WalkPaletteSession, AHeldButtonStepsAfterTheFirstIntervalAndReleaseStops)
{
    auto *down = control<QLabel>(QStringLiteral("WalkPaletteBtn(1)"));
    ASSERT_NE(down, nullptr);
    // The view height is set to a known start, so that a single step has an exact result: 1500
    // less 100 is 1400.
    float t = sora::ToDisplayUnit(1500);
    Qvi_SetTall(t);
    QTest::mousePress(down, Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_NE(palette().SliderTimer(), nullptr);
    EXPECT_TRUE(palette().SliderTimer()->isActive());
    EXPECT_EQ(palette().SliderTimer()->interval(), WalkPalette::RepeatInterval);
    EXPECT_EQ(palette().WalkRepeatAction(), 1);
    EXPECT_FLOAT_EQ(tall(), t) << "no step on the press itself";
    if (!area().assets().find(QStringLiteral("bitmap/palwrkc07.bmp")).isEmpty()) {
        EXPECT_FALSE(down->pixmap().isNull()) << "pressed look";
    }
    ASSERT_TRUE(waitFor([&] { return tall() < t; }, 2000)) << "the timer's tick steps";
    // Expects exactly one step since the press. A second tick before this line would lower the
    // view further and fail the comparison.
    EXPECT_FLOAT_EQ(sora::FromDisplayUnit(tall()), 1400);
    QTest::mouseRelease(down, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(palette().SliderTimer()->isActive());
    EXPECT_TRUE(down->pixmap().isNull()) << "the base shows the button unpressed";
    // The code alone therefore does not tell that a button is held; whether the timer is active
    // does.
    EXPECT_EQ(palette().WalkRepeatAction(), 1) << "the repeat code stays";
}

// The handlers are called directly, so one tick is run at a known moment and no real time has to
// pass. Action 6 stretches the interval to 250 after its first tick, and the release puts the
// starting interval back.
TEST_F(WalkPaletteSession, ThresholdRepeatSlowsAndTheNextPressStartsFast)
{
    palette().WalkPaletteBtn_MouseDown(6);
    palette().SliderTimer_Timer();
    EXPECT_EQ(palette().SliderTimer()->interval(), 250);
    palette().WalkPaletteBtn_MouseUp(6);
    EXPECT_EQ(palette().SliderTimer()->interval(), WalkPalette::RepeatInterval);
}

TEST_F(WalkPaletteSession, WalkKeysShareTheButtonsRepeat)
{
    sora::MainWindowKeys &keys = area().keys().windowKeys();
    // The window keys reach the palette's timer through this hook, so it has to be connected
    // before the key presses below can mean anything.
    ASSERT_TRUE(keys.hooks().setSliderTimerEnabled);
    context->g_ProgramState = 15; // walking, whatever the walk tab's entry did
    keys.Form_KeyDown(sora::KeyCode::KeypadMinus, 0);
    ASSERT_EQ(keys.walkSliderIndex(), 7);
    EXPECT_TRUE(palette().SliderTimer()->isActive());
    EXPECT_EQ(palette().WalkRepeatAction(), 7);
    // A second key-down without a key-up is what a held key delivers. The interval is changed by
    // hand in between, so a restart of the repeat would show as a return to RepeatInterval.
    palette().SliderTimer()->setInterval(400);
    keys.Form_KeyDown(sora::KeyCode::KeypadMinus, 0);
    EXPECT_EQ(palette().SliderTimer()->interval(), 400) << "the key's auto-repeat keeps the running pace";
    keys.Form_KeyUp(sora::KeyCode::KeypadMinus, 0);
    EXPECT_FALSE(palette().SliderTimer()->isActive());
}

TEST_F(WalkPaletteSession, TypedBoxHoldsOffTheWalkKeysAndEnterGlides)
{
    auto *box = control<QLineEdit>(QStringLiteral("WalkSliderText(2)"));
    ASSERT_NE(box, nullptr);
    // The event is sent straight to the box, so the test does not depend on the window system
    // making the window active.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(box, &focusIn);
    EXPECT_TRUE(area().keys().windowKeys().hooks().sliderTextFocused());
    box->setText(QStringLiteral("90"));
    QTest::keyClick(box, Qt::Key_Return);
    sora::MotionState &m = walk().motion();
    // Enter starts a glide instead of setting the view at once, so the typed 90 is looked for in
    // the glide's target, not in the current view.
    EXPECT_EQ(m.WarpInProgress, 1);
    EXPECT_FLOAT_EQ(m.WarpTo.angle, 90);
}

TEST_F(WalkPaletteSession, TheChooserTogglesTheSubPaletteAndTwoClicksComeBack)
{
    auto *chooser = control<QLabel>(QStringLiteral("WalkSubPalSelect"));
    ASSERT_NE(chooser, nullptr);
    QWidget *sub = control(QStringLiteral("WalkSubPalette(1)"));
    QWidget *stick = control(QStringLiteral("WalkJoyBtn(0)"));
    // Qt keeps sibling widgets in stacking order in the parent's child list, where a later index
    // lies on top. The comparison holds only for widgets with the same parent.
    const auto zIndex = [](QWidget *w) { return w->parentWidget()->children().indexOf(w); };
    QTest::mouseClick(chooser, Qt::LeftButton);
    EXPECT_EQ(walk().state().WalkSubPaletteMode, 2);
    EXPECT_GT(zIndex(sub), zIndex(stick)) << "the second base covers the stick";
    EXPECT_GT(zIndex(chooser), zIndex(sub)) << "the chooser stays on top";
    EXPECT_TRUE(chooser->pixmap().isNull());
    QTest::mouseClick(chooser, Qt::LeftButton);
    EXPECT_EQ(walk().state().WalkSubPaletteMode, 1);
    EXPECT_LT(zIndex(sub), zIndex(stick));
}

TEST_F(WalkPaletteSession, AnAimInTheTopPaneMovesTheLookKnobToTheNewView)
{
    context->state.g_OrthoViewMode = 2; // the walk tab's camera mode in the orthographic panes
    sora::PaneSurface *top = window().drawAreaPicture(0);
    ASSERT_NE(top, nullptr);
    auto *box = control<QLineEdit>(QStringLiteral("WalkSliderText(1)"));
    // A marker text, there to show that the box is rewritten when the view changes.
    box->setText(QStringLiteral("77"));
    emit top->mousePressed(0, sora::PaneInput::LeftButton, 0, 40, 40);
    emit top->mouseReleased(0, sora::PaneInput::LeftButton, 0, 40, 40);
    // The expected knob place is worked out from the view the engine now holds and the palette's
    // own track limits, so the test needs no fixed direction for the click. It is rounded because
    // widgets sit on whole pixels.
    sora::ViewPose view;
    view.readFromEngine(0, 0);
    const sora::MotionState &m = walk().motion();
    const float knob = sora::LookSliderTop(view.direction, m.g_WalkSliderTop, m.g_WalkSliderBottom, m.g_WalkSliderRange);
    EXPECT_EQ(control(QStringLiteral("WalkSlider(1)"))->y(), qRound(knob));
    EXPECT_NE(box->text(), QStringLiteral("77")) << "box 1 shows the view's elevation";
}

TEST_F(WalkPaletteSession, TheQuitTakesTheRunTimeControlsAway)
{
    session->quit();
    EXPECT_EQ(page()->findChild<QWidget *>(QStringLiteral("WalkSubPalSelect")), nullptr);
    // The palette object itself outlives the quit and is still reached through the session; its
    // timer pointer is null from then on.
    EXPECT_EQ(palette().SliderTimer(), nullptr);
}

} // namespace

namespace {

// A click on the pass-through box, or on any control of the walk palette
// that is not a value box, leaves the keyboard focus where it was, so held
// arrow keys go on walking; the value boxes still take it for typing.
TEST_F(WalkPaletteSession, AClickOnAControlLeavesTheFocusWhereTheWalkKeysGo)
{
    QWidget *pane = window().drawAreaPicture(2);
    ASSERT_NE(pane, nullptr);
    pane->setFocus(Qt::OtherFocusReason);
    // A window remembers its focus widget even while it is not the active window, so this works
    // without real keyboard focus.
    ASSERT_EQ(window().focusWidget(), pane);

    auto *box = control<QCheckBox>(QStringLiteral("PollingChk"));
    ASSERT_NE(box, nullptr);
    const bool before = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_NE(box->isChecked(), before) << "the click still works the box";
    EXPECT_EQ(window().focusWidget(), pane);

    // A control made later by the program is held to the same rule.
    auto *later = new QCheckBox(page());
    // Polishing the box and running the pending events lets the rule reach it without the box
    // being shown.
    later->ensurePolished();
    QCoreApplication::processEvents();
    EXPECT_FALSE(later->focusPolicy() & Qt::ClickFocus);

    // Checked both ways: line edits must accept click focus and everything else must not. The bit
    // is tested because policies such as StrongFocus contain ClickFocus along with others.
    for (QWidget *w : page()->findChildren<QWidget *>()) {
        const bool valueBox = qobject_cast<QLineEdit *>(w) != nullptr;
        EXPECT_EQ((w->focusPolicy() & Qt::ClickFocus) != 0, valueBox) << qPrintable(w->objectName());
    }
    delete later;
}

} // namespace

// A window made narrower than the walk palette stops at the palette's width:
// the base on the left, the kind tabs and the right part all stay whole.
TEST_F(WalkPaletteSession, TheWindowIsNeverNarrowerThanTheWalkPalette)
{
    QWidget *base = control(QStringLiteral("WalkSubPalette(0)"));
    QWidget *right = control(QStringLiteral("WalkPalette"));
    ASSERT_TRUE(base && right);
    // The least width is the sum of the left base, the column of kind buttons, the right part and
    // 8 more pixels.
    const int least = base->width() + sora::PalettePanel::KindButtonWidth + right->width() + 8;
    EXPECT_EQ(window().minimumWidth(), least);
    window().show();
    // Asks for far less than the minimum, so the width that results shows whether the limit holds.
    window().resize(60, 400);
    ASSERT_TRUE(waitFor([this] { return window().width() >= 60; }));
    area().palette().Pal_ResizeWalkPalette();
    EXPECT_GE(window().width(), least);
    const QRect panel = window().palettePanel().rect();
    // The right part's corner is mapped into the panel's coordinates first, as its own geometry is
    // relative to its parent.
    EXPECT_TRUE(panel.contains(QRect(right->mapTo(&window().palettePanel(), QPoint()), right->size())))
        << "the right part stands within the palette panel";
    EXPECT_GE(right->mapTo(page(), QPoint()).x(), base->width()) << "and clear of the base";
}
