#include "palette/navigation_steps.h"

#include "core/basics/call_hook.h"
#include "core/basics/fovy_caption.h"
#include "core/lifecycle/timer_requests.h"
#include "core/start/environment_values.h"
#include "palette/navigator_list.h"
#include "palette/palette_kind_switch.h"
#include "qvi.h"
#include "core/start/view_requests.h"
#include "core/start/palette_requests.h"
#include "core/start/part_requests.h"

#include <algorithm>

namespace sora {

namespace {

const QString kWholeHouseTab = QStringLiteral("　全体　");
const QString kStoreyTab = QStringLiteral("*階　");

bool isTextureStep(const QString &code)
{
    return code == QLatin1StringView("EXMT_ROOF") || code == QLatin1StringView("EXMT_EXTR");
}

bool isStylePackStep(const QString &code)
{
    return code == QLatin1StringView("EXMT_ALLC") || code == QLatin1StringView("INMT_ALLC");
}

} // namespace

NavigationSteps::NavigationSteps(NavigatorList &list, QString &naviStepCode, QString &naviFloorTabCaption,
                                 const EnvironmentValues &environment, NavigationStepHooks hooks)
    : m_list(list), m_code(naviStepCode), m_roomTab(naviFloorTabCaption), m_environment(environment),
      m_h(std::move(hooks))
{
}

bool NavigationSteps::link(int entry) const
{
    return entry >= 0 && entry < int(m_environment.g_LinkWithNavi.size()) && m_environment.g_LinkWithNavi[entry] != 0;
}

// ---- the mouse on the panel

void NavigationSteps::Navi_UpdateImages(int index)
{
    if (!m_h.program().palette().navigationPanelShown() || index + 1 == NaviHoverSlot)
        return;
    if (NaviHoverSlot > 0) {
        const int previous = NaviHoverSlot - 1;
        if (previous < kNavigatorSlotCount)
            m_list.LoadNavigatorPictures(previous, NavigatorList::Normal);
        else
            callHook(m_h.showFixedButton, previous, QLatin1Char('d'));
        NaviHoverSlot = 0;
    }
    if (index >= 0 && index < kNavigatorSlotCount) {
        m_list.LoadNavigatorPictures(index, NavigatorList::UnderPointer);
        NaviHoverSlot = index + 1;
    } else if (index >= 12 && index <= 14) {
        callHook(m_h.showFixedButton, index, QLatin1Char('r'));
        NaviHoverSlot = index + 1;
    }
}

void NavigationSteps::NaviImage_MouseDown(int index)
{
    const bool sound = m_h.program().soundEnabled();
    if (index >= 0 && index < kNavigatorSlotCount) {
        m_list.LoadNavigatorPictures(index, NavigatorList::Pressed);
    } else if (index == 12) {
        callHook(m_h.showFixedButton, 12, QLatin1Char('c'));
        if (sound)
            m_h.program().playSound(QStringLiteral("sound/se_create.wav"));
    } else if (index == 14) {
        callHook(m_h.showFixedButton, 14, QLatin1Char('c'));
        if (sound)
            m_h.program().playSound(QStringLiteral("sound/se_bserch.wav"));
    } else if (index == 13) {
        if (sound && askHook(m_h.floorPlanHandOverAsks, false))
            m_h.program().playSound(QStringLiteral("sound/se_change_screen.wav"));
    }
    NaviHoverSlot = 0;
}

void NavigationSteps::NaviImage_MouseUp(int index)
{
    Navi_Execute(index, true);
    if (!askHook(m_h.playbackRunning, false))
        m_h.program().SetProgramState(m_h.program().programState());
}

// ---- a click

void NavigationSteps::Navi_Execute(int index, bool playSound)
{
    NaviPartsPlacement = 0;
    if (askHook(m_h.playbackRunning, false))
        m_h.program().timer().Mai_SetTimerMode(1);
    if (m_h.program().views().walkRecording()) {
        m_h.program().views().StopRegister_Click();
        callHook(m_h.clearWalkRecording);
        if (index == 14)
            m_h.program().SetProgramState(15);
    }
    QString text;
    if (index >= 0 && index < kNavigatorSlotCount) {
        QString code;
        int next = 0;
        const bool sound = playSound && m_h.program().soundEnabled();
        if (m_list.ClickNavigatorSlot(index, code, text, next, sound) && code != QLatin1StringView("IMAG"))
            m_list.ClickNavigatorSlot(next + 1, code, text, next, false);
        if (code.isEmpty()) {
            m_code.clear();
            m_list.ShowNavigatorGroups();
            if (m_h.program().palette().paletteType() == 4)
                m_h.program().palette().Pal_SelectKind(1);
            return;
        }
        m_code = code;
        const bool floorTabsOff = code == QLatin1StringView("EXMT_ALLC") || code == QLatin1StringView("CHCK_EXTR")
                                  || isTextureStep(code);
        m_h.program().parts().EnableFloorTabs(!floorTabsOff);
        if (askHook(m_h.palTexCheckEnabled, false))
            callHook(m_h.setPalTexCheckEnabled, false);
        if (!isTextureStep(code))
            callHook(m_h.SetPalTexAllParam);
        if ((code.startsWith(QLatin1StringView("EXMT_")) || code.startsWith(QLatin1StringView("CHCK_"))
             || code.startsWith(QLatin1StringView("INMT_")))
            && link(0))
            callHook(m_h.SplitBMenu_Click, 0);
        Navi_ExecuteStep(code);
    } else if (index == 14) {
        callHook(m_h.showFixedButton, 14, QLatin1Char('d'));
        m_h.program().parts().FloorTabOfPart(kWholeHouseTab, true);
        m_h.program().ShowStatusMessage(QStringLiteral("ロシェルページを開きます"));
        callHook(m_h.openSearchPage);
    } else if (index == 12) {
        callHook(m_h.showFixedButton, 12, QLatin1Char('d'));
        callHook(m_h.ToggleNavigationPanel);
        m_h.program().Form_Resize();
        const int kind = m_h.program().palette().paletteType();
        if (isTextureStep(m_code) || kind == 5 || kind == 6) {
            leaveTextureSettings();
        }
    } else if (index == 13) {
        callHook(m_h.showFixedButton, 13, QLatin1Char('d'));
        callHook(m_h.Mai_EditWizardParts);
    }
    // The search button keeps its message while the page opens.
    if (index != 14)
        m_h.program().ShowStatusMessage(text);
    callHook(m_h.resetUndo);
}

// ---- the actions of the steps

bool NavigationSteps::switchToKind(int kind)
{
    if (m_h.program().palette().paletteType() == kind)
        return false;
    m_h.program().palette().Pal_SelectKind(PaletteTabOfKind(kind));
    return true;
}

void NavigationSteps::display(int mode) { callHook(m_h.Navi_SetPartsDispMode, mode); }

void NavigationSteps::preset(int n)
{
    if (link(1))
        m_h.program().views().Mai_FixedViewChange(n);
}

void NavigationSteps::wholeByLayout()
{
    if (link(1))
        callHook(m_h.AllViewMenu_Click, m_environment.g_PaneLayout == 3 ? 1 : 0);
}

void NavigationSteps::textureSettings()
{
    callHook(m_h.GetPalTexAllParam);
    callHook(m_h.setPalTexCheckEnabled, true);
    callHook(m_h.InitTexForm);
}

void NavigationSteps::leaveTextureSettings()
{
    callHook(m_h.SetPalTexAllParam);
    callHook(m_h.setPalTexCheckEnabled, false);
    callHook(m_h.InitTexForm);
}

float NavigationSteps::WholeHouseFactor(float angle, float eyeHeight, float distance)
{
    const float r = distance / std::max(eyeHeight, 2000.0f);
    if (angle > 55.0f)
        return 0.946225f - 0.02668f * r;
    if (angle >= 45.0f)
        return 0.921437f - 0.02139f * r;
    return 0.849987f - 0.01434f * r;
}

void NavigationSteps::wholeHouseView()
{
    Qvi_ViewWholePerspective(0, 0, 1.0f);
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, name);
    m_h.program().views().setFovyMenuCaption(FovyMenuCaption(angle));
    Qvi_ViewWholePerspective(0, 0, WholeHouseFactor(angle, eye.z, distance));
    m_h.program().timer().Mai_SetTimerMode(0);
}

