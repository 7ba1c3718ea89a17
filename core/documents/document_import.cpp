/*
 * Brings part files, DXF files and scripts into the scene that is already open, then makes the
 * working state, the engine and the windows agree about the result. The two menu commands that
 * read a part or a DXF file end with a new engine part, which becomes the selected part before it
 * is moved into place. Part files go through Mai_ReadQrFile, which needs the size of the leading
 * preview so that the engine can start behind it. Scripts yield no single part, so that command
 * compares the scene's colours before and after the run and refreshes the views whatever the
 * outcome. Successful part and DXF reads, and scripts that were run, mark the document as
 * modified.
 */
#include "core/documents/document_import.h"

#include "core/documents/dialog_paths.h"
#include "core/documents/document_messages.h"
#include "core/documents/document_open.h"
#include "core/documents/file_browser.h"
#include "core/documents/file_name_dialogs.h"
#include "core/documents/load_progress_window.h"
#include "core/documents/load_search_folders.h"
#include "core/start/main_window_hooks.h"
#include "core/documents/material_services.h"
#include "core/basics/message_presenter.h"
#include "core/basics/path_helpers.h"
#include "core/start/program_context.h"
#include "core/documents/scene_facts.h"
#include "core/start/subsystem_hooks.h"
#include "core/documents/wait_pointer.h"

#include "qvi.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sora {

// The collaborators are stored in a member of their own, but `open` is kept by reference and must
// outlive this object. It is needed for the texture questions after a part was read.
DocumentImport::DocumentImport(const DocumentCollaborators &collaborators, DocumentOpen &open)
    : m_c(collaborators), m_open(open)
{
}

// Shared ending of a failed part, DXF or script read. The log, panes and status bar are brought up
// to date first, so they are already right while the message is on screen.
void DocumentImport::reportUnreadable(const QString &path)
{
    m_c.context.WriteOperationLog(QStringLiteral("読み込み失敗: ") + path);
    m_c.window.RefreshPanes();
    m_c.window.ShowStatusMessage(docmsg::LoadFailed());
    m_c.messages.show(m_c.context.start.g_ProductTitle, docmsg::FileUnreadable(path), MessagePresenter::Icon::Warning,
                      MessagePresenter::Buttons::Ok);
}

// The selection is held in three places: the working state, the engine and the handle control. The
// old selection is dropped first, then all three get the same index. Callers test for a negative
// index beforehand, since that means a failed read and not a part.
void DocumentImport::selectNewPart(int part)
{
    m_c.subsystems.Prt_Deselect();
    m_c.context.state.g_SelectedParts = part;
    Qvi_SelectParts(part);
    m_c.subsystems.SetPartHandleControl(part);
}

