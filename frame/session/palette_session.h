#pragma once
// The palette panel at the bottom of the main window as the running program
// shows it: the kind buttons, the sub-tab strip of the kind on show, one row
// of thumbnails with their names, the scroll bar stepping one row, the
// selection with its status text, and the drag of a thumbnail to the panes.

#include "core/basics/drag_runner.h"
#include "palette/palette_kind_switch.h"
#include "palette/palette_texture_drop.h" // TileSliderHooks
#include "palette/used_colours.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QPushButton;
class QDrag;

namespace sora {

class AssetLocator;
class CurrentPaletteTexture;
class LibraryFolderLists;
class MessagePresenter;
class PaletteClass;
class PalettePanel;
class PaletteThumbnailCache;
class PaletteView;
class QvRegistClass;
class Selection;
class Pal_TexForm;
class TextureDropApply;
struct DropPickResult;
struct EnvironmentValues;
struct WorkingState;
class ThumbnailLayout;
class TexturePaletteControls;
class TileSizeSlider;

/// What the palette's kind switch asks of the rest of the program: the
/// walk-through's entry and exit, the navigation panel, the frame's redraws
/// and the auto-save check. Unset members do nothing (flags answer false).
struct PaletteKindHooks {
    std::function<void()> clearWalkPlaying;    ///< g_WalkPlaying = 0 on entering the walk palette
    std::function<bool()> walkThroughEnabled;  ///< WalkThroughMenu is enabled
    std::function<void()> AutoSave;
    /// g_SoundPlayer.PlaySingle: plays the sound file at the full `path` once.
    std::function<void(const QString &path)> PlaySingle;
    std::function<void(int index)> OrthogonalViewChange_Click;
    /// The texture drop settings back to "no palette texture chosen".
    std::function<void()> resetTextureDropChoice;
    /// The walk slider limits for the walk slider code (g_WalkSliderTop,
    /// g_WalkSliderBottom, g_WalkSliderRange).
    std::function<void(float top, float bottom, float range)> setWalkSliderLimits;
    // The walk-through itself.
    /// The walk starts on the allocation layer's storey (WalkStorey = g_AllocateLayer).
    std::function<void()> rememberWalkStorey;
    std::function<void()> StopCmd_Click;
    // The navigation panel.
    std::function<void()> ShowNavigatorGroups;
    std::function<void(int slot)> ClickNavigatorSlot; ///< chooses a list slot by program, sound off
    std::function<void(const QString &code)> Navi_ExecuteStep;
    // The exterior materials' action buttons.
    std::function<void()> ExterPlayBtn_Click;
    std::function<void()> ExterStopBtn_Click;
};

class PaletteSession : public QObject {
    Q_OBJECT
public:
    struct Services : AsksProgram {
        using AsksProgram::AsksProgram;
        /// The settings object whose ProgramDir() is the program's share folder.
        QvRegistClass *settings = nullptr;
        QString productTitle;                 ///< the title of the texture refusal box
        std::function<void(int)> setPaletteType; ///< the window's PaletteType after a switch
        // The texture drop and the drop settings dialog.
        /// The selection globals a drop reads and restores, and the run's temp
        /// folder (the thumbnail cache lies below).
        WorkingState *state = nullptr;
        /// The length format of the settings dialog, the hidden-level display
        /// mode and the navigation links.
        const EnvironmentValues *environment = nullptr;
        /// The panes' selection: the texture drop's pick at a target level, and
        /// the element part and face of a drop on the selection without a pick.
        Selection *selection = nullptr;
        /// True while a press on a thumbnail does nothing: light editing, the
        /// file browser, a shape's property dialog or the placement dialog.
        std::function<bool()> thumbnailPressRefused;
    };

    /// None of the references is owned; all must outlive the object.
    PaletteSession(PalettePanel &panel, PaletteClass &model, LibraryFolderLists &lists, const AssetLocator &assets,
                   MessagePresenter &messages, Services services);
    ~PaletteSession() override;

    /// Pal_LoadTabs: rebuilds the tabs of slot `slot` (0..4) and its strip.
    void Pal_LoadTabs(int slot);
    /// Pal_SelectKind: shows the kind of kind button `button` (1 parts,
    /// 2 textures, 3 colours; 0 the current kind again).
    void Pal_SelectKind(int button);

