/*
 * Composes starting names and folders for file dialogs from a given path, the working state or the
 * per-user data folder.
 */
#include "core/documents/dialog_paths.h"

#include "core/basics/path_helpers.h"
#include "core/start/working_state.h"

#include <QDir>

namespace sora {

QString Etc_DefaultNewFileName(const QString &path, const QString &extension, const WorkingState &state)
{
    if (!path.isEmpty())
        return path;
    QString folder = state.g_LastModelFolder.isEmpty() ? state.g_PersonalFolder : state.g_LastModelFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // `extension` comes without its dot: "/m" and "abc" give "/m/NewFile.abc".
    return folder + QStringLiteral("NewFile.") + extension;
}

QString Etc_InitialFolderOf(const QString &path)
{
    const QString normal = NormalizeSeparators(path);
    const qsizetype slash = normal.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // left(0) would give an empty string, the answer for a bare name, so the root is handled
    // apart; "/a/b.x" gives "/a" below.
    if (slash == 0)
        return QStringLiteral("/");
    return normal.left(slash);
}

QString FavouritesFolder()
{
    return SpecialFolderPath(SpecialFolderUserData) + QStringLiteral("/soraberuta/PARTS/99MYPRTS/");
}

} // namespace sora
