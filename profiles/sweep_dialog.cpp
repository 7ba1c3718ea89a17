/*
 * Moves a sweep's profile and route between the engine and the shared arrays, and keeps a second
 * copy of the route to go back to. Loading and storing carry both point lists in one engine call,
 * while the steps before applying and before the section editor read the route alone. That read
 * has to precede the store, which would otherwise write an outdated route over the one the engine
 * holds.
 */
#include "profiles/sweep_dialog.h"

#include "core/basics/call_hook.h"
#include "panes/selection_name_offset.h"
#include "profiles/profile_arrays.h"

#include "qvi.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sora {

namespace {

/// All panes.
constexpr int kAllPanesChange = 5;

} // namespace

SweepDialog::SweepDialog(Services services, ShapeDialogHooks hooks, ProfileArrays &arrays, SweepRouteHooks routeHooks)
    : ProfileShapeDialog(QStringLiteral("掃引体プロパティ"),
                         {QStringLiteral("幅"), QStringLiteral("奥行"), QStringLiteral("高さ")}, services,
                         std::move(hooks), arrays)
    , m_routeHooks(std::move(routeHooks))
{
    typeArea().addStretch();
    m_route = new QPushButton(QStringLiteral("経路編集"), this);
    // Qt makes push buttons in a dialog auto-default, so Enter could otherwise start route
    // editing.
    m_route->setAutoDefault(false);
    sideArea().addWidget(m_route);
    connect(m_route, &QPushButton::clicked, this, [this] {
        if (isEditing())
            callHook(m_routeHooks.RouteCmd_Click, *this);
    });
}

SweepDialog::~SweepDialog() = default;

void SweepDialog::loadFromEngine(int &sectionFlag)
{
    ProfileArrays &a = arrays();
    int routeCount = 0, profileCount = 0;
    Qvi_GetSweepPointNum(model(), shape(), routeCount, profileCount);
    // The counts are asked for first so that both lists are prepared before the call that fills
    // them.
    a.clearRoute(routeCount);
    a.clearProfile(profileCount);
    Qvi_GetSweepParameter(model(), shape(), sectionFlag, a.g_RouteCount, a.g_RoutePoints, a.g_RouteFlags,
                          a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags);
}

bool SweepDialog::storeToEngine(int sectionFlag, bool)
{
    const ProfileArrays &a = arrays();
    // The engine answers 0 on success, which becomes true here.
    return Qvi_SetSweepParameter(model(), shape(), sectionFlag, a.g_RouteCount, a.g_RoutePoints, a.g_RouteFlags,
                                 a.g_ProfileCount, a.g_ProfilePoints, a.g_ProfileFlags)
           == 0;
}

void SweepDialog::keepTypeFields()
{
    const ProfileArrays &a = arrays();
    m_savedRouteCount = KeepUsed(a.g_RoutePoints, a.g_RouteFlags, a.g_RouteCount, m_savedRoutePoints, m_savedRouteFlags);
}

void SweepDialog::restoreTypeFields()
{
    ProfileArrays &a = arrays();
    a.g_RouteCount = m_savedRouteCount;
    a.g_RoutePoints = m_savedRoutePoints;
    a.g_RouteFlags = m_savedRouteFlags;
    // Comes last because the assignments above replace the vectors together with their lengths.
    a.resizeRoute(a.g_RouteCount);
}

void SweepDialog::Mdl_RestoreParam()
{
    ProfileShapeDialog::Mdl_RestoreParam();
    m_s.nameOffset.restoreNameOffsetTo({-1, model(), shape()});
    // Must follow the base class's restore, since it stores what that has put back.
    Mdl_StoreParam();
}

bool SweepDialog::checkBeforeApply(bool)
{
    // The route point dialog wrote the route to the engine: that is the one stored.
    readRouteFromEngine();
    return true;
}

void SweepDialog::readRouteFromEngine()
{
    ProfileArrays &a = arrays();
    // Only a negative count is turned away; with 0 the engine is still asked.
    if (a.g_RouteCount < 0)
        return;
    a.resizeRoute(a.g_RouteCount);
    Qvi_GetSweepPoint(model(), shape(), a.g_RouteCount, a.g_RoutePoints, a.g_RouteFlags);
}

void SweepDialog::refreshAfterPreview() { m_hooks.program().RefreshByChange(kAllPanesChange); }

} // namespace sora