    /// PaletteType: the kind on show (1 colours, 2 textures, 3 parts, 4 walk,
    /// 5 and 6 materials, 7 and 8 style packs); 0 before any.
    int paletteType() const;
    /// PrvPaletteType: the kind to return to from a walk, material or
    /// style-pack palette.
    int PrvPaletteType() const;
    /// Pal_ChangePalette: switches the panel to the kind of kind tab `tab`
    /// (PaletteKindSwitch) and shows that kind's controls and pictures; 0
    /// shows the kind on show again without moving its controls.
    void Pal_ChangePalette(int tab);
    /// TabStrip1_Click: the kind tab sound, then Pal_SelectKind.
    void TabStrip1_Click(int index);
    /// Pal_ResizeWalkPalette: places the walk palette right of the kind tabs
    /// and computes the walk slider limits; shown only in the walk kind.
    void Pal_ResizeWalkPalette();
    /// Mai_UpdatePalette: shows the colours in use again when the colour
    /// palette stands on that tab (1).
    void Mai_UpdatePalette();
    /// The side panel switched between the navigation panel (`navigationShown`)
    /// and the modelling tool bar while a material palette is on show: shown,
    /// PaletteType goes back to PrvPaletteType (the value only, the display
    /// stays); hidden, the parts palette is shown (Pal_ChangePalette 1), its
    /// kind buttons with it. Nothing for any other kind.
    void followSidePanel(bool navigationShown);
    /// Pal_RestorePaletteType: after a new or opened document, no navigation
    /// step runs and a walk, material or style-pack palette gives way to the
    /// kind shown before it.
    void Pal_RestorePaletteType();
    /// GetPalInfoTabpos: the current palette's tab (0 when the model has none).
    int GetPalInfoTabpos() const;
    /// Mai_SetPaletteVisible: shows or hides the thumbnail area and its scroll bar.
    void Mai_SetPaletteVisible(bool visible);
    /// LookChangeMenu_Click: the exterior (0) and interior (1) bulk change
    /// through the navigation panel's style-pack steps.
    void LookChangeMenu_Click(int index);
    /// Navi_SetPartsDispMode: the display mode of hidden levels for a step.
    void Navi_SetPartsDispMode(int mode);
    /// WalkMotionMarker: -1 while no walk motion is pending.
    int WalkMotionMarker = -1;
    /// What the kind switch asks of the rest of the program.
    PaletteKindHooks kindHooks;
    /// The colour palette's commands: Pal_EnableItemButtons after its tab
    /// was listed or an item chosen, and the edit of an item pressed with
    /// the right button or double-clicked.
    std::function<void()> Pal_EnableItemButtons;
    std::function<void(int file)> editColourItem;
    /// A right press on item `file` of the parts or texture palette: its
    /// property dialog prepared and the item menu shown at `at` (screen).
    std::function<void(int file, QPoint at)> showItemMenu;
    /// The scene colours the colour palette's "使用中" tab lists.
    void setSceneColours(std::function<std::vector<SceneColourItem>()> colours);
    /// Shows the palette of `kind` (PaletteType), as a drop of such an item asks.
    void showKind(int kind);

    /// The state behind the panel; null before the first Pal_LoadTabs.
    PaletteView *view() const { return m_view.get(); }
    /// Shows the row of thumbnails from the view's first shown file.
    void showThumbnails();

    /// Pal_ActivateTab: makes tab `tab` of the palette on show current, by
    /// program, and shows the item last chosen on it.
    void Pal_ActivateTab(int tab);
    /// Pal_ShowFolder: shows the current item's folder again.
    void Pal_ShowFolder();
    /// After a part was saved into the favourites: the parts palette, when
    /// it stands on a folder of the user parts ("*99MYPRTS*"), lists its
    /// current tab again with the new file (Pal_ActivateTab). Nothing for
    /// another palette or folder.
    void showUserPartsAgain();
    /// Pal_SelectTabFromCaption: switches to the tab titled `caption`; its
    /// position, or -1 when no other tab has that caption.
    int Pal_SelectTabFromCaption(const QString &caption);
    /// Mai_SelectPaletteFromFileName: selects the file of that name in the
    /// folder on show and scrolls its row into view; nothing for a name the
    /// folder does not hold.
    void Mai_SelectPaletteFromFileName(const QString &fileName);
    /// Mai_UpdateTab: rebuilds the tabs of all five slots, each standing on
    /// tab 1, and shows the current tab of the palette on show again.
    void Mai_UpdateTab();
    /// The red frame around the selected thumbnail in the picture area;
    /// empty while none is selected or on show.
    QRect selectionFrame() const { return m_selectionFrame; }

    /// Runs a started thumbnail drag, copying.
    DragRunner runThumbnailDrag{Qt::CopyAction};

