/*
 * Turns a ray-tracing snapshot into the text of a POV-Ray 3.7 scene, built up in one byte array.
 * The snapshot has millimetres and Z up, POV-Ray gets metres and Y up, so points pass through
 * povPoint and directions through povDirection as they are written. povScene computes the scene's
 * bounds once, and the background picture and the parallel lights are placed outside them. Mesh
 * points that are not finite, triangles that cannot be drawn and unusable normals or picture
 * coordinates are left out or replaced on the way.
 */
#include "pov_scene.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qvrender {

namespace {

using qv::Rgb;
using qv::Vec3;

constexpr double kMmPerMetre = 1000;
/// The ambient share of the head light that lights a scene without lights.
constexpr float kHeadLightAmbient = 0.2f;

QByteArray num(double v)
{
    // "-0" and "0" read alike; a tiny value is written as a plain 0.
    if (std::abs(v) < 1e-12)
        return "0";
    // Seven significant digits are about what a float holds: 1234.56789 becomes 1234.568. The
    // decimal sign is a point whatever the locale. A NaN would come out as a word, so mesh points
    // are checked before they get here.
    return QByteArray::number(v, 'g', 7);
}

QByteArray vec(const Vec3 &v)
{
    return '<' + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + '>';
}

QByteArray colour(const Rgb &c)
{
    return '<' + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + '>';
}

Vec3 normalised(const Vec3 &v)
{
    const float l = qv::length(v);
    return l > 0 ? v / l : v;
}

/// A term the program adds on its own (ambient, emission) as POV-Ray's
/// factor of the pigment: its share of the surface colour.
double shareOf(float term, float base)
{
    // POV-Ray multiplies the factor by the pigment: a term of 0.2 on a base of 0.8 gives 0.25, and
    // 0.25 x 0.8 is 0.2 again. A term above the base is capped at 1. The negated test also catches
    // NaN, and a nearly black base skips a division by almost zero.
    if (!(term > 0))
        return 0;
    if (base <= 1e-3f)
        return 1;
    return std::clamp(double(term) / base, 0.0, 1.0);
}

Rgb shareOf(const Rgb &term, const Rgb &base)
{
    return {float(shareOf(term.r, base.r)), float(shareOf(term.g, base.g)), float(shareOf(term.b, base.b))};
}

bool isBlack(const Rgb &c)
{
    return !(c.r > 0) && !(c.g > 0) && !(c.b > 0);
}

float brightest(const Rgb &c)
{
    return std::max({c.r, c.g, c.b});
}

/// The image type keyword POV-Ray reads a picture with, by its suffix; empty
/// for one it cannot read.
QByteArray imageKeyword(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    if (suffix == QLatin1String("gif"))
        return "gif";
    if (suffix == QLatin1String("tga"))
        return "tga";
    if (suffix == QLatin1String("ppm"))
        return "ppm";
    return {};
}

QByteArray finish(const qv::SnapshotMaterial &m, bool textured)
{
    const qv::ColourRecord &c = m.colour;
    // An unshaded picture glows in its own colours and takes nothing from the lights.
    if (textured && (m.textureFlags & qv::TextureInfo::kShaded) == 0)
        return "finish { ambient 0 diffuse 0 emission 1 }";
    QByteArray f = "finish {";
    // A colour without its own ambient level reflects ambient light in its
    // own colour, as the program draws it.
    // A picture takes the ambient light as it falls.
    const Rgb ambient = isBlack(c.ambient) || textured ? Rgb{1, 1, 1} : shareOf(c.ambient, c.colour);
    f += " ambient rgb " + colour(ambient) + " diffuse 1";
    const float specular = std::clamp(brightest(c.reflection), 0.0f, 1.0f);
    if (specular > 0) {
        // POV-Ray's roughness is the inverse of the highlight's exponent. The highlight's 0 to 1
        // becomes an exponent of 1 to 128: 0.5 gives 64.5 and a roughness of about 0.0155.
        const double exponent = 1 + std::clamp(double(c.highlight), 0.0, 1.0) * 127;
        f += " specular " + num(specular) + " roughness " + num(1 / exponent);
    }
    // A picture has no single base colour to take a share of, so its emission is written as it is.
    if (!isBlack(c.emission))
        f += " emission rgb " + colour(textured ? c.emission : shareOf(c.emission, c.colour));
    if (c.type != 0 && c.reflectivity > 0)
        f += " reflection { " + num(std::clamp(double(c.reflectivity), 0.0, 1.0)) + " }";
    f += " }";
    return f;
}

QByteArray texture(const qv::SnapshotMaterial &m, const QString &textureFile)
{
    const double transmit = 1 - std::clamp(double(m.colour.opacity), 0.0, 1.0);
    const QByteArray keyword = textureFile.isEmpty() ? QByteArray() : imageKeyword(textureFile);
    QByteArray t = "texture { ";
    if (!keyword.isEmpty()) {
        t += "uv_mapping pigment { image_map { " + keyword + ' ' + povString(textureFile) + " interpolate 2";
        if (transmit > 0)
            t += " transmit all " + num(transmit);
        t += " } } ";
    } else {
        const Rgb &c = m.colour.colour;
        t += "pigment { color srgbt <" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ", " + num(transmit)
             + "> } ";
    }
    // Passes whether a picture is really used, not whether a file was named: a bmp has no keyword,
    // so it gets the plain colour and that colour's finish.
    t += finish(m, !keyword.isEmpty());
    t += " }";
    return t;
}

bool usable(const Vec3 &v)
{
    return qv::isFinite(v);
}

/// The bounding sphere of every part's points: where parallel lights stand
/// outside of.
struct Bounds {
    Vec3 centre;
    double radius = 0;
};

Bounds sceneBounds(const qv::RaytraceSnapshot &s)
{
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    bool any = false;
    for (const qv::SnapshotMesh &mesh : s.meshes)
        for (const Vec3 &p : mesh.positions) {
            if (!usable(p))
                continue;
            any = true;
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], p[i]);
                hi[i] = std::max(hi[i], p[i]);
            }
        }
    if (!any)
        return {s.camera.target, 10 * kMmPerMetre};
    const Vec3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal: a box of 6000 x 8000 x 0 gives a radius of 5000.
    return {centre, qv::length(hi - lo) * 0.5};
}

