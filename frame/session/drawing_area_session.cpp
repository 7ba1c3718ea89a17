/*
 * Builds the objects behind the drawing panes and wires them together: selection, editing level,
 * dragging, drops, mouse, clipboard, tree, palette and the dialog sessions. Many of them reach
 * each other through records of callbacks, whose lambdas look a member up when they run, so a
 * callback may name an object built further down the constructor. Some callbacks test that member
 * and do nothing, or give a default answer, while it is null. Pane signals and menu commands enter
 * through connectSurfaces and connectCommands and go on from there through the callbacks. The main
 * timer arrives after construction, through setMainTimer.
 */
#include "drawing_area_session.h"

#include "core/documents/document_commands.h"
#include "core/services/asset_locator.h"
#include "core/services/sound_player.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "core/lifecycle/document_auto_save.h"
#include "core/settings/environment_settings.h"
#include "core/lifecycle/main_timer.h"
#include "core/settings/registry_key.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/main_window.h"
#include "frame/session/alignment_session.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/draw_types_session.h"
#include "frame/session/colour_palette_commands.h"
#include "frame/session/favourites_session.h"
#include "frame/session/palette_item_commands.h"
#include "palette/palette_view.h"
#include "palette/texture_drop_apply.h"
#include "frame/session/colours_session.h"
#include "frame/session/texture_dialog_session.h"
#include "frame/session/light_session.h"
#include "frame/session/library_session.h"
#include "frame/session/palette_placement.h"
#include "frame/session/palette_session.h"
#include "frame/layout/main_window_layout.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/tab_strip.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/menus/display_switches.h"
#include "library/current_palette_texture.h"
#include "library/palette_class.h"
#include "library/obj_form.h"
#include "library/file_browser_host.h"
#include "library/pal_tex_form.h"
#include "frame/session/keys_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/session/main_window_requests.h"
#include "frame/session/main_window_services.h"
#include "frame/session/measuring_session.h"
#include "frame/session/navigation_session.h"
#include "frame/session/new_part_session.h"
#include "frame/session/origin_session.h"
#include "frame/session/wall_fit_session.h"
#include "frame/session/walk_session.h"
#include "views/walk_path_lists.h"
#include "frame/session/view_operations_session.h"
#include "frame/session/view_dialogs_session.h"
#include "frame/session/schedule_editor_session.h"
#include "frame/session/action_dialogs_session.h"
#include "frame/session/views_session.h"
#include "views/two_point.h"
#include "frame/session/pane_menus_session.h"
#include "frame/session/shape_creation_session.h"
#include "frame/session/shape_dialogs_session.h"
#include "frame/session/tree_commands_session.h"
#include "frame/state/program_state_captions.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/clipboard.h"
#include "panes/drag_edit.h"
#include "panes/drag_edit_dialog_refresh.h"
#include "panes/drag_placement_base.h"
#include "panes/drawing_panes.h"
#include "panes/drops.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "panes/selection_hooks.h"
#include "panes/selection_name_offset.h"
#include "panes/camera_drag.h"
#include "panes/view_operations.h"
#include "parts/layers.h"
#include "parts/level.h"
#include "parts/level_hooks.h"
#include "parts/level_switches.h"
#include "parts/tree_service.h"
#include "qvi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace sora {

namespace {

/// The pointer over the four panes: a cursor file of the bitmap folder, or
/// empty for the default pointer.
void setPointerOverPanes(MainWindow &window, const AssetLocator &assets, const QString &cursorFile)
{
    // Callers pass a bare file name; the folder is added here, so "rotate2.cur" is looked up as
    // "bitmap/rotate2.cur".
    const QCursor cursor = cursorFile.isEmpty() ? QCursor(Qt::ArrowCursor)
                                                : assets.cursor(QStringLiteral("bitmap/") + cursorFile);
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
        if (PaneSurface *surface = window.drawAreaPicture(pane))
            surface->setCursor(cursor);
}

} // namespace

/// What the selection and the editing level ask of the window, the tree and
/// the documents.
class DrawingAreaSession::Hooks : public SelectionHooks, public LevelHooks {
public:
    // Made in the initialiser list, before the constructor body has filled the other members. The
    // object therefore keeps a reference to the session and looks members up at call time; copying
    // their pointers here would copy nulls.
    explicit Hooks(DrawingAreaSession &s) : m_s(s) {}

    bool treeShown() const { return m_s.m_tree && m_s.m_tree->shown(); }

