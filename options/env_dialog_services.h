#pragma once
// What the options dialog works with: the program's values it shows and
// changes, and what it asks of the main window, the layers and the timer.
// The program's composition (OptionsSession) connects every member.

#include "core/start/program_requests.h"

#include <QString>

#include <array>
#include <functional>

namespace sora {

class MessagePresenter;
struct EnvironmentValues;
struct StartEnvironmentValues;
struct WorkingState;

struct EnvDialogServices : AsksProgram {
    EnvDialogServices(ProgramRequests &program, MessagePresenter &messages, EnvironmentValues &environment,
                      StartEnvironmentValues &startEnvironment, WorkingState &state)
        : AsksProgram(program)
        , messages(messages)
        , environment(environment)
        , startEnvironment(startEnvironment)
        , state(state)
    {
    }

    MessagePresenter &messages;
    /// g_LengthFormat, g_MinLength, the display unit, the walk switches and g_LinkWithNavi.
    EnvironmentValues &environment;
    /// g_AutoSaveInterval and g_AutoSaveTiming.
    StartEnvironmentValues &startEnvironment;
    /// g_ShowAxes and g_PartsLayerMode.
    WorkingState &state;

    /// The hierarchy window steps back from the top while the dialog is open
    /// (true) and is kept on top again when it closes (false).
    std::function<void(bool lowered)> lowerPartsWindow;
    /// The grid menu's check marks follow the engine's grid mode (bit 1 snap, bit 2 shown).
    std::function<void(int gridMode)> showGridModeChecks;
    /// The display unit went from `fromUnit` to `toUnit`: the creation-default
    /// lengths of new shapes are converted to it.
    std::function<void(int fromUnit, int toUnit)> displayUnitChanged;
    /// Switches the floor-switching mode of the layers (0 list, 1 floors):
    /// both layer lists back to their first entry, the root the level and the
    /// allocation layer, the mode stored, the floor tabs and the state refreshed.
    std::function<void(int mode)> SetPartsLayerMode;
    /// The auto-save interval or timing changed: the main timer runs while
    /// auto-save is on.
    std::function<void()> autoSaveChanged;
    /// "ShowTwoViewDialog": whether the two-point view shows its guide.
    std::function<bool()> Viw_GetShowTwoViewDialog;
    std::function<void(bool show)> Viw_SetShowTwoViewDialog;

    /// The folder chooser: GetDir (a folder to add) and GetSaveDir (a folder
    /// to change), each opened at `folder` and answering 1 with the chosen
    /// folder in it, 0 when cancelled.
    std::function<int(QString &folder)> GetDir;
    std::function<int(QString &folder)> GetSaveDir;
    /// Mai_UpdateTab: the palettes rebuild their tabs from the stored library folders.
    std::function<void()> Mai_UpdateTab;

    /// The game controller's values the walk-through keeps: its state (0
    /// none, 1 uncalibrated, 2 calibrated), the six switch codes and the
    /// hat-switch setting. Null while there is no walk-through: no controller.
    int *joystickState = nullptr;
    std::array<int, 6> *joystickSwitches = nullptr;
    int *joystickHatSwitch = nullptr;

    /// The title of the program's own message boxes.
    QString productTitle;
};

} // namespace sora
