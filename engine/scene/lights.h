#pragma once
// The scene's lights as the light commands handle them: the limit of lights
// switched on, the angles of a parallel light, the pane drag that moves or
// turns a light and the view from a light. Lengths are mm.
//
// A parallel or spot light shines along lightDirection (records.h): towards
// its direction angle (0 along +X, counter-clockwise seen from above) and
// down by its elevation. A parallel light thus stands on the other side of
// the scene, where its mark is drawn; its position only keeps the unit
// vector of its angles (lightAngleVector), as the program writes it.

#include "materials.h"
#include "slot_store.h"
#include "geometry/vec.h"

namespace qv {

/// The unit vector (cos e cos d, cos e sin d, sin e) of elevation e and direction d (degrees).
Vec3 lightAngleVector(float elevation, float direction);

/// The light Qvi_CreateLight makes in a scene that holds `lightsBefore`
/// lights: the first two are a new document's pair, so that a scene given
/// two lights looks as a new document does: "デフォルト光源" (colour 0.431,
/// ambient 0.9) and "補助光源" (colour 0.235, ambient 0.1), parallel, at
/// elevation 45 and directions 26 and -125. Later ones are plain parallel
/// lights of colour and ambient 0.8 (as the light dialog makes them),
/// unnamed. Every one is switched on, its position the unit vector of its
/// angles.
Light newSceneLight(int lightsBefore);

/// How many of the lights are switched on.
int lightsOn(const SlotStore<Light> &lights);

/// Switches off every light on after the first kMaxLightsOn that are (in
/// index order): what a document, script or light file brings never holds
/// more lights on than are drawn.
void keepLightsOnWithinLimit(SlotStore<Light> &lights);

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
/// light turns about the scene's centre as if the drag carried the place it
/// shines from: its direction by the turn of the drag seen from above (top
/// and perspective panes), its elevation by the turn seen in the front or
/// side pane (dragging that place up raises it); its position follows its
/// angles.
LightRecord draggedLight(const LightRecord &light, const LightDragPane &pane, const Vec3 &point,
                         const Vec3 &previous);

struct LightView {
    Vec3 eye;
    Vec3 direction; ///< unit
    float distance = 0; ///< from the eye to the scene's centre
};

/// The view from the light: a parallel light's eye stands where it shines
/// from, out from the scene's centre far enough to see the whole box; a
/// point or spot light's eye is the light. It looks where the light shines
/// (a point light: at the scene's centre).
LightView lightView(const LightRecord &light, const Aabb &sceneBox);

/// Where a parallel light's mark stands: the unit vector from the scene's
/// centre towards the place it shines from.
inline Vec3 parallelLightSource(const LightRecord &light) { return lightDirection(light) * -1.0f; }

} // namespace qv
