#pragma once
// What a drop onto a drawing pane asks of the main window and of the other
// subsystems. The lead wires each member to its owner; a member left empty
// does nothing and answers false, 0, -1 or an empty text as its comment says,
// so the drops work before every owner is built.

#include "core/start/program_requests.h"
#include "drop_placement.h"

#include "core/basics/call_hook.h"
#include "core/documents/file_dialogs.h" // DxfImportOptions
#include "scene/records.h"     // qv::ColourRecord

#include <QString>

#include "core/basics/call_hook.h"

#include <functional>
#include <utility>

namespace sora {

/// The target a drop pick found (PickDropTarget): the selection globals of
/// the working state then name the part, or the group and shape, under the
/// pointer.
struct DropPickResult {
    bool hit = false;
    /// PickedElementParts: the part one level below the selected part on the
    /// way to the part hit, -1 when the hit part is the selected part.
    int elementPart = -1;
    /// PickedPrimitive: the face of the hit shape, -1 none.
    int primitive = -1;
};

struct PaneDropHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- the window
    /// Runs `step` once the drop event has returned, from the event loop
    /// (empty: the step runs inside the drop).
    std::function<void(std::function<void()> step)> afterDrop;
    std::function<void()> MessageBeep;            ///< the system's default beep (called only when sounds are on)
    std::function<void()> ExitPlay_Click;         ///< leaves walk play-back (state 16)

    // ---- drawing panes
    /// PickDropTarget(pane, x, y, target level kind): leaves the target in the
    /// selection globals (empty: nothing is hit).
    std::function<DropPickResult(int pane, float x, float y, int kind)> PickDropTarget;
    /// PickTextureDropTarget followed by the texture drop's apply: true when
    /// the texture at `path` was applied (LastTextureDropRecord kept).
    /// `picksTarget` is DropPicksTarget: false applies it to the selection.
    std::function<bool(int pane, float x, float y, const QString &path, bool picksTarget)> PickTextureDropTarget;

    // ---- parts hierarchy

    // ---- shape creation

    // ---- palette panel, navigation and file browser
    /// Shows the palette of that kind (PaletteKind: 1 colours, 2 textures, 3 parts).
    std::function<void(int paletteKind)> showPaletteKind;
    /// NaviPlacementMode: 2 during the ceiling-lights step (dropped parts hang below).
    std::function<int()> naviPlacementMode;
    /// ImportFileToUserPalette: copies or downloads the file into the user palette and drops it there.
    std::function<void(const QString &pathOrUrl, int pane, float x, float y)> ImportFileToUserPalette;
    /// The DXF import settings of the parts palette (empty: all entities, g_DxfUnit).
    std::function<DxfImportOptions()> dxfImportOptions;
    /// FileSelectForm.Dragstart: a browser thumbnail entered a pane.
    std::function<void()> FileSelectForm_Dragstart;
    std::function<void()> Mai_UpdatePalette;
    std::function<void()> clearTextureCreationFlag; ///< the texture palette's texture-creation flag to 0
    std::function<bool()> IsAutoSize;               ///< Pal_TexForm.IsAutoSize
    std::function<void(int pane, float x, float y)> RememberTextureDrop;
    /// The colour target level of the colour combo: 0 whole, 1 element, 2 shape (empty: 0).
    std::function<int()> colourTargetLevel;

    // ---- materials and documents
    /// Qvi_LoadColorFile: the colour record and name of a colour file whose
    /// data starts at `dataOffset`; false when it cannot be read.
    std::function<bool(const QString &path, int dataOffset, qv::ColourRecord &record, QString &name)> loadColourFile;
    /// Qvi_SetOutMaterial / Qvi_SetInterMaterial: a style pack replaces the
    /// scene's exterior or interior materials; false when it cannot be read.
    std::function<bool(const QString &folder, const QString &name)> setExteriorMaterial;
    std::function<bool(const QString &folder, const QString &name)> setInteriorMaterial;
    /// Qvi_BackupParts / Qvi_BackupShape: keep what the colour undo restores.
    std::function<void(int part)> backupParts;
    std::function<void(int model, int shape)> backupShape;
    std::function<void()> ClearUnloadedTextures;
};

} // namespace sora
