// The hierarchy listing the program's parts tree is built from, and the moves
// of parts and instance groups that reorganise the hierarchy.

#include "qvi.h"
#include "qvi_internal.h"

#include "geometry/drag_math.h"
#include "io/hierarchy_listing.h"

#include <QSaveFile>

int Qvi_PartsDirInfFileOut(int part, const QString &path)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    QV_FAIL_IF(path.isEmpty(), -1);
    QSaveFile file(path);
    QV_FAIL_IF(!file.open(QIODevice::WriteOnly), -1);
    file.write(qv::hierarchyListing(scn(), part));
    QV_FAIL_IF(!file.commit(), -1);
    return 0;
}

namespace {

/// The offset whose matrix comes nearest `m` (translation, then a rotation
/// and a size per axis); `near` picks among equal rotations. A mirrored
/// matrix keeps its mirror in the X size.
qv::Offset offsetOf(const qv::Mat4 &m, const qv::Offset &near)
{
    qv::Offset o;
    o.location = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
    qv::Vec3 axes[3];
    for (int col = 0; col < 3; ++col) {
        axes[col] = {m.at(0, col), m.at(1, col), m.at(2, col)};
        o.size[col] = qv::length(axes[col]);
    }
    if (qv::dot(qv::cross(axes[0], axes[1]), axes[2]) < 0)
        o.size.x = -o.size.x;
    qv::Mat4 rotation;
    for (int col = 0; col < 3; ++col) {
        const qv::Vec3 unit = o.size[col] != 0 ? axes[col] / o.size[col] : qv::Vec3{};
        for (int row = 0; row < 3; ++row)
            rotation.at(row, col) = unit[row];
    }
    o.rotation = qv::eulerFromRotation(rotation, near.rotation);
    return o;
}

} // namespace

int Qvi_MoveParts(int part, int newParent)
{
    QV_FAIL_IF(part == 0 || !constPartAt(part) || !constPartAt(newParent), -1);
    QV_FAIL_IF(scn().isAncestorOrSelf(part, newParent), -1);
    // The own offsets: a pose an action shows now is no part of the placement.
    const qv::Mat4 world = scn().restingWorldMatrix(part);
    const qv::Mat4 local = scn().restingWorldMatrix(newParent).inverted() * world;
    QV_FAIL_IF(!scn().setParent(part, newParent), -1);
    qv::Part *p = partAt(part);
    p->offset = offsetOf(local, p->offset);
    return 0;
}

int Qvi_WorldOffsetToParts(int part, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    QV_FAIL_IF(!isFinite(location) || !isFinite(rotation) || !isFinite(size), -1);
    if (part == 0)
        return 0;
    // A size scales the unit mesh or the children alike, so it needs no unit.
    const qv::Offset world{eng().toMm(location), rotation, size};
    const qv::Offset local = offsetOf(scn().worldMatrix(part).inverted() * world.matrix(), world);
    QV_FAIL_IF(!isFinite(local.location) || !isFinite(local.rotation) || !isFinite(local.size), -1);
    location = eng().fromMm(local.location);
    rotation = local.rotation;
    size = local.size;
    return 0;
}

int Qvi_DivorceModel(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p || p->model < 0, -1);
    const int model = p->model;
    scn().divorceModel(part);
    if (!scn().model(model) && eng().selection.model == model)
        eng().selection.model = eng().selection.shape = -1;
    return 0;
}
