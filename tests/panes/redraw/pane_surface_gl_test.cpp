// Pane surfaces drawing under OpenGL: the overlays lie over the engine's
// scene on the screen and in captured pictures, the window's paints are told
// apart from the program's, and the drawing panes put the captions on.

#include "drawing_panes_fixture.h"

#include "core/start/program_context.h"
#include "engine.h"
#include "panes/drawing_panes.h"
#include "panes/pane_samples.h"
#include "panes/pane_surface.h"
#include "qvi.h"
#include "render/gl_driver_loading.h"
#include "scene/scene.h"

#include <QApplication>
#include <QPainter>
#include <QThread>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace sora {
namespace {

const QColor OverlayGreen(0, 255, 0);
const QRect OverlaySpot(10, 10, 20, 20);

bool isGreen(QRgb c) { return qGreen(c) > 220 && qRed(c) < 40 && qBlue(c) < 40; }
bool isDark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

/// The pixel of logical point `p` in a picture of the surface.
QRgb pixelAt(const QImage &image, QPoint p)
{
    const qreal dpr = image.devicePixelRatio();
    return image.pixel(int(p.x() * dpr), int(p.y() * dpr));
}

/// How long settle() waits at most. Under ThreadSanitizer the engine's own
/// code runs many times slower: a large scene's first paint, which makes its
/// buffers and checks its solids while the geometry worker builds its
/// picking trees, takes tens of seconds there.
#if defined(__SANITIZE_THREAD__)
constexpr int kSettleLimitMs = 180000;
#else
constexpr int kSettleLimitMs = 10000;
#endif

/// Returns once every paint asked for until now has been made: a queued
/// call lets a running paint finish, then an event posted at the low
/// priority of Qt's update requests comes back behind any update request
/// posted before it. False when it never comes back.
bool settle()
{
    struct Sentinel : QObject {
        bool arrived = false;
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            arrived = true;
            return true;
        }
    } sentinel;
    QMetaObject::invokeMethod(
        &sentinel,
        [&sentinel] { QCoreApplication::postEvent(&sentinel, new QEvent(QEvent::User), Qt::LowEventPriority); },
        Qt::QueuedConnection);
    return QTest::qWaitFor([&sentinel] { return sentinel.arrived; }, kSettleLimitMs);
}

class SurfaceGl : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        surface = std::make_unique<PaneSurface>(2);
        surface->resize(200, 150);
        Qvi_InitDraw(surface.get(), 2);
        Qvi_SetClippingVolume(0, 0, 0, 0, 200, 150, 0, 0);
    }
    void TearDown() override
    {
        Qvi_TerminateDraw();
        surface.reset();
    }

    /// Shows the surface and waits for its first frame; false when the
    /// display gives no OpenGL 3.3 context.
    bool showAndWait()
    {
        QSignalSpy frames(surface.get(), &sora::PaneSurface::painted);
        surface->show();
        if (!QTest::qWaitForWindowExposed(surface.get()))
            return false;
        if (frames.isEmpty() && !frames.wait(10000))
            return false;
        return surface->hasPicture();
    }

    /// Runs `action` and waits for the frame it causes.
    bool frameAfter(const std::function<void()> &action)
    {
        QSignalSpy frames(surface.get(), &sora::PaneSurface::painted);
        action();
        return frames.wait(10000);
    }

    void addGreenOverlay(int order = OverlayOrder::Labels)
    {
        surface->addOverlayPainter([](QPainter &p, int) { p.fillRect(OverlaySpot, OverlayGreen); }, order);
    }

    std::unique_ptr<PaneSurface> surface;
};

TEST_F(SurfaceGl, OverlaysArePaintedOverTheScene)
{
    addGreenOverlay();
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    ASSERT_TRUE(frameAfter([] { Qvi_Draw(2); }));
    const QImage frame = surface->shownPicture();
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(isGreen(pixelAt(frame, OverlaySpot.center())));
    EXPECT_FALSE(isGreen(pixelAt(frame, QPoint(150, 100))));
}

TEST_F(SurfaceGl, TheWindowShowsTheSceneWithTheOverlays)
{
    addGreenOverlay();
    Qvi_SetBackColor(4, 0x00ff0000); // the orthographic panes blue, as 0x00BBGGRR
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    ASSERT_TRUE(frameAfter([] { Qvi_Draw(2); }));
    // What the widget paints into its window (other tests' windows may lie
    // over it on a shared display, so the display itself is not read back).
    const QImage screen = surface->grab().toImage();
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(isGreen(pixelAt(screen, OverlaySpot.center())));
    const QRgb scene = pixelAt(screen, QPoint(150, 100));
    EXPECT_TRUE(qBlue(scene) > 200 && qRed(scene) < 40 && qGreen(scene) < 40) << std::hex << scene;
    EXPECT_EQ(scene, pixelAt(surface->shownPicture(), QPoint(150, 100)));
}

