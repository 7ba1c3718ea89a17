/*
 * Builds the palette's file list from one folder or, for item 0, from that folder and its direct
 * sub-folders. The list is emptied first, then each folder appends its files behind those already
 * there, so the model's file count serves as the write position. A step refused by the model ends
 * the run and resets the view.
 */
#include "palette/palette_file_list.h"

#include "core/basics/path_helpers.h"
#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "library/palette_file_format.h"

#include <QFileInfo>

namespace sora {

QString PalettePatterns(int filetype)
{
    switch (filetype) {
    case PaletteFileType::Parts: return QStringLiteral("*.v3i;*.qrm;*.dxf");
    case PaletteFileType::Textures: return QStringLiteral("*.bmp;*.mtb");
    default: return QStringLiteral("*.qrc");
    }
}

PaletteFileLister::PaletteFileLister(PaletteClass &model, LibraryFolderLists &lists) : m_model(model), m_lists(lists)
{
}

bool PaletteFileLister::loadFileList(QString &folder, int filetype, int cellSize, PaletteViewPosition &view)
{
    m_model.setCurFileNum(0);
    if (folder.isEmpty())
        return true;
    folder = NormalizeSeparators(folder);
    const bool present = QFileInfo(folder).isDir();
    folder = WithTrailingSlash(folder);
    const QString patterns = PalettePatterns(filetype);
    // A missing pop-up position becomes -1, which fails the test below and takes the failure path.
    const int item = m_model.CurPopupItemPos().value_or(-1);
    bool ok = present && item >= 0 && addFolderFiles(item, folder, patterns, cellSize);
    // When the sub-folders cannot be listed, `ok` stays true and the folder's own files are the
    // whole result.
    if (ok && item == 0 && m_lists.SetPalettePath(folder) && m_lists.ListsValid()) {
        // All sub-folders are taken before any is listed: listing refills the lists.
        QStringList subFolders = m_lists.PalDir().mid(0, m_lists.GetPalDirCount());
        // Item 0 is the folder itself, so sub-folder k goes under item k + 1.
        for (qsizetype k = 0; ok && k < subFolders.size(); ++k)
            ok = addFolderFiles(int(k) + 1, subFolders[k] + u'/', patterns, cellSize);
    }
    if (!ok) {
        m_model.setCurPopupItemFilePt(0);
        m_model.setCurPopupItemSelFile(-1);
        view = PaletteViewPosition{};
        return false;
    }
    view.firstShownFile = m_model.CurPopupItemFilePt().value_or(0);
    view.selectedFile = m_model.CurPopupItemSelFile().value_or(-1);
    return true;
}

bool PaletteFileLister::addFolderFiles(int item, const QString &folder, const QString &patterns, int cellSize)
{
    if (!m_lists.SetPaletteFile(folder, patterns))
        return true;
    const QStringList names = m_lists.PalFile();
    // The count before appending is the first new entry's index: with 5 files listed and 3 names
    // found, the count becomes 8 and entries 5, 6 and 7 are filled.
    const std::optional<int> start = m_model.CurFileNum();
    // Positions are plain ints: a list may hold far more than 32,767 files.
    if (!start || !m_model.setPopupItemPath(item, folder) || !m_model.setCurFileNum(*start + int(names.size())))
        return false;
    for (qsizetype k = 0; k < names.size(); ++k) {
        const int e = *start + int(k);
        const int format = PaletteFileFormatOf(names[k]);
        const int side = format == PaletteFileFormat::Dxf ? cellSize : 0;
        // The chain stops at the first refused setter, leaving that entry partly filled; the
        // raised count is not taken back.
        const bool ok = m_model.setCurFilePathNo(e, item) && m_model.setCurFileName(e, names[k])
            && m_model.setCurFileFormat(e, format) && m_model.setCurFileWidth(e, side)
            && m_model.setCurFileHeight(e, side) && m_model.setCurFileBits(e, 0) && m_model.setCurFileLength(e, 0);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace sora
