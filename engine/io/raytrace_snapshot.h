#pragma once
// The ray-tracing snapshot (.qrb, docs/formats/raytrace-snapshot.md): what
// a renderer needs to draw the perspective view again, outside the scene's
// object model. The engine writes it from the scene (Qvi_RaytraceFileOut);
// the Z-buffer image (Qvi_SaveImageByZBuffer) and the external renderer
// (tools/qvrender) read it.

#include "geometry/vec.h"
#include "scene/records.h"
#include "scene/texture_info.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

/// Where the picture is seen from. World coordinates in millimetres, Z up,
/// right-handed; `up` is the screen's up direction (a tilted view turns it).
struct SnapshotCamera {
    Vec3 eye;
    Vec3 target;
    Vec3 up{0, 0, 1};
    float fovY = 45;    ///< vertical angle of view, degrees, (0, 180)
    float aspect = 1.f; ///< width / height the snapshot was written for, above 0
    friend bool operator==(const SnapshotCamera &, const SnapshotCamera &) = default;
};

/// A registered view of the scene, for a program that shows it from there.
/// `camera.aspect` is not written: a view has none of its own.
struct SnapshotView {
    QString name;
    SnapshotCamera camera;
    friend bool operator==(const SnapshotView &, const SnapshotView &) = default;
};

/// What lies behind the scene: a plain colour, or a picture over it.
struct SnapshotBackground {
    Rgb colour{1, 1, 1};
    QString picture; ///< absolute path of the background picture; empty for none
    int fit = 2;     ///< 0 the picture at its size in the middle, 2 fitted keeping its proportions
    friend bool operator==(const SnapshotBackground &, const SnapshotBackground &) = default;
};

/// A light that is switched on. Positions in millimetres.
struct SnapshotLight {
    QString name;
    LightType type = LightType::Point;
    Rgb colour{1, 1, 1};
    Vec3 position;          ///< point and spot lights
    Vec3 direction{0, 0, -1}; ///< parallel and spot lights: where it shines, a unit vector
    float spotAngle = 0;    ///< spot lights: half-angle of the cone, degrees
    float ambient = 0;      ///< 0..1
    friend bool operator==(const SnapshotLight &, const SnapshotLight &) = default;
};

/// A colour record, with the picture laid on it when the surface is textured.
struct SnapshotMaterial {
    QString name;
    ColourRecord colour;
    QString texture; ///< absolute path of the texture picture; empty for none
    int textureFlags = TextureInfo::kShaded; ///< TextureInfo flags of that texture
    friend bool operator==(const SnapshotMaterial &, const SnapshotMaterial &) = default;
};

/// One part's triangles in world coordinates. Every triangle names its
/// material; uvs are empty or one per vertex.
struct SnapshotMesh {
    QString name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals; ///< one unit vector per vertex
    std::vector<Vec2> uvs;
    struct Triangle {
        std::array<std::uint32_t, 3> v{};
        std::uint32_t material = 0;
        friend bool operator==(const Triangle &, const Triangle &) = default;
    };
    std::vector<Triangle> triangles;
    friend bool operator==(const SnapshotMesh &, const SnapshotMesh &) = default;
};

struct RaytraceSnapshot {
    SnapshotCamera camera;
    std::vector<SnapshotView> views; ///< the registered views, in their order
    SnapshotBackground background;
    std::vector<SnapshotLight> lights;
    std::vector<SnapshotMaterial> materials;
    std::vector<SnapshotMesh> meshes;
    friend bool operator==(const RaytraceSnapshot &, const RaytraceSnapshot &) = default;
};

/// The snapshot as the text of its file.
QByteArray formatRaytraceSnapshot(const RaytraceSnapshot &snapshot);
/// Writes the file through a temporary file beside `path`, renamed into
/// place: a failed write leaves an old file as it was. False with `error`
/// set when it could not be written.
bool writeRaytraceSnapshot(const RaytraceSnapshot &snapshot, const QString &path, QString *error = nullptr);

/// Reads a snapshot's text. Anything the format does not allow (a newer
/// version, a bad number, a count that does not match its lines, an index
/// out of range, a number that is not finite) gives nullopt with `error`
/// naming the line; a read never allocates more than the text can fill.
std::optional<RaytraceSnapshot> parseRaytraceSnapshot(QByteArrayView text, QString *error = nullptr);
std::optional<RaytraceSnapshot> readRaytraceSnapshot(const QString &path, QString *error = nullptr);

} // namespace qv
