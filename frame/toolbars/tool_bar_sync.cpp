/*
 * Carries the marks of menu commands over to the tool-bar buttons, and sets the marks of menu
 * entries that follow panes, files or engine modes. SyncToolBars writes in layers: enabled marks
 * first, pressed marks over them, and last the overrides for top-level menus that are off, so a
 * later layer wins. The methods that change menu entries, such as EnablePaneOutputMenus and
 * MarkCreateMenuEntry, do not touch the bars; their effect reaches the buttons at the next
 * SyncToolBars. Commands are found by id at each access, buttons by bar number, pane mode and pane
 * layout.
 */
#include "tool_bar_sync.h"
#include "core/start/program_numbers.h"

#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/layout/pane_splitter.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "qvi.h"
#include "core/start/part_requests.h"
#include "shapes/creation_kinds.h"
#include "core/start/view_requests.h"

namespace sora {

namespace {

constexpr int LockedState = 99;

template <typename R>
R answer(const std::function<R()> &f, R fallback) { return f ? f() : fallback; }

} // namespace

ToolBarSync::ToolBarSync(CommandRegistry &commands, ToolBars &bars, PaneSplitter &panes, ProgramContext &context,
                         ToolBarSyncInputs inputs)
    : m_commands(commands)
    , m_bars(bars)
    , m_panes(panes)
    , m_c(context)
    , m_inputs(std::move(inputs))
{
}

// An id the registry does not know counts as neither enabled nor checked, so its button ends up
// disabled; the setters below pass over such an id.
bool ToolBarSync::enabled(const QString &commandId) const
{
    const Command *c = m_commands.find(commandId);
    return c && c->isEnabled();
}

bool ToolBarSync::checked(const QString &commandId) const
{
    const Command *c = m_commands.find(commandId);
    return c && c->isChecked();
}

void ToolBarSync::setEnabled(const QString &commandId, bool on)
{
    if (Command *c = m_commands.find(commandId))
        c->setEnabled(on);
}

void ToolBarSync::setChecked(const QString &commandId, bool on)
{
    if (Command *c = m_commands.find(commandId))
        c->setChecked(on);
}

void ToolBarSync::setVisible(const QString &commandId, bool on)
{
    if (Command *c = m_commands.find(commandId))
        c->setVisible(on);
}

// Writes one of two states and so replaces a pressed mark; press() has to come after it. For bar 1
// only the orthogonal bar picked by the present pane mode and layout is written, so the bars need
// another sync after either changes.
void ToolBarSync::SyncToolButton(int bar, int item, bool on)
{
    if (ToolBar *target = m_bars.bar(bar, m_panes.paneMode(), m_c.environment.g_PaneLayout))
        target->setItemState(item, on ? ToolBar::Normal : ToolBar::Disabled);
}

void ToolBarSync::press(int bar, int item)
{
    if (ToolBar *target = m_bars.bar(bar, m_panes.paneMode(), m_c.environment.g_PaneLayout))
        target->setItemState(item, ToolBar::Pressed);
}

void ToolBarSync::copyEnabledMarks()
{
    using namespace MainBarItem;
    struct Row {
        int bar;
        int item;
        bool value;
    };
    // Some buttons need more than their own entry: Undo is on when either undo command is, Print
    // needs both print commands, and mail, background, light and high quality also need their
    // top-level menu.
    const Row rows[] = {
        {0, Select, enabled(commandId("EditModeMenu"))},
        {0, Undo, enabled(commandId("UndoMenu")) || enabled(commandId("WalkUndoMenu"))},
        {0, Open, enabled(commandId("InitMenu"))},
        {0, Save, enabled(commandId("WriteMenu", 0))},
        {0, Print, enabled(commandId("PrintPersMenu")) && enabled(commandId("PrintMenu"))},
        {0, ZoomIn, enabled(commandId("BothViewChange", 1))},
        {0, ZoomOut, enabled(commandId("BothViewChange", 2))},
        {0, FitAll, enabled(commandId("AllViewMenu", 0))},
        {0, AlignToGrid, enabled(commandId("AlignToGridMenu"))},
        {0, Grid, enabled(commandId("GridModeMenu"))},
        {0, PerspectiveOnly, enabled(commandId("SplitBMenu", 0))},
        {0, TwoPanes, enabled(commandId("SplitAMenu", 0))},
        {0, FourPanes, enabled(commandId("SplitAMenu", 1))},
        {0, PartsDisplay, enabled(commandId("PartsDispModeSelectMenu"))},
        {0, PartsDisplayPopup, enabled(commandId("PartsDispModeSelectMenu"))},
        {0, ViewSetting, enabled(commandId("ViewEasySetMenu"))},
        {0, RegisterView, enabled(commandId("RegisterView"))},
        {0, Measure, enabled(commandId("MeasureMenu"))},
        {0, SendMail, enabled(commandId("SendMailMenu")) && enabled(commandId("FileMenu"))},
        {0, Background, enabled(commandId("BackImageMenu")) && enabled(commandId("EnvironmentMenu"))},
        {0, Light, enabled(commandId("LightMenu")) && enabled(commandId("EnvironmentMenu"))},
        {0, HighQuality, enabled(commandId("RaytraceFileMenu")) && enabled(commandId("ToolMenu"))},
        {1, 0, enabled(commandId("OrthogonalViewChange", 1))},
        {1, 1, enabled(commandId("OrthogonalViewChange", 2))},
        {1, 2, enabled(commandId("ViewTwoPointMenu"))},
        {2, 0, enabled(commandId("PerspectiveViewChange", 1))},
        {2, 1, enabled(commandId("PerspectiveViewChange", 2))},
        {2, 2, enabled(commandId("PerspectiveViewChange", 4))},
        {2, 3, enabled(commandId("PerspectiveViewChange", 8))},
        {3, 0, enabled(commandId("EditModeMenu"))},
        {3, 1, enabled(commandId("AllViewMenu", 0))},
    };
    for (const Row &row : rows)
        SyncToolButton(row.bar, row.item, row.value);

    // The creation buttons follow the creation menu and their own entries;
    // the kind armed shows pressed.
    const bool create = enabled(commandId("ModelCreateMenu"));
    // The index is the creation kind, the value its button: kind 2 lands on item 4, because item 3
    // belongs to OpenWindowMode. A checked kind is pressed even if it was just disabled.
    const int createItems[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int kind = 0; kind < int(std::size(createItems)); ++kind) {
        SyncToolButton(4, createItems[kind], create && enabled(commandId("ModelCreate", kind)));
        if (checked(commandId("ModelCreate", kind)))
            press(4, createItems[kind]);
    }
    SyncToolButton(4, 3, enabled(commandId("OpenWindowMode")));
}

void ToolBarSync::copyPressedMarks()
{
    using namespace MainBarItem;
    // The view tools of bars 1 and 2 show pressed only while their command is also enabled. Rows
    // that use checked() alone press the button over a disabled state: a checked but disabled
    // GridModeMenu gives a pressed Grid button.
    const auto both = [this](const QString &commandId) { return checked(commandId) && enabled(commandId); };
    const std::pair<bool, std::pair<int, int>> rows[] = {
        {checked(commandId("OpenWindowMode")), {4, 3}},
        {checked(commandId("BothViewChange", 1)), {0, ZoomIn}},
        {checked(commandId("BothViewChange", 2)), {0, ZoomOut}},
        {checked(commandId("AlignToGridMenu")), {0, AlignToGrid}},
        {checked(commandId("GridModeMenu")), {0, Grid}},
        {checked(commandId("SplitBMenu", 0)), {0, PerspectiveOnly}},
        {checked(commandId("SplitAMenu", 0)), {0, TwoPanes}},
        {checked(commandId("SplitAMenu", 1)), {0, FourPanes}},
        {checked(commandId("EditModeMenu")), {0, Select}},
        {checked(commandId("EditModeMenu")), {3, 0}},
        {checked(commandId("UndoMenu")), {0, Undo}},
        {both(commandId("OrthogonalViewChange", 1)), {1, 0}},
        {both(commandId("OrthogonalViewChange", 2)), {1, 1}},
        {both(commandId("ViewTwoPointMenu")), {1, 2}},
        {both(commandId("PerspectiveViewChange", 1)), {2, 0}},
        {both(commandId("PerspectiveViewChange", 2)), {2, 1}},
        {both(commandId("PerspectiveViewChange", 4)), {2, 2}},
        {both(commandId("PerspectiveViewChange", 8)), {2, 3}},
        {checked(commandId("MeasureMenu")), {0, Measure}},
    };
    for (const auto &[condition, target] : rows)
        if (condition)
            press(target.first, target.second);
}

// Each block handles one top-level menu that is off, and later blocks win: with the Edit and View
// menus both off, Undo ends up disabled even in a walk-through.
void ToolBarSync::applyDisabledMenuOverrides()
{
    using namespace MainBarItem;
    const int state = m_c.g_ProgramState;
    if (!enabled(commandId("FileMenu")))
        for (int item : {Open, Save, Print, HighQuality})
            SyncToolButton(0, item, false);
    if (!enabled(commandId("EditMenu"))) {
        SyncToolButton(0, Select, false);
        SyncToolButton(3, 0, false);
        // An Edit menu that is off leaves Undo on for the walk-through's own undo command, and in
        // no other state.
        SyncToolButton(0, Undo, enabled(commandId("WalkUndoMenu")) && state == WalkThroughState);
        SyncToolButton(0, AlignToGrid, false);
        SyncToolButton(0, Grid, false);
        for (int item : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3})
            SyncToolButton(4, item, false);
    }
    if (!enabled(commandId("DispMenu")))
        for (int item : {PerspectiveOnly, TwoPanes, FourPanes})
            SyncToolButton(0, item, state != LockedState);
    if (!enabled(commandId("ViewMenu"))) {
        for (int item : {ZoomIn, ZoomOut, FitAll, Undo})
            SyncToolButton(0, item, false);
        for (int item : {0, 1, 2})
            SyncToolButton(1, item, false);
        // The perspective pane's bars lose their view tools too: with the
        // View menu off no view command may run from anywhere.
        for (int item : {0, 1, 2, 3})
            SyncToolButton(2, item, false);
        SyncToolButton(3, 1, false);
        // These two do not simply go off with the View menu: they stay on unless the state is 99
        // or walk playback is running.
        const bool views = state != LockedState && !m_inputs.program().views().walkPlayback();
        SyncToolButton(0, ViewList, views);
        SyncToolButton(0, RegisterView, views);
    }
    if (!enabled(commandId("EnvironmentMenu"))) {
        SyncToolButton(0, Measure, enabled(commandId("MeasureMenu")) && state != LockedState);
        SyncToolButton(0, ViewSetting, false);
    }
}

