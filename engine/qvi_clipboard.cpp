// The object buffer (cut, copy, paste), the list of deleted objects and the
// one-step backups of offsets and materials.

#include "qvi.h"
#include "qvi_internal.h"

// ---------------------------------------------------------------- object buffer

int Qvi_CopyShapeToBuffer(int model, int shape)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    return eng().objectBuffer.copyShape(scn(), model, shape) ? 0 : -1;
}

int Qvi_CopyPartsToBuffer(int part, int link)
{
    // Part 0 cannot be copied, cut or hidden, though it may be backed up like other parts.
    QV_FAIL_IF(part == 0 || !constPartAt(part), -1);
    return eng().objectBuffer.copyParts(scn(), part, link != 0) ? 0 : -1;
}

int Qvi_CutShapeToBuffer(int model, int shape)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    // The cut is handed to removeShape as a callback, the same way Qvi_HideShape removes a shape,
    // so both kinds of removal share the steps around it.
    const bool cut = removeShape(model, shape, [&] { return eng().objectBuffer.cutShape(scn(), model, shape); });
    return cut ? 0 : -1;
}

int Qvi_CutPartsToBuffer(int part)
{
    QV_FAIL_IF(part == 0 || !constPartAt(part), -1);
    // Cutting goes through removeParts just as Qvi_HideParts does; a new way of removing parts
    // should do the same.
    return removeParts(part, [&] { return eng().objectBuffer.cutParts(scn(), part); }) ? 0 : -1;
}

int Qvi_PasteShapeFromBuffer(int model)
{
    QV_FAIL_IF(!eng().objectBuffer.holdsShape(), -1);
    QV_FAIL_IF(!scn().model(model), -1);
    // The answer of pasteShape is passed on unchanged, unlike the copy and cut calls, which reduce
    // theirs to 0 or -1.
    return eng().objectBuffer.pasteShape(scn(), model);
}

int Qvi_PastePartsFromBuffer(int parent)
{
    QV_FAIL_IF(!eng().objectBuffer.holdsParts(), -1);
    QV_FAIL_IF(!constPartAt(parent), -1);
    return eng().objectBuffer.pasteParts(scn(), parent);
}

int Qvi_CheckShapeBuffer() { return eng().objectBuffer.holdsShape() ? 1 : 0; }

int Qvi_CheckPartsBuffer() { return eng().objectBuffer.holdsParts() ? 1 : 0; }

int Qvi_RestorePartsFromBuffer(int target)
{
    QV_FAIL_IF(!eng().objectBuffer.holdsParts(), -1);
    const int part = eng().objectBuffer.restoreParts(scn(), target);
    // Any negative answer becomes -1; otherwise the caller gets the index of the restored part.
    QV_FAIL_IF(part < 0, -1);
    return part;
}

// ---------------------------------------------------------------- deleted objects

int Qvi_HideParts(int part)
{
    QV_FAIL_IF(part == 0 || !constPartAt(part), -1);
    return removeParts(part, [&] { return scn().hideParts(part); }) ? 0 : -1;
}

int Qvi_HideShape(int model, int shape)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    return removeShape(model, shape, [&] { return scn().hideShape(model, shape); }) ? 0 : -1;
}

int Qvi_ShowParts(int last, int fallbackParent)
{
    // The last deleted object is the one that can be brought back, so other values of `last` are
    // refused.
    QV_FAIL_IF(last != 1, -1);
    // The kind must match the last deletion. If a part was hidden and then a shape, this call
    // fails while the shape is still the last one hidden.
    QV_FAIL_IF(scn().lastHiddenKind() != qv::DeletedObjects::Kind::Parts, -1);
    const int part = scn().showParts(fallbackParent);
    QV_FAIL_IF(part < 0, -1);
    return part;
}

int Qvi_ShowShape(int last, int &model)
{
    QV_FAIL_IF(last != 1, -1);
    QV_FAIL_IF(scn().lastHiddenKind() != qv::DeletedObjects::Kind::Shape, -1);
    // showShape takes the group by reference and may change it. Working on a copy leaves the
    // caller's `model` untouched if the call fails.
    int into = model;
    const int shape = scn().showShape(into);
    QV_FAIL_IF(shape < 0, -1);
    // This follows the insertion because it needs the group and index the shape ended up with.
    shapeInserted(into, shape);
    model = into;
    return shape;
}

int Qvi_GetHiddenNum() { return scn().hiddenCount(); }

quint64 Qvi_GetRemovalStamp() { return scn().removalStamp(); }

// ---------------------------------------------------------------- backups

int Qvi_BackupParts(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    return eng().backups.backupPart(scn(), part) ? 0 : -1;
}

int Qvi_BackupShape(int model, int shape)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    return eng().backups.backupShape(scn(), model, shape) ? 0 : -1;
}

// Shares the backup of Qvi_BackupShape, so a texture backup and a shape backup are not held side
// by side.
int Qvi_BackupShapeTexture(int model, int shape) { return Qvi_BackupShape(model, shape); }

int Qvi_RestoreParts(int restore)
{
    qv::ObjectBackups &b = eng().backups;
    // 1 puts the backed-up part back, and any other value gives the backup up. Either way a false
    // answer becomes -1.
    const bool done = restore == 1 ? b.restorePart(scn()) : b.forgetPart();
    QV_FAIL_IF(!done, -1);
    return 0;
}

int Qvi_RestoreShape(int restore)
{
    qv::ObjectBackups &b = eng().backups;
    const bool done = restore == 1 ? b.restoreShape(scn()) : b.forgetShape();
    QV_FAIL_IF(!done, -1);
    return 0;
}

int Qvi_UndoMaterial()
{
    QV_FAIL_IF(!eng().lastMaterialConversion, -1);
    qv::undoMaterialConversion(scn(), *eng().lastMaterialConversion);
    // Dropping the record makes this a single step: a second call finds nothing to undo and
    // returns -1.
    eng().lastMaterialConversion.reset();
    return 0;
}
