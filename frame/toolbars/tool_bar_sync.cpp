#include "tool_bar_sync.h"

#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/layout/pane_splitter.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "qvi.h"
#include "shapes/creation_kinds.h"

namespace sora {

namespace {

constexpr int WalkThroughState = 15;
constexpr int LockedState = 99;

QString id(const char *name, int index = -1) { return commandId(QString::fromLatin1(name), index); }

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
    const Row rows[] = {
        {0, Select, enabled(id("EditModeMenu"))},
        {0, Undo, enabled(id("UndoMenu")) || enabled(id("WalkUndoMenu"))},
        {0, Open, enabled(id("InitMenu"))},
        {0, Save, enabled(id("WriteMenu", 0))},
        {0, Print, enabled(id("PrintPersMenu")) && enabled(id("PrintMenu"))},
        {0, ZoomIn, enabled(id("BothViewChange", 1))},
        {0, ZoomOut, enabled(id("BothViewChange", 2))},
        {0, FitAll, enabled(id("AllViewMenu", 0))},
        {0, AlignToGrid, enabled(id("AlignToGridMenu"))},
        {0, Grid, enabled(id("GridModeMenu"))},
        {0, PerspectiveOnly, enabled(id("SplitBMenu", 0))},
        {0, TwoPanes, enabled(id("SplitAMenu", 0))},
        {0, FourPanes, enabled(id("SplitAMenu", 1))},
        {0, PartsDisplay, enabled(id("PartsDispModeSelectMenu"))},
        {0, PartsDisplayPopup, enabled(id("PartsDispModeSelectMenu"))},
        {0, ViewSetting, enabled(id("ViewEasySetMenu"))},
        {0, RegisterView, enabled(id("RegisterView"))},
        {0, Measure, enabled(id("MeasureMenu"))},
        {0, SendMail, enabled(id("SendMailMenu")) && enabled(id("FileMenu"))},
        {0, Background, enabled(id("BackImageMenu")) && enabled(id("EnvironmentMenu"))},
        {0, Light, enabled(id("LightMenu")) && enabled(id("EnvironmentMenu"))},
        {0, HighQuality, enabled(id("RaytraceFileMenu")) && enabled(id("ToolMenu"))},
        {1, 0, enabled(id("OrthogonalViewChange", 1))},
        {1, 1, enabled(id("OrthogonalViewChange", 2))},
        {1, 2, enabled(id("ViewTwoPointMenu"))},
        {2, 0, enabled(id("PerspectiveViewChange", 1))},
        {2, 1, enabled(id("PerspectiveViewChange", 2))},
        {2, 2, enabled(id("PerspectiveViewChange", 4))},
        {2, 3, enabled(id("PerspectiveViewChange", 8))},
        {3, 0, enabled(id("EditModeMenu"))},
        {3, 1, enabled(id("AllViewMenu", 0))},
    };
    for (const Row &row : rows)
        SyncToolButton(row.bar, row.item, row.value);

