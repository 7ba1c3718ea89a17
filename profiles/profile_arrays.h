#pragma once
// The profile, and for a sweep the route, of the shape whose property dialog
// is open: one set for the whole program. The dialog fills it from the
// engine when it opens, the section editor edits the profile in place, and
// whoever applies writes it back. The saved copies are what the dialog's
// Restore and Cancel go back to.

#include "engine/qvi.h"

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
    /// Mdl_KeepParam's profile half: the saved copy becomes the profile in use.
    void keepProfile()
    {
        g_SavedProfileCount = g_ProfileCount;
        g_SavedProfilePoints.assign(g_ProfilePoints.begin(), g_ProfilePoints.begin() + g_ProfileCount);
        g_SavedProfileFlags.assign(g_ProfileFlags.begin(), g_ProfileFlags.begin() + g_ProfileCount);
        g_SavedProfilePoints.resize(std::size_t(g_ProfileCount) + 1);
        g_SavedProfileFlags.resize(std::size_t(g_ProfileCount) + 1);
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
