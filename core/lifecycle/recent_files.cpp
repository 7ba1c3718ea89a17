/*
 * Keeps document paths in numbered registry values, where the number is the rank. Adding a path
 * rebuilds the list in memory from paths() and then rewrites all the slots, which is how gaps
 * close.
 */
#include "core/lifecycle/recent_files.h"

#include "core/lifecycle/files_layout.h"
#include "core/basics/path_helpers.h"
#include "core/settings/registry_key.h"

#include <QDir>

namespace sora {

namespace {

// Serves comparison only; the list stores the trimmed path as given. "/a/./b" and "/a/b" count as
// the same file.
QString comparable(const QString &path) { return QDir::cleanPath(NormalizeSeparators(path.trimmed())); }

} // namespace

QString RecentFiles::path(int index)
{
    if (index < 0 || index >= files::RecentFileCount)
        return {};
    if (RegistryKey::check(QLatin1String(files::Key), RegistryKey::User) != 0)
        return {};
    const RegistryKey key(QLatin1String(files::Key));
    return key.readString(files::OpenFile(index)).value_or(QString()).trimmed();
}

QStringList RecentFiles::paths()
{
    QStringList list;
    if (RegistryKey::check(QLatin1String(files::Key), RegistryKey::User) != 0)
        return list;
    const RegistryKey key(QLatin1String(files::Key));
    for (int i = 0; i < files::RecentFileCount; ++i) {
        const QString p = key.readString(files::OpenFile(i)).value_or(QString()).trimmed();
        if (!p.isEmpty())
            list.append(p);
    }
    return list;
}

void RecentFiles::AddRecentFile(int kind, const QString &path)
{
    if (kind != 0)
        return;
    const QString added = path.trimmed();
    if (added.isEmpty() || added.contains(QStringLiteral("~qrpriv")))
        return;
    QStringList list = paths();
    const QString same = comparable(added);
    // Removed before the length is checked, so re-adding a path from a full list of eight costs no
    // other entry.
    list.removeIf([&](const QString &p) { return comparable(p) == same; });
    list.prepend(added);
    while (list.size() > files::RecentFileCount)
        list.removeLast();
    RegistryKey key(QLatin1String(files::Key));
    // Slots past the end are removed: with three paths, 3 to 7 go, so no old entry lingers.
    for (int i = 0; i < files::RecentFileCount; ++i) {
        if (i < list.size())
            key.writeString(files::OpenFile(i), list[i]);
        else
            key.remove(files::OpenFile(i));
    }
}

} // namespace sora
