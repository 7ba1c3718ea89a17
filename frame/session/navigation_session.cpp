/*
 * Connects the navigation panel with a list of slots and with the steps that its buttons run. The
 * constructor installs the hooks, then the panel's signals and first pictures; the step text is
 * read later and fills the list. From then on the list reports changed slots, which are redrawn
 * here, while mouse signals go to the steps, whose hooks reach the palette, views, menus and
 * program state. Pictures are cached by name and shared by slots and fixed buttons.
 */
#include "frame/session/navigation_session.h"

#include "core/services/internet_shortcut.h"

#include "core/lifecycle/main_timer.h"
#include "core/services/asset_locator.h"
#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "core/start/program_context.h"
#include "core/start/subsystem_hooks.h"
#include "frame/layout/main_window_layout.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/display_switches.h"
#include "frame/panels/navigation_panel.h"
#include "frame/panels/tab_strip.h"
#include "frame/panels/texture_palette_controls.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/palette_session.h"
#include "frame/session/pane_menus_session.h"
#include "frame/session/view_operations_session.h"
#include "frame/state/program_state_captions.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "palette/palette_view.h"
#include "panes/clipboard.h"
#include "panes/redraw.h"
#include "panes/selection.h"
#include "panes/view_operations.h"
#include "parts/layers.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace sora {

namespace {

/// The fixed buttons' picture names without their state letter.
QString fixedButtonStem(int index)
{
    // The caller appends the state letter and ".bmp": the modelling button with 'd' becomes
    // "bitmap/nvmodld.bmp". An index that is no fixed button gives an empty stem, which
    // showFixedButton takes as nothing to draw.
    switch (index) {
    case NavigationPanel::ModellingButton: return QStringLiteral("bitmap/nvmodl");
    case NavigationPanel::FloorPlanButton: return QStringLiteral("bitmap/nvmdri");
    case NavigationPanel::SearchButton: return QStringLiteral("bitmap/nvsrch");
    default: return QString();
    }
}

QSize fixedButtonSize(int index)
{
    // The modelling and floor-plan buttons have widths of their own; the search button falls
    // through to the full panel width.
    const int width = index == NavigationPanel::ModellingButton   ? NavigationPanel::ModellingButtonWidth
                      : index == NavigationPanel::FloorPlanButton ? NavigationPanel::FloorPlanButtonWidth
                                                                  : NavigationPanel::Width;
    return QSize(width, NavigationPanel::ButtonHeight);
}

} // namespace

NavigationSession::NavigationSession(ProgramContext &context, MainWindow &window, MainWindowServices &services,
                                     DrawingAreaSession &area)
    : m_c(context)
    , m_window(window)
    , m_services(services)
    , m_area(area)
    , m_assets(area.assets())
    , m_steps(m_list, area.palette().NaviStepCode, area.palette().NaviFloorTabCaption,
              context.environment, NavigationStepHooks(area.requests()))
{
    openUrl = [](const QString &url) { return QDesktopServices::openUrl(QUrl(url)); };
    // The hooks come before the panel's signals, so the first mouse event already finds the steps
    // fully equipped.
    connectHooks();
    connectPanel();
    CommandRegistry &commands = window.commands();
    commands.setHandler(QStringLiteral("NaviPaletteMenu"), [this] { m_steps.NaviPaletteMenu_Click(); });
    commands.setHandler(QStringLiteral("ModelCreatePaletteMenu"), [this] { m_steps.ModelCreatePaletteMenu_Click(); });
}

NavigationSession::~NavigationSession() = default;

