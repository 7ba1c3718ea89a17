#pragma once
// The on-screen surface of one drawing pane. The engine draws the scene into
// an image (Qvi_PaintPaneImage) whenever Qvi_Draw asks for the pane; the
// widget shows that image, and then the overlay painters (pane captions,
// axis indicator, rubber bands, markers, measuring line ...) paint over it
// with QPainter, in their order. The pane's mouse and drop events go out as
// signals with the pane index and pane pixels; what they mean is decided by
// whoever listens.
//
// The panes draw through the engine's off-screen contexts rather than each
// through a widget context of its own: the window stays a plain window, it
// opens without waiting for OpenGL, and the model buffers are held once.
//
// The panes that one paint of the window draws are drawn together
// (Qvi_PaintPaneImages, side by side for a large scene): the first to paint
// draws the others' scenes too, and each of them shows its picture at its
// own paint.
//
// An orthographic pane keeps the picture of the scene it drew last: a paint
// that only its overlays need (repaintOverlays) shows that picture again
// instead of drawing the scene again, as long as the engine says the scene,
// the pane's view and its size are as they were.

#include "engine.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QMimeData;
class QPainter;

namespace sora {

/// Paints one overlay over pane `pane`, after the scene. The painter is set
/// up in pane pixels (origin top left, y down) and must be left as found.
using OverlayPainter = std::function<void(QPainter &painter, int pane)>;

/// Where an overlay goes among the others: lower orders paint first (and
/// lie underneath); overlays of one order paint in the order they were added.
namespace OverlayOrder {
inline constexpr int Labels = 0;            ///< caption and axis indicator
inline constexpr int ViewpointMarkers = 10; ///< the perspective eye in the orthographic panes
inline constexpr int Paths = 20;            ///< sweep route, walk paths
inline constexpr int PlacementMarker = 30;  ///< marker of the selection's placement
inline constexpr int RubberBands = 40;      ///< zoom and creation bands
inline constexpr int MeasureLine = 50;      ///< the measuring rubber line
/// True for the overlays that belong to the screen alone: pictures made for
/// output (renderPicture) leave them out.
constexpr bool screenOnly(int order) { return order == ViewpointMarkers; }
} // namespace OverlayOrder

/// Mouse buttons and shift bits in the signals: button 1 left, 2 right,
/// 4 middle; shift bit 1 Shift, 2 Ctrl, 4 Alt.
namespace PaneInput {
inline constexpr int LeftButton = 1, RightButton = 2, MiddleButton = 4;
inline constexpr int ShiftKey = 1, CtrlKey = 2, AltKey = 4;
/// The button bits of Qt buttons.
int buttonBits(Qt::MouseButtons buttons);
/// The shift bits of Qt modifiers.
int shiftBits(Qt::KeyboardModifiers modifiers);
} // namespace PaneInput

/// A drag over a pane or a drop onto it. A listener that refuses it sets
/// `accepted` to false (it starts true); `action` is what a drop does
/// (it starts as the proposed action).
struct PaneDropEvent {
    int pane = 0;
    const QMimeData *mimeData = nullptr;
    float x = 0, y = 0; ///< pane pixels
    int shift = 0;      ///< PaneInput shift bits
    Qt::DropActions possibleActions;
    Qt::DropAction action = Qt::CopyAction;
    bool accepted = true;
};

class PaneSurface : public QWidget, public qv::DrawTarget {
    Q_OBJECT
public:
    explicit PaneSurface(int pane, QWidget *parent = nullptr);
    ~PaneSurface() override;
    int pane() const { return m_pane; }

    /// The engine asks for the pane to be drawn (Qvi_Draw): the scene and the
    /// overlays are painted at the next paint. Does nothing while the pane
    /// is painting, since that paint draws the scene anyway.
    void redraw() override;
    /// Paints the pane again because only an overlay changed; unlike a paint
    /// asked for by the window, this is no exposed() paint. An orthographic
    /// pane puts its kept scene picture back under the overlays when the
    /// engine's stamp of the pane (Qvi_GetPaneDrawStamp) and the size are
    /// unchanged; otherwise, and for the perspective pane, the scene is drawn.
    void repaintOverlays();

    /// True for the panes that keep a picture of their scene (0, 1 and 2).
    bool keepsScenePicture() const { return m_pane >= 0 && m_pane < 3; }
    /// How many times the engine has drawn the scene into this surface.
    int sceneRenderCount() const { return m_sceneRenders; }
    /// The engine's stamp of the pane (Qvi_GetPaneDrawStamp) when its scene
    /// picture was drawn; nothing before its first picture. A paint that
    /// ends with it equal to the engine's stamp now has shown the scene as
    /// it is now.
    std::optional<quint64> pictureStamp() const
    {
        return m_keptGood ? std::optional<quint64>(m_keptStamp) : std::nullopt;
    }

