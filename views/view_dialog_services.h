#pragma once
// What the view dialogs (the name, removal, simple and numeric view dialogs)
// need of the running program. The session fills it; an empty member does
// nothing (a check answers false).

#include "core/start/environment_values.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "qvi.h"

#include <QString>

#include <functional>
#include <vector>

namespace sora {

struct ViewDialogServices : AsksProgram {
    ViewDialogServices(ProgramRequests &program, WorkingState &state, const EnvironmentValues &environment)
        : AsksProgram(program), state(state), environment(environment)
    {
    }
    /// The view-dialog switch g_OpenViewDialog (1 numeric, 2 simple, 0 none),
    /// the editing level, the ortho view mode, the path edit mode and the
    /// tool bars' copying of the menus.
    WorkingState &state;
    /// The number format of lengths and the smallest length the boxes accept.
    const EnvironmentValues &environment;
    /// The parts tree drops the node of a deleted registered view.
    std::function<void(int view)> Lev_RemoveViewNode;
    /// The main window's ViewEasySetMenu enabled or disabled.
    std::function<void(bool)> enableViewEasySetMenu;
    /// g_TurnRoundPathName: the built-in tour path, never offered for deletion.
    std::function<QString()> turnRoundPathName;
    /// The walk-path commands after the path list changed: `any` paths left.
    std::function<void(bool any)> walkPathsRemain;
    /// Lev_RemoveWalkNode.
    std::function<void(int lead)> Lev_RemoveWalkNode;
    /// The eye points of the keys of walk path `lead`, in key order. The
    /// engine keeps no walk paths yet: empty until it does.
    std::function<std::vector<Vector3>(int lead)> pathKeyEyes;
    /// Qvi_DeleteLead.
    std::function<void(int lead)> deleteLead;
};

} // namespace sora
