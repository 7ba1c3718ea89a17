#pragma once
// FileBrowserHost: the program's one thumbnail file browser. It owns at most
// one FileSelectForm, made when an entry (or a caption) needs it and
// dropped when the browser unloads, and runs the three entries: waiting
// entries show the browser modally and return the choice; drag mode (the
// read-parts command) leaves it open as a tool window above the main
// window, in program state 11, until a thumbnail is dropped on a pane, OK
// reads the file, or the browser is closed.
//
// The composition connects:
//  - the drawing panes' PaneDropHooks::FileSelectForm_Dragstart to Dragstart();
//  - ProgramStateInputs::fileBrowserShown to isOpen().

#include "core/documents/file_browser.h"
#include "library/file_browser_services.h"
#include "library/file_select_form.h"
#include "library/thumbnail_cache.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace sora {

class AssetLocator;
class MessagePresenter;
class QvRegistClass;
struct EnvironmentValues;
struct IntSetting;
struct WorkingState;

class FileBrowserHost : public FileBrowser {
public:
    FileBrowserHost(QWidget *mainWindow, WorkingState &state, const EnvironmentValues &environment,
                    QvRegistClass &regist, MessagePresenter &messages, const AssetLocator &assets,
                    FileBrowserServices services);
    ~FileBrowserHost() override;

    void setCaption(const QString &caption) override;
    void unload() override;
    bool isOpen() const override;
    int filetype() const override;
    int QrmFileSelect(QString &fpath, QString &FName, int &size, int dragF, int hideF) override;
    int ImgFileSelect(QString &FName, int &width, int &height, int &offset, int &ftype, int dragF, int hideF,
                      int sizeF) override;
    int BackImageSelect(int &iBackType, int &lBackColor, QString &sBackImageName, bool &bFitWindow) override;

    /// A drag from the browser entered a drop target of the main window:
    /// with the hide flag the browser hides (and comes back if the drag ends
    /// without a drop), its folder is remembered and the program is in edit mode.
    void Dragstart();

    /// The product title, the caption of the texture refusals.
    void setProductTitle(const QString &title) { m_productTitle = title; }
    /// The browser, or null when none is loaded.
    FileSelectForm *form() const { return m_form; }
    /// Decoded thumbnails, kept across browsers.
    ThumbnailCache &thumbnails() { return m_cache; }

private:
    FileSelectForm &ensureForm();
    /// The form opened for `mode` and `family`, busy until the entry has set it up.
    FileSelectForm &prepareForm(int mode, int family);
    /// The file a waiting entry confirmed; null when it was cancelled or nothing was selected.
    static const BrowserFile *chosenFile(const FileSelectForm &form, int result);
    int runModal();
    void showModeless();
    static int readComboIndex(const IntSetting &decl);
    static void writeComboIndex(const IntSetting &decl, int value);

    QWidget *m_mainWindow;
    WorkingState &m_state;
    const EnvironmentValues &m_environment;
    QvRegistClass &m_regist;
    MessagePresenter &m_messages;
    const AssetLocator &m_assets;
    FileBrowserServices m_services;
    ThumbnailCache m_cache;
    QString m_productTitle = QStringLiteral("ソラベルタ2004");
    QPointer<FileSelectForm> m_form;
};

} // namespace sora
