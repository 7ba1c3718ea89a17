/*
 * Turns the events of the tool bars into program actions. The constructor wires the bars' signals
 * to handlers, which translate an item number into a command name, sometimes with an index, and
 * pass it to run(). The list of views is the exception: the list, and the spin by way of the
 * list's handler, end in ApplyViewListEntry, which changes the view directly and then refreshes
 * the panes. Handlers read the program state at the moment of the click, so one button can run
 * different commands.
 */
#include "tool_bar_commands.h"
#include "core/start/palette_requests.h"
#include "core/start/program_numbers.h"

#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "views/fixed_views.h"
#include "qvi.h"
#include "core/start/view_requests.h"

#include <QObject>

namespace sora {

namespace {

constexpr int PerspectiveViewChangeUndo = 6;

} // namespace

// The lambdas look up m_hooks when a signal arrives, not while connecting, so a hook filled in
// later through hooks() still takes effect. Each bar is the context object of its own connections,
// so Qt drops them when that bar is destroyed.
ToolBarCommands::ToolBarCommands(ToolBars &bars, CommandRegistry &commands, ProgramContext &context,
                                 ToolBarCommandHooks hooks)
    : m_bars(bars)
    , m_commands(commands)
    , m_c(context)
    , m_hooks(std::move(hooks))
{
    ToolBar &main = m_bars.mainToolBar();
    QObject::connect(&main, &ToolBar::buttonClicked, &main, [this](int item) { MainToolBar_ButtonClick(item); });
    // The signal carries the entry number but not the pop-up's item number, so entries of any
    // pop-up on this bar would reach the same handler.
    QObject::connect(&main, &ToolBar::popupChosen, &main, [this](int entry) { MainToolBar_PopupClick(entry); });
    QObject::connect(&main, &ToolBar::listChanged, &main,
                     [this](int item, int index) { MainToolBar_ListChange(item, index); });
    QObject::connect(&main, &ToolBar::spinClicked, &main,
                     [this](int item, int direction) { MainToolBar_SpinClick(item, direction); });
    QObject::connect(&main, &ToolBar::pointerLeft, &main, [this] {
        if (m_hooks.resetPointer)
            m_hooks.resetPointer(true);
    });
    // The loop index is captured by value and becomes the barIndex by which ViewBar_ButtonClick
    // tells the bars apart.
    for (int i = 0; i < ToolBars::ViewBarCount; ++i) {
        ToolBar *bar = m_bars.viewBar(i);
        QObject::connect(bar, &ToolBar::buttonClicked, bar, [this, i](int item) { ViewBar_ButtonClick(i, item); });
        QObject::connect(bar, &ToolBar::pointerLeft, bar, [this] {
            if (m_hooks.resetPointer)
                m_hooks.resetPointer(false);
        });
    }
    ToolBar &modeling = m_bars.modelingToolBar();
    QObject::connect(&modeling, &ToolBar::buttonClicked, &modeling,
                     [this](int item) { ModelingToolBar_ButtonClick(item); });
    QObject::connect(&modeling, &ToolBar::pointerMoved, &modeling, [this] { ModelingToolBar_PointerMove(); });
}

void ToolBarCommands::run(const char *name, int index) { m_commands.run(commandId(QString::fromLatin1(name), index)); }

bool ToolBarCommands::editSelectionState() const
{
    const int state = m_c.g_ProgramState;
    return state == 1 || state == 2 || state == 4;
}

void ToolBarCommands::MainToolBar_ButtonClick(int item)
{
    using namespace MainBarItem;
    switch (item) {
    case Select: run(editSelectionState() ? "DeselectMenu" : "EditModeMenu"); break;
    case Undo: run(m_c.g_ProgramState == WalkThroughState ? "WalkUndoMenu" : "UndoMenu"); break;
    case Open: run("OpenMenu"); break;
    case Save: run("WriteMenu", 0); break;
    case Print: run("PrintPersMenu"); break;
    case FitAll: run("AllViewMenu", 0); break;
    case ZoomIn: run("BothViewChange", 1); break;
    case ZoomOut: run("BothViewChange", 2); break;
    case AlignToGrid: run("AlignToGridMenu"); break;
    case Grid: run("GridModeMenu"); break;
    case PerspectiveOnly: run("SplitBMenu", 0); break;
    case TwoPanes: run("SplitAMenu", 0); break;
    case FourPanes: run("SplitAMenu", 1); break;
    // Repeated clicks step through the modes 0, 2, 1, 0 ...
    case PartsDisplay: run("PartsDispModeSelect", (m_c.environment.g_PartsDispMode + 2) % 3); break;
    case ViewSetting:
        // Calling an empty std::function throws, hence the test before the call.
        if (m_hooks.ViewEasySet_Click)
            m_hooks.ViewEasySet_Click();
        break;
    case RegisterView: run("RegisterView"); break;
    case Measure: run("MeasureMenu"); break;
    case SendMail: run("SendMailMenu"); break;
    case Background: run("BackImageMenu"); break;
    case Light: run("LightMenu"); break;
    case HighQuality: run("RaytraceFileMenu"); break;
    default: break;
    }
}

void ToolBarCommands::MainToolBar_PopupClick(int entry)
{
    // Pop-up entries count from 1 but the command's index from 0: entry 3 runs index 2.
    if (entry >= 1 && entry <= 3)
        run("PartsDispModeSelect", entry - 1);
}

void ToolBarCommands::MainToolBar_ListChange(int item, int index)
{
    // The spin comes through here too, so a zero g_ControlEventsEnabled holds back its view change
    // as well.
    if (item == MainBarItem::ViewList && m_c.state.g_ControlEventsEnabled != 0)
        ApplyViewListEntry(index);
}

void ToolBarCommands::MainToolBar_SpinClick(int item, int direction)
{
    if (m_hooks.program().views().walkPlayback() || item != MainBarItem::ViewListSpin)
        return;
    ToolBar &main = m_bars.mainToolBar();
    const int current = main.listIndex(MainBarItem::ViewList);
    // -1 means no step. With 10 entries, a click towards the next at entry 9 leaves it at -1 and
    // the list does not wrap round.
    int next = -1;
    if (direction == -1 && current >= 1)
        next = current - 1;
    else if (direction == 1 && current < main.listCount(MainBarItem::ViewList) - 1)
        next = current + 1;
    if (next < 0)
        return;
    // Selecting raises no list event: the step applies the entry itself, once.
    main.selectListEntry(MainBarItem::ViewList, next);
    MainToolBar_ListChange(MainBarItem::ViewList, next);
}

void ToolBarCommands::ApplyViewListEntry(int index)
{
    // Entry 0 and indexes without a code stop here. The codes must therefore be in the same order
    // as the list, with a place kept for entry 0.
    if (index <= 0 || index >= int(m_viewListCodes.size()))
        return;
    // Read before either branch below changes the view.
    m_c.state.g_CurrentView.readFromEngine(0, 0);
    const int code = m_viewListCodes[std::size_t(index)];
    // Zero is a valid handle, so preset numbers start at 1: code 0 applies registered view 0, code
    // -3 calls for preset 3.
    if (code >= 0) {
        ApplyRegisteredView(code);
    } else {
        // The flag stays down only while the preset is applied; any nonzero value comes back as 1.
        const bool flagged = m_viewChangeFlag != 0;
        if (flagged)
            m_viewChangeFlag = 0;
        m_hooks.program().views().Mai_FixedViewChange(-code);
        if (flagged)
            m_viewChangeFlag = 1;
    }
    if (m_c.g_ProgramState == WalkThroughState) {
        if (Command *walkUndo = m_commands.find(QStringLiteral("WalkUndoMenu")))
            walkUndo->setEnabled(true);
    } else {
        // Set before SetProgramState is called below, so the pending undo kind is already in place
        // during that call.
        m_c.state.g_PendingUndoKind = PerspectiveViewChangeUndo;
        m_c.state.g_ToolBarSyncEnabled = 0;
        // The slider's enabling is read before the state is set again and put back afterwards.
        // Without the hook it counts as disabled.
        const bool tile = m_hooks.IsTileSliderEnabled && m_hooks.IsTileSliderEnabled();
        m_hooks.program().SetProgramState(m_c.g_ProgramState);
        m_hooks.program().palette().SetTileSliderEnabled(tile);
        m_c.state.g_ToolBarSyncEnabled = -1;
    }
    m_hooks.program().views().Mai_SetSlider();
    m_hooks.program().RefreshPanes();
}

void ToolBarCommands::ViewBar_ButtonClick(int barIndex, int item)
{
    const bool viewState = m_c.g_ProgramState == ViewState;
    const WorkingState &st = m_c.state;
    if (barIndex >= 0 && barIndex <= 2) {
        // Pressing the active view tool again goes back to edit mode.
        if (item == 0 || item == 1) {
            // Item 0 is mode 1 and item 1 is mode 2.
            const int mode = item + 1;
            // The mode alone is not enough: outside ViewState a matching g_OrthoViewMode still
            // starts the tool.
            if (viewState && st.g_OrthoViewMode == mode)
                run("EditModeMenu");
            else
                run("OrthogonalViewChange", mode);
        } else if (item == 2) {
            run("ViewTwoPointMenu");
        }
    } else if (barIndex == 3) {
        static const int modes[] = {1, 2, 4, 8};
        // Keeps the table lookup below within its four places.
        if (item < 0 || item > 3)
            return;
        const int mode = modes[item];
        // With g_ZoomMode at 1 or more, pressing the same tool runs the view change again instead
        // of leaving for edit mode.
        if (viewState && st.g_PerspectiveViewMode == mode && st.g_ZoomMode < 1)
            run("EditModeMenu");
        else
            run("PerspectiveViewChange", mode);
    } else if (barIndex == 4) {
        if (item == 0)
            run(editSelectionState() ? "DeselectMenu" : "EditModeMenu");
        else if (item == 1)
            run("AllViewMenu", 0);
    }
}

void ToolBarCommands::ModelingToolBar_PointerMove()
{
    if (m_hooks.resetPointer)
        m_hooks.resetPointer(false);
    m_hooks.program().views().forgetPanePointer();
}

// Items 1 and 2 create kinds 0 and 1, items 4 to 12 kinds 2 to 10. The -1 places for items 0 and 3
// only keep the table aligned, as both are handled before the lookup; numbers past the table run
// nothing.
void ToolBarCommands::ModelingToolBar_ButtonClick(int item)
{
    // Item 0 shows the navigation panel in this bar's place; 3 is the
    // wall-opening mode; the others arm the creation of a kind of shape.
    static const int kinds[] = {-1, 0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Comes before the item is examined, so a click on any button of this bar ends two-point mode.
    m_hooks.program().views().Viw_CancelTwoPointMode();
    if (item == 0) {
        if (m_hooks.ModelingNavigationButton)
            m_hooks.ModelingNavigationButton();
    } else if (item == 3)
        run("OpenWindowMode");
    else if (item > 0 && item < int(std::size(kinds)))
        run("ModelCreate", kinds[item]);
}

} // namespace sora
