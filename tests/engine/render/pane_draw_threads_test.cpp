#include "render_test_scene.h"

#include "engine.h"
#include "qvi.h"
#include "render/pane_draw_threads.h"
#include "scene/geometry_worker.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

/// `cubes` finely cut cubes in a row of four colours, 8,112 triangles each,
/// seen from above a corner.
struct CutCubes {
    Scene scene;
    std::vector<int> parts;
    explicit CutCubes(int cubes)
    {
        const int colours[] = {addColour(scene, kRed), addColour(scene, kGreen), addColour(scene, kBlue),
                               addColour(scene, kYellow)};
        const Mesh mesh = finelyCutCube(26);
        for (int i = 0; i < cubes; ++i) {
            Shape shape;
            shape.setPolyhedron(mesh);
            shape.colour = colours[i % 4];
            const int model = scene.createModel();
            scene.addShape(model, shape);
            parts.push_back(addPart(scene, model, {float(i % 4) * 1500.0f, float(i / 4) * 1500.0f, 0}));
        }
        const Vec3 centre{2250, 2250, 0};
        scene.currentView.eye = centre + Vec3{-7000, -9000, 7000};
        scene.currentView.direction = normalized(centre - scene.currentView.eye);
        scene.currentView.distance = length(centre - scene.currentView.eye);
        scene.currentView.fieldOfView = 45;
    }
};

/// The four panes as the window shows them, the perspective pane first, at
/// sizes of their own.
std::vector<PaneDrawRequest> fourPanes()
{
    std::vector<PaneDrawRequest> requests;
    for (const auto &[pane, size] : {std::pair{kPerspectivePane, QSize(320, 240)}, {0, QSize(200, 150)},
                                     {1, QSize(210, 160)}, {2, QSize(190, 140)}}) {
        PaneView pv = standardView();
        pv.centre = {2250, 2250, 0};
        pv.scale = 40;
        pv.width = size.width();
        pv.height = size.height();
        requests.push_back({pane, pv, 1 + pane});
    }
    return requests;
}

/// A selection, the grid and the handles: every layer a pane draws.
DrawOptions fullOptions(int selectedPart)
{
    DrawOptions o = plainOptions();
    o.grid = true;
    o.handles = true;
    o.selectedPart = selectedPart;
    return o;
}

/// The requests drawn one after another on `r`, as a single pane draws.
std::vector<QImage> oneByOne(OffscreenRenderer &r, const Scene &scene, const std::vector<PaneDrawRequest> &requests,
                             const DrawOptions &options)
{
    std::vector<QImage> images;
    for (const PaneDrawRequest &request : requests)
        images.push_back(r.render(scene, request.pane, request.view, options,
                                  QSize(request.view.width, request.view.height)));
    return images;
}

struct SceneCase {
    const char *name;
    int cubes;
    bool helpers; ///< large enough to be drawn side by side
};
void PrintTo(const SceneCase &c, std::ostream *os) { *os << c.name; }

class PaneDrawThreadsTest : public ::testing::TestWithParam<SceneCase> {};

