#pragma once
// Opening a whole document: the Open command, a path (recent files, start-up,
// hand-over, recovery), the question about unsaved changes, the read itself
// and the refresh of everything that shows the scene. A document is read
// into a fresh scene that replaces the open one only when the whole file was
// read; a file that cannot be read leaves the open document as it was and
// the user is told so.

#include "core/documents/document_collaborators.h"

#include <QString>

namespace sora {

class DocumentSave;

/// The argument of Mai_OpenFileByPath.
enum DocumentOpenKind : int {
    OpenDocument = 0,     ///< an ordinary document
    OpenRecoveryCopy = 1, ///< an auto-saved copy: opened unnamed and marked modified
};

class DocumentOpen {
public:
    DocumentOpen(const DocumentCollaborators &collaborators, DocumentSave &save);

    /// True when the open scene may be discarded: it is empty or unchanged,
    /// or the user answered No, or Yes and the Save As that follows wrote
    /// the file. False for Cancel and for a save that was cancelled or failed.
    bool Mai_AskSaveBeforeOpen();

    /// Reads `folder` + `name` (folder ending in "/", `offset` the size of
    /// the leading preview) in place of the open document. True when it was
    /// read: the working state is then fresh (Mai_Initialize 2) and the
    /// document record names the file. False when it could not be read: the
    /// open document, its record and the panes are as they were, the status
    /// bar says so and a message tells the user.
    bool Mai_LoadDocument(const QString &folder, const QString &name, int offset, int kind = OpenDocument);

    /// Checks that the file can be read (else "ファイル [path] は存在しません"),
    /// asks about unsaved changes, reads and refreshes. A bare name is taken
    /// from the current folder. True when the document was opened.
    bool Mai_OpenFileByPath(const QString &path, int kind);

    /// The Open command: the document chooser, then the read and the refresh.
    void OpenMenu_Click();

    /// A recent-files entry: opens the path stored as "OpenFile" + index.
    void OpenFileName_Click(int index);

    /// Asks about every texture whose image the last read did not find
    /// (once "discard all" was chosen, the rest go without asking), then
    /// forgets the list.
    void ClearUnloadedTextures();

private:
    void refreshAfterLoad(bool byPath, int kind);

    DocumentCollaborators m_c;
    DocumentSave &m_save;
};

/// Byte size of the preview picture a file starts with; 0 when it has none.
int DocumentDataOffset(const QString &path);

} // namespace sora
