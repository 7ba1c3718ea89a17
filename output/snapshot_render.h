#pragma once
// The perspective pane at another size than the pane's: the engine writes
// the ray-tracing snapshot of the scene below a level, and the off-screen
// renderer draws it over the scene's background, both in a temporary folder
// of this call's own below the run's temp folder, which goes afterwards.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace sora {

/// Draws the perspective view at `imageSize`; the snapshot is written for
/// `snapshotSize` (the same vertical angle of view is kept). Null when the
/// snapshot or the drawing failed. `snapshotWritten`, when given, runs
/// between the two (the status bar follows the steps).
QImage RenderPerspectiveSnapshot(const QString &tempFolder, int level, QSize snapshotSize, QSize imageSize,
                                 const std::function<void()> &snapshotWritten = {});

/// What the output commands call for it; tests put their own in.
using PerspectiveRender = std::function<QImage(int level, QSize snapshotSize, QSize imageSize)>;

} // namespace sora
