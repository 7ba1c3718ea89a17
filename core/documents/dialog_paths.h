#pragma once
// The default names and initial folders of the file-name dialogs.

#include <QString>

namespace sora {

struct WorkingState;

/// The path itself when it is not empty; else the remembered model folder
/// (g_LastModelFolder, or g_PersonalFolder while that is empty) with a
/// trailing "/" and "NewFile." + `extension`.
QString Etc_DefaultNewFileName(const QString &path, const QString &extension, const WorkingState &state);

/// The part of `path` before its last "/": "/" for a file in the root
/// folder, empty for a bare name.
QString Etc_InitialFolderOf(const QString &path);

/// The user's favourites folder of the parts library ("PARTS/99MYPRTS/"
/// below the program's per-user data folder), ending in "/". Not created.
QString FavouritesFolder();

} // namespace sora
