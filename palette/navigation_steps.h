#pragma once
// The navigation panel's buttons and the steps they run: a click on a list
// slot or on one of the three fixed buttons (12 to the modelling tool bar,
// 13 back to the floor-plan program, 14 the search page), the mouse-over and
// press pictures, the table of step codes and what each step sets up
// (palette kind and tab, floor tabs and layer, panes, display of hidden
// levels, viewpoint, texture drop settings), and the modelling tool bar's
// and the two menus' switch between the panel and the tool bar.
//
// Every action of a step belongs to another part of the program and is
// reached through NavigationStepHooks; unset hooks do nothing (questions
// answer false or 0).

#include "core/start/program_requests.h"

#include <QString>

#include <functional>

namespace sora {

class NavigatorList;
struct EnvironmentValues;

struct NavigationStepHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- the program's state
    std::function<void()> ToggleNavigationPanel;
    /// The Undo item back to "元に戻す(&U)", disabled, its tool button released.
    std::function<void()> resetUndo;

    // ---- play-back and walk recording
    std::function<bool()> playbackRunning;       ///< the main timer's play-back (PlayTickCount)
    std::function<void()> clearWalkRecording;

    // ---- the palette
    /// The tab's position switched to, -1 when no other tab has that caption.
    std::function<int(const QString &caption)> Pal_SelectTabFromCaption;
    /// Whether the palette on show has a tab with that caption.
    std::function<bool(const QString &caption)> paletteHasTab;
    std::function<void(int mode)> Navi_SetPartsDispMode;
    // The texture palette's drop settings.
    std::function<bool()> palTexCheckEnabled;
    std::function<void(bool enabled)> setPalTexCheckEnabled;
    std::function<void()> GetPalTexAllParam;
    std::function<void()> SetPalTexAllParam;
    /// Pal_TexForm.InitForm, without keeping the dialog's window.
    std::function<void()> InitTexForm;

    // ---- floor tabs, layers, panes, views
    std::function<void(int index)> SplitAMenu_Click;
    std::function<void(int index)> SplitBMenu_Click;
    std::function<void(int index)> AllViewMenu_Click;

    // ---- commands of other subsystems
    std::function<void()> BackImageMenu_Click;
    std::function<void()> LightMenu_Click;
    std::function<void()> RaytraceFileMenu_Click;
    std::function<bool()> autoPlayMenuEnabled;
    /// LocusForm.SetSelectIndex(0) and the auto-play chooser shown modal.
    std::function<void()> showAutoPlayChooser;
    std::function<void()> Mai_EditWizardParts;
    /// The floor-plan program's hand-over is active and its delete question is on.
    std::function<bool()> floorPlanHandOverAsks;
    /// Opens the search page (the shortcut "ROSHEL.URL").
    std::function<void()> openSearchPage;

    // ---- the panel's fixed buttons
    /// Shows fixed button `index` (12..14) in picture state `letter` (d, r, c).
    std::function<void(int index, QChar letter)> showFixedButton;
};

class NavigationSteps {
public:
    /// `list`, the two texts (the palette's NaviStepCode and
    /// NaviFloorTabCaption) and `environment` must outlive the object. Of the
    /// settings the steps read g_LinkWithNavi (entry 0: the panes follow the
    /// step, 1: the viewpoint follows) and g_PaneLayout.
    NavigationSteps(NavigatorList &list, QString &naviStepCode, QString &naviFloorTabCaption,
                    const EnvironmentValues &environment, NavigationStepHooks hooks);

    NavigationStepHooks &hooks() { return m_h; }

    /// Navi_UpdateImages: the mouse-over picture on button `index` (-1 none).
    void Navi_UpdateImages(int index);
    void NaviImage_MouseDown(int index);
    void NaviImage_MouseMove(int index) { Navi_UpdateImages(index); }
    void NaviImage_MouseUp(int index);
    void NaviBase_MouseMove() { Navi_UpdateImages(-1); }

    /// Navi_Execute: a click on panel button `index` (0..11 list slots, 12..14 fixed).
    void Navi_Execute(int index, bool playSound);
    /// Navi_ExecuteStep: the actions of step `code`; unknown codes run none.
    void Navi_ExecuteStep(const QString &code);

    /// ModelingToolBar_Event12 for its button 0 (after the bar ended a
    /// two-point view command): back to the panel, running the style-pack,
    /// texture and check steps again.
    void ModelingNavigationButton();
    /// NaviPaletteMenu_Click: the panel in place of the modelling tool bar.
    void NaviPaletteMenu_Click();
    /// ModelCreatePaletteMenu_Click: the modelling tool bar in place of the panel.
    void ModelCreatePaletteMenu_Click();

    /// The factor of the whole-house view of "CHCK_EXTR" for an angle of
    /// view in degrees, an eye height in mm and the distance to the target.
    static float WholeHouseFactor(float angle, float eyeHeight, float distance);

    /// NaviPartsPlacement: 1 after "PRTS_FLOR", 2 after "PRTS_CEIL", 0 otherwise.
    int NaviPartsPlacement = 0;
    /// NaviHoverSlot: the button shown under the pointer + 1, 0 none.
    int NaviHoverSlot = 0;

private:
    bool switchToKind(int kind);
    void display(int mode);
    void preset(int n);
    void wholeByLayout();
    void textureSettings();
    /// The texture drop settings put back and the element check box off, as
    /// when the modelling bar replaces the panel during a texture step.
    void leaveTextureSettings();
    void wholeHouseView();
    void roomTab();
    bool link(int entry) const;

    NavigatorList &m_list;
    QString &m_code;
    QString &m_roomTab;
    const EnvironmentValues &m_environment;
    NavigationStepHooks m_h;
};

} // namespace sora
