// The help menu's web pages and manuals in the running program: each entry
// opens its shortcut's page or its PDF through the desktop (a stand-in that
// records), says so in the status bar, and tells the user when the shortcut,
// its address, the manual or a program to open it is missing. The palette's
// download-page button follows its shortcut the same way.

#include "running_session.h"

#include "core/services/desktop_opener.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/favourites_session.h"
#include "frame/status/status_bar.h"
#include "output/help_documents.h"
#include "utf8_text.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

/// Records the addresses and answers later, from the event loop, as xdg-open does.
class RecordingOpener : public sora::DesktopOpener {
public:
    void open(const QUrl &url, QObject *context, Outcome told) override
    {
        opened << url;
        QTimer::singleShot(0, context, [told, taken = takes] { told(taken); });
    }
    QList<QUrl> opened;
    bool takes = true;
};

class WebPagesSessionTest : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(install.isValid());
        root = install.path() + S("/");
        QDir().mkpath(root + S("help"));
        QDir().mkpath(root + S("web"));
        write(S("SUPPORT.URL"), "[InternetShortcut]\r\nURL=web/support.html\r\n");
        write(S("ZELVHOME.URL"), "[InternetShortcut]\r\nIconIndex=0\r\n"); // no address
        // LINEUP.URL is missing.
        write(S("CENTER.URL"), "[InternetShortcut]\nURL=https://soldan.example/\n");
        write(S("DOWNLOAD.URL"), "[InternetShortcut]\r\nURL=web/download.html\r\n");
        write(S("HOMEPAGE.URL"), "[InternetShortcut]\r\nURL=web/index.html\r\n");
        write(S("help/uman2004.pdf"), "%PDF-1.4\n");
        // help/rman2004.pdf is missing.
        setUserString("Directories", "InstallDir", root);
        ASSERT_TRUE(start());
        session->helpDocuments().setOpener(opener);
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(root + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// Clicks the menu entry `name` (`index` of an array) as the user does.
    void click(const char *name, int index = -1)
    {
        sora::Command *command = index < 0 ? window().commands().find(S(name))
                                           : window().commands().find(S(name), index);
        ASSERT_NE(command, nullptr) << name;
        ASSERT_TRUE(command->action()->isEnabled()) << name;
        command->action()->trigger();
    }

    QString status() { return window().statusPanels().panelText(S("Message")); }
    QString lastMessage() const { return messages.shown.empty() ? QString() : messages.shown.back().text; }

    QTemporaryDir install;
    QString root;
    RecordingOpener opener;
};

TEST_F(WebPagesSessionTest, EachPageEntryOpensItsShortcutsPageOrSaysWhyNot)
{
    struct Case {
        const char *menu;
        int index;
        const char *status;
        QUrl page;              // empty: nothing is opened
        const char *messageHas; // empty: no message
    };
    const Case cases[] = {
        {"OpenWebPageMenu", 0, "サポート情報ページ を開きます", QUrl::fromLocalFile(root + S("web/support.html")), ""},
        {"OpenWebPageMenu", 1, "ソラベルタ2004のページを開きます", {}, "ZELVHOME.URL」にページのアドレス"},
        {"OpenWebPageMenu", 2, "「ティルマ」のページを開きます", {}, "LINEUP.URL」が見つからない"},
        {"OpenWebPageMenu", 3, "素材ダウンロード「ソルダン」のページを開きます", QUrl(S("https://soldan.example/")), ""},
        {"SoldanMenu", -1, "素材ダウンロード「ソルダン」のページを開きます", QUrl(S("https://soldan.example/")), ""},
        {"OpenWebPageMenu2", -1, "クオルベーンホームページを開きます", QUrl::fromLocalFile(root + S("web/index.html")), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.index));
        opener.opened.clear();
        messages.shown.clear();
        click(c.menu, c.index);
        EXPECT_EQ(status(), S(c.status));
        if (c.page.isEmpty()) {
            EXPECT_TRUE(opener.opened.isEmpty());
            EXPECT_TRUE(lastMessage().contains(S(c.messageHas))) << lastMessage().toStdString();
        } else {
            EXPECT_EQ(opener.opened, QList<QUrl>{c.page});
            EXPECT_TRUE(messages.shown.empty()) << lastMessage().toStdString();
        }
    }
    // A page that no program of the desktop takes is told too.
    opener.takes = false;
    messages.shown.clear();
    click("OpenWebPageMenu", 0);
    EXPECT_TRUE(messages.shown.empty()) << "nothing is told before the desktop has answered";
    ASSERT_TRUE(waitFor([this] { return !messages.shown.empty(); }));
    EXPECT_EQ(lastMessage(), sora::HelpDocuments::noBrowserText(QUrl::fromLocalFile(root + S("web/support.html")).toDisplayString()));
}

TEST_F(WebPagesSessionTest, TheManualsOpenTheirPdfOrSayTheyAreNotSetUp)
{
    click("HelpHLPMenu", 0);
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(root + S("help/uman2004.pdf"))});
    EXPECT_EQ(status(), S("ユーザーズマニュアルを開きます"));
    EXPECT_TRUE(messages.shown.empty());
    // F1 is the user's manual.
    EXPECT_EQ(window().commands().find(S("HelpHLPMenu"), 0)->action()->shortcut(), QKeySequence(Qt::Key_F1));

    opener.opened.clear();
    click("HelpHLPMenu", 1);
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(lastMessage(), S("リファレンスマニュアルはセットアップされていません"));

    // No PDF reader on the desktop: the four lines about the reader.
    opener.takes = false;
    messages.shown.clear();
    click("HelpHLPMenu", 0);
    EXPECT_EQ(status(), S("ユーザーズマニュアルを開きます"));
    ASSERT_TRUE(waitFor([this] { return !messages.shown.empty(); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(lastMessage().split(QLatin1Char('\n')).size(), 4);
    EXPECT_TRUE(lastMessage().startsWith(S("Acrobat Readerがセットアップされていないため")));
    EXPECT_TRUE(lastMessage().contains(S("いったんソラベルタ2004を終了させたあと、")));
}

TEST_F(WebPagesSessionTest, TheDownloadPageButtonFollowsItsShortcutAndTellsAMissingOne)
{
    sora::FavouritesSession &favourites = session->drawingArea().favourites();
    favourites.WebExecCmd_Click(0);
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(root + S("web/download.html"))});
    EXPECT_TRUE(messages.shown.empty());
    QFile::remove(root + S("DOWNLOAD.URL"));
    opener.opened.clear();
    favourites.WebExecCmd_Click(0);
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(lastMessage().contains(S("DOWNLOAD.URL」が見つからない"))) << lastMessage().toStdString();
}

} // namespace
