#pragma once
// The start-up against folders of the test's own: settings, log, lock, temp
// and runtime folders all live below the test's temporary folder. The
// runtime folder holds the channel a second start hands its document over
// through: suites running side by side must not open each other's.

#include "settings_fixture.h"

#include "recording_presenter.h"

#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "qvi.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QTimer>
#include <QStringList>

#include <deque>
#include <memory>

/// A quit asks the application's event loop to end, which leaves Qt ending
/// every later modal loop at once; a loop of the application's own that ends
/// at once clears that for what runs next.
inline void clearApplicationQuit()
{
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

class StartTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder() + QStringLiteral("/state")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder() + QStringLiteral("/data")));
        qputenv("TMPDIR", QFile::encodeName(folder() + QStringLiteral("/tmp")));
        QDir().mkpath(folder() + QStringLiteral("/tmp"));
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        QDir().mkpath(lockFolder());
        QFile::setPermissions(lockFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lockFolder()));
        qv::setLockFolder(lockFolder());
        context = std::make_unique<sora::ProgramContext>();
        sora::setProgram(context.get());
    }
    void TearDown() override
    {
        clearApplicationQuit();
        Qvi_ReleaseSynchroObject();
        sora::setProgram(nullptr);
        context.reset();
        qv::setLockFolder(QString());
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("TMPDIR");
        if (m_runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_runtime);
        SettingsTest::TearDown();
    }

    QString lockFolder() const { return folder() + QStringLiteral("/run"); }
    QString lockPath() const { return lockFolder() + QStringLiteral("/soraberuta.lock"); }
    QStringList logLines() const
    {
        QFile f(context->log.filePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::unique_ptr<sora::ProgramContext> context;
    RecordingPresenter messages;

private:
    QByteArray m_runtime; ///< the runtime folder before the test
};
