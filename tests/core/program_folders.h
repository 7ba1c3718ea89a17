#pragma once
// The program's per-user folders below a folder of the caller's own: state,
// data, temp and runtime folders. The runtime folder holds the lock and the
// channel a second start hands its document over through, so that programs
// started side by side (suites, benchmarks) never open each other's. The
// folders the environment named before come back when this ends.

#include "qvi.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

class ProgramFolders {
public:
    explicit ProgramFolders(const QString &folder) : m_folder(folder), m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder + QStringLiteral("/state")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder + QStringLiteral("/data")));
        qputenv("TMPDIR", QFile::encodeName(folder + QStringLiteral("/tmp")));
        QDir().mkpath(folder + QStringLiteral("/tmp"));
        QDir().mkpath(lockFolder());
        QFile::setPermissions(lockFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(lockFolder()));
        qv::setLockFolder(lockFolder());
    }
    ~ProgramFolders()
    {
        qv::setLockFolder(QString());
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("TMPDIR");
        if (m_runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_runtime);
    }
    ProgramFolders(const ProgramFolders &) = delete;
    ProgramFolders &operator=(const ProgramFolders &) = delete;

    QString lockFolder() const { return lockFolderOf(m_folder); }
    static QString lockFolderOf(const QString &folder) { return folder + QStringLiteral("/run"); }

private:
    QString m_folder;
    QByteArray m_runtime; ///< the runtime folder before
};
