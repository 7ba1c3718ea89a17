#include "drop_part_file.h"
#include "core/start/palette_requests.h"
#include "core/start/program_requests.h"

#include "drop_layer.h"
#include "drop_steps.h"
#include "pane_coordinates.h"

#include "core/documents/document_open.h" // DocumentDataOffset
#include "core/documents/load_search_folders.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/start/part_requests.h"

namespace sora {

namespace {

/// readPartFile's answers besides a part index.
constexpr int kReadFailed = -1;
constexpr int kLayerRefused = -2;

/// The name a part read from `fileName` takes when its root is called "ルート".
QString partNameOfFile(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

PartFileDrop::PartFileDrop(ProgramContext &context, MessagePresenter &messages, const PaneDropHooks &hooks)
    : m_c(context), m_messages(messages), m_hooks(hooks)
{
}

bool PartFileDrop::drop(int pane, const DroppedItem &item, float x, float y)
{
    const int part = item.format == DropFormat::Dxf ? readDxfFile(item) : readPartFile(item);
    if (part == kLayerRefused)
        return false;
    if (part < 0) {
        ReportLoadFailure(m_hooks);
        return false;
    }
    place(part, pane, x, y);
    finish(part, item);
    return true;
}

int PartFileDrop::readPartFile(const DroppedItem &item)
{
    WorkingState &st = m_c.state;
    // Textures beside the file and in the temp folder are found while it is read.
    LoadSearchFolders folders(item.folder, st.g_TempFolder);

    int parent = st.g_CurrentLevel;
    const int chosen = m_hooks.program().parts().allocationComboPart();
    if (m_hooks.program().parts().partsLayerMode() == 1 && chosen != -1) {
        parent = chosen;
        if (!LayerChainIsPlain(parent, st.g_CurrentLevel)) {
            m_messages.show(dropmsg::LayerTurnedTitle(), dropmsg::LayerTurned(), MessagePresenter::Icon::None,
                            MessagePresenter::Buttons::Ok);
            return kLayerRefused;
        }
    }
    m_hooks.program().setBusyCursor(true);
    QString comment;
    int flags = 0;
    const QString path = item.path();
    const int part = Qvi_LoadFile(parent, path, comment, DocumentDataOffset(path), flags);
    m_hooks.program().setBusyCursor(false);
    if (part < 0)
        return kReadFailed;
    // Parts read from a file keep no wizard marks unless the part itself is a wizard part.
    if (Qvi_GetWizardID(part) < 1)
        Qvi_ClearWizardPartsID(part);
    // The file may have brought colours.
    m_hooks.program().palette().Col_FillColorList();
    return part;
}

int PartFileDrop::readDxfFile(const DroppedItem &item)
{
    WorkingState &st = m_c.state;
    DxfImportOptions options;
    options.unit = st.g_DxfUnit;
    // A drawing from the parts palette is read with the palette's own choices.
    if (item.source == DragSourceKind::Palette)
        options = askHook(m_hooks.dxfImportOptions, options);

    m_hooks.program().ShowStatusMessage(dropmsg::Loading());
    m_hooks.program().setBusyCursor(true);
    const int part = Qvi_DXFRead(item.path(), options.face, options.poly, options.mesh, options.unit, st.g_CurrentLevel);
    m_hooks.program().setBusyCursor(false);
    if (part < 0)
        return kReadFailed;
    m_hooks.program().ShowStatusMessage(dropmsg::LoadDone());
    // The layers' colours have joined the scene.
    m_hooks.program().palette().Col_FillColorList();
    return part;
}

void PartFileDrop::place(int part, int pane, float x, float y)
{
    m_hooks.program().Prt_Deselect();
    m_c.state.g_SelectedParts = part;

    DropPlacementInput in;
    in.pane = pane;
    in.perspectiveAxis = m_c.state.g_PerspectiveAxis;
    Vector3 rotation, size;
    Qvi_GetPartsOffset(part, in.position, rotation, size);
    Qvi_GetPartsBoundary(part, 0, in.boxMin);
    Qvi_GetPartsBoundary(part, 1, in.boxMax);
    GetPaneCoordinates(pane, x, y, in.ray.point, in.ray.direction, in.ray.origin);

    // During the ceiling-lights step the levels the program hides are picked as if translucent.
    const bool hang = askHook(m_hooks.naviPlacementMode, 0) == 2;
    const int dispMode = Qvi_GetPartsDispMode();
    if (hang)
        Qvi_SetPartsDispMode(1);
    Vector3 origin = in.ray.origin, direction = in.ray.direction;
    int hitPart = -1, model = -1, shape = -1, primitive = -1, reserved1 = 0, reserved2 = 0;
    float distance = 0;
    if (Qvi_SelectWithout(part, origin, direction, 0, hitPart, model, shape, primitive, reserved1, reserved2, distance)
        == 0)
        in.hitDistance = distance;
    if (hang)
        Qvi_SetPartsDispMode(dispMode);

    in.base = m_hooks.program().parts().placementBase();
    in.wallOpeningMode = m_hooks.program().wallOpeningMode();
    in.hangBelow = hang;
    Qvi_GetPartsBoundary(0, 0, in.sceneMin);
    Qvi_GetPartsBoundary(0, 1, in.sceneMax);

    Vector3 position = DroppedPartPosition(in);
    // The panes show the world: the part goes where it was dropped, with the
    // turn and size it was read with, however its parent lies in the world.
    Qvi_WorldOffsetToParts(Qvi_GetParentPartsIndex(part), position, rotation, size);
    Qvi_SetPartsOffset(part, position, rotation, size);
    if (in.wallOpeningMode) {
        for (int pass = 0; pass < 2; ++pass) {
            m_hooks.program().parts().Prt_FitWalls(position, rotation, size);
            Qvi_SetPartsOffset(part, position, rotation, size);
        }
    }
}

void PartFileDrop::finish(int part, const DroppedItem &item)
{
    WorkingState &st = m_c.state;
    QString name;
    if (Qvi_GetPartsName(part, name) == 0 && name == QStringLiteral("ルート")) {
        QString fileName = partNameOfFile(item.name);
        Qvi_SetPartsName(part, fileName);
    }

    if (m_hooks.program().partsWindowShown()) {
        int target = m_hooks.program().parts().Mdl_GetTargetParts();
        if (target < 0)
            target = st.g_CurrentLevel;
        m_hooks.program().parts().Lev_RebuildTreeAtLevel(target);
        m_hooks.program().parts().Lev_RefreshPartsIcons(st.g_CurrentLevel, st.g_SelectedParts);
    }

    // Refilling the layer lists may move the level; the level of the drop stays.
    const int level = st.g_CurrentLevel;
    PartRequests &parts = m_hooks.program().parts();
    parts.FillPartsLayerCombo();
    if (st.g_CurrentLevel == level) {
        // Kept by the refill: shown again in the lists without a level change and its view fitting.
        if (parts.partsLayerMode() != 0)
            parts.SelectAllocationLayer(st.g_AllocateLayer);
        else
            parts.SelectPartsLayer(level);
    } else {
        st.g_CurrentLevel = level;
        parts.Mai_DispSelectLevel(level, false);
        parts.SelectPartsLayer(level);
    }

    st.g_SelectedParts = part;
    st.g_DocumentModified = 1;
    LeaveWalkThrough(m_hooks);
    const int state = ProgramStateOf(m_hooks);
    if (state != 14 && state != 17)
        m_hooks.program().SetProgramState(2);

    Qvi_SelectParts(part);
    parts.SetPartHandleControl(part);
    // The level change above cleared the tree's highlight: the new part shows selected there too.
    if (m_hooks.program().partsWindowShown())
        parts.Lev_RefreshPartsIcons(st.g_CurrentLevel, part);
    callHook(m_hooks.Mai_UpdatePalette);
    callHook(m_hooks.ClearUnloadedTextures);
    m_hooks.program().RefreshPanes();
}

} // namespace sora