/// The camera's place and axes in our world, with the cases POV-Ray cannot
/// take mended: a target on the eye looks along +Y, and a sky along the
/// line of sight falls back to Z up, or to Y when looking straight up or down.
struct ViewFrame {
    Vec3 eye, target;
    Vec3 forward; ///< unit
    Vec3 sky;     ///< unit, not along forward
};

ViewFrame viewFrame(const qv::SnapshotCamera &camera)
{
    // forward starts as the raw difference, whose length tells whether eye and target coincide; it
    // becomes a unit vector only after that test, and alongSight relies on it being one.
    ViewFrame f{camera.eye, camera.target, camera.target - camera.eye, normalised(camera.up)};
    if (!(qv::length(f.forward) > 0)) {
        f.forward = {0, 1, 0};
        f.target = f.eye + f.forward;
    }
    f.forward = normalised(f.forward);
    const auto alongSight = [&](const Vec3 &up) {
        return !(qv::length(up) > 0) || std::abs(qv::dot(up, f.forward)) > 0.9999f;
    };
    if (alongSight(f.sky))
        f.sky = {0, 0, 1};
    // Z fails only when looking almost straight up or down, and then Y lies across the line of
    // sight.
    if (alongSight(f.sky))
        f.sky = {0, 1, 0};
    return f;
}

void writeCamera(QByteArray &out, const qv::SnapshotCamera &camera, const PovSceneOptions &options)
{
    const double aspect = double(options.width) / options.height;
    const ViewFrame view = viewFrame(camera);
    out += "camera {\n  perspective\n";
    out += "  location " + vec(povPoint(view.eye)) + '\n';
    out += "  right x*" + num(aspect) + "\n  up y\n";
    out += "  sky " + vec(povDirection(view.sky)) + '\n';
    // POV-Ray works out the angle from the right vector and turns the camera towards look_at with
    // the sky it knows by then, so right and sky come before and look_at last. At 180 degrees the
    // tangent would have no finite value, hence the clamp.
    out += "  angle " + num(povHorizontalAngle(std::clamp(double(camera.fovY), 1.0, 179.0), aspect)) + '\n';
    out += "  look_at " + vec(povPoint(view.target)) + "\n}\n\n";
}

