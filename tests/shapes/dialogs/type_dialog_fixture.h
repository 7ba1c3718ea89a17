#pragma once
// The shape dialog fixture with a ring, a prism and a polyhedron in its
// group besides the sphere, cylinder and cuboid, and each one's parameter
// record as the engine keeps it, written out as text.
//   ring        "輪"     ratio 0.5, section 8 and rotation 16 divisions, full turns
//   prism       "角柱"   top ratio 1, 6 corners
//   polyhedron  "多面体" both switches off

#include "shape_dialog_fixture.h"

namespace sora::test {

class TypeDialogFixture : public ShapeDialogFixture {
public:
    /// Also for the edits a test table gives.
    using ShapeDialogFixture::type;

protected:
    void SetUp() override
    {
        ShapeDialogFixture::SetUp();
        ring = makeShape(5, QStringLiteral("輪"), {0, 0, 0}, {}, {1000, 1000, 300});
        float ratio = 0.5f, s0 = 0, s1 = 360, r0 = 0, r1 = 360;
        Qvi_SetRingParameter(group, ring, ratio, 8, 16, s0, s1, r0, r1, 0);
        prism = makeShape(4, QStringLiteral("角柱"), {0, 0, 0}, {}, {800, 800, 1500});
        float top = 1;
        Qvi_SetPoleParameter(group, prism, top, 6, 0);
        polyhedron = Qvi_CreateShape(group, 0);
        QString name = QStringLiteral("多面体");
        Qvi_SetShapeName(group, polyhedron, name);
    }

    /// The record of the shape's type as the engine keeps it, its values in order.
    QString recordOf(int shape) const
    {
        switch (Qvi_GetShapeType(group, shape)) {
        case 0: {
            int smoothing = -1, hidden = -1;
            Qvi_GetPolygonParameter(group, shape, smoothing, hidden);
            return QStringLiteral("%1 %2").arg(smoothing).arg(hidden);
        }
        case 4: {
            float ratio = -1;
            int corners = -1, section = -1;
            Qvi_GetPoleParameter(group, shape, ratio, corners, section);
            return QStringLiteral("%1 %2 %3").arg(ratio).arg(corners).arg(section);
        }
        case 5: {
            float ratio = -1, s0 = 0, s1 = 0, r0 = 0, r1 = 0;
            int sDiv = -1, rDiv = -1, section = -1;
            Qvi_GetRingParameter(group, shape, ratio, sDiv, rDiv, s0, s1, r0, r1, section);
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(ratio)
                .arg(sDiv)
                .arg(rDiv)
                .arg(s0)
                .arg(s1)
                .arg(r0)
                .arg(r1)
                .arg(section);
        }
        default: return {};
        }
    }

    /// The shape of type `type` in the fixture's group.
    int shapeOfType(int type) const { return type == 0 ? polyhedron : type == 4 ? prism : ring; }

    int ring = -1, prism = -1, polyhedron = -1;
};

} // namespace sora::test
