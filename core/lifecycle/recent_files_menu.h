#pragma once
// The File menu's recent documents and, after an abnormal end of the
// previous run, its auto-saved copies: filled from "Files", and the commands
// of their entries.

#include <QString>

#include <array>

namespace sora {

class FileListMenu;
class MainWindowHooks;

class RecentFilesMenu {
public:
    /// Characters a path is shortened to in a menu entry.
    static constexpr int CaptionLength = 30;

    /// Neither is owned; both must outlive the object.
    RecentFilesMenu(FileListMenu &menu, MainWindowHooks &window);

    /// Fills both lists from "Files" (LoadRecentFilesMenu): each stored
    /// recent path becomes the caption of its entry, shortened to 30
    /// characters, and is shown, with the separator when any is. Only when
    /// `prevAbend` is 1 (the previous run did not end cleanly) the auto-saved
    /// copies are listed as "自動保存（" date " " time "）". Entries whose value
    /// is missing keep their caption and visibility; without the key nothing
    /// changes.
    void LoadRecentFilesMenu(int prevAbend);

    /// Opens recent entry `index` (OpenFileName_Click): the stored path goes to
    /// the window's open (kind 0), which reports a file that has gone. A
    /// missing entry does nothing.
    void OpenFileName_Click(int index);
    /// Opens auto-saved copy `index` for recovery (AutoSaveFile_Click): the
    /// window's open with kind 1 (the document stays unnamed).
    void AutoSaveFile_Click(int index);

    /// A new auto-save of this run: entries 0 and 1 move down by one where
    /// `present` says the copy was listed in the store before the save
    /// (caption and visibility), entry 0 is hidden (the newest copy belongs to
    /// this run), and the separator goes when entry 2 is hidden.
    void moveAutoSaveEntriesDown(const std::array<bool, 3> &present);

    /// The caption of a recent entry for `path`: shortened, "&" doubled.
    static QString recentCaption(const QString &path);
    /// "自動保存（" + date + " " + time + "）".
    static QString autoSaveCaption(const QString &date, const QString &time);

private:
    FileListMenu &m_menu;
    MainWindowHooks &m_window;
};

} // namespace sora
