#pragma once
// What a pane shows besides the scene itself: shading, textures, grid,
// selection and its handles.

#include "scene/offset.h"
#include "scene/pane.h"
#include "scene/records.h"

#include <QString>
#include <functional>
#include <vector>

namespace qv {

enum class Shading {
    Flat,      ///< one normal per face, from the screen-space slope of the surface
    Smooth,    ///< vertex normals, interpolated
    Wireframe, ///< triangle edges only, unlit, in the shape's colour
};

/// Colours the renderer uses for everything that is not a scene colour.
namespace drawColours {
inline constexpr Rgb kOrthoBackground{0.94f, 0.94f, 0.94f};
inline constexpr Rgb kGrid{0.80f, 0.80f, 0.80f};
inline constexpr Rgb kAxis{0.45f, 0.45f, 0.45f};
inline constexpr Rgb kGroundGrid{0.35f, 0.35f, 0.35f};
inline constexpr Rgb kHighlight{1.0f, 0.0f, 1.0f};
/// The current light's mark and its outline.
inline constexpr Rgb kLightMark{1.0f, 0.72f, 0.0f};
inline constexpr Rgb kLightMarkEdge{0.35f, 0.18f, 0.0f};
/// The camera's mark in the orthographic panes and its outline.
inline constexpr Rgb kCameraMark{0.15f, 0.55f, 1.0f};
inline constexpr Rgb kCameraMarkEdge{0.0f, 0.12f, 0.35f};
/// The outlines of sensors (the selected one in kHighlight).
inline constexpr Rgb kSensor{0.0f, 0.6f, 0.3f};
/// Shapes whose shape and part carry no (valid) colour.
inline constexpr Rgb kDefaultShape{0.7f, 0.7f, 0.7f};
} // namespace drawColours

/// Fog over the perspective pane's scene, in the pane's background colour.
/// How far a point lies is t, its depth along the line of sight within the
/// depth range in force (0 at the near distance, 1 at the far one). What is
/// left of its own colour: mode 1 1 - t; mode 2 v = exp(-k t) and mode 3
/// v = exp(-(k t)^2), with k = expScale x density, stretched so that
/// expFloor is nothing left: (v - expFloor) / (1 - expFloor), at least 0.
struct Fog {
    int mode = 0;           ///< 0 none, 1 linear, 2 exponential, 3 squared exponential
    float density = 0.5f;   ///< 0..1, for modes 2 and 3
    float expScale = 3.5f;  ///< k at density 1
    float expFloor = 0.05f; ///< 0..1 (not 1): what is left below it counts as fully fogged
};

/// The greatest k at density 1 the engine takes (Qvi_SetFogExpParam).
inline constexpr float kMaxFogScale = 100;

/// Scales of the light the scene's lights (or the head light) give:
/// `ambient` of the ambient light, `diffuse` of the lights' own light and
/// with it their highlights.
struct LightScales {
    float ambient = 1;
    float diffuse = 1;
};
/// The greatest light scale the engine takes (Qvi_SetColorAdjustParam).
inline constexpr float kMaxLightScale = 10;

struct DrawOptions {
    Shading shading = Shading::Smooth;
    bool textures = true;
    /// Lines every `gridInterval` mm in the plane of an orthographic pane,
    /// the axes darker.
    bool grid = true;
    float gridInterval = 1000;
    /// The perspective pane's grid on the ground (z = 0), same interval.
    bool groundGrid = false;

    /// Selection: a part, or a shape of a group (drawn where `selectedPart`
    /// places it, or wherever its group is drawn when no part is selected).
    int selectedPart = -1;
    int selectedModel = -1;
    int selectedShape = -1;
    /// Resize, move and rotate handles on the selection's box.
    bool handles = true;
    /// Which handle kinds show: the live switches of the selection (a kind
    /// whose mask is 0 is left out).
    HandleSwitches handleSwitches;
    /// The light marked over the scene (Qvi_SetCurrentLight), -1 none.
    int currentLight = -1;
    /// The current view's camera marked in the orthographic panes (the
    /// engine's camera mode).
    bool cameraMark = false;
    /// Boxes (world) of the sensors outlined while the sensor editor is
    /// open, and which of them is selected (-1 none).
    std::vector<Aabb> sensorBoxes;
    int selectedSensorBox = -1;
    /// The perspective pane looks this many degrees down (`panTilt`) and to
    /// the left (`panTurn`) of the current view (a walk play-back's look-around).
    float panTilt = 0;
    float panTurn = 0;

    /// The orthographic panes' background, grid lines and axis lines.
    Rgb orthoBackground = drawColours::kOrthoBackground;
    Rgb gridColour = drawColours::kGrid;
    Rgb axisColour = drawColours::kAxis;

    /// The perspective pane's depth range and fog; the light scales of every pane.
    ViewRange viewRange;
    Fog fog;
    LightScales lightScales;

    /// Turns a texture's file name into the path of an image to load; an
    /// empty result means the image is missing. Unset: names are used as given.
    std::function<QString(const QString &)> resolveTexture;
};


} // namespace qv
