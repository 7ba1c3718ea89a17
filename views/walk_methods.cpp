#include "walk_methods.h"

#include "core/basics/display_units.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "core/start/view_requests.h"
#include "views/walk_through.h"
#include "views/walk_palette_view.h"
#include "views/walk_state.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

constexpr int MethodCount = 6;
constexpr int BarrierFreeMethod = 1;
constexpr int CustomMethod = 5;

struct MethodRow {
    const char *caption;
    int heightMode;
    int baseMode; ///< 1 the threshold controls shown, 0 covered
    const char *picture;
};

constexpr MethodRow kMethods[MethodCount] = {
    {"ウォークスルー(&W)", 1, 1, "bitmap/palwrkc00.bmp"},
    {"バリアフリー(&R)", 1, 1, "bitmap/palwrkc02.bmp"},
    {"フライスルー(&F)", 0, 0, "bitmap/palwrkc04.bmp"},
    {"バードビュー(&B)", -1, 0, "bitmap/palwrkc03.bmp"},
    {"ウォークスルー子供", 1, 1, "bitmap/palwrkc01.bmp"},
    {"カスタム", 1, 1, "bitmap/palwrkc05.bmp"},
};

constexpr WalkParam kDefaultCustomRow{400, 0, 60, 10};

bool validMethod(int method) { return method >= 0 && method < MethodCount; }

QString whole(float value) { return QString::number(double(std::round(value)), 'f', 0); }

QString methodMenu(int index) { return QStringLiteral("MethodCheck(%1)").arg(index); }

} // namespace

WalkMethods::WalkMethods(ProgramContext &context, MotionState &motion, WalkState &state, const WalkHooks &hooks)
    : m_c(context)
    , m_motion(motion)
    , m_s(state)
    , m_hooks(hooks)
{
}

QString WalkMethods::WalkControlPicture(int method)
{
    return validMethod(method) ? QString::fromLatin1(kMethods[method].picture) : QString();
}

int WalkMethods::heightModeOf(int method) { return validMethod(method) ? kMethods[method].heightMode : 2; }

QString WalkMethods::methodCaption(int method)
{
    return validMethod(method) ? QString::fromUtf8(kMethods[method].caption) : QString();
}

void WalkMethods::SetWalkThroughMode(int method)
{
    m_motion.g_WalkMethod = qint16(method);
    int wallMode = 1, heightMode = 1;
    Qvi_GetWalkThroughMode(wallMode, heightMode);
    if (validMethod(method)) {
        heightMode = kMethods[method].heightMode;
        if (method == BarrierFreeMethod) {
            float tall = 0;
            Qvi_GetTall(tall);
            m_s.g_WalkTall = FromDisplayUnit(tall);
            m_s.g_BarrierFree = true;
        } else {
            m_s.g_BarrierFree = false;
        }
        ArrangeWalkBase(kMethods[method].baseMode);
    }
    // Leaving the custom method keeps what the sliders show in its row.
    if (m_s.g_PrevWalkMethod == CustomMethod)
        refreshCustomRow();
    m_s.g_PrevWalkMethod = method;
    Qvi_SetWalkThroughMode(wallMode, heightMode);

    for (int i = 0; i < MethodCount; ++i)
        m_hooks.program().views().setMenuChecked(methodMenu(i), false);
    if (validMethod(method))
        m_hooks.program().views().setMenuChecked(methodMenu(method), true);
    showMethodPicture(method);

    WalkPaletteView *palette = m_hooks.program().views().walkPalette();
    if (!palette || !validMethod(method))
        return;
    const WalkParam &row = m_s.WalkParamTable[std::size_t(method)];
    ViewPose view;
    view.readFromEngine();
    palette->setSliderText(0, whole(row.Tall / 10));
    palette->setSliderText(1, whole(row.Look));
    palette->setSliderText(2, whole(view.angle));
    palette->setSliderText(3, whole(row.Threshold));
    palette->WalkSliderTextChange(-1);
}

void WalkMethods::ArrangeWalkBase(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    if (WalkPaletteView *palette = m_hooks.program().views().walkPalette())
        palette->setThresholdCovered(mode == 0);
}

void WalkMethods::SyncCustomWalkParams()
{
    m_s.g_PrevWalkMethod = 0;
    const WalkState fresh;
    for (int row = 0; row < CustomMethod; ++row)
        m_s.WalkParamTable[std::size_t(row)] = fresh.WalkParamTable[std::size_t(row)];
    int tall = 0, look = 0, fovy = 0, threshold = 0;
    if (m_c.g_RegistClass.GetWlakParamCustom(tall, look, fovy, threshold) == 0) {
        m_s.WalkParamTable[CustomMethod] = WalkParam{float(tall), float(look), float(fovy), float(threshold)};
    } else {
        m_s.WalkParamTable[CustomMethod] = kDefaultCustomRow;
        m_c.g_RegistClass.SetWlakParamCustom(int(kDefaultCustomRow.Tall), int(kDefaultCustomRow.Look),
                                             int(kDefaultCustomRow.Fovy), int(kDefaultCustomRow.Threshold));
    }
}

