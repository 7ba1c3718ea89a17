#pragma once
// PaletteClass: the in-memory model behind the palette panel. Six palettes
// (the panel uses 0 colours, 1 textures, 2 parts, 3 exterior and 4 interior
// style packs; 5 is never selected), each with its tabs, each tab with its
// pop-up items (the tab folder's sub-folders after one item for the whole
// tab folder), each item with its scroll position and selection, and one
// current file list shared by all of them. The model touches no file: the
// palette panel fills it from the folder lists (LibraryFolderLists) and
// reads it back.
//
// Most members work on the current palette (PalPos), its current tab
// (TabPos) and that tab's current pop-up item (its PopupItemPos); members
// named Cur... address the current item or the current file list.
//
// Arrays only grow (tabs, pop-up items); the file list follows the count
// last set. An index is accepted when it lies within the array it selects,
// even beyond the count in use.
//
// Failures: a member given an index outside its array (or reaching one
// through the current positions) does nothing at all and reports it:
// setters answer false, getters an empty std::optional. Every check runs
// before anything is changed. Negative counts are refused the same way.
// Folders use "/" as the separator.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace sora {

class PaletteClass {
public:
    static constexpr int kPaletteCount = 6;

    /// Palette 0 current, with one tab holding one pop-up item (selection
    /// none); the other palettes have no tabs.
    PaletteClass();

    // --- palettes and tabs ---------------------------------------------

    /// Switches palette: the palette left keeps its tab, palette p comes back
    /// on the tab it had when it was left (0 the first time). Setting the
    /// current palette changes nothing. p outside 0..5: false, the current
    /// palette stays.
    bool setPalPos(int p);
    int PalPos() const { return m_palPos; }

    /// Number of tabs of the current palette. A count above the capacity
    /// grows the tab array to 0..n (new tabs empty); a smaller count keeps
    /// the tabs beyond it. n < 0: false.
    bool setTabNum(int n);
    int TabNum() const;

    /// Current tab of the current palette. Any value is taken, also one
    /// outside the tab array (members that need the current tab then fail
    /// until the tabs reach it).
    void setTabPos(int t);
    int TabPos() const;

    /// Folder of tab t of the current palette (t in 0..capacity).
    bool setTabPath(int t, const QString &path);
    std::optional<QString> TabPath(int t) const;

    // --- pop-up items of the current tab ---------------------------------

    /// Number of pop-up items of the current tab. A count above the capacity
    /// grows the item array to 0..n and gives the items from the old count up
    /// to n-1 no selection (-1); a count within the capacity touches no
    /// item. n < 0 or no current tab: false.
    bool setPopupItemNum(int n);
    std::optional<int> PopupItemNum() const;

    /// Current pop-up item of tab t (t in 0..capacity); the item index itself
    /// is taken as given.
    bool setPopupItemPos(int t, int item);
    /// Current pop-up item of the current tab, taken as given.
    bool setCurPopupItemPos(int item);
    std::optional<int> CurPopupItemPos() const;

    /// Folder of item i of the current tab (i in 0..capacity).
    bool setPopupItemPath(int i, const QString &path);
    std::optional<QString> PopupItemPath(int i) const;
    /// Folder of the current item; empty when the current tab has no items.
    std::optional<QString> CurPopupItemPath() const;

    /// Selected file of item i of the current tab; -1 none.
    bool setPopupItemSelFile(int i, int file);
    std::optional<int> PopupItemSelFile(int i) const;

    /// First shown file of the current item. With no items in the current tab
    /// the get answers 0 and the set stores nothing (and succeeds).
    bool setCurPopupItemFilePt(int file);
    std::optional<int> CurPopupItemFilePt() const;
    /// Selected file of the current item. With no items in the current tab
    /// the get answers -1 and the set stores nothing (and succeeds).
    bool setCurPopupItemSelFile(int file);
    std::optional<int> CurPopupItemSelFile() const;

