#pragma once
// A stand-in for the external renderer: a shell script that writes its
// arguments, one a line, to "arguments.txt" beside itself and keeps a copy
// of the snapshot it was given as "snapshot.qrb" there.

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace standin {

/// Writes the script to `path`; false when it could not be written.
inline bool writeRenderer(const QString &path)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n"
                 "here=$(dirname \"$0\")\n"
                 "printf '%s\\n' \"$@\" > \"$here/arguments.txt\"\n"
                 "cp \"$1\" \"$here/snapshot.qrb\"\n");
    script.close();
    return script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

/// The arguments the script at `path` was last run with; empty when it did not run.
inline QStringList rendererArguments(const QString &path)
{
    QFile file(QFileInfo(path).dir().filePath(QStringLiteral("arguments.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace standin
