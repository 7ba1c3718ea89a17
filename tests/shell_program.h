#pragma once
// Stand-in programs for tests: a shell script written to a path and made
// executable, in place of a desktop tool or a companion program.

#include <QByteArray>
#include <QFile>
#include <QString>

/// Writes "#!/bin/sh" and `body` to `path` as an executable file; true when
/// it is there.
inline bool WriteShellProgram(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("#!/bin/sh\n" + body);
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
