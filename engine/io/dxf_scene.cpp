/*
 * Builds scene objects from a drawing that has already been expanded into layer meshes.
 * addDxfDrawing() creates the part and its model, then adds a shape for each layer, asking one
 * ColourTable for scene colour indices as it goes. The table remembers its answers for the length
 * of the call, so the scene's colours are searched once per ACI number.
 */
#include "dxf_scene.h"

#include <dl_codes.h>

#include <map>

namespace qv {

QString dxfColourName(int aci) { return QStringLiteral("DXF色 %1").arg(aci); }

ColourRecord dxfColourRecord(int aci)
{
    // Numbers outside the palette fall back to 7, which also keeps the array index below in range.
    if (aci < 1 || aci > 255)
        aci = 7;
    // Colour 7 is white on a dark screen and black on a light one: the panes
    // are light, so it is drawn in a neutral grey rather than vanishing.
    const Rgb rgb = aci == 7 ? Rgb{0.6f, 0.6f, 0.6f}
                             : Rgb{float(dxfColors[aci][0]), float(dxfColors[aci][1]), float(dxfColors[aci][2])};
    ColourRecord r;
    r.colour = rgb;
    r.ambient = rgb;
    return r;
}

namespace {

/// Scene colours of ACI numbers: found once, added when missing.
class ColourTable {
public:
    explicit ColourTable(Scene &scene) : m_scene(scene) {}

    int operator()(int aci)
    {
        const auto it = m_found.find(aci);
        if (it != m_found.end())
            return it->second;
        const QString name = dxfColourName(aci);
        const ColourRecord record = dxfColourRecord(aci);
        int index = -1;
        m_scene.colours().forEach([&](int i, const Colour &c) {
            // Name and record must both match, so a colour of the same name that has since been
            // altered is not reused. The first match wins.
            if (index < 0 && c.name == name && c.record == record)
                index = i;
        });
        if (index < 0)
            index = m_scene.editColours().add(Colour{record, name});
        m_found.emplace(aci, index);
        return index;
    }

private:
    Scene &m_scene;
    std::map<int, int> m_found;
};

} // namespace

int addDxfDrawing(Scene &scene, int parent, const DxfDrawing &drawing, const QString &name)
{
    // Tested before anything is created, so a failure leaves no half-built part.
    if (!scene.part(parent))
        return -1;
    ColourTable colours(scene);
    const int part = scene.createPart(parent, name);
    const int model = scene.createModel();
    scene.editModel(model)->name = name;
    scene.attachModel(part, model);
    for (const DxfLayerMesh &layer : drawing.layers) {
        Shape shape(ShapeType::Polyhedron);
        shape.name = layer.name;
        shape.setPolyhedron(layer.mesh);
        shape.displayed = !layer.hidden;
        shape.colour = colours(layer.colour);
        for (std::size_t i = 0; i < layer.faceColours.size(); ++i) {
            // Primitives in the layer's colour need no entry of their own; the face list is
            // enlarged at the first one that differs.
            if (layer.faceColours[i] == layer.colour)
                continue;
            if (shape.faces.size() < layer.faceColours.size())
                shape.faces.resize(layer.faceColours.size());
            shape.faces[i].colour = colours(layer.faceColours[i]);
        }
        scene.addShape(model, std::move(shape));
    }
    return part;
}

} // namespace qv
