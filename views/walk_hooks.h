#pragma once
// What the walk-through's mode, methods and steps ask of the rest of the
// window: the program state, the menus, the panes, the saved view, the floor
// tabs, the sounds and the walk palette. The walk session connects them; an
// empty one does nothing (a question answers its default).

#include "core/start/program_requests.h"
#include "core/basics/call_hook.h"
#include "qvi.h"

#include <QString>

#include <functional>

namespace sora {

class WalkPaletteView;

struct WalkHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- frame
    std::function<void(bool show)> ShowEditMenus;
    std::function<void(bool busy)> setBusyCursor;
    std::function<void(const QString &menu, bool checked)> setMenuChecked; ///< a command id
    std::function<bool(const QString &menu)> menuChecked;
    std::function<void(const QString &menu, const QString &caption)> setMenuCaption;
    std::function<void(const QString &menu, bool enabled)> setMenuEnabled;
    /// Plays a shipped sound once (a path under the share folder).
    std::function<void(const QString &relPath)> playSound;
    /// CmdColMak(1) and (2) of the colour palette disabled with their greyed pictures.
    std::function<void()> disableColourTools;
    /// The next mouse move over the panes sets the walk pointer (g_DrawAreaCursorKey "-1").
    std::function<void()> resetPanePointer;
    // ---- main timer
    /// The main timer ticks fast for the whole walk-through.
    std::function<void()> runTimerFast;
    /// Stops a running view rotation (timer mode 1, its mark back at the start).
    std::function<void()> stopRotation;
    // ---- panes and views
    std::function<void()> RedrawViewpointMarkers;
    std::function<void()> Viw_SaveCurrentView;
    std::function<void(Vector3 &eye, Vector3 &direction)> GetSavedView;
    std::function<void()> Viw_SetCenterAndUnit;
    std::function<void()> Viw_CancelTwoPointMode;
    std::function<void()> Mai_PrintBaseSize;
    std::function<void()> Mai_PrintGridInterval;
    // ---- palette and play-back
    std::function<void(int kind)> Pal_SelectKind;
    std::function<bool()> playbackRunning;
    std::function<void()> Ply_StopPlay;
    /// The walk palette's widgets; null while there are none.
    std::function<WalkPaletteView *()> palette;
    // ---- floor tabs
    std::function<int()> floorTabCount;
    std::function<QString(int tab)> floorTabCaption;
    /// The storey part a floor tab stands for; -1 when none.
    std::function<int(int tab)> partOfFloorTab;
    /// The part's offset in world coordinates; false when it is not below the current level.
    std::function<bool(int part, Vector3 &offset)> GetPartWorldOffset;
};

} // namespace sora