void NavigationSteps::roomTab()
{
    if (!m_roomTab.isEmpty()) {
        callHook(m_h.Pal_SelectTabFromCaption, m_roomTab);
        return;
    }
    // "リビング" is remembered whenever the parts palette has it, also when it
    // already is the current tab or the first one.
    const QString living = QStringLiteral("リビング");
    if (askHook(m_h.paletteHasTab, false, living)) {
        callHook(m_h.Pal_SelectTabFromCaption, living);
        m_roomTab = living;
        return;
    }
    const QString halfWidth = QStringLiteral("ﾘﾋﾞﾝｸﾞ");
    callHook(m_h.Pal_SelectTabFromCaption, halfWidth);
    m_roomTab = halfWidth;
}

void NavigationSteps::Navi_ExecuteStep(const QString &code)
{
    const auto deselect = [this] { m_h.program().Prt_Deselect(); };
    const auto firstLayer = [this] { m_h.program().parts().SelectLayerFromEnd(0); };
    const auto storeyTab = [this] { m_h.program().parts().FloorTabOfPart(kStoreyTab, true); };
    const auto wholeHouseTab = [this] { m_h.program().parts().FloorTabOfPart(kWholeHouseTab, true); };
    const auto whole = [this](int k) {
        if (link(1))
            callHook(m_h.AllViewMenu_Click, k);
    };
    const auto panesA = [this](int i) {
        if (link(0))
            callHook(m_h.SplitAMenu_Click, i);
    };
    const auto switchOffTabs = [this](int kind) {
        if (switchToKind(kind))
            m_h.program().parts().EnableFloorTabs(false);
    };
    const auto selectTab = [this](const char *caption) {
        callHook(m_h.Pal_SelectTabFromCaption, QString::fromUtf8(caption));
    };
    const auto fitPerspective = [this] {
        if (link(1))
            Qvi_ViewWholePerspective(1, 0, 0.8f);
        m_h.program().RefreshPane(3);
    };
    const auto leaveSpecialPalette = [this] {
        if (m_h.program().palette().paletteType() > 3)
            m_h.program().palette().Pal_SelectKind(1);
    };
    const auto walkPalette = [this] {
        if (m_h.program().palette().paletteType() == 4)
            m_h.program().parts().EnableFloorTabs(false);
        else
            m_h.program().palette().Pal_SelectKind(4);
    };

    if (code == QLatin1StringView("CHCK_EXTR")) {
        switchToKind(5);
        firstLayer();
        m_h.program().parts().PartsDispModeSelect_Click(0);
        preset(8);
        deselect();
        wholeHouseView();
    } else if (code == QLatin1StringView("CHCK_INTR")) {
        switchToKind(6);
        storeyTab();
        display(2);
        preset(2);
        deselect();
        whole(1);
    } else if (code == QLatin1StringView("EXMT_ALLC")) {
        firstLayer();
        preset(8);
        switchOffTabs(7);
        display(0);
        deselect();
        whole(1);
        fitPerspective();
    } else if (code == QLatin1StringView("INMT_ALLC")) {
        storeyTab();
        preset(6);
        switchToKind(8);
        display(2);
        deselect();
        whole(1);
    } else if (code == QLatin1StringView("EXMT_EXTR")) {
        firstLayer();
        display(0);
        preset(8);
        deselect();
        whole(1);
        switchOffTabs(2);
        selectTab("外壁材");
        textureSettings();
    } else if (code == QLatin1StringView("EXMT_ROOF")) {
        firstLayer();
        preset(6);
        deselect();
        fitPerspective();
        display(0);
        switchOffTabs(2);
        textureSettings();
        selectTab("屋根材");
    } else if (code == QLatin1StringView("INMT_WALL") || code == QLatin1StringView("INMT_FLOR")
               || code == QLatin1StringView("INMT_CEIL")) {
        const bool wall = code == QLatin1StringView("INMT_WALL");
        const bool floor = code == QLatin1StringView("INMT_FLOR");
        storeyTab();
        switchToKind(2);
        selectTab(wall ? "内装材" : floor ? "床材" : "天井材");
        display(floor || wall ? 2 : 0);
        preset(wall ? 6 : 2);
        deselect();
        whole(1);
    } else if (code == QLatin1StringView("PRTS_FLOR")) {
        storeyTab();
        switchToKind(3);
        roomTab();
        deselect();
        panesA(0);
        display(2);
        preset(2);
        if (link(1))
            m_h.program().views().ViewWholeScene();
        NaviPartsPlacement = 1;
    } else if (code == QLatin1StringView("PRTS_CEIL")) {
        storeyTab();
        switchToKind(3);
        selectTab("照明");
        panesA(0);
        display(2);
        preset(6);
        deselect();
        whole(1);
        NaviPartsPlacement = 2;
    } else if (code == QLatin1StringView("EXTR_EXTR") || code == QLatin1StringView("EXTR_GRDN")) {
        firstLayer();
        switchToKind(3);
        selectTab(code == QLatin1StringView("EXTR_EXTR") ? "ｴｸｽﾃﾘｱ" : "ｶﾞｰﾃﾞﾆﾝｸﾞ");
        panesA(0);
        display(0);
        preset(6);
        deselect();
        wholeHouseTab();
        wholeByLayout();
    } else if (code == QLatin1StringView("EXTR_BASE")) {
        firstLayer();
        switchToKind(2);
        selectTab("敷材");
        if (link(0))
            callHook(m_h.SplitBMenu_Click, 0);
        display(0);
        preset(6);
        deselect();
        wholeHouseTab();
        wholeByLayout();
    } else if (code == QLatin1StringView("IMAG_BACK")) {
        leaveSpecialPalette();
        callHook(m_h.BackImageMenu_Click);
    } else if (code == QLatin1StringView("IMAG_LIGT")) {
        panesA(1);
        leaveSpecialPalette();
        callHook(m_h.LightMenu_Click);
    } else if (code == QLatin1StringView("IMAG_RAYT")) {
        leaveSpecialPalette();
        callHook(m_h.RaytraceFileMenu_Click);
    } else if (code == QLatin1StringView("WALK_AUTO")) {
        if (askHook(m_h.autoPlayMenuEnabled, false)) {
            wholeHouseTab();
            panesA(0);
            walkPalette();
            firstLayer();
            display(0);
            callHook(m_h.showAutoPlayChooser);
        }
    } else if (code == QLatin1StringView("WALK_WALK")) {
        panesA(0);
        walkPalette();
        firstLayer();
        display(0);
    }
    if (m_h.program().palette().paletteType() == 2)
        m_h.program().palette().Mai_UpdateTexComboList();
}

