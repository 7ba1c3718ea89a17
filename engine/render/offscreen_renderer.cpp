/*
 * Draws panes into framebuffers of an OpenGL context of its own and reads them back as pictures. A
 * frame is begin(), the drawing, image() and end(); paint() runs all four, and render() does so on
 * canvas 0 with the view fitted to the wanted size. Between begin() and end() m_active is set and
 * the caller's context is remembered, to be made current again at the end. Canvases other than 0
 * also keep a copy of the drawn scene, so that a frame in which only overlays changed need not
 * draw it again. drawShare() stands apart: it opens and closes its own turn on the context and
 * answers textures instead of a picture.
 */
#include "offscreen_renderer.h"

#include "gl_driver_loading.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QThread>

#include <algorithm>

namespace qv {

PaneView fitPaneView(const PaneView &pv, QSize size)
{
    PaneView out = pv;
    out.width = std::max(0, size.width());
    out.height = std::max(0, size.height());
    // The larger ratio keeps all of the old pane in sight: from 800 x 600 at scale 10 to 400 x
    // 400, max(2, 1.5) = 2 gives scale 20, so the width still spans 8000 and the height 8000
    // instead of 6000.
    if (pv.width > 0 && pv.height > 0 && out.width > 0 && out.height > 0)
        out.scale = pv.scale * std::max(float(pv.width) / float(out.width), float(pv.height) / float(out.height));
    return out;
}

// One sample or fewer becomes 0, which means no multisampling and no resolve buffer. Each early
// return leaves its reason in m_error.
OffscreenRenderer::OffscreenRenderer(int samples, QOpenGLContext *shareWith)
    : m_samples(samples > 1 ? samples : 0)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) {
        m_error = QStringLiteral("off-screen drawing needs a QGuiApplication");
        return;
    }
    // Qt lets an off-screen surface be created only on the application's thread, as it may be a
    // hidden window.
    if (QThread::currentThread() != app->thread()) {
        m_error = QStringLiteral("off-screen drawing must start on the application's thread");
        return;
    }

    // A context made while the driver loads on its thread would load it a
    // second time beside it.
    waitForGlDriver();
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);

    m_context = std::make_unique<QOpenGLContext>();
    m_context->setFormat(format);
    m_context->setShareContext(shareWith);
    if (!m_context->create()) {
        m_error = QStringLiteral("no OpenGL context could be created");
        return;
    }
    const QSurfaceFormat got = m_context->format();
    // create() can succeed with less than was asked for, so the format obtained is what counts.
    if (m_context->isOpenGLES() || got.version() < qMakePair(3, 3)) {
        m_error = QStringLiteral("OpenGL 3.3 core is needed, the system offers %1.%2")
                      .arg(got.majorVersion())
                      .arg(got.minorVersion());
        return;
    }
    m_surface = std::make_unique<QOffscreenSurface>();
    m_surface->setFormat(got);
    m_surface->create();
    if (!m_surface->isValid()) {
        m_error = QStringLiteral("no off-screen surface could be created");
        return;
    }

    // end() below gives this context back, also when the renderer fails to initialise.
    m_previousContext = QOpenGLContext::currentContext();
    m_previousSurface = m_previousContext ? m_previousContext->surface() : nullptr;
    if (!m_context->makeCurrent(m_surface.get())) {
        m_error = QStringLiteral("the OpenGL context could not be made current");
        return;
    }
    m_active = true;
    m_valid = m_renderer.initialize();
    if (!m_valid)
        m_error = m_renderer.errorString();
    end();
}

OffscreenRenderer::~OffscreenRenderer()
{
    if (!m_context || !m_surface || !m_surface->isValid())
        return;
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    // OpenGL objects can be freed only with their context current. The canvases are therefore
    // cleared by hand here, not left to the members' own destruction, which comes after
    // doneCurrent().
    if (m_context->makeCurrent(m_surface.get())) {
        m_renderer.releaseResources();
        m_canvases.clear();
        m_context->doneCurrent();
    }
    if (previous && previous != m_context.get())
        previous->makeCurrent(previousSurface);
}

// A context cannot change threads while it is current, so the call does nothing between begin()
// and end().
void OffscreenRenderer::moveContextToThread(QThread *thread)
{
    if (m_context && !m_active)
        m_context->moveToThread(thread);
}

bool OffscreenRenderer::ensureFramebuffers(Framebuffers &f, QSize size)
{
    // Frames of an unchanged size reuse their buffers. Another size drops all three and the key,
    // since the scene copy would no longer match.
    if (f.draw && f.draw->size() == size)
        return true;
    f.draw.reset();
    f.resolve.reset();
    f.scene.reset();
    f.sceneKey = 0;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(m_samples);
    f.draw = std::make_unique<QOpenGLFramebufferObject>(size, format);
    // Multisampled pixels cannot be read directly; image() first resolves them into this
    // single-sample buffer.
    if (m_samples > 0)
        f.resolve = std::make_unique<QOpenGLFramebufferObject>(size);
    if (!f.draw->isValid() || (f.resolve && !f.resolve->isValid())) {
        m_error = QStringLiteral("no framebuffer of %1 x %2 pixels could be made").arg(size.width()).arg(size.height());
        // Dropped so that the next call tries again instead of finding a broken buffer of the
        // right size.
        f.draw.reset();
        f.resolve.reset();
        return false;
    }
    return true;
}

