// Engine life, units, parts and instance groups.

#include "qvi.h"
#include "qvi_internal.h"

using qv::Vec3;

// Offers the scene's parts and instance groups through integer indices, which are checked before
// use. Part 0 is the root: its children are the top parts, and it can be neither deleted nor
// moved. Locations are stored in mm and converted to and from the caller's unit at this boundary.
// Reads go through constPartAt and edits through partAt, so a mere query does not count as a
// change to the scene.
int Qvi_Initialize()
{
    // A new document: the scene goes, pane bindings and settings stay.
    eng().replaceScene(std::make_unique<qv::Scene>());
    return 0;
}

int Qvi_Terminate()
{
    // An empty scene takes the old one's place, so the engine still has a scene to refer to after
    // this call.
    eng().replaceScene(std::make_unique<qv::Scene>());
    return 0;
}

int Qvi_GetGraphicLibrary() { return 1; }

int Qvi_SetUnit(int unitCode)
{
    eng().setUnit(unitCode);
    return 0;
}

int Qvi_GetUnit(int &unitCode)
{
    unitCode = eng().unit();
    return 0;
}

// ---------------------------------------------------------------- parts

int Qvi_GetChildPartsNum(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, 0);
    return int(p->children.size());
}

int Qvi_GetChildPartsIndex(int part, int i)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    QV_FAIL_IF(i < 0 || i >= int(p->children.size()), -1);
    return p->children[i];
}

int Qvi_GetParentPartsIndex(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    return p->parent;
}

int Qvi_GetTopPartsIndex()
{
    const auto &top = constPartAt(0)->children;
    // The cursor is a position in the root's child list, not a part index; -1 means there is
    // nothing to continue from.
    eng().cursors.topPart = top.empty() ? -1 : 0;
    return top.empty() ? -1 : top[0];
}

int Qvi_GetNextPartsIndex()
{
    const auto &top = constPartAt(0)->children;
    int &cursor = eng().cursors.topPart;
    // With top parts {4, 7}, Qvi_GetTopPartsIndex gives 4, the next call gives 7 and the one after
    // gives -1. The cursor then stays at -1, so further calls also give -1 until the walk is
    // started again. The list's size is read anew each time, so a list that shrank in between
    // simply ends sooner.
    if (cursor < 0 || cursor + 1 >= int(top.size())) {
        cursor = -1;
        return -1;
    }
    return top[++cursor];
}

int Qvi_GetPartsNum() { return scn().partCount(); }

int Qvi_CreateChildParts(int parent)
{
    QV_FAIL_IF(!constPartAt(parent), -1);
    return scn().createPart(parent);
}

int Qvi_DeleteParts(int part)
{
    QV_FAIL_IF(part == 0 || !constPartAt(part), -1);
    removeParts(part, [&] { return scn().deletePart(part); });
    return 0;
}

int Qvi_GetPartsName(int part, QString &name)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    name = p->name;
    return 0;
}

int Qvi_SetPartsName(int part, QString &name)
{
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    p->name = name;
    return 0;
}

int Qvi_GetPartsOffset(int part, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    // Only the location is converted to the caller's unit; rotation and size are handed over as
    // stored.
    location = eng().fromMm(p->offset.location);
    rotation = p->offset.rotation;
    size = p->offset.size;
    // The root's offset is filled in like any other, but 1 marks it as the part whose offset
    // Qvi_SetPartsOffset refuses to change.
    return part == 0 ? 1 : 0;
}

int Qvi_SetPartsOffset(int part, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    QV_FAIL_IF(part == 0 || !constPartAt(part), -1);
    // What a document could not carry is refused here, so every save reads back.
    QV_FAIL_IF(!isFinite(location) || !isFinite(rotation) || !isFinite(size), -1);
    // The location is tested in mm, as it will be stored, so the limit does not shift with the
    // caller's unit.
    QV_FAIL_IF(!qv::withinFileLength(eng().toMm(location)) || !qv::withinFileLength(size), -1);
    // Fetched for editing only after the checks, so a refused call leaves the part untouched.
    qv::Part *p = partAt(part);
    p->offset.location = eng().toMm(location);
    p->offset.rotation = rotation;
    p->offset.size = size;
    return 0;
}

int Qvi_GetPartsBoundary(int part, int corner, Vector3 &point)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    QV_FAIL_IF(corner < 0 || corner > 3, -1);
    qv::Aabb box = scn().localBounds(part);
    // Corners 0 and 1 are the minimum and maximum after the part's own offset is applied, corners
    // 2 and 3 the same two in the part's own space. The box is transformed as a whole before a
    // corner is picked, since rotating a single corner would not give the minimum or maximum of
    // the result.
    if (corner < 2)
        box = qv::transformed(box, p->offset.matrix());
    // An empty box has no corners, so the part's location stands in and 1 tells the caller that it
    // is not a real boundary.
    if (box.empty()) {
        point = eng().fromMm(p->offset.location);
        return 1;
    }
    point = eng().fromMm((corner % 2 == 0) ? box.min : box.max);
    return 0;
}

