#pragma once
// The ray-tracing snapshot of a scene: what the perspective pane draws of a
// part and everything below it, in world coordinates, with the lights, the
// camera of the current view and the background.

#include "io/raytrace_snapshot.h"

#include <QString>

#include <functional>

namespace qv {

class Scene;

struct SnapshotOptions {
    /// The part whose subtree is taken (0: the whole scene).
    int level = 0;
    /// Width / height of the picture the snapshot is for.
    float aspect = 1.f;
    /// Textures are laid on (the engine's texture switch), as drawing does.
    bool textures = true;
    /// Turns a texture's or the background picture's file name into the
    /// absolute path of the file; empty when it is missing. Unset: names
    /// are used as given.
    std::function<QString(const QString &)> resolveFile;
};

/// The snapshot; parts drawn as the perspective pane draws them (hidden
/// ones left out, draw types applied to the colours), one mesh per drawn
/// part. A bad level gives an empty snapshot with only camera, lights and
/// background.
RaytraceSnapshot snapshotFromScene(const Scene &scene, const SnapshotOptions &options);

} // namespace qv
