#pragma once
// A fresh engine with the top pane's view set, and helpers to build a small
// scene of boxes and registered views.

#include "core/basics/view_pose.h"
#include "engine.h"
#include "qvi.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <cmath>

namespace sora::test {

inline void expectVec(const Vector3 &a, const Vector3 &b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline Vector3 normalised(const Vector3 &v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? Vector3{v.x / l, v.y / l, v.z / l} : v;
}

inline ViewPose currentView()
{
    ViewPose p;
    p.readFromEngine(0, 0);
    return p;
}

class ViewsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(20);
    }

    /// A part under `parent` at `at` holding one box of `extent` at the part's origin.
    static int boxPart(int parent, Vector3 at, Vector3 extent)
    {
        const int part = Qvi_CreateChildParts(parent);
        Vector3 rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 origin{}, none{};
        Qvi_SetShapeOffset(model, shape, origin, none, extent);
        return part;
    }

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

} // namespace sora::test
