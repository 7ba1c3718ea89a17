#pragma once
// The picture of a ray-tracing snapshot drawn with the off-screen renderer:
// the snapshot becomes a scene of its own (one part per mesh, drawing its
// world triangles as polyhedra with the snapshot's colours and pictures,
// its lights and its camera as the current view), drawn as the perspective
// pane would draw it.

#include "io/raytrace_snapshot.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace qv {

class OffscreenRenderer;
class Scene;

/// The scene that draws `snapshot`: a part per mesh under part 0, in the
/// world as it is; a shape per material of the mesh whose unit mesh is
/// the world triangles (its offset the identity); the lights, the camera
/// as the current view and the snapshot's background. The meshes' arrays
/// move into the scene.
std::unique_ptr<Scene> sceneFromSnapshot(RaytraceSnapshot snapshot);

struct SnapshotImageOptions {
    QSize size;
    /// What lies behind: the colour, or the picture (an absolute path) over it.
    Rgb background{1, 1, 1};
    QString picture;
    /// Samples per pixel (1: none) of the renderer made for the image.
    int samples = 4;
    /// Draws with this renderer instead, which keeps its framebuffer for
    /// the next image of the same size. It must share no objects with the
    /// panes' contexts (made with no context to share with): the snapshot's
    /// groups would take the indexes of the scene's.
    OffscreenRenderer *renderer = nullptr;
};

/// The snapshot drawn at `options.size` keeping its vertical angle of
/// view; a null image with `error` set when it cannot be drawn (no OpenGL
/// 3.3 context, a size out of 1..16384). Needs a QGuiApplication and its thread.
/// The snapshot's meshes move into the scene drawn (pass a copy to keep them).
QImage renderSnapshotImage(RaytraceSnapshot snapshot, const SnapshotImageOptions &options, QString *error = nullptr);

} // namespace qv
