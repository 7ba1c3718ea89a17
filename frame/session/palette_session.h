#pragma once
// The palette panel at the bottom of the main window as the running program
// shows it: the kind buttons, the sub-tab strip of the kind on show, one row
// of thumbnails with their names, the scroll bar stepping one row, the
// selection with its status text, and the drag of a thumbnail to the panes.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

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
class Pal_TexForm;
struct DropPickResult;
struct EnvironmentValues;
struct WorkingState;
class ThumbnailLayout;

class PaletteSession : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::function<void(const QString &)> ShowStatusMessage;
        std::function<QString()> installDir;  ///< the program's share folder
        std::function<QString()> tempFolder;  ///< the run's temp folder (the thumbnail cache lies below)
        QString productTitle;                 ///< the title of the texture refusal box
        std::function<void(int)> setPaletteType; ///< the window's PaletteType after a switch
        // The texture drop and the drop settings dialog.
        WorkingState *state = nullptr;                  ///< the selection globals a drop reads and restores
        const EnvironmentValues *environment = nullptr; ///< the length format of the settings dialog
        std::function<void()> Prt_Deselect;
        std::function<void()> RefreshPanes;
        /// The drop's pick at a target level (0 whole, 1 element, 2 shape, 3 face).
        std::function<DropPickResult(int pane, float x, float y, int kind)> PickDropTarget;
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

    /// PaletteType: the kind on show (1 colours, 2 textures, 3 parts); 0 before any.
    int paletteType() const;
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

    /// Runs a started drag; QDrag::exec by default (a seam for tests).
    std::function<Qt::DropAction(QDrag &)> runDrag;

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
    /// CmdPathSet_Click: the drop settings dialog, modal; Cancel puts the four
    /// indexes back as they were.
    void CmdPathSet_Click();
    /// FindMaterialDropTarget of a drop on `pane` at (x, y) (see palette_drop_targets.h).
    void FindMaterialDropTarget(int pane, float x, float y);
    /// The texture drop: the texture at `path` to what lies under the point
    /// (or the selection), with the drop settings. True when applied.
    bool dropTexture(int pane, float x, float y, const QString &path, bool picksTarget);

    /// The navigation step being run ("EXMT_EXTR" ...); empty when none.
    QString NaviStepCode;
    /// The selection Mai_SetTextureComboStatus saw last.
    int LastTextureSelection = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureView();
    void fillStrip(int slot);
    void selectTab(int tab);
    void chooseItem(int tab, int item);
    void paintTabs();
    void showCaptions();
    void scrollTo(int value);
    ThumbnailLayout thumbnailLayout() const;
    int thumbnailIndex(const QObject *watched) const;
    void startDrag(int file, bool selection);

    PalettePanel &m_panel;
    PaletteClass &m_model;
    LibraryFolderLists &m_lists;
    const AssetLocator &m_assets;
    MessagePresenter &m_messages;
    Services m_s;
    std::unique_ptr<PaletteThumbnailCache> m_thumbnails;
    std::unique_ptr<PaletteView> m_view;
    std::unique_ptr<CurrentPaletteTexture> m_paletteTexture;
    std::unique_ptr<Pal_TexForm> m_texForm;
    int m_pressedFile = -1;
    QPoint m_pressPoint;
    bool m_pressCtrl = false; ///< Ctrl held when the thumbnail was pressed
    bool m_filling = false;
    QRect m_selectionFrame;
};

} // namespace sora
