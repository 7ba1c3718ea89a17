#pragma once
// The drawing panes and the parts hierarchy as the main window uses them:
// the redraw over the four surfaces, the mouse dispatch, the selection, the
// drag editing, the drops, the editing level and the parts tree, each built
// once and connected to the others, to the window's commands and to the
// surfaces' events.

#include "core/services/asset_locator.h"

#include <memory>

namespace sora {

class AlignmentSession;
class ClipboardCommands;
class CreationSettingsSession;
class DocumentAutoSave;
class MainTimer;
class DragEdit;
class DrawAreaMouse;
class DrawingPanes;
class DrawTypesSession;
class EditDialogRefresh;
class EditingLevel;
class LibrarySession;
class ColourPaletteCommands;
class FavouritesSession;
class PaletteItemCommands;
class ColoursSession;
class TextureDialogSession;
class LightSession;
class PalettePlacement;
class PaletteSession;
class KeysSession;
class LayersSession;
class PartDialogsSession;
class MainWindow;
class MainWindowServices;
class MainWindowRequests;
class ProgramRequests;
class MeasuringSession;
class NavigationSession;
class MessagePresenter;
class NewPartSession;
class OriginSession;
class PaneDrops;
class PaneMenusSession;
class PaneRedraw;
class PartSwitches;
class PartsTreeService;
class ProgramContext;
class Selection;
class SelectionNameOffset;
class ShapeCreationSession;
class ShapeDialogsSession;
class TreeCommandsSession;
class ViewOperationsSession;
class ViewDialogsSession;
class ScheduleEditorSession;
class ActionDialogsSession;
class ViewsSession;
class WallFitSession;
class WalkSession;

class DrawingAreaSession {
public:
    /// None is owned; all must outlive the object.
    DrawingAreaSession(ProgramContext &context, MainWindow &window, MainWindowServices &services,
                       MainWindowRequests &requests, MessagePresenter &messages);
    ~DrawingAreaSession();

    /// The auto-save that ending a selection runs when one is due.
    void setAutoSave(DocumentAutoSave *autoSave) { m_autoSave = autoSave; }
    /// The main timer, which a press in a pane stops while a walk plays by
    /// itself; the walk-through, which steps with it, is made here.
    void setMainTimer(MainTimer *timer);

