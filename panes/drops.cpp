/*
 * Answers drags over the panes and carries the drops out. A palette or browser item goes straight
 * to DrawAreaPicture_DragDrop; files and addresses are planned in dropShellPayload, and each file
 * then passes through DropExplorerFileOnView to the same function, which hands it on by file type.
 * Between events the object keeps what an outside drag offered: dragEnter stores it in m_entered,
 * dragLeft clears it and dropped uses it up. While g_TreeDragActive is not 0, drags and drops on
 * the panes are refused.
 */
#include "drops.h"
#include "core/start/palette_requests.h"
#include "core/start/program_requests.h"

#include "drop_steps.h"
#include "pane_surface.h"

#include "core/basics/geometry_helpers.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/start/part_requests.h"

#include <QFileInfo>
#include <QMimeData>

#include <utility>

namespace sora {

namespace {

/// The navigation steps that give way to the group buttons when a file is dropped.
bool isMaterialAllocationStep(const QString &step)
{
    return step == QLatin1StringView("INMT_ALLC") || step == QLatin1StringView("EXMT_ALLC");
}

} // namespace

QString DragCursorFile(const DroppedItem &item)
{
    switch (item.fileType) {
    case DropFileType::PartFile: return QStringLiteral("DragCWM2.cur");
    case DropFileType::Material:
        return item.source == DragSourceKind::FileBrowser ? QStringLiteral("DragBMP.cur") : QStringLiteral("DragBMP2.cur");
    case DropFileType::Colour: return QStringLiteral("DragCOL2.cur");
    default: return NoDropCursorFile();
    }
}

Qt::DropAction DropActionFor(Qt::DropActions offered)
{
    if (offered & Qt::CopyAction)
        return Qt::CopyAction;
    if (offered & Qt::LinkAction)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

PaneDrops::PaneDrops(ProgramContext &context, MessagePresenter &messages, PaneDropHooks hooks)
    : m_c(context), m_messages(messages), m_hooks(std::move(hooks))
{
}

// ---------------------------------------------------------------- drag and drop events

Qt::DropAction PaneDrops::dragEnter(int pane, const QMimeData &data, Qt::DropActions offered)
{
    // The same test as for a move decides, so a refused drag neither notifies the browser nor
    // replaces m_entered.
    const Qt::DropAction action = dragMove(pane, data, offered);
    if (action == Qt::IgnoreAction)
        return action;
    const DropPayload payload = ReadDropPayload(data);
    if (payload.paletteItem && payload.paletteItem->source == DragSourceKind::FileBrowser)
        callHook(m_hooks.FileSelectForm_Dragstart);
    // Some programs no longer hand out their data once the button is
    // released: what the drag offered on coming in stands for it then.
    m_entered = payload.paletteItem ? DropPayload{} : payload;
    return action;
}

// Without this, a later drop that carries no names could pick up the files of a drag that has
// already gone.
void PaneDrops::dragLeft() { m_entered = {}; }

Qt::DropAction PaneDrops::dragMove(int /*pane*/, const QMimeData &data, Qt::DropActions offered) const
{
    if (m_c.state.g_TreeDragActive != 0 || !IsUsableDrop(data))
        return Qt::IgnoreAction;
    return DropActionFor(offered);
}

void PaneDrops::dragEntered(PaneDropEvent &event)
{
    // Without data there is nothing to judge: the event is refused and its action stays as it
    // came.
    if (!event.mimeData) {
        event.accepted = false;
        return;
    }
    event.action = dragEnter(event.pane, *event.mimeData, event.possibleActions);
    event.accepted = event.action != Qt::IgnoreAction;
}

void PaneDrops::dragMoved(PaneDropEvent &event) const
{
    if (!event.mimeData) {
        event.accepted = false;
        return;
    }
    event.action = dragMove(event.pane, *event.mimeData, event.possibleActions);
    event.accepted = event.action != Qt::IgnoreAction;
}

void PaneDrops::dropped(PaneDropEvent &event)
{
    // Taken out ahead of the early returns, so the kept payload serves one drop at most, even when
    // that drop is refused.
    DropPayload entered = std::exchange(m_entered, DropPayload{});
    if (!event.mimeData || m_c.state.g_TreeDragActive != 0) {
        event.accepted = false;
        return;
    }
    DropPayload payload = ReadDropPayload(*event.mimeData);
    if (payload.paletteItem) {
        // A drag of this program's own palette or file browser.
        event.action = dragMove(event.pane, *event.mimeData, event.possibleActions);
        // A palette drop runs inside the event, so accepted tells whether something was applied.
        // The action keeps the answer of dragMove even when drop returns false.
        event.accepted =
            event.action != Qt::IgnoreAction && drop(event.pane, QPointF(event.x, event.y), *event.mimeData);
        return;
    }
    // Only an empty list of names falls back on the payload from dragEnter. Names that did arrive
    // win, even if the plan then finds nothing to do with them.
    if (payload.names.isEmpty())
        payload = std::move(entered);
    // The plan is made here only to answer the event; dropShellPayload makes it again from the
    // same payload when the work is done.
    event.action = PlanPaneDrop(payload).isEmpty() ? Qt::IgnoreAction : DropActionFor(event.possibleActions);
    event.accepted = event.action != Qt::IgnoreAction;
    if (!event.accepted)
        return;
    // Files and addresses from another program are read after the drop has
    // been answered: the other program is not kept waiting, and the
    // questions, messages and the download window never run inside the drop.
    const int pane = event.pane;
    // The lambda copies pane, position and payload because it may run after the event has ended.
    // It also holds this, so the object must still exist when the hook runs it. With the hook,
    // accepted stays true whatever comes of the files later; without it, the result of
    // dropShellPayload becomes the answer.
    const QPointF pos(event.x, event.y);
    if (m_hooks.afterDrop)
        m_hooks.afterDrop([this, pane, pos, payload] { dropShellPayload(pane, pos, payload); });
    else
        event.accepted = dropShellPayload(pane, pos, payload);
}

bool PaneDrops::drop(int pane, QPointF pos, const QMimeData &data)
{
    // Tested here too, because drop can be called directly, without dragMove having refused first.
    if (m_c.state.g_TreeDragActive != 0)
        return false;
    const DropPayload payload = ReadDropPayload(data);
    if (payload.paletteItem)
        return DrawAreaPicture_DragDrop(pane, *payload.paletteItem, float(pos.x()), float(pos.y()));
    return dropShellPayload(pane, pos, payload);
}

bool PaneDrops::dropShellPayload(int pane, QPointF pos, const DropPayload &payload)
{
    const float x = float(pos.x());
    const float y = float(pos.y());
    const PaneDropPlan plan = PlanPaneDrop(payload);
    // Leaving here keeps the window from being raised for a drop that does nothing.
    if (plan.isEmpty())
        return false;
    m_hooks.program().bringToFront();
    // An address, or an archive, goes into the user palette first and from
    // there onto the pane; a file of a kind is dropped as it is.
    for (const QString &name : plan.imported)
        callHook(m_hooks.ImportFileToUserPalette, name, pane, x, y);
    // One imported name is enough for true, whatever the files below return.
    bool dropped = !plan.imported.isEmpty();
    // The call stands left of the || so that it runs for each file. With dropped first, one
    // success would short-circuit the rest: of three files, only the first would be read.
    for (const QString &name : plan.files)
        dropped = DropExplorerFileOnView(name, pane, x, y) || dropped;
    return dropped;
}

bool PaneDrops::DropExplorerFileOnView(const QString &path, int pane, float x, float y)
{
    // Stored before the file is classified, so ExplorerDropPath names it even when it is refused.
    // dropMaterial reads this path for the texture list.
    m_explorerDropPath = path;
    const std::optional<DroppedItem> item = ExplorerItem(path);
    if (!item)
        return false;
    if (isMaterialAllocationStep(m_hooks.program().palette().navigationStep()))
        m_hooks.program().palette().ShowNavigatorGroups();

    // Parts is the fallback for a file that is neither a colour nor a material.
    int kind = PaletteKind::Parts;
    if (item->fileType == DropFileType::Colour)
        kind = PaletteKind::Colours;
    else if (item->fileType == DropFileType::Material)
        kind = PaletteKind::Textures;
    if (m_hooks.program().palette().paletteType() != kind)
        callHook(m_hooks.showPaletteKind, kind);

    // With -1 the call only switches the palette, and false says that nothing was dropped.
    if (pane == -1)
        return false;
    return DrawAreaPicture_DragDrop(pane, *item, x, y);
}

bool PaneDrops::DrawAreaPicture_DragDrop(int pane, DroppedItem item, float x, float y)
{
    if (m_c.state.g_TreeDragActive != 0)
        return false;
    // A browser item is dropped as a part file whatever type it came with. The item was passed by
    // value, so the caller's copy keeps its own type.
    if (item.source == DragSourceKind::FileBrowser)
        item.fileType = DropFileType::PartFile;
    // The texture check comes before the steps that change the program, so a refused image returns
    // without cancelling a pending creation.
    if (item.source == DragSourceKind::Explorer) {
        if (item.fileType == DropFileType::Material && !textureSizeAccepted(item))
            return false;
        item.picksTarget = true;
    }
    // The value -1 stands for no creation pending; a creation under way is ended before the drop
    // is handled.
    if (m_c.state.g_PendingCreateKind != -1)
        m_hooks.program().parts().Mai_CancelModelCreate(-1);
    // Switched off for each kind of drop. dropMaterial sets it again after a texture was applied,
    // to what IsAutoSize answers.
    m_hooks.program().palette().SetTileSliderEnabled(false);

    switch (item.fileType) {
    case DropFileType::PartFile: return m_partFiles.drop(pane, item, x, y);
    case DropFileType::Material: return dropMaterial(pane, item, x, y);
    case DropFileType::Colour: return m_colours.drop(pane, item, x, y);
    default: m_hooks.program().RefreshPanes(); return false;
    }
}

bool PaneDrops::textureSizeAccepted(const DroppedItem &item)
{
    // A return of 0 means the size was read. Both sides must pass: 256 by 128 is accepted, while
    // 300 by 256 brings the warning.
    int width = 0, height = 0, bits = 0, bytes = 0;
    // An image whose size cannot be read is left to the texture drop, which reports it.
    if (Qvi_GetBmpSize(item.path(), width, height, bits, bytes) != 0)
        return true;
    if (IsPowerOfTwo(width) && IsPowerOfTwo(height))
        return true;
    m_messages.show(m_c.start.g_ProductTitle, dropmsg::TextureSizeRefused(width, height),
                    MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    m_hooks.program().palette().SetTileSliderEnabled(false);
    return false;
}

// ---------------------------------------------------------------- textures and style packs

bool PaneDrops::dropMaterial(int pane, const DroppedItem &item, float x, float y)
{
    // A style pack concerns the scene's materials as a whole, so pane, x and y play no part in
    // this branch.
    if (item.paletteKind == PaletteKind::ExteriorStyles || item.paletteKind == PaletteKind::InteriorStyles) {
        const auto &replace = item.paletteKind == PaletteKind::ExteriorStyles ? m_hooks.setExteriorMaterial
                                                                              : m_hooks.setInteriorMaterial;
        if (!askHook(replace, false, item.folder, item.name)) {
            ReportLoadFailure(m_hooks);
            return false;
        }
        m_hooks.program().palette().Col_FillColorList();
        m_c.state.g_PendingUndoKind = 19;
        // The current state is passed back in, so a style pack leaves it as it is. A single
        // texture goes through StateAfterMaterialDrop instead.
        m_hooks.program().SetProgramState(ProgramStateOf(m_hooks));
        m_hooks.program().RefreshPanes();
        return true;
    }

    if (item.source == DragSourceKind::Explorer) {
        // The path comes from m_explorerDropPath and not from the item, so DropExplorerFileOnView
        // must have stored it before an Explorer item gets here.
        m_hooks.program().palette().Mai_SetTextureComboStatusForDroppedFile(m_explorerDropPath);
        m_hooks.program().palette().Mai_UpdateTexComboList();
        callHook(m_hooks.clearTextureCreationFlag);
    }
    const bool applied = askHook(m_hooks.PickTextureDropTarget, false, pane, x, y, item.path(), item.picksTarget);
    // The state changes whether or not the texture found a target: 15 becomes 1 even on a miss.
    m_hooks.program().SetProgramState(StateAfterMaterialDrop(ProgramStateOf(m_hooks)));
    if (applied) {
        m_hooks.program().palette().SetTileSliderEnabled(askHook(m_hooks.IsAutoSize, false));
        callHook(m_hooks.RememberTextureDrop, pane, x, y);
    } else {
        BeepIfSoundsOn(m_hooks, m_c.start.g_SoundEnabled);
    }
    m_hooks.program().RefreshPanes();
    return applied;
}

} // namespace sora
