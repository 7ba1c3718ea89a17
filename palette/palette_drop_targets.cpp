#include "palette/palette_drop_targets.h"

#include "core/start/working_state.h"
#include "panes/pane_coordinates.h"

#include "qvi.h"

#include <cmath>

namespace sora {

namespace {

const QString kHouse = QStringLiteral("家");

bool isWallOrRoofName(const QString &name)
{
    return name.endsWith(QStringLiteral("外壁")) || name.endsWith(QStringLiteral("屋根"));
}

QString partName(int part)
{
    QString name;
    if (Qvi_GetPartsName(part, name) != 0)
        name.clear();
    return name;
}

/// The first ancestor of `part` (not the part itself) named "家"; -1 when none.
int houseAbove(int part)
{
    for (int p = Qvi_GetParentPartsIndex(part); p >= 0; p = Qvi_GetParentPartsIndex(p)) {
        if (partName(p) == kHouse)
            return p;
        if (p == 0)
            break;
    }
    return -1;
}

/// Casts the ray below `level` (the allocation layer just set): the part
/// hit, 0 for a shape the root holds, -1 when the engine reports no hit.
int castBelow(int level, const Vector3 &origin, const Vector3 &direction)
{
    Vector3 o = origin, d = direction;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0)
        d = Vector3{d.x / length, d.y / length, d.z / length};
    int part = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    float distance = 0;
    if (Qvi_Select(level, o, d, 0, part, model, shape, primitive, r1, r2, distance) != 0)
        return -1;
    return part;
}

void leaveNoTarget(WorkingState &st)
{
    st.g_SelectedParts = -1;
    st.g_SelectedModel = -1;
    st.g_SelectedShape = -1;
}

} // namespace

int StoreyOfName(const QString &name)
{
    if (name.contains(QStringLiteral("地下")))
        return Storey::Basement;
    static const char16_t *const storeys[][2] = {{u"1階", u"１階"}, {u"2階", u"２階"}, {u"3階", u"３階"}};
    for (int i = 0; i < 3; ++i)
        for (const char16_t *pattern : storeys[i])
            if (name.contains(QString::fromUtf16(pattern)))
                return i + 1;
    return Storey::None;
}

int GetFloorOfParts(int part)
{
    // Parts form a tree, so the walk up ends at the root; the bound only
    // guards against an engine answering a cycle.
    for (int steps = 0; part >= 0 && steps < 100000; ++steps) {
        QString name;
        if (Qvi_GetPartsName(part, name) != 0)
            return Storey::None;
        if (const int storey = StoreyOfName(name); storey != Storey::None)
            return storey;
        if (part == 0)
            break;
        part = Qvi_GetParentPartsIndex(part);
    }
    return Storey::None;
}

bool IsExteriorMaterialStep(const QString &naviStep)
{
    return naviStep == QLatin1StringView("EXMT_EXTR") || naviStep == QLatin1StringView("EXMT_ROOF");
}

void FindMaterialDropTarget(WorkingState &st, const QString &naviStep, int pane, float x, float y, bool pickMissed)
{
    if (!IsExteriorMaterialStep(naviStep))
        return;
    const int layer = st.g_AllocateLayer;
    if (!pickMissed && isWallOrRoofName(partName(layer)))
        return;
    if (layer <= 0)
        return;
    const int house = houseAbove(layer);
    if (house < 0)
        return;
    Vector3 point, direction, origin;
    if (!GetPaneCoordinates(pane, x, y, point, direction, origin))
        return;

    Qvi_SetAllocateLayer(house);
    const int hit = castBelow(house, origin, direction);
    if (hit < 0) {
        // Nothing of the house under the pointer: the drop's own pick stands.
        Qvi_SetAllocateLayer(layer);
        return;
    }
    if (hit == 0) {
        // A shape of the root is no wall or roof: rather no target than the
        // whole scene.
        Qvi_SetAllocateLayer(layer);
        leaveNoTarget(st);
        return;
    }
    st.g_SelectedParts = hit;
    if (GetFloorOfParts(hit) <= GetFloorOfParts(layer))
        return;
    const int parent = Qvi_GetParentPartsIndex(hit);
    Qvi_SetAllocateLayer(parent);
    const int again = castBelow(parent, origin, direction);
    if (again <= 0) {
        Qvi_SetAllocateLayer(layer);
        return;
    }
    st.g_SelectedParts = again;
}

} // namespace sora
