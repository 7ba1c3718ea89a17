#pragma once
// Putting an imported DXF drawing into a scene: one new part holding one
// instance group, with a polyhedron shape per layer.

#include "dxf_reader.h"
#include "scene/scene.h"

namespace qv {

/// Name of the scene colour made for ACI colour `aci`: "DXF色 <aci>".
QString dxfColourName(int aci);
/// The scene colour record of an ACI colour (AutoCAD's palette).
ColourRecord dxfColourRecord(int aci);

/// Adds the drawing under `parent` as a new part named `name` whose group
/// (named alike) holds one polyhedron shape per layer, named after the
/// layer; a hidden layer's shape is not displayed. Each shape takes the
/// scene colour of its layer's colour, and primitives of another colour take
/// theirs as face colours. The colours are found by name and record among
/// the scene's colours, or added. Returns the new part, -1 when `parent`
/// does not exist (the scene is then untouched).
int addDxfDrawing(Scene &scene, int parent, const DxfDrawing &drawing, const QString &name);

} // namespace qv
