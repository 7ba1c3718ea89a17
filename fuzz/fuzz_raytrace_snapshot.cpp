// Ray-tracing snapshots (.qrb) as the Z-buffer image and the external
// renderer read them. An accepted snapshot holds only what the format
// allows, and formats to a text that reads back to the same snapshot.

#include "fuzz_support.h"

#include "io/raytrace_snapshot.h"

#include <cmath>

namespace {

// Hands each fuzz input to the snapshot parser and returns quietly if it is refused. The numbers,
// counts and indices of an accepted snapshot are checked first, then it is formatted, parsed a
// second time and compared with the first result. A broken promise ends in sorafuzz::fail, which
// aborts the process, so each step can rely on the ones before it.
bool finite(const qv::Rgb &c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b); }

/// What the reader promises of a snapshot it accepts.
void expectSound(const qv::RaytraceSnapshot &s)
{
    const qv::SnapshotCamera &c = s.camera;
    // The tests are negated so that a NaN, which fails every ordered comparison, is caught as
    // well. fovY needs no separate finite test because its upper bound shuts out infinity, but
    // aspect has no such bound.
    if (!qv::isFinite(c.eye) || !qv::isFinite(c.target) || !qv::isFinite(c.up) || !(c.fovY > 0 && c.fovY < 180)
        || !(c.aspect > 0) || !std::isfinite(c.aspect))
        sorafuzz::fail("an accepted snapshot has a camera out of range");
    if (!finite(s.background.colour))
        sorafuzz::fail("an accepted snapshot has a colour that is not finite");
    for (const qv::SnapshotLight &l : s.lights)
        if (!finite(l.colour) || !qv::isFinite(l.position) || !qv::isFinite(l.direction))
            sorafuzz::fail("an accepted snapshot has a light that is not finite");
    for (const qv::SnapshotMesh &m : s.meshes) {
        // Normals are required, one per position. Texture coordinates may be left out altogether,
        // but not for some of the vertices only.
        if (m.normals.size() != m.positions.size() || (!m.uvs.empty() && m.uvs.size() != m.positions.size()))
            sorafuzz::fail("an accepted mesh has normals or uvs of another count than its vertices");
        for (const qv::SnapshotMesh::Triangle &t : m.triangles) {
            // With 3 positions the valid indices are 0 to 2, so a mesh without positions cannot
            // hold a triangle.
            for (std::uint32_t v : t.v)
                if (v >= m.positions.size())
                    sorafuzz::fail("an accepted triangle names a vertex out of range");
            if (t.material >= s.materials.size())
                sorafuzz::fail("an accepted triangle names a material out of range");
        }
        for (const qv::Vec3 &p : m.positions)
            if (!qv::isFinite(p))
                sorafuzz::fail("an accepted vertex is not finite");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    sorafuzz::setUp();
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<qv::RaytraceSnapshot> snapshot = qv::parseRaytraceSnapshot(text);
    if (!snapshot)
        return 0;
    expectSound(*snapshot);
    const QByteArray written = qv::formatRaytraceSnapshot(*snapshot);
    QString error;
    const std::optional<qv::RaytraceSnapshot> again = qv::parseRaytraceSnapshot(written, &error);
    if (!again)
        sorafuzz::fail(qPrintable(QStringLiteral("a formatted snapshot is refused: ") + error));
    if (!(*again == *snapshot))
        sorafuzz::fail("a formatted snapshot does not read back to the same snapshot");
    return 0;
}