    // The creation buttons follow the creation menu and their own entries;
    // the kind armed shows pressed.
    const bool create = enabled(id("ModelCreateMenu"));
    const int createItems[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int kind = 0; kind < int(std::size(createItems)); ++kind) {
        SyncToolButton(4, createItems[kind], create && enabled(id("ModelCreate", kind)));
        if (checked(id("ModelCreate", kind)))
            press(4, createItems[kind]);
    }
    SyncToolButton(4, 3, enabled(id("OpenWindowMode")));
}

void ToolBarSync::copyPressedMarks()
{
    using namespace MainBarItem;
    const auto both = [this](const QString &commandId) { return checked(commandId) && enabled(commandId); };
    const std::pair<bool, std::pair<int, int>> rows[] = {
        {checked(id("OpenWindowMode")), {4, 3}},
        {checked(id("BothViewChange", 1)), {0, ZoomIn}},
        {checked(id("BothViewChange", 2)), {0, ZoomOut}},
        {checked(id("AlignToGridMenu")), {0, AlignToGrid}},
        {checked(id("GridModeMenu")), {0, Grid}},
        {checked(id("SplitBMenu", 0)), {0, PerspectiveOnly}},
        {checked(id("SplitAMenu", 0)), {0, TwoPanes}},
        {checked(id("SplitAMenu", 1)), {0, FourPanes}},
        {checked(id("EditModeMenu")), {0, Select}},
        {checked(id("EditModeMenu")), {3, 0}},
        {checked(id("UndoMenu")), {0, Undo}},
        {both(id("OrthogonalViewChange", 1)), {1, 0}},
        {both(id("OrthogonalViewChange", 2)), {1, 1}},
        {both(id("ViewTwoPointMenu")), {1, 2}},
        {both(id("PerspectiveViewChange", 1)), {2, 0}},
        {both(id("PerspectiveViewChange", 2)), {2, 1}},
        {both(id("PerspectiveViewChange", 4)), {2, 2}},
        {both(id("PerspectiveViewChange", 8)), {2, 3}},
        {checked(id("MeasureMenu")), {0, Measure}},
    };
    for (const auto &[condition, target] : rows)
        if (condition)
            press(target.first, target.second);
}

void ToolBarSync::applyDisabledMenuOverrides()
{
    using namespace MainBarItem;
    const int state = m_c.g_ProgramState;
    if (!enabled(id("FileMenu")))
        for (int item : {Open, Save, Print, HighQuality})
            SyncToolButton(0, item, false);
    if (!enabled(id("EditMenu"))) {
        SyncToolButton(0, Select, false);
        SyncToolButton(3, 0, false);
        SyncToolButton(0, Undo, enabled(id("WalkUndoMenu")) && state == WalkThroughState);
        SyncToolButton(0, AlignToGrid, false);
        SyncToolButton(0, Grid, false);
        for (int item : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3})
            SyncToolButton(4, item, false);
    }
    if (!enabled(id("DispMenu")))
        for (int item : {PerspectiveOnly, TwoPanes, FourPanes})
            SyncToolButton(0, item, state != LockedState);
    if (!enabled(id("ViewMenu"))) {
        for (int item : {ZoomIn, ZoomOut, FitAll, Undo})
            SyncToolButton(0, item, false);
        for (int item : {0, 1, 2})
            SyncToolButton(1, item, false);
        // The perspective pane's bars lose their view tools too: with the
        // View menu off no view command may run from anywhere.
        for (int item : {0, 1, 2, 3})
            SyncToolButton(2, item, false);
        SyncToolButton(3, 1, false);
        const bool views = state != LockedState && !answer(m_inputs.walkPlayback, false);
        SyncToolButton(0, ViewList, views);
        SyncToolButton(0, RegisterView, views);
    }
    if (!enabled(id("EnvironmentMenu"))) {
        SyncToolButton(0, Measure, enabled(id("MeasureMenu")) && state != LockedState);
        SyncToolButton(0, ViewSetting, false);
    }
}