    /// Adds an overlay painter at `order` (OverlayOrder); the id it returns
    /// removes it again. The painter runs at every paint of this pane and in
    /// renderPicture().
    int addOverlayPainter(OverlayPainter painter, int order = OverlayOrder::Labels);
    /// Removes the painter added under `id`; an unknown id does nothing.
    void removeOverlayPainter(int id);
    /// Runs the overlay painters on `painter` in their order.
    void paintOverlays(QPainter &painter) const;

    /// True once the engine has drawn the scene into the pane; false while
    /// no OpenGL 3.3 context can be had.
    bool hasPicture() const { return !m_scene.isNull(); }
    /// What the pane shows now: the scene it drew last with every overlay
    /// painted over it; a null image before its first paint.
    QImage shownPicture() const;

    /// The pane's picture as it is shown, overlays included (except those of
    /// the screen alone, OverlayOrder::screenOnly), drawn off-screen by the
    /// engine at the pane's size; a null image when the pane has no size or
    /// nothing can be drawn.
    QImage renderPicture();

signals:
    /// The window asked the pane to paint itself (shown, resized, uncovered),
    /// as against a paint the program asked for with redraw(). Sent from
    /// within the paint, before the scene is drawn.
    void exposed(int pane);
    /// A paint has ended: the scene and the overlays are in the window.
    void painted(int pane);

    // Mouse events; x, y in pane pixels, button and shift as in PaneInput.
    // For a move `button` is the set of held buttons. A double click sends
    // doubleClicked() in place of its second press (then its release).
    void mousePressed(int pane, int button, int shift, float x, float y);
    void mouseMoved(int pane, int button, int shift, float x, float y);
    void mouseReleased(int pane, int button, int shift, float x, float y);
    void doubleClicked(int pane, int button, int shift, float x, float y);
    /// The wheel turned; `angleDelta` in eighths of a degree as Qt gives it
    /// (120 a notch; y for the usual wheel, x for a tilting one).
    void wheelTurned(int pane, QPoint angleDelta, int shift, float x, float y);
    /// A key went down while the pane has the focus (a click gives it the
    /// focus): its Windows key code and shift bits (see panes/pane_keys.h).
    void keyPressed(int pane, int keyCode, int shift);

    // Drags from other widgets and programs; a listener may refuse them.
    void dragEntered(sora::PaneDropEvent &event);
    void dragMoved(sora::PaneDropEvent &event);
    void dragLeft(int pane);
    void dropped(sora::PaneDropEvent &event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Overlay {
        int id;
        int order;
        OverlayPainter paint;
    };
    void emitMouse(void (PaneSurface::*signal)(int, int, int, float, float), QMouseEvent *event,
                   Qt::MouseButtons buttons);
    /// Draws the scene into m_scene unless `overlaysOnly` and the kept
    /// picture is still good.
    void paintScene(QSize pixels, bool overlaysOnly);
    /// Keeps `picture` as the scene drawn now.
    void takePicture(QImage picture);
    /// The pane's size in device pixels.
    QSize pixelSize() const;
    bool keptPictureGood(QSize pixels) const;
    /// The pane's background colour as the engine has it.
    QColor backgroundColour() const;
    PaneDropEvent dropEventOf(const QDropEvent &event) const;
    /// Accepts or refuses a Qt drop event as the listeners decided.
    static void answer(QDropEvent &event, const PaneDropEvent &pane);

    int m_pane;
    std::vector<Overlay> m_overlays;
    int m_nextOverlayId = 1;
    bool m_painting = false;
    bool m_programPaint = false; ///< the pending paint was asked for by redraw()
    bool m_resized = false;      ///< the pending paint follows a resize
    bool m_sceneDue = true;      ///< a paint must draw the scene (not only the overlays)
    bool m_awaitingDriver = false; ///< a redraw waits for the OpenGL driver to load
    int m_sceneRenders = 0;
    QImage m_scene;            ///< the scene as drawn last, in device pixels
    bool m_keptGood = false;   ///< m_keptStamp is the engine's stamp of m_scene
    quint64 m_keptStamp = 0;
    bool m_drawnAhead = false; ///< another pane's paint drew m_scene for the paint that follows
};

} // namespace sora
