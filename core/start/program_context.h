#pragma once
// The program-wide objects that the start-up creates and that live for the
// whole run, with one owner: the settings object, the operation log, the
// run's folders, the working state, the sound and progress services and the
// values the start-up decides. Reached through sora::program().

#include "core/start/environment_values.h"
#include "core/basics/operation_log.h"
#include "core/settings/qv_regist_class.h"
#include "core/start/start_environment.h"
#include "core/start/temp_folder.h"
#include "core/start/walk_ctl_class.h"
#include "core/start/working_state.h"

#include <QString>
#include <memory>

namespace sora {

class ProgressMessage;
class SoundPlayer;

/// What the splash start-up decides for the rest of the run.
struct StartValues {
    QString g_ProductTitle = QStringLiteral("ソラベルタ2004");
    int g_ColorDepth = 32;          ///< bits per pixel of the screen
    bool g_SoundEnabled = false;
    bool g_BridgeMessageActive = false;
    qint32 ProgressBase = 0;        ///< where this program's progress starts
    qint32 bridgeDataAtStart = 0;   ///< GetData of the progress service at start (n)
    int g_StartMode = 0;            ///< 0 normal, 1 viewer, 2 walk-through start
    bool g_StartWizardPending = false;
};

class ProgramContext {
public:
    ProgramContext();
    ~ProgramContext();
    ProgramContext(const ProgramContext &) = delete;
    ProgramContext &operator=(const ProgramContext &) = delete;

    QvRegistClass g_RegistClass;
    OperationLog log;
    TempFolder tempFolder;
    EnvironmentValues environment;
    StartEnvironmentValues startEnvironment;
    WorkingState state;
    StartValues start;
    WalkCtlClass g_WalkCtl;
    int g_ProgramState = 1;

    /// The services exist once the application object does (see createServices).
    SoundPlayer *g_SoundPlayer() const { return m_sound.get(); }
    ProgressMessage *g_BridgeMessage() const { return m_progress.get(); }
    /// Creates the sound and progress services and routes the engine's sounds.
    void createServices();
    /// Drops them (the engine's sounds go nowhere afterwards).
    void releaseServices();

    /// The operation-log line writer every step of the start-up uses.
    void WriteOperationLog(const QString &line) const { log.write(line); }

private:
    std::unique_ptr<SoundPlayer> m_sound;
    std::unique_ptr<ProgressMessage> m_progress;
};

/// The program's one context; created by main() and alive for the run.
ProgramContext &program();
/// Installs (or with nullptr removes) the context program() answers.
void setProgram(ProgramContext *context);

} // namespace sora