    // --- the current file list -----------------------------------------

    /// Count of the current file list, kept by the current item. Setting it
    /// resizes the list to 0..n (keeping the entries that fit) and stores n
    /// in the current item; when the current tab has no items nothing
    /// happens (true). n < 0, no current tab or a current item outside the
    /// item array: false, the list untouched. The get answers 0 when the
    /// current tab has no items.
    bool setCurFileNum(int n);
    std::optional<int> CurFileNum() const;

    /// Fields of entry k (k in 0..the list's upper bound).
    bool setCurFilePathNo(int k, int itemNo);
    bool setCurFileName(int k, const QString &name);
    bool setCurFileWidth(int k, int width);
    bool setCurFileHeight(int k, int height);
    bool setCurFileBits(int k, int bits);
    bool setCurFileLength(int k, int length);
    /// A PaletteFileFormat code, stored as given.
    bool setCurFileFormat(int k, int format);

    /// Fields of entry k; empty text or 0 when the current tab has no items
    /// (the list is not looked at then).
    std::optional<QString> CurFileName(int k) const;
    std::optional<int> CurFileWidth(int k) const;
    std::optional<int> CurFileHeight(int k) const;
    std::optional<int> CurFileLength(int k) const;
    std::optional<int> CurFileFormat(int k) const;

    /// Folder of entry k: the folder of the current tab's item named by the
    /// entry's PathNo.
    std::optional<QString> CurFilePath(int k) const;
    /// Folder and name of entry k, one "/" between them; empty when the
    /// current tab has no items.
    std::optional<QString> CurFullPathFileName(int k) const;

    /// Folder of any pop-up item, changing nothing: a negative p means the
    /// current palette, a negative t that palette's current tab, a negative
    /// i that tab's current item. An i at or beyond the tab's item count
    /// answers the tab's own folder.
    std::optional<QString> SpecifyItemPath(int p, int t, int i) const;

private:
    struct PopupItem {
        QString ItemPath;
        int FileNum = 0;
        int FilePt = 0;
        int SelFile = 0;
    };
    struct Tab {
        QString TabPath;
        int PopupItemNum = 0;
        int PopupItemCapacity = 0;
        int PopupItemPos = 0;
        std::vector<PopupItem> PopupItems; ///< empty until first allocated, then 0..capacity
    };
    struct Palette {
        int TabNum = 0;
        int TabCapacity = 0;
        int TabPos = 0;
        int PrevTabPos = 0;
        std::vector<Tab> Tabs; ///< empty until first allocated, then 0..capacity
    };
    struct FileEntry {
        int PathNo = 0;
        QString FileName;
        int Width = 0;
        int Height = 0;
        int Bits = 0;
        int Length = 0;
        int Format = 0;
    };

    static Tab *tabAt(Palette &palette, int t);
    static const Tab *tabAt(const Palette &palette, int t);
    static PopupItem *itemAt(Tab &tab, int i);
    static const PopupItem *itemAt(const Tab &tab, int i);
    Tab *currentTab();
    const Tab *currentTab() const;
    FileEntry *entryAt(int k);
    const FileEntry *entryAt(int k) const;
    /// A field of the current pop-up item; `whenNoItems` while the current
    /// tab has no items; nothing when an index fails.
    template <class T>
    std::optional<T> currentItemField(T PopupItem::*field, T whenNoItems) const;
    /// Sets a field of the current pop-up item; stores nothing (and succeeds)
    /// while the current tab has no items.
    bool setCurrentItemField(int PopupItem::*field, int value);
    /// A field of item i of the current tab.
    template <class T>
    std::optional<T> itemField(int i, T PopupItem::*field) const;
    template <class T>
    bool setItemField(int i, T PopupItem::*field, const T &value);

    std::array<Palette, kPaletteCount> m_palettes;
    int m_palPos = 0;
    std::vector<FileEntry> m_fileList; ///< empty until first sized, then 0..count
};

} // namespace sora