/// The background picture on a rectangle facing the camera beyond the scene,
/// where it covers the part of the view the program shows it in.
void writeBackgroundPicture(QByteArray &out, const qv::RaytraceSnapshot &s, const Bounds &bounds,
                            const PovSceneOptions &options)
{
    const QSize picture = options.backgroundSize;
    if (options.backgroundFile.isEmpty() || picture.isEmpty())
        return;
    const ViewFrame view = viewFrame(s.camera);
    // Forward +Y and sky +Z give right +X and up +Z. viewFrame keeps sky off the line of sight, so
    // the cross product does not vanish.
    const Vec3 right = normalised(qv::cross(view.forward, view.sky));
    const Vec3 up = qv::cross(right, view.forward);
    // One metre beyond the far side of the bounding sphere, so that no part lies behind the
    // rectangle.
    const double distance = qv::length(bounds.centre - view.eye) + bounds.radius + kMmPerMetre;
    const double halfHeight = distance * std::tan(std::clamp(double(s.camera.fovY), 1.0, 179.0) * std::numbers::pi / 360);
    const double width = options.width, height = options.height;
    const double halfWidth = halfHeight * width / height;
    double w = picture.width(), h = picture.height();
    // With fit, the picture is scaled until it just fits: 1600 x 900 in a render of 800 x 600
    // becomes 800 x 450 with y0 = 75. Without it, one picture pixel covers one render pixel, and a
    // larger picture gets a negative corner and runs out of view.
    if (s.background.fit != 0) {
        const double scale = std::min(width / w, height / h);
        w *= scale;
        h *= scale;
    }
    const double x0 = (width - w) / 2, y0 = (height - h) / 2;
    // A pixel of the render (x right, y down) on the rectangle's plane.
    const auto at = [&](double x, double y) {
        return view.eye + view.forward * float(distance) + right * float((x / width * 2 - 1) * halfWidth)
               + up * float((1 - y / height * 2) * halfHeight);
    };
    out += "// background picture\nmesh2 {\n";
    out += "  vertex_vectors { 4, " + vec(povPoint(at(x0, y0))) + ", " + vec(povPoint(at(x0 + w, y0))) + ", "
           + vec(povPoint(at(x0 + w, y0 + h))) + ", " + vec(povPoint(at(x0, y0 + h))) + " }\n";
    // The corners go clockwise from the top left, and v is 1 at the top because POV-Ray counts a
    // picture from its lower edge.
    out += "  uv_vectors { 4, <0, 1>, <1, 1>, <1, 0>, <0, 0> }\n";
    // The type is fixed as png here, so backgroundFile has to be one whatever its suffix.
    out += "  texture_list { 1, texture { uv_mapping pigment { image_map { png " + povString(options.backgroundFile)
           + " once interpolate 2 } } finish { ambient 0 diffuse 0 emission 1 } } }\n";
    out += "  face_indices { 2, <0, 1, 2>, 0, <0, 2, 3>, 0 }\n";
    // Without no_shadow the rectangle could block a parallel light that stands behind it.
    out += "  no_shadow no_reflection\n}\n\n";
}

void writeLight(QByteArray &out, const qv::SnapshotLight &light, const Bounds &bounds)
{
    if (isBlack(light.colour))
        return;
    // povString drops line breaks, which would otherwise end the comment and put the rest of the
    // name into the scene.
    out += "// light " + povString(light.name) + '\n';
    const QByteArray colourText = " color srgb " + colour(light.colour);
    // A light without a direction shines down.
    const Vec3 direction = qv::length(light.direction) > 0 ? normalised(light.direction) : Vec3{0, 0, -1};
    switch (light.type) {
    case qv::LightType::Point:
        out += "light_source { " + vec(povPoint(light.position)) + colourText + " }\n";
        break;
    case qv::LightType::Spot: {
        // Both angles count from the cone's axis: 40 gives full light up to 36 degrees and none
        // beyond 40. The point a metre ahead only sets the direction.
        const double falloff = std::clamp(double(light.spotAngle), 0.0, 90.0);
        // The program's cone has a narrow soft edge just about its angle.
        out += "light_source { " + vec(povPoint(light.position)) + colourText + " spotlight radius "
               + num(falloff * 0.9) + " falloff " + num(falloff) + " tightness 0 point_at "
               + vec(povPoint(light.position + direction * float(kMmPerMetre))) + " }\n";
        break;
    }
    case qv::LightType::Parallel: {
        // From outside the scene, so that every part can cast its shadow.
        const float distance = float(bounds.radius * 2 + 10 * kMmPerMetre);
        out += "light_source { " + vec(povPoint(bounds.centre - direction * distance)) + colourText
               + " parallel point_at " + vec(povPoint(bounds.centre)) + " }\n";
        break;
    }
    }
}

