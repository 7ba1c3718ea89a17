/*
 * Shows one pane of the scene as a widget: it gets a picture from the engine, keeps it, paints the
 * overlays over it, and passes input on as signals. redraw and repaintOverlays only set flags and
 * schedule a paint; paintEvent reads them, together with the resize flag, to decide whether
 * paintScene may use the kept picture again. That picture counts only while its size and the
 * engine's draw stamp still match. When a new one is needed, sibling panes that are also due are
 * drawn in the same engine call and find their pictures ready in their own paint.
 */
#include "pane_surface.h"

#include "panes/pane_keys.h"
#include "panes/pane_samples.h"
#include "render/gl_driver_loading.h"

#include "qvi.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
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
    : QWidget(parent)
    , m_pane(pane)
{
    setMinimumSize(40, 40);
    // Every paint covers the whole pane with the scene.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held matter too (cursors, the walk pointer).
    setMouseTracking(true);
    setAcceptDrops(true);
    // A click gives the pane the focus, and with it the pane's own keys.
    setFocusPolicy(Qt::ClickFocus);
}

PaneSurface::~PaneSurface() = default;

// A call made while this pane is painting is dropped, not put off; otherwise an overlay or an
// exposed handler that asks for a redraw would keep the pane painting without end.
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
    // m_sceneDue is left as it is, so a redraw still waiting for the same paint keeps its claim to
    // a new scene.
    m_programPaint = true;
    update();
}

// Orders 10, 20, 30 with a new 20 become 10, 20, new 20, 30, so equal orders paint in the order
// they were added. Ids only count up here, so a removed overlay's id is not handed out again.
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
        // Saving around each overlay keeps its pen, font or transform from leaking into the next
        // one.
        painter.save();
        overlay.paint(painter, m_pane);
        painter.restore();
    }
}

