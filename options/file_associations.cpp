/*
 * Builds the list of programs that open files by extension. One source is a registry table of the
 * user's own entries, the other the desktop's default programs for the file suffixes known to the
 * MIME database. The merge lays the user's entries over the desktop's, matching extensions without
 * regard to case.
 */
#include "options/file_associations.h"

#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"
#include "options/desktop_applications.h"
#include "qvi.h"

#include <QMimeDatabase>
#include <QSet>

#include <algorithm>

namespace sora {

namespace {

// The pointer is into the given list and holds only until that list changes; it is null when
// nothing matches.
const Association *findExtension(const std::vector<Association> &list, const QString &extension)
{
    for (const Association &entry : list)
        if (entry.extension.compare(extension, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

std::vector<Association> readRunObjectTable()
{
    std::vector<Association> out;
    const QString name = QString::fromLatin1(layout::RunObject);
    // Opening the user's key would create it: look first.
    if (RegistryKey::check(name, RegistryKey::User) != 0)
        return out;
    const RegistryKey key(name);
    QString value, data;
    // The loop ends at the first index that cannot be read. An entry with an empty program is
    // kept, as the merge gives it a meaning.
    for (int i = 0; key.handle() != 0 && Qvi_RegEnumValueString(key.handle(), i, value, data) == 0; ++i)
        if (!value.trimmed().isEmpty())
            out.push_back({value.trimmed(), data.trimmed()});
    return out;
}

bool writeRunObject(const QString &extension, const QString &program)
{
    RegistryKey key(QString::fromLatin1(layout::RunObject));
    return key.writeString(extension, program) == 0;
}

std::vector<Association> systemAssociations(const DesktopApplications &applications)
{
    const QMimeDatabase database;
    std::vector<Association> out;
    QSet<QString> seen;
    for (const QMimeType &type : database.allMimeTypes()) {
        for (const QString &suffix : type.suffixes()) {
            const QString extension = u'.' + suffix;
            if (seen.contains(extension.toLower()))
                continue;
            // Marked before the lookup: a suffix gets one try, at the first type listing it, even
            // if that finds no program.
            seen.insert(extension.toLower());
            // The type a file of that name is taken for, which need not be
            // the one listing the suffix first.
            const QMimeType named = database.mimeTypeForFile(QStringLiteral("x") + extension,
                                                             QMimeDatabase::MatchExtension);
            const DesktopEntry *entry = applications.defaultFor(named.name());
            if (!entry && named.name() != type.name())
                entry = applications.defaultFor(type.name());
            // A program that needs a terminal would run unseen.
            if (entry && !entry->command.isEmpty() && !entry->terminal)
                out.push_back({extension, entry->command});
        }
    }
    std::sort(out.begin(), out.end(), [](const Association &a, const Association &b) {
        const int order = a.extension.compare(b.extension, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.extension < b.extension;
    });
    return out;
}

std::vector<Association> mergeAssociations(const std::vector<Association> &own,
                                           const std::vector<Association> &system)
{
    std::vector<Association> rows;
    for (const Association &desktop : system) {
        if (const Association *mine = findExtension(own, desktop.extension)) {
            // An own entry without a program hides the desktop's one.
            if (!mine->program.isEmpty())
                rows.push_back(*mine);
        } else if (!desktop.extension.isEmpty() && !desktop.program.isEmpty()) {
            rows.push_back(desktop);
        }
    }
    // Adds own extensions the desktop lacks. With own .txt (no program) and .jpg (A), and desktop
    // .txt (B) and .png (C), the rows are .png (C), then .jpg (A).
    for (const Association &mine : own)
        if (!mine.program.isEmpty() && !findExtension(rows, mine.extension))
            rows.push_back(mine);
    return rows;
}

} // namespace sora
