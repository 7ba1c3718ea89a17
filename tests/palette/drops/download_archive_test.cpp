// Downloads beyond a single copy: the fetch's states against a local server
// (a size announced or not, a connection that drops, a 404), the window's
// question before a fetch and the setting that skips it, LHA archives
// read flat and refused when a member would land outside the unpack folder,
// hostile names of addresses, and archives filed into the user folders.

#include "core/basics/file_error_text.h"
#include "core/dialogs/long_work.h"
#include "library/lha_archive.h"
#include "palette/download_archive.h"
#include "palette/download_service.h"
#include "palette/download_transfer.h"
#include "palette/download_window.h"
#include "panes/drop_payload.h"

#include "core/basics/message_presenter.h"
#include "auto_download.h"
#include "lha_stored_archive.h"
#include "local_http_server.h"
#include "real_box_answer.h"
#include "utf8_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QUrl>
#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <deque>
#include <functional>

namespace {

using namespace sora;
using soratest::LocalHttpServer;
using soratest::StoredLhaArchive;
using State = DownloadTransfer::State;

QByteArray Bytes(const std::string &s) { return QByteArray(s.data(), qsizetype(s.size())); }

LhaArchive ReadBytes(const std::string &s)
{
    return ReadLhaArchive(reinterpret_cast<const std::uint8_t *>(s.data()), s.size());
}

QByteArray Pattern(int size)
{
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char('a' + (i * 7) % 26);
    return out;
}

// ---------------------------------------------------------------- the fetch

TEST(DownloadTransferStates, AgainstALocalServer)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    const QByteArray body = Pattern(20480);
    server.route(S("sized.v3i"), LocalHttpServer::Kind::Sized, body);
    server.route(S("chunked.v3i"), LocalHttpServer::Kind::Chunked, body);
    server.route(S("dropped.v3i"), LocalHttpServer::Kind::DroppedSized, body);
    server.route(S("dropped-chunks.v3i"), LocalHttpServer::Kind::DroppedChunked, body);
    struct Case {
        const char *path;
        State end;
        qint64 total; // announced
        const char *failure;
    };
    const Case cases[] = {
        {"sized.v3i", State::Completed, 20480, ""},
        {"chunked.v3i", State::Completed, -1, ""},
        {"dropped.v3i", State::Failed, 20480, ""},
        {"dropped-chunks.v3i", State::Failed, -1, ""},
        {"missing.v3i", State::Failed, 9, "ErrorCode: 404 : Not Found"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString target = dir.path() + S("/item.v3i");
        QFile::remove(target);
        DownloadTransfer transfer;
        QSignalSpy states(&transfer, &DownloadTransfer::stateChanged);
        // While bytes arrive the folder shows nothing: a kill now leaves nothing either.
        QStringList seenWhileRunning;
        QObject::connect(&transfer, &DownloadTransfer::progressed, [&] {
            seenWhileRunning << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        });
        transfer.start(QUrl(server.url(S(c.path))), dir.path());
        ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.finished(); }, 20000));
        // Until it is kept, the fetched file has no name in its folder.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(seenWhileRunning.isEmpty()) << seenWhileRunning.join(S(" ")).toStdString();
        EXPECT_EQ(transfer.state(), c.end) << transfer.failure().toStdString();
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(states.first().first().value<State>(), State::Preparing);
        if (c.end == State::Completed) {
            EXPECT_EQ(states.at(states.size() - 2).first().value<State>(), State::Running);
            EXPECT_EQ(transfer.received(), body.size());
            EXPECT_EQ(transfer.total(), c.total);
            QString reason;
            ASSERT_TRUE(transfer.keepAs(target, &reason)) << reason.toStdString();
            QFile saved(target);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), body);
        } else {
            // Nothing half-written is left under the name, nor beside it.
            EXPECT_FALSE(QFile::exists(target));
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            EXPECT_FALSE(transfer.failure().isEmpty());
            if (*c.failure) {
                EXPECT_EQ(transfer.failure(), S(c.failure));
            }
        }
    }
}

TEST(DownloadTransferStates, CancelledLeavesNothingAndTheWindowShowsTheStates)
{
    QTcpServer silent; // takes the request and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    DownloadTransfer transfer;
    DownloadWindow window(transfer, PaletteKind::Textures, S("ユーザーテクスチャ"), S("http://x/wood floor.bmp"),
                          dir.path(), true);
    EXPECT_FALSE(window.OKCmd()->isEnabled());
    EXPECT_TRUE(window.AutoDownloadCheck()->isChecked());
    EXPECT_EQ(window.findChild<QLabel *>(S("FileTypeLabel"))->text(), S("テクスチャパレット－"));
    const QLabel *note = window.findChild<QLabel *>(S("Label1"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), S("現在メイン画面で選択中のパレットに保存されます。保存先を変更する場合は、いったんｷｬﾝｾﾙを押して"
                              "メイン画面でパレットを選択し直して下さい。"));
    transfer.start(QUrl(S("http://127.0.0.1:%1/a.bmp").arg(silent.serverPort())), dir.path());
    EXPECT_EQ(window.MessageLabel()->text(), DownloadWindow::preparingText());
    window.CancelCmd()->click();
    EXPECT_EQ(transfer.state(), State::Cancelled);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(DownloadWindow::byteText(1024, 20480), S("1024 / 20480 Byte 完了 (5%)"));
    EXPECT_EQ(DownloadWindow::byteText(1024, -1), S("1024 Byte 完了"));
}

