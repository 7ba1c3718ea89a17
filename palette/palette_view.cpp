/*
 * Answers what the palette panel shows by reading and moving the position held in PaletteClass.
 * Choosing a kind sets the slot, the slot gives the tab, the tab gives the item, and
 * listCurrentItem then fills the file list that the queries by index read. The model answers for
 * its current slot, tab and item, so an outer choice must be set before an inner one is read. The
 * first shown file and the selection live both in m_view and in the model, and the methods that
 * move them write the two together. Until a kind is set, the file list counts as empty.
 */
#include "palette/palette_view.h"

#include "palette/palette_thumbnail_cache.h"

#include "core/basics/path_helpers.h"
#include "library/current_palette_texture.h"
#include "library/palette_class.h"
#include "library/palette_file_format.h"
#include "library/file_comments.h"

#include "platform/mtbhdl.h"
#include "qvi.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLoggingCategory>

#include <algorithm>

namespace sora {

namespace {

Q_LOGGING_CATEGORY(lcPaletteView, "soraberuta.palette")

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

QString bankComment(const QString &path)
{
    // Handles start at 1, so anything lower is a failed open and there is nothing to close.
    const int handle = OpenMTB(path);
    if (handle < 1)
        return {};
    QString value;
    // A failed read may have touched the value, so it is emptied; the bank is closed on this path
    // too.
    if (Qvi_MTBGetAttributeData(handle, QStringLiteral("コメント"), value) != 0)
        value.clear();
    CloseMTB(handle);
    return value;
}

} // namespace

// Drops one character at a time from the end and measures again, so the result is the longest
// prefix that fits. A width of 0 or less ends in an empty string.
QString CutToWidth(const QString &text, const QFontMetrics &metrics, int width)
{
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > width)
        cut.chop(1);
    return cut;
}

QString TextureSizeRefusal(int width, int height)
{
    return QStringLiteral("このイメージのサイズは、%1×%2です。\nテクスチャは縦及び横のサイズがそれぞれ\n"
                          "２のべき乗のイメージでないと利用できません。")
        .arg(width)
        .arg(height);
}

// Keeps references, so the model, the lists and the thumbnail cache must outlive the view.
PaletteView::PaletteView(PaletteClass &model, LibraryFolderLists &lists, PaletteThumbnailCache &thumbnails)
    : m_model(model)
    , m_lists(lists)
    , m_thumbnails(thumbnails)
{
}

int PaletteView::KindOfButton(int button)
{
    switch (button) {
    case 1:
        return PaletteKind::Parts;
    case 3:
        return PaletteKind::Colours;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return button;
    default:
        return 0;
    }
}

int PaletteView::FileTypeOfKind(int kind)
{
    switch (kind) {
    case PaletteKind::Parts:
        return PaletteFileType::Parts;
    case PaletteKind::Textures:
    case PaletteKind::ExteriorStyles:
    case PaletteKind::InteriorStyles:
        return PaletteFileType::Textures;
    // Takes in all other kinds, 0 included, so an answer of Colours does not prove that the colour
    // palette is on show; sceneColoursShown compares the kind itself for that reason.
    default:
        return PaletteFileType::Colours;
    }
}

QString PaletteView::DragCursorName(int kind)
{
    switch (FileTypeOfKind(kind)) {
    case PaletteFileType::Parts:
        return QStringLiteral("bitmap/DragQRM.cur");
    case PaletteFileType::Textures:
        return QStringLiteral("bitmap/DragBMP.cur");
    default:
        return QStringLiteral("bitmap/DragCOL.cur");
    }
}

void PaletteView::loadAllTabs(const QString &installDir, const QString &dataFolder)
{
    m_strips = LoadAllPaletteTabs(m_model, m_lists, installDir, dataFolder);
    // Sets the model to the slot of the kind on show; before any kind slot() is -1 and the model
    // is left alone. The file list is not read again here, so it needs a later selectTab or
    // showFolder.
    if (m_paletteType != 0)
        m_model.setPalPos(slot());
}

