#pragma once
// The questions of the Quit command and the close box before the program
// ends: a plain confirmation for an empty or unchanged document, else the
// offer to save first. The program quits only when the answer allows it and
// a save that was asked for was written.

#include "core/documents/document_collaborators.h"

namespace sora {

class DocumentSave;

class QuitQuestion {
public:
    QuitQuestion(const DocumentCollaborators &collaborators, DocumentSave &save);

    /// True when the program may quit now: Yes to "終了します。よろしいですか？"
    /// (empty or unchanged document), or No to "終了する前に変更を保存しますか？",
    /// or Yes and the Save As that follows wrote the file. False (the panes
    /// are redrawn, nothing else changes) after No, Cancel, or a save that
    /// was cancelled or failed.
    bool mayQuit();

private:
    DocumentCollaborators m_c;
    DocumentSave &m_save;
};

} // namespace sora