// ---------------------------------------------------------------- archives

TEST(LhaArchiveReading, MembersAreReadFlatFromPlainAndSelfExtractingArchives)
{
    const std::string plain = StoredLhaArchive({{"oak.bmp", "OAK"}, {"tex\\ash.bmp", "ASH"}});
    const std::string levelTwo = StoredLhaArchive({{"oak.bmp", "OAK"}, {"ash.bmp", "ASH"}}, 2);
    const std::string program = std::string("MZ\x90\0\x03", 5) + std::string(700, '\x90') + plain;
    for (const std::string *bytes : {&plain, &levelTwo, &program}) {
        const LhaArchive read = ReadBytes(*bytes);
        ASSERT_EQ(read.result, LhaArchive::Result::Read);
        ASSERT_EQ(read.members.size(), 2u);
        EXPECT_EQ(read.members[0].name, "oak.bmp");
        EXPECT_EQ(read.members[0].data, "OAK");
        EXPECT_EQ(read.members[1].name, "ash.bmp"); // the folder is dropped
        EXPECT_EQ(read.members[1].data, "ASH");
    }
    EXPECT_EQ(FindLhaHeader(reinterpret_cast<const std::uint8_t *>(program.data()), program.size()), 705u);
}

TEST(LhaArchiveReading, HostileOrDamagedArchivesGiveNothing)
{
    struct Case {
        const char *what;
        std::string bytes;
        LhaArchive::Result result;
    };
    std::string badCrc = StoredLhaArchive({{"oak.bmp", "OAK"}});
    badCrc[badCrc.size() - 3] = 'X'; // the data changed under its CRC
    const std::string whole = StoredLhaArchive({{"oak.bmp", std::string(100, 'o')}});
    const Case cases[] = {
        {"climbs out", StoredLhaArchive({{"oak.bmp", "x"}, {"../../x.bmp", "x"}}), LhaArchive::Result::UnsafeName},
        {"climbs out, level 2", StoredLhaArchive({{"a/../../x.bmp", "x"}}, 2), LhaArchive::Result::UnsafeName},
        {"climbs out with backslashes", StoredLhaArchive({{"..\\..\\x.bmp", "x"}}), LhaArchive::Result::UnsafeName},
        {"a NUL in the name", StoredLhaArchive({{std::string("a.bmp\0/../x", 11), "x"}}),
         LhaArchive::Result::UnsafeName},
        {"a NUL in the name, level 2", StoredLhaArchive({{std::string("a.bmp\0x", 7), "x"}}, 2),
         LhaArchive::Result::UnsafeName},
        {"just dots", StoredLhaArchive({{"..", "x"}}), LhaArchive::Result::UnsafeName},
        {"a line feed in the name", StoredLhaArchive({{"a\nb.bmp", "x"}}), LhaArchive::Result::UnsafeName},
        {"a tab in the name, level 2", StoredLhaArchive({{"a\tb.bmp", "x"}}, 2), LhaArchive::Result::UnsafeName},
        {"DEL in the name", StoredLhaArchive({{"a\x7F.bmp", "x"}}, 2), LhaArchive::Result::UnsafeName},
        {"a C1 control in the name", StoredLhaArchive({{"a\xC2\x85.bmp", "x"}}, {2, 'U', 65001}),
         LhaArchive::Result::UnsafeName},
        {"a wrong CRC", badCrc, LhaArchive::Result::Damaged},
        {"cut short", whole.substr(0, whole.size() - 40), LhaArchive::Result::Damaged},
        {"no archive", std::string("MZ just a program"), LhaArchive::Result::NoArchive},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LhaArchive read = ReadBytes(c.bytes);
        EXPECT_EQ(read.result, c.result);
        EXPECT_TRUE(read.members.empty());
    }
    // The cap on what one archive may unpack to.
    const LhaArchive capped =
        ReadLhaArchive(reinterpret_cast<const std::uint8_t *>(whole.data()), whole.size(), 50);
    EXPECT_EQ(capped.result, LhaArchive::Result::TooLarge);
}