void PaletteView::loadTabs(int slot, const QString &installDir, const QString &dataFolder)
{
    const int built = TabSlotOf(slot);
    if (built < 0 || built >= kPaletteSlotCount)
        return;
    // The position is saved because the rebuild works on another slot. It must be back before the
    // slot() call below, which reads it from the model.
    const int shown = m_model.PalPos();
    m_strips[size_t(built)] =
        PaletteTabBuilder(m_model, m_lists).loadTabs(built, ReadPaletteLibrarySources(built, installDir, dataFolder));
    StandOnFirstLibraryTab(m_model);
    m_model.setPalPos(shown);
    if (m_paletteType != 0 && built == this->slot())
        listCurrentItem();
}

const PaletteTabStrip &PaletteView::tabStrip(int slot) const
{
    // An empty strip that outlives the call, so that a slot out of range can also be answered by
    // reference.
    static const PaletteTabStrip none;
    return slot >= 0 && slot < kPaletteSlotCount ? m_strips[size_t(slot)] : none;
}

int PaletteView::slot() const
{
    // The model's position goes in as well, so the answer can depend on where the model stands and
    // not on the kind alone.
    return m_paletteType == 0 ? -1 : PaletteIndexOfKind(m_paletteType, m_model.PalPos());
}

bool PaletteView::selectKind(int button)
{
    const int kind = button == 0 ? m_paletteType : KindOfButton(button);
    // Walk and the material palettes have no tabs of files.
    if (kind == 0 || kind == 4 || kind == 5 || kind == 6)
        return false;
    // The order matters: slot() reads the new kind, and TabPos() must be asked after the model has
    // moved to that slot. When the slot has no valid tab the answer is false, yet the kind has
    // already changed.
    m_paletteType = kind;
    m_model.setPalPos(slot());
    return selectTab(m_model.TabPos());
}

bool PaletteView::hasTabs() const
{
    // The same kinds that selectKind turns away; the two tests must stay in step.
    return m_paletteType != 0 && m_paletteType != 4 && m_paletteType != 5 && m_paletteType != 6;
}

int PaletteView::currentTab() const { return m_paletteType == 0 ? -1 : m_model.TabPos(); }

bool PaletteView::selectTab(int tab)
{
    if (!hasTabs() || tab < 0 || tab >= m_model.TabNum())
        return false;
    m_model.setTabPos(tab);
    // A tab without sub-folder items shows its folder; otherwise the item
    // last chosen there comes back.
    const int items = m_model.PopupItemNum().value_or(0);
    // The item count includes item 0, the whole folder. With 3 items a remembered item 2 is kept,
    // while a remembered 3, left from a time with more sub-folders, goes back to 0.
    const int item = m_model.CurPopupItemPos().value_or(0);
    if (items <= 1 || item < 0 || item >= items)
        m_model.setCurPopupItemPos(0);
    listCurrentItem();
    return true;
}

bool PaletteView::chooseItem(int tab, int item)
{
    if (!hasTabs() || tab < 0 || tab >= m_model.TabNum())
        return false;
    // The model only counts the items of its current tab, so the tab has to be switched before the
    // item can be checked. A bad item puts the former tab back and leaves the file list as it was.
    const int previous = m_model.TabPos();
    m_model.setTabPos(tab);
    if (item < 0 || item >= m_model.PopupItemNum().value_or(0)) {
        m_model.setTabPos(previous);
        return false;
    }
    m_model.setCurPopupItemPos(item);
    listCurrentItem();
    return true;
}

int PaletteView::currentItem() const { return m_paletteType == 0 ? -1 : m_model.CurPopupItemPos().value_or(0); }

void PaletteView::showFolder()
{
    if (hasTabs())
        listCurrentItem();
}

QString PaletteView::tabCaption(int tab) const
{
    const int s = slot();
    // value() answers an empty string for a position outside the list, so the -1 of currentTab()
    // needs no check of its own.
    return s < 0 ? QString() : tabStrip(s).captions.value(tab);
}

QString PaletteView::topText() const { return tabCaption(currentTab()); }

