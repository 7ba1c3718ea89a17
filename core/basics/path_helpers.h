#pragma once
// Small path helpers shared by the whole program: splitting and shortening
// paths for display, the label of a volume, the user's special folders and
// the per-user folder the program writes its own state to.
//
// Paths use "/" as the separator. A "\" in a path (documents and settings
// written on another system) is accepted and read as "/"; every path these
// helpers return uses "/".

#include <QString>

namespace sora {

/// The path with every "\" replaced by "/". Nothing else changes.
QString NormalizeSeparators(const QString &path);

/// The text after the last separator: the whole path when it holds none,
/// empty when it ends with a separator or is empty.
QString FileNamePart(const QString &path);

/// The path up to and including its last separator; empty when it holds none.
QString FolderPart(const QString &path);

/// The folder ending in "/" (one is added when missing); an empty text stays empty.
QString WithTrailingSlash(QString folder);

/// The path without its trailing "/"s; the root "/" stays as it is.
QString WithoutTrailingSlash(QString path);

/// Splits the path into FolderPart (up to and including the last separator)
/// and the rest. A path without separator gives an empty folder and the
/// whole path as the file name.
void SplitPath(const QString &path, QString &folder, QString &fileName);

/// The path shortened for menu entries and labels. A path shorter than
/// maxLength characters comes back unchanged. A longer one keeps its root
/// ("/", or a drive such as "C:/"), then "...", then its tail from the first
/// separator found within its last maxLength - 5 characters (or those last
/// characters themselves when none is found there). For maxLength below 6
/// the result is the root and "..." only.
QString ShortenPath(const QString &path, int maxLength);

/// The label of the volume that holds rootPath: possibly empty for a volume
/// without a label; the fallback text when the volume cannot be read (the
/// path does not exist or is not mounted).
QString VolumeLabel(const QString &rootPath, const QString &fallback);

/// Ids of the special folders the program asks for (the numbering its
/// callers and stored settings use).
enum SpecialFolderId : int {
    SpecialFolderDesktop = 0,
    SpecialFolderDocuments = 5,
    SpecialFolderMusic = 13,
    SpecialFolderVideos = 14,
    SpecialFolderDesktopDirectory = 16,
    SpecialFolderFonts = 20,
    SpecialFolderUserConfig = 26,
    SpecialFolderUserData = 28,
    SpecialFolderPictures = 39,
    SpecialFolderHome = 40,
};

/// The path of the user's special folder with that id (the documents folder
/// for SpecialFolderDocuments, or the home folder while the documents folder
/// does not exist), without a trailing separator; empty for an id the program
/// does not know or a folder the desktop does not define.
QString SpecialFolderPath(int folderId);

/// The per-user folder for what the program writes about its own runs (the
/// operation log): $XDG_STATE_HOME/soraberuta, or ~/.local/state/soraberuta
/// when XDG_STATE_HOME is unset or not absolute. The folder is not created.
QString ProgramStateFolder();

} // namespace sora
