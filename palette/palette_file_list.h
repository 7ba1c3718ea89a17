#pragma once
// Fills the palette model's current file list with the files of a folder:
// the patterns of the palette kind on show, one entry per file with its
// pop-up item number, name and PaletteFileFormat code. Listed through the
// item "すべて" (item 0), the files of the folder's direct sub-folders follow,
// each sub-folder under its own item number. Sizes stay 0 until the
// thumbnails measure them, except a DXF drawing's, which is a cell square.

#include <QString>

namespace sora {

class LibraryFolderLists;
class PaletteClass;

/// MainWindow.filetype: the kind of files the palette on show holds.
namespace PaletteFileType {
inline constexpr int Parts = 1;
inline constexpr int Textures = 2; ///< textures and style packs
inline constexpr int Colours = 3;  ///< also any value other than 1 and 2
} // namespace PaletteFileType

/// The ";"-separated patterns of a file type: parts "*.v3i;*.qrm;*.dxf",
/// textures "*.bmp;*.mtb", any other value "*.qrc".
QString PalettePatterns(int filetype);

/// The palette view's first shown and selected file after a listing.
struct PaletteViewPosition {
    int firstShownFile = 0;
    int selectedFile = -1; ///< -1 none
};

class PaletteFileLister {
public:
    /// Works on `model` and lists folders through `lists`; neither is owned.
    PaletteFileLister(PaletteClass &model, LibraryFolderLists &lists);

    /// Pal_LoadFileList: rebuilds the current file list from `folder` (the
    /// current pop-up item's folder). On return `folder` ends in "/" unless
    /// it is empty. An empty folder gives an empty list and leaves `view`
    /// alone. Otherwise `view` takes the current item's first shown and
    /// selected file; when the folder is not there or the model refuses a
    /// step, the entries made so far stay, and the item and `view` go back
    /// to the first file and no selection (false then).
    bool loadFileList(QString &folder, int filetype, int cellSize, PaletteViewPosition &view);

    /// Pal_AddFolderFiles: appends the files of `folder` (ending in "/")
    /// that match `patterns` under pop-up item `item`, whose folder it
    /// becomes. A folder that cannot be listed adds nothing (true). False
    /// when the model refused a step.
    bool addFolderFiles(int item, const QString &folder, const QString &patterns, int cellSize);

private:
    PaletteClass &m_model;
    LibraryFolderLists &m_lists;
};

} // namespace sora
