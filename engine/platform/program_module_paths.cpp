/*
 * Lists the candidate paths of a loadable module, where an override from the environment replaces
 * the usual folders altogether.
 */
#include "platform/program_module_paths.h"

#include <QCoreApplication>

namespace qv {

QStringList programModulePaths(const char *overrideVariable, const QString &fileName, const QString &buildFolder)
{
    const QString chosen = qEnvironmentVariable(overrideVariable);
    if (!chosen.isEmpty())
        return {chosen};
    QStringList paths;
    // applicationDirPath() needs an application object, so without one this folder is left out.
    if (QCoreApplication::instance())
        paths << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/soraberuta/") + fileName;
    if (!buildFolder.isEmpty())
        paths << buildFolder + u'/' + fileName;
    return paths;
}

} // namespace qv
