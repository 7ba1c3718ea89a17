/*
 * Small steps for the drop handlers, each reaching the program only through the hooks it is given.
 */
#include "drop_steps.h"
#include "core/start/program_requests.h"
#include "core/start/view_requests.h"

namespace sora {

int ProgramStateOf(const PaneDropHooks &hooks) { return hooks.program().programState(); }

void LeaveWalkThrough(const PaneDropHooks &hooks)
{
    // Read once, so a state that ExitWalkThrough_Click sets cannot lead into the second branch as
    // well.
    const int state = ProgramStateOf(hooks);
    if (state == 15)
        hooks.program().views().ExitWalkThrough_Click();
    else if (state == 16)
        callHook(hooks.ExitPlay_Click);
}

// For example, 14 stays 14 while 15 becomes 1.
int StateAfterMaterialDrop(int state) { return (state == 14 || state == 17) ? state : 1; }

void ReportLoadFailure(const PaneDropHooks &hooks)
{
    hooks.program().RefreshPanes();
    hooks.program().ShowStatusMessage(dropmsg::LoadFailed());
    hooks.program().setBusyCursor(false);
}

void BeepIfSoundsOn(const PaneDropHooks &hooks, bool soundEnabled)
{
    if (soundEnabled)
        callHook(hooks.MessageBeep);
}

} // namespace sora