/// No light on: the scene is lit as the panes light it, by a light from the
/// eye along the view with some ambient light, so that faces turned away
/// stay visible. Together they give a face turned to the eye its full colour.
void writeHeadLight(QByteArray &out, const qv::SnapshotCamera &camera)
{
    const ViewFrame view = viewFrame(camera);
    // 0.8 here and the ambient_light of 0.2 in povScene add up to 1, so both come from the same
    // constant. Both are written as linear rgb; with srgb the sum would no longer be 1.
    const float diffuse = 1 - kHeadLightAmbient;
    out += "// head light\nlight_source { " + vec(povPoint(view.eye)) + " color rgb "
           + colour({diffuse, diffuse, diffuse}) + " parallel point_at "
           + vec(povPoint(view.eye + view.forward * float(kMmPerMetre))) + " shadowless }\n";
}

bool triangleUsable(const qv::SnapshotMesh &mesh, const qv::SnapshotMesh::Triangle &t, std::size_t materials)
{
    if (t.material >= materials)
        return false;
    for (std::uint32_t i : t.v)
        if (i >= mesh.positions.size() || !usable(mesh.positions[i]))
            return false;
    const Vec3 &a = mesh.positions[t.v[0]];
    // The cross product is zero when corners coincide or lie on one line; such a triangle has no
    // face to draw.
    const Vec3 n = qv::cross(mesh.positions[t.v[1]] - a, mesh.positions[t.v[2]] - a);
    return qv::length(n) > 0;
}

bool normalsUsable(const qv::SnapshotMesh &mesh)
{
    // No separate normal indices are written, so POV-Ray uses the face indices for the normals
    // too, and that needs one normal per point. One bad normal drops them for the whole part,
    // which then has flat faces.
    if (mesh.normals.size() != mesh.positions.size())
        return false;
    return std::all_of(mesh.normals.begin(), mesh.normals.end(),
                       [](const Vec3 &n) { return usable(n) && qv::length(n) > 1e-6f; });
}

bool uvsUsable(const qv::SnapshotMesh &mesh)
{
    if (mesh.uvs.size() != mesh.positions.size())
        return false;
    return std::all_of(mesh.uvs.begin(), mesh.uvs.end(),
                       [](const qv::Vec2 &uv) { return std::isfinite(uv.x) && std::isfinite(uv.y); });
}

void writeMesh(QByteArray &out, const qv::SnapshotMesh &mesh, const qv::RaytraceSnapshot &s,
               const PovSceneOptions &options)
{
    std::vector<const qv::SnapshotMesh::Triangle *> triangles;
    triangles.reserve(mesh.triangles.size());
    for (const auto &t : mesh.triangles)
        if (triangleUsable(mesh, t, s.materials.size()))
            triangles.push_back(&t);
    if (triangles.empty())
        return;
    // The materials this part uses, in the order they first appear.
    std::vector<int> local(s.materials.size(), -1);
    // Triangles with materials 7, 2, 7 give used = {7, 2}, local[7] = 0 and local[2] = 1. The
    // texture list follows used, and the faces refer to it through local.
    std::vector<std::uint32_t> used;
    for (const auto *t : triangles)
        if (local[t->material] < 0) {
            local[t->material] = int(used.size());
            used.push_back(t->material);
        }
    const bool withUvs = uvsUsable(mesh);

    out += "// part " + povString(mesh.name) + "\nmesh2 {\n";
    out += "  vertex_vectors { " + QByteArray::number(qsizetype(mesh.positions.size()));
    // An unusable point still takes its place, as the origin, or the indices of those after it
    // would shift; no triangle that is kept refers to it.
    for (const Vec3 &p : mesh.positions)
        out += ", " + vec(usable(p) ? povPoint(p) : Vec3{});
    out += " }\n";
    if (normalsUsable(mesh)) {
        out += "  normal_vectors { " + QByteArray::number(qsizetype(mesh.normals.size()));
        for (const Vec3 &n : mesh.normals)
            out += ", " + vec(povDirection(normalised(n)));
        out += " }\n";
    }
    if (withUvs) {
        out += "  uv_vectors { " + QByteArray::number(qsizetype(mesh.uvs.size()));
        for (const qv::Vec2 &uv : mesh.uvs)
            out += ", <" + num(uv.x) + ", " + num(uv.y) + '>';
        out += " }\n";
    }
    out += "  texture_list { " + QByteArray::number(qsizetype(used.size())) + '\n';
    for (std::uint32_t m : used) {
        // textureFiles may be shorter than the materials; a missing or empty entry means the plain
        // colour.
        const QString file = withUvs && m < options.textureFiles.size() ? options.textureFiles[m] : QString();
        out += "    " + texture(s.materials[m], file) + '\n';
    }
    out += "  }\n";
    out += "  face_indices { " + QByteArray::number(qsizetype(triangles.size()));
    for (const auto *t : triangles)
        out += ", <" + QByteArray::number(t->v[0]) + ", " + QByteArray::number(t->v[1]) + ", "
               + QByteArray::number(t->v[2]) + ">, " + QByteArray::number(local[t->material]);
    out += " }\n}\n\n";
}

} // namespace