TEST_F(SurfaceGl, APaneShownWhileTheDriverLoadsDrawsItsSceneOnceItIsThere)
{
    // As the program starts: the window comes up while the driver loads.
    qv::startGlDriverLoading();
    surface->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return surface->hasPicture(); }, 20000)) << "no OpenGL display";
    EXPECT_TRUE(qv::glDriverReady());
    EXPECT_GE(surface->sceneRenderCount(), 1);

    // Later callers run from the event loop, on the application's thread,
    // never inside the call: a pane that asks in its paint, just as the
    // loading ends, would lose the redraw it asks for there and keep its
    // background.
    bool ran = false;
    qv::afterGlDriverLoaded([&ran] { ran = QThread::currentThread() == qApp->thread(); });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }));
}

TEST_F(SurfaceGl, APictureCarriesTheOverlays)
{
    addGreenOverlay();
    const QImage picture = surface->renderPicture();
    ASSERT_FALSE(picture.isNull()) << "no OpenGL context off-screen";
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(200, 150));
    EXPECT_TRUE(isGreen(pixelAt(picture, OverlaySpot.center())));
    EXPECT_FALSE(isGreen(pixelAt(picture, QPoint(150, 100))));
}

TEST_F(SurfaceGl, APictureOfASurfaceWithoutSizeIsNull)
{
    surface->setMinimumSize(0, 0);
    surface->resize(0, 150);
    EXPECT_TRUE(surface->renderPicture().isNull());
}

TEST_F(SurfaceGl, OnlyTheWindowsPaintsAreExposures)
{
    QSignalSpy exposures(surface.get(), &PaneSurface::exposed);
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    ASSERT_FALSE(exposures.isEmpty());
    EXPECT_EQ(exposures.first().first().toInt(), 2);

    exposures.clear();
    ASSERT_TRUE(frameAfter([] { Qvi_Draw(2); }));
    ASSERT_TRUE(frameAfter([this] { surface->repaintOverlays(); }));
    EXPECT_TRUE(exposures.isEmpty());

    ASSERT_TRUE(frameAfter([this] { surface->resize(220, 160); }));
    EXPECT_FALSE(exposures.isEmpty());
}

// The paint handler redraws the pane through the engine from inside the
// paint, as the redraw procedures do; that must not paint again and again.
// Every paint of the pane must therefore be one the window asked for: a paint
// without an exposure would be the redraw's own. The window may paint the
// pane more than once while it is being shown; those paints are exposures.
TEST_F(SurfaceGl, ARedrawAskedForWhilePaintingAddsNoFrame)
{
    int handled = 0;
    bool exposedInThisPaint = false;
    int paints = 0, programPaints = 0;
    QObject::connect(surface.get(), &PaneSurface::exposed, [&](int pane) {
        ++handled;
        exposedInThisPaint = true;
        Qvi_Draw(pane);
    });
    // Overlays paint at every paint of the pane, after the exposure.
    surface->addOverlayPainter([&](QPainter &, int) {
        ++paints;
        if (!exposedInThisPaint)
            ++programPaints;
        exposedInThisPaint = false;
    });
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    ASSERT_TRUE(settle());
    EXPECT_GE(handled, 1);
    EXPECT_GE(paints, 1);
    EXPECT_EQ(programPaints, 0);
}

TEST_F(SurfaceGl, ScreenOnlyOverlaysStayOutOfPictures)
{
    addGreenOverlay(OverlayOrder::ViewpointMarkers);
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    ASSERT_TRUE(frameAfter([] { Qvi_Draw(2); }));
    EXPECT_TRUE(isGreen(pixelAt(surface->shownPicture(), OverlaySpot.center()))) << "on the screen";
    const QImage picture = surface->renderPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_FALSE(isGreen(pixelAt(picture, OverlaySpot.center()))) << "not in a picture for output";
}

// ---------------------------------------------------------------- the kept scene picture

/// A 1000 mm cube about the origin: a 50-pixel grey square in the middle of
/// the top pane at the default 20 mm a pixel.
int addCube()
{
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    const int shape = Qvi_CreateShape(model, 2);
    Vector3 at{}, rotation{}, size{1000, 1000, 1000};
    Qvi_SetShapeOffset(model, shape, at, rotation, size);
    return part;
}

bool isCube(QRgb c) { return qRed(c) > 120 && qRed(c) < 215 && qAbs(qRed(c) - qBlue(c)) < 20; }

