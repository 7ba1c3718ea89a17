/*
 * Keeps the placement base in the settings and draws its marker over the orthographic panes.
 * Loading and saving walk the same per-axis tables, so both use the same setting for a given axis.
 * For painting, the engine projects the base point into the pane, the signs for that pane are
 * chosen, and the resulting lines are drawn in red.
 */
#include "drag_placement_base.h"

#include "core/settings/registry_key.h"

#include "qvi.h"

#include <QPainter>
#include <QPen>

namespace sora {

namespace {

namespace ps = placement_settings;

// Indexed by axis, in step with the components of basePoint and baseDir; reordering an entry would
// store a value under another axis.
const NumberTextSetting *const kBasePlanes[3] = {&ps::BasePlaneX, &ps::BasePlaneY, &ps::BasePlaneZ};
const NumberTextSetting *const kBaseDirs[3] = {&ps::BaseDir0, &ps::BaseDir1, &ps::BaseDir2};

float signOf(double value) { return value < 0 ? -1.0f : 1.0f; }

QString signText(float sign) { return sign < 0 ? QStringLiteral("-1") : QStringLiteral("1"); }

/// Half-open window of pixel positions at which a marker is drawn.
constexpr int kMarkerReach = 2000;
constexpr int kMarkerSize = 5;

} // namespace

PlacementBase Mdl_LoadAllocateBase()
{
    RegistryKey key(QString::fromLatin1(ps::Key));
    PlacementBase base;
    base.allocateType = ReadSetting(key, ps::AllocateType);
    for (int axis = 0; axis < 3; ++axis) {
        base.basePoint[axis] = float(ReadSetting(key, *kBasePlanes[axis]));
        // Whatever number the text holds is reduced to its sign, so -3 loads as -1 and 0 as 1.
        base.baseDir[axis] = signOf(ReadSetting(key, *kBaseDirs[axis]));
    }
    return base;
}

void Mdl_SaveAllocateBase(const PlacementBase &base)
{
    RegistryKey key(QString::fromLatin1(ps::Key));
    key.writeInt(QLatin1String(ps::AllocateType.name), base.allocateType);
    for (int axis = 0; axis < 3; ++axis) {
        // Nine significant digits are enough for a float to read back as the same value.
        key.writeString(QLatin1String(kBasePlanes[axis]->name), QString::number(double(base.basePoint[axis]), 'g', 9));
        key.writeString(QLatin1String(kBaseDirs[axis]->name), signText(base.baseDir[axis]));
    }
}

MarkerSigns PlacementMarkerSigns(int pane, const PlacementBase &base)
{
    const auto sign = [&](int axis) { return base.baseDir[axis] < 0 ? -1 : 1; };
    switch (pane) {
    case 0: return {sign(0), sign(2)};
    case 1: return {sign(1), sign(2)};
    default: return {sign(0), sign(1)};
    }
}

std::vector<QLineF> PlacementMarkerLines(int px, int py, int paneHeight, MarkerSigns signs)
{
    std::vector<QLineF> lines;
    const int c = kMarkerSize * signs.horizontal;
    // Pixel rows count downwards, so a positive vertical sign needs a negative offset to point up.
    const int e = -kMarkerSize * signs.vertical;
    // With px 100, height 200 and a positive sign, the corners are (100, 197), (100, 192) and
    // (105, 197). The two edges are tested separately, so one triangle can appear without the
    // other.
    if (-kMarkerReach < px && px < kMarkerReach) {
        // On the bottom edge: up from the edge, across to the side, back.
        const QPointF a(px, paneHeight - 3), b(px, paneHeight - 3 - kMarkerSize), d(px + c, paneHeight - 3);
        lines.emplace_back(a, b);
        lines.emplace_back(b, d);
        lines.emplace_back(d, a);
    }
    if (-kMarkerReach < py && py < kMarkerReach) {
        // On the left edge: in from the edge, up or down to the side, back.
        const QPointF a(0, py), b(kMarkerSize, py), d(0, py + e);
        lines.emplace_back(a, b);
        lines.emplace_back(b, d);
        lines.emplace_back(d, a);
    }
    return lines;
}

void paintPlacementMarker(QPainter &painter, int pane, const PlacementBase &base, int programState)
{
    if (pane < 0 || pane > 2 || Qvi_GetDragMode() != 0 || programState == 15)
        return;
    Vector3 point = base.basePoint;
    int px = 0, py = 0;
    // Without a window position there is nothing to mark, and px and py would still be their
    // initial zeros.
    if (Qvi_GetPosInWindow(pane, point, px, py) != 0)
        return;
    const std::vector<QLineF> lines =
        PlacementMarkerLines(px, py, painter.window().height(), PlacementMarkerSigns(pane, base));
    if (lines.empty())
        return;
    // Saving and restoring keeps the pen and the render hint from reaching whatever paints next
    // with this painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.drawLines(lines.data(), int(lines.size()));
    painter.restore();
}

} // namespace sora
