#pragma once
// The New command and the reset to an empty document that the wizards and
// the start-up use as well.

#include "core/documents/document_collaborators.h"

namespace sora {

class DocumentOpen;

class NewDocument {
public:
    NewDocument(const DocumentCollaborators &collaborators, DocumentOpen &open);

    /// Resets scene, lights, views and panes to an empty, unnamed and
    /// unchanged document (Mai_Initialize 1, the two default lights on).
    void Mai_NewFile();

    /// The New command: asks about unsaved changes of a scene that is not
    /// empty (stopping on Cancel or a failed save), then Mai_NewFile; the
    /// window is shown and the modelling tool bar comes back.
    void InitMenu_Click();

private:
    DocumentCollaborators m_c;
    DocumentOpen &m_open;
};

} // namespace sora
