#pragma once
// The Edit commands on the panes' selection: copy, link copy, cut, paste,
// delete and a new child part, over the engine's one object buffer and its
// list of deleted objects; and the one-step Undo that takes back the last
// undoable edit (g_PendingUndoKind, the program's one undo record).

#include "panes/clipboard_hooks.h"
#include "panes/clipboard_paste_shift.h"

#include <QString>

namespace sora {

class MainWindowHooks;
struct WorkingState;

/// The undo kinds (g_PendingUndoKind) and what each takes back.
enum UndoKind : int {
    NoUndo = 0,
    PasteUndo = 1,             ///< cut the pasted copy
    CutUndo = 2,               ///< put the cut object back where it was
    MoveUndo = 3,              ///< give the moved object its saved offset
    TreePasteUndo = 4,         ///< the parts tree's cut of its pasted node
    TreeCutUndo = 5,           ///< the parts tree's paste at the cut node's place
    PerspectiveViewUndo = 6,   ///< the saved perspective view
    OrthoViewUndo = 7,         ///< the saved orthographic centre and scale
    PartTextureUndo = 8,       ///< the part's backup
    ShapeTextureUndo = 9,      ///< the shape's backup
    DeleteUndo = 11,           ///< show the deleted object again
    PartColourUndo = 12,       ///< the part's backup
    ShapeColourUndo = 13,      ///< the shape's backup
    WholeViewUndo = 14,        ///< both saved views
    TreeDeleteUndo = 15,       ///< the parts tree's undo of its delete
    NothingToUndo = 18,        ///< an edit that cannot be taken back (a new child part)
    MaterialConversionUndo = 19, ///< the engine's material undo
    ReplaceUndo = 20,          ///< show the replaced object again, delete its replacement
};

class ClipboardCommands {
public:
    /// `state` holds the selection, the level and the undo record; `window`
    /// switches the program state, redraws and writes the status bar. Neither
    /// is owned; both outlive this object.
    ClipboardCommands(WorkingState &state, MainWindowHooks &window, ClipboardHooks hooks);

    /// The hooks in place, for a subsystem that connects its own members later.
    ClipboardHooks &hooks() { return m_hooks; }

    /// CopyMenu_Click: index 0 "コピー(&C)", 1 the link copy (a shape's link
    /// copy is a plain copy). The selection goes into the object buffer and
    /// becomes the paste reference; nothing selected copies nothing.
    void CopyMenu_Click(int index);
    /// CutMenu_Click "切り取り(&X)": the selection goes into the buffer and
    /// leaves the scene; the next paste keeps its place. Cutting the copy
    /// just pasted steps the paste reference back instead.
    void CutMenu_Click();
    /// PasteMenu_Click "貼り付け(&P)": a copy of the buffer goes into the part
    /// that receives new objects, shifted from the last paste (or at the cut
    /// object's place after a cut), and becomes the selection.
    void PasteMenu_Click();
    /// DeleteMenu_Click "削除(&A)": the selection goes onto the engine's list
    /// of deleted objects, from where Undo can bring it back.
    void DeleteMenu_Click();
    /// CreateChildPartsMenu_Click "下層パーツの作成(&N)": the dialog that names a new child part.
    void CreateChildPartsMenu_Click();

    /// UndoMenu_Click "元に戻す(&U)": takes back the edit the undo record
    /// names; the status bar says what was taken back; the record is then empty.
    void UndoMenu_Click();

    /// A fresh document: nothing in the buffer counts, no paste reference.
    void resetClipboardState();

    PasteShift &pasteShift() { return m_shift; }
    /// The text kind of the "Undo" status help after undoing `kind`: the kind
    /// whose text names what was taken back.
    static int undoTextKind(int kind);

private:
    bool shapeSelected() const;
    bool treeShown() const;
    /// The parts tree follows a shape that left `model` (cut or deleted).
    void treeAfterShapeLeft(int model);
    int targetPart() const;
    int partsLayerMode() const;
    /// The level L kept over a change of the hierarchy: the layer lists are
    /// refilled and L shown again (in floor mode the allocation entry
    /// `floorEntry` is chosen when the refill left the level alone).
    void keepLevelAfterHierarchyChange(int level, int floorEntry);
    /// The instance group of `part`, created and attached when it has none
    /// (g_ModelAdded 0 then, else 1); -1 when the part is bad.
    int groupOfPart(int part);
    /// Pastes the buffer's shape into `model` and selects it; -1 when nothing was pasted.
    int pasteShapeInto(int model);
    /// The part put back by an undo becomes the selection (when it lies in
    /// the current level), with the tree and the layer lists following.
    void showRestoredPart(int part, int level);
    bool selectUndoObject();

    void undoCut();
    void undoMove();
    void undoDelete();
    /// The last deleted shape (part) shown again and selected; false when
    /// the list's last object is none.
    bool showDeletedShape(int target);
    bool showDeletedPart(int target);
    void undoReplace();

    WorkingState &m_state;
    MainWindowHooks &m_window;
    ClipboardHooks m_hooks;
    PasteShift m_shift;
};

} // namespace sora
