#include "pane_surface.h"

#include "qvi.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QOpenGLPaintDevice>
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
    // Moves without a button held matter too (cursors, the walk pointer).
    setMouseTracking(true);
    setAcceptDrops(true);
}

void PaneSurface::setDefaultFormat()
{
    QSurfaceFormat f;
    f.setVersion(3, 3);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    f.setSamples(4);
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
    QImage image = Qvi_RenderPaneImage(m_pane, w, h);
    if (image.isNull())
        return {};
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    if (!m_overlays.empty()) {
        QPainter painter(&image);
        paintOverlays(painter);
    }
    return image;
}

void PaneSurface::resizeGL(int, int) { m_resized = true; }

void PaneSurface::paintGL()
{
    m_painting = true;
    const bool byWindow = m_resized || !m_programPaint;
    m_programPaint = false;
    m_resized = false;
    if (byWindow)
        emit exposed(m_pane);

    const qreal dpr = devicePixelRatioF();
    const QSize pixels(int(std::lround(width() * dpr)), int(std::lround(height() * dpr)));
    Qvi_PaintPane(m_pane, pixels.width(), pixels.height());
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
