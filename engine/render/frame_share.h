#pragma once
// Part of a large frame drawn by another context beside the renderer that
// draws the rest. A software renderer shades and sets up every triangle on
// the thread that issued the draw, so a pane of a large house drawn alone
// keeps one processor busy and leaves the other partly idle; with the
// farther half of its opaque parts drawn on a second context, both work,
// and the two halves are laid together by depth (SceneRenderer::drawScene).

#include <cstddef>

namespace qv {

class Scene;
struct PaneView;
struct DrawOptions;

class FrameShare {
public:
    /// What the other context drew: its colour and each pixel's depth as
    /// its depth test took it (1 where nothing was drawn), textures of the
    /// share group of the renderer's context; 0 when nothing was drawn.
    struct Drawn {
        unsigned colour = 0;
        unsigned depth = 0;
    };

    virtual ~FrameShare() = default;

    /// Starts drawing the opaque parts of the pane's frame from the
    /// `firstBatch`-th on, in the order the renderer draws them
    /// (SceneRenderer::drawSceneShare); false when it cannot. The scene and
    /// the options stay as they are until finish() has returned.
    virtual bool start(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options,
                       std::size_t firstBatch) = 0;
    /// Waits until what start() began is drawn, and answers it.
    virtual Drawn finish() = 0;
};

} // namespace qv
