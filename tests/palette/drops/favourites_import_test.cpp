// What the favourites decide around a copy (the user tab, the kind of a
// saved file) and the copy itself: where a file goes by its kind, and that
// a name already taken or a failing copy never loses a file.

#include "library/palette_class.h"
#include "palette/download_service.h"
#include "palette/favourites_import.h"
#include "panes/drop_payload.h"

#include "core/basics/message_presenter.h"
#include "auto_download.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace sora;
using Answer = MessagePresenter::Answer;

// Calls the tab and name-kind functions directly, and runs the download form on real files in a
// temporary folder. The form talks to a scripted presenter that records each text and hands back
// queued answers, so a test can check both what was said and what the choice led to. Sources are
// written to shell, Execute copies or fetches them, and the outcome is compared with what then
// lies in tab and data. SetUp sets the data folder and auto-download before any Execute, and each
// test gets a fresh fixture and folder.
class ScriptedMessages : public MessagePresenter {
public:
    Answer show(const QString &, const QString &text, Icon, Buttons buttons) override
    {
        texts << text;
        // A plain notice uses up no queued answer, so the queue stays in step with the real
        // questions. An empty queue answers Ok, because front() on an empty deque is undefined.
        if (buttons == Buttons::Ok || answers.empty())
            return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList texts;
    std::deque<Answer> answers;
};

TEST(FavouritesImport, TheUserTabIsTheFirstTabOfA99MYFolderElseTabZero)
{
    PaletteClass model;
    model.setPalPos(2);
    model.setTabNum(3);
    model.setTabPath(0, S("/lib/PARTS/01_living/"));
    model.setTabPath(1, S("/lib/PARTS/99my/"));
    model.setTabPath(2, S("/data/PARTS/99MYPRTS/"));
    // Tab 1 ends in lower-case 99my and is passed over; the folder of tab 2 only begins with 99MY,
    // which is enough.
    EXPECT_EQ(UserTabOf(model), 2);
    // No tab matches (the case counts): the first tab, never one past the last.
    model.setTabPath(2, S("/data/PARTS/mine/"));
    EXPECT_EQ(UserTabOf(model), 0);
}

TEST(FavouritesImport, KindsOfNames)
{
    struct Case {
        const char *name;
        int kind;
        const char *saved;
        int button;
    };
    // The kind and the button are numbered apart: parts give button 1, textures 2 and colours 3.
    // An upper-case extension counts and is kept in the saved name, a trailing .part is dropped,
    // and a bare extension such as .v3i has kind 0.
    const Case cases[] = {
        {"chair.V3I", PaletteKind::Parts, "chair.V3I", 1},
        {"house.qrm", PaletteKind::Parts, "house.qrm", 1},
        {"plan.dxf", PaletteKind::Parts, "plan.dxf", 1},
        {"red.qrc", PaletteKind::Colours, "red.qrc", 3},
        {"brick.bmp", PaletteKind::Textures, "brick.bmp", 2},
        {"bank.MTB", PaletteKind::Textures, "bank.MTB", 2},
        {"chair.v3i.part", PaletteKind::Parts, "chair.v3i", 1},
        {"setup.exe", 0, "", 1},
        {"pack.lzh", 0, "", 1},
        {".v3i", 0, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString saved;
        EXPECT_EQ(DownloadKindOfName(S(c.name), &saved), c.kind);
        // For kind 0 neither the saved name nor the button is checked, so the button value in
        // those rows has no effect.
        if (c.kind != 0) {
            EXPECT_EQ(saved, S(c.saved));
            EXPECT_EQ(KindButtonOfSavedFile(saved), c.button);
        }
    }
    EXPECT_EQ(UserKindCaption(PaletteKind::Parts), S("ユーザーパーツ"));
    EXPECT_EQ(UserKindCaption(PaletteKind::Textures), S("ユーザーテクスチャ"));
    EXPECT_EQ(UserKindCaption(PaletteKind::Colours), S("ユーザー色"));
}

class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + S("/");
        // Only shell and tab are made here. A test that finds a file under data also shows that
        // its folders were created on the way.
        QDir().mkpath(root + S("shell"));
        QDir().mkpath(root + S("tab"));
        form.setDataFolder(root + S("data"));
        SetAutoDownload(1); // the window's question is tested with the archives
    }
    // The file closes when f goes out of scope, so the bytes are on disk before the path is used.
    // Returning the path lets a call stand as an argument of Execute.
    QString write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A file that can't be opened reads as empty, so comparing with non-empty bytes also fails
    // when the file is missing.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString root;
    // Must stay declared before form, which is constructed with a reference to it and destroyed
    // first.
    ScriptedMessages messages;
    DownLoadForm form{messages};
};

TEST_F(Download, AFileOfThePalettesKindGoesToTheFolderGivenAnotherToItsUserFolder)
{
    const QString part = write(root + S("shell/chair.v3i"), "part");
    const QString texture = write(root + S("shell/wood.bmp"), "picture");
    DownloadOutcome out = form.Execute(part, PaletteKind::Parts, S("ユーザーパーツ"), root + S("tab"), false);
    EXPECT_TRUE(out.success);
    EXPECT_EQ(out.savedPath, root + S("tab/chair.v3i"));
    out = form.Execute(texture, PaletteKind::Parts, S("ユーザーパーツ"), root + S("tab"), false);
    EXPECT_TRUE(out.success);
    // wood.bmp is a texture while the palette shows parts, so the tab folder passed in is not
    // used.
    EXPECT_EQ(out.savedPath, root + S("data/TEXTURE/99MYTX/wood.bmp"));
    EXPECT_EQ(read(out.savedPath), QByteArray("picture"));
    // The saved file itself again: nothing to copy, nothing asked.
    out = form.Execute(root + S("tab/chair.v3i"), PaletteKind::Parts, S("ユーザーパーツ"), root + S("tab"), false);
    EXPECT_TRUE(out.success);
    EXPECT_TRUE(messages.texts.isEmpty());
    // An archive or a program is never taken.
    out = form.Execute(write(root + S("shell/setup.exe"), "MZ"), PaletteKind::Parts, S("x"), root + S("tab"), false);
    EXPECT_FALSE(out.success);
    EXPECT_FALSE(QFile::exists(root + S("tab/setup.exe")));
}

