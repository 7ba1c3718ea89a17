// Drawing of the panes: on the program's surfaces and off-screen.

#include "qvi.h"
#include "qvi_internal.h"

#include "render/offscreen_renderer.h"
#include "render/pane_draw_threads.h"
#include "render/scene_renderer.h"
#include "render/value_hash.h"

#include <QCoreApplication>

#include <cstring>
#include <map>
#include <memory>
#include <type_traits>

namespace {

/// The off-screen renderers by their samples per pixel: the panes' own
/// pictures and the written images may ask for different ones. Each shares
/// its objects with one made before it, so that they form one share group
/// and the model buffers are held once; they all go together.
std::map<int, std::unique_ptr<qv::OffscreenRenderer>> &offscreen()
{
    static std::map<int, std::unique_ptr<qv::OffscreenRenderer>> renderers;
    return renderers;
}

/// The helpers that draw panes beside the off-screen renderer of the same
/// samples, made when first wanted.
std::map<int, std::unique_ptr<qv::PaneDrawThreads>> &paneDrawThreads()
{
    static std::map<int, std::unique_ptr<qv::PaneDrawThreads>> threads;
    return threads;
}

/// The off-screen contexts must go before the application object does.
void releaseOffscreen()
{
    paneDrawThreads().clear();
    offscreen().clear();
}

/// The off-screen renderer of `samples` per pixel, made at its first use;
/// null (with a warning naming `caller`) when it cannot draw.
qv::OffscreenRenderer *offscreenRenderer(int samples, const char *caller)
{
    std::unique_ptr<qv::OffscreenRenderer> &r = offscreen()[samples > 1 ? samples : 0];
    if (!r) {
        QOpenGLContext *shareWith = nullptr;
        for (const auto &[count, other] : offscreen())
            if (other && other->isValid())
                shareWith = other->context();
        if (offscreen().size() == 1)
            qAddPostRoutine(releaseOffscreen);
        r = std::make_unique<qv::OffscreenRenderer>(samples, shareWith);
    }
    if (!r->isValid()) {
        qCWarning(lcQvi, "%s: %s", caller, qPrintable(r->errorString()));
        return nullptr;
    }
    return r.get();
}

/// The helpers that draw beside the off-screen renderer of `samples`, made at their first use.
qv::PaneDrawThreads &drawThreads(int samples)
{
    std::unique_ptr<qv::PaneDrawThreads> &threads = paneDrawThreads()[samples > 1 ? samples : 0];
    if (!threads)
        threads = std::make_unique<qv::PaneDrawThreads>(samples > 1 ? samples : 0);
    return *threads;
}

/// What the engine's switches and selection ask the renderer to draw.
qv::DrawOptions currentOptions()
{
    const qv::Engine &e = eng();
    qv::DrawOptions o;
    o.shading = e.shadingMode == 0 ? qv::Shading::Wireframe : qv::Shading::Smooth;
    o.textures = e.textureMode != 0 && e.shadingMode != 0;
    o.grid = (e.gridMode & 2) != 0;
    o.gridInterval = e.gridInterval;
    o.selectedPart = e.selection.part;
    o.selectedModel = e.selection.model;
    o.selectedShape = e.selection.shape;
    o.handles = e.selection.handlesShown;
    o.handleSwitches = e.selection.handles;
    o.currentLight = e.currentLight;
    o.cameraMark = e.cameraMode != 0;
    if (e.sensorDefineMode != 0)
        if (const qv::Part *level = scn().part(e.currentLevel)) {
            const qv::Mat4 world = scn().worldMatrix(e.currentLevel);
            for (const qv::Sensor &sensor : level->sensors)
                o.sensorBoxes.push_back(qv::transformed({sensor.minCorner(), sensor.maxCorner()}, world));
            o.selectedSensorBox = Qvi_GetSelectSensor();
        }
    o.panTilt = e.panTilt;
    o.panTurn = e.panTurn;
    const auto rgb = [](int c) {
        return qv::Rgb{float(c & 0xff) / 255, float((c >> 8) & 0xff) / 255, float((c >> 16) & 0xff) / 255};
    };
    o.orthoBackground = rgb(e.orthoBackColour);
    o.gridColour = rgb(e.gridColour);
    o.axisColour = rgb(e.axisColour);
    o.viewRange = e.viewRange;
    o.fog = e.fog;
    o.lightScales = e.lightScales;
    o.resolveTexture = [](const QString &name) { return qv::engine().resolveFile(name); };
    return o;
}

/// Pane `pane` as the screen draws it at `size` pixels: its view over the
/// surface's real size, the scale it was given kept.
qv::PaneView paneViewAt(int pane, QSize size)
{
    qv::PaneView pv = eng().paneView(pane);
    pv.width = size.width();
    pv.height = size.height();
    return pv;
}

/// The screen's framebuffer of pane `pane`: the panes' lie after the
/// written pictures' own (canvas 0).
int paneCanvas(int pane) { return 1 + pane; }

} // namespace

