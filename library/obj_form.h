#pragma once
// ObjForm: the program's one holder of the library folder lists and of the
// shared colour dialog. The composition creates it once and hands it to the
// palette panel, the file browser and the dialogs with colour buttons.

#include "library/common_dialog.h"
#include "library/library_folder_lists.h"

namespace sora {

class ObjForm {
public:
    ObjForm() = default;
    ObjForm(const ObjForm &) = delete;
    ObjForm &operator=(const ObjForm &) = delete;

    /// The folder and file lists of the palette libraries.
    LibraryFolderLists &folderLists() { return m_folderLists; }
    const LibraryFolderLists &folderLists() const { return m_folderLists; }

    /// The one colour dialog of the program.
    CommonDialog &commonDialog() { return m_commonDialog; }

private:
    LibraryFolderLists m_folderLists;
    CommonDialog m_commonDialog;
};

} // namespace sora
