// The schedule editor's walk path over the panes: the drawing panes ask the
// editor for the polyline of each orthographic pane at every paint and paint
// it in the route colour; the perspective pane asks nothing, and a line of
// fewer than two points, or no editor connected, paints nothing.

#include "drawing_panes_fixture.h"

#include "panes/path_route_overlay.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace sora {
namespace {

class PathRouteOverlayTest : public test::DrawingPanesFixture {
protected:
    void SetUp() override
    {
        context.state.g_ShowAxes = 0; // no captions under the line
        makePanes();
    }

    /// What pane `pane`'s overlays paint over a white picture.
    QImage painted(int pane)
    {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        surfaces[size_t(pane)]->paintOverlays(painter);
        return image;
    }
};

TEST_F(PathRouteOverlayTest, OrthographicPanesPaintTheEditorsPolylineInTheRouteColour)
{
    std::vector<int> asked;
    panes->route().hooks().routePolyline = [&asked](int pane) {
        asked.push_back(pane);
        // One line a pane, so that a polyline painted into the wrong pane shows.
        const int y = 10 + 10 * pane;
        return std::vector<QPoint>{{10, y}, {50, y}, {50, 55}};
    };
    for (int pane = 0; pane < 4; ++pane) {
        SCOPED_TRACE(pane);
        const QImage image = painted(pane);
        const int y = 10 + 10 * pane;
        const QColor expected = pane < 3 ? PathRouteColour() : QColor(Qt::white);
        EXPECT_EQ(image.pixelColor(30, y), expected) << "first piece";
        EXPECT_EQ(image.pixelColor(50, 52), expected) << "second piece";
        EXPECT_EQ(image.pixelColor(30, y + 5), QColor(Qt::white)) << "nothing beside the line";
    }
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
}

TEST_F(PathRouteOverlayTest, ShortLinesAndNoEditorPaintNothing)
{
    const std::vector<std::vector<QPoint>> lines = {{}, {{30, 20}}};
    for (const std::vector<QPoint> &line : lines) {
        panes->route().hooks().routePolyline = [line](int) { return line; };
        const QImage image = painted(2);
        EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::white)) << line.size();
    }
    panes->route().hooks().routePolyline = {};
    EXPECT_EQ(painted(0), [] {
        QImage white(80, 60, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }());
}

} // namespace
} // namespace sora
