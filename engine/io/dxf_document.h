#pragma once
// What the DXF parser keeps of a file: the layer table, the block
// definitions and the model-space entities that can carry surfaces, with
// coordinates as the file gives them (double precision, file units).

#include "geometry/polygon_triangulation.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace qv {

using DxfPoint = Point3d;

/// ACI colour numbers with a meaning of their own.
inline constexpr int kDxfColourByBlock = 0;
inline constexpr int kDxfColourByLayer = 256;
inline constexpr int kDxfDefaultColour = 7; ///< white (black on a light background)

/// The colour an ACI number shows: its magnitude when that is 1..255 (a
/// negative number marks a layer switched off), else the default. Any int,
/// the most negative one included, is safe here.
inline int dxfColourNumber(int aci)
{
    const long long magnitude = aci < 0 ? -static_cast<long long>(aci) : aci;
    return magnitude >= 1 && magnitude <= 255 ? int(magnitude) : kDxfDefaultColour;
}

enum class DxfEntityKind {
    Face,        ///< 3DFACE
    Polyface,    ///< POLYLINE polyface mesh
    Polygon,     ///< closed 3D POLYLINE, read as a flat polygon
    PolygonMesh, ///< POLYLINE M x N polygon mesh
    Insert,      ///< INSERT of a block (MINSERT arrays included)
};

struct DxfEntity {
    DxfEntityKind kind = DxfEntityKind::Face;
    std::string layer;              ///< as stored (bytes of the file's code page)
    int colour = kDxfColourByLayer; ///< ACI number, 0 by block, 256 by layer
    /// Surfaces: corner lists of three or more points, one polygon per face.
    std::vector<std::vector<DxfPoint>> polygons;

    // ---- INSERT
    std::string block;
    DxfPoint point;                 ///< insertion point (in the insert's OCS)
    DxfPoint scale{1, 1, 1};
    double rotation = 0;            ///< degrees about the OCS Z axis
    int columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    DxfPoint extrusion{0, 0, 1};    ///< OCS Z axis
};

struct DxfBlock {
    DxfPoint base;
    std::vector<DxfEntity> entities;
};

struct DxfLayer {
    std::string name;
    QString displayName;            ///< decoded from the file's code page
    int colour = kDxfDefaultColour; ///< ACI 1..255
    bool hidden = false;            ///< switched off or frozen
};

struct DxfDocument {
    std::vector<DxfLayer> layers;   ///< in table order
    std::map<std::string, DxfBlock> blocks;
    std::vector<DxfEntity> entities; ///< model space
    QByteArray codec;               ///< code page of names: "UTF-8" for newer files
};

} // namespace qv
