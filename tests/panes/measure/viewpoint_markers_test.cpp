// The perspective camera's markers in the orthographic panes: the view's
// angles, where each pane puts the camera body, the lens and the view area
// and when it leaves the view area out, the eye's pixel, and when no marker
// is worked out at all.

#include "case_names.h"
#include "core/start/program_context.h"
#include "engine.h"
#include "panes/viewpoint_markers.h"
#include "qvi.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace sora {
namespace {

// ---------------------------------------------------------------- angles

struct AnglesCase {
    std::string name;
    Vector3 direction;
    float elevation, heading;
};
std::ostream &operator<<(std::ostream &os, const AnglesCase &c) { return os << c.name; }

class ViewAngles_ : public testing::TestWithParam<AnglesCase> {};

TEST_P(ViewAngles_, DescribeTheEyeAsSeenFromWhereItLooks)
{
    const AnglesCase &c = GetParam();
    const ViewAngles a = ViewAnglesOf(c.direction, 50);
    EXPECT_NEAR(a.elevation, c.elevation, 1e-3);
    EXPECT_NEAR(a.heading, c.heading, 1e-3);
    EXPECT_FLOAT_EQ(a.angleOfView, 50);
}

INSTANTIATE_TEST_SUITE_P(Directions, ViewAngles_,
                         testing::Values(AnglesCase{"AlongMinusX", {-1, 0, 0}, 0, 0},
                                         AnglesCase{"AlongMinusY", {0, -2, 0}, 0, 90},
                                         AnglesCase{"AlongPlusX", {3, 0, 0}, 0, 180},
                                         AnglesCase{"AlongPlusY", {0, 1, 0}, 0, -90},
                                         AnglesCase{"DownAlongMinusX", {-1, 0, -1}, 45, 0},
                                         AnglesCase{"UpAlongPlusY", {0, 1, 1}, -45, -90}),
                         byName);

// ---------------------------------------------------------------- geometry

const QPointF Eye(100, 100);

/// The direction of the centre line on the screen, unit length.
QPointF centreDirection(const ViewpointMarkerLines &m)
{
    const QPointF d = m.centreLine.p2() - m.centreLine.p1();
    return d / std::hypot(d.x(), d.y());
}

struct GeometryCase {
    std::string name;
    int pane;
    float elevation, heading;
    bool viewArea;
    QPointF looking; ///< the centre line's direction on the screen, when there is a view area
};
std::ostream &operator<<(std::ostream &os, const GeometryCase &c) { return os << c.name; }

class MarkerGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(MarkerGeometry, TurnsTheCameraToTheViewAndShowsTheViewAreaWhereThePaneCanShowIt)
{
    const GeometryCase &c = GetParam();
    const ViewpointMarkerLines m = ViewpointMarkerGeometry(c.pane, Eye, {c.elevation, c.heading, 60});
    EXPECT_EQ(m.eye, Eye);
    // The body is a 10 x 20 rectangle centred on the eye, whatever the turn.
    const QPointF centre = (m.body[0] + m.body[2]) / 2;
    EXPECT_NEAR(centre.x(), Eye.x(), 1e-4);
    EXPECT_NEAR(centre.y(), Eye.y(), 1e-4);
    EXPECT_NEAR(QLineF(m.body[0], m.body[1]).length(), 20, 1e-4);
    EXPECT_NEAR(QLineF(m.body[1], m.body[2]).length(), 10, 1e-4);
    ASSERT_EQ(m.hasViewArea, c.viewArea);
    if (!c.viewArea)
        return;
    const QPointF d = centreDirection(m);
    EXPECT_NEAR(d.x(), c.looking.x(), 1e-4);
    EXPECT_NEAR(d.y(), c.looking.y(), 1e-4);
    // The lens stands in front of the body, the way the camera looks.
    const QPointF lensMiddle = (m.lens[1] + m.lens[2]) / 2;
    EXPECT_NEAR(QPointF::dotProduct(lensMiddle - Eye, d), 10, 1e-4);
    // The wedge: its far edge 50 pixels ahead, its sides half the angle of view off the centre line.
    const QPointF farMiddle = (m.farLeft + m.farRight) / 2;
    EXPECT_NEAR(QPointF::dotProduct(farMiddle - Eye, d), 50, 1e-3);
    const QPointF l = m.farLeft - Eye, r = m.farRight - Eye;
    const double opening = std::acos(QPointF::dotProduct(l, r) / (std::hypot(l.x(), l.y()) * std::hypot(r.x(), r.y())));
    EXPECT_NEAR(opening * 180 / M_PI, 60, 1e-3);
    EXPECT_NEAR(QLineF(Eye, m.innerLeft).length(), 11, 1e-4);
    EXPECT_NEAR(m.centreLine.length(), 40, 1e-4);
}

const float InvSqrt2 = float(1 / std::sqrt(2.0));

INSTANTIATE_TEST_SUITE_P(
    Panes, MarkerGeometry,
    testing::Values(
        // Top pane: X right, Y up the screen.
        GeometryCase{"TopLookingAlongMinusX", 2, 0, 0, true, {-1, 0}},
        GeometryCase{"TopLookingAlongMinusY", 2, 10, 90, true, {0, 1}},
        GeometryCase{"TopLookingAlongPlusXPlusY", 2, 0, -135, true, {InvSqrt2, -InvSqrt2}},
        GeometryCase{"TopSteeplyDown", 2, 80, 0, false, {}},
        GeometryCase{"TopAtMinus75", 2, -75, 0, false, {}},
        GeometryCase{"TopJustBelow75", 2, 74.9f, 0, true, {-1, 0}},
        // Front pane: X right, Z up the screen.
        GeometryCase{"FrontLookingAlongMinusX", 0, 0, 0, true, {-1, 0}},
        GeometryCase{"FrontLookingDownAlongPlusX", 0, 30, 180, true, {0.8660254f, 0.5f}},
        GeometryCase{"FrontLookingUpAlongMinusX", 0, -30, 10, true, {-0.8660254f, -0.5f}},
        GeometryCase{"FrontAlongY", 0, 0, 90, false, {}},
        GeometryCase{"FrontAt105", 0, 0, -105, false, {}},
        GeometryCase{"FrontAt74", 0, 0, 74, true, {-1, 0}},
        // Side pane: Y right, Z up the screen.
        GeometryCase{"SideLookingAlongPlusY", 1, 0, -90, true, {1, 0}},
        GeometryCase{"SideLookingAlongMinusY", 1, 0, 90, true, {-1, 0}},
        GeometryCase{"SideAlongX", 1, 0, 10, false, {}},
        GeometryCase{"SideAlongMinusX", 1, 0, 170, false, {}},
        GeometryCase{"SideAt190", 1, 0, 190, false, {}}),
    byName);

TEST(MarkerGeometry, AHeadingAbove180IsTakenBelowIt)
{
    const ViewpointMarkerLines a = ViewpointMarkerGeometry(2, Eye, {0, 190, 60});
    const ViewpointMarkerLines b = ViewpointMarkerGeometry(2, Eye, {0, -170, 60});
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(a.body[i].x(), b.body[i].x(), 1e-4);
        EXPECT_NEAR(a.body[i].y(), b.body[i].y(), 1e-4);
    }
    EXPECT_NEAR(a.centreLine.p2().x(), b.centreLine.p2().x(), 1e-4);
    EXPECT_NEAR(a.centreLine.p2().y(), b.centreLine.p2().y(), 1e-4);
}