bool DocumentImport::Mai_ReadQrFile(const QString &folder, const QString &fileName, int offset)
{
    WorkingState &st = m_c.context.state;
    const QString path = folder + fileName;
    WaitPointer wait(m_c.window);
    m_c.window.ShowStatusMessage(docmsg::Loading());
    // A negative answer means that no part is set to receive new objects; the part being edited
    // takes the new one instead.
    int target = m_c.subsystems.Mdl_GetTargetParts();
    if (target < 0)
        target = st.g_CurrentLevel;

    int part = -1;
    {
        // The search folders and the progress window are needed for the engine's read alone. The
        // block ends their lifetime before a failure message or the texture questions can appear.
        LoadSearchFolders folders(folder, st.g_TempFolder);
        LoadProgressWindow progress(m_c.context);
        QString comment;
        int flags = 0;
        part = Qvi_LoadFile(target, path, comment, offset, flags);
        // Parts read from a file keep no wizard marks unless the part itself is a wizard part.
        if (part >= 0 && Qvi_GetWizardID(part) < 1)
            Qvi_ClearWizardPartsID(part);
    }
    if (part < 0) {
        reportUnreadable(path);
        return false;
    }

    selectNewPart(part);
    Vector3 location, rotation, size;
    // The base point is added to the offset the file gave the part, not put in its place: a part
    // at x = 2 with a base of 10 ends at 12. Rotation and size are fetched because the setter
    // takes all three, and they go back unchanged. If the offset cannot be read, the part stays
    // where it is.
    if (Qvi_GetPartsOffset(part, location, rotation, size) == 0) {
        const std::array<float, 3> base = m_c.subsystems.g_AllocateBasePoint();
        location.x += base[0];
        location.y += base[1];
        location.z += base[2];
        Qvi_SetPartsOffset(part, location, rotation, size);
    }
    QString name;
    if (Qvi_GetPartsName(part, name) == 0 && name == QStringLiteral("ルート")) {
        QString partName = fileName;
        // Cuts at the last dot, so "chair.v2.v3i" becomes "chair.v2". A name whose sole dot comes
        // first, such as ".v3i", is kept whole, as cutting it would leave the part without a name.
        if (const qsizetype dot = partName.lastIndexOf(QLatin1Char('.')); dot > 0)
            partName.truncate(dot);
        Qvi_SetPartsName(part, partName);
    }

    st.g_DocumentModified = 1;
    m_c.window.SetProgramState(2);
    if (m_c.subsystems.partsWindowShown()) {
        // A part read into another layer than the current level hangs below that layer.
        if (target == st.g_CurrentLevel)
            m_c.subsystems.Lev_RefreshTree();
        else
            m_c.subsystems.Lev_RebuildTreeAtLevel(target);
        m_c.subsystems.Lev_RefreshPartsIcons(st.g_CurrentLevel, part);
    }
    // Runs before the colour list and palette are filled, because the user's answers may delete
    // textures. The busy pointer set at the top is still on, which ClearUnloadedTextures counts on
    // between its questions.
    m_open.ClearUnloadedTextures();
    m_c.subsystems.Col_FillColorList();
    m_c.subsystems.Mai_UpdatePalette();
    m_c.subsystems.FillPartsLayerCombo();
    // This chooses by the mode in force before the read; a switch caused by the new part follows
    // below.
    if (m_c.subsystems.partsLayerMode() != 0)
        m_c.subsystems.SelectAllocationLayer(st.g_AllocateLayer);
    else
        m_c.subsystems.SelectPartsLayer(st.g_CurrentLevel);
    // A floor-plan part read in switches the parts-layer mode on; the mode
    // is switched only when it changes, so the editing level stays.
    const int layerMode = HasFloorPlanWizardPart() ? 1 : 0;
    if (layerMode != m_c.subsystems.partsLayerMode())
        m_c.subsystems.SetPartsLayerMode(layerMode);
    m_c.window.RefreshPanes();
    m_c.window.ShowStatusMessage(docmsg::LoadDone());
    return true;
}

void DocumentImport::ReadQrMenu_Click()
{
    m_c.window.ShowCommandHelp(QStringLiteral("Readqr"));
    if (FileBrowser *browser = m_c.dialogs.fileBrowser()) {
        // The browser stays open beside the window: a thumbnail dragged into
        // a pane, or confirmed with its OK, is read into the current level.
        browser->unload();
        browser->setCaption(QStringLiteral("V3Iパーツを読み込む"));
        QString folder, name;
        int dataOffset = 0;
        browser->QrmFileSelect(folder, name, dataOffset, 1, 1);
        return;
    }
    WorkingState &st = m_c.context.state;
    const QString folder = st.g_LastModelFolder.isEmpty() ? st.g_PersonalFolder : st.g_LastModelFolder;
    const std::optional<QString> chosen = m_c.dialogs.dialogs().openFile(
        {QStringLiteral("V3Iパーツを読み込む"), folder, QString(), QStringLiteral("V3Iパーツ(*.v3i) | *.v3i"), {}});
    if (!chosen || chosen->isEmpty())
        return;
    QString fileFolder, name;
    // Mai_ReadQrFile joins folder and name without adding a separator, so the folder has to come
    // with its closing slash.
    SplitPath(NormalizeSeparators(*chosen), fileFolder, name);
    st.g_LastModelFolder = Etc_InitialFolderOf(*chosen);
    Mai_ReadQrFile(fileFolder, name, DocumentDataOffset(*chosen));
}

