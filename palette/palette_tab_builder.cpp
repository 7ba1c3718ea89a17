/*
 * Fills the palette model with a slot's folder tabs and gathers the matching captions in a strip.
 * loadTabs selects the slot, lays down the fixed tabs, appends those of each library root, then
 * fills the pop-up items of every tab. The model works on a current slot and a current tab, so the
 * order of calls matters, and the folder lister is shared and holds one listing at a time. A
 * refused step clears a flag that stops the remaining work and leads to the fallback tab.
 */
#include "palette/palette_tab_builder.h"

#include "core/basics/path_helpers.h"
#include "library/library_folder_lists.h"
#include "library/palette_class.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace sora {

namespace {

/// Two folders are the same when their cleaned (and, where they exist,
/// canonical) paths are.
QString comparable(const QString &folder)
{
    // canonicalFilePath resolves links but is empty for a path that does not exist, so the cleaned
    // spelling stands in for it.
    const QString clean = QDir::cleanPath(NormalizeSeparators(folder));
    const QString canonical = QFileInfo(clean).canonicalFilePath();
    return canonical.isEmpty() ? clean : canonical;
}


} // namespace

PaletteTabBuilder::PaletteTabBuilder(PaletteClass &model, LibraryFolderLists &lists) : m_model(model), m_lists(lists)
{
}

PaletteTabBuilder::FallbackTab PaletteTabBuilder::fallbackTab(const QString &root)
{
    const QString folder = NormalizeSeparators(root);
    // The root "D:/lib/Parts/" gives the caption "PARTS" and keeps the whole path as the tab's
    // folder.
    return {FileNamePart(WithoutTrailingSlash(folder)).toUpper(), folder};
}

bool RootOnAbsentMedium(const QString &root)
{
    const QStorageInfo storage(root);
    // A root whose volume cannot be determined is not valid and so returns false here; it is then
    // left to the listing in buildTabList, which adds no tab when it fails.
    return storage.isValid() && !storage.isReady();
}

PaletteTabStrip PaletteTabBuilder::loadTabs(int slot, const PaletteLibrarySources &sources)
{
    slot = TabSlotOf(slot);
    PaletteTabStrip strip;
    if (!m_model.setPalPos(slot))
        return strip;
    // Read before any tab is built, because buildPopupItems moves the current tab as it goes
    // through them.
    const int remembered = m_model.TabPos();
    bool ok = m_model.setTabNum(1) && m_model.setTabPath(0, sources.userFolder);
    strip.captions.append(favouritesCaption());
    strip.itemCaptions.append(QStringList());
    if (ok && slot == ColourSlot) {
        ok = m_model.setTabNum(2) && m_model.setTabPath(1, QString());
        strip.captions.append(inUseCaption());
        strip.itemCaptions.append(QStringList());
    }
    QString currentRoot;
    for (const QString &root : sources.libraryRoots) {
        if (!ok)
            break;
        currentRoot = root;
        if (RootOnAbsentMedium(root))
            continue;
        // The caption count doubles as the next free tab number, so strip and model stay in step.
        // In the colours slot, roots with 3 and 2 sub-folders start at tabs 2 and 5 and end with 7
        // tabs.
        buildTabList(strip, root, int(strip.captions.size()), sources.userFolder, ok);
    }
    ok = ok && m_model.setTabNum(int(strip.captions.size()));
    for (int t = 0; ok && t < strip.captions.size(); ++t)
        ok = buildPopupItems(strip, t) && m_model.setCurPopupItemPos(0);
    if (!ok) {
        // currentRoot is still empty when the model refused a step before the first root; the
        // fallback then has neither caption nor folder.
        addFallbackTab(strip, currentRoot);
        return strip;
    }
    // The strip has at least the favourites caption here, so the upper bound cannot fall below 0.
    m_model.setTabPos(std::clamp(remembered, 0, int(strip.captions.size()) - 1));
    return strip;
}