int WalkMethods::SetStepThreshold(float centimetres)
{
    float v = centimetres;
    float top;
    if (v < 0) {
        v = 0;
        top = m_motion.g_WalkSliderBottom;
    } else if (v > 100) {
        v = 100;
        top = m_motion.g_WalkSliderTop;
    } else {
        top = (100 - v) * m_motion.g_WalkSliderRange / 100 + m_motion.g_WalkSliderTop;
    }
    if (WalkPaletteView *palette = m_hooks.program().views().walkPalette()) {
        palette->setKnobTop(3, top);
        palette->setSliderText(3, whole(v));
    }
    return Qvi_SetThreshold(ToDisplayUnit(v * 10));
}

int WalkMethods::methodOfHeightMode(int heightMode, int otherwise) const
{
    switch (heightMode) {
    case -1:
        return 3;
    case 0:
        return 2;
    case 1:
        return m_s.g_BarrierFree ? BarrierFreeMethod : 0;
    default:
        return otherwise;
    }
}

void WalkMethods::Mai_SyncWalkMethod()
{
    int wallMode = 1, heightMode = 1;
    Qvi_GetWalkThroughMode(wallMode, heightMode);
    m_s.PollingChkValue = wallMode == 0 ? 1 : 0;
    if (WalkPaletteView *palette = m_hooks.program().views().walkPalette())
        palette->setPollingChecked(wallMode == 0);
    m_s.g_ChosenWalkMethod = methodOfHeightMode(heightMode, m_s.g_ChosenWalkMethod);
    SetWalkThroughMode(m_s.g_ChosenWalkMethod);
}

void WalkMethods::Mai_SetWalkMethodChecks()
{
    int wallMode = 1, heightMode = 1;
    Qvi_GetWalkThroughMode(wallMode, heightMode);
    for (int i = 0; i < MethodCount; ++i)
        m_hooks.program().views().setMenuChecked(methodMenu(i), false);
    const int method = methodOfHeightMode(heightMode, -1);
    if (method >= 0)
        m_hooks.program().views().setMenuChecked(methodMenu(method), true);
    if (wallMode == 0)
        m_hooks.program().views().setMenuChecked(QStringLiteral("PollingCheck"), true);
}

void WalkMethods::MethodCheck_Click(int index)
{
    const int method = (index == 0 || index == 4 || index == CustomMethod) ? 0 : index;
    m_s.g_ChosenWalkMethod = method;
    SetWalkThroughMode(method);
}

void WalkMethods::showMethodPicture(int method)
{
    WalkPaletteView *palette = m_hooks.program().views().walkPalette();
    if (!palette)
        return;
    for (int i = 0; i < MethodCount; ++i)
        palette->setMethodPicture(i, QString());
    if (validMethod(method))
        palette->setMethodPicture(method, WalkControlPicture(method));
}

void WalkMethods::MethodCombo_MouseDown(int index) { showMethodPicture(index); }

void WalkMethods::MethodCombo_MouseMove(int index)
{
    if (index == m_comboHover)
        return;
    if (WalkPaletteView *palette = m_hooks.program().views().walkPalette())
        for (int i = 0; i < MethodCount; ++i)
            if (i != m_s.g_ChosenWalkMethod)
                palette->setMethodPicture(i, QString());
    m_comboHover = index;
}

void WalkMethods::MethodCombo_MouseUp(int index)
{
    if (m_c.state.g_ControlEventsEnabled == 0 || !validMethod(index))
        return;
    m_s.g_ChosenWalkMethod = index;
    SetWalkThroughMode(index);
    if (m_mode)
        m_mode->Mai_SetWalkStartView();
}

void WalkMethods::refreshCustomRow()
{
    WalkPaletteView *palette = m_hooks.program().views().walkPalette();
    if (!palette)
        return;
    WalkParam &row = m_s.WalkParamTable[CustomMethod];
    row.Tall = palette->GetWalkSliderVlaue(0);
    row.Look = palette->GetWalkSliderVlaue(1);
    row.Fovy = palette->GetWalkSliderVlaue(2);
    row.Threshold = palette->GetWalkSliderVlaue(3);
}

void WalkMethods::storeCustomWalkRow()
{
    const WalkParam &row = m_s.WalkParamTable[CustomMethod];
    m_c.g_RegistClass.SetWlakParamCustom(int(std::lround(row.Tall)), int(std::lround(row.Look)),
                                         int(std::lround(row.Fovy)), int(std::lround(row.Threshold)));
}

} // namespace sora
