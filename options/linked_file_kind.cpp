#include "options/linked_file_kind.h"

#include <QFileInfo>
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

/// Documents by the family of their type...
constexpr const char *kDocumentFamilies[] = {"text/", "image/", "audio/", "video/"};
/// ...and the document types of the "application/" family (a prefix ending
/// in "." takes a whole family of office formats).
constexpr const char *kApplicationDocuments[] = {
    "application/pdf",
    "application/rtf",
    "application/msword",
    "application/vnd.ms-excel",
    "application/vnd.ms-powerpoint",
    "application/vnd.oasis.opendocument.",
    "application/vnd.openxmlformats-officedocument.",
};
/// Types of the text family that are programs all the same: the desktop
/// hands them to an interpreter (a Windows script host, the registry editor
/// of a compatibility layer). The scripting languages the MIME database
/// knows as executables are found by that.
constexpr const char *kTextPrograms[] = {
    "text/vbscript",
    "text/x-ms-regedit",
    "text/javascript",
    "text/tcl",
};

bool isProgramType(const QMimeType &type)
{
    return type.inherits(QStringLiteral("application/x-executable")) || isOneOf(type, kDirectPrograms)
           || isOneOf(type, kHandlerPrograms) || isOneOf(type, kTextPrograms);
}

bool startsWithOneOf(const QString &name, const auto &prefixes)
{
    for (const char *prefix : prefixes) {
        const QLatin1String p(prefix);
        if (p.endsWith(u'.') || p.endsWith(u'/') ? name.startsWith(p) : name == p)
            return true;
    }
    return false;
}

/// The types the desktop shows as documents: text, images, audio, video, PDF
/// and office documents, but no script or program among them.
bool isDocument(const QMimeType &type)
{
    if (!type.isValid() || isProgramType(type))
        return false;
    // An alias or a sub-class of a document type is one too (an older name,
    // a dialect of a spreadsheet); the family of a parent does not count, or
    // every type built on text/plain would pass.
    if (startsWithOneOf(type.name(), kDocumentFamilies))
        return true;
    QStringList names = type.aliases();
    names << type.name();
    for (const QString &name : names)
        if (startsWithOneOf(name, kApplicationDocuments))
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
    if (!isDocument(type))
        return LinkedProgram::NotADocument;
    // A document by its name must be one by its content too: a program
    // under a document's name is not opened unasked.
    const QFileInfo file(path);
    if (file.isFile()) {
        const QMimeType content = database.mimeTypeForFile(file, QMimeDatabase::MatchContent);
        if (isProgramType(content))
            return LinkedProgram::NotADocument;
    }
    return LinkedProgram::None;
}

} // namespace sora
