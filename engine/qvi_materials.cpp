// Colours and textures.

#include "qvi.h"
#include "qvi_internal.h"

// ---------------------------------------------------------------- colours

int Qvi_CreateColor()
{
    qv::Colour c;
    c.record.colour = {0.8f, 0.8f, 0.8f};
    c.record.ambient = {0.8f, 0.8f, 0.8f};
    return scn().editColours().add(c);
}

int Qvi_DelColor(int colour)
{
    QV_FAIL_IF(!scn().colours().alive(colour), -1);
    scn().editColours().remove(colour);
    // Removing the table entry is not enough: whatever in the scene still names this index has to
    // let go of it too.
    scn().dropMaterialReferences(qv::MaterialKind::Colour, colour);
    if (eng().currentColour == colour)
        eng().currentColour = -1;
    return 0;
}

int Qvi_SetCurrentColor(int colour)
{
    QV_FAIL_IF(colour != -1 && !scn().colours().alive(colour), -1);
    eng().currentColour = colour;
    return 0;
}

int Qvi_GetCurrentColor()
{
    const int c = eng().currentColour;
    // The stored index is tested at each call, so a colour that has left the table by another way
    // than Qvi_DelColor is answered as -1, not as a stale index.
    return scn().colours().alive(c) ? c : -1;
}

int Qvi_GetColor(int colour, qv::ColourRecord &record, QString &name)
{
    const qv::Colour *c = scn().colours().get(colour);
    QV_FAIL_IF(!c, -1);
    record = c->record;
    name = c->name;
    return 0;
}

int Qvi_SetColor(int colour, qv::ColourRecord &record, QString &name)
{
    QV_FAIL_IF(!scn().colours().alive(colour), -1);
    qv::Colour *c = scn().editColours().get(colour);
    c->record = record;
    c->name = name;
    return 0;
}

int Qvi_GetTopColorIndex(QString &name)
{
    return enumerateFrom(scn().colours(), -1, eng().cursors.colour, name,
                         [](const qv::Colour &c) { return c.name; });
}

int Qvi_GetNextColorIndex(QString &name)
{
    int &cursor = eng().cursors.colour;
    // Without this test a finished walk would begin again from the first colour, because -1 is
    // also the starting value of Qvi_GetTopColorIndex.
    if (cursor < 0)
        return -1;
    return enumerateFrom(scn().colours(), cursor, cursor, name,
                         [](const qv::Colour &c) { return c.name; });
}

// Answers one past the highest live index, not the number of colours: with live colours 0, 2 and 5
// the result is 6, and with none it is 0. A loop below this bound must still expect dead indices.
int Qvi_GetMaxColorNum()
{
    int last = -1;
    for (int i = scn().colours().first(); i >= 0; i = scn().colours().next(i))
        last = i;
    return last + 1;
}

int Qvi_GetColorUsedNumEx(int colour, int holders)
{
    QV_FAIL_IF(!scn().colours().alive(colour), -1);
    // `holders` is a set of bits. The scene counts for the holders it knows, while the object
    // buffer and the backups lie outside it and are added only when their bits are set. Two uses
    // in the scene and one in the buffer give 3 when both are asked for.
    int uses = scn().colourUses(colour, holders);
    if (holders & QviHolderBuffer)
        uses += eng().objectBuffer.colourUses(scn(), colour);
    if (holders & QviHolderBackup)
        uses += eng().backups.colourUses(colour);
    return uses;
}

int Qvi_GetColorUsedNum(int colour)
{
    return Qvi_GetColorUsedNumEx(colour, QviHolderScene | QviHolderBuffer | QviHolderDeleted | QviHolderBackup);
}

// ---------------------------------------------------------------- textures

int Qvi_CreateTexture(const QString &fileName)
{
    QV_FAIL_IF(fileName.isEmpty(), -1);
    // The file must be found now, but the texture keeps the name as given and not the resolved
    // path.
    QV_FAIL_IF(eng().resolveFile(fileName).isEmpty(), -1);
    qv::Texture t;
    t.fileName = fileName;
    return scn().editTextures().add(t);
}

int Qvi_DeleteTexture(int texture)
{
    QV_FAIL_IF(!scn().textures().alive(texture), -1);
    scn().editTextures().remove(texture);
    // As with colours, the scene's references to the index go together with the table entry.
    scn().dropMaterialReferences(qv::MaterialKind::Texture, texture);
    return 0;
}

int Qvi_SetShapeTexture(int model, int shape, int texture)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    // -1 is a valid argument and takes the texture away; Qvi_RemovePartsTexture relies on the same
    // rule for parts.
    QV_FAIL_IF(texture != -1 && !scn().textures().alive(texture), -1);
    scn().editShape(model, shape)->texture = texture;
    return 0;
}

int Qvi_GetShapeTexture(int model, int shape, int &texture)
{
    const qv::Shape *s = scn().shape(model, shape);
    QV_FAIL_IF(!s, -1);
    texture = s->texture;
    return 0;
}