int Qvi_SetPartsDisp(int part, int displayed)
{
    if (part == -1) {
        // What actions switched goes back; the user's own switches stay.
        std::vector<std::pair<int, bool>> journal;
        // Taking the journal out by swap empties it at once, so the same switches are not undone a
        // second time.
        journal.swap(eng().actionDisplayJournal);
        // Each entry pairs a part with its display state before the switch; an entry whose part is
        // no longer found is passed over.
        for (const auto &[changed, before] : journal)
            if (qv::Part *p = partAt(changed))
                p->displayed = before;
        return 0;
    }
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    p->displayed = displayed != 0;
    return 0;
}

int Qvi_GetPartsDisp(int part, int &displayed)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    displayed = p->displayed ? 1 : 0;
    return 0;
}

int Qvi_GetPartsHandleControlSW(int part, int &move, int &rotate, int &size)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    move = p->handles.move;
    rotate = p->handles.rotate;
    size = p->handles.size;
    return 0;
}

int Qvi_SetPartsHandleControlSW(int part, int move, int rotate, int size)
{
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    // Only the low three bits of each switch are kept: 7 stays 7, while 9 (binary 1001) becomes 1.
    p->handles = {move & 7, rotate & 7, size & 7};
    return 0;
}

int Qvi_GetWizardID(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, 0);
    // A part with a wizard record answers with the record's id; wizardId counts only when there is
    // none.
    return p->wizard ? p->wizard->id : p->wizardId;
}

int Qvi_ClearWizardPartsID(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    // The subtree is walked with a list and not by recursion, so deep nesting does not use up the
    // stack.
    std::vector<int> todo{part};
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        qv::Part *p = partAt(i);
        // Only the plain id is cleared. A part that carries a wizard record keeps it, and
        // Qvi_GetWizardID goes on reporting the record's id.
        p->wizardId = 0;
        todo.insert(todo.end(), p->children.begin(), p->children.end());
    }
    return 0;
}

int Qvi_SetCurrentParts(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    eng().currentLevel = part;
    return 0;
}

int Qvi_SetAllocateLayer(int part)
{
    // -1 is accepted beside existing parts and is stored as it is.
    QV_FAIL_IF(part != -1 && !constPartAt(part), -1);
    eng().allocateLayer = part;
    return 0;
}

int Qvi_SetPartsColor(int part, int colour)
{
    // The colour is checked before the part is fetched for editing, so a dead colour index changes
    // nothing. -1 needs no entry in the colour table.
    QV_FAIL_IF(colour != -1 && !scn().colours().alive(colour), -1);
    qv::Part *p = partAt(part);
    QV_FAIL_IF(!p, -1);
    p->colour = colour;
    return 0;
}

int Qvi_GetPartsColor(int part, int &colour)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    colour = p->colour;
    return 0;
}

// ---------------------------------------------------------------- instance groups

int Qvi_GetPartsModelIndex(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    // A part without a group holds a negative index here, so a negative result does not by itself
    // mean that the part is missing.
    return p->model;
}

int Qvi_CreateModel() { return scn().createModel(); }

int Qvi_AddModel(int part, int model)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    QV_FAIL_IF(!scn().model(model), -1);
    return scn().attachModel(part, model) ? 0 : -1;
}

int Qvi_DeleteModel(int model)
{
    QV_FAIL_IF(!scn().model(model), -1);
    // The selection must let go before the group disappears, or it would name a deleted one. The
    // shape index goes too, as it has meaning only within its group; the selected part stays.
    if (eng().selection.model == model)
        eng().selection.model = eng().selection.shape = -1;
    scn().deleteModel(model);
    return 0;
}

int Qvi_GetShapeNum(int model)
{
    const qv::Model *m = scn().model(model);
    QV_FAIL_IF(!m, 0);
    return int(m->shapes.size());
}

int Qvi_GetParentPartsNum(int model)
{
    QV_FAIL_IF(!scn().model(model), 0);
    return int(scn().partsUsingModel(model).size());
}

int Qvi_GetModelParentPartsIndex(int model, int i)
{
    QV_FAIL_IF(!scn().model(model), -1);
    // The list is built anew on each call, so a position i is good only as long as no part gains
    // or loses this group.
    const std::vector<int> parts = scn().partsUsingModel(model);
    QV_FAIL_IF(i < 0 || i >= int(parts.size()), -1);
    return parts[i];
}

int Qvi_GetModelName(int model, QString &name)
{
    const qv::Model *m = scn().model(model);
    QV_FAIL_IF(!m, -1);
    name = m->name;
    return 0;
}

int Qvi_SetModelName(int model, QString &name)
{
    QV_FAIL_IF(!scn().model(model), -1);
    scn().modelStore().get(model)->name = name;
    return 0;
}
