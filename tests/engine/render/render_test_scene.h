#pragma once
// Scenes and pixel checks shared by the drawing suites.

#include "render/draw_options.h"
#include "render/offscreen_renderer.h"
#include "scene/scene.h"

#include <QImage>
#include <string>

namespace qv::test {

inline constexpr Rgb kRed{1, 0, 0};
inline constexpr Rgb kGreen{0, 1, 0};
inline constexpr Rgb kBlue{0, 0, 1};
inline constexpr Rgb kYellow{1, 1, 0};

/// A new scene colour that reflects ambient light in its own colour.
int addColour(Scene &scene, Rgb rgb, float opacity = 1);

/// A group of one cuboid of `edge` mm centred on the group's origin.
int addCubeModel(Scene &scene, int colour, float edge = 1000);

/// A part under `parent` drawing `model` at `location`.
int addPart(Scene &scene, int model, Vec3 location, int parent = 0);

/// A 1000 mm cube whose faces are cut into n x n squares, wound
/// counter-clockwise seen from outside: 12 n² triangles.
Mesh finelyCutCube(int n);

/// Four 1000 mm cubes: red at the origin, blue 2000 mm along +X, green along
/// +Y and yellow along +Z; the perspective view looks at the origin.
struct FourCubes {
    Scene scene;
    int red = -1, blue = -1, green = -1, yellow = -1; ///< parts
    FourCubes();
};

/// 400 x 300 pixels around the origin at 20 mm per pixel: a 1000 mm cube
/// spans 50 pixels and its neighbours' centres lie 100 pixels away.
PaneView standardView();

/// Options with the grid and handles off, so that only the scene shows.
DrawOptions plainOptions();

/// True when the pixel has the hue of a pure colour (each channel 0 or 1):
/// the full channels bright, the empty ones dark. Lighting may dim it.
bool hasHue(QRgb pixel, Rgb pure);
/// True when each channel is within `tolerance` of the colour's.
bool near(QRgb pixel, Rgb colour, int tolerance = 3);
std::string describe(QRgb pixel);

/// Writes an 8 x 8 picture of one colour to `path`; false when it cannot.
bool savePlainPicture(const QString &path, QRgb colour);

/// One off-screen renderer for the whole run (contexts are slow to make);
/// released by the test program before its QGuiApplication goes.
OffscreenRenderer &sharedRenderer();
void releaseSharedRenderer();

/// The pane drawn by the shared renderer at the view's size (or `size`).
QImage renderPane(const Scene &scene, int pane, const DrawOptions &options = plainOptions(),
                  const PaneView &pv = standardView(), QSize size = {});

} // namespace qv::test
