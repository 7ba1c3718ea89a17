/*
 * Finds the installed desktop applications and picks the one that opens a MIME type. The
 * constructor does all the reading: first the entries from the data folders, then the users' and
 * system's choice lists, both from the highest priority to the lowest. Lookups afterwards work on
 * memory alone. Order carries the meaning throughout: the first file with an id hides later ones,
 * and the first listed id that is installed wins.
 */
#include "options/desktop_applications.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace sora {

namespace {

// Relative folders are dropped, since they would depend on the working directory.
QStringList environmentFolders(const char *variable, const QString &fallback)
{
    QStringList out;
    for (const QString &folder : qEnvironmentVariable(variable, fallback).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            out << QDir::cleanPath(folder);
    return out;
}

// An unset, empty or relative value gives the fallback below the home folder, so `fallback` must
// start with a slash.
QString homeFolder(const char *variable, const QString &fallback)
{
    const QString set = qEnvironmentVariable(variable);
    return QDir::cleanPath(QDir::isAbsolutePath(set) ? set : QDir::homePath() + fallback);
}

/// The ids of a list value ("a.desktop;b.desktop;").
QStringList ids(const QString &value)
{
    QStringList out;
    for (const QString &id : value.split(u';', Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty())
            out << id.trimmed();
    return out;
}

} // namespace

XdgFolders XdgFolders::fromEnvironment()
{
    XdgFolders folders;
    folders.dataDirs << homeFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"))
                     << environmentFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    folders.configDirs << homeFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))
                       << environmentFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    // Lower case because the names become file name prefixes: "KDE:GNOME" gives kde, then gnome,
    // in order of preference.
    for (const QString &desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        folders.desktops << desktop.toLower();
    folders.language = QLocale().name();
    return folders;
}

DesktopApplications::DesktopApplications(const XdgFolders &folders) : m_language(folders.language)
{
    QSet<QString> seen;
    for (const QString &data : folders.dataDirs)
        readApplications(data + QStringLiteral("/applications"), QString(), seen);
    // Sorting makes the last pass of defaultFor() independent of folder order. It must come before
    // m_byId is filled, which stores positions in m_entries.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const DesktopEntry &a, const DesktopEntry &b) { return a.id < b.id; });
    for (qsizetype i = 0; i < qsizetype(m_entries.size()); ++i)
        m_byId.insert(m_entries[size_t(i)].id, i);

    // The user's choices come first, each desktop's own before the common file.
    QStringList files;
    // For the desktops kde and gnome this adds kde-mimeapps.list, gnome-mimeapps.list and then
    // mimeapps.list of the folder.
    const auto addFolder = [&](const QString &folder) {
        for (const QString &desktop : folders.desktops)
            files << folder + u'/' + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    };
    for (const QString &config : folders.configDirs)
        addFolder(config);
    for (const QString &data : folders.dataDirs)
        addFolder(data + QStringLiteral("/applications"));
    // The older name of the defaults, still shipped by distributions.
    for (const QString &data : folders.dataDirs)
        files << data + QStringLiteral("/applications/defaults.list");
    for (const QString &file : files)
        readChoices(file);
}

// Subfolders become part of the id: tools/viewer.desktop gets the id "tools-viewer.desktop".
// `seen` is shared by all folders, so ids in m_entries stay unique.
void DesktopApplications::readApplications(const QString &folder, const QString &prefix, QSet<QString> &seen)
{
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (info.isDir()) {
            readApplications(info.filePath(), prefix + info.fileName() + u'-', seen);
            continue;
        }
        if (!info.fileName().endsWith(QLatin1String(".desktop")))
            continue;
        const QString id = prefix + info.fileName();
        if (seen.contains(id))
            continue;
        // Marked before the file is opened and parsed, so even one that gives no entry hides the
        // same id in later folders.
        seen.insert(id);
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (std::optional<DesktopEntry> entry = parseDesktopEntry(file.readAll(), id, m_language))
            m_entries.push_back(std::move(*entry));
    }
}

void DesktopApplications::readChoices(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QHash<QString, QStringList> *group = nullptr;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Under any other heading the group is null, and its lines are skipped.
            group = line == QLatin1String("[Default Applications]")   ? &m_defaults
                    : line == QLatin1String("[Added Associations]")   ? &m_added
                    : line == QLatin1String("[Removed Associations]") ? &m_removed
                                                                       : nullptr;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Appends rather than replaces: if one file lists a.desktop for a type and a later one
        // b.desktop, the result is a, b, with the earlier file preferred.
        if (group && equals > 0)
            (*group)[line.left(equals).trimmed()] << ids(line.mid(equals + 1));
    }
}

// The pointer leads into m_entries, so it must not outlive this object; null for an unknown id.
const DesktopEntry *DesktopApplications::find(const QString &id) const
{
    const auto found = m_byId.constFind(id);
    return found == m_byId.cend() ? nullptr : &m_entries[size_t(*found)];
}

// Tries the defaults, then the added associations, passing over ids with no installed entry.
// Failing that, it takes the first entry by id that declares the type itself and is not removed
// for it; the removed list bears on this last pass only. Null when nothing fits.
const DesktopEntry *DesktopApplications::defaultFor(const QString &mimeType) const
{
    for (const QHash<QString, QStringList> *choices : {&m_defaults, &m_added})
        for (const QString &id : choices->value(mimeType))
            if (const DesktopEntry *entry = find(id))
                return entry;
    const QStringList removed = m_removed.value(mimeType);
    for (const DesktopEntry &entry : m_entries)
        if (entry.mimeTypes.contains(mimeType) && !removed.contains(entry.id))
            return &entry;
    return nullptr;
}

} // namespace sora
