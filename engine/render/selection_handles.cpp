/*
 * Works out which world boxes outline the selection, places the handle marks of a box in pane
 * pixels and finds the mark under a pixel. A box from selectionBoxes goes into handleMarks, whose
 * marks are then searched by markAt. Nothing is kept between calls, and the projection is supplied
 * by the caller. The order in which marks are added matters, because it settles ties in the
 * search.
 */
#include "selection_handles.h"

#include "overlay_geometry.h"
#include "scene/scene.h"

#include <cmath>

namespace qv {

namespace {

Aabb shapeBoxInGroup(const Model &model, int shape)
{
    // A shape number beyond the stored boxes gives an empty box, which the caller treats as
    // nothing to outline.
    const ModelGeometry &g = model.geometry();
    const auto s = std::size_t(shape);
    return s < g.shapeBoxes.size() ? g.shapeBoxes[s] : Aabb{};
}

Vec3 axisVector(int axis)
{
    Vec3 v;
    v[axis] = 1;
    return v;
}

/// Of the axes other than `excluded`, the one more nearly along the line of sight.
int axisAlongSight(int excluded, const Vec3 &sight)
{
    const int a = (excluded + 1) % 3, b = (excluded + 2) % 3;
    const float ta = std::fabs(sight[a]), tb = std::fabs(sight[b]);
    // Equal components go to the lower axis, so the choice does not depend on which axis was
    // excluded first.
    if (ta == tb)
        return std::min(a, b);
    return ta > tb ? a : b;
}

} // namespace

std::vector<Aabb> selectionBoxes(const Scene &scene, int part, int model, int shape)
{
    std::vector<Aabb> boxes;
    if (model >= 0 && shape >= 0) {
        const Model *group = scene.model(model);
        if (!group || !scene.shape(model, shape))
            return boxes;
        const Aabb box = shapeBoxInGroup(*group, shape);
        if (box.empty())
            return boxes;
        const Part *selected = scene.part(part);
        // A selected part that draws the group stands alone, even if hidden; its hidden state then
        // gives no box and not those of other parts.
        const std::vector<int> parts = (selected && selected->model == model)
                                           ? std::vector<int>{part}
                                           : scene.partsUsingModel(model);
        if (parts.size() == 1) {
            // The one part that draws the group, which need not be the
            // selected part (a shape chosen from a level above its part).
            const int drawing = parts.front();
            if (scene.effectivelyDisplayed(drawing))
                boxes.push_back(transformed(box, scene.worldMatrix(drawing)));
            return boxes;
        }
        // One pass yields the placement of every part, indexed by part number, instead of a
        // separate matrix lookup for each user of the group.
        const std::vector<PartPlacement> placements = scene.placements();
        for (int p : parts)
            if (placements[std::size_t(p)].displayed)
                boxes.push_back(transformed(box, placements[std::size_t(p)].world));
        return boxes;
    }
    if (scene.part(part) && scene.effectivelyDisplayed(part)) {
        const Aabb box = scene.worldBounds(part);
        if (!box.empty())
            boxes.push_back(box);
    }
    return boxes;
}

std::vector<HandleMark> handleMarks(const Aabb &box, const PixelProjection &project, const Vec3 &lineOfSight,
                                    const HandleSwitches &switches)
{
    std::vector<HandleMark> marks;
    if (box.empty())
        return marks;
    const Vec3 centre = box.center();
    HandleMark mid;
    const bool centreShown = project(centre, mid.x, mid.y);
    if (switches.move != 0 && centreShown) {
        mid.kind = HandleKind::Move;
        mid.world = centre;
        marks.push_back(mid);
    }
    if (switches.rotate != 0) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                HandleMark m;
                m.kind = HandleKind::Rotate;
                m.world = centre;
                m.world[axis] = side ? box.max[axis] : box.min[axis];
                if (!project(m.world, m.x, m.y))
                    continue;
                // Closer than the two radii together, the ring would overlap the centre mark, as
                // when a face is seen head on and its centre projects onto the box's.
                if (centreShown && std::hypot(m.x - mid.x, m.y - mid.y)
                                       < overlay::kCentreRadius + overlay::kRingOuterRadius)
                    continue;
                // For an X face with the line of sight (0, 0.2, 0.9), Z is nearer the sight than
                // Y, so the index is 3.
                m.index = axisAlongSight(axis, lineOfSight) + 1;
                marks.push_back(m);
            }
        }
    }
    if (switches.size != 0) {
        for (int c = 0; c < 8; ++c) {
            HandleMark m;
            m.kind = HandleKind::Resize;
            // Bits 0, 1 and 2 of c choose the maximum side of x, y and z: corner 5 is max x, min
            // y, max z.
            m.world = {(c & 1) ? box.max.x : box.min.x, (c & 2) ? box.max.y : box.min.y,
                       (c & 4) ? box.max.z : box.min.z};
            if (!project(m.world, m.x, m.y))
                continue;
            // The axis along which the corner stands farthest from the centre on screen.
            int best = 0;
            float bestReach = -1;
            for (int axis = 0; axis < 3; ++axis) {
                const Vec3 p = centre + axisVector(axis) * (m.world[axis] - centre[axis]);
                float px = 0, py = 0;
                // With the centre hidden no reach can be measured, and best stays at axis 0.
                if (!centreShown || !project(p, px, py))
                    continue;
                const float reach = std::hypot(px - mid.x, py - mid.y);
                // The small margin keeps the lower axis when two reaches are equal but for
                // rounding.
                if (reach > bestReach + 1e-3f) {
                    bestReach = reach;
                    best = axis;
                }
            }
            const bool maxSide = (c >> best) & 1;
            // Corner 5 stretched along y sits on the minimum side and gets -2; along z it gets 3.
            // Adding one keeps the sign usable for axis 0.
            m.index = maxSide ? best + 1 : -(best + 1);
            marks.push_back(m);
        }
    }
    return marks;
}

const HandleMark *markAt(const std::vector<HandleMark> &marks, float x, float y)
{
    constexpr float kSlack = 1.0f;
    const HandleMark *found = nullptr;
    float nearest = 0;
    for (const HandleMark &m : marks) {
        const float dx = std::fabs(x - m.x), dy = std::fabs(y - m.y);
        bool inside = false;
        switch (m.kind) {
        // The sum of the two distances makes this area a diamond; the rotate mark takes its whole
        // disc, hole included.
        case HandleKind::Move: inside = dx + dy <= overlay::kCentreRadius + kSlack; break;
        case HandleKind::Rotate: inside = std::hypot(dx, dy) <= overlay::kRingOuterRadius + kSlack; break;
        case HandleKind::Resize:
            inside = dx <= overlay::kCornerHalfSize + kSlack && dy <= overlay::kCornerHalfSize + kSlack;
            break;
        }
        const float d = std::hypot(dx, dy);
        // The strict comparison leaves a tie with the earlier mark. The result points into the
        // caller's vector, so it lasts only as long as that vector is unchanged.
        if (inside && (!found || d < nearest)) {
            found = &m;
            nearest = d;
        }
    }
    return found;
}

} // namespace qv
