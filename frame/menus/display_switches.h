#pragma once
// The on/off switches of the display and settings menus that change how the
// panes draw the scene or how moved parts come to rest: shading, textures,
// the grid and its guide grid, gravity, the display of the selected part,
// the drawing of hidden levels (roofs, ceilings) and the background of the
// perspective view. Each is one command handler; the tool bar, the keys and
// "画面の状態をすべて元に戻す(&R)" run the same commands.
//
// Where a switch lives: shading and textures only in the engine (a new run
// starts with both on); the grid bits in the engine and in the setting
// "GridMode"; gravity in g_GravityMode and "GravityMode"; the hidden-level
// mode in g_PartsDispMode, the engine, and "PartsDispMode" (written at quit);
// the display switch in each part, kept by the document.

#include "core/start/program_requests.h"

#include <QString>

#include <functional>

namespace sora {

class CommandRegistry;
class PartSwitches;
class ProgramContext;

/// What the background dialog answers when confirmed.
struct BackgroundChoice {
    int type = 0;            ///< 0 plain colour, 1 image
    int colour = 0;          ///< BGR
    QString file;            ///< the image file
    bool fitToImage = false; ///< the perspective view takes the image's proportions
};

struct DisplaySwitchHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// The main tool bar's hidden-level button shows the pictures of `mode`.
    std::function<void(int mode)> SetPartsDispModeToolImages;
    /// The main tool bar's grid button shown pressed or released.
    std::function<void(bool pressed)> setGridButtonPressed;
    /// The display switch of `part` changed: the parts tree shows it.
    std::function<void(int part)> partDisplayChanged;
    /// The file browser in background mode with `caption`; true when the user
    /// confirmed, with the choice filled in.
    std::function<bool(const QString &caption, BackgroundChoice &choice)> BackImageSelect;
    /// Gives the perspective view the chosen background.
    std::function<void(const BackgroundChoice &choice)> Bak_ApplyBackground;
};

class DisplaySwitches {
public:
    /// None is owned; all must outlive the object. The checks are those of
    /// the commands in `commands`.
    DisplaySwitches(ProgramContext &context, CommandRegistry &commands, const PartSwitches &parts,
                    DisplaySwitchHooks hooks);

    // The menu handlers.
    void ShadingModeMenu_Click();
    void TextureModeMenu_Click();
    void GridModeMenu_Click();
    void GuideGridModeMenu_Click();
    /// Gravity on or off, stored at once as -1 or 0; the program-state
    /// switch then puts the check mark.
    void GravityMenu_Click();
    /// The selected part drawn or not: its own display switch flips, the
    /// check shows the new value and the document counts as changed.
    /// Nothing without a selected part.
    void SetTransparentToPartsMenu_Click();
    /// How hidden levels are drawn: 0 all shown, 1 translucent, 2 hidden.
    /// Nothing (no redraw either) for the mode in force or a bad index.
    void PartsDispModeSelect_Click(int index);
    void BackImageMenu_Click();

    // The toggles, flipped by the current check of their command.
    /// Shading on or off; the texture command is usable only with shading on,
    /// and keeps its own state meanwhile.
    void ToggleShadingMode();
    void ToggleTextureMode();
    /// Grid and guide grid on or off together; snapping stays as it is.
    void ToggleGridMode();

private:
    bool checked(const char *name) const;
    void setChecked(const char *name, bool checked);
    void setEnabled(const char *name, bool enabled);
    /// Stores the grid bits in the engine and the settings, without bit 4.
    static void storeGridMode(int mode);

    ProgramContext &m_c;
    CommandRegistry &m_commands;
    const PartSwitches &m_parts;
    DisplaySwitchHooks m_hooks;
};

} // namespace sora