struct KeptPictureCase {
    std::string name;
    std::function<void(PaneSurface &, int part)> change;
    int sceneDraws; ///< scene draws that the overlay repaint after the change makes
};
std::ostream &operator<<(std::ostream &os, const KeptPictureCase &c) { return os << c.name; }

class KeptScenePicture : public SurfaceGl, public testing::WithParamInterface<KeptPictureCase> {};

TEST_P(KeptScenePicture, AnOverlayRepaintDrawsTheSceneOnlyWhenItsPictureChanged)
{
    const int part = addCube();
    QPoint spot = OverlaySpot.topLeft();
    surface->addOverlayPainter([&spot](QPainter &p, int) { p.fillRect(QRect(spot, QSize(8, 8)), OverlayGreen); });
    EXPECT_FALSE(surface->pictureStamp()) << "no picture, no stamp";
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    ASSERT_TRUE(frameAfter([] { Qvi_Draw(2); }));
    ASSERT_TRUE(isCube(pixelAt(surface->shownPicture(), QPoint(100, 75))));
    const int before = surface->sceneRenderCount();

    GetParam().change(*surface, part);
    // The picture's stamp tells whether the picture still shows the scene.
    quint64 now = 0;
    ASSERT_EQ(Qvi_GetPaneDrawStamp(2, now), 0);
    EXPECT_EQ(surface->pictureStamp() == now, GetParam().sceneDraws == 0);
    spot = QPoint(150, 20);
    ASSERT_TRUE(frameAfter([this] { surface->repaintOverlays(); }));
    EXPECT_EQ(surface->sceneRenderCount() - before, GetParam().sceneDraws);
    EXPECT_EQ(surface->pictureStamp(), now) << "the picture shown is the scene as it is now";
    const QImage frame = surface->shownPicture();
    EXPECT_TRUE(isGreen(pixelAt(frame, QPoint(153, 23)))) << "the overlay where it is now";
    EXPECT_FALSE(isGreen(pixelAt(frame, OverlaySpot.topLeft() + QPoint(3, 3)))) << "and no longer where it was";
    // The pane shows the scene as it is now: as the engine draws it afresh.
    ASSERT_TRUE(frameAfter([] { Qvi_Draw(2); }));
    const QImage fresh = surface->shownPicture();
    int differing = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb a = pixelAt(frame, QPoint(x, y)), b = pixelAt(fresh, QPoint(x, y));
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 6)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptScenePicture,
    testing::Values(
        KeptPictureCase{"Nothing", [](PaneSurface &, int) {}, 0},
        KeptPictureCase{"ThePerspectiveView",
                        [](PaneSurface &, int) {
                            Vector3 eye{5000, 0, 100}, direction{-1, 0, 0};
                            float angle = 30, tilt = 0, distance = 5000;
                            QString name;
                            Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
                        },
                        0},
        KeptPictureCase{"TheScene",
                        [](PaneSurface &, int part) {
                            Vector3 at{2000, 0, 0}, rotation{}, size{1, 1, 1};
                            Qvi_SetPartsOffset(part, at, rotation, size);
                        },
                        1},
        KeptPictureCase{"ThePanesCentre",
                        [](PaneSurface &, int) {
                            Vector3 centre{-1000, 0, 0};
                            Qvi_SetTheCenter(centre);
                        },
                        1},
        KeptPictureCase{"ThePanesScale", [](PaneSurface &, int) { Qvi_SetUnitFactor(40); }, 1},
        KeptPictureCase{"TheSelection", [](PaneSurface &, int part) { Qvi_SelectParts(part); }, 1}),
    [](const testing::TestParamInfo<KeptPictureCase> &info) { return info.param.name; });

TEST_F(SurfaceGl, ThePerspectivePaneKeepsNoScenePicture)
{
    PaneSurface perspective(3);
    perspective.resize(200, 150);
    Qvi_InitDraw(&perspective, 3);
    Qvi_SetClippingVolume(0, 0, 0, 0, 200, 150, 200, 150);
    QSignalSpy frames(&perspective, &sora::PaneSurface::painted);
    perspective.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&perspective));
    ASSERT_TRUE(!frames.isEmpty() || frames.wait(10000)) << "no OpenGL display";
    ASSERT_TRUE(settle());
    const int before = perspective.sceneRenderCount();
    frames.clear();
    perspective.repaintOverlays();
    ASSERT_TRUE(frames.wait(10000));
    EXPECT_EQ(perspective.sceneRenderCount(), before + 1);
    EXPECT_FALSE(perspective.keepsScenePicture());
    Qvi_InitDraw(nullptr, 3);
}

// ---------------------------------------------------------------- the drawing panes

