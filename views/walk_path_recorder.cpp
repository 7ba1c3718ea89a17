/*
 * Records the user's walk as a new path of timed keys. RegisterWalkThrough_Click creates the path
 * and resets the timing, Ply_RecordView takes a key through takeKey whenever a sample is due, and
 * StopRegister_Click closes the recording, has it named and may drop the still keys at its end.
 * Times count from m_baseTime, and g_WalkRecording in the shared MotionState tells the calls
 * whether a recording is on. The naming dialog writes the name into key 0, or deletes the whole
 * path on cancel.
 */
#include "views/walk_path_recorder.h"
#include "core/start/program_numbers.h"

#include "core/basics/view_pose.h"
#include "core/lifecycle/motion_state.h"
#include "core/lifecycle/motion_steps.h"
#include "core/start/view_requests.h"
#include "views/walk_play_board.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sora {

namespace {

} // namespace

WalkPathRecorder::WalkPathRecorder(MotionState &motion, WalkRecordHooks hooks)
    : m_motion(motion)
    , m_hooks(std::move(hooks))
{
}

bool WalkPathRecorder::recording() const { return m_motion.g_WalkRecording != 0; }

void WalkPathRecorder::RegisterWalkThrough_Click()
{
    if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard())
        b->setButtonPicture(WalkButton::Record, WalkButtonPicture::Recording);
    m_hooks.program().ShowStatusMessage(QStringLiteral("ウォークスルーを記録中．．．"));
    m_path = Qvi_CreateLead();
    m_baseTime = EngineNow();
    Qvi_SetDisplayTime(m_path, m_baseTime);
    m_nextSampleTime = 0;
    m_lastKeyTime = 0;
    m_motion.g_SensorCheckReset = 1;
    m_clickedPart = -1;
    m_motion.g_WalkRecording = -1;
    m_actionStarted = false;
    m_hooks.program().RefreshProgramState();
}

void WalkPathRecorder::RecCmd_Click()
{
    // Starting again during a recording would put a new path in m_path and leave the first one
    // unfinished.
    if (!recording())
        RegisterWalkThrough_Click();
}

// A later part replaces one still waiting for its key. m_actionStarted keeps StopRegister_Click
// from trimming, so still time recorded around an action stays in the path.
void WalkPathRecorder::actionQueued(int part)
{
    if (recording())
        m_clickedPart = part;
    m_actionStarted = true;
}

void WalkPathRecorder::takeKey(double elapsed)
{
    ViewPose pose;
    pose.readFromEngine(0, 0);
    const int key = Qvi_CreateView(m_path);
    if (key < 0)
        return;
    if (key == 0)
        m_lastKeyTime = 0;
    // The path keeps each interval as the stretch after a key: the time
    // since the previous key belongs to that key.
    if (key > 0) {
        // The setter takes the whole view, so the key is read back and written again with its new
        // time. Keys at 2.0 and 2.5 seconds give the earlier one 0.5; the newest holds 0 until
        // another follows.
        ViewPose previous;
        double unused = 0;
        Qvi_GetViewWithTime(m_path, key - 1, previous.eye, previous.direction, previous.angle, previous.tilt,
                            previous.distance, previous.name, unused);
        Qvi_SetViewWithTime(m_path, key - 1, previous.eye, previous.direction, previous.angle, previous.tilt,
                            previous.distance, previous.name, elapsed - m_lastKeyTime);
    }
    pose.name.clear();
    Qvi_SetViewWithTime(m_path, key, pose.eye, pose.direction, pose.angle, pose.tilt, pose.distance, pose.name, 0);
    m_lastKeyTime = elapsed;
    if (m_clickedPart >= 0) {
        const int action = Qvi_CreatePathAction(m_path);
        Qvi_SetPathAction(m_path, action, m_clickedPart, elapsed);
        m_clickedPart = -1;
    }
}

void WalkPathRecorder::Ply_RecordView()
{
    if (!recording())
        return;
    const double elapsed = EngineNow() - m_baseTime;
    if (!(elapsed > m_nextSampleTime))
        return;
    takeKey(elapsed);
    // The due time advances from the schedule, not from the present moment, so late calls do not
    // shift it. After a long gap, successive calls each take a key until it has caught up.
    m_nextSampleTime += SampleInterval;
}

