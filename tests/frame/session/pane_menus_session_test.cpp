// The drawing panes' pop-up menu and the display and placement switches in
// the running program: the version a right click opens after what the left
// click picked, entries that run their commands only while those are usable,
// the switches' effect on the engine, the panes, their check marks and the
// settings, and what a restart brings back.

#include "running_session.h"

#include "core/basics/fatal_error.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menus.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "parts/level.h"
#include "parts/level_switches.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

/// One entry of the pop-up as the user sees it.
struct Shown {
    QString caption; ///< "-" for a separator
    bool enabled = true;
    bool checked = false;
};

// The pop-up expected when no selection is to be acted on: 15 rows counting the two separators.
// The text is compared whole, so leading spaces, full-width characters and the "&" shortcut marks
// all count.
const QStringList kPasteAndCreate = {
    "貼り付け(&P)", "-", "形状入力－床／天井(&O)",
    "               壁(&1)", "               屋根(&2)", "               球体(&3)", "               直方体(&4)",
    "               円柱／円錐(&5)", "               角柱／角錐(&6)", "               輪(&7)",
    "               回転体(&8)", "               押し出し(&9)", "               掃引体(&A)", "-",
    "このメニューを閉じる(&X)",
};

// Builds the pop-up expected for a selection. A part gets the favourites row and one more
// separator, which makes 19 rows against 17 for a shape. Both versions share the first 16 rows, so
// the row numbers used further down (3 for paste, 4 for delete, 9 for the lock) hold for either.
QStringList selectionVersion(bool part)
{
    // The continuation rows carry no words of their own for the command, just 34 blanks that put
    // them under the direction part of the row above. The width is part of the expected caption.
    const QString align(34, QLatin1Char(' '));
    QStringList r = {"切り取り(&X)", "コピー(&C)", "貼り付け(&P)", "削除(&A)", "-", "プロパティ(&E)...",
                     "テクスチャ設定(&T)...", "色設定(&M)...", "ロック(&L)", "壁や他の物に沿わせる(&O)－奥へ(Ｙ軸＋)",
                     align + "手前へ(Ｙ軸－)", align + "右へ(Ｘ軸＋)", align + "左へ(Ｘ軸－)",
                     align + "上へ(Ｚ軸＋)", align + "下へ(Ｚ軸－)", "-"};
    if (part)
        r << "お気に入りに登録(&R)..." << "-";
    r << "このメニューを閉じる(&X)";
    return r;
}

} // namespace