void ToolBarSync::SyncToolBars()
{
    // Zero while the first two layers are written, then -1 whatever it held before, so a caller
    // cannot keep it at zero across this call.
    qint16 &guard = m_c.state.g_ControlEventsEnabled;
    guard = 0;
    copyEnabledMarks();
    copyPressedMarks();
    guard = -1;
    if (m_inputs.setControlEnabled) {
        // Either StopRegister or ExitPlay keeps StopCmd on; RecCmd stays on during a recording
        // even when RegisterWalkThrough is disabled.
        m_inputs.setControlEnabled(QStringLiteral("StopCmd"), enabled(commandId("StopRegister")) || enabled(commandId("ExitPlay")));
        m_inputs.setControlEnabled(QStringLiteral("RecCmd"),
                                   m_inputs.program().views().walkRecording() || enabled(commandId("RegisterWalkThrough")));
    }
    applyDisabledMenuOverrides();
    if (m_inputs.setWalkButtonPictures)
        m_inputs.setWalkButtonPictures();
}

void ToolBarSync::ShowEditMenus(bool shown)
{
    const char *const group[] = {"EditMenu", "EnvMenu", "AlignToGridMenu", "ModelCreateDefaultMenu",
                                 "AllocateBaseSet", "PersAxisMenu", "InitMenu"};
    for (const char *name : group)
        setVisible(commandId(name), shown);
    setEnabled(commandId("ReadQrMenu"), shown);
    setEnabled(commandId("ReadDxfMenu"), shown);
    setVisible(commandId("ReadMenu"), shown);
    setVisible(commandId("CopyClipboardMenu"), shown);
    for (int i = 0; i < 3; ++i) {
        setVisible(commandId("WriteMenu", i), shown);
        setEnabled(commandId("PersAxisSetMenu", i), shown);
    }
    setVisible(commandId("ImagePrintMenu"), shown);
    for (const char *name : group)
        setEnabled(commandId(name), shown);
    for (const char *name : {"ReadQrMenu", "ReadDxfMenu", "ReadMenu", "CopyClipboardMenu"})
        setEnabled(commandId(name), shown);
    // This loop marks all three write entries alike; the test after it then takes entry 0 back, so
    // the two must keep this order.
    for (int i = 0; i < 3; ++i)
        setEnabled(commandId("WriteMenu", i), shown);
    // Save in place needs a file, and not while the parts window edits the hierarchy.
    if (m_c.state.g_CurrentFilePath.isEmpty() || m_inputs.program().partsWindowShown())
        setEnabled(commandId("WriteMenu", 0), false);
    setEnabled(commandId("ImagePrintMenu"), shown);
    // All four entries get the same mark here; EnablePaneOutputMenus, called afterwards, narrows
    // them to the visible panes.
    for (int i = 0; i < 4; ++i)
        setEnabled(commandId("CopyClipboard", i), shown);
}