// Asks the engine for a separate picture and leaves m_scene and its stamp alone. Unlike
// shownPicture it skips the overlays meant for the screen only. An empty pane or a failed
// rendering gives a null image.
QImage PaneSurface::renderPicture()
{
    const QSize pixels = pixelSize();
    if (pixels.isEmpty())
        return {};
    QImage image = Qvi_RenderPaneImage(m_pane, pixels.width(), pixels.height(), paneSampleCount());
    if (image.isNull())
        return {};
    // QPainter cannot paint on every image format, indexed ones for instance; these two it can.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Lets overlays use widget coordinates: at ratio 1.5 a picture 600 pixels wide is painted on
    // as 400 units.
    image.setDevicePixelRatio(devicePixelRatioF());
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

QImage PaneSurface::shownPicture() const
{
    if (m_scene.isNull())
        return {};
    // The overlays go onto a copy, since m_scene must stay bare for later paints to reuse.
    QImage shown = m_scene.copy();
    QPainter painter(&shown);
    paintOverlays(painter);
    return shown;
}

void PaneSurface::resizeEvent(QResizeEvent *event)
{
    m_resized = true;
    QWidget::resizeEvent(event);
}

void PaneSurface::paintEvent(QPaintEvent *)
{
    m_painting = true;
    // A paint counts as the window's when the pane was resized or when neither redraw nor
    // repaintOverlays asked for it. Only a paint asked for by repaintOverlays alone gets
    // overlaysOnly.
    const bool byWindow = m_resized || !m_programPaint;
    const bool overlaysOnly = !byWindow && !m_sceneDue;
    m_programPaint = false;
    m_resized = false;
    m_sceneDue = false;
    // A handler that calls redraw here is ignored because m_painting is set, but nothing is lost:
    // overlaysOnly is false in this case.
    if (byWindow)
        emit exposed(m_pane);

    QPainter painter(this);
    if (!qv::glDriverReady()) {
        // The program has just started and the OpenGL driver is still
        // loading: the background now, the scene once the driver is there.
        painter.fillRect(rect(), backgroundColour());
        // Several paints may come before the driver is ready; the flag keeps it to one waiting
        // callback.
        if (!m_awaitingDriver) {
            m_awaitingDriver = true;
            // The pane may be destroyed before the driver is loaded, so the callback holds a
            // QPointer and checks it.
            qv::afterGlDriverLoaded([self = QPointer<PaneSurface>(this)] {
                if (!self)
                    return;
                self->m_awaitingDriver = false;
                self->redraw();
            });
        }
    } else {
        paintScene(pixelSize(), overlaysOnly);
        if (m_scene.isNull())
            painter.fillRect(rect(), backgroundColour());
        else
            painter.drawImage(QPointF(0, 0), m_scene);
    }
    paintOverlays(painter);
    // The painter is ended and m_painting cleared before the signal, so a slot of painted may call
    // redraw and have it count.
    painter.end();
    m_painting = false;
    emit painted(m_pane);
}

QColor PaneSurface::backgroundColour() const
{
    int bgr = 0;
    if (Qvi_GetBackColor(m_pane, bgr) != 0)
        return Qt::black;
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

// Rounds to the nearest pixel: 333 units at ratio 1.5 make 499.5, so 500. Drawing and
// keptPictureGood must share this rounding, or the kept picture would never match.
QSize PaneSurface::pixelSize() const
{
    const qreal dpr = devicePixelRatioF();
    return QSize(int(std::lround(width() * dpr)), int(std::lround(height() * dpr)));
}

void PaneSurface::paintScene(QSize pixels, bool overlaysOnly)
{
    // A sibling's paint has already drawn this pane. The flag is used up by one paint, and a
    // picture whose size or stamp no longer fits is drawn again below.
    if (m_drawnAhead) {
        m_drawnAhead = false;
        if (keptPictureGood(pixels))
            return;
    }
    if (keepsScenePicture() && overlaysOnly && keptPictureGood(pixels))
        return;
    // The other panes this paint of the window draws too are drawn with this
    // one, side by side.
    std::vector<PaneSurface *> panes{this};
    // Joins only visible siblings with an area that await a new scene, are not painting and have
    // no picture ready. Their own flags stay set, for their own paintEvent to clear.
    if (QWidget *area = parentWidget())
        for (PaneSurface *other : area->findChildren<PaneSurface *>(Qt::FindDirectChildrenOnly))
            if (other != this && (other->m_sceneDue || other->m_resized) && !other->m_painting && !other->m_drawnAhead
                && other->isVisible() && !other->pixelSize().isEmpty())
                panes.push_back(other);
    if (panes.size() == 1) {
        takePicture(Qvi_PaintPaneImage(m_pane, pixels.width(), pixels.height(), paneSampleCount()));
        return;
    }
    QList<int> indices;
    QList<QSize> sizes;
    for (PaneSurface *pane : panes) {
        indices.push_back(pane->m_pane);
        sizes.push_back(pane == this ? pixels : pane->pixelSize());
    }
    QList<QImage> images;
    Qvi_PaintPaneImages(indices, sizes, paneSampleCount(), images);
    // Fills up with null images if fewer came back, so the indexing below stays in range; a pane
    // with a null image shows its background.
    images.resize(indices.size());
    takePicture(images[0]);
    for (std::size_t i = 1; i < panes.size(); ++i) {
        PaneSurface &other = *panes[i];
        other.takePicture(images[qsizetype(i)]);
        // Shown by its own paint, which follows in this paint of the window;
        // a later paint draws anew.
        other.m_drawnAhead = other.m_keptGood;
        // Runs once control is back in the event loop, so the flag cannot linger if the sibling's
        // paint did not come. The sibling as context object cancels the call if it is destroyed
        // first.
        if (other.m_drawnAhead)
            QTimer::singleShot(0, &other, [pane = &other] { pane->m_drawnAhead = false; });
    }
}

void PaneSurface::takePicture(QImage picture)
{
    m_scene = std::move(picture);
    m_scene.setDevicePixelRatio(devicePixelRatioF());
    ++m_sceneRenders;
    // The stamp is read after drawing, to belong to the state in the picture. With a null picture
    // or no stamp, m_keptGood is false and the next paint draws anew.
    m_keptGood = !m_scene.isNull() && Qvi_GetPaneDrawStamp(m_pane, m_keptStamp) == 0;
}

bool PaneSurface::keptPictureGood(QSize pixels) const
{
    quint64 stamp = 0;
    return m_keptGood && m_scene.size() == pixels && Qvi_GetPaneDrawStamp(m_pane, stamp) == 0
           && stamp == m_keptStamp;
}

// Positions are widget units, not device pixels. Press, release and double click pass the one
// button that changed; moves pass all buttons held. On release that matters, as buttons() no
// longer contains the released button.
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

// Qt sends this in place of the second press, so a double click emits mousePressed once but
// mouseReleased twice.
void PaneSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    emitMouse(&PaneSurface::doubleClicked, event, event->button());
}

void PaneSurface::wheelEvent(QWheelEvent *event)
{
    const QPointF p = event->position();
    // The angle goes on unscaled, in Qt's eighths of a degree: 120 is one notch of a common wheel.
    emit wheelTurned(m_pane, event->angleDelta(), PaneInput::shiftBits(event->modifiers()), float(p.x()),
                     float(p.y()));
    event->accept();
}

void PaneSurface::keyPressEvent(QKeyEvent *event)
{
    const int keyCode = WindowsKeyCode(event->key(), event->modifiers());
    if (keyCode == 0) {
        // An ignored key travels on to the parent widget, so keys without a code here can still be
        // handled there.
        event->ignore();
        return;
    }
    emit keyPressed(m_pane, keyCode, KeyShiftBits(event->modifiers()));
    event->accept();
}

// mimeData stays the property of the drag, so the pointer must not be kept beyond the event.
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
    // If the source allows copy and move and proposes move, a pane that chose copy gets copy
    // through setDropAction. An action the source does not allow falls back to the proposed one.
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
    // The answer is read as soon as the signal returns, so a slot has to decide during the call; a
    // queued one would come too late.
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