// Drawn side by side or one after another, each pane's picture is the one
// it gets when drawn alone, pixel for pixel; a small scene draws without
// helpers.
TEST_P(PaneDrawThreadsTest, EachPaneIsDrawnAsAlone)
{
    const SceneCase &c = GetParam();
    OffscreenRenderer main(0);
    ASSERT_TRUE(main.isValid()) << main.errorString().toStdString();
    CutCubes cubes(c.cubes);
    const DrawOptions options = fullOptions(cubes.parts[1]);
    const std::vector<PaneDrawRequest> requests = fourPanes();
    std::vector<QImage> alone = oneByOne(main, cubes.scene, requests, options);

    PaneDrawThreads threads(0);
    for (int round = 0; round < 2; ++round) {
        const std::vector<QImage> together = threads.draw(main, cubes.scene, requests, options);
        ASSERT_EQ(together.size(), requests.size());
        for (std::size_t i = 0; i < requests.size(); ++i) {
            ASSERT_FALSE(together[i].isNull()) << "pane " << requests[i].pane;
            EXPECT_EQ(together[i].size(), alone[i].size());
            EXPECT_TRUE(together[i] == alone[i]) << "pane " << requests[i].pane << ", round " << round;
        }
        EXPECT_EQ(threads.helperCount(), c.helpers ? 3 : 0);
        // An edit between the rounds: the helpers draw the new scene.
        cubes.scene.editPart(cubes.parts[0])->offset.location = {0, 0, 1500};
        if (round == 0) {
            const std::vector<QImage> edited = oneByOne(main, cubes.scene, requests, options);
            EXPECT_FALSE(edited[0] == alone[0]);
            alone = edited;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PaneDrawThreadsTest,
                         ::testing::Values(SceneCase{"small", 4, false}, SceneCase{"large", 16, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A single pane, or none, needs no helper.
TEST(PaneDrawThreads, OnePaneOrNoneDrawsHere)
{
    OffscreenRenderer main(0);
    ASSERT_TRUE(main.isValid()) << main.errorString().toStdString();
    CutCubes cubes(16);
    PaneDrawThreads threads(0);
    EXPECT_TRUE(threads.draw(main, cubes.scene, {}, plainOptions()).empty());
    const std::vector<QImage> one = threads.draw(main, cubes.scene, {fourPanes()[0]}, plainOptions());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FALSE(one[0].isNull());
    EXPECT_EQ(threads.helperCount(), 0);
}

// Panes drawn side by side hand their frames over in small pieces, the
// first pane's as well, so that the four hold little at once; a pane drawn
// alone afterwards takes the renderer's own pieces again.
TEST(PaneDrawThreads, PanesDrawnTogetherTakeSmallPiecesAndAPaneAloneItsOwn)
{
    OffscreenRenderer main(0);
    ASSERT_TRUE(main.isValid()) << main.errorString().toStdString();
    ASSERT_TRUE(main.renderer().softwareRenderer());
    const int alonePieces = main.renderer().trianglesPerPiece();
    CutCubes cubes(16); // 130,000 triangles: a piece of the renderer's own
    const std::vector<PaneDrawRequest> requests = fourPanes();
    PaneDrawThreads threads(0);
    threads.draw(main, cubes.scene, requests, plainOptions());
    ASSERT_EQ(threads.helperCount(), 3);
    EXPECT_GT(main.renderer().lastFramePieces(), 1);
    EXPECT_EQ(main.renderer().trianglesPerPiece(), alonePieces);

    const PaneDrawRequest &first = requests.front();
    main.render(cubes.scene, first.pane, first.view, plainOptions(), QSize(first.view.width, first.view.height));
    EXPECT_EQ(main.renderer().lastFramePieces(), 1);
}

struct ShareCase {
    const char *name;
    int pane;
    Shading shading;
    int fog;          ///< Fog::mode
    bool translucent; ///< a translucent cube in front, drawn after the opaque parts
};
void PrintTo(const ShareCase &c, std::ostream *os) { *os << c.name; }

class FrameShareTest : public ::testing::TestWithParam<ShareCase> {};

// A large scene's pane drawn alone, the farther half of its parts drawn on a
// helper and laid in by depth, is the pane drawn whole here, pixel for
// pixel: the parts hidden, the translucent part over both halves, the
// selection and the grid.
TEST_P(FrameShareTest, APaneDrawnInTwoHalvesIsThePaneDrawnWhole)
{
    const ShareCase &c = GetParam();
    OffscreenRenderer main(0);
    ASSERT_TRUE(main.isValid()) << main.errorString().toStdString();
    CutCubes cubes(28); // 227,136 triangles
    if (c.translucent) {
        const int glass = addColour(cubes.scene, kBlue, 0.5f);
        addPart(cubes.scene, addCubeModel(cubes.scene, glass, 3000), {1500, 1500, 500});
    }
    DrawOptions options = fullOptions(cubes.parts[5]);
    options.shading = c.shading;
    options.fog.mode = c.fog;
    options.groundGrid = true;
    PaneDrawRequest request = fourPanes()[0];
    request.pane = c.pane;
    request.view.width = 480;
    request.view.height = 360;

    const QImage whole = main.render(cubes.scene, request.pane, request.view, options,
                                     QSize(request.view.width, request.view.height));
    ASSERT_FALSE(main.renderer().lastFrameShared());
    PaneDrawThreads threads(0);
    const std::vector<QImage> shared = threads.draw(main, cubes.scene, {request}, options);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_TRUE(main.renderer().lastFrameShared());
    EXPECT_EQ(main.renderer().trianglesPerPiece(), FramePieces::kSoftwareTrianglesPerPiece);
    ASSERT_EQ(shared[0].size(), whole.size());
    int differing = 0;
    std::string first;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            if (shared[0].pixel(x, y) != whole.pixel(x, y) && differing++ == 0)
                first = std::to_string(x) + ", " + std::to_string(y) + ": " + describe(shared[0].pixel(x, y))
                        + " drawn in two halves, " + describe(whole.pixel(x, y)) + " whole";
    EXPECT_EQ(differing, 0) << "the first at " << first;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameShareTest,
    ::testing::Values(ShareCase{"perspective_smooth", kPerspectivePane, Shading::Smooth, 0, false},
                      ShareCase{"perspective_flat_fog_translucent", kPerspectivePane, Shading::Flat, 2, true},
                      ShareCase{"perspective_wireframe", kPerspectivePane, Shading::Wireframe, 0, false},
                      ShareCase{"top_translucent", 0, Shading::Smooth, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

/// A frame share that starts, or not, and draws nothing.
struct FailingShare : FrameShare {
    bool starts = true;
    int started = 0;
    bool start(const Scene &, int, const PaneView &, const DrawOptions &, std::size_t) override
    {
        ++started;
        return starts;
    }
    Drawn finish() override { return {}; }
};

// A share that cannot start, or draws nothing, leaves the frame to be drawn
// whole here; a small scene is not shared.
TEST(FrameShare, AShareThatFailsLeavesTheWholeFrameHere)
{
    OffscreenRenderer main(0);
    ASSERT_TRUE(main.isValid()) << main.errorString().toStdString();
    CutCubes large(28);
    const PaneDrawRequest request = fourPanes()[0];
    const QSize size(request.view.width, request.view.height);
    const QImage whole = main.render(large.scene, request.pane, request.view, plainOptions(), size);
    for (const bool starts : {false, true}) {
        FailingShare share;
        share.starts = starts;
        main.renderer().setFrameShare(&share);
        const QImage drawn = main.render(large.scene, request.pane, request.view, plainOptions(), size);
        main.renderer().setFrameShare(nullptr);
        EXPECT_EQ(share.started, 1) << "starts " << starts;
        EXPECT_FALSE(main.renderer().lastFrameShared());
        EXPECT_TRUE(drawn == whole) << "starts " << starts;
    }
    CutCubes small(4);
    FailingShare share;
    main.renderer().setFrameShare(&share);
    main.render(small.scene, request.pane, request.view, plainOptions(), size);
    main.renderer().setFrameShare(nullptr);
    EXPECT_EQ(share.started, 0);
}

struct BadRequest {
    const char *name;
    QList<int> panes;
    QList<QSize> sizes;
    int samples;
};
void PrintTo(const BadRequest &c, std::ostream *os) { *os << c.name; }

class PaintPaneImagesRefuses : public ::testing::TestWithParam<BadRequest> {};

TEST_P(PaintPaneImagesRefuses, WithNoPictures)
{
    const BadRequest &c = GetParam();
    QList<QImage> images{QImage(4, 4, QImage::Format_RGB32)};
    EXPECT_EQ(Qvi_PaintPaneImages(c.panes, c.sizes, c.samples, images), -1);
    EXPECT_TRUE(images.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaintPaneImagesRefuses,
    ::testing::Values(BadRequest{"no_panes", {}, {}, 0},
                      BadRequest{"fewer_sizes", {0, 1}, {QSize(40, 30)}, 0},
                      BadRequest{"pane_below", {-1}, {QSize(40, 30)}, 0},
                      BadRequest{"pane_above", {4}, {QSize(40, 30)}, 0},
                      BadRequest{"empty_size", {0, 1}, {QSize(40, 30), QSize(0, 30)}, 0},
                      BadRequest{"huge_size", {0}, {QSize(40, 16385)}, 0},
                      BadRequest{"samples_below", {0}, {QSize(40, 30)}, -1},
                      BadRequest{"samples_above", {0}, {QSize(40, 30)}, 17}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PaintPaneImages, GivesEachPaneItsPicture)
{
    qv::engine().reset();
    QList<QImage> images;
    ASSERT_EQ(Qvi_PaintPaneImages({3, 0}, {QSize(80, 60), QSize(40, 30)}, 0, images), 0);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].size(), QSize(80, 60));
    EXPECT_EQ(images[1].size(), QSize(40, 30));
    Qvi_TerminateDraw();
}

// A scene read is drawn first: the picking geometry of its large groups is
// made on the worker once the panes are drawn, not beside their drawing; the
// small groups' is left to the picks that need it.
TEST(PaintPaneImages, PickingGeometryIsMadeOnceThePanesAreDrawn)
{
    qv::engine().reset();
    auto scene = std::make_unique<Scene>();
    Shape cut;
    cut.setPolyhedron(finelyCutCube(26));
    const int large = scene->createModel();
    scene->addShape(large, cut);
    addPart(*scene, large, {0, 0, 0});
    std::vector<int> small;
    for (int i = 1; i < 4; ++i) {
        small.push_back(addCubeModel(*scene, addColour(*scene, kRed)));
        addPart(*scene, small.back(), {2000.0f * float(i), 0, 0});
    }
    ASSERT_GE(scene->model(large)->triangleCount(), kBackgroundGeometryTriangles);
    qv::engine().replaceScene(std::move(scene));
    EXPECT_EQ(qv::engine().geometryWorker().threadCount(), 0u);
    QList<QImage> images;
    ASSERT_EQ(Qvi_PaintPaneImages({3, 0}, {QSize(80, 60), QSize(40, 30)}, 0, images), 0);
    EXPECT_GE(qv::engine().geometryWorker().threadCount(), 1u);
    qv::engine().geometryWorker().finish();
    const Scene &drawn = qv::engine().scene();
    EXPECT_TRUE(drawn.model(large)->geometryMade());
    for (int model : small)
        EXPECT_FALSE(drawn.model(model)->geometryMade()) << "group " << model;
    Qvi_TerminateDraw();
    qv::engine().reset();
}

} // namespace
} // namespace qv::test
