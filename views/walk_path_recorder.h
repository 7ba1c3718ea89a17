#pragma once
// Recording a walk as a new walk path: while the user walks through the
// scene, a key of the current view every 0.2 s of engine time, and a path
// action for the part whose action a click started since the last key. At
// the stop the user names the path ("軌跡名称"); cancelling deletes it. A
// named path loses the run of identical keys at its end (the standing still
// before the stop), unless a click started an action during the recording.

#include "core/start/program_requests.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace sora {

struct MotionState;
class WalkPlayBoard;

/// What the recorder asks of the rest of the program. An empty member does nothing.
struct WalkRecordHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Shows the naming dialog for `lead`; true when the path was named.
    std::function<bool(int lead)> nameRecording;
};

class WalkPathRecorder {
public:
    /// Engine seconds between two keys.
    static constexpr double SampleInterval = 0.2;

    /// None is owned; all must outlive the object.
    WalkPathRecorder(MotionState &motion, WalkRecordHooks hooks);

    WalkRecordHooks &hooks() { return m_hooks; }
    bool recording() const;
    /// The path being recorded (or last recorded); -1 before the first.
    int g_RecordingPath() const { return m_path; }

    /// Starts a recording ("記録開始(&R)", the record button, the pane menu).
    void RegisterWalkThrough_Click();
    /// The record button: starts unless a recording runs.
    void RecCmd_Click();
    /// Takes at most one key: the timer's tick and the plan-pane walk call it.
    void Ply_RecordView();
    /// Ends the recording, names the path and refreshes the lists.
    void StopRegister_Click();
    /// Removes the trailing repeated keys of the recorded path.
    void Ply_TrimRecordedTail();
    /// ActivateClickedObject's share: a click queued `part`'s action.
    void actionQueued(int part);

private:
    void takeKey(double elapsed);

    MotionState &m_motion;
    WalkRecordHooks m_hooks;
    int m_path = -1;
    double m_baseTime = 0;           ///< engine time at the start of the recording
    double m_nextSampleTime = 0;
    double m_lastKeyTime = 0;
    int m_clickedPart = -1;
    bool m_actionStarted = false;
};

/// Viw_WalkNameForm "軌跡名称": names the recorded path `lead` (the name of
/// its key 0). "登録" is enabled while a name is typed; キャンセル and the
/// close box delete the path.
class Viw_WalkNameForm : public QDialog {
    Q_OBJECT
public:
    /// `program` takes the hierarchy window off the topmost layer (-2) while
    /// the dialog shows and back (-1) after; it must outlive the dialog.
    Viw_WalkNameForm(int lead, ProgramRequests &program, QWidget *parent = nullptr);
    ~Viw_WalkNameForm() override;

    /// showViewWalkNameForm: shows the dialog modally; true when named.
    bool showViewWalkNameForm();
    bool named() const { return m_named; }

    QLineEdit *NameText() const { return m_name; }
    QPushButton *RegisterCmd() const { return m_register; }
    QPushButton *CancelCmd() const { return m_cancel; }

    void RegisterCmd_Click();
    void CancelCmd_Click();
    void reject() override;

private:
    int m_lead;
    ProgramRequests &m_program;
    bool m_named = true;
    bool m_done = false;
    QLineEdit *m_name = nullptr;
    QPushButton *m_register = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace sora