QString PaletteView::subText() const
{
    const int s = slot();
    if (s < 0)
        return {};
    const int item = currentItem();
    const QStringList items = tabStrip(s).itemCaptions.value(currentTab());
    // An item past the captions reads as the whole folder, just like item 0.
    return item <= 0 || item >= items.size() ? PaletteTabBuilder::wholeFolderCaption() : items.at(item);
}

int PaletteView::selectTabFromCaption(const QString &caption)
{
    const int s = slot();
    if (!hasTabs() || s < 0)
        return -1;
    const QStringList &captions = tabStrip(s).captions;
    for (int t = 0; t < captions.size(); ++t) {
        // Passing over the current tab lets tabs of one caption be reached in turn: with the
        // caption on tabs 1 and 4, standing on 1 leads to 4 and standing on 4 leads to 1.
        if (t != currentTab() && captions.at(t) == caption) {
            selectTab(t);
            return t;
        }
    }
    return -1;
}

bool PaletteView::hasTab(const QString &caption) const
{
    const int s = slot();
    // Unlike selectTabFromCaption, this counts the current tab too.
    return s >= 0 && tabStrip(s).captions.contains(caption);
}

bool PaletteView::sceneColoursShown() const
{
    return m_paletteType == PaletteKind::Colours && m_model.TabNum() > 0 && m_model.TabPos() == 1;
}

int PaletteView::sceneColourOf(int k) const
{
    if (!sceneColoursShown() || k < 0 || k >= fileCount())
        return -1;
    // The fallback 1 is no negated engine index, since those run 0, -1, -2 and so on.
    return SceneColourOfLength(m_model.CurFileLength(k).value_or(1));
}

void PaletteView::listCurrentItem()
{
    // Starts from a fresh position, so no scroll or selection of the former list can point into
    // the new one.
    m_view = PaletteViewPosition{};
    if (sceneColoursShown()) {
        ListUsedColours(m_model, m_sceneColours ? m_sceneColours() : std::vector<SceneColourItem>{}, kCellSize,
                        m_view);
        return;
    }
    QString folder = m_model.CurPopupItemPath().value_or(QString());
    PaletteFileLister(m_model, m_lists).loadFileList(folder, FileTypeOfKind(m_paletteType), kCellSize, m_view);
    // The folder may hold fewer files than when its position was remembered: a first shown file of
    // 40 in a list of 12 becomes 11, in the view and in the model.
    setFirstShown(m_view.firstShownFile);
    if (m_view.selectedFile >= fileCount())
        m_view.selectedFile = -1;
}

// Never negative, and 0 before any kind. The index checks in this class rest on it, so every k is
// refused while nothing is listed.
int PaletteView::fileCount() const { return m_paletteType == 0 ? 0 : std::max(m_model.CurFileNum().value_or(0), 0); }

QString PaletteView::fileName(int k) const
{
    return k >= 0 && k < fileCount() ? m_model.CurFileName(k).value_or(QString()) : QString();
}

QString PaletteView::displayName(int k) const
{
    // A scene colour's name is no file name, and cutting it at a dot would lose part of it.
    if (sceneColoursShown())
        return fileName(k);
    if (fileFormat(k) == PaletteFileFormat::ColourFile)
        if (const QString name = m_thumbnails.colourName(fullPath(k)); !name.isEmpty())
            return name;
    // Only the last extension goes: "oak.light.bmp" shows as "oak.light".
    return QFileInfo(fileName(k)).completeBaseName();
}

QString PaletteView::fullPath(int k) const
{
    return k >= 0 && k < fileCount() ? m_model.CurFullPathFileName(k).value_or(QString()) : QString();
}

QImage PaletteView::picture(int k) const
{
    if (k < 0 || k >= fileCount())
        return {};
    // Scene colours have no file behind them, so their sample is drawn on each call and bypasses
    // the thumbnail cache.
    if (sceneColoursShown())
        return SceneColourSample(sceneColourOf(k), kCellSize);
    return m_thumbnails.picture(fullPath(k), m_model.CurFileFormat(k).value_or(PaletteFileFormat::Unknown));
}

