/*
 * Turns grids, a selection box, its handles and light and camera marks into coloured vertices
 * appended to the caller's vector, which is never cleared here. Grids and box edges are line pairs
 * in world coordinates; handles and marks are triangles in pixel coordinates with z = 0. The marks
 * first send their world points through projectToPixel and then build fixed-size shapes around the
 * pixels found, so they keep their size at any zoom. Outlines are appended before their fills and
 * grid lines before the axes, so the result relies on the vertices being drawn in order.
 */
#include "overlay_geometry.h"

#include "draw_options.h"
#include "scene/lights.h"

#include <algorithm>
#include <cmath>

namespace qv::overlay {

namespace {

// Two vertices per line, both opaque; callers that draw line pairs depend on this even count.
void addLine(std::vector<ColourVertex> &out, const Vec3 &a, const Vec3 &b, Rgb c)
{
    out.push_back({a, c.r, c.g, c.b, 1});
    out.push_back({b, c.r, c.g, c.b, 1});
}

void addTriangle(std::vector<ColourVertex> &out, float ax, float ay, float bx, float by, float cx,
                 float cy, Rgb c)
{
    out.push_back({{ax, ay, 0}, c.r, c.g, c.b, 1});
    out.push_back({{bx, by, 0}, c.r, c.g, c.b, 1});
    out.push_back({{cx, cy, 0}, c.r, c.g, c.b, 1});
}

/// Widens `interval` tenfold until lines `interval` apart are at least
/// `minSpacing` apart in the pane's units; 0 when there is no usable interval.
float usableInterval(float interval, float unitsPerPixel, float minSpacingPx)
{
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(interval > 0) || !std::isfinite(interval) || !(unitsPerPixel > 0))
        return 0;
    // Example: an interval of 10 at 20 units per pixel is 0.5 px apart; one widening gives 100, or
    // 5 px, which passes a minimum of 4. The bound of 12 ends the loop for extreme scales.
    for (int i = 0; i < 12 && interval / unitsPerPixel < minSpacingPx; ++i)
        interval *= 10;
    // Still too narrow after the last widening means no grid, which callers see as 0.
    return interval / unitsPerPixel >= minSpacingPx ? interval : 0;
}

} // namespace

void appendOrthoGrid(std::vector<ColourVertex> &lines, int pane, const PaneView &pv,
                     const ViewRecord &view, float interval, Rgb gridColour, Rgb axisColour)
{
    if (pv.width <= 0 || pv.height <= 0 || !(pv.scale > 0))
        return;
    const PaneAxes ax = paneAxes(pane, view);
    // The scale is world units per pixel: 800 pixels at scale 10 reach 4000 units to either side
    // of the centre.
    const float halfW = pv.width * pv.scale * 0.5f, halfH = pv.height * pv.scale * 0.5f;
    // The centre is split along the pane's own axes, so r and u are measured from the world
    // origin, not from the pane's middle. That is what puts the lines on multiples of the step and
    // the axes at r = 0 and u = 0. The forward part keeps the lines in the plane through the
    // centre.
    const float cr = dot(pv.centre, ax.right), cu = dot(pv.centre, ax.up), cf = dot(pv.centre, ax.forward);
    const float r0 = cr - halfW, r1 = cr + halfW, u0 = cu - halfH, u1 = cu + halfH;
    const Vec3 depth = ax.forward * cf;
    auto at = [&](float r, float u) { return ax.right * r + ax.up * u + depth; };

    const float step = usableInterval(interval, pv.scale, kMinGridSpacingPx);
    if (step > 0) {
        // Starts at the first multiple inside the left edge: r0 = -250 with step 100 gives k = -2,
        // a line at -200. The count stays small because usableInterval keeps lines at least
        // kMinGridSpacingPx apart. k = 0 is left to the axis below.
        for (double k = std::ceil(r0 / step); k * step <= r1; ++k)
            if (k != 0)
                addLine(lines, at(float(k * step), u0), at(float(k * step), u1), gridColour);
        for (double k = std::ceil(u0 / step); k * step <= u1; ++k)
            if (k != 0)
                addLine(lines, at(r0, float(k * step)), at(r1, float(k * step)), gridColour);
    }
    // Outside the step test, so the axes appear even when the interval is unusable, provided the
    // origin's line crosses the visible area.
    if (r0 <= 0 && r1 >= 0)
        addLine(lines, at(0, u0), at(0, u1), axisColour);
    if (u0 <= 0 && u1 >= 0)
        addLine(lines, at(r0, 0), at(r1, 0), axisColour);
}