class DrawingPanesGl : public test::DrawingPanesFixture {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        context.state.g_PaneMarkersActive = {0, 0, 0};
        context.g_ProgramState = 1;
        host.resize(400, 300);
        makePanes([](PaneSurface &surface) {
            const int pane = surface.pane();
            surface.setGeometry((pane % 2) * 200, (pane / 2) * 150, 200, 150);
            Qvi_InitDraw(&surface, pane);
        });
    }
    void TearDown() override { Qvi_TerminateDraw(); }

    bool showAndWait()
    {
        QSignalSpy frames(surfaces[0], &sora::PaneSurface::painted);
        host.show();
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        if (frames.isEmpty() && !frames.wait(10000))
            return false;
        return surfaces[0]->hasPicture();
    }

    static bool anyPixel(const QImage &image, QRect area, bool (*test)(QRgb))
    {
        const qreal dpr = image.devicePixelRatio();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test(image.pixel(int(x * dpr), int(y * dpr))))
                    return true;
        return false;
    }
};

TEST_F(DrawingPanesGl, AShownPaneGetsItsCaptionBackAndShowsIt)
{
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    // Every pane was painted by the window: the orthographic ones show their captions again.
    EXPECT_EQ(context.state.g_PaneMarkersActive, (std::array<qint16, 3>{-1, -1, -1}));
    const QRect captionArea(0, 0, 60, 20);
    const QImage shown = surfaces[0]->shownPicture();
    EXPECT_TRUE(anyPixel(shown, captionArea, isDark));

    // Pictures for output are made without captions.
    context.state.g_ShowAxes = 0;
    const QImage output = panes->redraw().CapturePictureImage(0);
    ASSERT_FALSE(output.isNull());
    EXPECT_FALSE(anyPixel(output, captionArea, isDark));
}

// A grab of the window (as a screenshot of it is made) shows the overlays
// too: they are painted into the pane's own framebuffer.
TEST_F(DrawingPanesGl, AGrabOfTheWindowShowsTheCaptions)
{
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    const QImage window = host.grab().toImage();
    EXPECT_TRUE(anyPixel(window, QRect(0, 0, 60, 20), isDark));
}

// The panes one paint of the window draws are drawn together, side by side
// for a large scene: by the end of the first pane's paint every pane has its
// picture, and each shows what it shows when drawn alone.
TEST_F(DrawingPanesGl, PanesOfOnePaintAreDrawnTogetherEachAsAlone)
{
    ASSERT_TRUE(showAndWait()) << "no OpenGL display";
    auto scene = std::make_unique<qv::Scene>();
    qv::Shape sphere(qv::ShapeType::Sphere);
    sphere.setParams(qv::SphereParams{200, 400});
    sphere.offset.size = {3000, 3000, 3000};
    const int model = scene->createModel();
    scene->addShape(model, sphere);
    scene->attachModel(scene->createPart(0), model);
    qv::engine().replaceScene(std::move(scene));
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    ASSERT_TRUE(settle());

    std::array<int, 4> before{}, atFirstPaint{};
    for (int pane = 0; pane < 4; ++pane)
        before[std::size_t(pane)] = surfaces[std::size_t(pane)]->sceneRenderCount();
    bool first = true;
    std::vector<QMetaObject::Connection> watching;
    for (PaneSurface *surface : surfaces)
        watching.push_back(QObject::connect(surface, &PaneSurface::painted, surface, [&] {
            if (std::exchange(first, false))
                for (int pane = 0; pane < 4; ++pane)
                    atFirstPaint[std::size_t(pane)] = surfaces[std::size_t(pane)]->sceneRenderCount();
        }));
    for (int pane = 0; pane < 4; ++pane)
        Qvi_Draw(pane);
    const bool settled = settle();
    for (const QMetaObject::Connection &c : watching)
        QObject::disconnect(c);
    ASSERT_TRUE(settled);
    for (int pane = 0; pane < 4; ++pane) {
        PaneSurface &surface = *surfaces[std::size_t(pane)];
        EXPECT_EQ(atFirstPaint[std::size_t(pane)], before[std::size_t(pane)] + 1) << "pane " << pane;
        EXPECT_EQ(surface.sceneRenderCount(), before[std::size_t(pane)] + 1) << "pane " << pane;
        const qreal dpr = surface.devicePixelRatioF();
        QImage alone = Qvi_PaintPaneImage(pane, int(std::lround(surface.width() * dpr)),
                                          int(std::lround(surface.height() * dpr)), paneSampleCount());
        ASSERT_FALSE(alone.isNull());
        alone.setDevicePixelRatio(dpr);
        QPainter painter(&alone);
        surface.paintOverlays(painter);
        painter.end();
        EXPECT_TRUE(surface.shownPicture() == alone) << "pane " << pane;
    }
}

} // namespace
} // namespace sora