void NavigationSession::connectHooks()
{
    // The set is filled locally and moved into the steps in one go below. The local names palette,
    // commands and program are references to objects that outlive this call, so lambdas capturing
    // them by reference stay valid after it returns.
    NavigationStepHooks h(m_area.requests());
    PaletteSession &palette = m_area.palette();
    CommandRegistry &commands = m_window.commands();
    h.ToggleNavigationPanel = [this] { m_window.frameLayout().ToggleNavigationPanel(); };
    h.resetUndo = [this] { resetUndo(); };

    // The timer is fetched at each call because there may be none yet; without one, nothing counts
    // as playing.
    h.playbackRunning = [this] { return m_area.mainTimer() && m_area.mainTimer()->motion().RotationCounter != 0; };
    h.clearWalkRecording = [this] {
        if (MainTimer *timer = m_area.mainTimer())
            timer->motion().g_WalkRecording = 0;
    };

    h.Pal_SelectTabFromCaption = [&palette](const QString &caption) { return palette.Pal_SelectTabFromCaption(caption); };
    // Without a palette view the answer is that the tab is missing.
    h.paletteHasTab = [&palette](const QString &caption) {
        const PaletteView *view = palette.view();
        return view && view->hasTab(caption);
    };
    h.Navi_SetPartsDispMode = [&palette](int mode) { palette.Navi_SetPartsDispMode(mode); };
    h.palTexCheckEnabled = [&palette] { return palette.textureControls().PalTexCheck()->isEnabled(); };
    h.setPalTexCheckEnabled = [&palette](bool on) { palette.textureControls().PalTexCheck()->setEnabled(on); };
    h.GetPalTexAllParam = [&palette] { palette.textureControls().GetPalTexAllParam(); };
    h.SetPalTexAllParam = [&palette] { palette.textureControls().SetPalTexAllParam(); };
    // The dialog recomputes its values with the check box's answer; its window is not kept.
    h.InitTexForm = [&palette] { palette.textureControls().PalTexCheck_Click(); };

    // These entries go through the command registry, so they run whatever handler the menu item
    // has. The index picks the member of a menu array by way of commandId.
    h.SplitAMenu_Click = [&commands](int index) { commands.run(commandId(QStringLiteral("SplitAMenu"), index)); };
    h.SplitBMenu_Click = [&commands](int index) { commands.run(commandId(QStringLiteral("SplitBMenu"), index)); };
    h.AllViewMenu_Click = [this](int index) { m_area.views().operations().AllViewMenu_Click(index); };
    h.BackImageMenu_Click = [&commands] { commands.run(QStringLiteral("BackImageMenu")); };
    h.LightMenu_Click = [&commands] { commands.run(QStringLiteral("LightMenu")); };
    // A command that the registry does not know counts as disabled.
    h.autoPlayMenuEnabled = [&commands] {
        const Command *menu = commands.find(QStringLiteral("AutoPlayMenu"));
        return menu && menu->isEnabled();
    };
    // Asks only if the wizard id is 2 and the setting is not 0; a setting that was never written
    // reads as 1, so the question is on by default. m_subsystems is set after construction, hence
    // the null test at call time.
    h.floorPlanHandOverAsks = [this] {
        return m_subsystems && m_subsystems->wizardId() == 2
               && RegistryKey(QLatin1String(env::Key)).readInt(QStringLiteral("ShowWizardDeleteDialog")).value_or(1) != 0;
    };
    h.openSearchPage = [this] { openSearchPage(); };
    h.showFixedButton = [this](int index, QChar letter) { showFixedButton(index, letter); };

    m_list.slotChanged = [this](int slot) { showSlot(slot); };
    // The search button is placed by the last slot in use, so it moves as groups open and close.
    m_list.searchButtonMoved = [this] { m_window.navigationPanel().placeSearchButton(m_list.lastSlotInUse()); };
    ProgramRequests &program = m_area.requests();
    m_list.playSound = [&program](const QString &sound) { program.playSound(sound); };
    m_steps.hooks() = std::move(h);

    // The palette's kind switch reaches the list and the steps.
    palette.kindHooks.ShowNavigatorGroups = [this] { m_list.ShowNavigatorGroups(); };
    // The click's code, text and next value land in locals that are dropped here; the kind switch
    // wants only the effect on the list.
    palette.kindHooks.ClickNavigatorSlot = [this](int slot) {
        QString code, text;
        int next = 0;
        m_list.ClickNavigatorSlot(slot, code, text, next, false);
    };
    palette.kindHooks.Navi_ExecuteStep = [this](const QString &code) { m_steps.Navi_ExecuteStep(code); };
}

void NavigationSession::connectPanel()
{
    NavigationPanel &panel = m_window.navigationPanel();
    // m_context is the receiver of all four connections, and it is the last member declared, so it
    // is destroyed first. That cuts the signals before m_steps goes, and the captured pointer
    // cannot be used after its object.
    NavigationSteps *steps = &m_steps;
    QObject::connect(&panel, &NavigationPanel::imagePressed, &m_context, [steps](int i) { steps->NaviImage_MouseDown(i); });
    QObject::connect(&panel, &NavigationPanel::imageMoved, &m_context, [steps](int i) { steps->NaviImage_MouseMove(i); });
    QObject::connect(&panel, &NavigationPanel::imageReleased, &m_context, [steps](int i) { steps->NaviImage_MouseUp(i); });
    QObject::connect(&panel, &NavigationPanel::baseMoved, &m_context, [steps] { steps->NaviBase_MouseMove(); });
    for (int index : {NavigationPanel::ModellingButton, NavigationPanel::FloorPlanButton, NavigationPanel::SearchButton})
        showFixedButton(index, QLatin1Char('d'));
    // The list reports only changes, so each slot is drawn once here to give the panel its
    // starting look.
    for (int slot = 0; slot < NavigationPanel::ButtonCount; ++slot)
        showSlot(slot);
}

void NavigationSession::ReadNavigatorData()
{
    const QString path = m_assets.find(QStringLiteral("navi.dat"));
    QFile file(path);
    // An unreadable file is no fatal error: the list is set to no groups, so nothing from an
    // earlier reading stays on the panel.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_c.log.write(QStringLiteral("navi.dat が読めません。ナビゲーションは空です"));
        m_list.setGroups({});
        return;
    }
    readNavigatorText(QString::fromUtf8(file.readAll()));
}

