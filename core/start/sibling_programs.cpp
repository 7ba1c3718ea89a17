/*
 * Locates programs by joining folder and relative place as plain text, so the folder must bring
 * its own closing "/".
 */
#include "core/start/sibling_programs.h"

#include <QFileInfo>

namespace sora {

QString InstalledSiblingProgram(const QString &installDir, const QString &relative)
{
    // An empty folder would leave a relative path, looked up in the current directory.
    if (installDir.isEmpty())
        return {};
    const QFileInfo program(installDir + relative);
    return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
}

FollowOnProgram LauncherFollowOn(const QString &installDir)
{
    const QString launcher = InstalledSiblingProgram(installDir, LauncherInInstall());
    if (launcher.isEmpty())
        return {};
    return {launcher, {QStringLiteral("/r")}};
}

} // namespace sora