bool OffscreenRenderer::makeCurrent()
{
    // Without this return a second call would remember our own context as the caller's, and end()
    // could not restore the right one.
    if (m_active)
        return true;
    m_previousContext = QOpenGLContext::currentContext();
    m_previousSurface = m_previousContext ? m_previousContext->surface() : nullptr;
    if (!m_context->makeCurrent(m_surface.get())) {
        m_error = QStringLiteral("the OpenGL context could not be made current");
        return false;
    }
    m_active = true;
    return true;
}

// May be called again before end() to go on with another canvas; the caller's context stays
// remembered. A failure to make the buffers closes the frame.
bool OffscreenRenderer::begin(QSize size, int canvas)
{
    if (!m_valid || size.width() <= 0 || size.height() <= 0 || !makeCurrent())
        return false;
    if (m_current && m_current->draw)
        m_current->draw->release();
    m_current = &m_canvases[canvas];
    if (!ensureFramebuffers(*m_current, size)) {
        end();
        return false;
    }
    m_current->draw->bind();
    return true;
}

QImage OffscreenRenderer::image()
{
    if (!m_active || !m_current || !m_current->draw)
        return {};
    QOpenGLFramebufferObject *source = m_current->draw.get();
    if (m_current->resolve) {
        QOpenGLFramebufferObject::blitFramebuffer(m_current->resolve.get(), m_current->draw.get());
        source = m_current->resolve.get();
    }
    // Read straight into the picture's format, once: BGRA bytes are the
    // 0xAARRGGBB words of RGB32 (the frame's alpha stays 1), and the rows,
    // bottom first, are turned over in place.
    QImage image(source->size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    source->bind();
    QOpenGLFunctions *gl = m_context->functions();
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, image.width(), image.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image.bits());
    // Bound again so that drawing can go on in the same frame after a read.
    m_current->draw->bind();
    return std::move(image).mirrored();
}

// Harmless when no frame is open, so it can follow a failure.
void OffscreenRenderer::end()
{
    if (!m_active)
        return;
    if (m_current && m_current->draw)
        m_current->draw->release();
    m_current = nullptr;
    m_context->doneCurrent();
    m_active = false;
    if (m_previousContext && m_previousContext != m_context.get())
        m_previousContext->makeCurrent(m_previousSurface);
    m_previousContext = nullptr;
    m_previousSurface = nullptr;
}

QImage OffscreenRenderer::render(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options,
                                 QSize size)
{
    if (!m_valid) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("off-screen drawing is not available");
        return {};
    }
    // The fitted view carries the size, from which paint() makes the framebuffer.
    return paint(scene, pane, fitPaneView(pv, size), options, 0);
}

QImage OffscreenRenderer::paint(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options,
                                int canvas)
{
    if (!begin(QSize(pv.width, pv.height), canvas))
        return {};
    if (canvas == 0)
        m_renderer.draw(scene, pane, pv, options);
    else
        drawPane(scene, pane, pv, options);
    QImage out = image();
    end();
    return out;
}

FrameShare::Drawn OffscreenRenderer::drawShare(const Scene &scene, int pane, const PaneView &pv,
                                              const DrawOptions &options, std::size_t firstBatch)
{
    // Refused while a frame is open, because end() below would close that frame. makeCurrent()
    // comes last, so a refusal leaves the caller's context alone.
    if (!m_valid || m_active || !makeCurrent())
        return {};
    FrameShare::Drawn drawn;
    if (m_renderer.bindShareTarget(pv.width, pv.height)) {
        // Half of a pane drawn alone, in the pieces its other half takes.
        const int ownPieces = m_renderer.trianglesPerPiece();
        // A renderer that draws frames whole (0) keeps doing so; otherwise its own piece size is
        // put back after the share.
        if (ownPieces > 0)
            m_renderer.setTrianglesPerPiece(FramePieces::kSharedTrianglesPerPiece);
        m_renderer.drawSceneShare(scene, pane, pv, options, firstBatch);
        m_renderer.setTrianglesPerPiece(ownPieces);
        // Read by another context as soon as this returns.
        m_context->functions()->glFinish();
        m_context->functions()->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawn = m_renderer.shareTarget();
    }
    end();
    return drawn;
}

// With key 7 on two frames running, the first draws the scene and copies it, and the second copies
// it back and draws only the overlays. Key 0 never matches, so such a scene is drawn every time.
void OffscreenRenderer::drawPane(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options)
{
    if (!m_active || !m_current || !m_current->draw)
        return;
    Framebuffers &f = *m_current;
    const std::uint64_t key = m_renderer.sceneKey(scene, pane, pv, options);
    if (f.scene && key != 0 && key == f.sceneKey) {
        QOpenGLFramebufferObject::blitFramebuffer(f.draw.get(), f.scene.get());
    } else {
        m_renderer.drawScene(scene, pane, pv, options);
        // Cleared first, so that a copy that cannot be made leaves no key claiming it is there.
        f.sceneKey = 0;
        if (!f.scene) {
            QOpenGLFramebufferObjectFormat format;
            // The same sample count as the drawn buffer, which a copy between two multisampled
            // buffers requires.
            format.setSamples(m_samples);
            f.scene = std::make_unique<QOpenGLFramebufferObject>(f.draw->size(), format);
        }
        if (f.scene->isValid()) {
            QOpenGLFramebufferObject::blitFramebuffer(f.scene.get(), f.draw.get());
            f.sceneKey = key;
        }
    }
    // The overlays go on after the copy was taken, which keeps them out of it.
    f.draw->bind();
    m_renderer.drawOverlays(scene, pane, pv, options);
}

} // namespace qv
