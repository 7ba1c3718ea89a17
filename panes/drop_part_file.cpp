#include "drop_part_file.h"
#include "core/start/program_requests.h"

#include "drop_layer.h"
#include "drop_steps.h"
#include "pane_coordinates.h"

#include "core/documents/document_open.h" // DocumentDataOffset
#include "core/documents/load_search_folders.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"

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
    Vector3 parentOffset;
    const int part = item.format == DropFormat::Dxf ? readDxfFile(item, parentOffset) : readPartFile(item, parentOffset);
    if (part == kLayerRefused)
        return false;
    if (part < 0) {
        ReportLoadFailure(m_hooks);
        return false;
    }
    place(part, pane, x, y, parentOffset);
    finish(part, item);
    return true;
}

int PartFileDrop::readPartFile(const DroppedItem &item, Vector3 &parentOffset)
{
    WorkingState &st = m_c.state;
    // Textures beside the file and in the temp folder are found while it is read.
    LoadSearchFolders folders(item.folder, st.g_TempFolder);

    int parent = st.g_CurrentLevel;
    const int chosen = askHook(m_hooks.allocationComboPart, -1);
    if (askHook(m_hooks.partsLayerMode, 0) == 1 && chosen != -1) {
        parent = chosen;
        if (!LayerChainIsPlain(parent, st.g_CurrentLevel)) {
            m_messages.show(dropmsg::LayerTurnedTitle(), dropmsg::LayerTurned(), MessagePresenter::Icon::None,
                            MessagePresenter::Buttons::Ok);
            return kLayerRefused;
        }
    }
    // The panes show the world, so the part is placed relative to where its
    // parent's origin lies in it, however deep the parent is.
    parentOffset = PartWorldPosition(parent);

    callHook(m_hooks.setBusyCursor, true);
    QString comment;
    int flags = 0;
    const QString path = item.path();
    const int part = Qvi_LoadFile(parent, path, comment, DocumentDataOffset(path), flags);
    callHook(m_hooks.setBusyCursor, false);
    if (part < 0)
        return kReadFailed;
    // Parts read from a file keep no wizard marks unless the part itself is a wizard part.
    if (Qvi_GetWizardID(part) < 1)
        Qvi_ClearWizardPartsID(part);
    // The file may have brought colours.
    callHook(m_hooks.Col_FillColorList);
    return part;
}

int PartFileDrop::readDxfFile(const DroppedItem &item, Vector3 &parentOffset)
{
    WorkingState &st = m_c.state;
    DxfImportOptions options;
    options.unit = st.g_DxfUnit;
    // A drawing from the parts palette is read with the palette's own choices.
    if (item.source == DragSourceKind::Palette)
        options = askHook(m_hooks.dxfImportOptions, options);

    m_hooks.program().ShowStatusMessage(dropmsg::Loading());
    callHook(m_hooks.setBusyCursor, true);
    const int part = Qvi_DXFRead(item.path(), options.face, options.poly, options.mesh, options.unit, st.g_CurrentLevel);
    callHook(m_hooks.setBusyCursor, false);
    if (part < 0)
        return kReadFailed;
    m_hooks.program().ShowStatusMessage(dropmsg::LoadDone());
    // The layers' colours have joined the scene.
    callHook(m_hooks.Col_FillColorList);
    parentOffset = PartWorldPosition(st.g_CurrentLevel);
    return part;
}

void PartFileDrop::place(int part, int pane, float x, float y, const Vector3 &parentOffset)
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

    in.base = askHook(m_hooks.placementBase, PlacementBase{});
    in.wallOpeningMode = m_hooks.program().wallOpeningMode();
    in.hangBelow = hang;
    in.parentOffset = parentOffset;
    Qvi_GetPartsBoundary(0, 0, in.sceneMin);
    Qvi_GetPartsBoundary(0, 1, in.sceneMax);

    Vector3 position = DroppedPartPosition(in);
    Qvi_SetPartsOffset(part, position, rotation, size);
    if (in.wallOpeningMode && m_hooks.Prt_FitWalls) {
        for (int pass = 0; pass < 2; ++pass) {
            m_hooks.Prt_FitWalls(position, rotation, size);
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
        int target = askHook(m_hooks.Mdl_GetTargetParts, st.g_CurrentLevel);
        if (target < 0)
            target = st.g_CurrentLevel;
        callHook(m_hooks.Lev_RebuildTreeAtLevel, target);
        callHook(m_hooks.Lev_RefreshPartsIcons, st.g_CurrentLevel, st.g_SelectedParts);
    }

    // Refilling the layer lists may move the level; the level of the drop stays.
    const int level = st.g_CurrentLevel;
    callHook(m_hooks.FillPartsLayerCombo);
    if (st.g_CurrentLevel == level) {
        // Kept by the refill: shown again in the lists without a level change and its view fitting.
        if (askHook(m_hooks.partsLayerMode, 0) != 0)
            callHook(m_hooks.SelectAllocationLayer, st.g_AllocateLayer);
        else
            callHook(m_hooks.SelectPartsLayer, level);
    } else {
        st.g_CurrentLevel = level;
        callHook(m_hooks.Mai_DispSelectLevel, level, 0);
        callHook(m_hooks.SelectPartsLayer, level);
    }

    st.g_SelectedParts = part;
    st.g_DocumentModified = 1;
    LeaveWalkThrough(m_hooks);
    const int state = ProgramStateOf(m_hooks);
    if (state != 14 && state != 17)
        m_hooks.program().SetProgramState(2);

    Qvi_SelectParts(part);
    callHook(m_hooks.SetPartHandleControl, part);
    // The level change above cleared the tree's highlight: the new part shows selected there too.
    if (m_hooks.program().partsWindowShown())
        callHook(m_hooks.Lev_RefreshPartsIcons, st.g_CurrentLevel, part);
    callHook(m_hooks.Mai_UpdatePalette);
    callHook(m_hooks.ClearUnloadedTextures);
    m_hooks.program().RefreshPanes();
}

} // namespace sora
