/*
 * Picks one of two questions from the state of the document and turns the answer into a yes or no
 * for the caller; nothing here ends the program itself. The Save As started by a Yes to the second
 * question is the only path that can write the document.
 */
#include "core/lifecycle/quit_question.h"

#include "core/documents/document_messages.h"
#include "core/documents/document_save.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/documents/scene_facts.h"

namespace sora {

QuitQuestion::QuitQuestion(const DocumentCollaborators &collaborators, DocumentSave &save)
    : m_c(collaborators), m_save(save)
{
}

bool QuitQuestion::mayQuit()
{
    m_c.window.ShowCommandHelp(QStringLiteral("Quit"));
    // An empty scene takes the plain confirmation even when it is marked as modified.
    if (SceneIsEmpty() || m_c.context.state.g_DocumentModified <= 0) {
        if (m_c.messages.show(docmsg::ConfirmTitle(), docmsg::ConfirmQuit(), MessagePresenter::Icon::Warning,
                              MessagePresenter::Buttons::YesNoDefaultNo)
            == MessagePresenter::Answer::Yes)
            return true;
        m_c.window.RefreshPanes();
        return false;
    }
    switch (m_c.messages.show(docmsg::SaveConfirmTitle(), docmsg::SaveBeforeQuit(), MessagePresenter::Icon::Warning,
                              MessagePresenter::Buttons::YesNoCancel)) {
    case MessagePresenter::Answer::No:
        return true;
    case MessagePresenter::Answer::Yes:
        // Zero means the file was written; with any other result the quit is called off.
        if (m_save.Mai_WriteQrFile(SaveAs) == 0)
            return true;
        return false; // not saved: the program stays, with the document as it is
    default:
        m_c.window.RefreshPanes();
        return false;
    }
}

} // namespace sora
