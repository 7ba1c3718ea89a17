/*
 * Renders a scene to a small square picture in software. One pass over the displayed parts turns
 * their meshes into world-space triangles, drops those facing away and stores the rest already
 * shaded and projected onto the view plane. A second pass fits the extent of these triangles to an
 * enlarged canvas and fills them in against a depth buffer, so nearer surfaces win whatever their
 * order in the list. The canvas is then shrunk to the asked size.
 */
#include "librarygen/preview_painter.h"

#include "scene/scene.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sora::librarygen {

namespace {

// Corners are in view-plane units, not pixels, since the scale is known only once all triangles
// are collected. The colour already includes the lighting.
struct Triangle {
    QPointF corners[3];
    float depths[3] = {}; ///< of the corners along the line of sight; larger is farther
    QColor colour;
};

// An invalid QColor means "no such colour", which both callers test with isValid() to go on to
// their next fallback.
QColor sceneColour(const qv::Scene &scene, int index)
{
    const qv::Colour *c = scene.colours().get(index);
    if (!c)
        return {};
    const qv::Rgb &rgb = c->record.colour;
    return QColor::fromRgbF(std::clamp(rgb.r, 0.f, 1.f), std::clamp(rgb.g, 0.f, 1.f), std::clamp(rgb.b, 0.f, 1.f));
}

/// The part's colour, else the nearest ancestor's; invalid when none has one.
QColor partColour(const qv::Scene &scene, int index)
{
    for (int p = index; p >= 0;) {
        const qv::Part *part = scene.part(p);
        if (!part)
            break;
        if (const QColor c = sceneColour(scene, part->colour); c.isValid())
            return c;
        // Part 0 is the last one asked; its own parent is not followed.
        if (p == 0)
            break;
        p = part->parent;
    }
    return {};
}

} // namespace

