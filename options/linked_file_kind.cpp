#include "options/linked_file_kind.h"

#include <QMimeDatabase>
#include <QMimeType>

namespace sora {

namespace {

/// Types this system starts as a process of its own. A position-independent
/// executable is a shared library to older MIME databases.
constexpr const char *kDirectPrograms[] = {
    "application/x-executable",
    "application/x-pie-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
};

/// Types whose program the desktop's handler starts (a launcher entry, a
/// Windows program under a compatibility layer): handing them to the
/// desktop runs a program just as surely.
constexpr const char *kHandlerPrograms[] = {
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-ms-shortcut",
};

bool isOneOf(const QMimeType &type, const auto &names)
{
    for (const char *name : names)
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    return false;
}

} // namespace

QString linkedFileExtension(const QString &path)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= nameStart)
        return {};
    return path.mid(dot);
}

LinkedProgram linkedProgramByName(const QString &path)
{
    const QString extension = linkedFileExtension(path);
    return extension == QLatin1String(".exe") || extension == QLatin1String(".EXE") ? LinkedProgram::Direct
                                                                                      : LinkedProgram::None;
}

LinkedProgram linkedProgramByType(const QString &path)
{
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(path);
    if (isOneOf(type, kDirectPrograms))
        return LinkedProgram::Direct;
    if (isOneOf(type, kHandlerPrograms))
        return LinkedProgram::DesktopHandler;
    return LinkedProgram::None;
}

} // namespace sora