class PaneMenusSession : public RunningSession {
protected:
    /// A part under the root whose group holds one 1000 mm cube at the origin.
    struct Cube {
        int part, model, shape;
    };
    // Needs a started session, because it builds directly in the engine. Each call makes a new
    // part, so calling it twice leaves two cubes at the same place.
    static Cube cube()
    {
        // Braced initialisers run from left to right, so the part exists before the model. The
        // shape stays -1 until the model has been added to the part and can be filled.
        Cube c{Qvi_CreateChildParts(0), Qvi_CreateModel(), -1};
        Qvi_AddModel(c.part, c.model);
        c.shape = Qvi_CreateShape(c.model, 2);
        // The empty braces zero the position and rotation, which centres the tests on one known
        // point: origin() then gives a pixel where a click meets the cube.
        Vector3 at{}, rot{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(c.model, c.shape, at, rot, size);
        return c;
    }

    sora::CommandRegistry &commands() { return window().commands(); }
    // The tests use the result without a null check, so the id must name a registered command.
    sora::Command *command(const QString &id) { return commands().find(id); }

    /// Where the origin shows in `pane`.
    static QPointF origin(int pane)
    {
        // An EXPECT is used for the return code because an ASSERT cannot leave a function that
        // returns a value. After a failure the caller goes on with whatever x and y hold, but the
        // test is already marked as failed.
        int x = 0, y = 0;
        Vector3 centre{0, 0, 0};
        EXPECT_EQ(Qvi_GetPosInWindow(pane, centre, x, y), 0);
        return QPointF(x, y);
    }

    // Emits the surface's own press and release signals instead of sending mouse events to the
    // widget, so the coordinates reach the connected handlers as given. Both carry the same point,
    // so the pair is a click and not a drag.
    void click(int pane, int button, QPointF at)
    {
        sora::PaneSurface *surface = window().drawAreaPicture(pane);
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_NE(surface, nullptr);
        emit surface->mousePressed(pane, button, 0, float(at.x()), float(at.y()));
        emit surface->mouseReleased(pane, button, 0, float(at.x()), float(at.y()));
    }

    /// Releases the right button at `at` in `pane` and reads the pop-up
    /// while it is open; then chooses entry `choose` (1 to 26) with the left
    /// button, as the user does, or closes the menu without a choice.
    /// Nothing when no pop-up opened.
    std::optional<std::vector<Shown>> popUp(int pane, QPointF at, int choose = 0)
    {
        std::optional<std::vector<Shown>> shown;
        // Queued before the click because an open menu may keep the click from returning until it
        // closes; the callback then runs inside the menu's event loop. It captures locals by
        // reference, so it has to be finished before popUp() returns.
        QTimer::singleShot(0, qApp, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            EXPECT_EQ(menu, window().menus().demandMenu());
            // Engages the result before any row is added, so an open menu without visible rows
            // still differs from no menu at all.
            shown.emplace();
            // Hidden actions are skipped, so the positions in the result count visible rows from 0
            // while entries count from 1. Delete, for instance, is entry 4 and row [3]. The rows
            // are read before anything is chosen and show the menu as it opened.
            for (const QAction *a : menu->actions())
                if (a->isVisible())
                    shown->push_back({a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled(), a->isChecked()});
            const sora::Command *entry = commands().find(QStringLiteral("DemandMenuEntry"), choose);
            if (choose > 0 && entry) {
                // A real click in the middle of the row goes through the menu's own handling, so a
                // greyed row or a separator refuses it just as it does for the user.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry->action()).center());
                // Lets the menu finish closing and the chosen command run before the visibility
                // test below.
                QCoreApplication::processEvents();
            }
            // QMenu stays open after a click on a separator or a disabled row. It has to be closed
            // here, or the click that opened it might never return.
            if (menu->isVisible())
                menu->close();
        });
        click(pane, sora::PaneInput::RightButton, at);
        QCoreApplication::processEvents(); // a timer that found no menu is done with
        return shown;
    }

    /// The captions one a line, for readable comparisons.
    static std::string captions(const std::vector<Shown> &shown)
    {
        QStringList r;
        for (const Shown &s : shown)
            r << s.caption;
        return lines(r);
    }
    // A std::string lets a failed comparison print the captions as readable text, with a line by
    // line difference.
    static std::string lines(const QStringList &captions) { return captions.join(QLatin1Char('\n')).toStdString(); }

    /// An orthographic pane the layout shows.
    int shownOrthoPane()
    {
        // Panes 0 to 2 are the orthographic ones, and the first visible one is taken. The 0
        // returned after a failure merely keeps the caller's pane index valid.
        for (int pane = 0; pane < 3; ++pane)
            if (window().drawAreaPicture(pane)->isVisible())
                return pane;
        ADD_FAILURE() << "no orthographic pane is shown";
        return 0;
    }

    /// Ends this run as the user does and starts the program again with
    /// the settings the run left.
    void restart()
    {
        endSession();
        // The global pointer is cleared first because the assignment below destroys the old
        // context. Command and surface pointers taken before a restart belong to the ended session
        // and must be looked up again.
        sora::setProgram(nullptr);
        context = std::make_unique<sora::ProgramContext>();
        sora::setProgram(context.get());
        ASSERT_TRUE(start());
    }

    static int shadingMode()
    {
        // The start value of -1 is neither of the switch's two values, so a call that leaves it
        // untouched cannot pass for "off".
        int mode = -1;
        Qvi_GetShadingMode(mode);
        return mode;
    }
    static int textureMode()
    {
        int mode = -1;
        Qvi_GetTextureMode(mode);
        return mode;
    }
    int partsDispModeChecked()
    {
        // Gives the index of the one checked entry, -1 when none is checked and -2 when several
        // are. With entries 0 and 1 checked, the value goes from -1 to 0 to -2, and it stays -2
        // even if entry 2 is checked as well.
        int checked = -1;
        for (int i = 0; i < 3; ++i)
            if (command(sora::commandId(QStringLiteral("PartsDispModeSelect"), i))->isChecked())
                checked = checked == -1 ? i : -2;
        return checked;
    }
};