/// Paints the marker on white and tells whether the pen touched the pixel
/// or one next to it.
bool painted(const ViewpointMarkerLines &m, bool showViewArea, QPoint at)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintViewpointMarker(painter, m, showViewArea);
    }
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(at.x() + dx, at.y() + dy) && image.pixel(at.x() + dx, at.y() + dy) != QColor(Qt::white).rgb())
                return true;
    return false;
}

TEST(MarkerGeometry, AViewAreaPointAtXZeroStillDrawsTheLensAndTheArea)
{
    // Looking along -X with no angle of view: the inner points lie 11 pixels
    // left of the eye, on x = 0.
    const ViewpointMarkerLines m = ViewpointMarkerGeometry(2, QPointF(11, 100), {0, 0, 0});
    ASSERT_DOUBLE_EQ(m.innerLeft.x(), 0);
    ASSERT_DOUBLE_EQ(m.innerRight.x(), 0);
    EXPECT_TRUE(m.hasViewArea);
    EXPECT_TRUE(painted(m, true, QPoint(1, 103))) << "the lens's front edge at x = 1";
}

TEST(MarkerGeometry, WithoutTheViewAreaSettingTheLensStaysAndTheWedgeGoes)
{
    // Looking along +X from (100, 100): lens front at x = 110, far edge at x = 150.
    const ViewpointMarkerLines m = ViewpointMarkerGeometry(2, Eye, {0, 180, 40});
    EXPECT_TRUE(painted(m, false, QPoint(110, 102)));
    EXPECT_FALSE(painted(m, false, QPoint(150, 100)));
    EXPECT_TRUE(painted(m, true, QPoint(150, 100)));
    EXPECT_TRUE(painted(m, true, QPoint(130, 100))) << "the centre line";
}

