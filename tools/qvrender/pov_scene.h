#pragma once
// A ray-tracing snapshot as a POV-Ray 3.7 scene. Our world is right-handed
// with Z up, in millimetres; POV-Ray's is left-handed with Y up: swapping Y
// and Z turns one into the other, and lengths are written in metres.

#include "io/raytrace_snapshot.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <utility>
#include <vector>

namespace qvrender {

struct PovSceneOptions {
    PovSceneOptions(int w, int h, std::vector<QString> textures = {}, QString background = {}, QSize size = {})
        : width(w), height(h), textureFiles(std::move(textures)), backgroundFile(std::move(background)),
          backgroundSize(size)
    {
    }
    int width;  ///< the picture's size in pixels, both above 0
    int height;
    /// Per material of the snapshot: the picture POV-Ray reads for its
    /// texture (a name relative to the folder POV-Ray runs in), or empty
    /// for none. Missing rows count as empty.
    std::vector<QString> textureFiles;
    /// The background picture POV-Ray reads (relative as above) and its
    /// size in pixels; empty for the background colour alone.
    QString backgroundFile;
    QSize backgroundSize;
};

/// A POV-Ray string literal of `text`: in double quotes, with backslashes
/// and quotes escaped and control characters left out.
QByteArray povString(const QString &text);

/// The snapshot's point in POV-Ray's world: Y and Z swapped, mm to metres.
qv::Vec3 povPoint(const qv::Vec3 &mm);
/// A direction of our world in POV-Ray's (Y and Z swapped, not scaled).
qv::Vec3 povDirection(const qv::Vec3 &v);

/// POV-Ray's horizontal angle of view, in degrees, for a vertical angle of
/// `fovYDegrees` on a picture of width / height `aspect`.
double povHorizontalAngle(double fovYDegrees, double aspect);

/// The whole scene: global settings, background, camera, lights and one
/// mesh2 per part with one texture per material it uses. A background
/// picture is a screen-filling rectangle behind the scene, facing the
/// camera, unlit and casting no shadow: at its size in the middle of the
/// picture (fit 0) or fitted into it keeping its proportions. Colours are sRGB
/// (POV-Ray works in linear light and writes the picture in sRGB again),
/// so a surface lit fully shows the colour the program shows. Triangles
/// with an index out of range or no area, and parts left without
/// triangles, are left out. A snapshot without a light on is lit as the
/// program's panes light it: a shadowless light from the eye along the view
/// and an ambient light, which give a face turned to the eye its colour.
QByteArray povScene(const qv::RaytraceSnapshot &snapshot, const PovSceneOptions &options);

} // namespace qvrender