QImage paintPreview(const qv::Scene &scene, int side)
{
    // The eye looks from the front left (the -Y side), a little above.
    const qv::Vec3 sight = qv::normalized(qv::Vec3{0.55f, 1.0f, -0.62f});
    // Crossing with the Z axis gives a horizontal vector, here along (1, -0.55, 0), so vertical
    // edges stay upright in the picture. The line of sight must not become vertical, or this
    // product would be zero.
    const qv::Vec3 right = qv::normalized(qv::cross(sight, qv::Vec3{0, 0, 1}));
    const qv::Vec3 up = qv::cross(right, sight);
    // Points from the scene towards the light, so a positive product with an outward normal means
    // a lit face.
    const qv::Vec3 light = qv::normalized(qv::Vec3{-0.35f, -0.8f, 1.0f});

    std::vector<Triangle> triangles;
    const std::vector<qv::PartPlacement> placements = scene.placements();
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p)) {
        const qv::Part *part = scene.part(p);
        if (!part || part->model < 0 || std::size_t(p) >= placements.size() || !placements[p].displayed)
            continue;
        const qv::Model *model = scene.model(part->model);
        if (!model)
            continue;
        const QColor ownColour = partColour(scene, p);
        const qv::JoinedMesh joined = model->joinedMesh();
        const qv::Mesh &mesh = joined.mesh;
        const qv::Mat4 &world = placements[p].world;
        for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
            qv::Vec3 v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = world.transformPoint(mesh.positions[mesh.indices[t * 3 + k]]);
            qv::Vec3 normal = qv::cross(v[1] - v[0], v[2] - v[0]);
            // The cross product's length is twice the triangle's area; a collapsed triangle has no
            // direction to normalise.
            if (qv::length(normal) <= 0)
                continue;
            normal = qv::normalized(normal);
            // The mesh's own normals tell the outside: faces turned away
            // from the eye are hidden by the solid's front and left out,
            // which keeps the back-to-front order from showing them.
            qv::Vec3 outside{};
            // Normals are used only when there is one per vertex; otherwise the sum stays zero and
            // the triangle is treated as two-sided below.
            if (mesh.normals.size() == mesh.positions.size()) {
                for (int k = 0; k < 3; ++k)
                    outside += world.transformVector(mesh.normals[mesh.indices[t * 3 + k]]);
            }
            if (qv::dot(outside, outside) == 0) {
                if (qv::dot(normal, sight) > 0)
                    normal = -normal;  // no normals: the side the eye sees
            } else {
                // The mesh normals only choose the side; the shading keeps the flat face normal,
                // so the winding of the corners does not matter.
                if (qv::dot(outside, normal) < 0)
                    normal = -normal;
                if (qv::dot(normal, sight) > 0)
                    continue;
            }
            QColor colour;
            const std::uint32_t shape = joined.triangleShape[t];
            if (shape < model->shapes.size())
                colour = sceneColour(scene, model->shapes[shape].colour);
            if (!colour.isValid())
                colour = ownColour.isValid() ? ownColour : QColor(170, 170, 170);
            // Faces turned from the light keep 42 percent of their colour and one facing it
            // squarely keeps all. A level top face has a product of about 0.75 and gets about
            // 0.86.
            const float lit = 0.42f + 0.58f * std::max(0.f, qv::dot(normal, light));
            Triangle tri;
            // The vertical coordinate is negated because image rows count downwards.
            for (int k = 0; k < 3; ++k)
                tri.corners[k] = QPointF(qv::dot(v[k], right), -qv::dot(v[k], up));
            for (int k = 0; k < 3; ++k)
                tri.depths[k] = qv::dot(v[k], sight);
            tri.colour = QColor::fromRgbF(colour.redF() * lit, colour.greenF() * lit, colour.blueF() * lit);
            triangles.push_back(tri);
        }
    }

    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 0, side);
    ground.setColorAt(0, QColor(0xfb, 0xfa, 0xf6));
    ground.setColorAt(1, QColor(0xe6, 0xe2, 0xd8));
    painter.fillRect(image.rect(), ground);
    painter.end();
    if (triangles.empty())
        return image.convertToFormat(QImage::Format_RGB888);

    // A depth buffer at three times the size, then scaled down: exact
    // hiding where thin parts lie on larger faces, and smooth edges.
    constexpr int kSamples = 3;
    const int big = side * kSamples;
    // Starting from a real corner keeps the origin out of the box when the scene lies far from it.
    QRectF box(triangles.front().corners[0], QSizeF(0, 0));
    for (const Triangle &tri : triangles) {
        for (const QPointF &c : tri.corners) {
            box.setLeft(std::min(box.left(), c.x()));
            box.setRight(std::max(box.right(), c.x()));
            box.setTop(std::min(box.top(), c.y()));
            box.setBottom(std::max(box.bottom(), c.y()));
        }
    }
    // The longer side of the box fills 86 percent of the canvas, leaving at least 7 percent on
    // each side. With a side of 128 the canvas is 384 and the scene spans about 330 samples, or
    // 110 final pixels. The tiny lower bound avoids dividing by zero.
    const double scale = big * 0.86 / std::max({box.width(), box.height(), 1e-6});
    const QPointF centre = box.center();
    const auto toPixel = [&](const QPointF &p) { return (p - centre) * scale + QPointF(big / 2.0, big / 2.0); };

    QImage canvas = image.scaled(big, big);
    std::vector<float> depth(std::size_t(big) * big, std::numeric_limits<float>::infinity());
    for (const Triangle &tri : triangles) {
        const QPointF a = toPixel(tri.corners[0]), b = toPixel(tri.corners[1]), c = toPixel(tri.corners[2]);
        // Twice the signed area on the canvas. Dividing by it makes the weights positive inside
        // for either winding, while triangles seen edge-on are skipped.
        const double area = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
        if (std::abs(area) < 1e-12)
            continue;
        const int x0 = std::max(0, int(std::floor(std::min({a.x(), b.x(), c.x()}))));
        const int x1 = std::min(big - 1, int(std::ceil(std::max({a.x(), b.x(), c.x()}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y(), b.y(), c.y()}))));
        const int y1 = std::min(big - 1, int(std::ceil(std::max({a.y(), b.y(), c.y()}))));
        const QRgb colour = tri.colour.rgb();
        for (int y = y0; y <= y1; ++y) {
            auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double w0 = ((b.x() - px) * (c.y() - py) - (b.y() - py) * (c.x() - px)) / area;
                const double w1 = ((c.x() - px) * (a.y() - py) - (c.y() - py) * (a.x() - px)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                // Depth varies linearly in a parallel view, so plain weighting is exact: weights
                // 0.2, 0.3 and 0.5 with depths 10, 20 and 40 give 28.
                const float z = float(w0 * tri.depths[0] + w1 * tri.depths[1] + w2 * tri.depths[2]);
                float &held = depth[std::size_t(y) * big + x];
                // The strict comparison leaves a sample with the earlier triangle when two lie at
                // equal depth.
                if (z < held) {
                    held = z;
                    line[x] = colour;
                }
            }
        }
    }
    return canvas.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

} // namespace sora::librarygen