int PaletteView::fileFormat(int k) const
{
    if (k < 0 || k >= fileCount())
        return PaletteFileFormat::Unknown;
    return m_model.CurFileFormat(k).value_or(PaletteFileFormat::Unknown);
}

ThumbnailRowSpan PaletteView::row(int areaWidth) const
{
    return ThumbnailRow(areaWidth, boxSize().width(), m_view.firstShownFile, fileCount());
}

QSize PaletteView::boxSize() const
{
    if (m_paletteType == PaletteKind::ExteriorStyles || m_paletteType == PaletteKind::InteriorStyles)
        return {kStylePackBoxWidth, kStylePackBoxHeight};
    return {kCellSize, kCellSize};
}

void PaletteView::setFirstShown(int file)
{
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs a bound that is
    // not below the lower one.
    m_view.firstShownFile = std::clamp(file, 0, std::max(fileCount() - 1, 0));
    m_model.setCurPopupItemFilePt(m_view.firstShownFile);
}

void PaletteView::dropSelection(const QString &why)
{
    qCWarning(lcPaletteView).noquote() << "palette selection dropped:" << why;
    m_view.selectedFile = -1;
    m_model.setCurPopupItemSelFile(-1);
}

QString PaletteView::selectFile(int k, CurrentPaletteTexture *texture)
{
    // Taking the selection away is a normal request, so it clears both copies without the log line
    // that dropSelection writes.
    if (k < 0 || k >= fileCount()) {
        m_view.selectedFile = -1;
        m_model.setCurPopupItemSelFile(-1);
        return {};
    }
    const QString path = fullPath(k);
    // The "使用中" colours are the scene's, not files.
    if (!sceneColoursShown() && !QFileInfo(path).isFile()) {
        dropSelection(path + QStringLiteral(" is gone"));
        return {};
    }
    const int format = m_model.CurFileFormat(k).value_or(PaletteFileFormat::Unknown);
    QString comment;
    switch (FileTypeOfKind(m_paletteType)) {
    case PaletteFileType::Parts:
        // A DXF drawing has no head picture to measure, so it is selected without a comment and
        // its stored sizes stay untouched.
        if (format != PaletteFileFormat::Dxf) {
            int width = 0, height = 0, bits = 0, length = 0;
            // The message switch is 0 just for the measuring and is put back before the result is
            // tested, so the early return cannot leave it changed.
            const int previous = Qvi_SetMessageSwitch(0);
            const int failed = Qvi_GetBmpSize(path, width, height, bits, length);
            Qvi_SetMessageSwitch(previous);
            if (failed != 0) {
                dropSelection(path + QStringLiteral(" has no readable preview"));
                return {};
            }
            m_model.setCurFileWidth(k, width);
            m_model.setCurFileHeight(k, height);
            m_model.setCurFileBits(k, bits);
            m_model.setCurFileLength(k, length);
            comment = ModelFileComment(path, length);
        }
        break;
    case PaletteFileType::Textures:
        if (format == PaletteFileFormat::TextureBank)
            comment = bankComment(path);
        // The bank's comment is already in place, so the size text is appended after it.
        if (texture) {
            texture->ReadBankTexture(path);
            comment += texture->BankSizeText();
        }
        break;
    default:
        break;
    }
    // The selection is written only here, after the checks that can refuse the file. With no
    // comment the text is just " [oak.bmp]", leading space included.
    m_view.selectedFile = k;
    m_model.setCurPopupItemSelFile(k);
    return comment + QStringLiteral(" [") + fileName(k) + u']';
}

bool PaletteView::selectFileByName(const QString &fileName, int columns)
{
    const QString name = FileNamePart(NormalizeSeparators(fileName));
    for (int k = 0; k < fileCount(); ++k) {
        // The comparison is exact, and the first match wins. Neither the disk nor the comment is
        // looked at, unlike in selectFile.
        if (this->fileName(k) != name)
            continue;
        // With no whole cell on show there is no row to align to.
        setFirstShown(columns > 0 ? k / columns * columns : k);
        m_view.selectedFile = k;
        m_model.setCurPopupItemSelFile(k);
        return true;
    }
    return false;
}

