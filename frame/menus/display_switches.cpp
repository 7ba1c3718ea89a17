/*
 * Handles the menu items that switch how the panes are drawn: shading, textures, grids, gravity,
 * part display and background. A typical click works out the new value, updates the menu mark,
 * passes the value to the Qvi calls and then asks the program for a redraw. The shading, texture
 * and grid toggles stand apart from their click methods and do not redraw, so whoever calls them
 * directly must do that.
 */
#include "display_switches.h"
#include "core/start/palette_requests.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "core/basics/control_events_pause.h"
#include "parts/level_switches.h"
#include "qvi.h"

namespace sora {

namespace {

/// RefreshByChange: every pane.
constexpr int AllPanesChange = 5;

/// Grid-mode bits.
constexpr int SnapBit = 1;
constexpr int GridBit = 2;
constexpr int GuideGridBit = 8;
/// What a stored grid mode may carry: bit 4 is dropped at every store.
constexpr int StoredGridBits = SnapBit | GridBit | GuideGridBit;


// The name of a menu array; its members are found by this name together with the mode number.
const char *const kPartsDispModeSelect = "PartsDispModeSelect";

} // namespace

DisplaySwitches::DisplaySwitches(ProgramContext &context, CommandRegistry &commands, const PartSwitches &parts,
                                 DisplaySwitchHooks hooks)
    : m_c(context)
    , m_commands(commands)
    , m_parts(parts)
    , m_hooks(std::move(hooks))
{
}

// A command that is not registered counts as unchecked, so a toggle based on it would switch on
// each time.
bool DisplaySwitches::checked(const char *name) const
{
    const Command *c = m_commands.find(QString::fromLatin1(name));
    return c && c->isChecked();
}

void DisplaySwitches::setChecked(const char *name, bool on)
{
    if (Command *c = m_commands.find(QString::fromLatin1(name)))
        c->setChecked(on);
}

void DisplaySwitches::setEnabled(const char *name, bool on)
{
    if (Command *c = m_commands.find(QString::fromLatin1(name)))
        c->setEnabled(on);
}

// The drawing and the stored setting receive the same masked value. The mask is 1 + 2 + 8 = 11, so
// a mode of 15 is stored as 11.
void DisplaySwitches::storeGridMode(int mode)
{
    mode &= StoredGridBits;
    Qvi_SetGridMode(mode);
    RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::GridMode.name), mode);
}

// ---- shading, textures, grid

void DisplaySwitches::ToggleShadingMode()
{
    // Lives until the method returns, so the mark changes and the Qvi call all fall within it.
    ControlEventsPause pause(m_c.state.g_ControlEventsEnabled);
    const bool on = !checked("ShadingModeMenu");
    setChecked("ShadingModeMenu", on);
    Qvi_SetShadingMode(on ? 1 : 0);
    // The texture item can be used only while shading is on. Its check mark is left alone, so the
    // choice is still there when shading returns.
    setEnabled("TextureModeMenu", on);
}

void DisplaySwitches::ToggleTextureMode()
{
    ControlEventsPause pause(m_c.state.g_ControlEventsEnabled);
    const bool on = !checked("TextureModeMenu");
    setChecked("TextureModeMenu", on);
    Qvi_SetTextureMode(on ? 1 : 0);
}

void DisplaySwitches::ToggleGridMode()
{
    ControlEventsPause pause(m_c.state.g_ControlEventsEnabled);
    int mode = Qvi_GetGridMode() & 0xff;
    const bool on = !checked("GridModeMenu");
    setChecked("GridModeMenu", on);
    callHook(m_hooks.setGridButtonPressed, on);
    // The main grid switch moves both grid bits and keeps snap: mode 1 becomes 11 when switched
    // on, and 11 goes back to 1 when switched off.
    if (on)
        mode |= GridBit | GuideGridBit;
    else
        mode &= ~(GridBit | GuideGridBit);
    storeGridMode(mode);
}

