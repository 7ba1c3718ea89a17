/*
 * Converts between pane pixels and world space, and builds the cameras that draw the panes. The
 * camera, ray, virtual point and projection functions all take their basis from paneAxes, which
 * keeps drawing and picking aligned. Orthographic panes work from the pane's centre and scale, the
 * perspective pane from the view's eye, direction and field of view. The field of view is clamped
 * to the same 1 to 170 degrees wherever it is used; changing one clamp alone would shift picks
 * against the picture.
 */
#include "pane.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

Vec3 viewUp(const ViewRecord &view)
{
    const Vec3 f = normalized(view.direction);
    Vec3 right = normalized(cross(f, {0, 0, 1}));
    // Looking straight up or down makes the cross product with Z vanish, so world X serves as the
    // right axis.
    if (length(right) == 0)
        right = {1, 0, 0};
    Vec3 up = cross(right, f);
    // Tilt turns the camera about its line of sight.
    const float t = degToRad(view.tilt);
    // Looking along +Y, right is +X and the untilted up is +Z; a tilt of 90 degrees turns up to
    // -X.
    return normalized(up * std::cos(t) - right * std::sin(t));
}

float aspectOf(const PaneView &pv)
{
    return (pv.width > 0 && pv.height > 0) ? float(pv.width) / float(pv.height) : 1.0f;
}

} // namespace

PaneAxes paneAxes(int pane, const ViewRecord &view)
{
    switch (pane) {
    case 0: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    case 1: return {{0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    case 2: return {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    default: {
        const Vec3 f = normalized(view.direction);
        const Vec3 up = viewUp(view);
        return {normalized(cross(f, up)), up, f};
    }
    }
}

DepthRange perspectiveDepthRange(const ViewRecord &view, const Aabb &sceneBox, const ViewRange &range)
{
    if (range.fixed && range.nearMm > 0 && range.farMm > range.nearMm && std::isfinite(range.farMm))
        return {range.nearMm, range.farMm};
    DepthRange d;
    if (!sceneBox.empty())
        d.farZ = std::max(1000.0f, length(sceneBox.extent()) * 2 + length(sceneBox.center() - view.eye) * 2);
    const float least = range.nearMm > 0 && std::isfinite(range.nearMm) ? range.nearMm : 10.0f;
    // A far distance of 60000 gives 3, which is raised to the default least of 10; the empty
    // scene's 1e6 gives 50. The inner max keeps the clamp's bounds in order when the least
    // distance exceeds 500.
    d.nearZ = std::clamp(d.farZ / 20000.0f, least, std::max(least, 500.0f));
    d.farZ = std::max(d.farZ, d.nearZ * 2);
    return d;
}

PaneCamera paneCamera(int pane, const PaneView &pv, const ViewRecord &view, const Aabb &sceneBox,
                      const ViewRange &range)
{
    PaneCamera cam;
    const PaneAxes ax = paneAxes(pane, view);
    if (pane == kPerspectivePane) {
        cam.orthographic = false;
        cam.eye = view.eye;
        cam.view = Mat4::lookAt(view.eye, view.eye + ax.forward, ax.up);
        const DepthRange depth = perspectiveDepthRange(view, sceneBox, range);
        cam.projection =
            Mat4::perspective(std::clamp(view.fieldOfView, 1.0f, 170.0f), aspectOf(pv), depth.nearZ, depth.farZ);
        return cam;
    }
    float radius = 1.0e5f;
    Vec3 mid = pv.centre;
    if (!sceneBox.empty()) {
        radius = std::max(1000.0f, length(sceneBox.extent())) + length(sceneBox.center() - pv.centre);
        mid = pv.centre;
    }
    // With the eye two radii back, the depth range of 0.5 to 4 radii reaches from 1.5 radii before
    // the centre to 2 beyond it. The radius includes the box's distance from the centre, so a pane
    // scrolled away from the scene still holds it in depth.
    cam.eye = mid - ax.forward * (radius * 2);
    cam.view = Mat4::lookAt(cam.eye, mid, ax.up);
    // A pane without a size yet counts as one pixel, so the projection does not divide by a zero
    // width or height.
    const float hw = std::max(1, pv.width) * pv.scale * 0.5f;
    const float hh = std::max(1, pv.height) * pv.scale * 0.5f;
    cam.projection = Mat4::ortho(-hw, hw, -hh, hh, radius * 0.5f, radius * 4);
    return cam;
}

Vec3 paneVirtualPoint(int pane, const PaneView &pv, const ViewRecord &view, float x, float y)
{
    const PaneAxes ax = paneAxes(pane, view);
    // Pixel y runs downwards, hence the reversed subtraction. In an 800 x 600 pane at 20 mm per
    // pixel, pixel (500, 200) lies 100 pixels right and 100 up, or 2000 mm each way.
    const float dx = x - pv.width * 0.5f, dy = pv.height * 0.5f - y;
    if (pane != kPerspectivePane)
        return pv.centre + ax.right * (dx * pv.scale) + ax.up * (dy * pv.scale);
    const float h = std::max(1, pv.height);
    // The focal length is in pixels: 600 pixels of height at 90 degrees give 300. Dividing the
    // distance by it gives the millimetres one pixel covers on that plane.
    const float focal = (h * 0.5f) / std::tan(degToRad(std::clamp(view.fieldOfView, 1.0f, 170.0f)) * 0.5f);
    const float d = view.distance > 0 ? view.distance : 1.0f;
    const float k = d / focal;
    return view.eye + ax.forward * d + ax.right * (dx * k) + ax.up * (dy * k);
}

PaneRay paneRay(int pane, const PaneView &pv, const ViewRecord &view, const Aabb &sceneBox, float x, float y)
{
    const PaneAxes ax = paneAxes(pane, view);
    const Vec3 p = paneVirtualPoint(pane, pv, view, x, y);
    if (pane == kPerspectivePane)
        return {view.eye, normalized(p - view.eye)};
    float back = 1.0e6f;
    if (!sceneBox.empty())
        back = length(sceneBox.extent()) + length(sceneBox.center() - p) + 1000;
    // Starting further back than the box can reach from this point puts the whole scene ahead of
    // the ray, with 1000 mm to spare.
    return {p - ax.forward * back, ax.forward};
}

bool paneProject(int pane, const PaneView &pv, const ViewRecord &view, const Vec3 &point, float &x, float &y)
{
    const PaneAxes ax = paneAxes(pane, view);
    if (pane != kPerspectivePane) {
        const Vec3 d = point - pv.centre;
        x = pv.width * 0.5f + dot(d, ax.right) / pv.scale;
        y = pv.height * 0.5f - dot(d, ax.up) / pv.scale;
        return true;
    }
    const Vec3 d = point - view.eye;
    const float z = dot(d, ax.forward);
    // Points level with the eye or behind it have no pixel, and z is a divisor below. x and y are
    // left untouched here.
    if (z <= 0)
        return false;
    const float h = std::max(1, pv.height);
    const float focal = (h * 0.5f) / std::tan(degToRad(std::clamp(view.fieldOfView, 1.0f, 170.0f)) * 0.5f);
    x = pv.width * 0.5f + dot(d, ax.right) * focal / z;
    y = pv.height * 0.5f - dot(d, ax.up) * focal / z;
    return true;
}

} // namespace qv
