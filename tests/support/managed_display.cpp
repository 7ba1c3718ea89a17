#include "support/managed_display.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace sora::test {

namespace {

const QString kManager = QStringLiteral("openbox");
constexpr int kStartLimitMs = PrivateDisplay::kStartLimitMs;
constexpr int kPollMs = 20;

} // namespace

QString ManagedDisplay::missingProgram()
{
    for (const QString &program : {PrivateDisplay::kServer, kManager})
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program;
    return {};
}

ManagedDisplay::ManagedDisplay()
{
    if (m_server.display().isEmpty()) {
        m_failure = QStringLiteral("Xvfb did not start");
        return;
    }
    m_ready = startManager();
}

bool ManagedDisplay::startManager()
{
    if (!m_folders.isValid()) {
        m_failure = QStringLiteral("no temporary folder for the window manager");
        return false;
    }
    // The manager reads the machine's default configuration and keeps its
    // own files in a temporary folder, away from the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_server.display());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(variable), m_folders.filePath(QString::fromLatin1(variable)));
    m_manager.setProcessEnvironment(environment);
    m_manager.setProcessChannelMode(QProcess::SeparateChannels);
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    // Openbox runs its start-up command once it manages windows as it does
    // for the user: a window mapped before that is taken as one that was
    // there already, and gets no focus.
    const QString running = m_folders.filePath(QStringLiteral("running"));
    m_manager.start(kManager, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("touch '%1'").arg(running)});
    if (!m_manager.waitForStarted(kStartLimitMs)) {
        m_failure = QStringLiteral("openbox did not start");
        return false;
    }
    const QDeadlineTimer deadline(kStartLimitMs);
    while (!QFileInfo::exists(running)) {
        if (deadline.hasExpired()) {
            m_failure = QStringLiteral("openbox did not take charge of the display");
            return false;
        }
        if (m_manager.waitForFinished(kPollMs)) {
            m_failure = QStringLiteral("openbox ended at start");
            return false;
        }
    }
    return true;
}

ManagedDisplay::~ManagedDisplay()
{
    if (m_manager.state() != QProcess::NotRunning) {
        m_manager.terminate();
        if (!m_manager.waitForFinished(kStartLimitMs)) {
            m_manager.kill();
            m_manager.waitForFinished(kStartLimitMs);
        }
    }
}

} // namespace sora::test
