#include "pane_surface.h"

#include "panes/pane_keys.h"
#include "panes/pane_samples.h"

#include "qvi.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLTextureBlitter>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace sora {

int PaneInput::buttonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= LeftButton;
    if (buttons & Qt::RightButton)
        bits |= RightButton;
    if (buttons & Qt::MiddleButton)
        bits |= MiddleButton;
    return bits;
}

int PaneInput::shiftBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= ShiftKey;
    if (modifiers & Qt::ControlModifier)
        bits |= CtrlKey;
    if (modifiers & Qt::AltModifier)
        bits |= AltKey;
    return bits;
}

PaneSurface::PaneSurface(int pane, QWidget *parent)
    : QOpenGLWidget(parent)
    , m_pane(pane)
{
    setMinimumSize(40, 40);
    QSurfaceFormat f = format();
    f.setSamples(paneSampleCount());
    setFormat(f);
    // Moves without a button held matter too (cursors, the walk pointer).
    setMouseTracking(true);
    setAcceptDrops(true);
    // A click gives the pane the focus, and with it the pane's own keys.
    setFocusPolicy(Qt::ClickFocus);
}

PaneSurface::~PaneSurface()
{
    // The kept picture lives in this surface's context: it goes while that
    // context is current, before the widget takes the context down.
    if (QOpenGLContext *ctx = context())
        disconnect(ctx, nullptr, this, nullptr);
    makeCurrent();
    dropKeptPicture();
    doneCurrent();
}

void PaneSurface::setDefaultFormat()
{
    QSurfaceFormat f;
    f.setVersion(3, 3);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    // The window only puts the panes' pictures together: each pane chooses
    // its own samples (paneSampleCount).
    f.setSamples(0);
    QSurfaceFormat::setDefaultFormat(f);
    // The panes and the engine's off-screen pictures draw from one set of
    // buffers: every context shares with the application's shared one.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void PaneSurface::redraw()
{
    if (m_painting)
        return;
    m_programPaint = true;
    m_sceneDue = true;
    update();
}

void PaneSurface::repaintOverlays()
{
    if (m_painting)
        return;
    m_programPaint = true;
    update();
}

int PaneSurface::addOverlayPainter(OverlayPainter painter, int order)
{
    const int id = m_nextOverlayId++;
    // After every overlay of the same or a lower order.
    const auto at = std::upper_bound(m_overlays.begin(), m_overlays.end(), order,
                                     [](int o, const Overlay &overlay) { return o < overlay.order; });
    m_overlays.insert(at, Overlay{id, order, std::move(painter)});
    return id;
}

void PaneSurface::removeOverlayPainter(int id)
{
    std::erase_if(m_overlays, [id](const Overlay &overlay) { return overlay.id == id; });
}

void PaneSurface::paintOverlays(QPainter &painter) const
{
    // A painter may add or remove overlays while it runs: walk a copy.
    const std::vector<Overlay> overlays = m_overlays;
    for (const Overlay &overlay : overlays) {
        if (!overlay.paint)
            continue;
        painter.save();
        overlay.paint(painter, m_pane);
        painter.restore();
    }
}

QImage PaneSurface::renderPicture()
{
    const qreal dpr = devicePixelRatioF();
    const int w = int(std::lround(width() * dpr));
    const int h = int(std::lround(height() * dpr));
    if (w <= 0 || h <= 0)
        return {};
    QImage image = Qvi_RenderPaneImage(m_pane, w, h, paneSampleCount());
    if (image.isNull())
        return {};
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    if (!m_overlays.empty()) {
        QPainter painter(&image);
        const std::vector<Overlay> overlays = m_overlays;
        for (const Overlay &overlay : overlays) {
            if (!overlay.paint || OverlayOrder::screenOnly(overlay.order))
                continue;
            painter.save();
            overlay.paint(painter, m_pane);
            painter.restore();
        }
    }
    return image;
}

void PaneSurface::initializeGL()
{
    // A new context (the surface moved to another window): what was kept
    // in the old one goes with it, while it is still current.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        dropKeptPicture();
        doneCurrent();
    }, Qt::DirectConnection);
}

void PaneSurface::resizeGL(int, int) { m_resized = true; }

void PaneSurface::paintGL()
{
    m_painting = true;
    const bool byWindow = m_resized || !m_programPaint;
    const bool overlaysOnly = !byWindow && !m_sceneDue;
    m_programPaint = false;
    m_resized = false;
    m_sceneDue = false;
    if (byWindow)
        emit exposed(m_pane);

    const qreal dpr = devicePixelRatioF();
    const QSize pixels(int(std::lround(width() * dpr)), int(std::lround(height() * dpr)));
    paintScene(pixels, overlaysOnly);
    if (!m_overlays.empty()) {
        // Straight into the pane's framebuffer: a painter on the widget
        // itself would be redirected away from it while the window is grabbed.
        QOpenGLPaintDevice device(pixels);
        device.setDevicePixelRatio(dpr);
        QPainter painter(&device);
        paintOverlays(painter);
    }
    m_painting = false;
}

void PaneSurface::paintScene(QSize pixels, bool overlaysOnly)
{
    if (keepsScenePicture() && overlaysOnly && keptPictureGood(pixels)) {
        putKeptPictureBack(pixels);
        return;
    }
    Qvi_PaintPane(m_pane, pixels.width(), pixels.height());
    ++m_sceneRenders;
    if (keepsScenePicture())
        keepPicture(pixels);
}