// ---- the pop-up menu

TEST_F(PaneMenusSession, ARightClickOpensTheVersionOfWhatTheLeftClickPicked)
{
    ASSERT_TRUE(start());
    const Cube c = cube();
    const int pane = shownOrthoPane();
    struct Row {
        const char *name;
        int level;      ///< the editing level: the root or the cube's part
        bool onTheCube; ///< the left click hits the cube, else empty ground
        int state;      ///< the program state the click leaves
        QStringList version;
    };
    // The same click on the cube picks the whole part at the root level and the shape inside it at
    // the part's own level. The state the click leaves, 2 or 4, tells the two apart.
    const Row rows[] = {
        {"a part", 0, true, 2, selectionVersion(true)},
        {"empty ground", 0, false, 1, kPasteAndCreate},
        {"a shape of the level's part", c.part, true, 4, selectionVersion(false)},
        {"empty ground inside the part", c.part, false, 1, kPasteAndCreate},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Level, selection and mode are set anew for every row, because all rows share one session
        // and would otherwise start from the previous row's pick.
        ASSERT_TRUE(session->drawingArea().level().Mai_DispSelectLevel(row.level, true));
        ASSERT_TRUE(commands().run(QStringLiteral("DeselectMenu")));
        ASSERT_TRUE(commands().run(QStringLiteral("EditModeMenu")));
        // The point (3, 3) lies in the pane's corner, away from the cube at the origin.
        const QPointF at = row.onTheCube ? origin(pane) : QPointF(3, 3);
        click(pane, sora::PaneInput::LeftButton, at);
        // Checked before the pop-up opens, so that a wrong pick is reported apart from a wrong
        // menu.
        EXPECT_EQ(context->g_ProgramState, row.state);
        const auto shown = popUp(pane, at);
        ASSERT_TRUE(shown.has_value()) << "no pop-up menu opened";
        EXPECT_EQ(captions(*shown), lines(row.version));
    }
}

TEST_F(PaneMenusSession, TheProgramStateDecidesWhetherAndWhichMenuOpens)
{
    ASSERT_TRUE(start());
    const Cube c = cube();
    struct Row {
        const char *name;
        int state;
        bool part, shape; ///< selected
        std::optional<QStringList> version;
    };
    // The state and the selection are combined here without clicking. State 12 shows that both
    // matter: with a part alone it gives the paste and create version, while state 0 with the same
    // part gives the part version. A nullopt means that no menu may open.
    const Row rows[] = {
        {"view state, a part", 0, true, false, selectionVersion(true)},
        {"view state, a shape", 0, true, true, selectionVersion(false)},
        {"view state, nothing", 0, false, false, kPasteAndCreate},
        {"creation armed, a part only", 12, true, false, kPasteAndCreate},
        {"creation armed, a shape", 12, true, true, selectionVersion(false)},
        {"measuring", 19, false, false, std::nullopt},
        {"view editing", 7, false, false, std::nullopt},
        {"part property dialog", 3, true, false, std::nullopt}, // the mouse opens nothing there
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // An id of -1 stands for nothing selected. Model and shape are set together, since a shape
        // is named by both.
        context->state.g_SelectedParts = row.part ? c.part : -1;
        context->state.g_SelectedModel = row.shape ? c.model : -1;
        context->state.g_SelectedShape = row.shape ? c.shape : -1;
        context->g_ProgramState = row.state;
        // The click falls on empty ground, so the version has to come from the fields set above
        // and not from what lies under the pointer.
        const auto shown = popUp(0, QPointF(3, 3));
        // Compares whether a menu opened before its captions are read; a row that expects none is
        // done here.
        ASSERT_EQ(shown.has_value(), row.version.has_value());
        if (shown) {
            EXPECT_EQ(captions(*shown), lines(*row.version));
        }
    }
}