void appendGroundGrid(std::vector<ColourVertex> &lines, const ViewRecord &view, float interval)
{
    constexpr int kMaxLinesPerSide = 100;
    const float distance = view.distance > 0 ? view.distance : 10000.0f;
    const Vec3 target = view.eye + normalized(view.direction) * distance;
    // Cover the looked-at area generously, and the ground under the eye.
    const float reach = std::max({distance * 3, std::fabs(view.eye.z) * 4, 1000.0f});
    float step = (interval > 0 && std::isfinite(interval)) ? interval : 1000.0f;
    // Widens the step to limit the vertex count. With distance 10000 and the eye at height 2000
    // the reach is 30000; an interval of 100 would need 300 lines a side, so it becomes 1000 and n
    // is 30.
    for (int i = 0; i < 12 && reach / step > kMaxLinesPerSide; ++i)
        step *= 10;
    const int n = std::min(kMaxLinesPerSide, int(std::ceil(reach / step)));
    // Snapping the middle to a multiple of the step keeps lines at fixed world places while the
    // view moves; a target at 12340 with step 1000 centres the grid on 12000.
    const double cx = std::round(target.x / step) * step, cy = std::round(target.y / step) * step;
    const float x0 = float(cx - n * step), x1 = float(cx + n * step);
    const float y0 = float(cy - n * step), y1 = float(cy + n * step);
    for (int k = -n; k <= n; ++k) {
        const double x = cx + k * double(step), y = cy + k * double(step);
        // Coordinates here are multiples of the step up to rounding, so half a step is a tolerant
        // test for the line at zero, which the axis replaces.
        if (std::fabs(x) > step * 0.5)
            addLine(lines, {float(x), y0, 0}, {float(x), y1, 0}, drawColours::kGroundGrid);
        if (std::fabs(y) > step * 0.5)
            addLine(lines, {x0, float(y), 0}, {x1, float(y), 0}, drawColours::kGroundGrid);
    }
    if (x0 <= 0 && x1 >= 0)
        addLine(lines, {0, y0, 0}, {0, y1, 0}, drawColours::kAxis);
    if (y0 <= 0 && y1 >= 0)
        addLine(lines, {x0, 0, 0}, {x1, 0, 0}, drawColours::kAxis);
}

void appendBoxEdges(std::vector<ColourVertex> &lines, const Aabb &box, Rgb colour)
{
    if (box.empty())
        return;
    // Bit 0 of the index picks x, bit 1 y and bit 2 z: corner 5 is max x, min y, max z. The loop
    // below starts an edge just from the end whose bit is clear, so the 24 corner and bit pairs
    // give 12 edges, none twice.
    auto corner = [&](int i) {
        return Vec3{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                    (i & 4) ? box.max.z : box.min.z};
    };
    // Corners i and j share an edge when their bit patterns differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit))
                addLine(lines, corner(i), corner(i | bit), colour);
}

// Row 2 of the matrix is left out because depth is not needed. A point outside the viewport still
// succeeds, with a pixel beyond its borders.
bool projectToPixel(const Mat4 &m, int width, int height, const Vec3 &p, float &x, float &y)
{
    const float cx = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    const float cy = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    const float cw = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    // Also keeps the divisions below away from zero and rejects NaN; x and y are left untouched in
    // this case.
    if (!(cw > 1e-6f))
        return false;
    // Maps -1..1 to 0..width, and y upside down because pixel rows count from the top. In 800 x
    // 600, the point (0.5, 0.5) lands on pixel (600, 150).
    x = (cx / cw + 1) * 0.5f * float(width);
    y = (1 - cy / cw) * 0.5f * float(height);
    return std::isfinite(x) && std::isfinite(y);
}

