#pragma once
// Moving the origin of a part to the centre or to one face of its own box on
// each axis. Everything inside the part (the shapes of its instance group and
// its child parts) is shifted the other way, and the part's own offset takes
// the shift in its parent's space, so nothing moves in the world: only the
// point the part turns, grows and is placed about changes.

#include "core/settings/setting_decl.h"
#include "panes/clipboard_paste_shift.h" // OffsetTriple

#include "qvi.h"

#include <QString>

#include <array>
#include <vector>

namespace sora {

/// The choices of the origin dialog as the settings keep them, key Environment.
namespace origin_settings {
inline constexpr const char *Key = "Environment";
inline constexpr IntSetting OriginAdjustTypeX{Key, "OriginAdjustTypeX", 0, 0, 2, OutOfRange::UseDefault};
inline constexpr IntSetting OriginAdjustTypeY{Key, "OriginAdjustTypeY", 0, 0, 2, OutOfRange::UseDefault};
inline constexpr IntSetting OriginAdjustTypeZ{Key, "OriginAdjustTypeZ", 0, 0, 2, OutOfRange::UseDefault};
} // namespace origin_settings

/// Where the origin goes on each axis (0 X, 1 Y, 2 Z): 0 the centre of the
/// box, 1 its plus end, 2 its minus end.
using OriginChoices = std::array<int, 3>;
inline constexpr int OriginCentre = 0;
inline constexpr int OriginPlusEnd = 1;
inline constexpr int OriginMinusEnd = 2;

/// The stored choices; a missing value is written with its default (centre).
OriginChoices ReadOriginChoices();
void WriteOriginChoices(const OriginChoices &choices);

/// The point of the box [low, high] that becomes the origin: per axis the
/// middle, `high` or `low`; 0 for any other choice.
Vector3 OriginShift(const Vector3 &low, const Vector3 &high, const OriginChoices &choices);

/// The size factor that makes the dimension `factor` x `extent` a round
/// number in `format` (an extent of 0 counts as 1), never smaller in
/// magnitude than `minLength` (the smallest length of the display unit).
float RoundedSizeFactor(float factor, float extent, const QString &format, float minLength);

/// The offsets of a part, of the shapes of its instance group and of its
/// child parts, as they were when taken; restore() puts back exactly those.
class PartContentsSnapshot {
public:
    static PartContentsSnapshot of(int part);
    /// True when a snapshot of a part was taken.
    bool valid() const { return m_part > 0; }
    int part() const { return m_part; }
    void restore() const;

private:
    struct Shape {
        int model;
        int shape;
        OffsetTriple offset;
    };
    struct Child {
        int part;
        OffsetTriple offset;
    };
    int m_part = -1;
    OffsetTriple m_own;
    std::vector<Shape> m_shapes;
    std::vector<Child> m_children;
};

/// Moves the origin of `part` to the chosen point of its own box by shifting
/// its shapes and child parts; the part's own offset stays, so the contents
/// move in the world by the shift. Returns the shift in the part's own space;
/// false (and nothing moved) when the part has no box.
bool AdjustPartOrigin(int part, const OriginChoices &choices, Vector3 *shift = nullptr);

/// Rounds the part's size factors with RoundedSizeFactor against its own box.
void RoundPartSize(int part, const QString &format, float minLength);

} // namespace sora