TEST_F(PaneMenusSession, AnEntryRunsItsCommandOnlyWhileThatIsUsable)
{
    ASSERT_TRUE(start());
    const int pane = shownOrthoPane();
    ASSERT_TRUE(commands().run(QStringLiteral("EditModeMenu")));

    // "削除(&A)" of the part version deletes the part, as the Edit menu's Delete does.
    Cube c = cube();
    click(pane, sora::PaneInput::LeftButton, origin(pane));
    ASSERT_EQ(context->state.g_SelectedParts, c.part);
    auto shown = popUp(pane, origin(pane), 4);
    ASSERT_TRUE(shown);
    EXPECT_TRUE((*shown)[3].enabled);
    QString name;
    // The engine's return code serves as the test for existence: non-zero once the part is gone, 0
    // while it is there, as further down.
    EXPECT_NE(Qvi_GetPartsName(c.part, name), 0) << "the part is gone";
    EXPECT_EQ(context->state.g_SelectedParts, -1);

    // A command that nobody handles greys its entry, and the entry does nothing.
    c = cube();
    // The first cube has been deleted, so the click at the same point can pick the new one.
    click(pane, sora::PaneInput::LeftButton, origin(pane));
    ASSERT_EQ(context->state.g_SelectedParts, c.part);
    // The handler stays removed for the rest of this test, so no later step may rely on Delete.
    commands().removeHandler(QStringLiteral("DeleteMenu"));
    shown = popUp(pane, origin(pane), 4);
    ASSERT_TRUE(shown);
    EXPECT_FALSE((*shown)[3].enabled);
    // The part is selected once more so that Delete would have something to act on. Running the
    // entry directly then bypasses the greyed row and shows that the entry itself holds back,
    // although the run still reports success.
    session->drawingArea().selection().selectPart(c.part, true);
    ASSERT_TRUE(commands().run(QStringLiteral("DemandMenuEntry(4)")));
    EXPECT_EQ(Qvi_GetPartsName(c.part, name), 0) << "the part is still there";

    // A disabled command greys its entry: nothing was cut or copied, so no paste.
    ASSERT_FALSE(command(QStringLiteral("PasteMenu"))->isEnabled());
    shown = popUp(pane, origin(pane));
    ASSERT_TRUE(shown);
    EXPECT_FALSE((*shown)[2].enabled);
    // Copy through the menu; then the paste entry is usable.
    shown = popUp(pane, origin(pane), 2);
    ASSERT_TRUE(command(QStringLiteral("PasteMenu"))->isEnabled());
    // The menu has to be opened again, because the rows read above date from before the copy.
    shown = popUp(pane, origin(pane));
    EXPECT_TRUE((*shown)[2].enabled);

    // Closing does nothing, and so does the separator.
    const int parts = Qvi_GetChildPartsNum(0);
    // Entry 5 is the separator below Delete, and 19 is the closing entry, the last row of the part
    // version.
    for (int entry : {5, 19}) {
        SCOPED_TRACE(entry);
        popUp(pane, origin(pane), entry);
        EXPECT_EQ(Qvi_GetChildPartsNum(0), parts);
        EXPECT_EQ(context->state.g_SelectedParts, c.part);
    }
}

TEST_F(PaneMenusSession, OpeningOnTheSelectionShowsItsLockInTheMenuAndTheEditMenu)
{
    ASSERT_TRUE(start());
    const Cube c = cube();
    ASSERT_TRUE(commands().run(QStringLiteral("EditModeMenu")));
    const int pane = shownOrthoPane();
    click(pane, sora::PaneInput::LeftButton, origin(pane));
    ASSERT_EQ(context->state.g_SelectedParts, c.part);
    sora::PartSwitches &switches = session->drawingArea().partSwitches();
    // Covers both directions of the change and ends locked, which the unlocking step after the
    // loop depends on.
    for (bool locked : {true, false, true}) {
        SCOPED_TRACE(locked);
        // Set through the part's switch and not through the Lock command, so the two marks read
        // below have to follow the part and not the last use of the command.
        switches.Prt_SetPartLock(locked ? 1 : 0);
        const auto shown = popUp(pane, origin(pane));
        ASSERT_TRUE(shown);
        EXPECT_EQ((*shown)[8].checked, locked);
        EXPECT_EQ(command(QStringLiteral("LockMenu"))->isChecked(), locked);
    }
    // Its entry runs the Edit menu's lock command: the part is unlocked again.
    popUp(pane, origin(pane), 9);
    EXPECT_EQ(switches.Prt_IsPartLocked(), 0);
}