// Japanese names as archivers write them. In Shift_JIS (code page 932) the
// byte 0x5C, "\" on its own, is also the second byte of "ソ" (83 5C) and
// "表" (95 5C): a name is decoded by its header before it is split.
const std::string kSofaSjis = "\x83\x5C\x83\x74\x83\x40.bmp"; // ソファ.bmp
const std::string kFaSjis = "\x83\x74\x83\x40.bmp";           // ファ.bmp
const std::string kHyouSjis = "\x95\x5C.bmp";                 // 表.bmp
const std::string kTextureSjis = "\x83\x65\x83\x4E\x83\x58\x83\x60\x83\x83"; // テクスチャ

/// `lhasa t` on `bytes`: the number of members it tested sound.
int TestedByLhasa(const std::string &bytes)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(S("a.lzh")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return -1;
    file.close();
    const QString lhasa = QStandardPaths::findExecutable(S("lhasa"));
    if (lhasa.isEmpty()) {
        ADD_FAILURE() << "the lhasa command (Debian package lhasa) is not installed";
        return -1;
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(lhasa, {S("t"), file.fileName()});
    if (!run.waitForFinished(60000))
        return -1;
    const QByteArray out = run.readAll();
    return out.contains("rror") ? -1 : int(out.count("Tested"));
}

TEST(LhaArchiveReading, JapaneseNamesAreDecodedByTheHeaderBeforeTheyAreSplit)
{
    using soratest::StoredHeaders;
    using soratest::StoredMember;
    const std::string sofaUtf8 = "ソファ.bmp", faUtf8 = "ファ.bmp", hyouUtf8 = "表.bmp";
    struct Case {
        const char *what;
        std::vector<StoredMember> members;
        StoredHeaders headers;
    };
    const std::vector<StoredMember> sjis = {{kSofaSjis, "SOFA"}, {kFaSjis, "FA"}, {kHyouSjis, "HYOU"}};
    const std::vector<StoredMember> utf8 = {{sofaUtf8, "SOFA"}, {faUtf8, "FA"}, {hyouUtf8, "HYOU"}};
    const std::vector<StoredMember> inFolders = {{kTextureSjis + "\\" + kSofaSjis, "SOFA"},
                                                 {"\x89\xC6\x8B\xEF\\" + kFaSjis, "FA"}, // 家具\ファ.bmp
                                                 {kHyouSjis, "HYOU"}};
    const std::vector<StoredMember> folderHeaders = {{kSofaSjis, "SOFA", kTextureSjis + "\xFF" + kHyouSjis + "\xFF"},
                                                     {kFaSjis, "FA", kHyouSjis},
                                                     {kHyouSjis, "HYOU", {}}};
    const Case cases[] = {
        {"level 0", sjis, {0}},
        {"level 0, folders in the name", inFolders, {0}},
        {"level 1 from MS-DOS", sjis, {1, 'M'}},
        {"level 1 from Unix", sjis, {1, 'U'}},
        {"level 1 that says UTF-8", utf8, {1, 'U', 65001}},
        {"level 1 with folder headers", folderHeaders, {1, 'M'}},
        {"level 2 from MS-DOS", sjis, {2, 'M'}},
        {"level 2 from Windows 95", sjis, {2, 'w'}},
        {"level 2 from Windows NT", sjis, {2, 'W'}},
        {"level 2 from Windows with folder headers", folderHeaders, {2, 'W'}},
        {"level 2 that says UTF-8", utf8, {2, 'U', 65001}},
        {"level 2 that says Shift_JIS", sjis, {2, 'U', 932}},
        {"level 2 from Unix in UTF-8", utf8, {2, 'U'}},
        {"level 2 from Unix in Shift_JIS", sjis, {2, 'U'}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = soratest::StoredLhaArchive(c.members, c.headers);
        EXPECT_EQ(TestedByLhasa(bytes), 3); // a sound archive to another reader
        const LhaArchive read = ReadBytes(bytes);
        ASSERT_EQ(read.result, LhaArchive::Result::Read);
        ASSERT_EQ(read.members.size(), 3u);
        EXPECT_EQ(read.members[0].name, sofaUtf8);
        EXPECT_EQ(read.members[0].data, "SOFA");
        EXPECT_EQ(read.members[1].name, faUtf8);
        EXPECT_EQ(read.members[1].data, "FA");
        EXPECT_EQ(read.members[2].name, hyouUtf8);
        EXPECT_EQ(read.members[2].data, "HYOU");
    }
}

/// `utf8` in Microsoft's Shift_JIS (code page 932), as Windows archivers store names.
std::string ShiftJisBytes(const std::string &utf8)
{
    iconv_t convert = iconv_open("CP932", "UTF-8");
    std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
    char *from = in.data(), *to = out.data();
    std::size_t fromLeft = in.size(), toLeft = out.size();
    const std::size_t done = iconv(convert, &from, &fromLeft, &to, &toLeft);
    iconv_close(convert);
    EXPECT_NE(done, std::size_t(-1));
    out.resize(out.size() - toLeft);
    return out;
}

// A name's bytes decide between the two readings where the header does
// not: UTF-8 where the header says Unix, or where the bytes are plainly
// UTF-8; Shift_JIS names keep their reading at every level.
TEST(LhaArchiveReading, NamesInUtf8AreReadSoAndShiftJisNamesKeepTheirs)
{
    using soratest::StoredHeaders;
    const std::vector<std::string> japanese = {"木目.bmp", "椅子.v3i", "テクスチャ.bmp", "ソファ.bmp", "表.bmp",
                                               "十.bmp",   "能.bmp",   "予定表.bmp"};
    struct Case {
        const char *what;
        StoredHeaders headers;
        bool utf8; // the names stored in UTF-8, else in Shift_JIS
    };
    const Case cases[] = {
        {"level 0 in UTF-8", {0}, true},
        {"level 1 from MS-DOS in UTF-8", {1, 'M'}, true},
        {"level 1 from Unix in UTF-8", {1, 'U'}, true},
        {"level 2 from Windows in UTF-8", {2, 'W'}, true},
        {"level 2 from Unix in UTF-8", {2, 'U'}, true},
        {"level 0 in Shift_JIS", {0}, false},
        {"level 1 from MS-DOS in Shift_JIS", {1, 'M'}, false},
        {"level 1 from Unix in Shift_JIS", {1, 'U'}, false},
        {"level 2 from Windows in Shift_JIS", {2, 'W'}, false},
        {"level 2 from Unix in Shift_JIS", {2, 'U'}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<soratest::StoredMember> members;
        for (const std::string &name : japanese)
            members.push_back({c.utf8 ? name : ShiftJisBytes(name), name});
        const LhaArchive read = ReadBytes(soratest::StoredLhaArchive(members, c.headers));
        ASSERT_EQ(read.result, LhaArchive::Result::Read);
        ASSERT_EQ(read.members.size(), japanese.size());
        for (std::size_t i = 0; i < japanese.size(); ++i)
            EXPECT_EQ(read.members[i].name, japanese[i]);
    }
}

TEST(LhaArchiveReading, AJapaneseNameThatClimbsOutIsRefusedAndShownDecoded)
{
    const LhaArchive level0 = ReadBytes(StoredLhaArchive({{"..\\" + kHyouSjis, "x"}}));
    EXPECT_EQ(level0.result, LhaArchive::Result::UnsafeName);
    EXPECT_EQ(level0.refusedName, "../表.bmp");
    const LhaArchive level2 = ReadBytes(soratest::StoredLhaArchive({{kSofaSjis, "x", "..\xFF"}}, {2, 'M'}));
    EXPECT_EQ(level2.result, LhaArchive::Result::UnsafeName);
    EXPECT_EQ(level2.refusedName, "../ソファ.bmp");
    // A name that is no text of its encoding still reads as something to show.
    const LhaArchive broken = ReadBytes(StoredLhaArchive({{"\x83", "x"}, {"..", "x"}}));
    EXPECT_EQ(broken.result, LhaArchive::Result::UnsafeName);
}

// ---------------------------------------------------------------- filing

class RecordingMessages : public MessagePresenter {
public:
    Answer show(const QString &, const QString &text, Icon, Buttons buttons) override
    {
        texts << text;
        if (buttons == Buttons::Ok || answers.empty())
            return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList texts;
    std::deque<Answer> answers;
};

class ArchiveDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + S("/");
        QDir().mkpath(root + S("shell"));
        QDir().mkpath(root + S("tab"));
        form.setDataFolder(root + S("data"));
        ASSERT_TRUE(server.listen());
        SetAutoDownload(1);
    }
    QString write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// Every file below the test folder but the sources in "shell".
    QStringList written() const
    {
        QStringList out;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(root.size());
            if (!path.startsWith(S("shell/")))
                out << path;
        }
        out.sort();
        return out;
    }
    QTemporaryDir dir;
    QString root;
    RecordingMessages messages;
    DownLoadForm form{messages};
    LocalHttpServer server;
};

TEST_F(ArchiveDownload, AnArchiveOfThreeTexturesIsUnpackedIntoTheUserTextures)
{
    const std::string archive = StoredLhaArchive(
        {{"oak.bmp", "OAK"}, {"tex\\ash.bmp", "ASH"}, {"readme.txt", "hello"}, {"elm.bmp", "ELM"}});
    server.route(S("woods.lzh"), LocalHttpServer::Kind::Chunked, Bytes(archive));
    write(root + S("shell/woods.lzh"), Bytes(archive));
    // Fetched, and copied from a local file: the same three files each time.
    for (const QString &source : {server.url(S("woods.lzh")), root + S("shell/woods.lzh")}) {
        SCOPED_TRACE(source.toStdString());
        QDir(root + S("data")).removeRecursively();
        messages.texts.clear();
        const DownloadOutcome out = form.Execute(source, PaletteKind::Textures, S("ユーザーテクスチャ"), {}, true);
        ASSERT_TRUE(out.success) << messages.texts.join(S("|")).toStdString();
        EXPECT_EQ(out.fileCount, 3);
        EXPECT_EQ(out.savedPath, root + S("data/TEXTURE/99MYTX/elm.bmp"));
        EXPECT_EQ(written(), QStringList({S("data/TEXTURE/99MYTX/ash.bmp"), S("data/TEXTURE/99MYTX/elm.bmp"),
                                          S("data/TEXTURE/99MYTX/oak.bmp")}));
        EXPECT_EQ(read(root + S("data/TEXTURE/99MYTX/ash.bmp")), QByteArray("ASH"));
        EXPECT_EQ(messages.texts, QStringList{DownLoadForm::multiDataNote()});
    }
}

TEST_F(ArchiveDownload, JapaneseNamesLandUnderTheirOwnNamesInUtf8)
{
    write(root + S("shell/家具.lzh"),
          Bytes(StoredLhaArchive({{kSofaSjis, "SOFA"}, {kFaSjis, "FA"}, {kHyouSjis, "HYOU"}, {"\x88\xD6\x8E\x71.v3i", "CHAIR"}})));
    const DownloadOutcome out = form.Execute(root + S("shell/家具.lzh"), PaletteKind::Textures, S("x"), {}, false);
    ASSERT_TRUE(out.success) << messages.texts.join(S("|")).toStdString();
    EXPECT_EQ(out.fileCount, 4);
    EXPECT_EQ(written(), QStringList({S("data/PARTS/99MYPRTS/椅子.v3i"), S("data/TEXTURE/99MYTX/ソファ.bmp"),
                                      S("data/TEXTURE/99MYTX/ファ.bmp"), S("data/TEXTURE/99MYTX/表.bmp")}));
    EXPECT_EQ(read(root + S("data/TEXTURE/99MYTX/ソファ.bmp")), QByteArray("SOFA"));
    EXPECT_EQ(read(root + S("data/TEXTURE/99MYTX/表.bmp")), QByteArray("HYOU"));
}

TEST_F(ArchiveDownload, UnpackingStoppedByTheUserLeavesNothing)
{
    std::vector<soratest::StoredMember> many;
    for (int i = 0; i < 50; ++i)
        many.push_back({"tex" + std::to_string(i) + ".bmp", std::string(100, char('a' + i % 26))});
    const QString archive = write(root + S("shell/many.lzh"), Bytes(StoredLhaArchive(many)));
    QDir().mkpath(root + S("unpack"));
    WorkProgress progress;
    progress.requestStop(); // as 中止 does while the archive is read
    const UnpackedArchive out = UnpackLhaArchive(archive, root + S("unpack"), &progress);
    EXPECT_FALSE(out.unpacked);
    EXPECT_TRUE(out.stopped);
    EXPECT_TRUE(out.reason.isEmpty()) << "a stop is no failure";
    EXPECT_TRUE(QDir(root + S("unpack")).entryList(QDir::Files).isEmpty());
}

TEST_F(ArchiveDownload, AMemberNameTooLongForTheDiskIsSaidInJapanese)
{
    // 85 times "ソ": 170 bytes in Shift_JIS, 255 in UTF-8, too long with ".bmp".
    std::string name;
    for (int i = 0; i < 85; ++i)
        name += "\x83\x5C";
    write(root + S("shell/long.lzh"), Bytes(StoredLhaArchive({{"oak.bmp", "OAK"}, {name + ".bmp", "x"}})));
    QDir().mkpath(root + S("unpack"));
    const UnpackedArchive out = UnpackLhaArchive(root + S("shell/long.lzh"), root + S("unpack"));
    EXPECT_FALSE(out.unpacked);
    EXPECT_EQ(out.reason, FileErrorText(FileAction::Write, S("ソ").repeated(85) + S(".bmp"), ENAMETOOLONG));
    EXPECT_TRUE(QDir(root + S("unpack")).entryList(QDir::Files).isEmpty()) << "oak.bmp is taken back";
}

TEST_F(ArchiveDownload, AMemberReplacesAnItemOfTheSameNameOnlyWhenTheUserSaysSo)
{
    write(root + S("tab/oak.bmp"), "mine");
    write(root + S("shell/woods.lzh"), Bytes(StoredLhaArchive({{"oak.bmp", "theirs"}})));
    struct Case {
        MessagePresenter::Answer answer;
        bool success;
        const char *kept;
    };
    const Case cases[] = {
        {MessagePresenter::Answer::Cancel, false, "mine"},
        {MessagePresenter::Answer::Yes, true, "theirs"},
    };
    for (const Case &c : cases) {
        messages.answers = {c.answer};
        const DownloadOutcome out =
            form.Execute(root + S("shell/woods.lzh"), PaletteKind::Textures, S("x"), root + S("tab"), false);
        EXPECT_EQ(out.success, c.success);
        EXPECT_EQ(messages.texts.last(), DownLoadForm::replaceQuestion(S("oak.bmp")));
        EXPECT_EQ(read(root + S("tab/oak.bmp")), QByteArray(c.kept));
        EXPECT_EQ(written(), QStringList{S("tab/oak.bmp")});
    }
}

// The questions and failures of an archive's filing, in real boxes of a
// real window, answered with the mouse: each is asked where no long work
// lies above it, so the click takes, and the answer decides.
TEST_F(ArchiveDownload, QuestionsAndFailuresOfAnArchiveAreAnsweredByAClick)
{
    QWidget owner;
    owner.show();
    DialogMessagePresenter boxes;
    DownLoadForm real(boxes, &owner);
    real.setDataFolder(root + S("data"));
    write(root + S("shell/woods.lzh"), Bytes(StoredLhaArchive({{"oak.bmp", "theirs"}, {"elm.bmp", "ELM"}})));
    write(root + S("shell/chair.lzh"), Bytes(StoredLhaArchive({{"chair.v3i", "CHAIR"}})));
    struct Case {
        const char *what;
        const char *archive;
        QMessageBox::StandardButton button;
        bool success;
        QString asked;
        QStringList written; // besides the two items already there
        const char *oak;
    };
    const QString question = DownLoadForm::replaceQuestion(S("oak.bmp"));
    const Case cases[] = {
        {"はい replaces", "woods.lzh", QMessageBox::Yes, true, question, {S("tab/elm.bmp")}, "theirs"},
        {"いいえ keeps both", "woods.lzh", QMessageBox::No, true, question, {S("tab/elm.bmp"), S("tab/oak_00.bmp")}, "mine"},
        {"キャンセル files nothing", "woods.lzh", QMessageBox::Cancel, false, question, {}, "mine"},
        {"a read-only folder", "chair.lzh", QMessageBox::Ok, false, DownLoadForm::readOnlyMessage(), {}, "mine"},
    };
    real.transfer().setReadOnlyTest([](const QString &path) { return path.contains(S("PARTS")); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root + S("tab")).removeRecursively();
        QDir().mkpath(root + S("tab"));
        write(root + S("tab/oak.bmp"), "mine");
        soratest::RealBoxAnswer answer(c.button);
        const DownloadOutcome out =
            real.Execute(root + S("shell/") + S(c.archive), PaletteKind::Textures, S("x"), root + S("tab"), false);
        EXPECT_EQ(out.success, c.success);
        EXPECT_EQ(answer.texts, QStringList{c.asked});
        EXPECT_EQ(answer.longWorkAround, 0) << "asked from inside a long work";
        EXPECT_EQ(answer.unanswerable, 0) << "the box took no click";
        QStringList expected = c.written;
        expected << S("tab/oak.bmp");
        expected.sort();
        EXPECT_EQ(written(), expected);
        EXPECT_EQ(read(root + S("tab/oak.bmp")), QByteArray(c.oak));
    }
}

// An item beyond the size limit is refused, with the limit in the message,
// whether the server announces its size or not, fetched or copied, a single
// file or an archive; nothing of it stays anywhere.
TEST_F(ArchiveDownload, AnItemBeyondTheLimitIsRefusedAndLeavesNothing)
{
    form.setSizeLimit(10000);
    const QByteArray big = Pattern(20480);
    server.route(S("big.bmp"), LocalHttpServer::Kind::Sized, big);
    server.route(S("endless.bmp"), LocalHttpServer::Kind::Chunked, big);
    server.route(S("big.lzh"), LocalHttpServer::Kind::Sized,
                 Bytes(StoredLhaArchive({{"oak.bmp", std::string(big.constData(), std::size_t(big.size()))}})));
    server.route(S("small.bmp"), LocalHttpServer::Kind::Chunked, Pattern(9000));
    write(root + S("shell/big.bmp"), big);
    const QString refusal = S("ダウンロードに失敗しました\nライブラリのデータとしては大きすぎるため、取り込みません。\n"
                              "取り込めるのは 10000 Byte までです。");
    for (const QString &source : {server.url(S("big.bmp")), server.url(S("endless.bmp")), server.url(S("big.lzh")),
                                  root + S("shell/big.bmp")}) {
        SCOPED_TRACE(source.toStdString());
        messages.texts.clear();
        const DownloadOutcome out = form.Execute(source, PaletteKind::Textures, S("x"), root + S("tab"), false);
        EXPECT_FALSE(out.success);
        EXPECT_EQ(messages.texts, QStringList{refusal});
        EXPECT_TRUE(written().isEmpty()) << written().join(S(" ")).toStdString();
    }
    // Within the limit, without a length: taken whole.
    const DownloadOutcome small =
        form.Execute(server.url(S("small.bmp")), PaletteKind::Textures, S("x"), root + S("tab"), false);
    ASSERT_TRUE(small.success) << messages.texts.join(S("|")).toStdString();
    EXPECT_EQ(read(root + S("tab/small.bmp")), Pattern(9000));
    EXPECT_EQ(written(), QStringList{S("tab/small.bmp")});
    EXPECT_EQ(DownloadTransfer::tooLargeText(DownloadTransfer::defaultLimit()),
              S("ライブラリのデータとしては大きすぎるため、取り込みません。\n取り込めるのは 256 MB までです。"));
}

// Two members of one name, stored twice or in two folders made flat: both
// are filed, the second under a numbered name, and the user is told.
TEST_F(ArchiveDownload, MembersOfOneNameAreAllFiledAndTheUserIsTold)
{
    struct Case {
        const char *what;
        std::string archive;
    };
    const Case cases[] = {
        {"the name twice", StoredLhaArchive({{"a.bmp", "ONE"}, {"a.bmp", "TWO"}})},
        {"two folders", StoredLhaArchive({{"x\\a.bmp", "ONE"}, {"y\\a.bmp", "TWO"}})},
        {"two folders, level 2", soratest::StoredLhaArchive({{"a.bmp", "ONE", "x"}, {"a.bmp", "TWO", "y"}}, {2, 'U'})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root + S("data")).removeRecursively();
        messages.texts.clear();
        write(root + S("shell/twice.lzh"), Bytes(c.archive));
        const DownloadOutcome out = form.Execute(root + S("shell/twice.lzh"), PaletteKind::Textures, S("x"), {}, false);
        ASSERT_TRUE(out.success) << messages.texts.join(S("|")).toStdString();
        EXPECT_EQ(out.fileCount, 2);
        EXPECT_EQ(written(), QStringList({S("data/TEXTURE/99MYTX/a.bmp"), S("data/TEXTURE/99MYTX/a_00.bmp")}));
        EXPECT_EQ(read(root + S("data/TEXTURE/99MYTX/a.bmp")), QByteArray("ONE"));
        EXPECT_EQ(read(root + S("data/TEXTURE/99MYTX/a_00.bmp")), QByteArray("TWO"));
        EXPECT_EQ(messages.texts,
                  QStringList{S("圧縮ファイルに同じ名前のファイルが複数あったため、次の名前で取り込みました。\n「a.bmp」→「a_00.bmp」")});
    }
}

// Hostile names, of an address or inside an archive: refused with the
// failure text, and nothing is written anywhere.
TEST_F(ArchiveDownload, HostileNamesAreRefusedAndNothingIsWritten)
{
    server.route(S("evil.lzh"), LocalHttpServer::Kind::Sized,
                 Bytes(StoredLhaArchive({{"oak.bmp", "x"}, {"../../x.bmp", "x"}})));
    server.route(S("nul.lzh"), LocalHttpServer::Kind::Sized,
                 Bytes(StoredLhaArchive({{std::string("oak.bmp\0/../../x", 16), "x"}})));
    server.route(S("broken.lzh"), LocalHttpServer::Kind::Sized, "not an archive at all");
    server.route(S("lines.lzh"), LocalHttpServer::Kind::Sized, Bytes(StoredLhaArchive({{"oak\n.bmp", "x"}})));
    server.route(S("nothing.lzh"), LocalHttpServer::Kind::Sized, Bytes(StoredLhaArchive({{"notes.txt", "x"}})));
    const QString names[] = {
        S("..%2F..%2Fx.v3i"), S("..%2f..%2fdata%2FPARTS%2F99MYPRTS%2Fx.v3i"), S("a%5C..%5Cx.v3i"),
        S("x%00.v3i"),         S("%2E%2E"),                               S("evil.lzh"),
        S("nul.lzh"),          S("broken.lzh"),                           S("nothing.lzh"),
        S("lines.lzh"),        S("a%0Ab.v3i"),                            S("tab%09.v3i"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        messages.texts.clear();
        const DownloadOutcome out =
            form.Execute(server.url(name), PaletteKind::Parts, S("ユーザーパーツ"), root + S("tab"), true);
        EXPECT_FALSE(out.success);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts.last().startsWith(DownLoadForm::failedText())) << messages.texts.last().toStdString();
        EXPECT_TRUE(written().isEmpty()) << written().join(S(" ")).toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.path() + S("/../x.v3i")));
}