void WalkPathRecorder::StopRegister_Click()
{
    // Cleared before the naming step, so a call of Ply_RecordView while a dialog is open adds no
    // key.
    m_motion.g_WalkRecording = 0;
    // A recording stopped before its first key still gets one: the path's
    // name lives in key 0.
    if (Qvi_GetLeadPointNum(m_path) == 0)
        takeKey(EngineNow() - m_baseTime);
    const bool named = m_hooks.nameRecording ? m_hooks.nameRecording(m_path) : true;
    if (named && !m_actionStarted)
        Ply_TrimRecordedTail();
    if (named)
        m_hooks.program().markDocumentModified();
    if (Qvi_GetPathNum() > 0)
        m_hooks.program().views().walkPathsChanged(named);
    m_hooks.program().ShowStatusMessage(QStringLiteral("ウォークスルーの記録を終了しました"));
    m_hooks.program().SetProgramState(WalkThroughState);
    if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard())
        b->setButtonPicture(WalkButton::Record, {});
}

void WalkPathRecorder::Ply_TrimRecordedTail()
{
    const int n = Qvi_GetLeadPointNum(m_path);
    if (n <= 3)
        return;
    ViewPose last;
    last.readFromEngine(m_path, n - 1);
    // Removing from the back keeps the lower indexes valid and leaves the first key of the still
    // stretch. With 6 keys of which 3, 4 and 5 match, 5 and 4 go and 0 to 3 stay. Key 0 is not
    // compared, so at least two keys remain.
    for (int k = n - 2; k >= 1; --k) {
        ViewPose key;
        key.readFromEngine(m_path, k);
        const bool same = key.eye.x == last.eye.x && key.eye.y == last.eye.y && key.eye.z == last.eye.z
                          && key.direction.x == last.direction.x && key.direction.y == last.direction.y
                          && key.direction.z == last.direction.z;
        if (!same)
            break;
        Qvi_DeleteView(m_path, k + 1);
    }
}

// ---------------------------------------------------------------- naming dialog

Viw_WalkNameForm::Viw_WalkNameForm(int lead, ProgramRequests &program, QWidget *parent)
    : QDialog(parent)
    , m_lead(lead)
    , m_program(program)
{
    setObjectName(QStringLiteral("Viw_WalkNameForm"));
    setWindowTitle(QStringLiteral("軌跡名称"));
    setModal(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameText"));
    m_register = new QPushButton(QStringLiteral("登録"), this);
    m_register->setObjectName(QStringLiteral("RegisterCmd"));
    m_register->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    // An auto-default Cancel could take the Enter key and so delete the recording.
    m_cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_register);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_register->setEnabled(!text.isEmpty());
        m_register->setDefault(!text.isEmpty());
    });
    connect(m_register, &QPushButton::clicked, this, &Viw_WalkNameForm::RegisterCmd_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Viw_WalkNameForm::CancelCmd_Click);
    m_program.setPartsWindowPos(-2);
}

Viw_WalkNameForm::~Viw_WalkNameForm() = default;

bool Viw_WalkNameForm::showViewWalkNameForm()
{
    exec();
    return m_named;
}

void Viw_WalkNameForm::RegisterCmd_Click()
{
    const QString name = m_name->text();
    if (name.isEmpty() || m_done)
        return;
    ViewPose pose;
    // Read first so that writing back changes nothing but the name; this is why StopRegister_Click
    // tries to give an empty path a key before naming.
    pose.readFromEngine(m_lead, 0);
    pose.name = name;
    pose.writeToEngine(m_lead, 0);
    m_done = true;
    m_program.setPartsWindowPos(-1);
    accept();
}

void Viw_WalkNameForm::CancelCmd_Click()
{
    if (m_done)
        return;
    m_named = false;
    Qvi_DeleteLead(m_lead);
    m_done = true;
    m_program.setPartsWindowPos(-1);
    // The base class has to be named: the override reject() leads back here, where m_done is
    // already set, and the dialog would stay open.
    QDialog::reject();
}

// Esc and the close box cancel: the recording goes.
void Viw_WalkNameForm::reject() { CancelCmd_Click(); }

} // namespace sora
