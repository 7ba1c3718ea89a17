// Internet shortcuts: the address of their "URL=" line, the file read into a
// page (relative addresses beside the shortcut), what is wrong with a file
// that cannot be followed, and the shipped shortcuts with their local pages
// and the PDF manuals, read back with poppler's tools.

#include "core/services/internet_shortcut.h"

#include "utf8_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using sora::InternetShortcut;
using Problem = InternetShortcut::Problem;

TEST(InternetShortcutText, TheUrlLineOfItsSection)
{
    struct Case {
        const char *text;
        const char *address;
    };
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=https://a.example/x?y=1\r\n", "https://a.example/x?y=1"},
        {"[InternetShortcut]\nURL=web/page.html\n", "web/page.html"},
        {"[InternetShortcut]\r\nurl = https://a.example/ \r\nIconIndex=0\r\n", "https://a.example/"},
        {"[DEFAULT]\r\nBASEURL=https://b.example/\r\n[InternetShortcut]\r\nURL=https://a.example/\r\n",
         "https://a.example/"},
        {"[Other]\nURL=https://other.example/\n[InternetShortcut]\nIconIndex=0\n", ""},
        {"URL=https://a.example/\n", "https://a.example/"}, // no section at all
        {"[InternetShortcut]\r\nIconIndex=0\r\n", ""},
        {"[InternetShortcut]\r\nURL=\r\n", ""},
        {"[InternetShortcut]\r\nURLX=https://a.example/\r\n", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sora::InternetShortcutAddress(S(c.text)), S(c.address));
    }
}

TEST(InternetShortcutFile, ReadIntoAPageOrAProblem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + S("/");
    struct Case {
        const char *name;
        const char *content; // nullptr: no file
        Problem problem;
        QUrl page;
    };
    const Case cases[] = {
        {"WEB.URL", "[InternetShortcut]\r\nURL=https://a.example/\r\n", Problem::None, QUrl(S("https://a.example/"))},
        {"LOCAL.URL", "\xEF\xBB\xBF[InternetShortcut]\r\nURL=web/support.html\r\n", Problem::None,
         QUrl::fromLocalFile(root + S("web/support.html"))},
        {"UP.URL", "[InternetShortcut]\nURL=../share/a b.html\n", Problem::None,
         QUrl::fromLocalFile(dir.path().section(QLatin1Char('/'), 0, -2) + S("/share/a b.html"))},
        {"FILE.URL", "[InternetShortcut]\nURL=file:///usr/share/doc/x.html\n", Problem::None,
         QUrl(S("file:///usr/share/doc/x.html"))},
        {"MISSING.URL", nullptr, Problem::Missing, {}},
        {"EMPTY.URL", "", Problem::NoAddress, {}},
        {"NOURL.URL", "[InternetShortcut]\r\nIconIndex=0\r\n", Problem::NoAddress, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = root + S(c.name);
        if (c.content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const InternetShortcut read = sora::ReadInternetShortcut(path);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.page, c.page);
        const QString text = sora::InternetShortcutProblemText(read, path);
        EXPECT_EQ(text.isEmpty(), c.problem == Problem::None);
        if (!text.isEmpty()) {
            EXPECT_TRUE(text.contains(S(c.name)));
        }
    }
    // A folder in the shortcut's place is no shortcut.
    ASSERT_TRUE(QDir(root).mkdir(S("DIR.URL")));
    EXPECT_EQ(sora::ReadInternetShortcut(root + S("DIR.URL")).problem, Problem::Missing);
}

QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every shortcut of the help menu and the palette leads to a page shipped
// in the share folder, and that page carries its title.
TEST(ShippedHelpDocuments, EveryShortcutLeadsToAShippedPage)
{
    const QString share = S(SORA_TEST_SHARE_DIR "/");
    const char *const names[] = {"SUPPORT.URL", "ZELVHOME.URL", "LINEUP.URL",   "CENTER.URL",
                                 "ALBUM.URL",   "DODOVUV.URL",  "HOMEPAGE.URL", "DOWNLOAD.URL"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const InternetShortcut shortcut = sora::ReadInternetShortcut(share + S(name));
        ASSERT_EQ(shortcut.problem, Problem::None);
        ASSERT_TRUE(shortcut.page.isLocalFile());
        QFile page(shortcut.page.toLocalFile());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(S("<meta charset=\"utf-8\""))) << page.fileName().toStdString();
        EXPECT_TRUE(html.contains(S("<title>"))) << page.fileName().toStdString();
        // The shortcut names its page relative to itself: the share folder may move.
        QFile file(share + S(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("\r\nURL=web/"));
    }
}

// The manuals are real PDFs: pages, and their text can be read back.
TEST(ShippedHelpDocuments, TheManualsArePdfsWithPagesAndText)
{
    const QString pdfinfo = QStandardPaths::findExecutable(S("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(S("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    struct Case {
        const char *file;
        const char *latin;
        const char *japanese;
    };
    const Case cases[] = {
        {"help/uman2004.pdf", "User's Manual", "ユーザーズマニュアル"},
        {"help/rman2004.pdf", "Reference Manual", "リファレンスマニュアル"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = S(SORA_TEST_SHARE_DIR "/") + S(c.file);
        const QString info = RunTool(pdfinfo, {path});
        ASSERT_FALSE(info.isEmpty());
        const qsizetype at = info.indexOf(S("Pages:"));
        ASSERT_GE(at, 0);
        EXPECT_GE(info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt(), 1);
        const QString text = RunTool(pdftotext, {path, S("-")});
        EXPECT_TRUE(text.contains(S(c.latin))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(S(c.japanese))) << text.left(400).toStdString();
    }
}

// The user's manual leads a newcomer through a two-storey house: the section
// and its drawn diagrams are in the shipped PDF, read back by poppler.
TEST(ShippedHelpDocuments, TheUsersManualShowsHowToBuildASecondStoreyWithPictures)
{
    const QString pdftotext = QStandardPaths::findExecutable(S("pdftotext"));
    const QString pdfimages = QStandardPaths::findExecutable(S("pdfimages"));
    if (pdftotext.isEmpty() || pdfimages.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const QString path = S(SORA_TEST_SHARE_DIR "/help/uman2004.pdf");
    // The PDF's fonts map some kanji to their radical signs (U+2F06 for 二):
    // compatibility normalisation reads them back as the text's own.
    const QString text = RunTool(pdftotext, {path, S("-")}).normalized(QString::NormalizationForm_KC);
    for (const char *words : {"二階建ての家を建てる", "配置基準位置の設定", "ドア開口", "壁穴開けモード", "センサーの設定",
                              "記録開始"})
        EXPECT_TRUE(text.contains(S(words))) << words;
    // One line per picture below the two heading lines of "pdfimages -list";
    // the pictures are the asset generator's, one per step of the section.
    const QStringList lines = RunTool(pdfimages, {S("-list"), path}).split(u'\n', Qt::SkipEmptyParts);
    const QStringList pictures = {S("wall-opening"), S("door-in-opening"), S("storeys"), S("door-sensor"), S("walk-path")};
    EXPECT_GE(lines.size() - 2, pictures.size());
    for (const QString &name : pictures)
        EXPECT_TRUE(QFileInfo::exists(S(SORA_TEST_SHARE_DIR "/help/pictures/") + name + S(".png"))) << name.toStdString();
}

} // namespace
