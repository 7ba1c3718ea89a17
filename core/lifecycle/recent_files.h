#pragma once
// The list of recent documents in "Files" ("OpenFile0" newest .. "OpenFile7").

#include <QString>
#include <QStringList>

namespace sora {

class RecentFiles {
public:
    /// Puts `path` at the head of the list (kind 0, the only kind). A path
    /// already listed moves to the head; a full list drops its oldest entry;
    /// gaps left in the stored list close up. The hand-over model of a
    /// wizard or the floor-plan program (a path containing "~qrpriv") and an
    /// empty path are never listed. Paths are compared after trimming and
    /// normalising their separators.
    static void AddRecentFile(int kind, const QString &path);

    /// The stored path of entry `index` (0..7), trimmed; empty when missing.
    static QString path(int index);

    /// The listed paths, newest first, without gaps.
    static QStringList paths();
};

} // namespace sora
