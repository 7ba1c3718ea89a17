#pragma once
// Drawing a pane into an image without a window: its own OpenGL 3.3 core
// context on an off-screen surface, and a framebuffer of the image's size.
// Needs a QGuiApplication and must be made on its thread, which uses it
// unless the context is handed to another (moveContextToThread).

#include "scene_renderer.h"

#include <QImage>
#include <QOpenGLContext>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QOffscreenSurface;
class QOpenGLFramebufferObject;
class QSurface;
class QThread;

namespace qv {

/// The pane view that shows what `pv` shows, at `size` pixels: the same
/// centre, with the scale stretched so that the whole of pv's area fits. A
/// view without a size keeps its scale.
PaneView fitPaneView(const PaneView &pv, QSize size);

class OffscreenRenderer {
public:
    /// `samples` > 1 draws multisampled and resolves before reading back.
    /// The context shares its objects with `shareWith` when one is given, so
    /// that renderers sharing draw from the same model buffers. Waits for
    /// the driver when it is being loaded (startGlDriverLoading).
    explicit OffscreenRenderer(int samples = 4, QOpenGLContext *shareWith = nullptr);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer &) = delete;
    OffscreenRenderer &operator=(const OffscreenRenderer &) = delete;

    /// False when no OpenGL 3.3 core context could be made; see errorString().
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    /// The pane drawn at `size` (see fitPaneView), top row first, as
    /// Format_RGB32; a null image when drawing is not possible.
    QImage render(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options, QSize size);
    /// The pane drawn at pv's own width and height on framebuffer `canvas`
    /// (see begin()), as image() gives it; a null image when drawing is not
    /// possible. Each canvas but 0 (the written pictures') keeps the scene
    /// it drew last (SceneRenderer::drawScene): while the renderer's
    /// sceneKey() is unchanged, only the overlays are drawn again over it.
    QImage paint(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options, int canvas);

    // Lower level, for drawing many frames without reading them back:
    // begin() makes the context current with a framebuffer of `size` bound,
    // renderer() draws into it, image() reads it back and end() releases the
    // context again (restoring whichever was current before). Each `canvas`
    // keeps framebuffers of its own, so that pictures of different sizes
    // drawn in turn (the panes on the screen) do not make them anew.
    bool begin(QSize size, int canvas = 0);
    SceneRenderer &renderer() { return m_renderer; }
    QOpenGLContext *context() const { return m_context.get(); }
    /// Hands the context to `thread`, whose calls then use it (begin() to
    /// end()); the surface stays with the application's thread, which must
    /// destroy the renderer after the context is handed back. Called on the
    /// thread that holds the context now, between end() and begin().
    void moveContextToThread(QThread *thread);
    QImage image();
    void end();
    /// Draws the pane on the canvas bound by begin(), at pv's width and
    /// height, as paint() does: over the canvas's kept scene when its key is
    /// unchanged.
    void drawPane(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options);
    /// Draws, as a frame share of another renderer of the share group, the
    /// opaque parts of the pane's frame from the `firstBatch`-th on
    /// (SceneRenderer::drawSceneShare), and waits until they are drawn. What
    /// it drew, or nothing when it could not. Not between begin() and end().
    FrameShare::Drawn drawShare(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options,
                                std::size_t firstBatch);

private:
    bool makeCurrent();
    struct Framebuffers {
        std::unique_ptr<QOpenGLFramebufferObject> draw;    ///< multisampled when samples > 1
        std::unique_ptr<QOpenGLFramebufferObject> resolve; ///< plain, when multisampling
        /// The scene as drawn last, under no overlays: as `draw`, made when first kept.
        std::unique_ptr<QOpenGLFramebufferObject> scene;
        std::uint64_t sceneKey = 0; ///< SceneRenderer::sceneKey() of `scene`, 0 none
    };
    bool ensureFramebuffers(Framebuffers &f, QSize size);

    int m_samples = 0;
    bool m_valid = false;
    bool m_active = false;
    QString m_error;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::map<int, Framebuffers> m_canvases;
    Framebuffers *m_current = nullptr; ///< the canvas bound between begin() and end()
    SceneRenderer m_renderer;
    QOpenGLContext *m_previousContext = nullptr;
    QSurface *m_previousSurface = nullptr;
};

} // namespace qv