    // ---- selection
    bool partsWindowShown() const override { return treeShown(); }
    int partsLayerMode() const override { return m_s.m_c.state.g_PartsLayerMode; }
    // The tree and the part switches are used without a null test. Both are built before the
    // selection, the name offset and the editing level, which are the objects that receive these
    // hooks, and that order has to stay.
    void Lev_ClearHighlight() override { m_s.m_tree->Lev_ClearHighlight(); }
    void Lev_RefreshShapeNodes() override { m_s.m_tree->Lev_RefreshShapeNodes(); }
    void Lev_RefreshPartsIcons(int level, int part) override { m_s.m_tree->Lev_RefreshPartsIcons(level, part); }
    void SetPartHandleControl(int part) override { m_s.m_switches->SetPartHandleControl(part); }
    void AutoSave() override
    {
        if (m_s.m_autoSave)
            m_s.m_autoSave->AutoSave();
    }
    bool wallOpeningMode() const override { return m_s.wallOpeningMode(); }
    bool scheduleEditorOpen() const override { return m_s.m_schedule && m_s.m_schedule->scheduleEditorOpen(); }
    bool Viw_CancelTwoPointMode() override { return m_s.Viw_CancelTwoPointMode(); }
    // The palette session is built late in the constructor; until then the answer is kind 0.
    int paletteType() const override { return m_s.m_palette ? m_s.m_palette->paletteType() : 0; }
    // Arrow and default pointer come to the same thing here: an empty file name gives Qt's arrow
    // cursor.
    void showArrowPointer() override { setPointerOverPanes(m_s.m_window, m_s.m_assets, QString()); }
    void showRotatePointer() override { setPointerOverPanes(m_s.m_window, m_s.m_assets, QStringLiteral("rotate2.cur")); }
    void showDefaultPointer() override { setPointerOverPanes(m_s.m_window, m_s.m_assets, QString()); }
    void clearPasteShift() override
    {
        if (m_s.m_clipboard)
            m_s.m_clipboard->pasteShift().clear();
    }
    void Prt_UpdatePasteShift() override
    {
        if (m_s.m_clipboard)
            m_s.m_clipboard->pasteShift().Prt_UpdatePasteShift();
    }

    // ---- editing level
    // A level change ends an armed creation: the next state change then
    // puts the default pointer back.
    void requestPointerReset() override { m_s.m_c.state.g_PendingCreateKind = -1; }
    // Selecting from the program raises no list event: nothing to hold off.
    void resetFixedViewList() override { m_s.m_window.toolBars().mainToolBar().selectListEntry(MainBarItem::ViewList, 0); }
    void showPartsWindow() override { m_s.m_tree->open(); }
    // The layers session is built after the selection and the editing level, so this and the two
    // layer calls below have to allow for its being null: the setting then reads as off and a
    // selection request is dropped.
    bool floorTabSetting() const override { return m_s.m_layers && m_s.m_layers->partsLayers().floorTabSetting(); }
    void SelectPartsLayer(int part) override
    {
        if (m_s.m_layers)
            m_s.m_layers->partsLayers().SelectPartsLayer(part);
    }
    void SelectAllocationLayer(int part) override
    {
        if (m_s.m_layers)
            m_s.m_layers->partsLayers().SelectAllocationLayer(part);
    }

private:
    DrawingAreaSession &m_s;
};

