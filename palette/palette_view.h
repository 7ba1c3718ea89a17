#pragma once
// The palette panel's state behind its controls: the kind on show and its
// slot, the tabs of every slot, the current tab's file list, the row of
// thumbnails, the selected file with its status-bar comment and what a drag
// of a thumbnail carries. The frame binds it to the panel's widgets; nothing
// here knows those widgets.

#include "palette/palette_file_list.h"
#include "palette/palette_tab_builder.h"
#include "palette/thumbnail_row.h"
#include "palette/used_colours.h"

#include "panes/drop_payload.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QFontMetrics;

namespace sora {

class CurrentPaletteTexture;
class LibraryFolderLists;
class PaletteClass;
class PaletteThumbnailCache;

/// The text of `text` that fits in `width` pixels of `metrics`, cut at the
/// end without an ellipsis.
QString CutToWidth(const QString &text, const QFontMetrics &metrics, int width);

/// The warning of a texture whose sides are not powers of two.
QString TextureSizeRefusal(int width, int height);

class PaletteView {
public:
    /// Side of a thumbnail cell in pixels.
    static constexpr int kCellSize = 64;
    /// Box of a style-pack thumbnail (StylePackBoxWidth, StylePackBoxHeight).
    static constexpr int kStylePackBoxWidth = 109;
    static constexpr int kStylePackBoxHeight = 70;

    /// Works on `model`, `lists` and `thumbnails`; none is owned.
    PaletteView(PaletteClass &model, LibraryFolderLists &lists, PaletteThumbnailCache &thumbnails);

    /// The kind (PaletteType) a kind button stands for: button 1 parts (3),
    /// 3 colours (1); 2 and 4..8 are the kind itself; others 0.
    static int KindOfButton(int button);
    /// The files the palette of `kind` holds (PaletteFileType).
    static int FileTypeOfKind(int kind);
    /// The drag cursor file of a kind ("bitmap/DragQRM.cur" parts,
    /// "bitmap/DragBMP.cur" textures and style packs, "bitmap/DragCOL.cur"
    /// colours).
    static QString DragCursorName(int kind);

    /// Rebuilds the tabs of all five slots (LoadAllPaletteTabs).
    void loadAllTabs(const QString &installDir, const QString &dataFolder);
    /// Pal_LoadTabs: rebuilds the tabs of `slot` (TabSlotOf) from the
    /// settings and the install folder, the slot standing on its first
    /// library tab; the palette on show stays.
    void loadTabs(int slot, const QString &installDir, const QString &dataFolder);
    /// The tab captions of `slot` (0..4) from the last build; empty otherwise.
    const PaletteTabStrip &tabStrip(int slot) const;

    /// Pal_SelectKind: shows the kind of kind button `button` (KindOfButton)
    /// in its slot, on the tab the slot stood on, and lists that tab. 0
    /// lists the current tab again. False for a button that is no kind with
    /// tabs here (walk, materials) or before any kind with 0.
    bool selectKind(int button);
    int paletteType() const { return m_paletteType; }
    /// True while the kind on show has folder tabs (parts, textures, colours
    /// and the style packs; not the walk and material palettes).
    bool hasTabs() const;
    /// Takes `kind` (PaletteType) as the kind on show, as the kind switch
    /// decided it; lists nothing. The slot is the model's as it stands.
    void setPaletteType(int kind) { m_paletteType = kind; }
    /// The slot of the kind on show; -1 before any.
    int slot() const;

    /// Pal_ActivateTab / TabStrip2_TabClick: makes tab `tab` of the slot on
    /// show current and lists the item last chosen on it (item 0, the tab's
    /// whole folder, the first time and for a tab without sub-folder items).
    /// False for a tab outside the slot.
    bool selectTab(int tab);
    int currentTab() const;
    /// TabStrip2_ItemClick: makes tab `tab` current on its item `item` (0
    /// "すべて", k + 1 sub-folder k) and lists that item's files. False for a
    /// tab or item that does not exist.
    bool chooseItem(int tab, int item);
    /// The current tab's current item; -1 before any kind.
    int currentItem() const;
    /// Pal_ShowFolder: lists the current item's folder again (after files
    /// changed on disk).
    void showFolder();
    /// The caption of tab `tab` of the slot on show; empty when unknown.
    QString tabCaption(int tab) const;
    /// PartsTopText / TexTopText: the current tab's caption.
    QString topText() const;
    /// PartsSubText / TexSubText: the current item's caption ("すべて" for
    /// the tab's folder itself).
    QString subText() const;
    /// Pal_SelectTabFromCaption: switches to the first tab titled `caption`
    /// (exact) other than the current one; its position, or -1 when none
    /// (also for a kind without tabs).
    int selectTabFromCaption(const QString &caption);
    /// True when the palette on show has a tab of that caption.
    bool hasTab(const QString &caption) const;

