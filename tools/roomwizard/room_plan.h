#pragma once
// The room the room wizard builds: its sizes, the parameter file it keeps
// them in (~QRWIZ.QRP, read back for a re-edit) and the script it hands to
// the program (~QRWIZ.QRS, docs/formats/script.md).

#include <QString>

#include <optional>

namespace roomwizard {

/// Lengths in millimetres.
struct RoomPlan {
    int width = 3600;
    int depth = 2700;
    int height = 2400;
    int wallThickness = 120;
    bool door = true;
    friend bool operator==(const RoomPlan &, const RoomPlan &) = default;
};

/// The accepted ranges; a plan outside them is refused.
inline constexpr int kMinSide = 1000, kMaxSide = 50000;
inline constexpr int kMinHeight = 2100, kMaxHeight = 10000;
inline constexpr int kMinThickness = 50, kMaxThickness = 500;

/// Empty when the plan is sound, else what is wrong with it.
QString CheckPlan(const RoomPlan &plan);

/// The parameter file's text ("roomwizard 1", then one "name value" line each).
QString ParamText(const RoomPlan &plan);
/// The plan a parameter file holds; values it lacks keep their defaults.
/// Nothing when the text is not one of ours or a value is unsound.
std::optional<RoomPlan> ReadParamText(const QString &text);
/// Sets one value from "name=value" (width, depth, height, thickness, door); false when unknown or bad.
bool SetValue(RoomPlan &plan, const QString &assignment);

/// The script that builds the room: floor, four walls (the front one with a
/// door when asked) and the house line.
QString ScriptText(const RoomPlan &plan);

/// Writes `text` to `path` whole or not at all.
bool WriteFileText(const QString &path, const QString &text);

} // namespace roomwizard