TEST_F(ArchiveDownload, ANameIsTheDecodedLastPartOfTheAddress)
{
    EXPECT_EQ(DownloadItemName(S("http://host/lib/wood%20floor.bmp")), S("wood floor.bmp"));
    EXPECT_EQ(DownloadItemName(S("http://host/get?f=chair.v3i")), S("get?f=chair.v3i"));
    EXPECT_EQ(DownloadItemName(S("/home/u/Downloads/chair.v3i")), S("chair.v3i"));
    server.route(S("wood%20floor.bmp"), LocalHttpServer::Kind::Sized, "BM");
    const DownloadOutcome out = form.Execute(server.url(S("wood%20floor.bmp")), PaletteKind::Textures, S("x"), {}, true);
    ASSERT_TRUE(out.success) << messages.texts.join(S("|")).toStdString();
    EXPECT_EQ(out.savedPath, root + S("data/TEXTURE/99MYTX/wood floor.bmp"));
}

// ---------------------------------------------------------------- the question

/// Answers the download window each time it shows, as the user would:
/// records what it shows, then `answer` presses its buttons.
class DownloadWindowAnswer : public QObject {
public:
    explicit DownloadWindowAnswer(std::function<void(DownloadWindow &)> answer) : m_answer(std::move(answer))
    {
        startTimer(5);
    }
    QStringList messages; ///< the state line when first seen, one per window
    QList<bool> okEnabled;

protected:
    void timerEvent(QTimerEvent *) override
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<DownloadWindow *>(top);
            if (!window || !window->isVisible() || m_seen.contains(window))
                continue;
            m_seen << window;
            messages << window->MessageLabel()->text();
            okEnabled << window->OKCmd()->isEnabled();
            m_answer(*window);
        }
    }

