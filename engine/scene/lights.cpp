/*
 * Makes lights, limits how many are on, turns or moves one by a pane drag and derives the view
 * from it. Drags work on a copy of the record and return it, so the caller decides what to store.
 * Parallel lights are handled by their angles, with the position recomputed from them; other types
 * are handled by their position. Angles are in degrees at every interface and become radians only
 * inside the trigonometry.
 */
#include "lights.h"

#include "pane.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

/// The angle of `p` about `centre` in the plane of the axes `a` and `b`, degrees.
float angleIn(const Vec3 &p, const Vec3 &centre, const Vec3 &a, const Vec3 &b)
{
    // Neither the length of d nor its part off the plane changes the angle; only the ratio and
    // signs of the two dot products count.
    const Vec3 d = p - centre;
    return radToDeg(std::atan2(dot(d, b), dot(d, a)));
}

/// The point where the line from `eye` through `through` meets the plane
/// through `origin` facing `normal`; `through` itself when it runs along it.
Vec3 onPlane(const Vec3 &eye, const Vec3 &through, const Vec3 &origin, const Vec3 &normal)
{
    const Vec3 d = through - eye;
    const float along = dot(d, normal);
    // A line nearly parallel to the plane would divide by almost zero below and throw the point
    // far away.
    if (std::abs(along) < 1e-6f)
        return through;
    return eye + d * (dot(origin - eye, normal) / along);
}

} // namespace

Vec3 lightAngleVector(float elevation, float direction)
{
    const float e = degToRad(elevation), d = degToRad(direction);
    return {std::cos(e) * std::cos(d), std::cos(e) * std::sin(d), std::sin(e)};
}

Light newSceneLight(int lightsBefore)
{
    struct Preset {
        const char *name;
        float level, ambient, direction;
    };
    static const Preset presets[] = {{"デフォルト光源", 0.431f, 0.9f, 26}, {"補助光源", 0.235f, 0.1f, -125}};
    const Preset plain{"", 0.8f, 0.8f, 45};
    // Counts 0 and 1 pick a preset; a negative count or one of 2 and above gives the plain light.
    const Preset &p = lightsBefore >= 0 && lightsBefore < 2 ? presets[lightsBefore] : plain;
    Light l;
    l.name = QString::fromUtf8(p.name);
    l.record.colour = l.record.secondColour = {p.level, p.level, p.level};
    l.record.ambient = p.ambient;
    l.record.elevation = 45;
    l.record.direction = p.direction;
    l.record.spotAngle = 30;
    l.record.position = lightAngleVector(l.record.elevation, l.record.direction);
    l.on = true;
    return l;
}

int lightsOn(const SlotStore<Light> &lights)
{
    int on = 0;
    lights.forEach([&on](int, const Light &l) { on += l.on ? 1 : 0; });
    return on;
}

void keepLightsOnWithinLimit(SlotStore<Light> &lights)
{
    int on = 0;
    lights.forEach([&on](int, Light &l) {
        // The count is read before this light is added to it, so the lights already off use up
        // none of the limit.
        l.on = l.on && on < kMaxLightsOn;
        on += l.on ? 1 : 0;
    });
}

bool lightMaySwitchOn(const SlotStore<Light> &lights, int light)
{
    const Light *l = lights.get(light);
    return l && (l->on || lightsOn(lights) < kMaxLightsOn);
}

float foldedDirection(float degrees)
{
    // fmod keeps the sign and leaves less than a full turn, so one shift is enough: 270 becomes
    // -90, -180 becomes 180, and 540 becomes 180 with no shift.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

LightRecord draggedLight(const LightRecord &light, const LightDragPane &pane, const Vec3 &point,
                         const Vec3 &previous)
{
    LightRecord r = light;
    if (LightType(light.type) == LightType::Parallel) {
        const Vec3 c = pane.sceneCentre;
        if (pane.pane == 2 || pane.pane == 3) {
            const Vec3 x{1, 0, 0}, y{0, 1, 0};
            r.direction = foldedDirection(light.direction + angleIn(point, c, x, y) - angleIn(previous, c, x, y));
        } else {
            // Front: X right; side: Y right. Dragging upwards raises the light
            // on whichever side of the centre it stands.
            const Vec3 right = pane.pane == 0 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
            const Vec3 up{0, 0, 1};
            // atan2 jumps at 180: a drag from 179 to -179 degrees differs by -358, which folds to
            // a turn of 2. Unfolded, it would drive the clamped elevation to its limit.
            const float turn = foldedDirection(angleIn(point, c, right, up) - angleIn(previous, c, right, up));
            // Judged from the light before the drag. A counter-clockwise turn lifts a source right
            // of the centre but lowers one left of it, hence the change of sign.
            const float side = dot(parallelLightSource(light), right);
            r.elevation = std::clamp(light.elevation + (side < 0 ? -turn : turn), -90.0f, 90.0f);
        }
        r.position = lightAngleVector(r.elevation, r.direction);
        return r;
    }
    Vec3 step = point - previous;
    // Both ends of the drag are carried to the light's own depth, so that the light keeps up with
    // the pointer however near or far the picked points lie.
    if (pane.pane == kPerspectivePane) {
        step = onPlane(pane.eye, point, light.position, pane.forward)
               - onPlane(pane.eye, previous, light.position, pane.forward);
    }
    // Nothing moves along the line of sight.
    step = step - pane.forward * dot(step, pane.forward);
    // A drag that gives a NaN or an infinity leaves the light where it was.
    if (isFinite(step))
        r.position = light.position + step;
    return r;
}

LightView lightView(const LightRecord &light, const Aabb &sceneBox)
{
    const Vec3 centre = sceneBox.empty() ? Vec3{} : sceneBox.center();
    // Half the diagonal, the radius of a ball around the box. At 500 the parallel eye stands 1500
    // away; a 45 degree view needs about 2.6 radii to hold the ball, and 3 are used.
    const float radius = sceneBox.empty() ? 0.0f : length(sceneBox.extent()) * 0.5f;
    const Vec3 shines = lightDirection(light);
    LightView v;
    switch (LightType(light.type)) {
    case LightType::Parallel:
        // Far enough that a 45 degree view holds the whole box.
        v.eye = centre - shines * std::max(radius * 3.0f, 1000.0f);
        v.direction = shines;
        break;
    case LightType::Spot:
        v.eye = light.position;
        v.direction = shines;
        break;
    default: {
        v.eye = light.position;
        const Vec3 d = centre - light.position;
        // A light practically at the centre has no direction towards it, and normalizing would
        // divide by about zero; it looks straight down instead.
        v.direction = length(d) > 1e-3f ? normalized(d) : Vec3{0, 0, -1};
        break;
    }
    }
    v.distance = length(centre - v.eye);
    return v;
}

} // namespace qv
