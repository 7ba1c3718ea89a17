#include "core/basics/path_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace sora {

namespace {

constexpr QChar kSeparator = u'/';

/// Length of the root that ShortenPath keeps: "C:/" of a drive path, "/" of
/// an absolute path, nothing for a relative one.
qsizetype rootLength(const QString &path)
{
    if (path.size() >= 3 && path[0].isLetter() && path[1] == u':' && path[2] == kSeparator)
        return 3;
    if (path.startsWith(kSeparator))
        return 1;
    return 0;
}

} // namespace

QString NormalizeSeparators(const QString &path)
{
    QString result = path;
    result.replace(u'\\', kSeparator);
    return result;
}

QString FileNamePart(const QString &path)
{
    const QString p = NormalizeSeparators(path);
    return p.mid(p.lastIndexOf(kSeparator) + 1);
}

QString FolderPart(const QString &path)
{
    const QString p = NormalizeSeparators(path);
    return p.left(p.lastIndexOf(kSeparator) + 1);
}

QString WithTrailingSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(kSeparator))
        folder += kSeparator;
    return folder;
}

QString WithoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(kSeparator))
        path.chop(1);
    return path;
}

void SplitPath(const QString &path, QString &folder, QString &fileName)
{
    const QString p = NormalizeSeparators(path);
    const qsizetype cut = p.lastIndexOf(kSeparator) + 1;
    folder = p.left(cut);
    fileName = p.mid(cut);
}

QString ShortenPath(const QString &path, int maxLength)
{
    const QString p = NormalizeSeparators(path);
    const qsizetype length = p.size();
    if (length < maxLength)
        return p;

    const QString head = p.left(rootLength(p)) + QStringLiteral("...");
    // The tail may take the last maxLength - 5 characters; it starts at the
    // first separator found among them, so that it begins with a whole
    // folder or file name.
    const qsizetype first = length - qsizetype(maxLength) + 5;
    if (first >= length)
        return head;
    const qsizetype separator = p.indexOf(kSeparator, first);
    return head + p.mid(separator >= 0 ? separator : first);
}

QString VolumeLabel(const QString &rootPath, const QString &fallback)
{
    const QStorageInfo storage(NormalizeSeparators(rootPath));
    if (!storage.isValid() || !storage.isReady())
        return fallback;
    return storage.name();
}

QString SpecialFolderPath(int folderId)
{
    QStandardPaths::StandardLocation location;
    switch (folderId) {
    case SpecialFolderDesktop:
    case SpecialFolderDesktopDirectory: location = QStandardPaths::DesktopLocation; break;
    case SpecialFolderDocuments: location = QStandardPaths::DocumentsLocation; break;
    case SpecialFolderMusic: location = QStandardPaths::MusicLocation; break;
    case SpecialFolderVideos: location = QStandardPaths::MoviesLocation; break;
    case SpecialFolderFonts: location = QStandardPaths::FontsLocation; break;
    case SpecialFolderUserConfig: location = QStandardPaths::GenericConfigLocation; break;
    case SpecialFolderUserData: location = QStandardPaths::GenericDataLocation; break;
    case SpecialFolderPictures: location = QStandardPaths::PicturesLocation; break;
    case SpecialFolderHome: location = QStandardPaths::HomeLocation; break;
    default: return QString();
    }
    QString folder = QStandardPaths::writableLocation(location);
    while (folder.size() > 1 && folder.endsWith(kSeparator))
        folder.chop(1);
    // The file dialogs start in the documents folder; one that does not exist
    // would leave them in whatever folder the program was started from.
    if (folderId == SpecialFolderDocuments && !QFileInfo(folder).isDir())
        return SpecialFolderPath(SpecialFolderHome);
    return folder;
}

QString ProgramStateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base) + QStringLiteral("/soraberuta");
}

} // namespace sora
