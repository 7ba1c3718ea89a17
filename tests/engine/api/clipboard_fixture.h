#pragma once
// A small furnished scene for the object buffer, deleted-object and backup
// tests, and descriptions of parts and shapes that tell copies from originals
// by everything but their indexes.

#include "api_fixture.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

inline qv::Scene &scn() { return qv::engine().scene(); }

using SceneObjectsTest = EngineTest;

/// "椅子" (red, wood) draws group "座": a polyhedron "座面" (blue, its
/// face 0 wood) and a cuboid "枠". Its children: "脚", drawing group "脚"
/// (one cylinder "脚材"), and "背", drawing "座" too.
struct Chair {
    int part = -1, leg = -1, back = -1;
    int seatGroup = -1, legGroup = -1;
    int red = -1, blue = -1, wood = -1;
};

inline qv::ColourRecord redRecord()
{
    qv::ColourRecord r;
    r.colour = {0.9f, 0.1f, 0.1f};
    r.ambient = {0.9f, 0.1f, 0.1f};
    return r;
}

inline int makeColour(const char *name, const qv::ColourRecord &record)
{
    const int colour = Qvi_CreateColor();
    qv::ColourRecord r = record;
    QString n = QString::fromUtf8(name);
    Qvi_SetColor(colour, r, n);
    return colour;
}

inline int namedGroup(int part, const char *name)
{
    const int group = Qvi_CreateModel();
    QString n = QString::fromUtf8(name);
    Qvi_SetModelName(group, n);
    Qvi_AddModel(part, group);
    return group;
}

inline int namedShape(int group, int type, const char *name)
{
    const int shape = Qvi_CreateShape(group, type);
    QString n = QString::fromUtf8(name);
    Qvi_SetShapeName(group, shape, n);
    return shape;
}

/// A tetrahedron of four faces, in mm.
inline qv::Mesh tetrahedron()
{
    qv::Mesh m;
    m.positions = {{0, 0, 0}, {400, 0, 0}, {0, 300, 0}, {0, 0, 500}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    m.triangleFace = {0, 1, 2, 3};
    m.faceCount = 4;
    return m;
}

inline Chair makeChair(int parent)
{
    Chair c;
    c.red = makeColour("赤", redRecord());
    qv::ColourRecord blue;
    blue.colour = {0.1f, 0.1f, 0.9f};
    c.blue = makeColour("青", blue);
    c.wood = scn().editTextures().add(qv::Texture{QStringLiteral("wood.png")});

    c.part = namedPart(parent, "椅子");
    Vector3 loc{100, 200, 0}, rot{0, 0, 30}, size{1, 1, 1.5f};
    Qvi_SetPartsOffset(c.part, loc, rot, size);
    Qvi_SetPartsColor(c.part, c.red);
    Qvi_SetPartsTexture(c.part, c.wood);
    c.seatGroup = namedGroup(c.part, "座");
    namedShape(c.seatGroup, 2, "座面");
    qv::Shape *seat = scn().editShape(c.seatGroup, 0);
    seat->setPolyhedron(tetrahedron());
    seat->colour = c.blue;
    seat->faces = {{-1, c.wood}};
    namedShape(c.seatGroup, 2, "枠");

    c.leg = namedPart(c.part, "脚");
    c.legGroup = namedGroup(c.leg, "脚");
    namedShape(c.legGroup, 3, "脚材");
    Vector3 legLoc{0, 0, -300}, legRot{}, legSize{50, 50, 400};
    Qvi_SetShapeOffset(c.legGroup, 0, legLoc, legRot, legSize);

    c.back = namedPart(c.part, "背");
    Qvi_AddModel(c.back, c.seatGroup);
    return c;
}

inline std::vector<int> childrenOf(int part)
{
    std::vector<int> out;
    for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i)
        out.push_back(Qvi_GetChildPartsIndex(part, i));
    return out;
}

inline const qv::Shape &shapeOf(int group, int shape) { return *scn().shape(group, shape); }

inline std::string colourName(int colour)
{
    if (colour < 0)
        return "-";
    qv::ColourRecord r;
    QString name;
    return Qvi_GetColor(colour, r, name) == 0 ? name.toStdString() : "<dangling>";
}

inline std::string textureName(int texture)
{
    if (texture < 0)
        return "-";
    QString name;
    return Qvi_GetTextureFilename(texture, name) == 0 ? name.toStdString() : "<dangling>";
}

inline std::string vec(const Vector3 &v)
{
    return QStringLiteral("(%1 %2 %3)").arg(v.x).arg(v.y).arg(v.z).toStdString();
}

/// A shape by everything a copy keeps: type, name, offset, triangles,
/// the names of its colour and texture and of its faces' materials.
inline std::string describeShape(int group, int shape)
{
    const qv::Shape *s = scn().shape(group, shape);
    if (!s)
        return "<no shape>";
    std::string out = std::to_string(int(s->type())) + " " + s->name.toStdString() + " "
                      + vec(s->offset.location) + vec(s->offset.rotation) + vec(s->offset.size) + " "
                      + std::to_string(s->unitMesh().triangleCount()) + " " + colourName(s->colour) + "/"
                      + textureName(s->texture);
    for (const qv::FaceMaterial &f : s->faces)
        out += " [" + colourName(f.colour) + "/" + textureName(f.texture) + "]";
    return out;
}

/// A part with everything below it: names, offsets, materials, groups
/// with their shapes, children in order.
inline std::string describe(int part)
{
    const qv::Part *p = scn().part(part);
    if (!p)
        return "<no part>";
    std::string out = p->name.toStdString() + " " + vec(p->offset.location) + vec(p->offset.rotation)
                      + vec(p->offset.size) + " " + colourName(p->colour) + "/" + textureName(p->texture);
    if (const qv::Model *m = scn().model(p->model)) {
        out += " {" + m->name.toStdString();
        for (int s = 0; s < int(m->shapes.size()); ++s)
            out += "; " + describeShape(p->model, s);
        out += "}";
    }
    out += " (";
    for (int child : p->children)
        out += describe(child) + ", ";
    return out + ")";
}