void DocumentImport::ReadDxfMenu_Click()
{
    WorkingState &st = m_c.context.state;
    m_c.window.ShowCommandHelp(QStringLiteral("ReadDxf"));
    QString path;
    DxfImportOptions options;
    // A cancelled dialog returns before the selection or the status bar is touched.
    if (!m_c.dialogs.Etc_SelectDxfOpenFile(path, options))
        return;
    m_c.window.ShowStatusMessage(docmsg::Loading());
    WaitPointer wait(m_c.window);
    m_c.subsystems.Prt_Deselect();
    // Unlike a part file, a DXF file goes straight below the level being edited; the part that
    // receives new objects is not consulted.
    const int part = Qvi_DXFRead(path, options.face, options.poly, options.mesh, options.unit, st.g_CurrentLevel);
    if (part < 0) {
        reportUnreadable(path);
        return;
    }
    selectNewPart(part);
    // Centred on the centre of the orthographic panes, wherever its coordinates lie.
    Vector3 lower, upper, centre, location, rotation, size;
    // The part moves by the distance from the middle of its bounds to the centre of the panes.
    // With x bounds of 100 and 140, a centre of 0 and a location of 5, the shift is 0 - 120 and
    // the new location is -115. If one of the four queries fails, the part stays at the file's own
    // coordinates.
    if (Qvi_GetPartsBoundary(part, 0, lower) == 0 && Qvi_GetPartsBoundary(part, 1, upper) == 0
        && Qvi_GetTheCenter(centre) == 0 && Qvi_GetPartsOffset(part, location, rotation, size) == 0) {
        location.x += centre.x - (lower.x + upper.x) / 2;
        location.y += centre.y - (lower.y + upper.y) / 2;
        location.z += centre.z - (lower.z + upper.z) / 2;
        Qvi_SetPartsOffset(part, location, rotation, size);
    }
    st.g_DocumentModified = 1;
    m_c.window.SetProgramState(2);
    m_c.window.RefreshPanes();
    if (m_c.subsystems.partsWindowShown()) {
        m_c.subsystems.Lev_RefreshTree();
        m_c.subsystems.Lev_RefreshPartsIcons(st.g_CurrentLevel, part);
    }
    m_c.window.ShowStatusMessage(docmsg::LoadDone());
}

void DocumentImport::OpenScriptMenu_Click()
{
    WorkingState &st = m_c.context.state;
    m_c.subsystems.SetTileSliderEnabled(false);
    QString path;
    if (!m_c.dialogs.Etc_SelectScriptFile(path))
        return;
    // Opened merely to find out whether it can be read. The engine is given the path and not this
    // handle, so the file is closed again before the run.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_c.messages.show(m_c.context.start.g_ProductTitle, docmsg::ScriptMissing(), MessagePresenter::Icon::Warning,
                          MessagePresenter::Buttons::Ok);
        return;
    }
    file.close();
    int result = -1;
    // Taken before the run so that the script's own colours can be told apart: with 1, 2, 3 before
    // and 1, 2, 3, 7 after, only 7 is initialised below. Colours that were there already keep
    // their settings.
    const std::vector<int> coloursBefore = SceneColourIndexes();
    {
        WaitPointer wait(m_c.window);
        m_c.window.ShowStatusMessage(docmsg::Loading());
        result = Qvi_LoadScript(0, path, 0);
    }
    // A script that stops half-way may have changed the scene all the same.
    m_c.subsystems.Mai_ViewPointToMenu();
    m_c.subsystems.Viw_FillViewList();
    m_c.subsystems.FillPartsLayerCombo();
    m_c.subsystems.SelectPartsLayer(st.g_CurrentLevel);
    // The colours the script made take the ambient of their own hue.
    std::vector<int> added = SceneColourIndexes();
    std::erase_if(added, [&coloursBefore](int c) {
        return std::find(coloursBefore.begin(), coloursBefore.end(), c) != coloursBefore.end();
    });
    m_c.subsystems.Qvc_ColorInit(added);
    st.g_DocumentModified = 1;
    m_c.window.SetProgramState(m_c.window.programState());
    m_c.window.RefreshPanes();
    // The result decides just the closing message. The refresh and the modified mark above apply
    // to a failed script too.
    if (result < 0)
        reportUnreadable(path);
    else
        m_c.window.ShowStatusMessage(docmsg::LoadDone());
}

} // namespace sora
