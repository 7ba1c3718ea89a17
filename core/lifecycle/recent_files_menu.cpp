/*
 * Shows the stored recent files and auto-saved copies as menu entries and opens the one chosen.
 * The menu holds captions, not paths, so the click methods read the path from the registry again
 * by index; menu entries and stored numbers must therefore stay in step. Loading only ever shows
 * entries, while moveAutoSaveEntriesDown also hides them as new auto-saves shift the copies.
 */
#include "core/lifecycle/recent_files_menu.h"

#include "core/lifecycle/file_list_menu.h"
#include "core/lifecycle/files_layout.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/path_helpers.h"
#include "core/settings/registry_key.h"

namespace sora {

RecentFilesMenu::RecentFilesMenu(FileListMenu &menu, MainWindowHooks &window)
    : m_menu(menu)
    , m_window(window)
{
}

QString RecentFilesMenu::recentCaption(const QString &path)
{
    // Shortening comes before the doubling, so the limit counts real characters and no "&&" pair
    // is cut in half. "A&B" becomes "A&&B", which the menu shows with a single ampersand.
    QString caption = ShortenPath(path.trimmed(), CaptionLength);
    return caption.replace(u'&', QStringLiteral("&&"));
}

QString RecentFilesMenu::autoSaveCaption(const QString &date, const QString &time)
{
    return QStringLiteral("自動保存（") + date.trimmed() + u' ' + time.trimmed() + QStringLiteral("）");
}

void RecentFilesMenu::LoadRecentFilesMenu(int prevAbend)
{
    if (RegistryKey::check(QLatin1String(files::Key), RegistryKey::User) != 0)
        return;
    const RegistryKey key(QLatin1String(files::Key));
    bool anyRecent = false;
    for (int i = 0; i < files::RecentFileCount; ++i) {
        const std::optional<QString> path = key.readString(files::OpenFile(i));
        if (!path)
            continue;
        m_menu.setItemCaption(FileListMenu::recentEntry(i), recentCaption(*path));
        m_menu.setItemVisible(FileListMenu::recentEntry(i), true);
        anyRecent = true;
    }
    if (anyRecent)
        m_menu.setItemVisible(FileListMenu::recentSeparator(), true);

    if (prevAbend != 1)
        return;
    bool anyCopy = false;
    for (int i = 0; i < files::AutoSaveCopyCount; ++i) {
        const std::optional<QString> date = key.readString(files::AutoSaveDate(i));
        if (!date)
            continue;
        // A copy without a stored time is still listed, with the time left blank.
        const QString time = key.readString(files::AutoSaveTime(i)).value_or(QString());
        m_menu.setItemCaption(FileListMenu::autoSaveEntry(i), autoSaveCaption(*date, time));
        m_menu.setItemVisible(FileListMenu::autoSaveEntry(i), true);
        anyCopy = true;
    }
    if (anyCopy)
        m_menu.setItemVisible(FileListMenu::autoSaveSeparator(), true);
}

void RecentFilesMenu::OpenFileName_Click(int index)
{
    if (index < 0 || index >= files::RecentFileCount)
        return;
    if (RegistryKey::check(QLatin1String(files::Key), RegistryKey::User) != 0)
        return;
    const RegistryKey key(QLatin1String(files::Key));
    const QString path = key.readString(files::OpenFile(index)).value_or(QString()).trimmed();
    if (!path.isEmpty())
        m_window.Mai_OpenFileByPath(path, 0);
}

void RecentFilesMenu::AutoSaveFile_Click(int index)
{
    if (index < 0 || index >= files::AutoSaveCopyCount)
        return;
    if (RegistryKey::check(QLatin1String(files::Key), RegistryKey::User) != 0)
        return;
    const RegistryKey key(QLatin1String(files::Key));
    const QString path = key.readString(files::AutoSaveFile(index)).value_or(QString()).trimmed();
    if (!path.isEmpty())
        m_window.Mai_OpenFileByPath(path, 1);
}

void RecentFilesMenu::moveAutoSaveEntriesDown(const std::array<bool, 3> &present)
{
    // Runs from the bottom up so that entry 1 is copied to 2 before entry 0 overwrites it.
    // present[2] is not read, since the last copy has no place to move to.
    for (int i = 1; i >= 0; --i) {
        if (!present[std::size_t(i)])
            continue;
        const QString from = FileListMenu::autoSaveEntry(i);
        const QString to = FileListMenu::autoSaveEntry(i + 1);
        m_menu.setItemCaption(to, m_menu.itemCaption(from));
        m_menu.setItemVisible(to, m_menu.isItemVisible(from));
    }
    // With three copies shown and present all true, the first save leaves 1 and 2 visible, the
    // second only 2, and the third none, which also takes the separator away.
    m_menu.setItemVisible(FileListMenu::autoSaveEntry(0), false);
    if (!m_menu.isItemVisible(FileListMenu::autoSaveEntry(2)))
        m_menu.setItemVisible(FileListMenu::autoSaveSeparator(), false);
}

} // namespace sora
