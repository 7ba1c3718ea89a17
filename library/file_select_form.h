#pragma once
// FileSelectForm: the thumbnail file browser. It shows the files of one
// folder as a page of thumbnails beside a folder tree, a file-kind list, a
// name line and a comment box, in three modes: model documents and parts
// files, images and texture banks, and the perspective view's background.
// The entries that prepare and show it are FileBrowserHost's; the rules
// without a window are in file_browser_model.h.

#include "core/basics/drag_runner.h"
#include "library/file_browser_model.h"
#include "library/file_browser_services.h"
#include "library/thumbnail_area.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDrag;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeView;

namespace sora {

class AssetLocator;
struct EnvironmentValues;
class MessagePresenter;
class QvRegistClass;
class ThumbnailCache;
struct WorkingState;

class FileSelectForm : public QDialog {
    Q_OBJECT
public:
    /// Form_Load: the tree on the install folder's "back", the medium grid.
    FileSelectForm(QWidget *parent, WorkingState &state, const EnvironmentValues &environment,
                   QvRegistClass &regist, MessagePresenter &messages, const AssetLocator &assets,
                   const FileBrowserServices &services, ThumbnailCache &cache, QString productTitle);
    ~FileSelectForm() override;

    // ---- the browser's state
    int filetype = ImageFamily; ///< 1 model documents, 2 images (also the background mode)
    int BrowserMode = ModelMode;
    int DragMode = 0;
    int HideOnDrag = 0;
    int CheckTexture = 0;
    int ComboIndex = 0;
    int BrowseResult = 0;
    QString CurrentFolder;  ///< the folder searched, ending in "/"
    QString LastGoodFolder; ///< the last folder the tree accepted
    int BackColour = 0;     ///< 0x00BBGGRR
    int BusyCount = 0;
    bool FirstActivation = true;
    bool browserOpen = true; ///< g_FileBrowserOpen

    const std::vector<BrowserFile> &files() const { return m_files; }
    const BrowserPaging &paging() const { return m_paging; }
    int SelectedIndex() const { return m_paging.selectedIndex; }
    /// The folder the tree shows, ending in "/".
    QString treeFolder() const { return m_treeFolder; }

    // ---- preparing (the entries)
    void ArrangeSelectFrames(int mode);
    void SetCombo(int family);
    /// Moves the tree to `path`; a folder that cannot be opened asks Retry or
    /// Cancel until it opens or the user gives up, and the tree then goes
    /// back to the last good folder.
    void SetBrowseFolder(const QString &path);
    /// Sets the grid option (0 small, 1 medium, 2 large) as a click would.
    void chooseGrid(int option);
    void LoadBackSettings();
    void Initialize_form();

    // ---- browsing
    void SearchFile();
    void DispImage();
    void DispSelect(int sel);
    void ScrollSet();

    // ---- handlers (public so that the host and tests drive them as the user would)
    void Combo1_Click(int index);
    void Dir1_SelChange();
    void SizeOption_Click(int option);
    void VScroll1_Change(int value);
    void Img_MouseDown(int cell);
    void Img_DblClick(int cell);
    void OKCommand_Click();
    void CancelCommand_Click();
    void ColRefCmd_Click();
    void BackImageOption_Click(int index);
    /// Form_QueryUnload from the close box.
    void closeFromControlBox();
    /// Dragstart: a drag from the browser reached a drop target of the main window.
    void Dragstart();
    /// Starts the drag of the selected thumbnail in cell `cell` (drag mode).
    void startDrag(int cell);

    /// Runs a started drag, copying.
    DragRunner runDrag{Qt::CopyAction};
    /// Unloads the browser (the host forgets and deletes it).
    std::function<void()> unloadRequested;

    // ---- controls (named as the user sees them)
    QGroupBox *BackImageFrame = nullptr;
    QRadioButton *BackImageOption[2] = {nullptr, nullptr};
    QLabel *ColorSample = nullptr;
    QPushButton *ColRefCmd = nullptr;
    QCheckBox *BackImageFitCheck = nullptr;
    QLabel *BackImageFitLabel = nullptr;
    QCheckBox *KeepBgColor = nullptr;
    QWidget *CommonFrame = nullptr;
    QComboBox *Places = nullptr; ///< the shipped samples and the home folder, one choice away
    QTreeView *Dir1 = nullptr;
    QComboBox *Combo1 = nullptr;
    ThumbnailArea *Picture1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLabel *FileNameLabel = nullptr;
    QPlainTextEdit *FileComment = nullptr;
    QGroupBox *SizeFrame = nullptr;
    QRadioButton *SizeOption[3] = {nullptr, nullptr, nullptr};
    QPushButton *OKCommand = nullptr;
    QPushButton *CancelCommand = nullptr;

    /// ShowMtbAttributes: the comment box for a texture bank (empty for any other file).
    void ShowMtbAttributes(const QString &path);
    void UpdateOkEnabled(bool enable);
    /// Sets the background option without the user: its click handler runs.
    void SyncBackImageOption(bool image);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    /// Makes `path` the folder shown; `showInTree` also selects it in the
    /// tree and scrolls the tree to it (not when the tree itself chose it).
    bool setTreeFolder(const QString &path, bool showInTree = true);
    /// Selects the folder shown in the tree and scrolls to it; false while the tree does not know it yet.
    bool showFolderInTree();
    /// Another folder or file kind: search again from the first page with nothing selected.
    void searchAgain();
    void showColourSample();
    void writeLastQrmPath();
    QImage pictureOf(const BrowserFile &file, QSize size);
    void syncScrollBar();
    void fillPlaces();

    WorkingState &m_state;
    const EnvironmentValues &m_environment;
    QvRegistClass &m_regist;
    MessagePresenter &m_messages;
    const AssetLocator &m_assets;
    const FileBrowserServices &m_services;
    ThumbnailCache &m_cache;
    QString m_productTitle;

    QFileSystemModel *m_dirModel = nullptr;
    QButtonGroup *m_backGroup = nullptr;
    QButtonGroup *m_sizeGroup = nullptr;
    QString m_treeFolder;
    std::vector<BrowserFile> m_files;
    BrowserPaging m_paging;
    QImage m_errImg;
    bool m_settingControls = false; ///< the form sets a control itself: its handler stays quiet
    bool m_hiddenByDrag = false;
    bool m_scrollToFolderPending = false; ///< the tree still has to bring the folder set into view
    bool m_closing = false;
};

} // namespace sora
