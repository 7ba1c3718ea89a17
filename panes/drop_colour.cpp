#include "drop_colour.h"
#include "core/start/palette_requests.h"
#include "core/start/program_requests.h"

#include "drop_steps.h"
#include "selection_colour_records.h"

#include "core/documents/document_open.h" // DocumentDataOffset
#include "core/start/program_context.h"

namespace sora {

namespace {

/// The colour combo's target levels.
constexpr int kWholePart = 0;
constexpr int kElement = 1;
constexpr int kShape = 2;

} // namespace

ColourDrop::ColourDrop(ProgramContext &context, const PaneDropHooks &hooks) : m_c(context), m_hooks(hooks) {}

bool ColourDrop::drop(int pane, const DroppedItem &item, float x, float y)
{
    // The colour is read before the pick: a colour file that cannot be read
    // ends the drop with the selection as it was.
    const std::optional<DroppedColour> dropped = readColour(item);
    if (!dropped) {
        ReportLoadFailure(m_hooks);
        return false;
    }
    DropPickResult pick;
    bool missed = false;
    if (item.picksTarget) {
        m_hooks.program().Prt_Deselect();
        const int level = askHook(m_hooks.colourTargetLevel, 0);
        pick = askHook(m_hooks.PickDropTarget, DropPickResult{}, pane, x, y, level);
        missed = !pick.hit;
        // A whole-part drop may still find the house's wall or roof below the
        // pointer during the exterior steps.
        if (missed && (level != kWholePart || !missedPickFindsTarget(pane, x, y))) {
            BeepIfSoundsOn(m_hooks, m_c.start.g_SoundEnabled);
            return false;
        }
    }
    const int colour = sceneColourOf(*dropped);
    if (colour < 0) {
        // The pick named a target that the panes do not show as selected.
        if (item.picksTarget)
            m_hooks.program().Prt_Deselect();
        ReportLoadFailure(m_hooks);
        return false;
    }
    return apply(pane, x, y, colour, pick.elementPart, missed);
}

bool ColourDrop::missedPickFindsTarget(int pane, float x, float y)
{
    WorkingState &st = m_c.state;
    const int selected = st.g_SelectedParts, model = st.g_SelectedModel, shape = st.g_SelectedShape;
    m_hooks.program().palette().FindMaterialDropTarget(pane, x, y, true);
    const bool found = st.g_SelectedParts != -1 || (st.g_SelectedModel >= 0 && st.g_SelectedShape >= 0);
    st.g_SelectedParts = selected;
    st.g_SelectedModel = model;
    st.g_SelectedShape = shape;
    Qvi_SetAllocateLayer(st.g_AllocateLayer);
    return found;
}

std::optional<ColourDrop::DroppedColour> ColourDrop::readColour(const DroppedItem &item)
{
    DroppedColour dropped;
    if (item.sceneColour >= 0) {
        if (Qvi_GetColor(item.sceneColour, dropped.record, dropped.name) != 0)
            return std::nullopt;
        dropped.sceneColour = item.sceneColour;
        return dropped;
    }
    const QString path = item.path();
    if (!askHook(m_hooks.loadColourFile, false, path, DocumentDataOffset(path), dropped.record, dropped.name))
        return std::nullopt;
    return dropped;
}

int ColourDrop::sceneColourOf(DroppedColour dropped)
{
    if (dropped.sceneColour >= 0)
        return dropped.sceneColour;
    // A colour dropped before is used again rather than made twice.
    QString listed;
    for (int c = Qvi_GetTopColorIndex(listed); c >= 0; c = Qvi_GetNextColorIndex(listed)) {
        qv::ColourRecord existing;
        QString existingName;
        if (Qvi_GetColor(c, existing, existingName) == 0 && existingName == dropped.name
            && ColourRecordsEqual(existing, dropped.record))
            return c;
    }
    const int colour = Qvi_CreateColor();
    if (colour < 0 || Qvi_SetColor(colour, dropped.record, dropped.name) != 0)
        return -1;
    m_hooks.program().palette().Col_FillColorList();
    return colour;
}

void ColourDrop::colourPart(int part, int colour)
{
    callHook(m_hooks.backupParts, part);
    m_c.state.g_PendingUndoKind = 12;
    Qvi_SetPartsColor(part, colour);
    // The whole part takes the colour: its shapes give up their own, which
    // would otherwise be drawn over it (the part's backup keeps them for undo).
    if (const int model = Qvi_GetPartsModelIndex(part); model >= 0)
        for (int shape = 0, shapes = Qvi_GetShapeNum(model); shape < shapes; ++shape)
            Qvi_SetShapeColor(model, shape, -1);
    m_hooks.program().palette().RemovePrimitiveTextureFromParts(part);
    Qvi_RemovePartsTexture(part);
}

void ColourDrop::colourShape(int colour)
{
    WorkingState &st = m_c.state;
    callHook(m_hooks.backupShape, st.g_SelectedModel, st.g_SelectedShape);
    st.g_PendingUndoKind = 13;
    Qvi_SetShapeColor(st.g_SelectedModel, st.g_SelectedShape, colour);
    m_hooks.program().palette().RemovePrimitiveTexture(st.g_SelectedModel, st.g_SelectedShape);
    Qvi_RemoveShapeTexture(st.g_SelectedModel, st.g_SelectedShape);
}

bool ColourDrop::apply(int pane, float x, float y, int colour, int elementPart, bool pickMissed)
{
    WorkingState &st = m_c.state;
    auto shapeSelected = [&st] { return st.g_SelectedModel >= 0 && st.g_SelectedShape >= 0; };
    bool applied = true;
    switch (askHook(m_hooks.colourTargetLevel, kWholePart)) {
    case kElement:
        if (const int part = elementPart != -1 ? elementPart : st.g_SelectedParts; part != -1)
            colourPart(part, colour);
        else if (shapeSelected())
            colourShape(colour);
        else
            applied = false;
        break;
    case kShape:
        if (shapeSelected())
            colourShape(colour);
        else
            applied = false;
        break;
    default: {
        // On a house's wall or roof the colour goes to the whole wall or roof;
        // the selection and the allocation layer come back afterwards.
        const int selected = st.g_SelectedParts;
        const int layer = st.g_AllocateLayer;
        m_hooks.program().palette().FindMaterialDropTarget(pane, x, y, pickMissed);
        if (st.g_SelectedParts != -1)
            colourPart(st.g_SelectedParts, colour);
        else if (shapeSelected())
            colourShape(colour);
        else
            applied = false;
        st.g_SelectedParts = selected;
        st.g_AllocateLayer = layer;
        Qvi_SetAllocateLayer(layer);
        break;
    }
    }

    LeaveWalkThrough(m_hooks);
    m_hooks.program().Prt_Deselect();
    if (applied)
        st.g_DocumentModified = 1;
    m_hooks.program().SetProgramState(StateAfterMaterialDrop(ProgramStateOf(m_hooks)));
    m_hooks.program().RefreshPanes();
    return applied;
}

} // namespace sora
