#pragma once
// Adding to the open scene from files: a part file read into the current
// level, a 3D DXF file and a script. A file that cannot be read changes
// nothing in the scene; the status bar and a message say so.

#include "core/documents/document_collaborators.h"

#include <QString>

namespace sora {

class DocumentOpen;

class DocumentImport {
public:
    DocumentImport(const DocumentCollaborators &collaborators, DocumentOpen &open);

    /// Reads the part file `folder` + `fileName` (folder ending in "/",
    /// `offset` the size of its preview) as a new part of the part that
    /// receives new objects, moved by the placement base point and selected;
    /// a top part named "ルート" takes the file's name without extension.
    /// The document is marked modified. True when the part was read.
    bool Mai_ReadQrFile(const QString &folder, const QString &fileName, int offset);

    /// The ReadQr command: a part file chosen in the model folder, then Mai_ReadQrFile.
    void ReadQrMenu_Click();

    /// The 3D DXF import: the DXF dialog, then the file read as a new part of
    /// the current level, centred on the orthographic panes' centre and
    /// selected. The document is marked modified.
    void ReadDxfMenu_Click();

    /// The script command: a script file chosen and run; the document is
    /// marked modified and every view of the scene refreshed.
    void OpenScriptMenu_Click();

private:
    void reportUnreadable(const QString &path);
    void selectNewPart(int part);

    DocumentCollaborators m_c;
    DocumentOpen &m_open;
};

} // namespace sora
