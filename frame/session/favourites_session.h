#pragma once
// The favourites and the files dropped on the palette, in the running
// program: the favourites buttons "FavoriteCmd(0)" (parts palette) and
// "FavoriteCmd(1)" (texture palette) with their pictures, sounds and drag
// cursors, the drops of files and addresses from other programs on the
// thumbnail area, and the copy of a file or address into the user tab
// ("お気に入り") that a drop on a pane asks for.

#include "core/start/program_requests.h"
#include "palette/download_service.h"

#include <QObject>
#include <QPointer>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDrag;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;

namespace sora {

class AssetLocator;
class DownloadPageButton;
class FavouriteButton;
class MessagePresenter;
class PaletteClass;
class PalettePanel;
class PaletteSession;
class PaneDrops;

class FavouritesSession : public QObject {
    Q_OBJECT
public:
    struct Services : AsksProgram {
        using AsksProgram::AsksProgram;
        QString productTitle;               ///< the title of the texture refusal box
        /// The install folder, ending in "/" (where "DOWNLOAD.URL" lies).
        std::function<QString()> installDir;
        /// Opens an internet shortcut file with the desktop's handler.
        std::function<bool(const QString &file)> openShortcut;
    };

    /// Makes the two favourites buttons on `panel` and takes the drops of
    /// its thumbnail area. None of the references is owned.
    FavouritesSession(PalettePanel &panel, PaletteSession &palette, PaletteClass &model, PaneDrops &drops,
                      const AssetLocator &assets, MessagePresenter &messages, Services services);
    ~FavouritesSession() override;

    /// ImportFileToUserPalette: copies the file or address `source` into
    /// the user tab of its kind and selects it there; with a pane (not -1)
    /// the file is then dropped on that pane at (x, y). False, the palette
    /// unchanged, when nothing was copied.
    bool ImportFileToUserPalette(const QString &source, int pane, float x, float y);
    /// ImportFileDroppedOnPalette: copies the files or the address of `data`
    /// into the folder of tab `tab`'s current item (negative: the current
    /// tab and item; `tab` then answers the tab used) and selects each one
    /// copied. Answers the files saved; nothing on the style-pack palettes.
    QStringList ImportFileDroppedOnPalette(const QMimeData &data, int &tab);

    /// The favourites button `index` (0 parts palette, 1 texture palette).
    FavouriteButton *FavoriteCmd(int index) const;
    /// The download-page button `index` (0 parts palette, 1 texture palette).
    DownloadPageButton *WebExecCmd(int index) const;
    /// The file the last copy into the user tab saved (DroppedFilePath).
    const QString &DroppedFilePath() const { return m_droppedFilePath; }
    /// The copy itself (its seams and folders for tests).
    DownLoadForm &downloads() { return *m_download; }
    /// How the download page is opened (replaced by tests).
    std::function<bool(const QString &file)> &shortcutOpener() { return m_s.openShortcut; }

    void FavoriteCmd_MouseDown(int index);
    void FavoriteCmd_MouseUp(int index);
    void FavoriteCmd_MouseMove(int index);
    void WebExecCmd_MouseDown(int index);
    void WebExecCmd_MouseUp(int index);
    void WebExecCmd_MouseMove(int index);
    /// Opens the download page ("DOWNLOAD.URL" of the install folder).
    void WebExecCmd_Click(int index);
    /// The pointer moved over the parts palette's own picture: the web and
    /// favourites buttons of that palette lose their hover pictures.
    void PartsPalImage_MouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void favouriteDragEntered(int index, QDragEnterEvent *event);
    void favouriteDragLeft(int index);
    void favouriteDropped(int index, QDropEvent *event);
    bool FavoriteCmd_DragDrop(int index, const QString &path);
    void later(std::function<void()> step);
    bool shellTexturesAccepted(const QStringList &names);
    void dropOnPane(const QString &saved, int pane, float x, float y);
    bool acceptsShellDrop(const QMimeData *data) const;
    std::shared_ptr<QMimeData> shellDataOfDrop(const QMimeData &data);
    void clearPicture(int button);
    void playSound(const QString &name);
    void setDragCursor(const QString &cursorFile);
    void restoreDragCursor();

    PalettePanel &m_panel;
    PaletteSession &m_palette;
    PaletteClass &m_model;
    PaneDrops &m_drops;
    const AssetLocator &m_assets;
    MessagePresenter &m_messages;
    Services m_s;
    std::unique_ptr<DownLoadForm> m_download;
    QPointer<FavouriteButton> m_buttons[2];
    QPointer<DownloadPageButton> m_webButtons[2];
    QString m_droppedFilePath;
    // The drag of the program's own item over a favourites button, and the
    // cursor it had before the button gave it its own.
    bool m_ownDrag = false;
    QPointer<QDrag> m_drag;
    QPixmap m_copyCursor, m_moveCursor;
    /// What a drag from another program offered when it came in.
    std::shared_ptr<QMimeData> m_enteredData;
};

} // namespace sora
