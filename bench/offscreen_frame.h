#pragma once
// One timed frame of the perspective pane drawn off-screen, for the
// frame-rate benchmarks.

#include "render/offscreen_renderer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <chrono>

/// The perspective pane at `size` pixels.
inline qv::PaneView perspectivePane(QSize size)
{
    qv::PaneView pv;
    pv.width = size.width();
    pv.height = size.height();
    return pv;
}

/// Draws the scene's perspective pane into `out`, which has begun a frame of
/// `size`, and waits until it is drawn; its seconds.
inline double finishedFrame(qv::OffscreenRenderer &out, const qv::Scene &scene, QSize size,
                            const qv::DrawOptions &options)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    out.renderer().draw(scene, qv::kPerspectivePane, perspectivePane(size), options);
    QOpenGLContext::currentContext()->functions()->glFinish();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

/// A first frame, which builds the buffers and programs.
inline void warmUp(qv::OffscreenRenderer &out, const qv::Scene &scene, QSize size, const qv::DrawOptions &options)
{
    if (out.isValid() && out.begin(size)) {
        finishedFrame(out, scene, size, options);
        out.end();
    }
}
