#pragma once
// What the sensor and route dialogs need of the running program besides the
// requests every subsystem makes (redraws, program state, deselect, document
// modified, whether the hierarchy window is shown). The session fills it; an
// empty member does nothing (the chooser answers -1, no part).

#include "core/start/environment_values.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"

#include <QString>

#include <functional>

class QWidget;

namespace sora {

class MessagePresenter;

/// What every editing window of the actions asks of the program: the
/// working state, the number formats, the message boxes and the hierarchy
/// window's stacking.
struct ActionWindowServices : AsksProgram {
    ActionWindowServices(ProgramRequests &program, WorkingState &state, const EnvironmentValues &environment,
                         MessagePresenter &messages)
        : AsksProgram(program), state(state), environment(environment), messages(messages)
    {
    }
    /// The editing level, the selection, the handle of the press and the
    /// editors' switches.
    WorkingState &state;
    /// g_LengthFormat and g_MinLength of the length boxes.
    const EnvironmentValues &environment;
    /// The range messages, the warnings and the questions.
    MessagePresenter &messages;
};

struct ActionDialogServices : ActionWindowServices {
    using ActionWindowServices::ActionWindowServices;
    /// The product title, the title of the target-index message.
    QString productTitle;
    /// PartsListForm.selectPartsIndex over `owner`: the chosen part, -1 when cancelled.
    std::function<int(QWidget *owner)> selectPartsIndex;
};

} // namespace sora
