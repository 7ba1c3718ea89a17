#pragma once
// The stair plug-in's parameters, their file (the plug-in's ".QRP": what it
// reads back when the stair is edited again) and the script of the stair it
// hands to the main program (the steps as cuboids, see docs/formats/script.md).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace stair {

/// Lengths in millimetres.
struct StairParameters {
    double rise = 180;  ///< height of one step
    double run = 250;   ///< depth of one step
    double width = 900; ///< width of the stair
    int steps = 12;
    friend bool operator==(const StairParameters &, const StairParameters &) = default;
};

/// The ranges a parameter must keep.
struct Limits {
    double low, high;
};
inline constexpr Limits kRise{50, 400};
inline constexpr Limits kRun{100, 600};
inline constexpr Limits kWidth{300, 5000};
inline constexpr Limits kSteps{1, 50};

/// True when every value lies within its range.
bool isValid(const StairParameters &p);

/// Sets one value from "name=value" (rise, run, width, steps); false, with
/// nothing changed, for an unknown name or a value out of its range.
bool setValue(StairParameters &p, const QString &assignment);

/// The parameter file's text.
QByteArray parameterText(const StairParameters &p);
/// The parameters of a parameter file's text; nothing when it is not one or
/// a value is out of range.
std::optional<StairParameters> readParameterText(const QByteArray &text);

/// The script of the stair: one cuboid per step, each standing on the floor
/// and reaching up to its tread, the first at the origin going towards +Y.
QByteArray stairScript(const StairParameters &p);

} // namespace stair