int Qvi_SetPartsTexture(int part, int texture)
{
    // The checks use the read-only accessor, and partAt is called only once the write is certain.
    QV_FAIL_IF(!constPartAt(part), -1);
    QV_FAIL_IF(texture != -1 && !scn().textures().alive(texture), -1);
    partAt(part)->texture = texture;
    return 0;
}

int Qvi_GetPartsTexture(int part, int &texture)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    texture = p->texture;
    return 0;
}

int Qvi_RemovePartsTexture(int part) { return Qvi_SetPartsTexture(part, -1); }

int Qvi_RemoveShapeTexture(int model, int shape)
{
    QV_FAIL_IF(!scn().shape(model, shape), -1);
    qv::Shape *s = scn().editShape(model, shape);
    s->texture = -1;
    // Faces can carry textures of their own, apart from the shape's, so clearing the shape's alone
    // would leave those in place. The texture of the part is not touched.
    for (qv::FaceMaterial &f : s->faces)
        f.texture = -1;
    return 0;
}

int Qvi_RemovePrimitiveTexture(int model, int shape, int face)
{
    const qv::Shape *s = scn().shape(model, shape);
    QV_FAIL_IF(!s, -1);
    // The valid range comes from the mesh, not from the list of face materials, which may be
    // shorter. With 6 faces and 2 entries, face 4 succeeds with nothing to clear and face 6 fails.
    QV_FAIL_IF(face < 0 || face >= s->unitMesh().faceCount, -1);
    // A face beyond the shape's list of face materials has no texture of its own.
    if (face < int(s->faces.size()))
        scn().editShape(model, shape)->faces[std::size_t(face)].texture = -1;
    return 0;
}

namespace {

/// Sizes (modes 4 to 7) are lengths; repeat counts are plain numbers.
float lengthToMm(const qv::TextureInfo &t, float v) { return t.sizesGiven() ? eng().toMm(v) : v; }
// The inverse of lengthToMm under the same test, so a size is read back in the unit it was set in.
float lengthFromMm(const qv::TextureInfo &t, float v) { return t.sizesGiven() ? eng().fromMm(v) : v; }

} // namespace

int Qvi_GetTextureInfo(int texture, int &mode, int &direction, float &width, float &height, int &flags,
                       int &reverse, float &rotation)
{
    const qv::Texture *t = scn().textures().get(texture);
    QV_FAIL_IF(!t, -1);
    const qv::TextureInfo &info = t->info;
    mode = info.mode;
    direction = info.direction;
    width = lengthFromMm(info, info.width);
    height = lengthFromMm(info, info.height);
    flags = info.flags;
    reverse = info.reverse;
    rotation = info.rotation;
    return 0;
}

int Qvi_SetTextureInfo(int texture, int mode, int direction, float width, float height, int flags, int reverse,
                       float rotation)
{
    QV_FAIL_IF(!scn().textures().alive(texture), -1);
    qv::TextureInfo info;
    // The mode has to be set before the width and height: lengthToMm asks this record whether they
    // are sizes or repeat counts.
    info.mode = mode;
    info.direction = direction;
    info.width = lengthToMm(info, width);
    info.height = lengthToMm(info, height);
    info.flags = flags;
    info.reverse = reverse;
    info.rotation = rotation;
    // The settings are built aside and checked after conversion, so a refused call leaves the
    // texture's old settings whole.
    QV_FAIL_IF(!qv::textureInfoValid(info), -1);
    scn().editTextures().get(texture)->info = info;
    return 0;
}

int Qvi_GetTextureFilename(int texture, QString &fileName)
{
    const qv::Texture *t = scn().textures().get(texture);
    QV_FAIL_IF(!t, -1);
    fileName = t->fileName;
    return 0;
}

namespace {

// Finds the first texture after `after` that is marked missing, and leaves the cursor on it for
// the next call. With textures 1 and 3 missing out of 0 to 3, the walk answers 1, 3 and then -1.
// At the end `fileName` keeps its former value.
int nextUnloaded(int after, QString &fileName)
{
    const auto &textures = scn().textures();
    for (int i = textures.next(after); i >= 0; i = textures.next(i))
        if (textures.get(i)->missing) {
            fileName = textures.get(i)->fileName;
            return eng().cursors.unloadedTexture = i;
        }
    return eng().cursors.unloadedTexture = -1;
}

} // namespace

int Qvi_GetUnloadedImageTop(QString &fileName) { return nextUnloaded(-1, fileName); }

int Qvi_GetUnloadedImageNext(QString &fileName)
{
    // A finished walk stays finished; scanning on from -1 would start it over.
    if (eng().cursors.unloadedTexture < 0)
        return -1;
    return nextUnloaded(eng().cursors.unloadedTexture, fileName);
}

int Qvi_ClearUnloadedTexture(int)
{
    // Only the marks are cleared. The textures stay in the table with their file names, and a walk
    // begun after this finds none until one is marked again.
    scn().editTextures().forEach([](int, qv::Texture &t) { t.missing = false; });
    return 0;
}
