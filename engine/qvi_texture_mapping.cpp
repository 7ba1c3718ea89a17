// Texture coordinates of parts, shapes and faces, and the texture backups.

#include "qvi.h"
#include "qvi_internal.h"

#include "scene/texture_mapping.h"

int Qvi_SetPrimitiveTexture(int model, int shape, int face, int texture)
{
    const qv::Shape *s = scn().shape(model, shape);
    QV_FAIL_IF(!s, -1);
    // The valid faces come from the shape's mesh, not from its face list, which may be shorter.
    QV_FAIL_IF(face < 0 || face >= s->unitMesh().faceCount, -1);
    QV_FAIL_IF(texture != -1 && !scn().textures().alive(texture), -1);
    qv::Shape *edit = scn().editShape(model, shape);
    if (face >= int(edit->faces.size())) {
        if (texture == -1)
            return 0; // a face beyond the list has no texture already
        // Grows the list just far enough: setting face 4 on a list of 2 makes 5 entries, with 2
        // and 3 left at their defaults.
        edit->faces.resize(std::size_t(face) + 1);
    }
    edit->faces[std::size_t(face)].texture = texture;
    return 0;
}

int Qvi_CalcPartsTexture(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    QV_FAIL_IF(!qv::mapPartTexture(scn(), part), -1);
    return 0;
}

int Qvi_CalcShapeTexture(int model, int shape)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    QV_FAIL_IF(!qv::mapShapeTexture(scn(), model, shape), -1);
    return 0;
}

int Qvi_CalcPrimitiveTexture(int model, int shape, int face)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    // The face number is passed on without a range check here; a false result becomes -1.
    QV_FAIL_IF(!qv::mapFaceTexture(scn(), model, shape, face), -1);
    return 0;
}

int Qvi_RestoreShapeTexture(int model, int shape, int restore)
{
    qv::ObjectBackups &b = eng().backups;
    // The backup must belong to this very shape, because the calls below take no shape number and
    // act on whatever is held.
    QV_FAIL_IF(!b.holdsShape(scn(), model, shape), -1);
    // Only 1 restores; any other value discards the backup.
    const bool done = restore == 1 ? b.restoreShape(scn()) : b.forgetShape();
    QV_FAIL_IF(!done, -1);
    return 0;
}

int Qvi_RestorePartsTexture(int part, int restore)
{
    qv::ObjectBackups &b = eng().backups;
    QV_FAIL_IF(!b.holdsPart(scn(), part), -1);
    const bool done = restore == 1 ? b.restorePart(scn()) : b.forgetPart();
    QV_FAIL_IF(!done, -1);
    return 0;
}
