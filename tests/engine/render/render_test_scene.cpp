/*
 * Builds small scenes of known geometry, draws them off screen and judges single pixels of the
 * result. Scene items refer to each other by the ids the scene hands back, so building runs from
 * colour to model to part. Drawing goes through one renderer, made on first use and kept between
 * calls, so its caches and settings carry over until it is released.
 */
#include "render_test_scene.h"

#include <QColor>
#include <cmath>
#include <cstdio>
#include <memory>

namespace qv::test {

int addColour(Scene &scene, Rgb rgb, float opacity)
{
    Colour c;
    c.record.colour = rgb;
    c.record.ambient = rgb;
    c.record.opacity = opacity;
    return scene.editColours().add(c);
}

int addCubeModel(Scene &scene, int colour, float edge)
{
    const int model = scene.createModel();
    Shape cube(ShapeType::Cuboid);
    cube.offset.size = {edge, edge, edge};
    cube.colour = colour;
    scene.addShape(model, cube);
    return model;
}

int addPart(Scene &scene, int model, Vec3 location, int parent)
{
    const int part = scene.createPart(parent);
    scene.attachModel(part, model);
    scene.editPart(part)->offset.location = location;
    return part;
}

// Faces share no points: each adds its own (n + 1)² grid, so n = 103 gives 6 x 104² = 64,896
// points. n must be at least 1, as the spacing divides by it.
Mesh finelyCutCube(int n)
{
    Mesh m;
    const auto at = [n](int i) { return float(-500.0 + 1000.0 * i / n); };
    for (int a = 0; a < 3; ++a)
        for (const float side : {-500.0f, 500.0f}) {
            // The axes follow cyclically, so u cross v points along +a: for a = 1, u is z and v is
            // x.
            const int u = (a + 1) % 3, v = (a + 2) % 3;
            const auto base = std::uint32_t(m.positions.size());
            for (int j = 0; j <= n; ++j)
                for (int i = 0; i <= n; ++i) {
                    Vec3 p;
                    p[a] = side;
                    p[u] = at(i);
                    p[v] = at(j);
                    m.positions.push_back(p);
                }
            // Points lie row by row from the face's first: with n = 2, corner(1, 2) is base + 7.
            const auto corner = [&](int i, int j) { return base + std::uint32_t(j * (n + 1) + i); };
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const std::uint32_t p00 = corner(i, j), p10 = corner(i + 1, j), p11 = corner(i + 1, j + 1),
                                        p01 = corner(i, j + 1);
                    // p00, p10, p11 run counter-clockwise seen from +a; the face at -500 is seen
                    // from the other side, so its order is reversed.
                    if (side > 0)
                        m.indices.insert(m.indices.end(), {p00, p10, p11, p00, p11, p01});
                    else
                        m.indices.insert(m.indices.end(), {p00, p11, p10, p00, p01, p11});
                }
        }
    return m;
}

FourCubes::FourCubes()
{
    red = addPart(scene, addCubeModel(scene, addColour(scene, kRed)), {0, 0, 0});
    blue = addPart(scene, addCubeModel(scene, addColour(scene, kBlue)), {2000, 0, 0});
    green = addPart(scene, addCubeModel(scene, addColour(scene, kGreen)), {0, 2000, 0});
    yellow = addPart(scene, addCubeModel(scene, addColour(scene, kYellow)), {0, 0, 2000});
    scene.currentView.eye = {-6000, -8000, 5000};
    scene.currentView.direction = normalized(Vec3{6000, 8000, -5000});
    scene.currentView.distance = length(Vec3{6000, 8000, 5000});
    scene.currentView.fieldOfView = 45;
    scene.currentView.tilt = 0;
}

PaneView standardView()
{
    PaneView pv;
    pv.width = 400;
    pv.height = 300;
    pv.centre = {0, 0, 0};
    pv.scale = 20;
    return pv;
}

DrawOptions plainOptions()
{
    DrawOptions o;
    o.grid = false;
    o.groundGrid = false;
    o.handles = false;
    return o;
}

bool hasHue(QRgb pixel, Rgb pure)
{
    const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const float wanted[3] = {pure.r, pure.g, pure.b};
    for (int k = 0; k < 3; ++k) {
        // Values from 51 to 89 fail either way, so a murky pixel matches no hue. (200, 180, 20)
        // passes as yellow but fails as red, its green being over 50.
        if (wanted[k] > 0.5f ? channels[k] < 90 : channels[k] > 50)
            return false;
    }
    return true;
}

bool near(QRgb pixel, Rgb colour, int tolerance)
{
    // A channel of 0.2 becomes 51, so a tolerance of 3 accepts 48 to 54.
    auto close = [&](int v, float c) { return std::abs(v - int(std::lround(c * 255))) <= tolerance; };
    return close(qRed(pixel), colour.r) && close(qGreen(pixel), colour.g) && close(qBlue(pixel), colour.b);
}

std::string describe(QRgb pixel)
{
    char text[48];
    std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", qRed(pixel), qGreen(pixel), qBlue(pixel));
    return text;
}

namespace {
// Held by pointer so that it can be destroyed inside main; a plain static would outlive the
// QGuiApplication there.
std::unique_ptr<OffscreenRenderer> g_renderer;
}

OffscreenRenderer &sharedRenderer()
{
    if (!g_renderer)
        g_renderer = std::make_unique<OffscreenRenderer>(4);
    return *g_renderer;
}

void releaseSharedRenderer() { g_renderer.reset(); }

QImage renderPane(const Scene &scene, int pane, const DrawOptions &options, const PaneView &pv, QSize size)
{
    // A default QSize is -1 x -1 and counts as empty, as does one with either side zero.
    if (size.isEmpty())
        size = QSize(pv.width, pv.height);
    return sharedRenderer().render(scene, pane, pv, options, size);
}

bool savePlainPicture(const QString &path, QRgb colour)
{
    // RGB32 keeps no alpha, so the picture is opaque whatever alpha the colour carries.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

} // namespace qv::test