    /// The texture palette's drop settings and their dialog, made on first use.
    Pal_TexForm &texForm();
    /// The start-up of the drop settings: the values kept under "Palette",
    /// the enabled flags, then the four indexes every run starts with.
    void Pal_InitTextureForm();
    /// The palette texture last recognised.
    CurrentPaletteTexture &paletteTexture() { return *m_paletteTexture; }
    /// Mai_SetTextureComboStatus: recognises the selected palette texture (a
    /// bank brings its own values on a new selection or where it fixes them)
    /// and recomputes which drop settings may be changed.
    void Mai_SetTextureComboStatus();
    /// The same for a file dropped from another program at `path`: its bank
    /// values count as new unless that file is already the current texture.
    void Mai_SetTextureComboStatusForDroppedFile(const QString &path);
    /// Mai_UpdateTexComboList: the texture palette's lists show the settings.
    void Mai_UpdateTexComboList();
    /// Pal_BuildTexCombos: fills and places the texture palette's lists (start-up).
    void Pal_BuildTexCombos();
    /// The texture palette's lists, element check box and drop-settings store.
    TexturePaletteControls &textureControls() { return *m_textureControls; }
    /// The tile-size slider above the palette panel ("TexTilePanel").
    TileSizeSlider &tileSlider();
    /// CmdPathSet_Click: the drop settings dialog, modal; Cancel puts the four
    /// indexes back as they were.
    void CmdPathSet_Click();
    /// The texture palette's settings button CmdPathSet(1), which runs CmdPathSet_Click.
    QAbstractButton *CmdPathSet() const { return m_textureSettingsButton; }
    /// FindMaterialDropTarget of a drop on `pane` at (x, y) whose own pick
    /// missed or not (see palette_drop_targets.h).
    void FindMaterialDropTarget(int pane, float x, float y, bool pickMissed);
    /// The texture drop: the texture at `path` to what lies under the point
    /// (or the selection), with the drop settings. True when applied.
    bool dropTexture(int pane, float x, float y, const QString &path, bool picksTarget);
    /// The main window's apply of texture drops: LastTextureDropRecord and
    /// ResizeDroppedTexture (the tile slider's steps). Null without a working state.
    TextureDropApply *textureDrop() const { return m_textureDrop.get(); }
    /// The tile slider as the texture creation of a drop and its resize drive it.
    TileSliderHooks textureDropSlider;

    /// The navigation step being run ("EXMT_EXTR" ...); empty when none.
    QString NaviStepCode;
    /// The parts tab the navigation step "PRTS_FLOR" remembered; a tab the
    /// user clicks during that step takes its place (while it is not empty).
    QString NaviFloorTabCaption;
    /// The selection Mai_SetTextureComboStatus saw last.
    int LastTextureSelection = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The orbit button's pressed face, shown while the left button holds it.
    void showPressedFace(QPushButton *button, const QString &picture);
    void ensureView();
    void addTextureSettingsButton();
    void placeKindControls(int kind);
    void showKindPicture(int kind);
    void showKindDisplay(int kind);
    void showWalkPaths();
    void relayOutKind();
    void fillStrip(int slot);
    void selectTab(int tab);
    void chooseItem(int tab, int item);
    void showListed();
    void paintTabs();
    void showCaptions();
    void scrollTo(int value);
    ThumbnailLayout thumbnailLayout() const;
    int thumbnailIndex(const QObject *watched) const;
    void startDrag(int file, bool selection);
    void recogniseTexture(const QString &path, bool firstDrop);
    void textureSelectionChanged();
    void showTilePanel(int kind);

    PalettePanel &m_panel;
    PaletteClass &m_model;
    LibraryFolderLists &m_lists;
    const AssetLocator &m_assets;
    MessagePresenter &m_messages;
    Services m_s;
    std::unique_ptr<PaletteThumbnailCache> m_thumbnails;
    std::unique_ptr<PaletteView> m_view;
    std::unique_ptr<PaletteKindSwitch> m_kinds;
    std::unique_ptr<CurrentPaletteTexture> m_paletteTexture;
    std::unique_ptr<Pal_TexForm> m_texForm;
    std::unique_ptr<TextureDropApply> m_textureDrop;
    QPointer<TileSizeSlider> m_tileSlider; // on the panel's parent, beside the panel
    std::unique_ptr<TexturePaletteControls> m_textureControls;
    QAbstractButton *m_textureSettingsButton = nullptr;
    int m_pressedFile = -1;
    QPoint m_pressPoint;
    bool m_pressCtrl = false; ///< Ctrl held when the thumbnail was pressed
    bool m_filling = false;
    QRect m_selectionFrame;
    std::function<std::vector<SceneColourItem>()> m_sceneColourSource;
};

} // namespace sora
