#pragma once
// The help menu's outside documents: the web pages, each named by an
// internet shortcut file of the install folder, and the two PDF manuals in
// its folder "help/", handed to the desktop's handler (a browser, a PDF
// reader). The pages and the manuals are shipped with the program (made at
// build time from docs/help/); a page or manual that is missing, or that no
// program of the desktop takes, is told in a message box: the last when the
// desktop's opener has answered, the window going on meanwhile.

#include <QObject>
#include <QString>

namespace sora {

class DesktopOpener;
class MessagePresenter;
class ProgramRequests;
class QvRegistClass;

class HelpDocuments {
public:
    /// The pages by number: 0 support, 1 the program's own page, 2 to 5 the
    /// sibling products and the material download, 7 the maker's home page
    /// (6 is none).
    static constexpr int PageCount = 8;
    static constexpr int ManualCount = 2;

    /// None is owned; all must outlive the object. `productTitle` is the
    /// title of the message boxes.
    HelpDocuments(ProgramRequests &program, MessagePresenter &messages, QvRegistClass &settings,
                  QString productTitle);

    /// Where pages and manuals go; the desktop's own unless set.
    void setOpener(DesktopOpener &opener) { m_opener = &opener; }

    /// Etc_OpenWebPage: the page's status text, then its shortcut opened.
    void Etc_OpenWebPage(int page);
    /// Hlp_OpenManual: the manual's PDF opened, or the message why not.
    void Hlp_OpenManual(int manual);
    /// Opens the page of the internet shortcut file `path`. False, after a
    /// message, when the file is missing or has no address; true when the
    /// page went to the desktop, which tells later when no program took it.
    bool openShortcut(const QString &path);

    /// The shortcut file of a page ("SUPPORT.URL"); empty for no page.
    static QString pageFile(int page);
    /// The status text of a page ("サポート情報ページ を開きます").
    static QString pageStatusText(int page);
    /// "ユーザーズマニュアル", "リファレンスマニュアル"; empty for no manual.
    static QString manualTitle(int manual);
    /// "uman2004.pdf", "rman2004.pdf".
    static QString manualFile(int manual);
    /// A manual that is not installed: title + "はセットアップされていません".
    static QString notSetUpText(const QString &title);
    /// No program of the desktop opens PDFs (four lines).
    static QString noPdfReaderText(const QString &productTitle);
    /// No program of the desktop opens the page.
    static QString noBrowserText(const QString &address);

private:
    void tell(const QString &text);

    ProgramRequests &m_program;
    MessagePresenter &m_messages;
    QvRegistClass &m_settings;
    QString m_productTitle;
    DesktopOpener *m_opener;
    /// The desktop's late answers end with this object.
    QObject m_answers;
};

} // namespace sora
