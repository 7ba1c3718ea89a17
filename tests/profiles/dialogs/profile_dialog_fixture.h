#pragma once
// The shape dialog fixture with a solid of revolution, an extrusion and a
// sweep in its group, the profile shapes' dialogs registered with the opener
// over one set of profile arrays, and each shape's record as the engine
// keeps it, written out as text.
//   revolve  "回転体"   24 divisions, 0 to 90 degrees, smoothing off, no section
//   pull     "押し出し" section on
//   sweep    "掃引体"   no section, a route of three points

#include "shape_dialog_fixture.h"

#include "profiles/profile_arrays.h"
#include "profiles/pull_dialog.h"
#include "profiles/revolve_dialog.h"
#include "profiles/sweep_dialog.h"

#include <QCoreApplication>
#include <QFocusEvent>

#include <vector>

namespace sora::test {

inline const std::vector<ProfilePoint> kRevolveProfile{{0, -0.5f}, {0.4f, -0.5f}, {0.25f, 0.1f}, {0.3f, 0.5f}};
inline const std::vector<int> kRevolveFlags{0, 0, 1, 0};
inline const std::vector<ProfilePoint> kSquare{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
inline const std::vector<int> kSquareFlags{0, 0, 0, 0};
inline const std::vector<Vector3> kRoute{{0, 0, -0.5f}, {0.1f, 0, 0}, {0, 0.1f, 0.5f}};
inline const std::vector<int> kRouteFlags{0, 1, 0};

class ProfileDialogFixture : public ShapeDialogFixture {
public:
    using ShapeDialogFixture::type;

protected:
    void SetUp() override
    {
        ShapeDialogFixture::SetUp();
        revolve = makeShape(6, QStringLiteral("回転体"), {10, 20, 30}, {0, 0, 15}, {1000, 1000, 2000});
        float start = 0, end = 90;
        ASSERT_EQ(Qvi_SetRevolveParameter(group, revolve, 24, start, end, 0, 0, 4, kRevolveProfile, kRevolveFlags), 0);
        pull = makeShape(7, QStringLiteral("押し出し"), {}, {}, {800, 600, 1200});
        ASSERT_EQ(Qvi_SetPullParameter(group, pull, 1, 4, kSquare, kSquareFlags), 0);
        sweep = makeShape(8, QStringLiteral("掃引体"), {}, {}, {500, 500, 3000});
        ASSERT_EQ(Qvi_SetSweepParameter(group, sweep, 0, 3, kRoute, kRouteFlags, 4, kSquare, kSquareFlags), 0);

        using Services = ShapePropertyDialog::Services;
        opener.registerDialog(6, [this](const Services &s, const ShapeDialogHooks &h) {
            return new RevolveDialog(s, h, arrays);
        });
        opener.registerDialog(7, [this](const Services &s, const ShapeDialogHooks &h) {
            return new PullDialog(s, h, arrays);
        });
        opener.registerDialog(8, [this](const Services &s, const ShapeDialogHooks &h) {
            SweepRouteHooks route;
            route.RouteCmd_Click = [this](SweepDialog &) { calls << "RouteCmd_Click"; };
            return new SweepDialog(s, h, arrays, route);
        });
    }

    static QString profileText(int count, const std::vector<ProfilePoint> &points, const std::vector<int> &flags)
    {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << QStringLiteral("%1,%2,%3").arg(points[std::size_t(i)].x).arg(points[std::size_t(i)].y)
                         .arg(flags[std::size_t(i)]);
        return parts.join(QLatin1Char(' '));
    }
    static QString routeText(int count, const std::vector<Vector3> &points, const std::vector<int> &flags)
    {
        QStringList parts;
        for (int i = 0; i < count; ++i) {
            const Vector3 &p = points[std::size_t(i)];
            parts << QStringLiteral("%1,%2,%3,%4").arg(p.x).arg(p.y).arg(p.z).arg(flags[std::size_t(i)]);
        }
        return parts.join(QLatin1Char(' '));
    }

    /// The record of the shape's type as the engine keeps it, its values in
    /// order, then "|" and the profile (a sweep: the route, then the profile).
    QString recordOf(int shape) const
    {
        std::vector<ProfilePoint> points(100);
        std::vector<int> flags(100);
        switch (Qvi_GetShapeType(group, shape)) {
        case 6: {
            int count = 0, divisions = -1, smoothing = -1, section = -1;
            float start = -1, end = -1;
            Qvi_GetRevolvePointNum(group, shape, count);
            Qvi_GetRevolveParameter(group, shape, divisions, start, end, smoothing, section, count, points, flags);
            return QStringLiteral("%1 %2 %3 %4 %5 | %6")
                .arg(divisions)
                .arg(start)
                .arg(end)
                .arg(smoothing)
                .arg(section)
                .arg(profileText(count, points, flags));
        }
        case 7: {
            int count = 0, section = -1;
            Qvi_GetPullPointNum(group, shape, count);
            Qvi_GetPullParameter(group, shape, section, count, points, flags);
            return QStringLiteral("%1 | %2").arg(section).arg(profileText(count, points, flags));
        }
        case 8: {
            int routeCount = 0, count = 0, section = -1;
            std::vector<Vector3> route(100);
            std::vector<int> routeFlags(100);
            Qvi_GetSweepPointNum(group, shape, routeCount, count);
            Qvi_GetSweepParameter(group, shape, section, routeCount, route, routeFlags, count, points, flags);
            return QStringLiteral("%1 | %2 | %3")
                .arg(section)
                .arg(routeText(routeCount, route, routeFlags))
                .arg(profileText(count, points, flags));
        }
        default: return {};
        }
    }

    int shapeOfType(int type) const { return type == 6 ? revolve : type == 7 ? pull : sweep; }

    /// Leaving a box, as the Tab key does.
    static void leave(QLineEdit &box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&box, &out);
    }

    ProfileArrays arrays;
    int revolve = -1, pull = -1, sweep = -1;
};

} // namespace sora::test
