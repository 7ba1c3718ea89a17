/*
 * Turns a preset number into a list text, a direction or a change of the engine's current view.
 * View changes build a ViewPose, name it with CurrentViewName() and write it to slot (0, 0).
 * Preset numbers start at 1 and index kPresets at number minus 1.
 */
#include "views/fixed_views.h"

#include <array>

namespace sora {

QString CurrentViewName() { return QStringLiteral("現在の視点"); }

bool ApplyRegisteredView(int handle)
{
    ViewPose pose;
    // A non-zero result means the read failed, and leaving here keeps the current view unwritten.
    if (pose.readFromEngine(1, handle) != 0)
        return false;
    pose.name = CurrentViewName();
    pose.writeToEngine(0, 0);
    return true;
}

namespace {

struct Preset {
    const char *text;
    Vector3 direction;
};

// Presets 3..7 point 20° or 45° below the horizontal with a length of 4.8481;
// the engine takes them as they stand.
const std::array<Preset, 8> kPresets{{
    {"保存時の視点", {0, 0, 0}},
    {"真上から", {0, 0.01f, -0.9f}},
    {"正面から20°", {0, 4.5557f, -1.6581f}},
    {"左側から20°", {4.5557f, 0, -1.6581f}},
    {"右側から20°", {-4.5557f, 0, -1.6581f}},
    {"斜め 左から 45°", {2.424f, 2.4241f, -3.4281f}},
    {"斜め 右から 45°", {-2.4241f, 2.424f, -3.4281f}},
    {"", {2.424f, 2.4241f, 0}},
}};


} // namespace

QString FixedViewText(int preset)
{
    if (preset < 1 || preset > ListedFixedViews)
        return {};
    return QString::fromUtf8(kPresets[std::size_t(preset - 1)].text);
}

Vector3 FixedViewDirection(int preset)
{
    if (preset < 2 || preset > int(kPresets.size()))
        return {0, 0, 0};
    // Preset 5 reads entry 4, {-4.5557, 0, -1.6581}.
    return kPresets[std::size_t(preset - 1)].direction;
}

void Mai_FixedViewChange(int preset, const ViewPose &documentView)
{
    if (preset == 1) {
        ViewPose pose = documentView;
        pose.name = CurrentViewName();
        pose.writeToEngine(0, 0);
        return;
    }
    if (preset < 2 || preset > int(kPresets.size()))
        return;
    ViewPose pose;
    pose.readFromEngine(0, 0);
    pose.direction = FixedViewDirection(preset);
    if (preset == 8) {
        Vector3 top{};
        Qvi_GetPartsBoundary(0, 1, top);
        // Only the height changes: a boundary top of 3000 puts the eye at 1500.
        pose.eye.z = top.z / 2;
    }
    pose.name = CurrentViewName();
    pose.writeToEngine(0, 0);
    Qvi_ViewWholePerspective(1, 0, 0.7f);
}

} // namespace sora