// The pane number indexes the rectangles unchecked; callers pass 0 to 3. A pane of zero width or
// height counts as hidden.
bool ToolBarSync::paneVisible(int pane) const
{
    const QRect r = m_panes.placement().rects[std::size_t(pane)];
    return r.width() > 0 && r.height() > 0;
}

void ToolBarSync::EnablePaneOutputMenus()
{
    // Clipboard entries: 0 perspective, 1 top, 2 front, 3 side; each follows its pane.
    for (int i = 0; i < 4; ++i)
        setEnabled(commandId("CopyClipboard", i), false);
    const int layout = m_c.environment.g_PaneLayout;
    const auto follow = [this](int entry, int pane) { setEnabled(commandId("CopyClipboard", entry), paneVisible(pane)); };
    // Entry and pane numbers differ: panes 0 to 3 are front, side, top and perspective, so layout
    // 2 enables entry 1 from pane 2. Layouts 0 to 3 show one pane, 4 shows four, 5 the perspective
    // and top panes; other values leave every clipboard entry off.
    switch (layout) {
    case 0: follow(2, 0); break;
    case 1: follow(3, 1); break;
    case 2: follow(1, 2); break;
    case 3: follow(0, 3); break;
    case 4: follow(0, 3); follow(1, 2); follow(2, 0); follow(3, 1); break;
    case 5: follow(0, 3); follow(1, 2); break;
    default: break;
    }
    // Reads back the marks just set, so the print and image entries agree with the clipboard ones.
    // With layout 2 and pane 2 visible, CopyClipboard 1 turns on PrintOrthoMenu 0 and
    // ImageWriteMenu 1.
    for (int j = 0; j < 3; ++j) {
        const bool on = enabled(commandId("CopyClipboard", j + 1));
        setEnabled(commandId("PrintOrthoMenu", j), on);
        setEnabled(commandId("ImageWriteMenu", j + 1), on);
    }
    const bool perspective = paneVisible(3) && layout >= 3;
    setEnabled(commandId("PrintPersMenu"), perspective);
    setEnabled(commandId("ImageWriteMenu", 0), perspective);
    setEnabled(commandId("HomePageImageMenu"), perspective);
}