TEST_F(Download, AnAddressIsFetchedIntoTheUserFolderOfItsKindAndAFailedFetchLeavesNothing)
{
    const QString part = write(root + S("shell/chair.v3i"), "part");
    // A file address needs no network. The query must not reach the saved name, and as the file is
    // a part while the palette shows textures, it goes to the parts folder under data.
    DownloadOutcome out = form.Execute(QUrl::fromLocalFile(part).toString() + S("?id=3"), PaletteKind::Textures,
                                       S("ユーザーテクスチャ"), root + S("tab"), true);
    EXPECT_TRUE(out.success) << messages.texts.join(S("|")).toStdString();
    EXPECT_EQ(out.savedPath, root + S("data/PARTS/99MYPRTS/chair.v3i"));
    EXPECT_EQ(read(out.savedPath), QByteArray("part"));

    out = form.Execute(QUrl::fromLocalFile(root + S("shell/gone.v3i")).toString(), PaletteKind::Parts, S("x"),
                       root + S("tab"), true);
    EXPECT_FALSE(out.success);
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_TRUE(messages.texts.last().startsWith(DownLoadForm::failedText()));
    // Covers both fetches: the first belonged under data, the second must leave no partial file.
    EXPECT_TRUE(QDir(root + S("tab")).entryList(QDir::Files).isEmpty());
}

// A server that takes the request and never answers does not hold the
// program: the fetch gives up after its time-out, says so and saves nothing.
TEST_F(Download, ASilentServerIsGivenUpAfterTheTimeOut)
{
    QTcpServer server;
    // With no port given, the system picks a free one, which serverPort() reports below.
    // Connections succeed but nothing is ever written back, so the wait is for the reply.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    form.setTimeout(300);
    const DownloadOutcome out = form.Execute(S("http://127.0.0.1:%1/chair.v3i").arg(server.serverPort()),
                                             PaletteKind::Parts, S("x"), root + S("tab"), true);
    EXPECT_FALSE(out.success);
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_TRUE(messages.texts.last().contains(S("応答がないため中止しました")));
    EXPECT_TRUE(QDir(root + S("tab")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(root + S("data/PARTS/99MYPRTS/chair.v3i")));
}

TEST_F(Download, ANameAlreadyTakenIsReplacedOnlyWhenTheUserSaysSo)
{
    write(root + S("tab/chair.v3i"), "mine");
    const QString part = write(root + S("shell/chair.v3i"), "theirs");
    struct Case {
        Answer answer;
        bool success;
        const char *saved;
        const char *kept; // what chair.v3i holds afterwards
    };
    // The order matters: Yes overwrites chair.v3i, so it comes last, while the two rows before it
    // still expect "mine".
    const Case cases[] = {
        {Answer::Cancel, false, "", "mine"},
        {Answer::No, true, "tab/chair_00.v3i", "mine"},
        {Answer::Yes, true, "tab/chair.v3i", "theirs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Assigning replaces the whole queue, so no answer is carried over from the row before.
        messages.answers = {c.answer};
        const DownloadOutcome out = form.Execute(part, PaletteKind::Parts, S("x"), root + S("tab"), false);
        ASSERT_FALSE(messages.texts.isEmpty());
        EXPECT_EQ(messages.texts.last(), DownLoadForm::replaceQuestion(S("chair.v3i")));
        EXPECT_EQ(out.success, c.success);
        if (c.success) {
            EXPECT_EQ(out.savedPath, root + S(c.saved));
        }
        EXPECT_EQ(read(root + S("tab/chair.v3i")), QByteArray(c.kept));
    }
    // No stray temporary or partial files beside the two.
    EXPECT_EQ(QDir(root + S("tab")).entryList(QDir::Files).size(), 2);
}

TEST_F(Download, AFailingCopyLeavesNothingAndSaysSo)
{
    const QString part = write(root + S("shell/chair.v3i"), "part");
    // Stands in for a disk that fills up midway: half the bytes are written to the target before
    // the failure is reported. The local QFile is closed on return, so the form can delete the
    // remains.
    form.transfer().setByteCopier([](const QString &, const QString &to, QString *reason) {
        QFile half(to);
        if (half.open(QIODevice::WriteOnly))
            half.write("pa");
        *reason = S("ディスクがいっぱいです。");
        return false;
    });
    const DownloadOutcome out = form.Execute(part, PaletteKind::Parts, S("x"), root + S("tab"), false);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(QDir(root + S("tab")).entryList(QDir::Files).isEmpty());
    ASSERT_FALSE(messages.texts.isEmpty());
    // The reason set by the copier has to reach the user's message.
    EXPECT_TRUE(messages.texts.last().contains(S("ディスクがいっぱいです。")));
}

} // namespace