// ---- display and placement switches

TEST_F(PaneMenusSession, EachSwitchActsOnTheEngineItsCheckAndTheStoredValue)
{
    ASSERT_TRUE(start());
    struct Row {
        const char *command;
        // Left empty when the row starts from what the row before it left.
        std::function<void()> before;
        std::function<int()> value; ///< the switch's value afterwards
        int expected;
        const char *check;          ///< the command carrying the check mark
        bool checked;
        const char *stored;         ///< the Environment value written, if any
        int storedValue;
    };
    const auto grid = [] { return Qvi_GetGridMode(); };
    // The inner lambda copies the mode, because the parameter is gone by the time the row runs.
    const auto gridFrom = [](int mode) { return [mode] { Qvi_SetGridMode(mode); }; };
    // The rows run in order in one session, and the pairs rely on it: the first ShadingModeMenu
    // switches off, the second on again. The grid rows set their own start. Bits 2 and 8 make up
    // the grid switch, so 15 goes to 1 and 4 goes to 10; the guide grid switch flips 8 alone, so
    // 15 goes to 3 and 7 goes to 11. Bit 4 is dropped in all four.
    const Row rows[] = {
        {"ShadingModeMenu", {}, shadingMode, 0, "ShadingModeMenu", false, nullptr, 0},
        {"ShadingModeMenu", {}, shadingMode, 1, "ShadingModeMenu", true, nullptr, 0},
        {"TextureModeMenu", {}, textureMode, 0, "TextureModeMenu", false, nullptr, 0},
        {"TextureModeMenu", {}, textureMode, 1, "TextureModeMenu", true, nullptr, 0},
        // Grid off clears the grid and guide grid bits and keeps snapping;
        // no stored mode carries bit 4.
        {"GridModeMenu", gridFrom(15), grid, 1, "GridModeMenu", false, "GridMode", 1},
        {"GridModeMenu", gridFrom(4), grid, 10, "GridModeMenu", true, "GridMode", 10},
        {"GuideGridModeMenu", gridFrom(15), grid, 3, "GuideGridModeMenu", false, "GridMode", 3},
        {"GuideGridModeMenu", gridFrom(7), grid, 11, "GuideGridModeMenu", true, "GridMode", 11},
        {"GravityMenu", {}, [this] { return int(context->environment.g_GravityMode); }, -1, "GravityMenu", true,
         "GravityMode", -1},
        {"GravityMenu", {}, [this] { return int(context->environment.g_GravityMode); }, 0, "GravityMenu", false,
         "GravityMode", 0},
        {"PartsDispModeSelect(1)", {}, [] { return Qvi_GetPartsDispMode(); }, 1, "PartsDispModeSelect(1)", true,
         nullptr, 0},
        {"PartsDispModeSelect(0)", {}, [this] { return context->environment.g_PartsDispMode; }, 0,
         "PartsDispModeSelect(0)", true, nullptr, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.command << " -> " << row.expected);
        // An empty std::function tests false; calling it would throw.
        if (row.before)
            row.before();
        ASSERT_TRUE(commands().run(QString::fromLatin1(row.command)));
        EXPECT_EQ(row.value(), row.expected);
        EXPECT_EQ(command(QString::fromLatin1(row.check))->isChecked(), row.checked);
        if (row.stored) {
            EXPECT_EQ(userInt("Environment", row.stored), row.storedValue);
        }
    }
    // The last row chose mode 0. The helper gives 0 only if that entry alone is checked, so a mark
    // left behind on entry 1 would show up as -2.
    EXPECT_EQ(partsDispModeChecked(), 0) << "one hidden-level entry carries the mark";
    // The last row read the environment's copy, so the engine's own value is compared here.
    EXPECT_EQ(Qvi_GetPartsDispMode(), 0);
}

