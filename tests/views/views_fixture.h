#pragma once
// A fresh engine with the top pane's view set, and helpers to build a small
// scene of boxes, registered views and the current view.

#include "engine/api/api_fixture.h"

#include "core/basics/view_pose.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "recording_program_requests.h"
#include "views/walk_aims.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace sora::test {

inline ViewPose currentView()
{
    ViewPose p;
    p.readFromEngine(0, 0);
    return p;
}

class ViewsFixture : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(20);
    }

    /// A part under `parent` at `at` holding one box of `extent` at the part's origin.
    static int boxPart(int parent, Vector3 at, Vector3 extent) { return addCuboidPart(parent, at, extent); }

    /// Registers a view named `name` looking along `direction` from `eye`.
    static int registerView(const QString &name, Vector3 eye, Vector3 direction = {0, 1, 0})
    {
        QString n = name;
        return Qvi_CreateView(eye, direction, 60, 0, 3000, n);
    }

    /// Sets the current view.
    static void setView(Vector3 eye, Vector3 direction, float angle = 50, float tilt = 0, float distance = 3000)
    {
        ViewPose p;
        p.eye = eye;
        p.direction = direction;
        p.angle = angle;
        p.tilt = tilt;
        p.distance = distance;
        p.name = QStringLiteral("現在の視点");
        p.writeToEngine(0, 0);
    }

    /// The top pane's pixel of a world point.
    static QPointF topPixel(Vector3 world)
    {
        int x = 0, y = 0;
        Qvi_GetPosInWindow(2, world, x, y);
        return QPointF(x, y);
    }
};

/// A walker 1.5 m tall over the scene, its clock stepped by the test, and the
/// camera aims with the mouse pressed where pointAt put it.
class WalkSceneFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        qv::setClock([this] { return now; });
        float tall = 1500;
        Qvi_SetTall(tall);
        Qvi_SetThreshold(450);
        program.viewRequests.motionRecord = &motion;
        WalkAimHooks h(program);
        h.mousePoint = [this] { return mouse; };
        aims = std::make_unique<WalkAims>(context, h);
    }
    void TearDown() override
    {
        qv::setClock({});
        ViewsFixture::TearDown();
    }

    /// Presses the mouse over `world` in the perspective pane.
    void pointAt(Vector3 world)
    {
        int x = 0, y = 0;
        ASSERT_EQ(Qvi_GetPosInWindow(3, world, x, y), 0);
        mouse = QPointF(x, y);
    }

    double now = 100;
    ProgramContext context;
    RecordingProgramRequests program;
    MotionState motion;
    QPointF mouse;
    std::unique_ptr<WalkAims> aims;
};

} // namespace sora::test
