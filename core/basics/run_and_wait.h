#pragma once
// Running another program and waiting for it, and whether a file can be read.

#include <QString>
#include <QStringList>

namespace sora {

/// Starts `program` with `arguments` (each passed to it as it is; no shell
/// reads them) in `workingFolder` (the program folder; the current folder
/// when empty or missing) and waits until it ends. While it waits the
/// program's windows keep painting and its timers keep running, but no user
/// input is taken. True when the program was started and has ended (however
/// it ended; its exit code is not looked at); false when it could not be
/// started. Shows nothing: the caller decides what to tell the user.
bool RunAndWait(const QString &program, const QStringList &arguments, const QString &workingFolder);

/// True when `path` is a file that can be opened for reading now. A missing
/// file is not created.
bool CanOpenFile(const QString &path);

} // namespace sora