// The order of the body follows what each step uses at once. The editing level takes the selection
// and the switches, the palette takes the library's palettes and folder lists, the colour palette
// takes the colours session, and the favourites take the palette and the drops. A member that is
// named merely inside a lambda may be built later, provided the lambda does not run before that.
DrawingAreaSession::DrawingAreaSession(ProgramContext &context, MainWindow &window, MainWindowServices &services,
                                       MainWindowRequests &requests, MessagePresenter &messages)
    : m_c(context)
    , m_window(window)
    , m_services(services)
    , m_messages(messages)
    , m_hooks(std::make_unique<Hooks>(*this))
    , m_requests(requests)
{
    // From here on the program's requests find this area, although the members built further down
    // are still null.
    requests.setDrawingArea(this);
    // The array has four places and the loop fills PaneCount of them, so PaneCount must not grow
    // past 4 without this array growing too. A place that is not filled stays null.
    std::array<PaneSurface *, 4> surfaces{};
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
        surfaces[std::size_t(pane)] = window.drawAreaPicture(pane);
    m_panes = std::make_unique<DrawingPanes>(context, surfaces);
    // The redraw object belongs to m_panes; the services get a plain pointer to it. It is set
    // before the selection and the editing level are built, as both are handed these services.
    services.setRedraw(&m_panes->redraw());

    m_tree = std::make_unique<PartsTreeService>(context.state, m_requests, &m_assets);

    m_switches = std::make_unique<PartSwitches>(context.state);
    m_selection = std::make_unique<Selection>(context, services, *m_hooks);
    m_nameOffset = std::make_unique<SelectionNameOffset>(context.state, *m_hooks);
    m_level = std::make_unique<EditingLevel>(context, services, *m_selection, *m_switches, *m_hooks);
    m_layers = std::make_unique<LayersSession>(context, window, m_requests);

    // A drag shows the new offset in the edit dialog that is open, through the dialogs' edit record.
    EditDialogRefreshHooks refresh;
    // The part dialogs are asked first, and the schedule editor answers when they give 0. If the
    // dialogs give 0 and the schedule gives 2, the result is 2; if the dialogs give 1, the
    // schedule is not asked. The condition groups as (dialog != 0 || !m_schedule), so a missing
    // schedule session leaves the 0 as it is.
    refresh.placementEditor = [this] {
        const int dialog = m_partDialogs ? m_partDialogs->placementEditorForSelection() : 0;
        return dialog != 0 || !m_schedule ? dialog : m_schedule->placementEditorForSelection();
    };
    refresh.scheduleFormSetData = [this] {
        if (m_schedule)
            m_schedule->Prt_SetData();
    };
    refresh.allocateFormSetData = [this] {
        if (m_partDialogs)
            m_partDialogs->allocateFormSetData();
    };
    refresh.Mdl_SetData = [this](const QString &form) {
        if (m_shapeDialogs)
            m_shapeDialogs->opener().Mdl_SetData(form);
    };
    // Works with the name offset object's record, so m_nameOffset has to be built before this
    // line.
    m_editDialogRefresh = std::make_unique<EditDialogRefresh>(context.state, m_nameOffset->record(), refresh);
    DragEditHooks dragHooks(m_requests);
    m_drag = std::make_unique<DragEdit>(context.state, context.environment, dragHooks);
    // The placement base is read once and changed by its dialog; the marker and the drops read it as it is now.
    m_origin = std::make_unique<OriginSession>(*this, context, window, messages);
    // The painter asks for the placement base and the program state at each paint. A change to
    // either shows at the next redraw, without the painter being registered again.
    m_panes->addOverlayPainter(
        [this](QPainter &painter, int pane) {
            paintPlacementMarker(painter, pane, m_origin->placementBase(), m_c.g_ProgramState);
        },
        OverlayOrder::PlacementMarker);

    PaneDropHooks drops(m_requests);
    // A posted call: it runs as soon as the drop event has returned, and
    // posting wakes the event loop, so nothing waits for the next input.
    drops.afterDrop = [this](std::function<void()> step) { QTimer::singleShot(0, &m_window, std::move(step)); };
    // Parts dropped during the ceiling-lights step hang from the ceiling.
    drops.naviPlacementMode = [this] { return m_navigation ? m_navigation->steps().NaviPartsPlacement : 0; };
    // The pick itself answers hit or miss, while the part it found stays behind in the selection.
    // Both are put into one result at once, before another pick can overwrite the part.
    drops.PickDropTarget = [this](int pane, float x, float y, int kind) {
        const bool hit = m_selection->PickDropTarget(pane, x, y, kind);
        return DropPickResult{hit, m_selection->PickedElementParts};
    };
    drops.MessageBeep = [] { QApplication::beep(); };
    // The colour drop keeps what Undo gives back.
    drops.backupParts = [](int part) { Qvi_BackupParts(part); };
    drops.backupShape = [](int model, int shape) { Qvi_BackupShape(model, shape); };
    // The library, favourites and palette sessions are built further down, and the callbacks that
    // use them here do not test for null. They count on drops arriving after the constructor has
    // finished.
    drops.FileSelectForm_Dragstart = [this] { m_library->browser().Dragstart(); };
    // An address dropped on a pane is copied into the user palette first, then dropped from there
    // (the drop has been answered by then: afterDrop).
    drops.ImportFileToUserPalette = [this](const QString &source, int pane, float x, float y) {
        m_favourites->ImportFileToUserPalette(source, pane, x, y);
    };
    drops.showPaletteKind = [this](int kind) { m_palette->showKind(kind); };
    drops.Mai_UpdatePalette = [this] { m_palette->Mai_UpdatePalette(); };
    drops.PickTextureDropTarget = [this](int pane, float x, float y, const QString &path, bool picksTarget) {
        return m_palette->dropTexture(pane, x, y, path, picksTarget);
    };
    drops.IsAutoSize = [this] { return m_palette->texForm().IsAutoSize(); };
    // The texture palette's tile-size slider.
    drops.clearTextureCreationFlag = [this] { m_palette->tileSlider().g_TileSizeChanged = 0; };
    drops.RememberTextureDrop = [this](int pane, float x, float y) {
        m_palette->tileSlider().RememberTextureDrop(pane, x, y);
    };
    // The engine calls here report success as 0, and the hooks report it as true, hence the
    // comparison in this hook, the next one and loadColourFile.
    drops.setExteriorMaterial = [](const QString &folder, const QString &name) {
        return Qvi_SetOutMaterial(folder, name) == 0;
    };
    drops.setInteriorMaterial = [](const QString &folder, const QString &name) {
        return Qvi_SetInterMaterial(folder, name) == 0;
    };
    drops.loadColourFile = [](const QString &path, int dataOffset, qv::ColourRecord &record, QString &name) {
        return Qvi_LoadColorFile(path, dataOffset, record, name) == 0;
    };
    // A colour goes to the whole part, an element or a shape, as the colour palette's list says.
    drops.colourTargetLevel = [this] { return std::max(m_window.palettePanel().CmbColObject()->currentIndex(), 0); };
    // A DXF file from the palette is read with the choices stored under "Palette".
    drops.dxfImportOptions = [this] { return m_palettePlacement->settings().dxf.options(); };
    // The document commands are asked for at each call, as the services may have none; the request
    // is then dropped.
    drops.ClearUnloadedTextures = [this] {
        if (DocumentCommands *documents = m_services.documents())
            documents->open().ClearUnloadedTextures();
    };
    m_drops = std::make_unique<PaneDrops>(context, messages, drops);

    m_measuring = std::make_unique<MeasuringSession>(*this, context, window);
    m_shapeCreation = std::make_unique<ShapeCreationSession>(*this, context, window);
    DrawAreaMouseHooks mouse(m_requests);
    // A lambda that captures a reference by reference is bound to the object itself and not to
    // this local name. The hooks below therefore go on working after the constructor returns, for
    // as long as m_panes keeps its redraw object.
    PaneRedraw &redraw = m_panes->redraw();
    mouse.selectCurrentViewEntry = [this] { m_hooks->resetFixedViewList(); };
    mouse.ignoresInput = [&redraw](int pane) { return redraw.ignoresInput(pane); };
    mouse.deferRedraw = [&redraw](int interval, int pane) { redraw.deferRedraw(interval, pane); };
    mouse.clearPanePaintSuppressed = [&redraw] { redraw.clearPanePaintSuppressed(); };
    // "Shading": which of shading and textures a drag turns off.
    mouse.Mai_PickSelection = [this](int pane, int x, int y, int mode, int shift, bool &newSelection) {
        // Mode 1 restricts the pick to the handles; other values take the ordinary editing pick.
        // The mouse gives whole pixels, which the selection takes as floats.
        const int picked = m_selection->Mai_PickSelection(pane, float(x), float(y),
                                                          mode == 1 ? kPickHandlesOnly : kPickEditing, shift);
        // The flag is handed over and cleared in one go, so a new selection is reported to the
        // mouse code once and does not turn up again with a later pick.
        newSelection = m_selection->NewSelectionPicked;
        m_selection->NewSelectionPicked = false;
        return picked;
    };
    mouse.UpdateHandleCursor = [this](int pane, int x, int y) { m_selection->UpdateHandleCursor(pane, float(x), float(y)); };
    // Gives the move switch of whatever is selected. The shape's own switch counts when both model
    // and shape are set; if either is -1, the part's is read, so model 3 with shape -1 asks the
    // part. The turn and size switches are fetched because the engine fills the three together,
    // and are then left unused.
    mouse.selectionMoveSwitch = [this] {
        const WorkingState &st = m_c.state;
        int move = 0, rotate = 0, size = 0;
        if (st.g_SelectedModel != -1 && st.g_SelectedShape != -1)
            Qvi_GetShapeHandleControlSW(st.g_SelectedModel, st.g_SelectedShape, move, rotate, size);
        else
            Qvi_GetPartsHandleControlSW(st.g_SelectedParts, move, rotate, size);
        return move;
    };
    mouse.beginEditDrag = [this] { m_drag->beginEditDrag(); };
    mouse.endEditDrag = [this] { m_drag->endEditDrag(); };
    mouse.cancelEditDrag = [this] { return m_drag->cancelEditDrag(); };
    mouse.Prt_ClearWallList = [this] { m_drag->Prt_ClearWallList(); };
    mouse.Prt_DragEdit = [this](int pane, int shift, float x, float y, float lastX, float lastY, float &pressX,
                                float &pressY) { m_drag->Prt_DragEdit(pane, shift, x, y, lastX, lastY, pressX, pressY); };
    mouse.readCurrentView = [this] { m_c.state.g_CurrentView.readFromEngine(0, 0); };
    mouse.clearNavigationHover = [this] {
        if (m_navigation)
            m_navigation->steps().Navi_UpdateImages(-1);
    };
    // Without a surface the height is given as 0, so a caller that divides by it has to test it
    // first.
    mouse.perspectivePaneHeight = [this] {
        const PaneSurface *surface = m_window.drawAreaPicture(MainWindow::PaneCount - 1); // the perspective pane
        return surface ? float(surface->height()) : 0.0f;
    };
    mouse.Mai_PopupMenu = [this](int pane) { m_paneMenus->Mai_PopupMenu(pane); };
    // Program state 6: the drag moves the light dialog's current light.
    mouse.Lit_MoveCurrentLight = [this](int pane, float x, float y, float lastX, float lastY) {
        if (m_lights)
            m_lights->Lit_MoveCurrentLight(pane, x, y, lastX, lastY);
    };
    mouse.Lit_ApplyMovedLight = [this] {
        if (m_lights)
            m_lights->Lit_ApplyMovedLight();
    };
    // The measuring and shape creation sessions put their own callbacks into the record. They are
    // built and connected before DrawAreaMouse is made, because the record is a local of this
    // constructor and has to be complete when it is handed over.
    m_measuring->connect(mouse);
    m_shapeCreation->connect(mouse);
    mouse.Viw_GetCenterAndUnit = [this] { m_views->operations().Viw_GetCenterAndUnit(); };
    mouse.startZoomBand = [this](int pane, float x, float y) { m_views->operations().startZoomBand(pane, x, y); };
    mouse.eraseZoomBand = [this](int pane) { m_views->operations().eraseZoomBand(pane); };
    mouse.applyZoomRelease = [this](int pane, float x, float y, int phase) {
        return m_views->operations().applyZoomRelease(pane, x, y, phase);
    };
    mouse.CenterViewAtPoint = [this](int pane) { m_views->operations().CenterViewAtPoint(pane); };
    mouse.Viw_AimCameraInOrthoView = [this](int pane, float x, float y) {
        m_views->cameraDrag().Viw_AimCameraInOrthoView(pane, x, y);
    };
    mouse.Viw_DragInView = [this](int pane, float x, float y, float lastX, float lastY, float pressX, float pressY) {
        m_views->cameraDrag().Viw_DragInView(pane, x, y, lastX, lastY, pressX, pressY);
    };
    mouse.Viw_MoveCameraByDrag = [this](int pane, int shift, float x, float y, float lastX, float lastY, float pressX,
                                        float pressY) {
        m_views->cameraDrag().Viw_MoveCameraByDrag(pane, shift, x, y, lastX, lastY, pressX, pressY);
    };
    mouse.Viw_WalkInOrthoView = [this](int pane, float x, float y) { m_views->cameraDrag().Viw_WalkInOrthoView(pane, x, y); };
    // The two-point view command takes the top pane's presses, moves and releases while it is on.
    mouse.twoPointModeActive = [this] { return m_viewsSession && m_viewsSession->twoPoint().active(); };
    // This hook and the next two use the views session without a test. They are meant for the time
    // when twoPointModeActive answers true, which it cannot do while that session is null.
    mouse.Viw_TwoPointClick = [this](float x, float y) { m_viewsSession->twoPoint().Viw_TwoPointClick(x, y); };
    mouse.Viw_TwoPointMouseMove = [this](float x, float y) { m_viewsSession->twoPoint().Viw_TwoPointMouseMove(x, y); };
    mouse.Viw_TwoPointMouseUp = [this](float x, float y) { m_viewsSession->twoPoint().Viw_TwoPointMouseUp(x, y); };
    mouse.Viw_ResetTwoPointCursor = [this] {
        if (m_viewsSession)
            m_viewsSession->twoPoint().Viw_ResetTwoPointCursor();
    };
    m_mouse = std::make_unique<DrawAreaMouse>(context, mouse);

    // These four calls come after the mouse and the drops exist. connectSurfaces copies the plain
    // pointers of both into its handlers, and connectCommands does the same with the clipboard, so
    // createClipboard has to run before connectCommands.
    createClipboard();
    connectTree();
    connectSurfaces();
    connectCommands();
    // The sessions receive *this while the area is still being built. Their constructors may rely
    // on members made above their own line, but not on those below; the view dialogs, for one,
    // take the views session made just before them.
    m_partDialogs = std::make_unique<PartDialogsSession>(*this, context, window, services, messages);
    m_alignment = std::make_unique<AlignmentSession>(*this, context, window, messages);
    m_newPart = std::make_unique<NewPartSession>(*this, context, window, services);
    m_paneMenus = std::make_unique<PaneMenusSession>(*this, context, window, services);
    m_drawTypes = std::make_unique<DrawTypesSession>(context, services, messages);
    m_keys = std::make_unique<KeysSession>(*this, context, window);
    m_views = std::make_unique<ViewOperationsSession>(*this, context, window, services, messages);
    m_viewsSession = std::make_unique<ViewsSession>(*this, context, window, services);
    m_viewDialogs = std::make_unique<ViewDialogsSession>(*this, context, window, services, messages, *m_viewsSession);
    m_schedule = std::make_unique<ScheduleEditorSession>(*this, context, window, services, messages);
    m_actionDialogs = std::make_unique<ActionDialogsSession>(*this, context, window, services, messages);
    m_panes->redraw().setViewRequests(&requests.views());
    m_creationSettings = std::make_unique<CreationSettingsSession>(*this, context, window, messages);
    m_shapeDialogs = std::make_unique<ShapeDialogsSession>(*this, context, messages);
    m_library = std::make_unique<LibrarySession>(*this, context, window, services, messages);
    m_colours = std::make_unique<ColoursSession>(*this, context, window, services, messages);
    m_textures = std::make_unique<TextureDialogSession>(*this, context, window, services, messages);
    m_lights = std::make_unique<LightSession>(*this, context, window, services, messages);
    PaletteSession::Services palette(m_requests);
    palette.settings = &m_c.g_RegistClass;
    palette.productTitle = context.start.g_ProductTitle;
    palette.setPaletteType = [&window](int kind) { window.frameLayout().setPaletteType(kind); };
    palette.state = &context.state;
    palette.environment = &context.environment;
    palette.selection = m_selection.get();
    palette.thumbnailPressRefused = [this] {
        // No thumbnail can be pressed during program states 6 (the light dialog's drags) and 11,
        // nor while a shape dialog or a placement editor is open. A shape dialog type of -1 means
        // that none is open.
        const int state = m_c.g_ProgramState;
        return state == 6 || state == 11 || m_c.state.g_OpenShapeDialogType != -1
               || (m_partDialogs && m_partDialogs->placementEditorOpen());
    };
    // The palettes and the folder lists stay with the library session, which therefore has to
    // exist before this line and to remain while the palette uses them.
    m_palette = std::make_unique<PaletteSession>(window.palettePanel(), m_library->palettes(),
                                                 m_library->objForm().folderLists(), m_assets, messages,
                                                 std::move(palette));
    // The hook record is copied out, given its two further entries and moved back. Entries it
    // already holds are kept that way, which an assignment of a newly made record would lose.
    // Without a texture drop object there is nothing to extend.
    if (TextureDropApply *apply = m_palette->textureDrop()) {
        TextureDropApplyHooks textureDrop = apply->hooks();
        textureDrop.explorerDropPath = [this] { return m_drops->ExplorerDropPath(); };
        // A resize cannot be undone: Undo shows as with no undo record and its tool button is
        // greyed. Nothing else changes, so the tile slider that asked for the resize stays usable.
        textureDrop.disableUndo = [this] { m_services.showNoUndo(); };
        apply->hooks() = std::move(textureDrop);
    }
    PalettePlacement::Services placement(m_requests);
    placement.setShowMenuChecked = [this](bool on) {
        m_services.setMenuChecked(QStringLiteral("PaletteShowMenu"), on);
    };
    placement.setPalettePosition = [&window](int position) { window.frameLayout().setPalettePosition(position); };
    placement.selectColourObject = [&window](int entry) { window.palettePanel().CmbColObject()->setCurrentIndex(entry); };
    // Every run starts the drop settings on the same four indexes.
    placement.initTextureForm = [this](const std::array<int, 4> &) { m_palette->Pal_InitTextureForm(); };
    // The placement asks for the tab and the folder list through these callbacks at the time it
    // needs them, so it does not keep a tab number that a later click would make out of date.
    placement.tabPosition = [this] { return m_library->palettes().TabPos(); };
    placement.Pal_LoadFileList = [this] { m_palette->Pal_ShowFolder(); };
    // The "使用中" tab lists the scene colours as they are when the panel shows.
    placement.Pal_ListUsedColors = [this] { m_palette->Pal_ShowFolder(); };
    m_palettePlacement = std::make_unique<PalettePlacement>(std::move(placement));
    // The three calls write their callbacks into the finished palette session and so come after
    // it. The colour one also reads m_colours, and the item one reads the library's lists.
    connectPaletteKinds();
    connectColourPalette();
    connectItemCommands(messages);
    FavouritesSession::Services favourites(m_requests);
    favourites.productTitle = context.start.g_ProductTitle;
    favourites.installDir = [this] { return m_c.g_RegistClass.InstallDir(); };
    favourites.openShortcut = [](const QString &file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    // Drops and favourites need each other. The favourites take the drops here as a finished
    // object, while the drops' ImportFileToUserPalette callback looks m_favourites up when it is
    // called. The link can be closed in this order and not in the reverse one.
    m_favourites = std::make_unique<FavouritesSession>(window.palettePanel(), *m_palette, m_library->palettes(),
                                                       *m_drops, m_assets, messages, std::move(favourites));
    m_wallFit = std::make_unique<WallFitSession>(*this, context, window, services);
}

// Fills the hooks that the palette uses when its kind is switched and adds the navigation session.
// The timer is handed over later, through setMainTimer, so the hooks that need it test for null
// and leave the motion state alone until it is there.
void DrawingAreaSession::connectPaletteKinds()
{
    PaletteKindHooks h;
    h.clearWalkPlaying = [this] {
        if (m_timer)
            m_timer->motion().g_WalkPlayback = false;
    };
    h.walkThroughEnabled = [this] {
        // The enabled state of the menu command is itself the answer, so palette and menu cannot
        // disagree. A command that is not registered counts as disabled.
        const Command *menu = m_window.commands().find(QStringLiteral("WalkThroughMenu"));
        return menu && menu->isEnabled();
    };
    h.AutoSave = [this] {
        if (m_autoSave)
            m_autoSave->AutoSave();
    };
    h.PlaySingle = [this](const QString &path) {
        // Without a sound player the request passes in silence.
        if (SoundPlayer *player = m_c.g_SoundPlayer())
            player->PlaySingle(path);
    };
    h.OrthogonalViewChange_Click = [this](int index) { m_views->operations().OrthogonalViewChange_Click(index); };
    h.resetTextureDropChoice = [this] { m_palette->texForm().SetComboStatus(false, false); };
    h.setWalkSliderLimits = [this](float top, float bottom, float range) {
        // Limits that come before there is a timer are dropped and not kept for it, because the
        // motion state they belong to lives in the timer.
        if (!m_timer)
            return;
        MotionState &motion = m_timer->motion();
        motion.g_WalkSliderTop = top;
        motion.g_WalkSliderBottom = bottom;
        motion.g_WalkSliderRange = range;
    };
    // The orbit play-back: play starts or resumes one turn around the
    // selected part, stop pauses it.
    h.ExterPlayBtn_Click = [this] {
        if (m_timer)
            m_timer->Mai_SetTimerMode(0);
    };
    h.ExterStopBtn_Click = [this] {
        if (m_timer)
            m_timer->Mai_SetTimerMode(5);
        // The tool bars are brought into line even when there is no timer to pause, since this
        // step does not depend on the one before.
        if (ToolBarSync *sync = m_services.toolBarSync())
            sync->SyncToolBars();
    };
    // The assignment replaces the whole record. The navigation session made next adds to the
    // record installed here; if the two steps were swapped, its entries would be overwritten.
    m_palette->kindHooks = std::move(h);
    // The navigation panel adds its share of the kind switch's hooks.
    m_navigation = std::make_unique<NavigationSession>(m_c, m_window, m_services, *this);
    // An array command has one handler for its entries and passes on the index of the one chosen.
    m_window.commands().setArrayHandler(QStringLiteral("LookChangeMenu"),
                                        [this](int index) { m_palette->LookChangeMenu_Click(index); });
}

// Lets the palette list the scene colours and sends its colour buttons and items to the colour
// commands. It runs after both m_palette and m_colours are built.
void DrawingAreaSession::connectColourPalette()
{
    // This names the list inside m_colours, not a copy. The callback below keeps using it, so the
    // colours session has to live for as long as the palette may ask for colours.
    ColourList &list = m_colours->colourList();
    m_palette->setSceneColours([&list] {
        // The list is brought up to date before its size is read, so that the count and the
        // entries belong to the same state.
        list.fillWhenStale();
        std::vector<SceneColourItem> colours;
        colours.reserve(size_t(list.count()));
        // An item carries the entry's own index and not its position i in the list, so a later
        // command on the item can name the colour directly.
        for (int i = 0; i < list.count(); ++i)
            colours.push_back({list.entry(i).index, list.entry(i).name});
        return colours;
    });
    m_colourPalette = std::make_unique<ColourPaletteCommands>(m_window.palettePanel(), *m_palette,
                                                              m_library->palettes(), *m_colours, m_c.state, m_assets,
                                                              m_requests);
    // The palette keeps this plain pointer in its callbacks, while m_colourPalette owns the
    // object. Replacing that object would mean setting both callbacks again.
    ColourPaletteCommands *commands = m_colourPalette.get();
    m_palette->Pal_EnableItemButtons = [commands] { commands->Pal_EnableItemButtons(); };
    m_palette->editColourItem = [commands](int file) { commands->editItem(file); };
}

// Builds the commands of the palette's item menu and lets the palette open that menu. The commands
// reach the palette's view through callbacks, since the view may not exist.
void DrawingAreaSession::connectItemCommands(MessagePresenter &messages)
{
    PaletteItemCommands::Services s;
    s.Pal_ShowFolder = [this] { m_palette->Pal_ShowFolder(); };
    // Without a view the caption is an empty string, and so is the top text below; the caller
    // needs no test of its own.
    s.tabCaption = [this](int tab) { return m_palette->view() ? m_palette->view()->tabCaption(tab) : QString(); };
    s.topText = [this] { return m_palette->view() ? m_palette->view()->topText() : QString(); };
    m_itemCommands = std::make_unique<PaletteItemCommands>(
        PaletteItemCommands::Parts{messages, m_library->palettes(), m_library->objForm().folderLists(), m_assets,
                                   m_c.environment, m_palette->paletteTexture(), &m_window, m_requests},
        std::move(s));
    m_palette->showItemMenu = [this](int file, QPoint at) { m_itemCommands->showItemMenu(file, at); };
}

// Gathers what the parts tree asks of the window, the engine and the palette, and hands it to the
// tree as one record at the end. The palette, new part and walk sessions do not exist yet at this
// point, so the lambdas reach them through their members at call time.
void DrawingAreaSession::connectTree()
{
    PartsTreeHooks h(m_requests);
    h.enableMoveUpMenu = [this] {
        // Entries 0 and 1 of the command array are switched on together; one that is not
        // registered is passed over.
        for (int index : {0, 1})
            if (Command *c = m_window.commands().find(QStringLiteral("MoveUpMenu"), index))
                c->setEnabled(true);
    };
    h.deleteWalkPath = [this](int path) {
        // The engine deletes the path first and the lists are told afterwards, so they find it
        // gone when they look. The walk session exists once a main timer has been set; before that
        // there are no lists to tell.
        Qvi_DeleteLead(path);
        if (m_walk)
            m_walk->pathLists().pathsRemoved();
    };
    h.commands.CreateChildPartsMenu_Click = [this] { m_newPart->CreateChildPartsMenu_Click(); };
    m_treeCommands = std::make_unique<TreeCommandsSession>(*this, m_c, m_services);
    // Puts the remaining tree commands into the same record, so it has to run before the record
    // goes to the tree below.
    m_treeCommands->connect(h.commands);
    // A palette texture dropped on a node of the tree: the texture palette's settings and the panes' apply.
    h.textureDropLevel = [this] { return int(m_palette->texForm().Pal_ObjectIndex); };
    h.applyTextureDrop = [this](int kind, int part, int group, int shape, int face, const QString &path) {
        TextureDropApply *apply = m_palette->textureDrop();
        // With no texture drop object the answer is false, the same as for a drop that was
        // refused.
        if (!apply)
            return false;
        TextureDropRecord record;
        record.kind = qint16(kind);
        record.part = part;
        record.group = group;
        record.shape = shape;
        record.primitive = face;
        record.path = path;
        // The tree's drop lays a turned picture's sides across the surface.
        record.sidesFollowRotation = true;
        // The record set up here names the target and the file but holds no further texture
        // values, so the palette texture is read from the same path before the record is applied.
        m_palette->paletteTexture().ReadBankTexture(path);
        if (!apply->ApplyTextureWithParams(record))
            return false;
        // A refused drop has already returned above, so a drop is remembered here after it has
        // been applied and not before.
        apply->rememberDrop(record);
        return true;
    };
    m_tree->setHooks(h);
}

// Builds the clipboard commands with their ways back into the selection and the new part session.
// The selection exists by now; the new part session is made after this call, so its hook looks the
// member up when it runs.
void DrawingAreaSession::createClipboard()
{
    ClipboardHooks hooks(m_requests);
    hooks.selectShape = [this](int model, int shape) { m_selection->selectShape(model, shape, -1, false); };
    hooks.selectPart = [this](int part) { m_selection->selectPart(part, false); };
    hooks.createChildPart = [this] { m_newPart->createLevel(); };
    // The palette's item menu offers no command that replaces a part, so no
    // undo record of that kind is ever made.
    hooks.replacedByPart = [] { return -1; };
    m_clipboard = std::make_unique<ClipboardCommands>(m_c.state, m_services, std::move(hooks));
}

// The body of a destructor runs before the members are destroyed. Taking the area off the requests
// here means that they no longer lead to members which are just being destroyed.
DrawingAreaSession::~DrawingAreaSession()
{
    // What the subsystems ask while they are taken down no longer reaches the area.
    m_requests.setDrawingArea(nullptr);
}

// Sets or clears the timer that the hooks above look for. The walk session is made with the first
// timer that is not null and is kept from then on: a timer, then null, then another timer still
// gives one walk session, connected once to the schedule editor's walk paths.
void DrawingAreaSession::setMainTimer(MainTimer *timer)
{
    m_timer = timer;
    if (timer && !m_walk) {
        m_walk = std::make_unique<WalkSession>(*this, m_c, m_window, m_services, m_messages);
        m_schedule->connectWalkPaths(m_walk->pathLists());
    }
}

PaneRedraw &DrawingAreaSession::redraw() { return m_panes->redraw(); }

void DrawingAreaSession::setPanePointer(const QString &cursorFile) { setPointerOverPanes(m_window, m_assets, cursorFile); }

bool DrawingAreaSession::Viw_CancelTwoPointMode()
{
    // Without a views session there is no two-point mode to end, so the answer is false.
    return m_viewsSession && m_viewsSession->Viw_CancelTwoPointMode();
}

void DrawingAreaSession::Viw_RefreshViewDialogs()
{
    if (m_viewsSession)
        m_viewsSession->Viw_RefreshViewDialogs();
}

ProgramRequests &DrawingAreaSession::requests() { return m_requests; }

bool DrawingAreaSession::wallOpeningMode() const
{
    // The check mark of the menu command is the mode itself; no second variable has to be kept in
    // step. If the command is not registered, the mode counts as off.
    const Command *c = m_window.commands().find(QStringLiteral("OpenWindowMode"));
    return c && c->isChecked();
}

// Joins the panes' mouse and drag signals to the mouse dispatch and the drops. The surface is both
// sender and context object, so Qt ends the connections together with it. The handlers hold plain
// pointers, so m_mouse and m_drops have to exist before this runs and to last while a surface can
// still send.
void DrawingAreaSession::connectSurfaces()
{
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane) {
        PaneSurface *surface = m_window.drawAreaPicture(pane);
        DrawAreaMouse *mouse = m_mouse.get();
        QObject::connect(surface, &PaneSurface::mousePressed, surface,
                         [mouse](int p, int b, int s, float x, float y) { mouse->DrawAreaPicture_MouseDown(p, b, s, x, y); });
        QObject::connect(surface, &PaneSurface::mouseMoved, surface,
                         [mouse](int p, int b, int s, float x, float y) { mouse->DrawAreaPicture_MouseMove(p, b, s, x, y); });
        QObject::connect(surface, &PaneSurface::mouseReleased, surface,
                         [mouse](int p, int b, int s, float x, float y) { mouse->DrawAreaPicture_MouseUp(p, b, s, x, y); });
        // A double click is passed on with its pane alone; button, shift state and position are
        // left out.
        QObject::connect(surface, &PaneSurface::doubleClicked, surface,
                         [mouse](int p, int, int, float, float) { mouse->DrawAreaPicture_DblClick(p); });
        PaneDrops *drops = m_drops.get();
        // The drop events are passed by reference, so a handler can write its answer into the
        // event that the surface is holding. That works because the slot is called directly; a
        // queued call could not answer in time.
        QObject::connect(surface, &PaneSurface::dragEntered, surface, [drops](PaneDropEvent &e) { drops->dragEntered(e); });
        QObject::connect(surface, &PaneSurface::dragMoved, surface, [drops](PaneDropEvent &e) { drops->dragMoved(e); });
        QObject::connect(surface, &PaneSurface::dropped, surface, [drops](PaneDropEvent &e) { drops->dropped(e); });
        QObject::connect(surface, &PaneSurface::dragLeft, surface, [drops](int) { drops->dragLeft(); });
    }
}

