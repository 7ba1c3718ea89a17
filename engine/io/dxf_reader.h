#pragma once
// 3D DXF import: the surfaces of a DXF file (3D faces, polyface and polygon
// meshes, closed 3D polylines), with block inserts expanded, as one mesh per
// layer in millimetres.

#include "geometry/mesh.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

/// Which entity kinds to read and the length of the file's unit.
struct DxfReadOptions {
    bool faces = true;    ///< 3DFACE
    bool polygons = true; ///< polyface meshes and closed 3D polylines
    bool meshes = true;   ///< M x N polygon meshes
    double millimetresPerUnit = 1;
};

/// The faces of one layer: each DXF entity drawn (each copy an insert
/// makes) is one primitive of the mesh, with its ACI colour number.
struct DxfLayerMesh {
    QString name;
    int colour = 7;      ///< the layer's ACI colour, 1..255
    bool hidden = false; ///< the layer is switched off or frozen
    Mesh mesh;           ///< mm, in the file's world coordinates; flat normals
    std::vector<int> faceColours; ///< ACI 1..255 per primitive
};

struct DxfDrawing {
    std::vector<DxfLayerMesh> layers; ///< layers with faces, in table order
    std::size_t triangleCount() const;
};

/// Most triangles an import may make; more fails rather than exhausting memory.
inline constexpr std::size_t kDxfMaxTriangles = 4'000'000;
/// Most block copies the inserts of a file may make.
inline constexpr long long kDxfMaxInsertCopies = 1'000'000;
/// Most work the inserts of a file may cost: every entity a copy visits
/// counts one, and one more per polygon corner it carries, whether or not it
/// makes a triangle. A file asking for more is refused before it is expanded.
inline constexpr long long kDxfMaxCopyWork = 60'000'000;
/// Deepest nesting of inserts that is followed; deeper ones are left out.
inline constexpr int kDxfMaxNesting = 32;
/// Largest file read.
inline constexpr qint64 kDxfMaxFileSize = qint64(256) << 20;

/// Reads DXF text. Nothing is returned for a damaged file or one without a
/// face of the chosen kinds; `error` (when given) then says why.
std::optional<DxfDrawing> readDxf(const QByteArray &data, const DxfReadOptions &options, QString *error);
std::optional<DxfDrawing> readDxfFile(const QString &path, const DxfReadOptions &options, QString *error);

} // namespace qv
