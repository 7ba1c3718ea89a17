#pragma once
// Who holds a scene colour: the scene itself, and the objects the program
// keeps aside (the paste buffer, the record of the pending undo). A colour
// may be deleted only when none of the holders asked about uses it.

namespace sora {

/// Holder bits of a use count.
enum ColourHolder : int {
    ColourHeldByScene = 1,
    ColourHeldByPasteBuffer = 2,   ///< the paste buffer, or the object a pending paste's undo takes away
    ColourHeldByDeletedObject = 4, ///< the object a pending delete's undo puts back
    ColourHeldByColourUndo = 8,    ///< the colour a pending colour change's undo puts back
};

/// The holders to ask before a colour is deleted: the scene; the record of
/// the pending undo (`pendingUndoKind` 1 and 4 a paste, 11 and 15 a delete,
/// 12 and 13 a colour change); the paste buffer when it holds an object of
/// the kind last cut or copied (`clipObjectKind` 1 a shape, 2 a part).
int ColourHolderMask(int pendingUndoKind, bool partsBufferFull, bool shapeBufferFull, int clipObjectKind);

/// The number of uses of engine colour `colour` by the holders in `mask`;
/// below 1 the colour is free to delete.
int ColourUsesHeld(int colour, int mask);

} // namespace sora
