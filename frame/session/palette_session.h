#pragma once
// The palette panel at the bottom of the main window as the running program
// shows it: the kind buttons, the sub-tab strip of the kind on show, one row
// of thumbnails with their names, the scroll bar stepping one row, the
// selection with its status text, and the drag of a thumbnail to the panes.

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QDrag;

namespace sora {

class AssetLocator;
class LibraryFolderLists;
class MessagePresenter;
class PaletteClass;
class PalettePanel;
class PaletteThumbnailCache;
class PaletteView;

class PaletteSession : public QObject {
    Q_OBJECT
public:
    struct Services {
        std::function<void(const QString &)> ShowStatusMessage;
        std::function<QString()> installDir;  ///< the program's share folder
        std::function<QString()> tempFolder;  ///< the run's temp folder (the thumbnail cache lies below)
        QString productTitle;                 ///< the title of the texture refusal box
        std::function<void(int)> setPaletteType; ///< the window's PaletteType after a switch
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

    /// Runs a started drag; QDrag::exec by default (a seam for tests).
    std::function<Qt::DropAction(QDrag &)> runDrag;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureView();
    void fillStrip(int slot);
    void selectTab(int tab);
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
    int m_pressedFile = -1;
    QPoint m_pressPoint;
    bool m_pressCtrl = false; ///< Ctrl held when the thumbnail was pressed
    bool m_filling = false;
};

} // namespace sora
