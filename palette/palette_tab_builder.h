#pragma once
// Builds the folder tabs of one palette slot into the palette model: tab 0
// "お気に入り" (the user's own folder), for the colours tab 1 "使用中" (the
// scene's colours, no folder), then one tab per sub-folder of each library
// root, and for every tab its pop-up items ("すべて", the tab folder itself,
// then one item per sub-folder). The captions, which the model does not
// keep, come back in a PaletteTabStrip for the tab strip widget.

#include "palette/palette_library_sources.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace sora {

class LibraryFolderLists;
class PaletteClass;

/// What the tab strip of a slot shows after a build.
struct PaletteTabStrip {
    QStringList captions; ///< one per tab, in tab order
    /// Per tab, the captions of its pop-up items: empty for a tab folder
    /// without sub-folders (the tab shows its folder directly), otherwise
    /// "すべて" followed by the sub-folders' captions.
    QList<QStringList> itemCaptions;
    /// The check pictures of the strip's items (share-folder names; the
    /// widget loads them and does without them when they are missing).
    QString checkPicture1 = QStringLiteral("bitmap/check1.bmp");
    QString checkPicture2 = QStringLiteral("bitmap/check2.bmp");
};

class PaletteTabBuilder {
public:
    static QString favouritesCaption() { return QStringLiteral("お気に入り"); }
    static QString inUseCaption() { return QStringLiteral("使用中"); }
    static QString wholeFolderCaption() { return QStringLiteral("すべて"); }

    /// Works on `model` and lists folders through `lists`; neither is owned.
    PaletteTabBuilder(PaletteClass &model, LibraryFolderLists &lists);

    /// Rebuilds the tabs of `slot` (6 and 7 are taken as 3 and 4; a slot
    /// outside 0..5 changes nothing and gives no tabs) from `sources` and leaves the model on that slot, each tab on its item 0,
    /// and the slot on the tab it stood on before (the last tab when the
    /// slot now has fewer). A root that cannot be listed (missing, not
    /// readable, on a medium that is not there) adds no tab. Should the
    /// model refuse a step, the slot ends with one tab for the root being
    /// built: its folder name in upper case as caption, the root as folder.
    PaletteTabStrip loadTabs(int slot, const PaletteLibrarySources &sources);

    /// Appends one tab per sub-folder of `root` (the user's folder itself
    /// excepted) from tab `firstTab` on; the number of tabs added, 0 when
    /// the root cannot be listed. False in `ok` when the model refused a step.
    int buildTabList(PaletteTabStrip &strip, const QString &root, int firstTab, const QString &userFolder,
                     bool &ok);

    /// Fills the pop-up items of tab `tab` of the current slot from the
    /// sub-folders of its folder and makes it the current tab. A folder that
    /// cannot be read (or no folder: "使用中") leaves the tab one item, the
    /// folder itself. False when the model refused a step.
    bool buildPopupItems(PaletteTabStrip &strip, int tab);

    /// The one tab a failed build leaves for the root being built.
    struct FallbackTab {
        QString caption; ///< the root's last folder name in upper case; empty without a root
        QString path;    ///< the root itself, so that the tab still shows that folder
    };
    static FallbackTab fallbackTab(const QString &root);

private:
    bool addFallbackTab(PaletteTabStrip &strip, const QString &root);

    PaletteClass &m_model;
    LibraryFolderLists &m_lists;
};

/// Rebuilds the tabs of all five slots from the settings and the install
/// folder `installDir` (the start-up and a change of library folders), each
/// slot standing on its first library tab (StandOnFirstLibraryTab). The
/// user's folders are made below `dataFolder` when missing. The model is
/// left on slot 4; the caller puts it back on the palette on show.
std::array<PaletteTabStrip, kPaletteSlotCount> LoadAllPaletteTabs(PaletteClass &model, LibraryFolderLists &lists,
                                                                  const QString &installDir,
                                                                  const QString &dataFolder = UserPaletteDataFolder());

/// Puts the current slot on tab 1, the first library tab (for the colours
/// "使用中"), or on its last tab when it has fewer than two.
void StandOnFirstLibraryTab(PaletteClass &model);

/// True when `root` lies on a medium that is not there (a removable drive
/// without its disc): its tabs are skipped without reading it.
bool RootOnAbsentMedium(const QString &root);

} // namespace sora