int Qvi_GetPaneDrawStamp(int pane, quint64 &stamp)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), -1);
    const qv::PaneView pv = eng().paneView(pane);
    const qv::DrawOptions o = currentOptions();
    qv::ValueHash h;
    h.add(scn().revision()).add(pane).add(pv.width).add(pv.height).add(pv.centre).add(pv.scale);
    h.add(int(o.shading)).add(o.textures).add(o.grid).add(o.gridInterval).add(o.groundGrid);
    h.add(o.selectedPart).add(o.selectedModel).add(o.selectedShape).add(o.handles);
    h.add(o.handleSwitches.move).add(o.handleSwitches.rotate).add(o.handleSwitches.size);
    h.add(o.currentLight).add(o.cameraMark);
    h.add(o.lightScales.ambient).add(o.lightScales.diffuse);
    // The perspective pane looks through the current view; the camera mode
    // shows it in the others.
    if (pane == qv::kPerspectivePane || o.cameraMark) {
        const qv::ViewRecord &v = scn().currentView;
        h.add(v.eye).add(v.direction).add(v.fieldOfView).add(v.tilt).add(v.distance);
    }
    if (pane == qv::kPerspectivePane) {
        h.add(o.panTilt).add(o.panTurn);
        h.add(o.viewRange.fixed).add(o.viewRange.nearMm).add(o.viewRange.farMm);
        h.add(o.fog.mode).add(o.fog.density).add(o.fog.expScale).add(o.fog.expFloor);
    }
    else
        h.add(eng().orthoBackColour).add(eng().gridColour).add(eng().axisColour);
    stamp = h.value();
    return 0;
}

int Qvi_InitDraw(qv::DrawTarget *target, int pane)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), -1);
    eng().drawTarget(pane) = target;
    return 0;
}

int Qvi_TerminateDraw()
{
    for (int i = 0; i < qv::kPaneCount; ++i)
        eng().drawTarget(i) = nullptr;
    releaseOffscreen();
    return 0;
}

int Qvi_Draw(int pane)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), 0);
    qv::settleActions();
    if (qv::DrawTarget *t = eng().drawTarget(pane))
        t->redraw();
    return qv::playingActionCount();
}

QImage Qvi_PaintPaneImage(int pane, int width, int height, int samples)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), QImage());
    QV_FAIL_IF(width <= 0 || height <= 0 || width > 16384 || height > 16384, QImage());
    QV_FAIL_IF(samples < 0 || samples > 16, QImage());
    qv::OffscreenRenderer *r = offscreenRenderer(samples, "Qvi_PaintPaneImage");
    if (!r)
        return {};
    const qv::PaneDrawRequest request{pane, paneViewAt(pane, QSize(width, height)), paneCanvas(pane)};
    std::vector<QImage> drawn = drawThreads(samples).draw(*r, scn(), {request}, currentOptions());
    eng().geometryWorker().release();
    return drawn.empty() ? QImage() : std::move(drawn.front());
}

int Qvi_PaintPaneImages(const QList<int> &panes, const QList<QSize> &sizes, int samples, QList<QImage> &images)
{
    images.clear();
    QV_FAIL_IF(panes.isEmpty() || panes.size() != sizes.size(), -1);
    QV_FAIL_IF(samples < 0 || samples > 16, -1);
    for (qsizetype i = 0; i < panes.size(); ++i) {
        QV_FAIL_IF(!qv::Engine::validPane(panes[i]), -1);
        QV_FAIL_IF(sizes[i].width() <= 0 || sizes[i].height() <= 0 || sizes[i].width() > 16384
                       || sizes[i].height() > 16384,
                   -1);
    }
    images.resize(panes.size());
    qv::OffscreenRenderer *r = offscreenRenderer(samples, "Qvi_PaintPaneImages");
    if (!r)
        return 0;
    std::vector<qv::PaneDrawRequest> requests;
    for (qsizetype i = 0; i < panes.size(); ++i)
        requests.push_back({panes[i], paneViewAt(panes[i], sizes[i]), paneCanvas(panes[i])});
    const std::vector<QImage> drawn = drawThreads(samples).draw(*r, scn(), requests, currentOptions());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        images[qsizetype(i)] = drawn[i];
    // The scene is on the screen: what picking needs is made now.
    eng().geometryWorker().release();
    return 0;
}

QImage Qvi_RenderPaneImage(int pane, int width, int height, int samples)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), QImage());
    QV_FAIL_IF(width <= 0 || height <= 0 || width > 16384 || height > 16384, QImage());
    QV_FAIL_IF(samples < 0 || samples > 16, QImage());
    qv::OffscreenRenderer *r = offscreenRenderer(samples, "Qvi_RenderPaneImage");
    if (!r)
        return {};
    qv::PaneView pv = eng().paneView(pane);
    if (pv.width <= 0 || pv.height <= 0) {
        pv.width = width;
        pv.height = height;
    }
    return r->render(scn(), pane, pv, currentOptions(), QSize(width, height));
}