// Connects the edit commands of the menu. A second handler set for the same name elsewhere has to
// be weighed against these, as the names are shared throughout the window's registry.
void DrawingAreaSession::connectCommands()
{
    CommandRegistry &commands = m_window.commands();
    commands.setHandler(QStringLiteral("EditModeMenu"), [this] { m_mouse->EditModeMenu_Click(); });
    commands.setHandler(QStringLiteral("DeselectMenu"), [this] { m_selection->DeselectMenu_Click(); });
    commands.setHandler(QStringLiteral("MoveDownMenu"), [this] { m_level->MoveDownMenu_Click(); });
    commands.setArrayHandler(QStringLiteral("MoveUpMenu"), [this](int index) { m_level->MoveUpMenu_Click(index); });
    commands.setHandler(QStringLiteral("PartsLevelViewMenu"), [this] { m_level->PartsLevelViewMenu_Click(); });
    commands.setHandler(QStringLiteral("LockMenu"), [this] { m_level->LockMenu_Click(); });
    // The handlers below keep this pointer and do not ask m_clipboard again, so createClipboard
    // has to run first and its object has to stay the same one.
    ClipboardCommands *clipboard = m_clipboard.get();
    commands.setArrayHandler(QStringLiteral("CopyMenu"), [clipboard](int index) { clipboard->CopyMenu_Click(index); });
    commands.setHandler(QStringLiteral("CutMenu"), [clipboard] { clipboard->CutMenu_Click(); });
    commands.setHandler(QStringLiteral("PasteMenu"), [clipboard] { clipboard->PasteMenu_Click(); });
    commands.setHandler(QStringLiteral("DeleteMenu"), [clipboard] { clipboard->DeleteMenu_Click(); });
    commands.setHandler(QStringLiteral("UndoMenu"), [clipboard] { clipboard->UndoMenu_Click(); });
    // This command goes to the clipboard object, which was given createLevel of the new part
    // session as its createChildPart hook. The tree's item of the same name calls the new part
    // session directly.
    commands.setHandler(QStringLiteral("CreateChildPartsMenu"), [clipboard] { clipboard->CreateChildPartsMenu_Click(); });
    // Grid snapping on or off: the engine's grid-mode bit 1, remembered for the next start.
    commands.setHandler(QStringLiteral("AlignToGridMenu"), [this] {
        m_services.ShowCommandHelp(QStringLiteral("AlignToGrid"));
        // The ^ 1 turns the snapping bit over, and & 11 (binary 1011) keeps the bits 1, 2 and 8
        // and clears the others. Mode 2 becomes 3 and mode 3 becomes 2; mode 6 first becomes 7 and
        // is then cut to 3.
        const int mode = (Qvi_GetGridMode() ^ 1) & 11;
        Qvi_SetGridMode(mode);
        // The value stored is the one just given to the engine, so the other kept bits are
        // remembered along with the snapping bit.
        RegistryKey(QLatin1String(env::Key)).writeInt(QLatin1String(env::GridMode.name), mode);
        // The program state keeps its number; it is set once more after the new grid mode is in
        // force.
        m_services.SetProgramState(m_c.g_ProgramState);
    });
}

} // namespace sora
