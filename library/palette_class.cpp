/*
 * Keeps the palettes' tabs, pop-up items and current file list, and answers questions about them
 * by index. Most calls start from a chain of positions: the current palette, its TabPos, and that
 * tab's PopupItemPos. Positions within a palette are stored unchecked and resolved at each use, so
 * a bad one shows up as an empty optional or a false answer. There is a single file list for all
 * palettes, and its entries name their folder by an item number in the current tab. A caller
 * therefore sets palette, tab and item first, then the file count, then the file entries.
 */
#include "palette_class.h"

namespace sora {

// The tab has to exist before its item count can be set. Only the palette that is current at this
// point gets a tab; the others have to get theirs through setTabNum while they are current.
PaletteClass::PaletteClass()
{
    setTabNum(1);
    setPopupItemNum(1);
}

// --- resolving indexes ----------------------------------------------------

PaletteClass::Tab *PaletteClass::tabAt(Palette &palette, int t)
{
    // The limit is the allocated size, not TabNum: after setTabNum(3) there are four entries, so
    // index 3 resolves too, as do tabs beyond a count that was lowered later. The pointer holds
    // until the vector grows.
    if (t < 0 || t >= static_cast<int>(palette.Tabs.size()))
        return nullptr;
    return &palette.Tabs[static_cast<size_t>(t)];
}

const PaletteClass::Tab *PaletteClass::tabAt(const Palette &palette, int t)
{
    // The cast serves to reuse the other overload, which only reads; the result becomes const
    // again on return.
    return tabAt(const_cast<Palette &>(palette), t);
}

PaletteClass::PopupItem *PaletteClass::itemAt(Tab &tab, int i)
{
    if (i < 0 || i >= static_cast<int>(tab.PopupItems.size()))
        return nullptr;
    return &tab.PopupItems[static_cast<size_t>(i)];
}

const PaletteClass::PopupItem *PaletteClass::itemAt(const Tab &tab, int i)
{
    return itemAt(const_cast<Tab &>(tab), i);
}

// Null when TabPos lies outside the allocated tabs, which setTabPos allows. m_palPos needs no test
// here because setPalPos refuses an index out of range.
PaletteClass::Tab *PaletteClass::currentTab()
{
    Palette &palette = m_palettes[static_cast<size_t>(m_palPos)];
    return tabAt(palette, palette.TabPos);
}

const PaletteClass::Tab *PaletteClass::currentTab() const
{
    return const_cast<PaletteClass *>(this)->currentTab();
}

// Looks only at the shared list, so the answer does not depend on the current palette, tab or
// item.
PaletteClass::FileEntry *PaletteClass::entryAt(int k)
{
    if (k < 0 || k >= static_cast<int>(m_fileList.size()))
        return nullptr;
    return &m_fileList[static_cast<size_t>(k)];
}

const PaletteClass::FileEntry *PaletteClass::entryAt(int k) const
{
    return const_cast<PaletteClass *>(this)->entryAt(k);
}

// Tells two kinds of "nothing" apart: a tab without items gives whenNoItems, while a missing tab
// or an item position out of range gives no value. CurPopupItemSelFile thus answers -1 for a tab
// with no items.
template <class T>
std::optional<T> PaletteClass::currentItemField(T PopupItem::*field, T whenNoItems) const
{
    const Tab *tab = currentTab();
    if (!tab)
        return std::nullopt;
    if (tab->PopupItemNum <= 0)
        return whenNoItems;
    const PopupItem *item = itemAt(*tab, tab->PopupItemPos);
    if (!item)
        return std::nullopt;
    return item->*field;
}

// Resolves the item as currentItemField does. For a tab without items it reports success, and a
// later read still gives the default for that case.
bool PaletteClass::setCurrentItemField(int PopupItem::*field, int value)
{
    Tab *tab = currentTab();
    if (!tab)
        return false;
    if (tab->PopupItemNum <= 0)
        return true; // nothing is stored
    PopupItem *item = itemAt(*tab, tab->PopupItemPos);
    if (!item)
        return false;
    item->*field = value;
    return true;
}

// Unlike currentItemField this has no special case for a tab without items: any allocated entry
// can be read, even one beyond PopupItemNum.
template <class T>
std::optional<T> PaletteClass::itemField(int i, T PopupItem::*field) const
{
    const Tab *tab = currentTab();
    const PopupItem *item = tab ? itemAt(*tab, i) : nullptr;
    if (!item)
        return std::nullopt;
    return item->*field;
}

template <class T>
bool PaletteClass::setItemField(int i, T PopupItem::*field, const T &value)
{
    Tab *tab = currentTab();
    PopupItem *item = tab ? itemAt(*tab, i) : nullptr;
    if (!item)
        return false;
    item->*field = value;
    return true;
}

// --- palettes and tabs ------------------------------------------------------

bool PaletteClass::setPalPos(int p)
{
    if (p < 0 || p >= kPaletteCount)
        return false;
    Palette &left = m_palettes[static_cast<size_t>(m_palPos)];
    // Each palette gets its own tab back. Leaving palette 0 on tab 2 stores 2 in its PrevTabPos,
    // and coming back copies that 2 into TabPos. Choosing the palette that is already current
    // changes no tab position.
    left.PrevTabPos = left.TabPos;
    m_palPos = p;
    Palette &entered = m_palettes[static_cast<size_t>(m_palPos)];
    entered.TabPos = entered.PrevTabPos;
    return true;
}

bool PaletteClass::setTabNum(int n)
{
    if (n < 0)
        return false;
    Palette &palette = m_palettes[static_cast<size_t>(m_palPos)];
    // A count within the capacity (a first count of 0 too) allocates nothing.
    if (palette.TabCapacity < n) {
        // One entry more than the count, so index n itself can be used: a count of 3 allocates 0
        // to 3. Existing tabs are kept, and as the vector never shrinks, a tab left out by a lower
        // count has its old contents when the count rises again.
        palette.Tabs.resize(static_cast<size_t>(n) + 1);
        palette.TabCapacity = n;
    }
    palette.TabNum = n;
    return true;
}

int PaletteClass::TabNum() const
{
    return m_palettes[static_cast<size_t>(m_palPos)].TabNum;
}

void PaletteClass::setTabPos(int t)
{
    // Stored without a range test; a position with no tab behind it makes the calls that need the
    // current tab fail until a valid one is set.
    m_palettes[static_cast<size_t>(m_palPos)].TabPos = t;
}

int PaletteClass::TabPos() const
{
    return m_palettes[static_cast<size_t>(m_palPos)].TabPos;
}

bool PaletteClass::setTabPath(int t, const QString &path)
{
    Tab *tab = tabAt(m_palettes[static_cast<size_t>(m_palPos)], t);
    if (!tab)
        return false;
    tab->TabPath = path;
    return true;
}

std::optional<QString> PaletteClass::TabPath(int t) const
{
    const Tab *tab = tabAt(m_palettes[static_cast<size_t>(m_palPos)], t);
    if (!tab)
        return std::nullopt;
    return tab->TabPath;
}

// --- pop-up items -------------------------------------------------------------

bool PaletteClass::setPopupItemNum(int n)
{
    Tab *tab = currentTab();
    if (!tab || n < 0)
        return false;
    if (tab->PopupItemCapacity < n) {
        tab->PopupItems.resize(static_cast<size_t>(n) + 1);
        // Going from 1 item to 3 allocates four entries and sets SelFile of items 1 and 2 to -1,
        // meaning none selected; item 0 keeps its selection. A count within the capacity resets
        // nothing, so an item that comes back keeps its old SelFile.
        for (int i = tab->PopupItemNum; i < n; ++i)
            tab->PopupItems[static_cast<size_t>(i)].SelFile = -1;
        tab->PopupItemCapacity = n;
    }
    tab->PopupItemNum = n;
    return true;
}

std::optional<int> PaletteClass::PopupItemNum() const
{
    const Tab *tab = currentTab();
    if (!tab)
        return std::nullopt;
    return tab->PopupItemNum;
}

bool PaletteClass::setPopupItemPos(int t, int item)
{
    Tab *tab = tabAt(m_palettes[static_cast<size_t>(m_palPos)], t);
    if (!tab)
        return false;
    // The position is not compared with the tab's items; a wrong one is noticed when the item is
    // next resolved.
    tab->PopupItemPos = item;
    return true;
}

bool PaletteClass::setCurPopupItemPos(int item)
{
    Tab *tab = currentTab();
    if (!tab)
        return false;
    tab->PopupItemPos = item;
    return true;
}

std::optional<int> PaletteClass::CurPopupItemPos() const
{
    const Tab *tab = currentTab();
    if (!tab)
        return std::nullopt;
    return tab->PopupItemPos;
}

bool PaletteClass::setPopupItemPath(int i, const QString &path)
{
    return setItemField(i, &PopupItem::ItemPath, path);
}

std::optional<QString> PaletteClass::PopupItemPath(int i) const
{
    return itemField(i, &PopupItem::ItemPath);
}

std::optional<QString> PaletteClass::CurPopupItemPath() const
{
    return currentItemField(&PopupItem::ItemPath, QString());
}

bool PaletteClass::setPopupItemSelFile(int i, int file)
{
    return setItemField(i, &PopupItem::SelFile, file);
}

std::optional<int> PaletteClass::PopupItemSelFile(int i) const
{
    return itemField(i, &PopupItem::SelFile);
}

bool PaletteClass::setCurPopupItemFilePt(int file)
{
    return setCurrentItemField(&PopupItem::FilePt, file);
}

std::optional<int> PaletteClass::CurPopupItemFilePt() const
{
    return currentItemField(&PopupItem::FilePt, 0);
}

bool PaletteClass::setCurPopupItemSelFile(int file)
{
    return setCurrentItemField(&PopupItem::SelFile, file);
}

std::optional<int> PaletteClass::CurPopupItemSelFile() const
{
    return currentItemField(&PopupItem::SelFile, -1);
}

// --- the current file list ----------------------------------------------------

bool PaletteClass::setCurFileNum(int n)
{
    Tab *tab = currentTab();
    if (!tab || n < 0)
        return false;
    if (tab->PopupItemNum <= 0)
        return true;
    PopupItem *item = itemAt(*tab, tab->PopupItemPos);
    if (!item)
        return false;
    // Unlike the tabs this list also shrinks, and entries beyond the new size are lost. The count
    // is stored per item but the list is shared, so after a change of item the list still holds
    // the earlier files until it is filled again. A count of 5 gives entries 0 to 5.
    m_fileList.resize(static_cast<size_t>(n) + 1);
    item->FileNum = n;
    return true;
}

std::optional<int> PaletteClass::CurFileNum() const
{
    return currentItemField(&PopupItem::FileNum, 0);
}

namespace {

// Shared by the file setters: a null entry, meaning an index out of range, gives false. They do
// not look at the tab, so an entry can be written even while the current tab has no items.
template <class Entry, class Field, class Value>
bool setField(Entry *entry, Field field, const Value &value)
{
    if (!entry)
        return false;
    entry->*field = value;
    return true;
}

} // namespace

bool PaletteClass::setCurFilePathNo(int k, int itemNo)
{
    // The item number is not checked here; CurFilePath resolves it later against the tab that is
    // current then.
    return setField(entryAt(k), &FileEntry::PathNo, itemNo);
}

bool PaletteClass::setCurFileName(int k, const QString &name)
{
    return setField(entryAt(k), &FileEntry::FileName, name);
}

bool PaletteClass::setCurFileWidth(int k, int width)
{
    return setField(entryAt(k), &FileEntry::Width, width);
}

bool PaletteClass::setCurFileHeight(int k, int height)
{
    return setField(entryAt(k), &FileEntry::Height, height);
}

bool PaletteClass::setCurFileBits(int k, int bits)
{
    return setField(entryAt(k), &FileEntry::Bits, bits);
}

bool PaletteClass::setCurFileLength(int k, int length)
{
    return setField(entryAt(k), &FileEntry::Length, length);
}

bool PaletteClass::setCurFileFormat(int k, int format)
{
    return setField(entryAt(k), &FileEntry::Format, format);
}

std::optional<QString> PaletteClass::CurFileName(int k) const
{
    const Tab *tab = currentTab();
    if (!tab)
        return std::nullopt;
    // Comes before the entry is looked up, so a tab without items gives an empty name for any
    // index, whatever the shared list still holds.
    if (tab->PopupItemNum <= 0)
        return QString();
    const FileEntry *entry = entryAt(k);
    if (!entry)
        return std::nullopt;
    return entry->FileName;
}

namespace {

// The number fields answer 0 when the current tab has no items.
template <class Entry>
std::optional<int> numberField(bool tabKnown, bool hasItems, const Entry *entry, int Entry::*field)
{
    if (!tabKnown)
        return std::nullopt;
    // Tested before the entry, so a tab without items answers 0 even for an index outside the
    // list.
    if (!hasItems)
        return 0;
    if (!entry)
        return std::nullopt;
    return entry->*field;
}

} // namespace

std::optional<int> PaletteClass::CurFileWidth(int k) const
{
    const Tab *tab = currentTab();
    return numberField(tab != nullptr, tab && tab->PopupItemNum > 0, entryAt(k), &FileEntry::Width);
}

std::optional<int> PaletteClass::CurFileHeight(int k) const
{
    const Tab *tab = currentTab();
    return numberField(tab != nullptr, tab && tab->PopupItemNum > 0, entryAt(k), &FileEntry::Height);
}

std::optional<int> PaletteClass::CurFileLength(int k) const
{
    const Tab *tab = currentTab();
    return numberField(tab != nullptr, tab && tab->PopupItemNum > 0, entryAt(k), &FileEntry::Length);
}

std::optional<int> PaletteClass::CurFileFormat(int k) const
{
    const Tab *tab = currentTab();
    return numberField(tab != nullptr, tab && tab->PopupItemNum > 0, entryAt(k), &FileEntry::Format);
}

// The folder comes from the item the entry names, not from the current item, so one list can mix
// files of several items. An entry with PathNo 2 gives the ItemPath of the current tab's item 2.
std::optional<QString> PaletteClass::CurFilePath(int k) const
{
    const Tab *tab = currentTab();
    const FileEntry *entry = entryAt(k);
    if (!tab || !entry)
        return std::nullopt;
    const PopupItem *item = itemAt(*tab, entry->PathNo);
    if (!item)
        return std::nullopt;
    return item->ItemPath;
}

std::optional<QString> PaletteClass::CurFullPathFileName(int k) const
{
    const Tab *tab = currentTab();
    if (!tab)
        return std::nullopt;
    if (tab->PopupItemNum <= 0)
        return QString();
    std::optional<QString> folder = CurFilePath(k);
    if (!folder)
        return std::nullopt;
    QString path = *folder;
    // "/lib/a" and "x.bmp" become "/lib/a/x.bmp"; a folder that already ends in a slash gets no
    // second one.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // The direct index is within range, because CurFilePath gave a value only after entryAt had
    // found entry k.
    return path + m_fileList[static_cast<size_t>(k)].FileName;
}

// A negative p, t or i stands for the current palette, that palette's TabPos and that tab's
// PopupItemPos, so another palette can be asked without switching to it.
std::optional<QString> PaletteClass::SpecifyItemPath(int p, int t, int i) const
{
    if (p >= kPaletteCount)
        return std::nullopt;
    const Palette &palette = m_palettes[static_cast<size_t>(p < 0 ? m_palPos : p)];
    const Tab *tab = tabAt(palette, t < 0 ? palette.TabPos : t);
    if (!tab)
        return std::nullopt;
    // An item number past the count means the tab folder itself. With two items, 1 gives the
    // second item's path and 2 gives TabPath; with none, 0 already does. A negative i skips this
    // test and uses the stored position.
    if (i >= 0 && i >= tab->PopupItemNum)
        return tab->TabPath;
    const PopupItem *item = itemAt(*tab, i < 0 ? tab->PopupItemPos : i);
    if (!item)
        return std::nullopt;
    return item->ItemPath;
}

} // namespace sora
