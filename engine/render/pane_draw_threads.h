#pragma once
// Several panes drawn at once, each in an OpenGL context of its own on a
// thread of its own. A software renderer sets up every triangle on the
// thread that issued the draw, so the four panes of a large house drawn one
// after another take four times one pane; drawn side by side they take
// about one. On a graphics card, which sets the triangles up itself, and for
// a small scene the panes are drawn in turn. A large scene's pane drawn
// alone has the farther half of its parts drawn on a helper (FrameShare).
//
// The scene is only read while they draw: the caller's renderer first makes
// everything drawing needs (SceneRenderer::prepareScene: the model buffers,
// the meshes and boxes the scene makes when first asked), and the helpers
// draw from that. The helpers' contexts share the caller's objects, so the
// model buffers are held once.

#include "offscreen_renderer.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace qv {

class Scene;
struct DrawOptions;

/// One pane to draw: its view (width and height the picture's) on the
/// renderer's framebuffer `canvas`.
struct PaneDrawRequest {
    int pane = 0;
    PaneView view;
    int canvas = 0;
};

class PaneDrawThreads {
public:
    /// Helpers draw with `samples` per pixel, as the caller's renderer does.
    explicit PaneDrawThreads(int samples);
    ~PaneDrawThreads();
    PaneDrawThreads(const PaneDrawThreads &) = delete;
    PaneDrawThreads &operator=(const PaneDrawThreads &) = delete;

    /// Draws requests[0] on `main` on this thread and each other request on
    /// a helper, all at once. The pictures in the requests' order, as
    /// OffscreenRenderer::image() gives them; a null picture where one could
    /// not be drawn. Main thread only; `main` must not be between begin()
    /// and end().
    std::vector<QImage> draw(OffscreenRenderer &main, const Scene &scene, const std::vector<PaneDrawRequest> &requests,
                             const DrawOptions &options);

    /// Helpers made so far (they are made when first needed).
    int helperCount() const { return int(m_helpers.size()); }

    /// The frame share of `main`'s large frames (SceneRenderer::setFrameShare),
    /// drawn on the first helper; draw() gives it to `main` for a pane drawn
    /// alone. Main thread only, as draw().
    FrameShare &frameShare(OffscreenRenderer &main);

private:
    class Helper;
    class Share;
    int m_samples = 0;
    std::vector<std::unique_ptr<Helper>> m_helpers;
    std::unique_ptr<Share> m_share;
};

} // namespace qv
