#pragma once
// Where a module of the program (a shared library the program opens at run
// time from lib/soraberuta/) is looked for.

#include <QString>
#include <QStringList>

namespace qv {

/// The paths to try for module `fileName`, in order: only the path in the
/// environment variable `overrideVariable` when it is set; otherwise
/// lib/soraberuta beside the program's folder (the installed layout and the
/// build's), then `buildFolder` (the build's own; empty for none).
QStringList programModulePaths(const char *overrideVariable, const QString &fileName, const QString &buildFolder);

} // namespace qv