QByteArray povString(const QString &text)
{
    QByteArray out = "\"";
    // Works on UTF-8 bytes: those of multi-byte characters are above 0x7f and pass through. Quotes
    // and backslashes are escaped, so the path C:\a becomes C:\\a within the quotes.
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            continue;
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Swapping y and z turns the right-handed Z-up world into POV-Ray's left-handed Y-up one without
// mirroring the picture: (1000, 2000, 3000) mm becomes (1, 3, 2) m.
Vec3 povPoint(const Vec3 &mm)
{
    return Vec3{mm.x, mm.z, mm.y} / float(kMmPerMetre);
}

// The same swap without the scale, so that a unit vector stays one.
Vec3 povDirection(const Vec3 &v)
{
    return {v.x, v.z, v.y};
}

// The tangents of the half angles scale with the aspect, not the angles themselves: 60 degrees at
// 16:9 gives about 91.5, not 106.7.
double povHorizontalAngle(double fovYDegrees, double aspect)
{
    const double halfY = fovYDegrees * std::numbers::pi / 360;
    return std::atan(std::tan(halfY) * aspect) * 360 / std::numbers::pi;
}

QByteArray povScene(const qv::RaytraceSnapshot &snapshot, const PovSceneOptions &options)
{
    QByteArray out;
    out += "// Written by qvrender from a ray-tracing snapshot.\n#version 3.7;\n\n";
    const bool headLight = snapshot.lights.empty();
    QByteArray ambientText;
    if (headLight) {
        ambientText = "rgb " + colour({kHeadLightAmbient, kHeadLightAmbient, kHeadLightAmbient});
    } else {
        Rgb ambient;
        for (const qv::SnapshotLight &l : snapshot.lights) {
            // Each light adds its colour times its own share; two white lights of 0.7 and 0.6 make
            // 1.3, which is cut to 1 below.
            const float a = std::clamp(l.ambient, 0.0f, 1.0f);
            ambient.r += l.colour.r * a;
            ambient.g += l.colour.g * a;
            ambient.b += l.colour.b * a;
        }
        ambient = {std::min(ambient.r, 1.0f), std::min(ambient.g, 1.0f), std::min(ambient.b, 1.0f)};
        ambientText = "srgb " + colour(ambient);
    }
    // assumed_gamma 1.0 makes POV-Ray calculate in linear light; ambient_light multiplies the
    // ambient of each finish.
    out += "global_settings { assumed_gamma 1.0 max_trace_level 5 ambient_light " + ambientText + " }\n\n";
    out += "background { color srgb " + colour(snapshot.background.colour) + " }\n\n";
    writeCamera(out, snapshot.camera, options);
    const Bounds bounds = sceneBounds(snapshot);
    writeBackgroundPicture(out, snapshot, bounds, options);
    if (headLight)
        writeHeadLight(out, snapshot.camera);
    for (const qv::SnapshotLight &l : snapshot.lights)
        writeLight(out, l, bounds);
    out += '\n';
    for (const qv::SnapshotMesh &mesh : snapshot.meshes)
        writeMesh(out, mesh, snapshot, options);
    return out;
}

} // namespace qvrender