    PaneRedraw &redraw();
    /// The four panes with their overlays.
    DrawingPanes &drawingPanes() { return *m_panes; }
    /// What the subsystems ask of the program as a whole.
    ProgramRequests &requests();
    DrawAreaMouse &mouse() { return *m_mouse; }
    Selection &selection() { return *m_selection; }
    /// The main window the area's panes, tabs and panels belong to.
    MainWindow &window() { return m_window; }
    EditingLevel &level() { return *m_level; }
    /// The floor tabs and layer lists.
    LayersSession &layers() { return *m_layers; }
    /// The part property dialog and the property command.
    PartDialogsSession &partDialogs() { return *m_partDialogs; }
    bool hasPartDialogs() const { return m_partDialogs != nullptr; }
    PartSwitches &partSwitches() { return *m_switches; }
    PartsTreeService &tree() { return *m_tree; }
    /// The hierarchy window's commands that open editors or change switches.
    TreeCommandsSession &treeCommands() { return *m_treeCommands; }
    PaneDrops &drops() { return *m_drops; }
    DragEdit &drag() { return *m_drag; }
    /// The Edit menu's clipboard, delete and undo commands.
    ClipboardCommands &clipboard() { return *m_clipboard; }
    /// The edit record the part and shape dialogs edit, and its backup.
    SelectionNameOffset &nameOffset() { return *m_nameOffset; }
    /// True while the wall-opening mode's menu entry (OpenWindowMode) carries its check mark.
    bool wallOpeningMode() const;
    /// The part origin and placement base commands, and the placement base they share.
    OriginSession &origin() { return *m_origin; }
    /// The Edit menu's alignment of the selection against walls and other objects.
    AlignmentSession &alignment() { return *m_alignment; }
    /// The wall-opening mode and the fit of the walls' openings.
    WallFitSession &wallFit() { return *m_wallFit; }
    /// The view menu's commands, the zoom and the double-click action of the panes.
    ViewOperationsSession &views() { return *m_views; }
    /// The view module, the fixed and registered viewpoints and the two-point view.
    ViewsSession &viewsSession() { return *m_viewsSession; }
    /// The view operations and the views' session are made.
    bool hasViews() const { return m_views && m_viewsSession; }
    /// The view dialogs: registering, deleting and setting views.
    ViewDialogsSession &viewDialogs() { return *m_viewDialogs; }
    /// The schedule editor on the action of a part.
    ScheduleEditorSession &scheduleEditor() { return *m_schedule; }
    ActionDialogsSession &actionDialogs() { return *m_actionDialogs; }
    /// Ends a running two-point view command; true when it was on.
    bool Viw_CancelTwoPointMode();
    /// The open view dialog follows the current view.
    void Viw_RefreshViewDialogs();
    /// The open edit dialog's refresh after the selection moved.
    EditDialogRefresh &editDialogRefresh() { return *m_editDialogRefresh; }
    /// The draw-type dialog of the selected part.
    DrawTypesSession &drawTypes() { return *m_drawTypes; }
    /// The keys of the panes and the main window's shortcuts.
    KeysSession &keys() { return *m_keys; }
    /// Measuring and the viewpoint markers of the orthographic panes.
    MeasuringSession &measuring() { return *m_measuring; }
    /// The pop-up menu of the panes and the display and placement switches.
    PaneMenusSession &paneMenus() { return *m_paneMenus; }
    bool hasPaneMenus() const { return m_paneMenus != nullptr; }
    MainTimer *mainTimer() const { return m_timer; }
    /// The creation commands and the armed creation mode.
    ShapeCreationSession &shapeCreation() { return *m_shapeCreation; }
    /// The pointer over the four panes: a cursor file of the bitmap folder,
    /// or empty for the default pointer.
    void setPanePointer(const QString &cursorFile);
    /// The settings new shapes are made with and their dialog.
    CreationSettingsSession &creationSettings() { return *m_creationSettings; }
    /// The shape property dialogs.
    ShapeDialogsSession &shapeDialogs() { return *m_shapeDialogs; }
    /// The library folder lists, the shared colour dialog and the file browser.
    LibrarySession &library() { return *m_library; }
    /// The colour dialog of the menu command "色設定(&M)...".
    ColoursSession &colours() { return *m_colours; }
    bool hasColours() const { return m_colours != nullptr; }
    /// The texture dialog of the menu command "テクスチャ設定(&T)...".
    TextureDialogSession &textures() { return *m_textures; }
    /// The light dialog of the menu command "光源設定(&L)..." and the pane drag of its current light.
    LightSession &lights() { return *m_lights; }
    ColourPaletteCommands &colourPalette() { return *m_colourPalette; }
    PaletteItemCommands &itemCommands() { return *m_itemCommands; }
    /// The palette panel at the bottom of the window.
    PaletteSession &palette() { return *m_palette; }
    bool hasPalette() const { return m_palette != nullptr; }
    /// The favourites buttons and the files dropped on the palette.
    FavouritesSession &favourites() { return *m_favourites; }
    /// Whether the palette panel is shown, and the palettes' start-up settings.
    PalettePlacement &palettePlacement() { return *m_palettePlacement; }
    /// The shipped pictures and cursors.
    const AssetLocator &assets() const { return m_assets; }
    /// The navigation panel's list, buttons and steps.
    NavigationSession &navigation() { return *m_navigation; }
    bool hasNavigation() const { return m_navigation != nullptr; }
    /// The walk-through: mode, methods, steps, palette, aims and joystick
    /// (made with the main timer).
    WalkSession &walk() { return *m_walk; }
    /// The walk-through's session exists once the main timer is set.
    bool hasWalk() const { return m_walk != nullptr; }

private:
    class Hooks;
    void connectSurfaces();
    void connectCommands();
    void createClipboard();
    void connectTree();
    void connectPaletteKinds();
    void connectColourPalette();
    void connectItemCommands(MessagePresenter &messages);

    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    DocumentAutoSave *m_autoSave = nullptr;
    MainTimer *m_timer = nullptr;
    AssetLocator m_assets;
    std::unique_ptr<Hooks> m_hooks;
    MainWindowRequests &m_requests;
    std::unique_ptr<NavigationSession> m_navigation;
    std::unique_ptr<DrawingPanes> m_panes;
    std::unique_ptr<PartsTreeService> m_tree;
    std::unique_ptr<TreeCommandsSession> m_treeCommands;
    std::unique_ptr<PartSwitches> m_switches;
    std::unique_ptr<Selection> m_selection;
    std::unique_ptr<SelectionNameOffset> m_nameOffset;
    std::unique_ptr<EditingLevel> m_level;
    std::unique_ptr<LayersSession> m_layers;
    std::unique_ptr<EditDialogRefresh> m_editDialogRefresh;
    std::unique_ptr<DragEdit> m_drag;
    std::unique_ptr<DrawAreaMouse> m_mouse;
    std::unique_ptr<PaneDrops> m_drops;
    std::unique_ptr<ClipboardCommands> m_clipboard;
    std::unique_ptr<PartDialogsSession> m_partDialogs;
    std::unique_ptr<AlignmentSession> m_alignment;
    std::unique_ptr<OriginSession> m_origin;
    std::unique_ptr<NewPartSession> m_newPart;
    std::unique_ptr<MeasuringSession> m_measuring;
    std::unique_ptr<ShapeCreationSession> m_shapeCreation;
    std::unique_ptr<PaneMenusSession> m_paneMenus;
    std::unique_ptr<DrawTypesSession> m_drawTypes;
    std::unique_ptr<KeysSession> m_keys;
    std::unique_ptr<ViewOperationsSession> m_views;
    std::unique_ptr<ViewsSession> m_viewsSession;
    std::unique_ptr<ViewDialogsSession> m_viewDialogs;
    std::unique_ptr<ScheduleEditorSession> m_schedule;
    std::unique_ptr<ActionDialogsSession> m_actionDialogs;
    std::unique_ptr<CreationSettingsSession> m_creationSettings;
    std::unique_ptr<ShapeDialogsSession> m_shapeDialogs;
    std::unique_ptr<LibrarySession> m_library;
    std::unique_ptr<ColoursSession> m_colours;
    std::unique_ptr<TextureDialogSession> m_textures;
    std::unique_ptr<LightSession> m_lights;
    std::unique_ptr<PaletteSession> m_palette;
    std::unique_ptr<PalettePlacement> m_palettePlacement;
    std::unique_ptr<ColourPaletteCommands> m_colourPalette;
    std::unique_ptr<PaletteItemCommands> m_itemCommands;
    std::unique_ptr<FavouritesSession> m_favourites;
    std::unique_ptr<WallFitSession> m_wallFit;
    std::unique_ptr<WalkSession> m_walk;
};

} // namespace sora
