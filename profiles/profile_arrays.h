#pragma once
// The profile, and for a sweep the route, of the shape whose property dialog
// is open: one set for the whole program. The dialog fills it from the
// engine when it opens, the section editor edits the profile in place, and
// whoever applies writes it back. The saved copies are what the dialog's
// Restore and Cancel go back to.

#include "engine/qvi.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sora {

/// One point of a profile: x then y, in the profile's own plane.
using ProfilePoint = qv::ProfilePoint;

/// A profile or a route holds at most this many points: what the engine
/// builds a shape from (well within the editor's 16-bit indexes).
inline constexpr int kMaxProfilePoints = qv::kMaxProfilePoints;

/// Smooth flags: 1 a smooth point, 0 a corner.
inline constexpr int kSmoothPoint = 1;
inline constexpr int kCornerPoint = 0;

/// The first `count` entries of `points` and `flags` (no more than both
/// hold) copied into `keptPoints` and `keptFlags`, each sized with one
/// spare entry at the end; answers the count kept.
template <class Point>
int KeepUsed(const std::vector<Point> &points, const std::vector<int> &flags, int count,
             std::vector<Point> &keptPoints, std::vector<int> &keptFlags)
{
    const auto n = std::size_t(std::clamp(count, 0, int(std::min(points.size(), flags.size()))));
    keptPoints.assign(points.begin(), points.begin() + std::ptrdiff_t(n));
    keptFlags.assign(flags.begin(), flags.begin() + std::ptrdiff_t(n));
    keptPoints.resize(n + 1);
    keptFlags.resize(n + 1);
    return int(n);
}

struct ProfileArrays {
    // ---- the profile being edited (entries 0 .. g_ProfileCount-1 are in use)
    int g_ProfileCount = 0;
    std::vector<ProfilePoint> g_ProfilePoints;
    std::vector<int> g_ProfileFlags;

    // ---- a sweep's route (entries 0 .. g_RouteCount-1)
    int g_RouteCount = 0;
    std::vector<Vector3> g_RoutePoints;
    std::vector<int> g_RouteFlags;

    // ---- the profile at the dialog's opening
    int g_SavedProfileCount = 0;
    std::vector<ProfilePoint> g_SavedProfilePoints;
    std::vector<int> g_SavedProfileFlags;

    /// Interpolation steps per route segment with which the panes draw and
    /// hit-test a sweep's route (1..20); never sent to the engine.
    int g_RouteCurveSteps = 1;

    /// Sizes the profile arrays for `count` points (count + 1 entries, the
    /// last spare), keeping what they hold.
    void resizeProfile(int count)
    {
        g_ProfilePoints.resize(std::size_t(count) + 1);
        g_ProfileFlags.resize(std::size_t(count) + 1);
    }
    /// The same for the route.
    void resizeRoute(int count)
    {
        g_RoutePoints.resize(std::size_t(count) + 1);
        g_RouteFlags.resize(std::size_t(count) + 1);
    }
    /// Before a fill from the engine: `count` points (held within
    /// 0..kMaxProfilePoints), the old contents discarded.
    void clearProfile(int count)
    {
        g_ProfileCount = std::clamp(count, 0, kMaxProfilePoints);
        g_ProfilePoints.assign(std::size_t(g_ProfileCount) + 1, ProfilePoint{});
        g_ProfileFlags.assign(std::size_t(g_ProfileCount) + 1, 0);
    }
    /// The same for the route.
    void clearRoute(int count)
    {
        g_RouteCount = std::clamp(count, 0, kMaxProfilePoints);
        g_RoutePoints.assign(std::size_t(g_RouteCount) + 1, Vector3{});
        g_RouteFlags.assign(std::size_t(g_RouteCount) + 1, 0);
    }
    /// Mdl_KeepParam's profile half: the saved copy becomes the profile in use.
    void keepProfile()
    {
        g_SavedProfileCount =
            KeepUsed(g_ProfilePoints, g_ProfileFlags, g_ProfileCount, g_SavedProfilePoints, g_SavedProfileFlags);
    }
    /// Mdl_RestoreParam's profile half: the saved copy back into use.
    void restoreProfile()
    {
        g_ProfileCount = g_SavedProfileCount;
        g_ProfilePoints = g_SavedProfilePoints;
        g_ProfileFlags = g_SavedProfileFlags;
        resizeProfile(g_ProfileCount);
    }
};

} // namespace sora
