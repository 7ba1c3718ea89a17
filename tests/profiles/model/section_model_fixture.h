#pragma once
// A section editor's model as the window holds it after opening: the shared
// arrays filled with a profile, the view fitted to it, the opening state kept
// and loaded, and the undo copy taken.

#include "profiles/section_mouse_editing.h"

#include <QString>

#include <cmath>
#include <ostream>
#include <vector>

namespace qv {
inline void PrintTo(const ProfilePoint &p, std::ostream *os) { *os << "(" << p.x << ", " << p.y << ")"; }
} // namespace qv

namespace {
/// The rows of the tests' tables print as their names.
template <class Row>
    requires requires(const Row &row) { row.name; }
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}
} // namespace

namespace sora::test {

struct OpenedSection {
    ProfileArrays arrays;
    SectionProfile profile{arrays};
    SectionView view;
    SectionArrangement arrange{profile};
    SectionMouseEditing mouse{profile, view, arrange};

    explicit OpenedSection(const std::vector<ProfilePoint> &points, std::vector<int> flags = {}, bool revolve = false)
    {
        const int n = int(points.size());
        flags.resize(points.size(), kCornerPoint);
        arrays.g_ProfileCount = n;
        arrays.g_ProfilePoints = points;
        arrays.g_ProfileFlags = flags;
        arrays.resizeProfile(n);
        view.fitToProfile(arrays, revolve);
        view.keepView();
        profile.Shp_KeepParameter();
        profile.Shp_LoadParameter();
        profile.Shp_SaveUndo();
        view.Shp_SetScrollBars();
    }

    std::vector<ProfilePoint> points() const
    {
        return {profile.workPoints().begin(), profile.workPoints().begin() + profile.count()};
    }
    /// The shared array's points in use: the working points mirrored.
    std::vector<ProfilePoint> sharedPoints() const
    {
        return {arrays.g_ProfilePoints.begin(), arrays.g_ProfilePoints.begin() + arrays.g_ProfileCount};
    }
    std::vector<int> flags() const
    {
        return {arrays.g_ProfileFlags.begin(), arrays.g_ProfileFlags.begin() + arrays.g_ProfileCount};
    }
};

/// Points equal within a Single's rounding of the computed values.
inline bool nearlyEqual(const std::vector<ProfilePoint> &a, const std::vector<ProfilePoint> &b, float tolerance = 1e-5f)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x - b[i].x) > tolerance || std::abs(a[i].y - b[i].y) > tolerance)
            return false;
    return true;
}

inline QString utf8(const char *text) { return QString::fromUtf8(text); }

} // namespace sora::test