bool PaneSurface::keptPictureGood(QSize pixels) const
{
    quint64 stamp = 0;
    return m_kept && m_kept->size() == pixels && Qvi_GetPaneDrawStamp(m_pane, stamp) == 0 && stamp == m_keptStamp;
}

void PaneSurface::keepPicture(QSize pixels)
{
    QOpenGLContext *ctx = context();
    if (!ctx || pixels.isEmpty() || Qvi_GetPaneDrawStamp(m_pane, m_keptStamp) != 0) {
        dropKeptPicture();
        return;
    }
    if (!m_kept || m_kept->size() != pixels)
        m_kept = std::make_unique<QOpenGLFramebufferObject>(pixels);
    if (!m_kept->isValid()) {
        dropKeptPicture();
        return;
    }
    // The pane's own framebuffer may be multisampled: the blit resolves it.
    QOpenGLExtraFunctions *f = ctx->extraFunctions();
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebufferObject());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_kept->handle());
    f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(), pixels.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
}

void PaneSurface::putKeptPictureBack(QSize pixels)
{
    QOpenGLExtraFunctions *f = context()->extraFunctions();
    if (!m_blitter) {
        m_blitter = std::make_unique<QOpenGLTextureBlitter>();
        if (!m_blitter->create()) {
            m_blitter.reset();
            Qvi_PaintPane(m_pane, pixels.width(), pixels.height());
            ++m_sceneRenders;
            return;
        }
    }
    f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    f->glViewport(0, 0, pixels.width(), pixels.height());
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_BLEND);
    f->glDisable(GL_SCISSOR_TEST);
    m_blitter->bind();
    const QRect area(QPoint(0, 0), pixels);
    m_blitter->blit(m_kept->texture(), QOpenGLTextureBlitter::targetTransform(QRectF(area), area),
                    QOpenGLTextureBlitter::OriginBottomLeft);
    m_blitter->release();
}

void PaneSurface::dropKeptPicture()
{
    m_kept.reset();
    m_blitter.reset();
    m_keptStamp = 0;
}

void PaneSurface::emitMouse(void (PaneSurface::*signal)(int, int, int, float, float), QMouseEvent *event,
                            Qt::MouseButtons buttons)
{
    const QPointF p = event->position();
    emit(this->*signal)(m_pane, PaneInput::buttonBits(buttons), PaneInput::shiftBits(event->modifiers()),
                        float(p.x()), float(p.y()));
    event->accept();
}

void PaneSurface::mousePressEvent(QMouseEvent *event)
{
    emitMouse(&PaneSurface::mousePressed, event, event->button());
}

void PaneSurface::mouseMoveEvent(QMouseEvent *event)
{
    emitMouse(&PaneSurface::mouseMoved, event, event->buttons());
}

void PaneSurface::mouseReleaseEvent(QMouseEvent *event)
{
    emitMouse(&PaneSurface::mouseReleased, event, event->button());
}

void PaneSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    emitMouse(&PaneSurface::doubleClicked, event, event->button());
}

void PaneSurface::wheelEvent(QWheelEvent *event)
{
    const QPointF p = event->position();
    emit wheelTurned(m_pane, event->angleDelta(), PaneInput::shiftBits(event->modifiers()), float(p.x()),
                     float(p.y()));
    event->accept();
}

void PaneSurface::keyPressEvent(QKeyEvent *event)
{
    const int keyCode = WindowsKeyCode(event->key(), event->modifiers());
    if (keyCode == 0) {
        event->ignore();
        return;
    }
    emit keyPressed(m_pane, keyCode, KeyShiftBits(event->modifiers()));
    event->accept();
}

PaneDropEvent PaneSurface::dropEventOf(const QDropEvent &event) const
{
    PaneDropEvent drop;
    drop.pane = m_pane;
    drop.mimeData = event.mimeData();
    drop.x = float(event.position().x());
    drop.y = float(event.position().y());
    drop.shift = PaneInput::shiftBits(event.modifiers());
    drop.possibleActions = event.possibleActions();
    drop.action = event.proposedAction();
    return drop;
}

void PaneSurface::answer(QDropEvent &event, const PaneDropEvent &pane)
{
    if (!pane.accepted) {
        event.ignore();
        return;
    }
    if (pane.action == event.proposedAction() || !(event.possibleActions() & pane.action)) {
        event.acceptProposedAction();
    } else {
        event.setDropAction(pane.action);
        event.accept();
    }
}

void PaneSurface::dragEnterEvent(QDragEnterEvent *event)
{
    PaneDropEvent drop = dropEventOf(*event);
    emit dragEntered(drop);
    answer(*event, drop);
}

void PaneSurface::dragMoveEvent(QDragMoveEvent *event)
{
    PaneDropEvent drop = dropEventOf(*event);
    emit dragMoved(drop);
    answer(*event, drop);
}

void PaneSurface::dragLeaveEvent(QDragLeaveEvent *event)
{
    emit dragLeft(m_pane);
    event->accept();
}

void PaneSurface::dropEvent(QDropEvent *event)
{
    PaneDropEvent drop = dropEventOf(*event);
    emit dropped(drop);
    answer(*event, drop);
}

} // namespace sora