void DisplaySwitches::ShadingModeMenu_Click()
{
    m_hooks.program().palette().SetTileSliderEnabled(false);
    m_hooks.program().ShowCommandHelp(QStringLiteral("ShadingMode"));
    ToggleShadingMode();
    // Shading is redrawn in the perspective pane only, and after the toggle, so that the new mode
    // is what gets drawn.
    m_hooks.program().RefreshPane(PerspectivePane);
}

void DisplaySwitches::TextureModeMenu_Click()
{
    m_hooks.program().palette().SetTileSliderEnabled(false);
    m_hooks.program().ShowCommandHelp(QStringLiteral("TextureMode"));
    ToggleTextureMode();
    m_hooks.program().RefreshPane(PerspectivePane);
}

void DisplaySwitches::GridModeMenu_Click()
{
    m_hooks.program().palette().SetTileSliderEnabled(false);
    ToggleGridMode();
    m_hooks.program().RefreshByChange(AllPanesChange);
}

void DisplaySwitches::GuideGridModeMenu_Click()
{
    m_hooks.program().palette().SetTileSliderEnabled(false);
    int mode = Qvi_GetGridMode() & 0xff;
    const bool on = !checked("GuideGridModeMenu");
    setChecked("GuideGridModeMenu", on);
    // Only the guide grid bit changes: mode 3 becomes 11 and returns to 3, with snap and the main
    // grid kept.
    if (on)
        mode |= GuideGridBit;
    else
        mode &= ~GuideGridBit;
    storeGridMode(mode);
    m_hooks.program().RefreshByChange(AllPanesChange);
}

// ---- gravity, the selected part, hidden levels

void DisplaySwitches::GravityMenu_Click()
{
    qint16 &gravity = m_c.environment.g_GravityMode;
    // On is stored as -1 and off as 0; any nonzero value counts as on and turns to 0. The
    // reference writes straight into the environment.
    gravity = gravity != 0 ? 0 : -1;
    RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::GravityMode.name), gravity);
    // The state itself does not change. It is set again so that whatever depends on it is worked
    // out with the new gravity value.
    m_hooks.program().SetProgramState(m_c.g_ProgramState);
}

void DisplaySwitches::SetTransparentToPartsMenu_Click()
{
    const int part = m_c.state.g_SelectedParts;
    // -1 means that no part is selected; the document is then not marked as modified.
    if (part == -1)
        return;
    // The part's own switch decides, not the mark: the mark may have been
    // set while another part was selected.
    const bool shown = m_parts.isDisplayed(part) == 0;
    m_parts.setDisplayed(part, shown ? 1 : 0);
    setChecked("SetTransparentToPartsMenu", shown);
    m_c.state.g_DocumentModified = 1;
    // Follows setDisplayed, so a hook that reads the part's switch finds the new value.
    callHook(m_hooks.partDisplayChanged, part);
    m_hooks.program().RefreshPanes();
    m_hooks.program().SetProgramState(m_c.g_ProgramState);
}

void DisplaySwitches::PartsDispModeSelect_Click(int index)
{
    int &mode = m_c.environment.g_PartsDispMode;
    // Choosing the current mode again does nothing, so its mark stays; modes run from 0 to 2.
    if (index == mode || index < 0 || index > 2)
        return;
    // The old mark must go before mode is overwritten, as mode is the stored setting itself and
    // still names the old member. Going from 0 to 2 clears member 0, marks member 2 and then
    // stores 2.
    if (Command *old = m_commands.find(QString::fromLatin1(kPartsDispModeSelect), mode))
        old->setChecked(false);
    if (Command *chosen = m_commands.find(QString::fromLatin1(kPartsDispModeSelect), index))
        chosen->setChecked(true);
    mode = index;
    callHook(m_hooks.SetPartsDispModeToolImages, index);
    Qvi_SetPartsDispMode(index);
    m_hooks.program().RefreshPanes();
}

// ---- background

void DisplaySwitches::BackImageMenu_Click()
{
    BackgroundChoice choice;
    // The background is applied only when the selection answers true; the focus returns to the
    // main window either way.
    if (askHook(m_hooks.BackImageSelect, false, QStringLiteral("背景設定"), choice))
        callHook(m_hooks.Bak_ApplyBackground, choice);
    m_hooks.program().focusMainWindow();
}

} // namespace sora