TEST(MarkerGeometry, WithoutViewAreaOnlyTheBodyIsPainted)
{
    const ViewpointMarkerLines m = ViewpointMarkerGeometry(2, Eye, {80, 180, 40});
    EXPECT_TRUE(painted(m, true, QPoint(95, 100))) << "the body's back edge";
    EXPECT_FALSE(painted(m, true, QPoint(110, 100))) << "no lens";
}

// ---------------------------------------------------------------- from the engine

class MarkersFromTheEngine : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{200, 100, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(10);
        Vector3 eye{1200, -400, 800}, direction{-1, 0, -1};
        float angle = 50, tilt = 0, distance = 5000;
        QString name;
        Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
    }
    ProgramContext context;
    ViewpointMarkers markers{context};
};

TEST_F(MarkersFromTheEngine, StandAtTheEyeInEachOrthographicPane)
{
    Vector3 eye{1200, -400, 800};
    for (int pane = 0; pane < 3; ++pane) {
        SCOPED_TRACE(pane);
        int x = 0, y = 0;
        ASSERT_EQ(Qvi_GetPosInWindow(pane, eye, x, y), 0);
        const std::optional<ViewpointMarkerLines> m = markers.ComputeViewpointMarker(pane, QSizeF(400, 300));
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->eye.x(), x, 1);
        EXPECT_NEAR(m->eye.y(), y, 1);
        ASSERT_TRUE(markers.lines(pane));
        EXPECT_EQ(markers.lines(pane)->eye, m->eye) << "remembered";
    }
    // Looking down along -X at 45 degrees: the front pane shows it left and down.
    const QPointF d = centreDirection(*markers.lines(0));
    EXPECT_NEAR(d.x(), -InvSqrt2, 1e-4);
    EXPECT_NEAR(d.y(), InvSqrt2, 1e-4);
    EXPECT_FALSE(markers.lines(1)->hasViewArea) << "the side pane sees the camera look along X";
}

TEST_F(MarkersFromTheEngine, NoneInThePerspectivePaneInViewEditingOrWhileThePaneIsInactive)
{
    EXPECT_FALSE(markers.ComputeViewpointMarker(3, QSizeF(400, 300)));
    context.state.g_PaneMarkersActive = {-1, 0, -1};
    EXPECT_FALSE(markers.ComputeViewpointMarker(1, QSizeF(400, 300)));
    EXPECT_TRUE(markers.ComputeViewpointMarker(0, QSizeF(400, 300)));
    context.g_ProgramState = 7;
    EXPECT_FALSE(markers.ComputeViewpointMarker(0, QSizeF(400, 300)));
}

TEST_F(MarkersFromTheEngine, APrintRemembersTheMarkerButPaintsNothing)
{
    context.state.g_MarkersSuppressed = -1;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        markers.paint(painter, 2, QSizeF(400, 300));
    }
    ASSERT_TRUE(markers.lines(2));
    const QRect around = QRectF(markers.lines(2)->eye - QPointF(30, 30), QSizeF(60, 60)).toRect();
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            ASSERT_EQ(image.pixel(x, y), QColor(Qt::white).rgb()) << x << "," << y;
}

} // namespace
} // namespace sora
