#pragma once
// What a drag onto a drawing pane carries, and what a drop makes of it.
//
// Three sources drop onto the panes:
//  - files from the file manager or another program: a "text/uri-list" of
//    file URLs (remote http/https/ftp URLs are handed to the user palette's
//    import), or a "text/plain" text holding one path or URL. Files are
//    recognised by their extension, compared without regard to case:
//      .v3i .qrm   part files        .dxf   3D DXF files
//      .bmp .mtb   texture images    .qrc   colour files
//  - the palette panel and the file browser, with the MIME type
//    "application/x-soraberuta-palette-item" (kPaletteItemMimeType): UTF-8
//    text, one "key=value" per line, unknown keys ignored:
//      source=palette|browser   where the item comes from (default palette);
//                               the browser lists part files only
//      kind=part|texture|colour|exterior-style|interior-style
//                               the palette the item belongs to; a part item
//                               whose file ends in ".dxf" is read as DXF
//      path=<absolute path>     the item's file (not needed for colour=)
//      colour=<index>           kind=colour only: an existing scene colour
//                               (the palette's scene-colour tab) instead of a
//                               colour file
//      target=pick|selection    colours and textures: applied to what lies
//                               under the drop point (pick, the default) or
//                               to the current selection (the drag began
//                               with Ctrl held)
//    Every line is "key=value"; a payload without a usable kind, or without
//    path (and colour) for its kind, is refused.

#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;

namespace sora {

/// The MIME type of palette and file-browser items.
inline constexpr char kPaletteItemMimeType[] = "application/x-soraberuta-palette-item";

/// Where a dragged item comes from (DragSourceKind).
enum class DragSourceKind : int { Palette = 0, FileBrowser = 1, Explorer = 2 };

/// What a dragged item is (filetype).
enum class DropFileType : int { None = 0, PartFile = 1, Material = 2, Colour = 3 };

/// The file format codes of the file description.
namespace DropFormat {
inline constexpr int ColourFile = -2;
inline constexpr int Dxf = -1;
inline constexpr int V3i = 0;
inline constexpr int Qrm = 1;
inline constexpr int Bitmap = 2;
inline constexpr int TextureBank = 3;
inline constexpr int Unknown = 99;
} // namespace DropFormat

/// The palette kinds (PaletteType): what the palette panel shows, what a
/// drop reads or switches to.
namespace PaletteKind {
inline constexpr int None = 0; ///< before the first switch at start-up
inline constexpr int Colours = 1;
inline constexpr int Textures = 2;
inline constexpr int Parts = 3;
inline constexpr int Walk = 4;
inline constexpr int ExteriorMaterials = 5;
inline constexpr int InteriorMaterials = 6;
inline constexpr int ExteriorStyles = 7;
inline constexpr int InteriorStyles = 8;
} // namespace PaletteKind

/// One dragged item, as the drop reads it.
struct DroppedItem {
    DragSourceKind source = DragSourceKind::Explorer;
    DropFileType fileType = DropFileType::None;
    QString folder;          ///< ends in "/"; empty for a scene colour
    QString name;            ///< the file name
    int format = DropFormat::Unknown;
    int sceneColour = -1;    ///< a palette colour naming an existing scene colour
    bool picksTarget = true; ///< DropPicksTarget: colours and textures go to what lies under the pointer
    int paletteKind = 0;     ///< the palette the item comes from (0 not from a palette)

    QString path() const { return folder + name; }
};

/// The format code of a file name by its extension (DropFormat::Unknown for others).
int DropFormatOfName(const QString &name);

/// GetDroppedFileNames: the usable names of a dropped list, in the list's
/// order. Part and DXF files when there are any (all of them); otherwise
/// texture images (only the first unless `multipleFiles`); otherwise colour
/// files (likewise). Empty when nothing is usable. Names keep their case.
QStringList GetDroppedFileNames(bool multipleFiles, const QStringList &names);

/// A file from the file manager described by its path (DragFileInfoFromExplorer
/// and the classification of DropExplorerFileOnView); none for an extension
/// no drop uses.
std::optional<DroppedItem> ExplorerItem(const QString &path);

/// The palette or file-browser item of a payload; none when it is malformed.
std::optional<DroppedItem> ParsePaletteItem(const QByteArray &payload);

/// The payload that describes `item` (what ParsePaletteItem reads back).
QByteArray PaletteItemPayload(const DroppedItem &item);

/// What the panes make of a drag's data.
struct DropPayload {
    std::optional<DroppedItem> paletteItem; ///< a palette or file-browser item
    /// Dropped names in their order: local paths, and remote URLs as text.
    QStringList names;
    bool fromText = false; ///< the names came from a text rather than a URL list
};

/// Reads the drag data: a palette item first, then a URI list
/// ("text/uri-list"), then Mozilla's list ("text/x-moz-url",
/// "_NETSCAPE_URL", an address and a title in turns), then a text whose
/// lines are names. Local file URLs become paths.
DropPayload ReadDropPayload(const QMimeData &data);

/// True for an LHA archive dropped to be unpacked into the palette: a name
/// whose last three characters are "lzh" or "exe" (a self-extracting
/// archive, which is read, never run).
bool IsArchiveDropName(const QString &name);

/// The names a drop on the palette copies, in the dropped order: the
/// addresses, the usable files (GetDroppedFileNames with every file) and
/// the archives.
QStringList GetImportedFileNames(const QStringList &names);

/// True for an address (IsImportUrl) whose item the palette can take: its
/// name holds the ending of a colour, texture or part file (".qrc", ".bmp",
/// ".mtb", ".v3i", ".qrm", ".dxf", as in "chair.v3i?id=3"), or ends in an
/// archive's (IsArchiveDropName).
bool IsImportableAddress(const QString &address);

/// What a drop of files or addresses from another program does on a pane.
struct PaneDropPlan {
    /// Importable addresses (http, https, file) and local archives: copied into
    /// the user palette first (ImportFileToUserPalette), then dropped.
    QStringList imported;
    /// Local files dropped at once (DropExplorerFileOnView): the part files,
    /// else the first texture, else the first colour file.
    QStringList files;
    bool isEmpty() const { return imported.isEmpty() && files.isEmpty(); }
};
PaneDropPlan PlanPaneDrop(const DropPayload &payload);

/// True for a remote URL handed to the user palette's import ("http...",
/// "ftp...", or a "file..." text in a text drop).
bool IsImportUrl(const QString &name);

/// True when a drop of this data would do something on a pane.
bool IsUsableDrop(const QMimeData &data);

} // namespace sora
