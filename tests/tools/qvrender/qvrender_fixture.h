#pragma once
// Small snapshots for the renderer's tests.

#include "io/raytrace_snapshot.h"

#include <QRegularExpression>
#include <QString>

#include <array>

namespace qvrender_test {

inline qv::SnapshotMaterial plainMaterial(qv::Rgb colour)
{
    qv::SnapshotMaterial m;
    m.name = QStringLiteral("plain");
    m.colour.colour = colour;
    return m;
}

/// A triangle in the plane y = `y` (millimetres), its corners given as (x, z).
inline qv::SnapshotMesh triangleMesh(const QString &name, std::array<qv::Vec2, 3> xz, float y = 0,
                                     std::uint32_t material = 0)
{
    qv::SnapshotMesh mesh;
    mesh.name = name;
    for (const qv::Vec2 &p : xz) {
        mesh.positions.push_back({p.x, y, p.y});
        mesh.normals.push_back({0, -1, 0});
    }
    mesh.triangles.push_back({{0, 1, 2}, material});
    return mesh;
}

/// The camera 5 m in front of the plane y = 0 (at y = -5000), looking at the
/// origin with Z up.
inline qv::SnapshotCamera frontCamera(float fovY = 40)
{
    qv::SnapshotCamera c;
    c.eye = {0, -5000, 0};
    c.target = {0, 0, 0};
    c.up = {0, 0, 1};
    c.fovY = fovY;
    c.aspect = 4.f / 3;
    return c;
}

/// The text between the braces that follow the first `keyword` in `text`.
inline QString block(const QString &text, const QString &keyword)
{
    const qsizetype at = text.indexOf(keyword);
    if (at < 0)
        return {};
    const qsizetype open = text.indexOf(QLatin1Char('{'), at);
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{'))
            ++depth;
        else if (text[i] == QLatin1Char('}') && --depth == 0)
            return text.mid(open + 1, i - open - 1).trimmed();
    }
    return {};
}

} // namespace qvrender_test