int PaletteTabBuilder::buildTabList(PaletteTabStrip &strip, const QString &root, int firstTab,
                                    const QString &userFolder, bool &ok)
{
    // An unlistable root is no error: ok stays as it was and the next root is tried.
    if (root.isEmpty() || !m_lists.SetPalettePath(root) || !m_lists.ListsValid())
        return 0;
    // Taken aside: building the items lists other folders through the same lists.
    const QStringList folders = m_lists.PalDir();
    const QStringList captions = m_lists.TabNameList();
    const QString user = comparable(userFolder);
    int added = 0;
    for (qsizetype j = 0; j < folders.size(); ++j) {
        // Tabs are numbered by added, not j, so the skipped folder leaves no gap: from tab 1, the
        // folders A, user's own and B give A tab 1 and B tab 2.
        if (!userFolder.isEmpty() && comparable(folders[j]) == user)
            continue;
        if (!m_model.setTabNum(firstTab + added + 1) || !m_model.setTabPath(firstTab + added, folders[j])) {
            ok = false;
            return added;
        }
        strip.captions.append(captions.value(j));
        strip.itemCaptions.append(QStringList());
        ++added;
    }
    return added;
}

bool PaletteTabBuilder::buildPopupItems(PaletteTabStrip &strip, int tab)
{
    // The pop-up calls below act on the current tab, so it has to be chosen first.
    m_model.setTabPos(tab);
    const std::optional<QString> folder = m_model.TabPath(tab);
    if (!folder)
        return false;
    const bool readable = !folder->isEmpty() && m_lists.SetPalettePath(*folder) && m_lists.ListsValid();
    const int subFolders = readable ? m_lists.GetPalDirCount() : 0;
    // Item 0 is the tab folder and sub-folder k takes item k + 1: three sub-folders make four
    // items and four captions, while none make one item and an empty caption list.
    if (!m_model.setPopupItemNum(subFolders + 1) || !m_model.setPopupItemPath(0, *folder))
        return false;
    QStringList items;
    if (subFolders > 0) {
        items.append(wholeFolderCaption());
        for (int k = 0; k < subFolders; ++k) {
            if (!m_model.setPopupItemPath(k + 1, m_lists.PalDir().at(k)))
                return false;
            items.append(m_lists.TabNameList().value(k));
        }
    }
    if (tab < strip.itemCaptions.size())
        strip.itemCaptions[tab] = items;
    return true;
}

bool PaletteTabBuilder::addFallbackTab(PaletteTabStrip &strip, const QString &root)
{
    const FallbackTab tab = fallbackTab(root);
    const int n = int(strip.captions.size());
    strip.captions.append(tab.caption);
    strip.itemCaptions.append(QStringList());
    return m_model.setTabNum(n + 1) && m_model.setTabPath(n, tab.path);
}

std::array<PaletteTabStrip, kPaletteSlotCount> LoadAllPaletteTabs(PaletteClass &model, LibraryFolderLists &lists,
                                                                  const QString &installDir, const QString &dataFolder)
{
    std::array<PaletteTabStrip, kPaletteSlotCount> strips;
    PaletteTabBuilder builder(model, lists);
    for (int slot = 0; slot < kPaletteSlotCount; ++slot) {
        strips[size_t(slot)] = builder.loadTabs(slot, ReadPaletteLibrarySources(slot, installDir, dataFolder));
        // Works on the slot loadTabs has just left current, and replaces the tab position it
        // restored.
        StandOnFirstLibraryTab(model);
    }
    return strips;
}

void StandOnFirstLibraryTab(PaletteClass &model)
{
    // The inner max keeps the upper bound from going below the lower one, which std::clamp does
    // not allow: 0 or 1 tabs give tab 0, 2 or more give tab 1.
    model.setTabPos(std::clamp(1, 0, std::max(model.TabNum() - 1, 0)));
}

} // namespace sora
