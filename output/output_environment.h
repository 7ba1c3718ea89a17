#pragma once
// What the output commands share of the running program: the working state
// (g_ShowAxes, g_TempFolder, g_CurrentLevel), the program's requests (status
// bar, redraws, selection, program state), the message boxes, the panes'
// pictures, the auto-save hold flag and the window dialogs are modal to.

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace sora {

class MessagePresenter;
class PaneCaptureSource;
class ProgramRequests;
struct WorkingState;

struct OutputEnvironment {
    WorkingState &state;
    ProgramRequests &program;
    MessagePresenter &messages;
    const PaneCaptureSource &panes;
    /// g_ExternalBusy: auto-save waits while an output command runs.
    qint16 &externalBusy;
    /// The title of the program's own message boxes ("ソラベルタ2004").
    QString productTitle;
    /// The window the dialogs are modal to; may be null.
    QWidget *owner = nullptr;
};

} // namespace sora