void appendHandles(std::vector<ColourVertex> &tris, const Aabb &box, const Mat4 &viewProj, int width,
                   int height, const HandleSwitches &switches, Rgb colour)
{
    if (box.empty())
        return;
    float x, y;
    if (switches.size != 0) {
        const float s = kCornerHalfSize;
        for (int i = 0; i < 8; ++i) {
            const Vec3 p{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                         (i & 4) ? box.max.z : box.min.z};
            if (!projectToPixel(viewProj, width, height, p, x, y))
                continue;
            addTriangle(tris, x - s, y - s, x + s, y - s, x + s, y + s, colour);
            addTriangle(tris, x - s, y - s, x + s, y + s, x - s, y + s, colour);
        }
    }
    // Projected even when the move mark is off, since the rings below compare their distance with
    // it.
    float mx = 0, my = 0;
    const bool centreShown = projectToPixel(viewProj, width, height, box.center(), mx, my);
    if (switches.move != 0 && centreShown) {
        const float r = kCentreRadius;
        addTriangle(tris, mx - r, my, mx, my - r, mx + r, my, colour);
        addTriangle(tris, mx - r, my, mx + r, my, mx, my + r, colour);
    }
    if (switches.rotate != 0) {
        constexpr int kSegments = 16;
        const Vec3 c = box.center();
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                Vec3 p = c;
                // Moving one coordinate of the centre to the box's min or max gives the middle of
                // that face.
                p[axis] = side ? box.max[axis] : box.min[axis];
                if (!projectToPixel(viewProj, width, height, p, x, y))
                    continue;
                // Closer than 6.5 + 6.5 = 13 pixels the ring would touch the diamond. This happens
                // to faces seen head-on, whose middles project near the box's centre, and it
                // applies whether or not the diamond is drawn.
                if (centreShown && std::hypot(x - mx, y - my) < kCentreRadius + kRingOuterRadius)
                    continue;
                // Each segment is a slice of the band between the two radii, split into two
                // triangles, so a ring takes 32.
                for (int k = 0; k < kSegments; ++k) {
                    const float a0 = 2 * kPi * float(k) / kSegments, a1 = 2 * kPi * float(k + 1) / kSegments;
                    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
                    const float ro = kRingOuterRadius, ri = kRingInnerRadius;
                    addTriangle(tris, x + c0 * ri, y + s0 * ri, x + c0 * ro, y + s0 * ro, x + c1 * ro,
                                y + s1 * ro, colour);
                    addTriangle(tris, x + c0 * ri, y + s0 * ri, x + c1 * ro, y + s1 * ro, x + c1 * ri,
                                y + s1 * ri, colour);
                }
            }
        }
    }
}

namespace {

/// A quad from (ax, ay) to (bx, by), `width` pixels wide.
void addBar(std::vector<ColourVertex> &tris, float ax, float ay, float bx, float by, float width, Rgb c)
{
    const float len = std::hypot(bx - ax, by - ay);
    // A bar without length has no direction, and the division below would fail.
    if (len <= 0)
        return;
    // Half the width, at right angles to the bar: from (0, 0) to (10, 0) with width 4 the offset
    // is (0, 2), so the quad spans y from -2 to 2.
    const float nx = -(by - ay) / len * width * 0.5f, ny = (bx - ax) / len * width * 0.5f;
    addTriangle(tris, ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, c);
    addTriangle(tris, ax + nx, ay + ny, bx - nx, by - ny, ax - nx, ay - ny, c);
}

void addDisc(std::vector<ColourVertex> &tris, float x, float y, float r, Rgb c)
{
    constexpr int kSegments = 20;
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 2 * kPi * float(k) / kSegments, a1 = 2 * kPi * float(k + 1) / kSegments;
        addTriangle(tris, x, y, x + std::cos(a0) * r, y + std::sin(a0) * r, x + std::cos(a1) * r,
                    y + std::sin(a1) * r, c);
    }
}