void ToolBarSync::SyncToolBars()
{
    qint16 &guard = m_c.state.g_ControlEventsEnabled;
    guard = 0;
    copyEnabledMarks();
    copyPressedMarks();
    guard = -1;
    if (m_inputs.setControlEnabled) {
        m_inputs.setControlEnabled(QStringLiteral("StopCmd"), enabled(id("StopRegister")) || enabled(id("ExitPlay")));
        m_inputs.setControlEnabled(QStringLiteral("RecCmd"),
                                   answer(m_inputs.walkRecording, false) || enabled(id("RegisterWalkThrough")));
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
        setVisible(id(name), shown);
    setEnabled(id("ReadQrMenu"), shown);
    setEnabled(id("ReadDxfMenu"), shown);
    setVisible(id("ReadMenu"), shown);
    setVisible(id("CopyClipboardMenu"), shown);
    for (int i = 0; i < 3; ++i) {
        setVisible(id("WriteMenu", i), shown);
        setEnabled(id("PersAxisSetMenu", i), shown);
    }
    setVisible(id("ImagePrintMenu"), shown);
    for (const char *name : group)
        setEnabled(id(name), shown);
    for (const char *name : {"ReadQrMenu", "ReadDxfMenu", "ReadMenu", "CopyClipboardMenu"})
        setEnabled(id(name), shown);
    for (int i = 0; i < 3; ++i)
        setEnabled(id("WriteMenu", i), shown);
    // Save in place needs a file, and not while the parts window edits the hierarchy.
    if (m_c.state.g_CurrentFilePath.isEmpty() || m_inputs.program().partsWindowShown())
        setEnabled(id("WriteMenu", 0), false);
    setEnabled(id("ImagePrintMenu"), shown);
    for (int i = 0; i < 4; ++i)
        setEnabled(id("CopyClipboard", i), shown);
}

bool ToolBarSync::paneVisible(int pane) const
{
    const QRect r = m_panes.placement().rects[std::size_t(pane)];
    return r.width() > 0 && r.height() > 0;
}

void ToolBarSync::EnablePaneOutputMenus()
{
    // Clipboard entries: 0 perspective, 1 top, 2 front, 3 side; each follows its pane.
    for (int i = 0; i < 4; ++i)
        setEnabled(id("CopyClipboard", i), false);
    const int layout = m_c.environment.g_PaneLayout;
    const auto follow = [this](int entry, int pane) { setEnabled(id("CopyClipboard", entry), paneVisible(pane)); };
    switch (layout) {
    case 0: follow(2, 0); break;
    case 1: follow(3, 1); break;
    case 2: follow(1, 2); break;
    case 3: follow(0, 3); break;
    case 4: follow(0, 3); follow(1, 2); follow(2, 0); follow(3, 1); break;
    case 5: follow(0, 3); follow(1, 2); break;
    default: break;
    }
    for (int j = 0; j < 3; ++j) {
        const bool on = enabled(id("CopyClipboard", j + 1));
        setEnabled(id("PrintOrthoMenu", j), on);
        setEnabled(id("ImageWriteMenu", j + 1), on);
    }
    const bool perspective = paneVisible(3) && layout >= 3;
    setEnabled(id("PrintPersMenu"), perspective);
    setEnabled(id("ImageWriteMenu", 0), perspective);
    setEnabled(id("HomePageImageMenu"), perspective);
}

void ToolBarSync::MarkCreateMenuEntry(int shapeType)
{
    for (int i = 0; i <= 10; ++i)
        setChecked(id("ModelCreate", i), false);
    setEnabled(id("ModelCreate", 11), answer(m_inputs.pluginMenuShow, 0) != 0);
    // The entry of the kind that makes this shape type (the plug-in entry carries no mark).
    const int entry = CreateKindOfShapeType(shapeType);
    if (entry >= 0 && entry <= 10)
        setChecked(id("ModelCreate", entry), true);
}

void ToolBarSync::Mai_SetDisplayModeChecks()
{
    int mode = Qvi_GetGridMode();
    setChecked(id("AlignToGridMenu"), (mode & 1) != 0);
    setChecked(id("GridModeMenu"), (mode & 2) != 0);
    setChecked(id("GuideGridModeMenu"), (mode & 8) != 0);
    mode &= 0xB;
    Qvi_SetGridMode(mode);
    int shading = 0;
    Qvi_GetShadingMode(shading);
    setChecked(id("ShadingModeMenu"), shading == 1);
    setEnabled(id("TextureModeMenu"), shading == 1);
    int texture = 0;
    Qvi_GetTextureMode(texture);
    setChecked(id("TextureModeMenu"), texture == 1);
}

void ToolBarSync::EditMenu_Click()
{
    const bool shape = m_c.state.g_SelectedModel != -1 && m_c.state.g_SelectedShape != -1;
    setChecked(id("LockMenu"), shape ? answer(m_inputs.isShapeLocked, false) : answer(m_inputs.isPartLocked, false));
}

void ToolBarSync::ShowWorkMenu_Click()
{
    const bool nowChecked = !checked(id("ShowWorkMenu"));
    setChecked(id("ShowWorkMenu"), nowChecked);
    m_hideWorkMenu = nowChecked ? 0 : 1;
}

} // namespace sora
