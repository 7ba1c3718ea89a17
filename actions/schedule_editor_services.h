#pragma once
// What the schedule editor's window needs of the running program besides the
// requests every subsystem makes (redraws, program state, deselect, document
// modified). The session fills it; an empty member does nothing (a question
// answers as said).

#include "core/start/environment_values.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"

#include <functional>

class QWidget;

namespace sora {

class MessagePresenter;

struct ScheduleEditorServices : AsksProgram {
    ScheduleEditorServices(ProgramRequests &program, WorkingState &state, const EnvironmentValues &environment,
                           MessagePresenter &messages)
        : AsksProgram(program), state(state), environment(environment), messages(messages)
    {
    }
    /// The selection and editing level, the view-dialog switch
    /// (g_OpenViewDialog) and the path editing mode (g_PathEditMode).
    WorkingState &state;
    /// g_LengthFormat and g_MinLength of the key fields.
    const EnvironmentValues &environment;
    /// The range messages and the editor's questions.
    MessagePresenter &messages;
    /// SetPartHandleControl: the part's handle switches applied to the selection's handles.
    std::function<void(int part)> SetPartHandleControl;
    /// Lev_WindowForm.SetWindowPos: -1 topmost, -2 not topmost (the hierarchy window when shown).
    std::function<void(int placement)> setPartsWindowPos;
    /// PartsListForm.selectPartsIndexWithoutRoot over `owner`: the chosen part, -1 when cancelled.
    std::function<int(QWidget *owner)> selectPartsIndexWithoutRoot;
    /// Viw_EasyForm.ShowForm: the simple view dialog, modeless, for key `key`
    /// (-1 none) of path `lead`; its OK and Cancel come back to the editor's
    /// returnFromViewDialog. False when it could not open (another view dialog is open).
    std::function<bool(int lead, int key)> ShowForm;
    /// SoundForm.SoundSet: the action sound dialog, modal, on the action of
    /// group `model` with `keyCount` keys. Empty: the command does nothing.
    std::function<void(int model, int keyCount)> SoundSet;
};

} // namespace sora