void ToolBarSync::MarkCreateMenuEntry(int shapeType)
{
    for (int i = 0; i <= 10; ++i)
        setChecked(commandId("ModelCreate", i), false);
    // An empty pluginMenuShow answers 0 and leaves entry 11 disabled.
    setEnabled(commandId("ModelCreate", 11), answer(m_inputs.pluginMenuShow, 0) != 0);
    // The entry of the kind that makes this shape type (the plug-in entry carries no mark).
    const int entry = CreateKindOfShapeType(shapeType);
    if (entry >= 0 && entry <= 10)
        setChecked(commandId("ModelCreate", entry), true);
}

void ToolBarSync::Mai_SetDisplayModeChecks()
{
    int mode = Qvi_GetGridMode();
    setChecked(commandId("AlignToGridMenu"), (mode & 1) != 0);
    setChecked(commandId("GridModeMenu"), (mode & 2) != 0);
    setChecked(commandId("GuideGridModeMenu"), (mode & 8) != 0);
    // 0xB keeps bits 1, 2 and 8 and drops all others, not just bit 4: mode 13 checks align and
    // guide grid, and 9 goes back to the engine.
    mode &= 0xB;
    Qvi_SetGridMode(mode);
    int shading = 0;
    Qvi_GetShadingMode(shading);
    setChecked(commandId("ShadingModeMenu"), shading == 1);
    setEnabled(commandId("TextureModeMenu"), shading == 1);
    int texture = 0;
    Qvi_GetTextureMode(texture);
    setChecked(commandId("TextureModeMenu"), texture == 1);
}

void ToolBarSync::EditMenu_Click()
{
    // Both indices must be set for the shape's lock to count; with a model alone, or nothing
    // selected, the mark tells the part's lock.
    const bool shape = m_c.state.g_SelectedModel != -1 && m_c.state.g_SelectedShape != -1;
    setChecked(commandId("LockMenu"),
               shape ? m_inputs.program().parts().isShapeLocked() : m_inputs.program().parts().isPartLocked());
}

void ToolBarSync::ShowWorkMenu_Click()
{
    // The check mark is the state that toggles, and m_hideWorkMenu is its inverse: checked gives
    // 0. setHideWorkMenu does not touch the mark, so a caller that sets the value must set the
    // mark as well, or the next click starts from the old one.
    const bool nowChecked = !checked(commandId("ShowWorkMenu"));
    setChecked(commandId("ShowWorkMenu"), nowChecked);
    m_hideWorkMenu = nowChecked ? 0 : 1;
}

} // namespace sora
