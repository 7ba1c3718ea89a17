/*
 * Saves the whole scene or one part of it, in place, through a dialog or as a temporary copy. All
 * of these go through Mai_WriteQrFile, which refuses hopeless cases, settles the level, renders
 * the preview, finds the name and hands everything to the DocumentFileWriter. While it does so,
 * SavedLevelScope points the engine at the saved level and afterwards restores it from the working
 * state. Only a save in place or a Save As changes the document record and clears the modified
 * mark.
 */
#include "core/documents/document_save.h"

#include "core/documents/document_file_writer.h"
#include "core/documents/document_messages.h"
#include "core/documents/dialog_paths.h"
#include "core/documents/document_settings.h"
#include "core/documents/file_name_dialogs.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/message_presenter.h"
#include "core/documents/preview_image.h"
#include "core/start/program_context.h"
#include "core/documents/load_search_folders.h"
#include "core/settings/registry_key.h"
#include "core/start/subsystem_hooks.h"
#include "core/basics/view_pose.h"
#include "core/documents/wait_pointer.h"

#include "qvi.h"

#include <QFileInfo>

#include <optional>

namespace sora {

namespace {

// Rests on the numeric order of the modes: whatever lies between SaveAs and SaveFavourite counts
// as a dialog save.
bool usesDialog(int mode) { return mode >= SaveAs && mode <= SaveFavourite; }

/// Makes the engine save and draw `level` for as long as it lives; the
/// program's editing level, allocation layer and (when asked) the current
/// view come back afterwards. The program's own record of the level is never
/// changed, so nothing on screen has to follow.
class SavedLevelScope {
public:
    SavedLevelScope(const WorkingState &state, int level, bool fitView)
        : m_state(state)
    {
        // The view must be captured before the whole-part view below replaces it.
        if (fitView)
            m_view.emplace().readFromEngine();
        Qvi_SetCurrentParts(level);
        // The allocation layer belongs to the editing level, so it is kept only when that level is
        // the one saved. With editing level 4 and layer 6, saving 4 uses layer 6, while saving the
        // root uses layer 0.
        Qvi_SetAllocateLayer(level == state.g_CurrentLevel ? state.g_AllocateLayer : level);
        if (fitView)
            Qvi_ViewWholePerspective(0, 0, 1.0f);
    }
    // Reads the level and layer from the working state at this moment, not from values kept at
    // construction. Code inside the scope must therefore leave those two fields alone.
    ~SavedLevelScope()
    {
        Qvi_SetCurrentParts(m_state.g_CurrentLevel);
        Qvi_SetAllocateLayer(m_state.g_AllocateLayer);
        if (m_view)
            m_view->writeToEngine();
    }
    // A copy would restore the engine a second time, possibly in the middle of a save.
    SavedLevelScope(const SavedLevelScope &) = delete;
    SavedLevelScope &operator=(const SavedLevelScope &) = delete;

private:
    const WorkingState &m_state;
    // Holds a view only when the constructor was asked to fit one; empty means the view was not
    // touched and is not written back.
    std::optional<ViewPose> m_view;
};

} // namespace

DocumentSave::DocumentSave(const DocumentCollaborators &collaborators, DocumentFileWriter &writer)
    : m_c(collaborators), m_writer(writer)
{
}

void DocumentSave::WriteMenu_Click(int index)
{
    if (index == SaveInPlace && m_c.context.state.g_CurrentFilePath.isEmpty())
        index = SaveAs;
    Mai_WriteQrFile(index);
}

// The temporary modes take their target from the current file path, so the path is swapped for the
// call and put back whatever the result. The document keeps its name and its modified mark. An
// empty `fileName` gives false.
bool DocumentSave::Mai_SaveTempQrmFile(const QString &fileName, bool forbidTrace)
{
    WorkingState &st = m_c.context.state;
    const QString remembered = st.g_CurrentFilePath;
    st.g_CurrentFilePath = fileName;
    const int result = Mai_WriteQrFile(forbidTrace ? SaveTemporaryCopyWithoutTrace : SaveTemporaryCopy);
    st.g_CurrentFilePath = remembered;
    return result == 0;
}

bool DocumentSave::refused(int mode)
{
    const WorkingState &st = m_c.context.state;
    const QString title = m_c.context.start.g_ProductTitle;
    if (mode == SaveInPlace) {
        const QFileInfo current(st.g_CurrentFilePath);
        // A file that no longer exists is not refused here, since the writer can create it anew.
        // Dialog saves have their own read-only test in chooseName, once the name is known.
        if (current.exists() && !current.isWritable()) {
            m_c.messages.show(title, docmsg::ReadOnlyCurrentFile(st.g_CurrentFilePath),
                              MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
            return true;
        }
    }
    // Applies to every mode, the temporary copies included.
    if (m_c.context.start.g_ColorDepth < 16) {
        m_c.messages.show(title, docmsg::TooFewColours(), MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        return true;
    }
    return false;
}

QImage DocumentSave::Mai_MakePreviewImage(int mode)
{
    const WorkingState &st = m_c.context.state;
    // A favourite shows the selected part, a level save the editing level, and the other modes the
    // root, matching the level that Mai_WriteQrFile stores.
    const int level = mode == SaveFavourite ? st.g_SelectedParts : mode == SaveCurrentLevel ? st.g_CurrentLevel : 0;
    SavedLevelScope scope(st, level, mode == SaveFavourite);
    // The picture is finished before the scope's destructor runs, so it still shows the chosen
    // level.
    return RenderPreviewImage(m_c.window.paneSize(3));
}

bool DocumentSave::chooseName(int mode, const QImage &preview, QString &path, QString &comment)
{
    const QString title = m_c.context.start.g_ProductTitle;
    // A read-only file or a No to overwriting leads back to the dialog; only cancelling it gives
    // false. `path` and `comment` go in as suggestions and come out as the user's choice.
    for (;;) {
        if (!m_c.dialogs.Etc_SelectSaveModelFile(mode, preview, path, comment))
            return false;
        // Every dialog save asks before it replaces a file, the open
        // document's own file included: a favourite written there would
        // leave one part on disk while the document still counts as saved.
        const QFileInfo chosen(path);
        if (!chosen.exists())
            return true;
        if (!chosen.isWritable()) {
            m_c.messages.show(title, docmsg::ReadOnlyChosenFile(path), MessagePresenter::Icon::Warning,
                              MessagePresenter::Buttons::Ok);
            continue;
        }
        if (m_c.messages.show(docmsg::ConfirmTitle(), docmsg::ConfirmOverwrite(), MessagePresenter::Icon::Warning,
                              MessagePresenter::Buttons::YesNoDefaultNo)
            == MessagePresenter::Answer::Yes)
            return true;
    }
}

void DocumentSave::reportFailure(int mode, const QString &path, bool folderMissing)
{
    m_c.window.ShowStatusMessage(docmsg::SaveFailed());
    // Only saves without a dialog name the missing folder; a dialog save gets the general message.
    if (folderMissing && !usesDialog(mode))
        m_c.messages.show(m_c.context.start.g_ProductTitle, docmsg::PathNotFound(path),
                          MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    else
        m_c.messages.show(docmsg::ConfirmTitle(), docmsg::CannotWrite(), MessagePresenter::Icon::Critical,
                          MessagePresenter::Buttons::Ok);
}

int DocumentSave::Mai_WriteQrFile(int mode)
{
    if (mode < SaveInPlace || mode > SaveTemporaryCopyWithoutTrace)
        return -1;
    WorkingState &st = m_c.context.state;
    // Done before the refusal test, so that an unnamed document is checked as a Save As.
    if (mode == SaveInPlace && st.g_CurrentFilePath.isEmpty())
        mode = SaveAs;
    if (refused(mode))
        return -1;

    // The part the file holds: the whole scene, the editing level, or the
    // selected part (which must be a part below the root).
    int level = 0;
    if (mode == SaveCurrentLevel)
        level = st.g_CurrentLevel;
    if (mode == SaveFavourite) {
        level = st.g_SelectedParts;
        // The root and anything without a parent cannot be a favourite. The save ends here without
        // a message.
        if (level <= 0 || Qvi_GetParentPartsIndex(level) < 0)
            return -1;
    }
    if ((mode == SaveTemporaryCopy || mode == SaveTemporaryCopyWithoutTrace) && st.g_CurrentFilePath.isEmpty())
        return -1;

    int result = -1;
    {
        WaitPointer wait(m_c.window);
        if (mode != SaveFavourite)
            m_c.subsystems.Prt_Deselect();
        // Spans the preview, the dialog and the write, so picture and data describe the same
        // level. It ends with this block, before the panes are redrawn below.
        SavedLevelScope scope(st, level, mode == SaveFavourite);

        QImage preview;
        // A prepared picture serves the plain temporary copy alone. If it cannot be decoded, the
        // image is null and a fresh one is rendered.
        if (mode == SaveTemporaryCopy && !m_preparedPreviewFile.isEmpty() && QFileInfo::exists(m_preparedPreviewFile))
            preview = QImage(m_preparedPreviewFile);
        if (preview.isNull())
            preview = RenderPreviewImage(m_c.window.paneSize(3));

        QString path;
        QString comment;
        int flags = TextureOption | SoundOption;
        bool chosen = true;
        switch (mode) {
        case SaveInPlace:
            m_c.window.ShowCommandHelp(QStringLiteral("OverWrite"));
            path = st.g_CurrentFilePath;
            comment = st.g_CurrentFileComment;
            // Keeps the document's own texture and sound choice but drops any other bit that came
            // with the loaded file. The other modes start with both options on.
            flags = st.g_CurrentFileFlags & (TextureOption | SoundOption);
            break;
        case SaveAs:
            m_c.window.ShowCommandHelp(QStringLiteral("Write"));
            path = st.g_CurrentFilePath;
            comment = st.g_CurrentFileComment;
            chosen = chooseName(mode, preview, path, comment);
            break;
        case SaveCurrentLevel:
            m_c.window.ShowCommandHelp(QStringLiteral("PartsWrite"));
            chosen = chooseName(mode, preview, path, comment);
            break;
        case SaveFavourite:
            chosen = chooseName(mode, preview, path, comment);
            break;
        default: // the temporary copies
            path = st.g_CurrentFilePath;
            comment = st.g_CurrentFileComment;
            if (mode == SaveTemporaryCopyWithoutTrace)
                flags |= WithoutTrace;
            break;
        }

        if (chosen) {
            m_c.window.ShowStatusMessage(docmsg::Saving());
            // Waits until a name is chosen, so cancelling the dialog leaves the part's wizard
            // marks in place.
            if (mode == SaveFavourite && Qvi_GetWizardID(level) > 0)
                Qvi_ClearWizardPartsID(level);
            DocumentWriteResult written;
            {
                // The search folders are those of the target file, and they are set for the
                // duration of the write only.
                LoadSearchFolders folders(Etc_InitialFolderOf(path), st.g_TempFolder);
                written = m_writer.write(path, preview, level, comment, flags);
            }
            if (!written.ok()) {
                m_c.context.WriteOperationLog(QStringLiteral("保存失敗: ") + path + QStringLiteral(" (")
                                              + written.detail + QLatin1Char(')'));
                reportFailure(mode, path, written.outcome == DocumentWriteOutcome::FolderMissing);
            } else {
                result = 0;
                // Level and favourite saves hold just a part, and temporary copies lie elsewhere.
                // Recording them here would make unsaved changes count as saved.
                if (mode == SaveInPlace || mode == SaveAs) {
                    st.g_CurrentFilePath = path;
                    st.g_CurrentFileComment = comment;
                    st.g_CurrentFileFlags = flags;
                    st.g_DocumentModified = 0;
                    RegistryKey exchange(QLatin1String(docs::LatestFileName.key));
                    exchange.writeString(QLatin1String(docs::LatestFileName.name), path);
                    m_c.subsystems.AddRecentFile(0, path);
                    m_c.subsystems.LoadRecentFilesMenu();
                }
                m_c.window.ShowStatusMessage(docmsg::SaveDone());
            }
        }
    }

    // Reached after a cancelled or failed save as well, so the selection is put back in all cases.
    if (mode == SaveFavourite) {
        // The saved part stays selected; the editing level is where it was.
        st.g_SelectedParts = level;
        Qvi_SelectParts(level);
        m_c.subsystems.SetPartHandleControl(level);
    }
    // A plain temporary copy leaves the program state and the panes alone.
    if (mode != SaveTemporaryCopy) {
        m_c.window.SetProgramState(m_c.window.programState());
        m_c.window.RefreshPanes();
    }
    // 0 means the file was written. Refusal, cancelling and failure all give -1, which callers
    // such as Mai_AskSaveBeforeOpen treat alike.
    return result;
}

} // namespace sora
