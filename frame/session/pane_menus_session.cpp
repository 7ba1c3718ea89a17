/*
 * Builds the drawing area's pop-up menu and its display switches and connects both to the rest of
 * the window. Commands are bound by name in the window's registry; running one lands in a method
 * of the pop-up or of the switches, which reaches the tool bars, parts tree, library and panes
 * through hooks filled in here. Handlers and hooks hold raw pointers and references, so no command
 * may run once this session or the objects passed to it are gone.
 */
#include "pane_menus_session.h"

#include "core/lifecycle/main_timer.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/display_switches.h"
#include "frame/menus/draw_area_popup_menu.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/library_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/toolbars/tool_bars.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/palette_session.h"
#include "frame/layout/pane_splitter.h"
#include "materials/background_image.h"
#include "panes/redraw.h"
#include "parts/level_switches.h"
#include "parts/tree_service.h"

namespace sora {

PaneMenusSession::PaneMenusSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                   MainWindowServices &services)
{
    CommandRegistry &commands = window.commands();

    // The walk method is looked up each time the pop-up asks, so a main timer made after this
    // point is still found; without one the answer is 0.
    DrawAreaPopupHooks popup(area.requests());
    // The walk-through keeps its method with the main timer's motion.
    popup.walkMethod = [&area] { return area.mainTimer() ? int(area.mainTimer()->motion().g_WalkMethod) : 0; };
    m_popup = std::make_unique<DrawAreaPopupMenu>(context, commands, window.menus(), std::move(popup));
    DrawAreaPopupMenu *menu = m_popup.get();
    commands.setArrayHandler(QStringLiteral("DemandMenuEntry"), [menu](int index) { menu->DemandMenuEntry_Click(index); });

    // All hooks must be set before the move into DisplaySwitches below, which leaves this local
    // object spent.
    DisplaySwitchHooks h(area.requests());
    h.SetPartsDispModeToolImages = [&window](int mode) { window.toolBars().SetPartsDispModeToolImages(mode); };
    h.setGridButtonPressed = [&window](bool pressed) {
        window.toolBars().mainToolBar().setItemState(MainBarItem::Grid, pressed ? ToolBar::Pressed : ToolBar::Normal);
    };
    // The level is read when the hook runs, so the icon refreshed belongs to the level current at
    // that moment, not at construction.
    h.partDisplayChanged = [&area, &context](int part) {
        area.tree().Lev_RefreshPartsIcons(context.state.g_CurrentLevel, part);
    };
    // The choice is passed on by reference, so what the library's selection writes into it reaches
    // the switches along with the returned result.
    h.BackImageSelect = [&area](const QString &caption, BackgroundChoice &choice) {
        return area.library().BackImageSelect(caption, choice);
    };
    // A type of 0 sends false as the request's first value and any other type sends true; colour,
    // file and fit flag go along in both cases. The background hooks are made afresh for each call
    // and live only until it returns.
    h.Bak_ApplyBackground = [&context, &window, &services, &area](const BackgroundChoice &choice) {
        BackgroundHooks b;
        b.paneLayout = [&context] { return int(context.environment.g_PaneLayout); };
        b.fitPerspectivePane = [&window](QSize picture) { window.paneSplitter().fitPerspectivePane(picture); };
        b.setPerspectiveBackColour = [&services](int colour) { services.setPerspectiveBackColour(colour); };
        Bak_ApplyBackground(BackgroundRequest{choice.type != 0, choice.colour, choice.file, choice.fitToImage}, b,
                            area.requests());
        // Set after every apply, even when the choice equals the background already shown.
        context.state.g_DocumentModified = 1;
    };
    m_switches = std::make_unique<DisplaySwitches>(context, commands, area.partSwitches(), std::move(h));

    DisplaySwitches *s = m_switches.get();
    commands.setHandler(QStringLiteral("ShadingModeMenu"), [s] { s->ShadingModeMenu_Click(); });
    commands.setHandler(QStringLiteral("TextureModeMenu"), [s] { s->TextureModeMenu_Click(); });
    commands.setHandler(QStringLiteral("GridModeMenu"), [s] { s->GridModeMenu_Click(); });
    commands.setHandler(QStringLiteral("GuideGridModeMenu"), [s] { s->GuideGridModeMenu_Click(); });
    commands.setHandler(QStringLiteral("GravityMenu"), [s] { s->GravityMenu_Click(); });
    commands.setHandler(QStringLiteral("SetTransparentToPartsMenu"), [s] { s->SetTransparentToPartsMenu_Click(); });
    // One name serves the whole menu array, and the index tells the switches which display mode
    // entry was clicked.
    commands.setArrayHandler(QStringLiteral("PartsDispModeSelect"), [s](int index) { s->PartsDispModeSelect_Click(index); });
    commands.setHandler(QStringLiteral("BackImageMenu"), [s] { s->BackImageMenu_Click(); });
}

// Defaulted here because the header only forward-declares the two owned classes, and unique_ptr
// needs their full definitions to delete them.
PaneMenusSession::~PaneMenusSession() = default;

void PaneMenusSession::Mai_InitPopupEntries() { m_popup->Mai_InitPopupEntries(); }

void PaneMenusSession::Mai_PopupMenu(int pane) { m_popup->Mai_PopupMenu(pane); }

} // namespace sora