    /// The scene colours the "使用中" tab lists, in the scene colour list's
    /// order; without them the tab is empty.
    void setSceneColours(std::function<std::vector<SceneColourItem>()> colours) { m_sceneColours = std::move(colours); }
    /// True while the colour palette stands on its "使用中" tab (1).
    bool sceneColoursShown() const;
    /// The engine colour of entry k of the "使用中" tab; -1 outside that tab.
    int sceneColourOf(int k) const;

    /// The current file list.
    int fileCount() const;
    QString fileName(int k) const;
    /// The name under a thumbnail: the file name without its extension; for
    /// a colour file the colour's name it holds, when it holds one.
    QString displayName(int k) const;
    QString fullPath(int k) const;
    /// The picture of file k (the error picture for an unreadable file).
    QImage picture(int k) const;
    /// The PaletteFileFormat code of file k; Unknown outside the list.
    int fileFormat(int k) const;

    /// The row of cells an area `areaWidth` wide shows from the first shown file.
    ThumbnailRowSpan row(int areaWidth) const;
    /// The box of one thumbnail of the kind on show: 109 by 70 for the style
    /// packs (shown without names), a kCellSize square for the others.
    QSize boxSize() const;
    int firstShown() const { return m_view.firstShownFile; }
    /// Moves the first shown file (kept within the list).
    void setFirstShown(int file);

    /// DispSelect: selects file k (-1 none) and answers the status text:
    /// "comment [name]" (parts: the file's own comment; textures: the bank's
    /// "コメント", then its size; colours: none). Empty for no selection. A
    /// file that is gone or a part file whose preview cannot be measured is
    /// not selected: the selection is dropped, with a log line, and the text
    /// is empty. In the texture palette a selected file becomes `texture`'s
    /// current file when one is given, and a bank's size (its
    /// BankSizeText()) follows the comment.
    QString selectFile(int k, CurrentPaletteTexture *texture = nullptr);
    int selectedFile() const { return m_view.selectedFile; }

    /// Mai_SelectPaletteFromFileName: selects the file named `fileName` (its
    /// folder is ignored) and scrolls its row into view for a row of
    /// `columns` cells; with no whole cell the file becomes the first shown.
    /// False, changing nothing, when the list has no such file.
    bool selectFileByName(const QString &fileName, int columns);

    /// ScrollSet: what the scroll bar shows for a row of `columns` cells,
    /// one step a row.
    struct ScrollRange {
        bool enabled = false;
        int maximum = 0;
        int value = 0;
        friend bool operator==(const ScrollRange &, const ScrollRange &) = default;
    };
    ScrollRange scrollRange(int columns) const;
    /// VScroll1_Change: shows the row at scroll value `value` (a value past
    /// the last row, 32767 and above included, is taken as the last row)
    /// for a row of `columns` cells; a selection outside the row on show is
    /// dropped. Answers the value taken.
    int scrollTo(int value, int columns);

    /// TextureSizeRefusal for file k when it is a picture of the texture
    /// palette whose sides are not powers of two (the style packs are taken
    /// as they are); empty for every other file.
    QString sizeRefusal(int k) const;
    /// What a drag of file k carries; none (with sizeRefusal in `refusal`)
    /// for a picture that sizeRefusal refuses. `selection` (Ctrl held) sends
    /// colours and textures to the selection.
    std::optional<DroppedItem> dragItem(int k, bool selection, QString *refusal = nullptr) const;

private:
    void listCurrentItem();
    void dropSelection(const QString &why);

    PaletteClass &m_model;
    LibraryFolderLists &m_lists;
    PaletteThumbnailCache &m_thumbnails;
    std::array<PaletteTabStrip, kPaletteSlotCount> m_strips;
    PaletteViewPosition m_view;
    int m_paletteType = 0;
    std::function<std::vector<SceneColourItem>()> m_sceneColours;
};

} // namespace sora