void NavigationSession::readNavigatorText(const QString &text)
{
    QStringList problems;
    // The sora:: prefix is needed: inside the class the plain name would find the member function
    // without parameters instead of the parser.
    QList<NavigatorGroup> groups = sora::ReadNavigatorData(text, problems);
    for (const QString &problem : problems)
        m_c.log.write(problem);
    // The groups are taken over even if problems were logged; one faulty entry does not empty the
    // panel.
    m_list.setGroups(std::move(groups));
}

QImage NavigationSession::picture(const QString &name, const QString &caption, QSize size)
{
    // The name alone is the key. The size and caption of the first request therefore decide the
    // kept picture, and one name should be asked for with one size.
    if (const auto kept = m_pictures.constFind(name); kept != m_pictures.cend())
        return *kept;
    QImage image;
    // The file is looked for first, so that a missing one leaves the image null and takes the
    // captioned branch below.
    if (!m_assets.find(name).isEmpty())
        image = m_assets.image(name, size);
    if (image.isNull()) {
        // A missing picture: the stand-in with the caption, so that the button still reads.
        image = m_assets.image(name, size).convertToFormat(QImage::Format_RGB32);
        QPainter painter(&image);
        // The fill leaves a border of two pixels: in a 100 x 20 picture it covers 96 x 16,
        // starting at (2, 2).
        painter.fillRect(image.rect().adjusted(2, 2, -2, -2), QColor(242, 213, 163));
        painter.setPen(QColor(59, 42, 26));
        painter.drawText(image.rect(), Qt::AlignCenter, caption);
    }
    m_pictures.insert(name, image);
    return image;
}

void NavigationSession::showSlot(int slot)
{
    NavigationPanel &panel = m_window.navigationPanel();
    const NavigatorSlotLook &look = m_list.slot(slot);
    const QSize size(NavigationPanel::Width, NavigationPanel::ButtonHeight);
    panel.setImagePicture(slot, look.picture.isEmpty() ? QImage() : picture(look.picture, look.caption, size));
    panel.NaviImage(slot)->setEnabled(look.enabled);
    // A disabled slot loses its tool tip, so a caption from earlier use does not linger.
    panel.NaviImage(slot)->setToolTip(look.enabled ? look.caption : QString());
}

void NavigationSession::setFloorPlanButtonEnabled(bool enabled)
{
    NavigationPanel &panel = m_window.navigationPanel();
    if (QLabel *image = panel.NaviImage(NavigationPanel::FloorPlanButton))
        image->setEnabled(enabled);
    // The letter follows the state: enabled shows "bitmap/nvmdrid.bmp", disabled
    // "bitmap/nvmdrif.bmp".
    showFixedButton(NavigationPanel::FloorPlanButton, enabled ? u'd' : u'f');
}

void NavigationSession::showFixedButton(int index, QChar letter)
{
    const QString stem = fixedButtonStem(index);
    // This test also guards the captions array below: an index outside the three fixed buttons
    // never reaches the subtraction.
    if (stem.isEmpty())
        return;
    // The order must match the button constants, which have to follow one another from
    // ModellingButton on: offset 0 is modelling, 1 the floor plan, 2 the search.
    static const char *const captions[] = {"新規", "間取り", "検索"};
    const QString caption = QString::fromUtf8(captions[index - NavigationPanel::ModellingButton]);
    m_window.navigationPanel().setImagePicture(index, picture(stem + letter + QStringLiteral(".bmp"), caption,
                                                              fixedButtonSize(index)));
}

QString NavigationSession::ShortcutAddress(const QString &shortcutText)
{
    return InternetShortcutAddress(shortcutText);
}

void NavigationSession::openSearchPage()
{
    QFile file(m_assets.find(QStringLiteral("ROSHEL.URL")));
    // A missing file, one that will not open and one without an address all end as an empty
    // string, so the single test below covers the three cases.
    const QString url = file.open(QIODevice::ReadOnly) ? ShortcutAddress(QString::fromUtf8(file.readAll())) : QString();
    if (url.isEmpty()) {
        m_c.log.write(QStringLiteral("ROSHEL.URL が読めないため検索ページを開けません"));
        return;
    }
    // The member is public and may be emptied; calling an empty std::function would throw.
    if (openUrl)
        openUrl(url);
}

void NavigationSession::resetUndo()
{
    // The pending kind is cleared before the display is told, so the state already says there is
    // nothing to undo.
    m_c.state.g_PendingUndoKind = NoUndo;
    // The bar's Undo button goes grey with the item, also when the step's play-back keeps the
    // program state from being applied again.
    m_services.showNoUndo();
}

} // namespace sora
