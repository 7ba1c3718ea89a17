#pragma once
// The scene's lights as the light commands handle them: the limit of lights
// switched on, the angles of a parallel light, the pane drag that moves or
// turns a light and the view from a light. Lengths are mm.
//
// A parallel light stands in the direction of its angles seen from the scene
// (direction 0 along +X, counter-clockwise seen from above; elevation above
// the horizon) and shines back along it; its position is the unit vector of
// its angles. A spot light shines in that same direction from its position.

#include "materials.h"
#include "slot_store.h"
#include "geometry/vec.h"

namespace qv {

/// The unit vector (cos e cos d, cos e sin d, sin e) of elevation e and direction d (degrees).
Vec3 lightAngleVector(float elevation, float direction);

/// How many of the lights are switched on.
int lightsOn(const SlotStore<Light> &lights);

/// True when `light` may be switched on: it is on already or fewer than
/// kMaxLightsOn lights are.
bool lightMaySwitchOn(const SlotStore<Light> &lights, int light);

/// `degrees` folded into (-180, 180].
float foldedDirection(float degrees);

/// What a pane drag needs to know of the pane.
struct LightDragPane {
    int pane = 0;      ///< 0 front, 1 side, 2 top, 3 perspective
    Vec3 forward;      ///< the pane's viewing direction (unit)
    Vec3 eye;          ///< the perspective pane's eye
    Vec3 sceneCentre;  ///< what a parallel light turns about
};

/// The light after the drag from `previous` to `point` (scene points of the
/// pane): a point or spot light moves by the drag within the pane's plane
/// (perspective: the plane through the light facing the eye); a parallel
/// light turns about the scene's centre, its direction by the turn of the
/// drag seen from above (top and perspective panes), its elevation by the
/// turn seen in the front or side pane; its position follows its angles.
LightRecord draggedLight(const LightRecord &light, const LightDragPane &pane, const Vec3 &point,
                         const Vec3 &previous);

struct LightView {
    Vec3 eye;
    Vec3 direction; ///< unit
    float distance = 0; ///< from the eye to the scene's centre
};

/// The view from the light: a parallel light's eye stands out along its
/// angles from the scene's centre, far enough to see the whole box; a point
/// or spot light's eye is the light. It looks where the light shines (a
/// point light: at the scene's centre).
LightView lightView(const LightRecord &light, const Aabb &sceneBox);

} // namespace qv
