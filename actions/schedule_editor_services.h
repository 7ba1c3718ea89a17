#pragma once
// What the schedule editor's window needs of the running program besides the
// requests every subsystem makes (redraws, program state, deselect, document
// modified). The session fills it; an empty member does nothing (a question
// answers as said).

#include "actions/action_dialog_services.h"

#include <functional>

class QWidget;

namespace sora {

class MessagePresenter;

struct ScheduleEditorServices : ActionWindowServices {
    using ActionWindowServices::ActionWindowServices;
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