/// A disc with eight rays, outlined so that it shows on light and dark ground.
void addSun(std::vector<ColourVertex> &tris, float x, float y)
{
    // The edge bar is one pixel longer at both ends and two wider than the ray laid over it, which
    // leaves a one-pixel border.
    for (int k = 0; k < 8; ++k) {
        const float a = 2 * kPi * float(k) / 8, c = std::cos(a), s = std::sin(a);
        addBar(tris, x + c * (kLightRayInner - 1), y + s * (kLightRayInner - 1), x + c * (kLightRayOuter + 1),
               y + s * (kLightRayOuter + 1), 4.0f, drawColours::kLightMarkEdge);
        addBar(tris, x + c * kLightRayInner, y + s * kLightRayInner, x + c * kLightRayOuter,
               y + s * kLightRayOuter, 2.0f, drawColours::kLightMark);
    }
    addDisc(tris, x, y, kLightDiscRadius + 1.5f, drawColours::kLightMarkEdge);
    addDisc(tris, x, y, kLightDiscRadius, drawColours::kLightMark);
}

} // namespace

void appendLightMark(std::vector<ColourVertex> &tris, const LightRecord &light, const Aabb &sceneBox,
                     const Mat4 &viewProj, int width, int height)
{
    float x = 0, y = 0;
    if (LightType(light.type) != LightType::Parallel) {
        if (projectToPixel(viewProj, width, height, light.position, x, y))
            addSun(tris, x, y);
        return;
    }
    // An empty scene still gets a mark, placed around the origin with the minimum radius of 1000.
    const Vec3 centre = sceneBox.empty() ? Vec3{} : sceneBox.center();
    const float radius = std::max(sceneBox.empty() ? 0.0f : length(sceneBox.extent()) * 0.5f, 1000.0f);
    const Vec3 source = parallelLightSource(light);
    float tx = 0, ty = 0;
    if (!projectToPixel(viewProj, width, height, centre + source * (radius * 1.15f), x, y))
        return;
    // The arrow's tip lies at 0.6 of the radius and the sun at 1.15, both on the same line through
    // the centre. If the tip cannot be projected, the sun is drawn alone.
    if (projectToPixel(viewProj, width, height, centre + source * (radius * 0.6f), tx, ty)) {
        float len = std::hypot(x - tx, y - ty);
        // Seen along the light (a light straight above in the top pane) the
        // arrow has no length: the sun alone shows where it stands.
        if (len >= 1) {
            // The tip stays put and the sun is pushed away from it: at 20 pixels apart the offset
            // is tripled to 60. len must keep its old value until both coordinates are scaled.
            if (len < kLightArrowMinLength) {
                // A small scene or a far view: the sun moves out so that the arrow shows.
                x = tx + (x - tx) / len * kLightArrowMinLength;
                y = ty + (y - ty) / len * kLightArrowMinLength;
                len = kLightArrowMinLength;
            }
            const float ux = (tx - x) / len, uy = (ty - y) / len;
            const float bx = tx - ux * kLightArrowHead, by = ty - uy * kLightArrowHead;
            const float px = -uy * kLightArrowHead * 0.5f, py = ux * kLightArrowHead * 0.5f;
            // The shaft starts where the rays end and stops at the base of the head; at the
            // minimum length of 60 that leaves 60 - 15 - 12 = 33 pixels.
            const float sx = x + ux * kLightRayOuter, sy = y + uy * kLightRayOuter;
            addBar(tris, sx, sy, bx, by, kLightArrowWidth + 2, drawColours::kLightMarkEdge);
            addBar(tris, sx, sy, bx, by, kLightArrowWidth, drawColours::kLightMark);
            addTriangle(tris, bx + px * 1.3f, by + py * 1.3f, tx + ux * 2, ty + uy * 2, bx - px * 1.3f,
                        by - py * 1.3f, drawColours::kLightMarkEdge);
            addTriangle(tris, bx + px, by + py, tx, ty, bx - px, by - py, drawColours::kLightMark);
        }
    }
    // Comes last so that it uses the position the arrow may have moved it to.
    addSun(tris, x, y);
}

