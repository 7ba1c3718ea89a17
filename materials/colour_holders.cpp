/*
 * Works out which holders of a scene colour must be asked before it is deleted, and passes that
 * mask to the engine's use count.
 */
#include "colour_holders.h"

#include "qvi.h"

namespace sora {

// The mask reaches the engine unconverted, so differing bit values must stop the build.
static_assert(int(ColourHeldByScene) == QviHolderScene && int(ColourHeldByPasteBuffer) == QviHolderBuffer
              && int(ColourHeldByDeletedObject) == QviHolderDeleted && int(ColourHeldByColourUndo) == QviHolderBackup);

int ColourHolderMask(int pendingUndoKind, bool partsBufferFull, bool shapeBufferFull, int clipObjectKind)
{
    int mask = ColourHeldByScene;
    switch (pendingUndoKind) {
    case 1:
    case 4:
        mask |= ColourHeldByPasteBuffer;
        break;
    case 11:
    case 15:
        mask |= ColourHeldByDeletedObject;
        break;
    case 12:
    case 13:
        mask |= ColourHeldByColourUndo;
        break;
    default:
        break;
    }
    // Undo kind 11 with a full parts buffer and clip kind 2 gives 1 | 4 | 2 = 7.
    if ((partsBufferFull && clipObjectKind == 2) || (shapeBufferFull && clipObjectKind == 1))
        mask |= ColourHeldByPasteBuffer;
    return mask;
}

int ColourUsesHeld(int colour, int mask)
{
    return Qvi_GetColorUsedNumEx(colour, mask);
}

} // namespace sora