TEST_F(PaneMenusSession, ShadingOffGreysTheTextureSwitchButKeepsItsState)
{
    ASSERT_TRUE(start());
    sora::Command *texture = command(QStringLiteral("TextureModeMenu"));
    // Textures go off first, so that the final check can tell a kept state from one reset to on.
    ASSERT_TRUE(commands().run(QStringLiteral("TextureModeMenu"))); // textures off
    ASSERT_TRUE(commands().run(QStringLiteral("ShadingModeMenu"))); // shading off
    EXPECT_FALSE(texture->isEnabled());
    EXPECT_FALSE(texture->isChecked());
    EXPECT_EQ(textureMode(), 0);
    ASSERT_TRUE(commands().run(QStringLiteral("ShadingModeMenu"))); // shading on
    EXPECT_TRUE(texture->isEnabled());
    EXPECT_EQ(textureMode(), 0) << "the texture switch kept its own state";
}

TEST_F(PaneMenusSession, TheGridCommandAndItsButtonGoTogether)
{
    ASSERT_TRUE(start());
    sora::ToolBar &bar = window().toolBars().mainToolBar();
    // The starting state is read and not assumed, and two runs cover both directions. If the grid
    // starts on, the button goes to Normal and then back to Pressed.
    const bool on = command(QStringLiteral("GridModeMenu"))->isChecked();
    ASSERT_TRUE(commands().run(QStringLiteral("GridModeMenu")));
    EXPECT_EQ(bar.itemState(sora::MainBarItem::Grid), on ? sora::ToolBar::Normal : sora::ToolBar::Pressed);
    ASSERT_TRUE(commands().run(QStringLiteral("GridModeMenu")));
    EXPECT_EQ(bar.itemState(sora::MainBarItem::Grid), on ? sora::ToolBar::Pressed : sora::ToolBar::Normal);
}

TEST_F(PaneMenusSession, SwitchesRedrawThePanesTheyChange)
{
    ASSERT_TRUE(start());
    cube();
    struct Row {
        const char *command;
        int pane;
    };
    // Shading, textures and the hidden-level mode are watched in pane 3, the grid in an
    // orthographic pane that the layout shows.
    const Row rows[] = {
        {"ShadingModeMenu", 3}, {"TextureModeMenu", 3}, {"GridModeMenu", shownOrthoPane()},
        {"PartsDispModeSelect(1)", 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.command);
        sora::PaneSurface *surface = window().drawAreaPicture(row.pane);
        // The first drawing must be over before the count is taken; otherwise a late first paint
        // would pass for the redraw the command causes.
        ASSERT_TRUE(waitFor([&] { return surface->sceneRenderCount() > 0; })) << "the pane is shown";
        QCoreApplication::processEvents();
        const int before = surface->sceneRenderCount();
        ASSERT_TRUE(commands().run(QString::fromLatin1(row.command)));
        // The redraw may arrive later through the event loop, hence the wait. Any higher count
        // passes, so extra redraws do no harm.
        EXPECT_TRUE(waitFor([&] { return surface->sceneRenderCount() > before; }));
    }
}