// ---- the switch between the panel and the modelling tool bar

void NavigationSteps::ModelingNavigationButton()
{
    if (m_h.program().soundEnabled())
        m_h.program().playSound(QStringLiteral("sound/se_back_navi.wav"));
    callHook(m_h.ToggleNavigationPanel);
    m_h.program().Form_Resize();
    if (isStylePackStep(m_code) || isTextureStep(m_code) || m_code == QLatin1StringView("CHCK_EXTR")
        || m_code == QLatin1StringView("CHCK_INTR"))
        Navi_ExecuteStep(m_code);
}

void NavigationSteps::NaviPaletteMenu_Click()
{
    if (m_h.program().palette().navigationPanelShown())
        return;
    callHook(m_h.ToggleNavigationPanel);
    m_h.program().Form_Resize();
    if (isTextureStep(m_code))
        textureSettings();
    if (!isStylePackStep(m_code))
        return;
    m_h.program().palette().Pal_SelectKind(m_code == QLatin1StringView("EXMT_ALLC") ? 7 : 8);
    m_h.program().parts().PartsDispModeSelect_Click(0);
    m_h.program().Prt_Deselect();
    callHook(m_h.AllViewMenu_Click, 1);
}

void NavigationSteps::ModelCreatePaletteMenu_Click()
{
    if (!m_h.program().palette().navigationPanelShown())
        return;
    callHook(m_h.ToggleNavigationPanel);
    m_h.program().Form_Resize();
    if (isTextureStep(m_code))
        leaveTextureSettings();
    if (isStylePackStep(m_code))
        m_h.program().palette().Pal_SelectKind(2);
}

} // namespace sora