private:
    std::function<void(DownloadWindow &)> m_answer;
    QList<QPointer<DownloadWindow>> m_seen;
};

TEST_F(ArchiveDownload, TheWindowAsksFirstAndTheSettingSkipsTheQuestion)
{
    ClearAutoDownload();
    // Missing, the setting reads as asking and is written so.
    EXPECT_FALSE(DownLoadForm::ReadAutoDownload());
    EXPECT_EQ(RegistryKey(S("Environment")).readInt(S("AutoDownload")), std::optional<int>(0));
    server.route(S("chair.v3i"), LocalHttpServer::Kind::Sized, "CHAIR");
    const QString address = server.url(S("chair.v3i"));

    // ｷｬﾝｾﾙ while asking: nothing is fetched, nothing written, nothing said.
    {
        DownloadWindowAnswer cancel([](DownloadWindow &w) {
            EXPECT_FALSE(w.AutoDownloadCheck()->isChecked());
            w.CancelCmd()->click();
        });
        const DownloadOutcome out = form.Execute(address, PaletteKind::Parts, S("ユーザーパーツ"), {}, true);
        EXPECT_FALSE(out.success);
        EXPECT_EQ(cancel.messages, QStringList{DownloadWindow::askingText()});
        EXPECT_EQ(cancel.okEnabled, QList<bool>{true});
    }
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());

    // OK starts the fetch.
    {
        DownloadWindowAnswer ok([](DownloadWindow &w) { w.OKCmd()->click(); });
        const DownloadOutcome out = form.Execute(address, PaletteKind::Parts, S("ユーザーパーツ"), {}, true);
        ASSERT_TRUE(out.success) << messages.texts.join(S("|")).toStdString();
        EXPECT_EQ(ok.messages, QStringList{DownloadWindow::askingText()});
    }
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(read(root + S("data/PARTS/99MYPRTS/chair.v3i")), QByteArray("CHAIR"));

    // Ticking the box is kept at once, even when the window is then cancelled.
    {
        DownloadWindowAnswer tick([](DownloadWindow &w) {
            w.AutoDownloadCheck()->click();
            w.CancelCmd()->click();
        });
        EXPECT_FALSE(form.Execute(address, PaletteKind::Parts, S("ユーザーパーツ"), {}, true).success);
    }
    EXPECT_TRUE(DownLoadForm::ReadAutoDownload());
    EXPECT_EQ(server.requests(), 1);

    // Set, the fetch starts without the question: the window opens running, OK disabled.
    QDir(root + S("data")).removeRecursively();
    DownloadWindowAnswer watch([](DownloadWindow &w) {
        if (w.OKCmd()->isEnabled())
            w.CancelCmd()->click(); // it asked after all
    });
    const DownloadOutcome out = form.Execute(address, PaletteKind::Parts, S("ユーザーパーツ"), {}, true);
    ASSERT_TRUE(out.success) << messages.texts.join(S("|")).toStdString();
    EXPECT_EQ(server.requests(), 2);
    EXPECT_FALSE(watch.messages.contains(DownloadWindow::askingText()));
    EXPECT_FALSE(watch.okEnabled.contains(true));
}

} // namespace