TEST_F(PaneMenusSession, TheGridAndGravityAndTheHiddenLevelModeComeBackAfterARestart)
{
    ASSERT_TRUE(start());
    // The commands below toggle, so what is expected after the restart holds only from these
    // starting values. Mode 1, chosen below, also differs from the starting 2, so falling back to
    // the default would be noticed.
    ASSERT_TRUE(command(QStringLiteral("GridModeMenu"))->isChecked()) << "a first run shows the grid";
    ASSERT_FALSE(command(QStringLiteral("GravityMenu"))->isChecked());
    ASSERT_EQ(partsDispModeChecked(), 2);
    ASSERT_TRUE(commands().run(QStringLiteral("GridModeMenu")));
    ASSERT_TRUE(commands().run(QStringLiteral("GravityMenu")));
    ASSERT_TRUE(commands().run(QStringLiteral("PartsDispModeSelect(1)")));
    ASSERT_TRUE(commands().run(QStringLiteral("ShadingModeMenu")));

    restart();
    EXPECT_FALSE(command(QStringLiteral("GridModeMenu"))->isChecked());
    // 10 is 2 + 8, the two bits the grid switch governs. The snapping bit is left out of the
    // comparison.
    EXPECT_EQ(Qvi_GetGridMode() & 10, 0);
    EXPECT_TRUE(command(QStringLiteral("GravityMenu"))->isChecked());
    EXPECT_EQ(context->environment.g_GravityMode, -1);
    EXPECT_EQ(partsDispModeChecked(), 1);
    EXPECT_EQ(Qvi_GetPartsDispMode(), 1);
    EXPECT_EQ(context->environment.g_PartsDispMode, 1);

    // And back: each stored value follows the last switch.
    ASSERT_TRUE(commands().run(QStringLiteral("GridModeMenu")));
    ASSERT_TRUE(commands().run(QStringLiteral("GravityMenu")));
    ASSERT_TRUE(commands().run(QStringLiteral("PartsDispModeSelect(0)")));
    restart();
    EXPECT_TRUE(command(QStringLiteral("GridModeMenu"))->isChecked());
    // Both bits have to be back: a mode of 3 would give 2 here and fail.
    EXPECT_EQ(Qvi_GetGridMode() & 10, 10);
    EXPECT_FALSE(command(QStringLiteral("GravityMenu"))->isChecked());
    EXPECT_EQ(context->environment.g_GravityMode, 0);
    EXPECT_EQ(partsDispModeChecked(), 0);
}

TEST_F(PaneMenusSession, AnyNonZeroStoredGravityStartsWithGravityOn)
{
    // Has to be written before start() so that the session finds it when it comes up. The switch
    // itself writes -1 for on, so 1 is a value it does not produce.
    setUserInt("Environment", "GravityMode", 1);
    ASSERT_TRUE(start());
    EXPECT_TRUE(command(QStringLiteral("GravityMenu"))->isChecked());
    ASSERT_TRUE(commands().run(QStringLiteral("GravityMenu")));
    // Switching off has to store a plain 0. Inverting the bits of 1 would give -2, which is not
    // zero and would count as on at the next start.
    EXPECT_EQ(userInt("Environment", "GravityMode"), 0);
}

// The display toggle of the selected part flips that part's own switch,
// whichever part the mark was last set for.
TEST_F(PaneMenusSession, TheDisplayToggleFlipsTheSelectedPartsOwnSwitch)
{
    ASSERT_TRUE(start());
    const Cube shown = cube();
    const Cube hidden = cube();
    // Set directly in the engine while the part is not selected, so the menu mark has had no
    // selection to learn it from.
    Qvi_SetPartsDisp(hidden.part, 0);
    sora::Selection &selection = session->drawingArea().selection();
    sora::Command *toggle = command(QStringLiteral("SetTransparentToPartsMenu"));
    const auto displayed = [](int part) {
        int d = -1;
        Qvi_GetPartsDisp(part, d);
        return d;
    };

    // Selected by id, because both cubes fill the same space and a click could not choose between
    // them.
    selection.selectPart(shown.part, true);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked()) << "the mark shows the part's switch";
    // Cleared because creating the parts may have set it; the 1 expected below then comes from the
    // toggle.
    context->state.g_DocumentModified = 0;
    ASSERT_TRUE(commands().run(toggle->id()));
    EXPECT_EQ(displayed(shown.part), 0) << "the first use hides a shown part";
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_TRUE(window().windowTitle().contains(QStringLiteral("（変更）"))) << window().windowTitle().toStdString();

    selection.selectPart(hidden.part, true);
    EXPECT_FALSE(toggle->isChecked()) << "the mark follows the selection";
    ASSERT_TRUE(commands().run(toggle->id()));
    EXPECT_EQ(displayed(hidden.part), 1) << "a hidden part is shown, whatever the mark said before";
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(displayed(shown.part), 0) << "the other part keeps its switch";

    ASSERT_TRUE(commands().run(QStringLiteral("DeselectMenu")));
    EXPECT_FALSE(toggle->isChecked());
    // With nothing selected the command still runs but must change neither part. One part is
    // hidden and the other shown, so a flip of either would be seen.
    ASSERT_TRUE(commands().run(toggle->id()));
    EXPECT_EQ(displayed(shown.part), 0);
    EXPECT_EQ(displayed(hidden.part), 1);
}
