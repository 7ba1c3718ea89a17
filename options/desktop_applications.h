#pragma once
// The applications installed on the desktop and the default one per MIME
// type, as the freedesktop standards define them: the .desktop files of
// the XDG data folders' "applications" folders, and the mimeapps.list files
// of the XDG config and data folders (what `xdg-mime query default` answers).

#include "options/desktop_entry.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace sora {

/// Where the desktop keeps its applications and their choices.
struct XdgFolders {
    /// Data folders, the user's first (XDG_DATA_HOME, then XDG_DATA_DIRS).
    QStringList dataDirs;
    /// Config folders, the user's first (XDG_CONFIG_HOME, then XDG_CONFIG_DIRS).
    QStringList configDirs;
    /// The desktops in use, lower case (XDG_CURRENT_DESKTOP), for their own mimeapps.list.
    QStringList desktops;
    /// The user's language ("ja_JP") for the names shown.
    QString language;

    /// The folders of this session's environment, with the XDG defaults where unset.
    static XdgFolders fromEnvironment();
};

class DesktopApplications {
public:
    /// Reads every application of `folders`. A file id found in an earlier
    /// folder hides the same id further on, even when that file is no usable
    /// application (which is how a user hides a system entry).
    explicit DesktopApplications(const XdgFolders &folders);

    /// The usable applications, ordered by file id.
    const std::vector<DesktopEntry> &entries() const { return m_entries; }
    /// The application of file id `id`; null when none is installed.
    const DesktopEntry *find(const QString &id) const;
    /// The application that opens `mimeType` by default: the first installed
    /// one of the mimeapps.list defaults, else of their added associations,
    /// else the first installed application naming the type and not removed
    /// for it. Null when none opens it.
    const DesktopEntry *defaultFor(const QString &mimeType) const;

private:
    void readApplications(const QString &folder, const QString &prefix, QSet<QString> &seen);
    void readChoices(const QString &file);

    std::vector<DesktopEntry> m_entries;
    QHash<QString, qsizetype> m_byId;
    /// By MIME type: the defaults and added associations in the order of the
    /// files that name them, and the removed ones.
    QHash<QString, QStringList> m_defaults, m_added, m_removed;
    QString m_language;
};

} // namespace sora