PaletteView::ScrollRange PaletteView::scrollRange(int columns) const
{
    ScrollRange range;
    const int files = fileCount();
    if (files == 0)
        return range;
    // Rounds the rows up and counts from 0: 10 files in rows of 4 make (10 + 3) / 4 - 1 = 2, so
    // the bar runs over rows 0 to 2. Without a whole cell it stays at 0.
    int lastRow = columns >= 1 ? std::max((files + columns - 1) / columns - 1, 0) : 0;
    const int currentRow = columns >= 1 ? m_view.firstShownFile / columns : 0;
    lastRow = std::max(lastRow, currentRow);
    range.maximum = lastRow;
    range.value = currentRow;
    range.enabled = lastRow != 0 || currentRow != 0;
    return range;
}

int PaletteView::scrollTo(int value, int columns)
{
    const int maximum = columns >= 1 ? std::max((fileCount() + columns - 1) / columns - 1, 0) : 0;
    value = std::clamp(value, 0, maximum);
    m_view.firstShownFile = value * std::max(columns, 0);
    m_model.setCurPopupItemFilePt(m_view.firstShownFile);
    const int selected = m_view.selectedFile;
    // One row is on show at a time. With 4 columns and value 1 that is files 4 to 7, so a selected
    // file 3 or 8 is dropped.
    if (selected >= 0 && (selected < m_view.firstShownFile || selected >= m_view.firstShownFile + columns)) {
        m_view.selectedFile = -1;
        m_model.setCurPopupItemSelFile(-1);
    }
    return value;
}

std::optional<DroppedItem> PaletteView::dragItem(int k, bool selection, QString *refusal) const
{
    if (k < 0 || k >= fileCount())
        return std::nullopt;
    const int fileType = FileTypeOfKind(m_paletteType);
    const QString path = fullPath(k);
    DroppedItem item;
    item.source = DragSourceKind::Palette;
    item.folder = FolderPart(path);
    item.name = FileNamePart(path);
    item.format = DropFormatOfName(item.name);
    item.paletteKind = m_paletteType;
    // Parts carry true whatever the selection flag says; for textures and colours the flag turns
    // it off.
    item.picksTarget = !selection || fileType == PaletteFileType::Parts;
    item.fileType = fileType == PaletteFileType::Parts      ? DropFileType::PartFile
                    : fileType == PaletteFileType::Textures ? DropFileType::Material
                                                            : DropFileType::Colour;
    // The "使用中" colours are the scene's own: the list keeps each one's
    // engine index, negated, where a file keeps its length.
    if (sceneColoursShown()) {
        item.sceneColour = sceneColourOf(k);
        if (item.sceneColour < 0)
            return std::nullopt;
        // The folder and name were cut from a path that names no file, so they are emptied and the
        // engine index alone identifies the colour.
        item.folder.clear();
        item.name.clear();
        item.format = DropFormat::ColourFile;
        return item;
    }
    // The refusal text is written only for a bad size. An index out of range also answers none but
    // leaves the caller's string untouched.
    if (const QString refused = sizeRefusal(k); !refused.isEmpty()) {
        if (refusal)
            *refusal = refused;
        return std::nullopt;
    }
    return item;
}

QString PaletteView::sizeRefusal(int k) const
{
    // Tests the kind and not the file type, because the style packs share the Textures file type
    // and would be caught otherwise.
    if (m_paletteType != PaletteKind::Textures || k < 0 || k >= fileCount())
        return {};
    int width = 0, height = 0, bits = 0, length = 0;
    Qvi_GetBmpSize(fullPath(k), width, height, bits, length);
    // Both sides must pass on their own: 256 by 128 is accepted, 256 by 300 is refused.
    return isPowerOfTwo(width) && isPowerOfTwo(height) ? QString() : TextureSizeRefusal(width, height);
}

} // namespace sora