void appendCameraMark(std::vector<ColourVertex> &tris, const ViewRecord &view, const Mat4 &viewProj, int width,
                      int height)
{
    float x = 0, y = 0;
    if (!projectToPixel(viewProj, width, height, view.eye, x, y))
        return;
    // The screen direction of the view: towards the looked-at point, or a
    // step along the direction when the view has no distance.
    const Vec3 d = normalized(view.direction);
    const float reach = view.distance > 0 ? view.distance : 1000.0f;
    float tx = 0, ty = 0;
    float ux = 0, uy = 0, len = 0;
    // When the looked-at point cannot be projected, or falls less than a pixel from the eye, ux
    // and uy stay zero and select the square body below.
    if (projectToPixel(viewProj, width, height, view.eye + d * reach, tx, ty)) {
        len = std::hypot(tx - x, ty - y);
        if (len >= 1) {
            ux = (tx - x) / len;
            uy = (ty - y) / len;
        }
    }
    const Rgb fill = drawColours::kCameraMark, edge = drawColours::kCameraMarkEdge;
    if (ux == 0 && uy == 0) {
        // Seen along the line of sight: a square body only.
        const float h = kCameraBodyWidth * 0.5f;
        addBar(tris, x - h - 1, y, x + h + 1, y, kCameraBodyWidth + 2, edge);
        addBar(tris, x - h, y, x + h, y, kCameraBodyWidth, fill);
        return;
    }
    // Stretches a short sight line, say 25 pixels, to 40. It is appended before the body, which
    // then covers its start.
    const float sight = std::max(len, kCameraSightMinLength);
    addBar(tris, x, y, x + ux * sight, y + uy * sight, 1.5f, edge);
    const float half = kCameraBodyLength * 0.5f;
    const float bx0 = x - ux * half, by0 = y - uy * half, bx1 = x + ux * half, by1 = y + uy * half;
    addBar(tris, bx0 - ux, by0 - uy, bx1 + ux, by1 + uy, kCameraBodyWidth + 2, edge);
    addBar(tris, bx0, by0, bx1, by1, kCameraBodyWidth, fill);
    // The lens widens away from the body, like a view cone.
    const float px = -uy, py = ux;
    const float lx = bx1 + ux * kCameraLensLength, ly = by1 + uy * kCameraLensLength;
    // Half widths of the lens: 3 pixels at the body and 6 at its front, giving a trapezoid of two
    // triangles.
    const float n = kCameraBodyWidth * 0.25f, w = kCameraBodyWidth * 0.5f;
    addTriangle(tris, bx1 + px * n, by1 + py * n, lx + px * w, ly + py * w, lx - px * w, ly - py * w, edge);
    addTriangle(tris, bx1 + px * n, by1 + py * n, lx - px * w, ly - py * w, bx1 - px * n, by1 - py * n, edge);
    // The fill is one pixel narrower on both sides and ends one pixel short of the front, so the
    // edge colour shows there as a border.
    const float n1 = n - 1, w1 = w - 1;
    addTriangle(tris, bx1 + px * n1, by1 + py * n1, lx - ux + px * w1, ly - uy + py * w1, lx - ux - px * w1,
                ly - uy - py * w1, fill);
    addTriangle(tris, bx1 + px * n1, by1 + py * n1, lx - ux - px * w1, ly - uy - py * w1, bx1 - px * n1,
                by1 - py * n1, fill);
}

} // namespace qv::overlay
