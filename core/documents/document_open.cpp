/*
 * Replaces the open scene with a document from disk. The Open command and the path-based entry
 * both ask about unsaved changes, measure the preview, let Mai_LoadDocument do the read and finish
 * with refreshAfterLoad, which must follow a successful read only. The document record in the
 * working state (path, comment, flags, modified mark) is written after the engine has accepted the
 * file, so a failed read leaves it alone. DocumentImport uses ClearUnloadedTextures and
 * DocumentDataOffset as well.
 */
#include "core/documents/document_open.h"

#include "core/documents/document_messages.h"
#include "core/documents/document_save.h"
#include "core/documents/file_name_dialogs.h"
#include "core/lifecycle/files_layout.h"
#include "core/documents/load_progress_window.h"
#include "core/documents/load_search_folders.h"
#include "core/start/main_initialisation.h"
#include "core/start/main_window_hooks.h"
#include "core/documents/material_services.h"
#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "core/start/program_context.h"
#include "core/basics/program_error.h"
#include "core/settings/registry_key.h"
#include "core/documents/scene_facts.h"
#include "core/start/subsystem_hooks.h"
#include "core/documents/wait_pointer.h"

#include "qvi.h"

#include <QFile>
#include <QFileInfo>

namespace sora {

// The size counts only if the engine recognises a picture (result 0). With a preview of 40000
// bytes the engine's data is read from byte 40000; without one it is read from the first byte.
int DocumentDataOffset(const QString &path)
{
    int width = 0, height = 0, bits = 0, size = 0;
    return Qvi_GetBmpSize(path, width, height, bits, size) == 0 ? size : 0;
}

DocumentOpen::DocumentOpen(const DocumentCollaborators &collaborators, DocumentSave &save)
    : m_c(collaborators), m_save(save)
{
}

bool DocumentOpen::Mai_AskSaveBeforeOpen()
{
    // An empty scene is given up without a question even if it is marked as modified.
    if (SceneIsEmpty() || m_c.context.state.g_DocumentModified <= 0)
        return true;
    switch (m_c.messages.show(docmsg::SaveConfirmTitle(), docmsg::SaveBeforeOpen(), MessagePresenter::Icon::Warning,
                              MessagePresenter::Buttons::YesNoCancel)) {
    case MessagePresenter::Answer::Yes:
        // The save question always names the file anew (Save As).
        return m_save.Mai_WriteQrFile(SaveAs) == 0;
    case MessagePresenter::Answer::No:
        return true;
    // Cancel and any answer other than Yes or No keep the scene.
    default:
        return false;
    }
}

bool DocumentOpen::Mai_LoadDocument(const QString &folder, const QString &name, int offset, int kind)
{
    WorkingState &st = m_c.context.state;
    const QString path = folder + name;
    WaitPointer wait(m_c.window);
    m_c.subsystems.Prt_Deselect();
    m_c.window.ShowStatusMessage(docmsg::Loading());
    m_c.context.tempFolder.clearFiles();

    QString comment;
    int flags = 0;
    int result = -1;
    {
        LoadSearchFolders folders(folder, st.g_TempFolder);
        LoadProgressWindow progress(m_c.context);
        // The target is -1 here, where DocumentImport passes the part that receives the new one:
        // the file replaces the scene instead of joining it. Comment and flags land in locals
        // first, so the record still describes the old document if the read fails.
        result = Qvi_LoadFile(-1, path, comment, offset, flags);
    }
    if (result < 0) {
        m_c.context.WriteOperationLog(QStringLiteral("読み込み失敗: ") + path);
        m_c.window.ShowStatusMessage(docmsg::LoadFailed());
        m_c.window.RefreshPanes();
        m_c.messages.show(m_c.context.start.g_ProductTitle, docmsg::DocumentUnreadable(path),
                          MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
        return false;
    }

    // The document is in; the working state starts afresh around it.
    const InitResult init = m_c.initialisation.Mai_Initialize(2);
    // By now the old scene is gone. Returning false would tell the caller that it is still open,
    // so the failure is thrown instead.
    if (!init)
        throw ProgramError(kInternalErrorNumber, init.errorMessage());
    m_c.subsystems.selectAutoPlayEntry(0);
    m_c.window.SetProgramState(0);
    st.g_CurrentFilePath = path;
    st.g_CurrentFileComment = comment;
    st.g_CurrentFileFlags = flags;
    st.g_DocumentModified = 0;
    // Recovery copies and files without a preview stay out of the recent-files list.
    if (kind == OpenDocument && offset > 0) {
        m_c.subsystems.AddRecentFile(0, path);
        m_c.subsystems.LoadRecentFilesMenu();
    }
    if (m_c.subsystems.partsWindowShown()) {
        m_c.subsystems.Lev_FormInit();
        m_c.subsystems.Lev_RefreshPartsIcons(st.g_CurrentLevel, st.g_SelectedParts);
    }
    m_c.subsystems.SetPartsLayerMode(HasFloorPlanWizardPart() ? 1 : 0);
    m_c.subsystems.ClearFloorTabs();
    m_c.subsystems.FillPartsLayerCombo();
    m_c.subsystems.SelectPartsLayer(st.g_CurrentLevel);
    m_c.window.ShowStatusMessage(docmsg::LoadDone());
    return true;
}

// `byPath` is false for the Open command and true for the path-based entry. `kind` has an effect
// only together with `byPath`.
void DocumentOpen::refreshAfterLoad(bool byPath, int kind)
{
    WorkingState &st = m_c.context.state;
    m_c.subsystems.Pal_RestorePaletteType();
    m_c.subsystems.Mai_CheckWizardParts();
    {
        WaitPointer wait(m_c.window);
        // Comes before the views and lists are rebuilt, since the answers can delete textures. It
        // also has to run while the wait pointer is alive, as it turns the busy cursor off and on
        // around each question.
        ClearUnloadedTextures();
        Qvi_TurnLights(1);
        m_c.window.Form_Resize();
        m_c.window.Mai_PrintGridInterval();
        m_c.window.Mai_PrintBaseSize();
        // Mai_LoadDocument has just recorded the copy's path and cleared the modified mark, so
        // both are overridden here. With the path empty, the next plain save becomes a Save As and
        // cannot write over the copy.
        if (byPath && kind == OpenRecoveryCopy) {
            // A recovered copy is unnamed, and its changes are not saved anywhere yet.
            st.g_CurrentFilePath.clear();
            st.g_DocumentModified = 1;
        }
        m_c.subsystems.Mai_ViewPointToMenu();
        m_c.subsystems.Viw_FillViewList();
        if (byPath) {
            m_c.subsystems.FillPartsLayerCombo();
            m_c.subsystems.SelectPartsLayer(0);
        }
        // The view the engine holds after the read becomes the program's start view.
        st.startView.readFromEngine();
        m_c.window.Mai_SetDisplayModeChecks();
        m_c.subsystems.Mai_SetWalkMethodChecks();
        m_c.window.SetProgramState(m_c.window.programState());
    }
    m_c.subsystems.Col_FillColorList();
    m_c.subsystems.Mai_UpdatePalette();
    m_c.window.RefreshPanes();
}

bool DocumentOpen::Mai_OpenFileByPath(const QString &givenPath, int kind)
{
    QString path = NormalizeSeparators(givenPath.trimmed());
    // Only a bare name is completed: "house.v3i" in the current folder "/work" becomes
    // "/work/house.v3i". A path with a slash stays as given, and an empty one goes on to the
    // message below.
    if (!path.isEmpty() && !path.contains(QLatin1Char('/')))
        path = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    // The file is tested before the save question, so a stale recent-files entry does not make the
    // user save for nothing. A folder fails the isFile test.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_c.messages.show(docmsg::ConfirmTitle(), docmsg::FileMissing(path), MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        return false;
    }
    file.close();
    if (!Mai_AskSaveBeforeOpen())
        return false;
    // A recovery copy has no preview; one that has is read behind it all the same.
    const int offset = DocumentDataOffset(path);
    QString folder, name;
    SplitPath(path, folder, name);
    if (!Mai_LoadDocument(folder, name, offset, kind))
        return false;
    refreshAfterLoad(true, kind);
    return true;
}

void DocumentOpen::OpenMenu_Click()
{
    m_c.subsystems.SetTileSliderEnabled(false);
    m_c.subsystems.Viw_CancelTwoPointMode();
    m_c.window.ShowCommandHelp(QStringLiteral("Open"));
    if (!Mai_AskSaveBeforeOpen())
        return;
    QString path;
    if (!m_c.dialogs.selectModelDocument(path))
        return;
    QString folder, name;
    SplitPath(NormalizeSeparators(path), folder, name);
    if (Mai_LoadDocument(folder, name, DocumentDataOffset(path), OpenDocument))
        refreshAfterLoad(false, OpenDocument);
}

void DocumentOpen::OpenFileName_Click(int index)
{
    m_c.subsystems.SetTileSliderEnabled(false);
    const RegistryKey key(QLatin1String(files::Key));
    // An entry that is not stored gives an empty path, which is then reported as a missing file.
    Mai_OpenFileByPath(key.readString(files::OpenFile(index)).value_or(QString()), OpenDocument);
}

// Expects the busy cursor to be on, and leaves it on after each texture. With textures 3, 5 and 8
// unloaded and "discard all" answered at 5, this loop deletes 8 without asking. Such a deletion
// marks the document as modified, so callers must not clear that mark afterwards. The engine's
// list is emptied last because the loop walks it.
void DocumentOpen::ClearUnloadedTextures()
{
    bool discardAll = false;
    QString image;
    for (int texture = Qvi_GetUnloadedImageTop(image); texture >= 0; texture = Qvi_GetUnloadedImageNext(image)) {
        m_c.window.setBusyCursor(false);
        if (discardAll) {
            Qvi_DeleteTexture(texture);
            m_c.context.state.g_DocumentModified = 1;
        } else if (m_c.materials.ShowTexQueryForm(texture, image) == TextureQueryAnswer::DiscardAll) {
            discardAll = true;
        }
        m_c.window.setBusyCursor(true);
    }
    Qvi_ClearUnloadedTexture(0);
}

} // namespace sora
