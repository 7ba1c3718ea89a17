/*
 * Brings the engine, the settings and the working state to a defined start, in one fixed sequence
 * per call of Mai_Initialize. The graphics library is chosen and the scene opened first; then the
 * stored settings go into EnvironmentValues and on to the engine and the window. The display unit
 * is set before readSecondGroup runs, because that method converts its lengths to the unit.
 * WorkingStateReset clears the remaining state between these groups and after them, and startViews
 * records the view the document begins with. A step that returns a failure ends the run at that
 * point.
 */
#include "core/start/main_initialisation.h"
#include "core/start/sibling_programs.h"

#include "core/basics/fovy_caption.h"
#include "core/basics/display_units.h"
#include "core/settings/environment_settings.h"
#include "core/start/environment_values.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/operation_log.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"
#include "core/start/subsystem_hooks.h"
#include "core/start/working_state.h"

#include "qvi.h"

#include <QFileInfo>

namespace sora {

namespace {

/// Barrier-free walking's eye height and step threshold, millimetres.
constexpr float BarrierFreeEyeHeight = 1000.0f;
constexpr float BarrierFreeStepThreshold = 20.0f;
/// The walk takes its step threshold in centimetres.
constexpr float MillimetresPerCentimetre = 10.0f;

// True is stored as -1, not 1, so a test of these flags should compare with 0: an input of 1 or 5
// gives -1, and 0 gives 0.
qint16 boolean16(int value)
{
    return value != 0 ? -1 : 0;
}

} // namespace

MainInitialisation::MainInitialisation(const Collaborators &collaborators, const PaneTargets &panes)
    : m_c(collaborators), m_panes(panes)
{
}

void MainInitialisation::log(const QString &line) const
{
    // The log is the one collaborator that may be null, so lines go through here instead of
    // straight to m_c.log.
    if (m_c.log)
        m_c.log->write(line);
}

QString MainInitialisation::fovyMenuCaption(float angle)
{
    return FovyMenuCaption(angle);
}

InitResult MainInitialisation::Mai_Initialize(int flag)
{
    // Flag 0 sets firstStart, 2 sets keepScene, and 1 sets neither. The two are never true
    // together, so a first start always opens the engine.
    const bool firstStart = flag == 0;
    const bool keepScene = flag == 2;
    EnvironmentValues &values = m_c.environment;
    WorkingStateReset reset(m_c.state, m_c.regist, m_c.tempFolder, m_c.log, m_c.window, m_c.subsystems);

    if (m_c.log)
        m_c.log->writeSectionLine();
    log(QStringLiteral("Mai_Initialize 開始"));
    {
        // This key object lives only to the end of the block; readSecondGroup makes its own for
        // the same key.
        RegistryKey environment(QLatin1String(env::Key));

        // The graphics library, the engine and the drawing panes.
        if (firstStart)
            m_c.window.Opn_LoadStatus(10, QStringLiteral("グラフィックライブラリを初期化しています"));
        // The library is chosen before openEngine, and the choice is copied to the shared values
        // at once for code that reads only those.
        m_engine.chooseGraphicLibrary(environment);
        values.g_GraphicLibrary = m_engine.graphicLibrary();
        log(QStringLiteral("グラフィックライブラリ初期化終了"));
        // With flag 2 the engine already holds the document just read, and opening it afresh would
        // lose that scene.
        if (!keepScene) {
            if (InitResult opened = m_engine.openEngine(); !opened)
                return opened;
        }
        log(QStringLiteral("Qv3d.dll 初期化終了"));
        if (firstStart) {
            m_c.window.Opn_LoadStatus(20, QStringLiteral("描画ウィンドウを初期化しています"));
            // Binding comes after openEngine has succeeded. A failure here leaves the engine open
            // and every later step undone.
            if (InitResult bound = m_engine.bindPanes(m_panes); !bound)
                return bound;
            m_c.window.Opn_LoadStatus(30, QStringLiteral("描画ウィンドウを初期化しています"));
            log(QStringLiteral("描画ウインドウ 初期化終了"));
        }
        int backColour = 0;
        // The window gets the colour only when the engine answers 0; otherwise it keeps the
        // background it has.
        if (Qvi_GetBackColor(3, backColour) == 0)
            m_c.window.setPerspectiveBackColour(backColour);
        values.g_BitmapFolder = m_c.regist.ProgramDir() + QStringLiteral("bitmap/");

        // Later runs give the engine the mode held in the values rather than the stored one, so a
        // new document does not bring back the setting of the first start.
        if (!firstStart)
            Qvi_SetPartsDispMode(values.g_PartsDispMode);
        else
            readDisplaySettings(environment);

        values.fixPersSize = ReadSetting(environment, env::FixPersSize);
        if (values.fixPersSize == 1) {
            // The two sizes are peeked, so a missing one is not an error: the width or height
            // already held in the values stays.
            values.fixPersWidth = PeekSetting(environment, env::FixPersWidth).value_or(values.fixPersWidth);
            values.fixPersHeight = PeekSetting(environment, env::FixPersHeight).value_or(values.fixPersHeight);
        }

        Qvi_SetForceModulation(ReadSetting(environment, env::ForceModulation));
        // Here and for the forced colour below, a missing value means no call at all, which leaves
        // the engine's own choice in force.
        if (const std::optional<int> useDrawFactor = PeekSetting(environment, env::UseDrawFactor))
            Qvi_UseDrawFactor(*useDrawFactor);
        if (const std::optional<int> forceRgb = PeekSetting(environment, env::ForceRGBColor))
            Qvi_SetForceTrueColor(*forceRgb);

        values.unit = ReadSetting(environment, env::Unit);
        Qvi_SetUnit(values.unit);
        // A unit code without a known format leaves the length format and the smallest length as
        // they were.
        if (const std::optional<LengthFormat> format = LengthFormatOf(values.unit)) {
            values.g_LengthFormat = QLatin1String(format->format);
            values.g_MinLength = format->minimum;
        }
        log(QStringLiteral("単位換算値設定終了"));

        if (firstStart) {
            m_c.window.centerSplitCross();
            log(QStringLiteral("分割線のリセット終了"));
            if (values.fixPersSize != 0) {
                // Runs after the centring, which would otherwise undo it, and needs the cross that
                // readDisplaySettings stored in the values earlier in this run.
                m_c.window.placeFixedPerspectivePane(values.fixPersWidth, values.fixPersHeight,
                                                     values.SavedSplitCrossX, values.SavedSplitCrossY);
                log(QStringLiteral("分割線の位置復元終了"));
            }
            m_c.window.clearNavigationPanelShown();
        }
        // The pane's size is stored only while the key has no width yet, so a size kept from
        // before is not overwritten. By now a first start has its pane layout in place.
        if (!environment.has(QLatin1String(env::PerseWidth.name)))
            m_c.window.Mai_RegistPerseSize(environment.handle());
    }

    reset.resetSelection(firstStart);
    reset.resetViews(firstStart);
    reset.resetMenus(firstStart);
    if (keepScene)
        m_c.subsystems.resetClipboardState(); // the document's views stay
    else
        reset.prepareDrawing(firstStart);
    reset.setClipping();

    // Has to follow Qvi_SetUnit above, since the grid interval, base size and eye height are
    // converted to the current unit.
    readSecondGroup();
    // The perspective is fitted only when no document view has to survive; the orthogonal views
    // are fitted in both cases.
    if (!keepScene)
        Qvi_ViewWholePerspective(1, 0, 1.0f);
    Qvi_ViewWholeOrthogonal(1);
    startViews(keepScene);

    if (firstStart)
        reset.initialisePaths();
    reset.resetDocument();
    if (firstStart) {
        reset.readJoystick();
        reset.loadSearchPaths();
        // This failure comes late: settings and views are already applied, but the final flags are
        // not set.
        if (InitResult folders = reset.createFolders(); !folders)
            return folders;
    }

    log(QStringLiteral("Qvi_Initialize 終了"));
    if (m_c.log)
        m_c.log->writeSectionLine();
    reset.setFinalFlags();
    return InitResult::success();
}

// Reads what is needed only at the first start and shows it in the window. It must run before the
// fixed perspective pane is placed, which uses the saved cross read here.
void MainInitialisation::readDisplaySettings(RegistryKey &environment)
{
    EnvironmentValues &values = m_c.environment;
    values.showToolTips = ReadSetting(environment, env::ShowToolTips);
    m_c.state.g_ToolBarSyncEnabled = -1;
    values.g_PaneLayout = qint16(ReadSetting(environment, env::SplitMode));

    const std::optional<int> crossX = PeekSetting(environment, env::SplitCrossX);
    const std::optional<int> crossY = PeekSetting(environment, env::SplitCrossY);
    // The cross counts only as a pair. With X stored as 40 and Y missing, both become 0, which
    // placeFixedPerspectivePane takes as no remembered cross.
    values.SavedSplitCrossX = crossX && crossY ? qint16(*crossX) : 0;
    values.SavedSplitCrossY = crossX && crossY ? qint16(*crossY) : 0;

    m_c.window.applyPaneLayout(values.g_PaneLayout);
    log(QStringLiteral("分割線設定終了"));

    values.g_PartsDispMode = ReadSetting(environment, env::PartsDispMode);
    m_c.window.markPartsDispMode(values.g_PartsDispMode);
    Qvi_SetPartsDispMode(values.g_PartsDispMode);
    log(QStringLiteral("非表示階層の表示方法初期化終了"));

    // Holds -1 when the lookup returns a path and 0 when it returns an empty one.
    values.g_VovUdoardInstalled =
        boolean16(!InstalledSiblingProgram(m_c.regist.InstallDir(), ImageProgramInInstall()).isEmpty());
}

// Reads the drawing and walking settings. The shared values keep the lengths in millimetres as
// stored, while the engine gets converted copies, so a change of unit does not alter what is kept.
void MainInitialisation::readSecondGroup()
{
    EnvironmentValues &values = m_c.environment;
    RegistryKey environment(QLatin1String(env::Key));

    values.g_DragDrawFlags = qint16(ReadSetting(environment, env::Shading));
    Qvi_SetGridMode(ReadSetting(environment, env::GridMode));
    values.g_GravityMode = boolean16(ReadSetting(environment, env::GravityMode));
    const int baseSizeMode = ReadSetting(environment, env::BaseSizeMode);
    Qvi_SetBaseSizeMode(baseSizeMode);
    // The grid interval and the base size are kept in millimetres, whatever
    // the display unit; the engine takes them in the unit it now has.
    values.gridInterval = float(ReadSetting(environment, env::GridInterval));
    float gridInterval = ToDisplayUnit(values.gridInterval);
    Qvi_SetGridInterval(gridInterval);
    values.g_DisplayViewArea = boolean16(ReadSetting(environment, env::DisplayViewArea));
    // A base size tied to the grid follows the grid interval; "BaseSize" is
    // then neither read nor created.
    float baseSize =
        ToDisplayUnit(baseSizeMode == 1 ? values.gridInterval : float(ReadSetting(environment, env::BaseSize)));
    Qvi_SetBaseSize(baseSize);
    float unitDegree = float(ReadSetting(environment, env::UnitDegree));
    Qvi_SetUnitDegree(unitDegree);

    const int polling = ReadSetting(environment, env::Polling);
    const int walkThroughMode = ReadSetting(environment, env::WalkThroughMode);
    values.g_WalkThroughMode2 = boolean16(ReadSetting(environment, env::WalkThroughMode2));
    Qvi_SetWalkThroughMode(polling, walkThroughMode);
    // The user's own height and threshold are read even when barrier-free walking overrides them
    // below, so the values still hold them.
    values.g_Tall = float(ReadSetting(environment, env::Tall));
    values.g_Threshold = float(ReadSetting(environment, env::Threshold));
    // Both lengths are kept in millimetres; barrier-free walking replaces them
    // with a fixed eye height and a low threshold in the same unit.
    const bool barrierFree = values.g_WalkThroughMode2 != 0;
    float tall = ToDisplayUnit(barrierFree ? BarrierFreeEyeHeight : values.g_Tall);
    Qvi_SetTall(tall);
    const float threshold = barrierFree ? BarrierFreeStepThreshold : values.g_Threshold;
    // Unlike the eye height, the threshold does not depend on the display unit: the barrier-free
    // 20 mm goes on as 20 / 10 = 2 cm.
    m_c.subsystems.SetStepThreshold(threshold / MillimetresPerCentimetre);
    values.g_WalkClickMode = ReadSetting(environment, env::WalkClickMode);
    values.g_WalkOperateMode = qint16(ReadSetting(environment, env::WalkOperateMode));
    // The two printouts come after the interval and the base size have been set above, so they can
    // show the new figures.
    m_c.window.Mai_PrintGridInterval();
    m_c.window.Mai_PrintBaseSize();
    m_c.subsystems.Mai_SetWalkMethodChecks();
    values.g_LinkWithNavi[0] = qint16(ReadSetting(environment, env::LinkWithNavi1));
    values.g_LinkWithNavi[1] = qint16(ReadSetting(environment, env::LinkWithNavi2));
}

// Reads the whole view from the engine first, so that a default start changes only its angle and
// writes the rest back unchanged.
void MainInitialisation::startViews(bool keepView)
{
    WorkingState &state = m_c.state;
    state.g_CurrentView.readFromEngine();
    if (!keepView) {
        state.g_CurrentView.angle = StartAngleOfView;
        state.g_CurrentView.writeToEngine();
    }
    // Read back after the write, so the start view is what the engine really holds, with the
    // default angle or the document's own.
    state.startView.readFromEngine();

    m_c.subsystems.setWalkingSpeed(StartWalkingSpeed);
    m_c.window.setMenuCaption(QStringLiteral("SpeedMenu"), QStringLiteral("速度(5) (&V)"));
    // The caption follows the angle in force: 60 after a default start, the document's angle when
    // its view is kept.
    m_c.window.setMenuCaption(QStringLiteral("FovyMenu"), fovyMenuCaption(state.g_CurrentView.angle));
}

} // namespace sora
