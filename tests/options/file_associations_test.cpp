// The file-association table: reading the desktop's .desktop entries and
// mimeapps.list choices from folders the test writes, the association list
// merged from the program's table and the desktop's, and the dialogs
// ファイルの関連付け and ｱﾌﾟﾘｹｰｼｮﾝの設定 over the real settings store.

#include "settings_fixture.h"

#include "../modal_dialog_answer.h"

#include "core/settings/registry_key.h"
#include "options/desktop_applications.h"
#include "options/desktop_entry.h"
#include "options/file_associations.h"
#include "options/run_apli_rel_set_form.h"
#include "options/run_env_set_form.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cctype>

namespace {

using sora::Association;

// ---------------------------------------------------------------- command lines

struct CommandCase {
    // The command as it stands after Exec= in an entry file, with both the file's own escapes and
    // the quoting still in it.
    const char *exec;
    // No value means the command is refused. That differs from an empty list, which is the
    // accepted result for an empty command.
    std::optional<QStringList> words;
};

class DesktopCommand : public testing::TestWithParam<CommandCase> {};

// No files are passed here, so a file code standing as its own word simply disappears: "evince %U"
// leaves the single word "evince".
TEST_P(DesktopCommand, SplitsAsTheDesktopEntryFormatSays)
{
    EXPECT_EQ(sora::splitDesktopCommand(QString::fromUtf8(GetParam().exec)), GetParam().words);
}

// Two layers are undone in order, first the file's escapes and then the quoting. The four
// backslashes in the back-slash row become two after the first and one after the second. In the
// same way \s turns into a blank before the words are split, so an unquoted /opt/My\sApps/viewer
// falls apart into two words.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopCommand,
    testing::Values(CommandCase{"evince %U", QStringList{"evince"}},
                    CommandCase{"/usr/bin/gimp-2.10 --new-instance %F", QStringList{"/usr/bin/gimp-2.10", "--new-instance"}},
                    CommandCase{R"("/opt/My Apps/viewer" %f)", QStringList{"/opt/My Apps/viewer"}},
                    // A blank must be quoted: "\s" only undoes the file's own escape.
                    CommandCase{R"(/opt/My\sApps/viewer %f)", QStringList{"/opt/My", "Apps/viewer"}},
                    CommandCase{R"("/opt/back\\\\slash/run")", QStringList{R"(/opt/back\slash/run)"}},
                    CommandCase{R"("/opt/a \"quoted\" name/run" --x)", QStringList{R"(/opt/a "quoted" name/run)", "--x"}},
                    CommandCase{"printf 100%% %u", QStringList{"printf", "100%"}},
                    // A file code inside a quoted word or beside other text: refused.
                    CommandCase{"viewer --file=%f", std::nullopt},
                    CommandCase{R"(sh -c "echo x %f >> log")", std::nullopt},
                    CommandCase{R"(viewer "%U")", std::nullopt},
                    CommandCase{R"(viewer "100%%" %i)", QStringList{"viewer", "100%"}},
                    CommandCase{R"("/opt/unclosed %f)", std::nullopt},
                    CommandCase{"", QStringList{}}));

struct LineCase {
    const char *name;
    const char *line;
    // The files to open, each of which must end up as exactly one word whatever characters its
    // name holds.
    QStringList files;
    std::optional<QStringList> words;
    // Whether the line had a code that took the files. It has no meaning in rows that expect a
    // refusal, because the test does not look at it there.
    bool usedFiles;
};

class CommandLineWithFiles : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineWithFiles, PutsTheFilesInForTheirCodes)
{
    // Starts as the opposite of the expected value, so a call that forgets to set the flag fails
    // instead of passing by luck.
    bool used = !GetParam().usedFiles;
    EXPECT_EQ(sora::splitCommandLine(QString::fromUtf8(GetParam().line), GetParam().files, &used), GetParam().words);
    if (GetParam().words) {
        EXPECT_EQ(used, GetParam().usedFiles);
    }
}

// File names are put in after the line has been split, as words of their own. "/h/間取り 1.pdf" stays
// one word in spite of its blank, and "/h/100%f.txt" keeps its %f because inserted text is not
// searched for codes again. With two files, %U gives two words. A shell can still be used when the
// file follows as a separate argument, as in the row ending in sh %f.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineWithFiles,
    testing::Values(
        LineCase{"launcher", "flatpak run org.x.Y %f", {"/h/間取り 1.pdf"},
                 QStringList{"flatpak", "run", "org.x.Y", "/h/間取り 1.pdf"}, true},
        LineCase{"environment", "env VAR=1 prog %U", {"/h/a.txt", "/h/b.txt"},
                 QStringList{"env", "VAR=1", "prog", "/h/a.txt", "/h/b.txt"}, true},
        LineCase{"code_inside_a_word", "viewer --file=%f", {"/h/a.txt"}, std::nullopt, false},
        LineCase{"code_inside_a_quoted_word", R"(sh -c "echo x %f >> log")", {"/h/$(touch INJ1).txt"}, std::nullopt,
                 false},
        LineCase{"quoted_code_alone", R"(viewer "%f")", {"/h/a.txt"}, std::nullopt, false},
        LineCase{"a_shell_given_the_file_as_its_own_word", R"(sh -c "echo \"\$1\"" sh %f)", {"/h/$(x).txt"},
                 QStringList{"sh", "-c", R"(echo "$1")", "sh", "/h/$(x).txt"}, true},
        LineCase{"quoted_program", R"("/opt/My Apps/viewer" --open %u)", {"/h/a.txt"},
                 QStringList{"/opt/My Apps/viewer", "--open", "/h/a.txt"}, true},
        LineCase{"a_percent_in_the_file_stays", "viewer %f", {"/h/100%f.txt"}, QStringList{"viewer", "/h/100%f.txt"},
                 true},
        LineCase{"icon_and_name_codes_dropped", "viewer %i %c %k %f", {"/h/a.txt"}, QStringList{"viewer", "/h/a.txt"},
                 true},
        LineCase{"no_file_code", "mousepad --new", {"/h/a.txt"}, QStringList{"mousepad", "--new"}, false},
        LineCase{"escaped_percent", "printf 100%% %f", {"/h/a"}, QStringList{"printf", "100%", "/h/a"}, true},
        LineCase{"unclosed_quote", R"("/opt/v %f)", {"/h/a"}, std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- entries

struct EntryCase {
    const char *name;
    const char *text;
    // No value means the text gives no usable application: a link, a hidden entry, a missing or
    // refused command, or a TryExec program that is not there.
    std::optional<sora::DesktopEntry> entry;
};

class DesktopEntryText : public testing::TestWithParam<EntryCase> {};

// The id and the language come from the caller, not from the text. With ja_JP the row that has
// only Name[ja] still takes that name, so the language part alone is enough for a match.
TEST_P(DesktopEntryText, GivesTheApplicationOrNothing)
{
    EXPECT_EQ(sora::parseDesktopEntry(QByteArray(GetParam().text), QStringLiteral("app.desktop"),
                                      QStringLiteral("ja_JP")),
              GetParam().entry);
}

// Builds the expected entry under the id app.desktop, the same one the test passes to the parser.
// `program` is the first word of the command without its quotes, while `command` is the whole line
// with the quoting kept.
sora::DesktopEntry desktopEntry(const char *name, const char *program, const char *command, QStringList types = {},
                                bool noDisplay = false, bool terminal = false)
{
    // The values go in by position, and the command comes after noDisplay here, unlike in the
    // parameter list. Swapping the two flags would still compile, as both are bool.
    return {QStringLiteral("app.desktop"), QString::fromUtf8(name), QString::fromUtf8(program), types, noDisplay,
            QString::fromUtf8(command), terminal};
}

// The strings pass through C++ escapes before the parser sees them. In the row about escapes the
// file holds a\\sb and --x\s%U; the parser turns these into a\sb and --x %U, so only the second
// gains a blank. That row also expects the bare name env to come back as /usr/bin/env, which needs
// a machine that has it there.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEntryText,
    testing::Values(
        EntryCase{"plain",
                  "[Desktop Entry]\nType=Application\nName=Viewer\nExec=/opt/viewer %f\n"
                  "MimeType=application/pdf;image/png;\n",
                  desktopEntry("Viewer", "/opt/viewer", "/opt/viewer %f", {"application/pdf", "image/png"})},
        EntryCase{"the user's language first",
                  "[Desktop Entry]\nType=Application\nName=Viewer\nName[ja]=ビューア\nName[de]=Betrachter\n"
                  "Exec=/opt/viewer\n",
                  desktopEntry("ビューア", "/opt/viewer", "/opt/viewer")},
        EntryCase{"other groups ignored",
                  "# comment\n[Desktop Entry]\nType=Application\nName=Viewer\nExec=/opt/viewer\n"
                  "[Desktop Action New]\nName=New\nExec=/opt/other\n",
                  desktopEntry("Viewer", "/opt/viewer", "/opt/viewer")},
        EntryCase{"a program with blanks", "[Desktop Entry]\nType=Application\nName=V\nExec=\"/opt/my viewer/run\" %U\n",
                  desktopEntry("V", "/opt/my viewer/run", "\"/opt/my viewer/run\" %U")},
        EntryCase{"hidden from menus but still a handler",
                  "[Desktop Entry]\nType=Application\nName=V\nNoDisplay=true\nExec=/opt/v\nMimeType=text/plain\n",
                  desktopEntry("V", "/opt/v", "/opt/v", {"text/plain"}, true)},
        EntryCase{"a launcher before the program",
                  "[Desktop Entry]\nType=Application\nName=X\nExec=flatpak run org.x.Y %f\n",
                  desktopEntry("X", "flatpak", "flatpak run org.x.Y %f")},
        EntryCase{"the file's escapes undone, the quoting kept",
                  "[Desktop Entry]\nType=Application\nName=E\nExec=env VAR=1 \"/opt/a\\\\sb/prog\" --x\\s%U\n",
                  desktopEntry("E", "/usr/bin/env", "env VAR=1 \"/opt/a\\sb/prog\" --x %U")},
        EntryCase{"a terminal program",
                  "[Desktop Entry]\nType=Application\nName=Vim\nTerminal=true\nExec=/usr/bin/vim %F\n"
                  "MimeType=text/plain;\n",
                  desktopEntry("Vim", "/usr/bin/vim", "/usr/bin/vim %F", {"text/plain"}, false, true)},
        EntryCase{"a file code inside a quoted word",
                  "[Desktop Entry]\nType=Application\nName=V\nExec=sh -c \"v %f\"\n", std::nullopt},
        EntryCase{"no group", "Type=Application\nName=V\nExec=/opt/v\n", std::nullopt},
        EntryCase{"a link", "[Desktop Entry]\nType=Link\nName=V\nURL=https://example.org\n", std::nullopt},
        EntryCase{"hidden", "[Desktop Entry]\nType=Application\nName=V\nExec=/opt/v\nHidden=true\n", std::nullopt},
        EntryCase{"no command", "[Desktop Entry]\nType=Application\nName=V\n", std::nullopt},
        EntryCase{"a broken command", "[Desktop Entry]\nType=Application\nName=V\nExec=\"/opt/v\n", std::nullopt},
        EntryCase{"a TryExec not installed",
                  "[Desktop Entry]\nType=Application\nName=V\nExec=/opt/v\nTryExec=/nonexistent/v\n", std::nullopt},
        EntryCase{"binary rubbish", "\x01\x02\xff\xfe[Desk", std::nullopt}),
    [](const testing::TestParamInfo<EntryCase> &info) {
        // Test names may hold only letters, digits and underscores, while these case names are
        // phrases. Each other character becomes an underscore: "the user's language first" gives
        // the_user_s_language_first. Two names that differ only in such characters would collide.
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// ---------------------------------------------------------------- the desktop's folders

/// Data and config folders of the test's own: a user's and a system's.
class DesktopFolders : public SettingsTest {
protected:
    // The settings fixture is set up first, then the folder lists are filled. The user's folder
    // stands before the system's in both lists, and that order is what gives the user's entries
    // and choices precedence in the tests below.
    void SetUp() override
    {
        SettingsTest::SetUp();
        ASSERT_TRUE(m_xdg.isValid());
        folders.dataDirs = {path("home/share"), path("system/share")};
        folders.configDirs = {path("home/config"), path("system/config")};
        folders.language = QStringLiteral("ja_JP");
    }

    // Only joins the name to the temporary folder; nothing is created until write() is called, so
    // a folder no test writes to does not exist.
    QString path(const char *relative) const { return m_xdg.filePath(QString::fromUtf8(relative)); }

    // Creates the missing parent folders and replaces a file that is already there. A failed
    // ASSERT leaves only this helper: the failure is recorded, but the calling test runs on.
    void write(const char *relative, const QByteArray &text) const
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }

    /// An application entry named `name` starting `program` for `types`.
    void application(const char *relative, const char *name, const char *program, const char *types) const
    {
        // The file code is added here, so a program given as /opt/reader is stored as the command
        // "/opt/reader %f". That is why the later tests expect commands with %f at the end
        // although no caller writes it.
        write(relative, QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=" + program
                            + " %f\nMimeType=" + types + "\n");
    }

    // Gives the program of the default application, or an empty string when no application handles
    // the type. It returns a copy, so it may be called on a temporary table.
    QString defaultProgram(const sora::DesktopApplications &apps, const char *type) const
    {
        const sora::DesktopEntry *entry = apps.defaultFor(QString::fromLatin1(type));
        return entry ? entry->program : QString();
    }

    // Read when a DesktopApplications is built, so a test must change it and write its files
    // before that point.
    sora::XdgFolders folders;

private:
    // Deletes the whole tree when the fixture is destroyed, so each test begins with empty
    // folders.
    QTemporaryDir m_xdg;
};

TEST_F(DesktopFolders, TheUsersEntryHidesTheSystemsOfTheSameId)
{
    // Six files leave two entries. The user's viewer replaces the system's, the user's hidden
    // editor takes the system's away, the broken file is skipped, and okular is kept under an id
    // made from its sub-folder.
    application("system/share/applications/viewer.desktop", "System viewer", "/opt/system-viewer", "application/pdf;");
    application("home/share/applications/viewer.desktop", "My viewer", "/opt/my-viewer", "application/pdf;");
    application("system/share/applications/editor.desktop", "Editor", "/opt/editor", "text/plain;");
    write("home/share/applications/editor.desktop", "[Desktop Entry]\nType=Application\nHidden=true\n");
    application("system/share/applications/kde/okular.desktop", "Okular", "/opt/okular", "application/pdf;");
    write("system/share/applications/broken.desktop", "not an entry at all");

    const sora::DesktopApplications apps(folders);
    // Stops the test here if the count is wrong, because the next lines index both entries. They
    // are expected in the order of their ids, kde-okular before viewer.
    ASSERT_EQ(apps.entries().size(), 2u);
    EXPECT_EQ(apps.entries()[0].id, QStringLiteral("kde-okular.desktop")) << "a sub-folder joins the id with '-'";
    EXPECT_EQ(apps.entries()[1].program, QStringLiteral("/opt/my-viewer"));
    EXPECT_EQ(apps.find(QStringLiteral("editor.desktop")), nullptr) << "Hidden=true in the user's folder removes it";
}

TEST_F(DesktopFolders, TheDefaultIsTheFirstInstalledChoiceOfTheFirstListNamingIt)
{
    // Both a and b declare PDF and text, and both a and c declare PNG. The declarations alone
    // would leave the choice open, so the lists written below are what decides.
    application("system/share/applications/a.desktop", "A", "/opt/a", "application/pdf;text/plain;image/png;");
    application("system/share/applications/b.desktop", "B", "/opt/b", "application/pdf;text/plain;");
    application("system/share/applications/c.desktop", "C", "/opt/c", "image/png;");
    // The user's list first; an id that is not installed is passed over.
    write("home/config/mimeapps.list", "[Default Applications]\napplication/pdf=gone.desktop;b.desktop;\n");
    // For PDF this list names a, but the user's list has already settled on b after passing over
    // gone.desktop. The user's list says nothing about text/plain, so there this one is reached
    // and gives b.
    write("system/config/mimeapps.list", "[Default Applications]\napplication/pdf=a.desktop\ntext/plain=b.desktop\n");
    write("system/share/applications/mimeapps.list",
          "[Added Associations]\nimage/gif=c.desktop;\n[Removed Associations]\nimage/png=a.desktop;\n");

    const sora::DesktopApplications apps(folders);
    // No list names a default for the last three types. GIF is handled only through the added
    // association, PNG loses a through the removed one and falls to c, and audio/ogg has no
    // handler at all, which gives an empty string.
    EXPECT_EQ(defaultProgram(apps, "application/pdf"), QStringLiteral("/opt/b"));
    EXPECT_EQ(defaultProgram(apps, "text/plain"), QStringLiteral("/opt/b"));
    EXPECT_EQ(defaultProgram(apps, "image/gif"), QStringLiteral("/opt/c")) << "an added association";
    EXPECT_EQ(defaultProgram(apps, "image/png"), QStringLiteral("/opt/c")) << "a removed one passed over";
    EXPECT_EQ(defaultProgram(apps, "audio/ogg"), QString());
}

TEST_F(DesktopFolders, ADesktopsOwnListComesBeforeTheCommonOne)
{
    application("system/share/applications/a.desktop", "A", "/opt/a", "application/pdf;");
    application("system/share/applications/b.desktop", "B", "/opt/b", "application/pdf;");
    write("home/config/mimeapps.list", "[Default Applications]\napplication/pdf=a.desktop\n");
    write("home/config/xfce-mimeapps.list", "[Default Applications]\napplication/pdf=b.desktop\n");
    // Naming the desktop makes xfce-mimeapps.list count, and it is read ahead of mimeapps.list in
    // the same folder. Hence b wins over a although both lists belong to the user.
    folders.desktops = {QStringLiteral("xfce")};
    EXPECT_EQ(defaultProgram(sora::DesktopApplications(folders), "application/pdf"), QStringLiteral("/opt/b"));
}

TEST_F(DesktopFolders, TheSystemsAssociationsKeepWholeExtensionsInOrder)
{
    application("system/share/applications/reader.desktop", "Reader", "/opt/reader", "application/pdf;");
    application("system/share/applications/office.desktop", "Office", "/opt/office",
                "application/vnd.openxmlformats-officedocument.wordprocessingml.document;image/jpeg;");
    // Turns the MIME types of the installed applications into file extensions, one row for each
    // extension. A type with several extensions gives several rows: image/jpeg accounts for both
    // .jpeg and .jpg below.
    const std::vector<Association> system = sora::systemAssociations(sora::DesktopApplications(folders));
    // Compares whole rows, so the program must be the full command with its %f and not just the
    // path.
    const auto has = [&](const char *extension, const char *program) {
        return std::find(system.begin(), system.end(),
                         Association{QString::fromLatin1(extension), QString::fromLatin1(program)})
               != system.end();
    };
    EXPECT_TRUE(has(".pdf", "/opt/reader %f"));
    EXPECT_TRUE(has(".docx", "/opt/office %f"));
    EXPECT_TRUE(has(".jpeg", "/opt/office %f"));
    EXPECT_TRUE(has(".jpg", "/opt/office %f"));
    for (const Association &a : system)
        EXPECT_FALSE(a.extension == QLatin1String(".txt")) << "no application opens text here";
    // The order ignores case, in line with the merge, which also matches extensions without regard
    // to case.
    EXPECT_TRUE(std::is_sorted(system.begin(), system.end(), [](const Association &a, const Association &b) {
        return a.extension.compare(b.extension, Qt::CaseInsensitive) < 0;
    }));
}

// ---------------------------------------------------------------- merging

struct MergeCase {
    const char *name;
    // `own` is the program's table, `system` the desktop's rows, and `rows` the expected result,
    // in which order counts.
    std::vector<Association> own, system, rows;
};

class AssociationMerge : public testing::TestWithParam<MergeCase> {};

// The desktop's rows set the order. An own row takes the place of the desktop's row with the same
// extension, an own row with no program removes it, and the own rows left over follow at the end.
TEST_P(AssociationMerge, GivesTheTablesRowsAsListed)
{
    EXPECT_EQ(sora::mergeAssociations(GetParam().own, GetParam().system), GetParam().rows);
}

Association assocRow(const char *extension, const char *program)
{
    return {QString::fromUtf8(extension), QString::fromUtf8(program)};
}

// In own_rest_after_in_order .pdf takes over the desktop's place, then .zz and .aa follow in their
// own order without sorting, and .none is dropped because it has no program. In
// long_extensions_whole .docx does not replace .doc, since extensions are compared at full length.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssociationMerge,
    testing::Values(
        MergeCase{"desktop_only", {}, {assocRow(".pdf", "/r"), assocRow(".png", "/v")}, {assocRow(".pdf", "/r"), assocRow(".png", "/v")}},
        MergeCase{"own_wins_ignoring_case",
                  {assocRow(".PDF", "/mine")},
                  {assocRow(".pdf", "/r"), assocRow(".png", "/v")},
                  {assocRow(".PDF", "/mine"), assocRow(".png", "/v")}},
        MergeCase{"empty_hides", {assocRow(".pdf", "")}, {assocRow(".pdf", "/r"), assocRow(".png", "/v")}, {assocRow(".png", "/v")}},
        MergeCase{"own_rest_after_in_order",
                  {assocRow(".zz", "/z"), assocRow(".pdf", "/mine"), assocRow(".aa", "/a"), assocRow(".none", "")},
                  {assocRow(".pdf", "/r")},
                  {assocRow(".pdf", "/mine"), assocRow(".zz", "/z"), assocRow(".aa", "/a")}},
        MergeCase{"long_extensions_whole",
                  {assocRow(".docx", "/w")},
                  {assocRow(".doc", "/o"), assocRow(".tar.gz", "/ark")},
                  {assocRow(".doc", "/o"), assocRow(".tar.gz", "/ark"), assocRow(".docx", "/w")}}),
    [](const testing::TestParamInfo<MergeCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the dialogs

class AssociationDialogs : public DesktopFolders {
protected:
    // Installs the two applications that the row numbers in these tests rely on. The program list
    // of the inner dialog then holds (なし) in row 0, Pictures in row 1 and Reader in row 2; adding
    // an application here would shift them.
    void SetUp() override
    {
        DesktopFolders::SetUp();
        application("system/share/applications/reader.desktop", "Reader", "flatpak run org.x.Reader", "application/pdf;");
        application("system/share/applications/pictures.desktop", "Pictures", "/opt/pictures", "image/png;");
    }

    // Reads the folders afresh each time, so entries and own associations must be written before
    // the call. The application table is kept in the fixture because the dialog is returned and
    // goes on working after this function ends.
    std::unique_ptr<sora::Run_EnvSetForm> open()
    {
        apps = std::make_unique<sora::DesktopApplications>(folders);
        // Stands in for the file chooser. It looks at `browsed` only when the dialog asks, so a
        // test may set the path after open(); an empty one acts as a cancelled chooser.
        program.onSelectProgramFile = [this](QString &path) {
            if (browsed.isEmpty())
                return false;
            path = browsed;
            return true;
        };
        return std::make_unique<sora::Run_EnvSetForm>(sora::Run_EnvSetForm::Services{program, *apps, messages});
    }

    // Writes straight into the program's table, bypassing the dialogs. Tests call it before open()
    // so that the form lists the row when it loads.
    static void setOwn(const char *extension, const char *program)
    {
        ASSERT_TRUE(sora::writeRunObject(QString::fromUtf8(extension), QString::fromUtf8(program)));
    }

    // Tells three states apart: no value when the table has nothing for the extension, an empty
    // string when the extension is hidden, and otherwise the stored command.
    static std::optional<QString> stored(const char *extension)
    {
        return sora::RegistryKey(QStringLiteral("RunObject")).readString(QString::fromUtf8(extension));
    }

    // Gives the place in rows(), which the tests also use as the row number in EnvList, so the two
    // must stay in step. The comparison respects case, and -1 means the extension is not listed.
    static int rowOf(const sora::Run_EnvSetForm &form, const char *extension)
    {
        for (size_t i = 0; i < form.rows().size(); ++i)
            if (form.rows()[i].extension == QLatin1String(extension))
                return int(i);
        return -1;
    }

    sora::test::RecordingProgramRequests program;
    // Collects the messages a dialog would show, so a refusal can be checked without a message box
    // waiting for a click.
    RecordingPresenter messages;
    std::unique_ptr<sora::DesktopApplications> apps;
    QString browsed;
};

TEST_F(AssociationDialogs, ListsTheMergedRowsInFixedColumnsAndWritesNothingAsLoaded)
{
    setOwn(".txt", "/opt/editor");
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ファイルの関連付け"));
    ASSERT_GE(rowOf(*form, ".pdf"), 0);
    ASSERT_GE(rowOf(*form, ".txt"), 0);
    // The first column is as wide as the longest extension, here 4 characters, and ten blanks
    // follow it. The program therefore starts at column 14, and the first 14 characters are ".pdf"
    // and blanks.
    EXPECT_EQ(form->EnvList()->item(rowOf(*form, ".pdf"))->text().left(4 + 10), QStringLiteral(".pdf").leftJustified(14));
    EXPECT_TRUE(form->EnvList()->item(rowOf(*form, ".pdf"))->text().endsWith(QStringLiteral("flatpak run org.x.Reader %f")));
    // The second argument is the column width: ".c" is filled up to 4 characters before the ten
    // blanks, and ".docx" to 6 in the next line.
    EXPECT_EQ(sora::Run_EnvSetForm::rowText(assocRow(".c", "/x"), 4), QStringLiteral(".c  ") + QString(10, u' ') + "/x");
    EXPECT_EQ(sora::Run_EnvSetForm::rowText(assocRow(".docx", "/w"), 6), QStringLiteral(".docx ") + QString(10, u' ') + "/w");
    // Pressing OK without a change must not store the rows that came from the desktop. A copied
    // row would count as the program's own and hide later changes of the desktop's choice.
    form->OKCmd()->click();
    EXPECT_EQ(stored(".pdf"), std::nullopt) << "the desktop's association is not copied into the program's table";
}

TEST_F(AssociationDialogs, AddingTakesTheTypedExtensionAndTheChosenProgramOnClose)
{
    auto form = open();
    // Queued before the button is clicked, since the click does not return while the inner dialog
    // is open. The same order holds for each answerNextDialog in these tests.
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの設定"));
        EXPECT_FALSE(d.OKCmd()->isEnabled()) << "nothing typed yet";
        EXPECT_EQ(d.ApliList()->item(0)->text(), QStringLiteral("(なし)   "));
        EXPECT_EQ(d.ApliList()->item(2)->text(), QStringLiteral("Reader   (flatpak run org.x.Reader %f)"));
        d.ExtText()->setText(QStringLiteral("docx"));
        EXPECT_TRUE(d.OKCmd()->isEnabled());
        d.ApliList()->setCurrentRow(2);
        EXPECT_EQ(d.ApliNameText()->text(), QStringLiteral("Reader"));
        EXPECT_EQ(d.TmpLabel()->text(), QStringLiteral("flatpak run org.x.Reader %f"));
        d.OKCmd()->click();
    });
    form->ADDCmd()->click();
    ASSERT_GE(rowOf(*form, ".docx"), 0) << "the whole extension, with its dot";
    EXPECT_EQ(stored(".docx"), std::nullopt) << "written when the dialog closes";
    // Leaving by reject() stores the added row just as OK does in the other tests, so this dialog
    // has no way out that drops a change.
    form->reject();
    EXPECT_EQ(stored(".docx"), QStringLiteral("flatpak run org.x.Reader %f")) << "the whole command";
}

TEST_F(AssociationDialogs, ATypedOrBrowsedPathIsTheProgram)
{
    auto form = open();
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        d.ExtText()->setText(QStringLiteral(".odt"));
        d.ApliNameText()->selectAll(); // typing replaces "(なし)"
        // Sends key presses, as setText() would not raise the signal Qt keeps for edits by the
        // user.
        QTest::keyClicks(d.ApliNameText(), QStringLiteral("/opt/my office/run"));
        d.OKCmd()->click();
    });
    form->ADDCmd()->click();
    // Set only now, after the first dialog, and picked up when RefaCmd asks for a file.
    browsed = QStringLiteral("/opt/browsed viewer");
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        d.ExtText()->setText(QStringLiteral("ods"));
        d.RefaCmd()->click();
        EXPECT_EQ(d.ApliNameText()->text(), QStringLiteral("/opt/browsed viewer"));
        d.OKCmd()->click();
    });
    form->ADDCmd()->click();
    form->OKCmd()->click();
    // The path is stored as typed, with its blank and without added quotes.
    EXPECT_EQ(stored(".odt"), QStringLiteral("/opt/my office/run"));
    EXPECT_EQ(stored(".ods"), QStringLiteral("/opt/browsed viewer"));
}

TEST_F(AssociationDialogs, ChangingARowOffersItsProgramEvenWhenTheDesktopDoesNotListIt)
{
    // No installed entry starts this program, so the inner dialog cannot select it in its list and
    // has to show the stored command itself.
    setOwn(".txt", "/opt/unlisted editor");
    auto form = open();
    const int txt = rowOf(*form, ".txt");
    ASSERT_GE(txt, 0);
    form->EnvList()->setCurrentRow(txt);
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        EXPECT_EQ(d.ExtText()->text(), QStringLiteral(".txt"));
        EXPECT_EQ(d.ApliNameText()->text(), QStringLiteral("/opt/unlisted editor"));
        d.OKCmd()->click();
    });
    form->REPCmd()->click();
    // A listed program is selected in the list.
    form->EnvList()->setCurrentRow(rowOf(*form, ".pdf"));
    // The row's command matches a listed application this time, so that application is the current
    // item. Choosing row 1 then swaps Reader for Pictures, whose whole command is stored.
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        EXPECT_EQ(d.ApliList()->currentItem()->text(), QStringLiteral("Reader   (flatpak run org.x.Reader %f)"));
        d.ApliList()->setCurrentRow(1);
        d.OKCmd()->click();
    });
    form->REPCmd()->click();
    form->OKCmd()->click();
    EXPECT_EQ(stored(".txt"), QStringLiteral("/opt/unlisted editor")) << "OK without choosing keeps the program";
    EXPECT_EQ(stored(".pdf"), QStringLiteral("/opt/pictures %f"));
}

// A command that would put the file inside another word is refused when it
// is chosen: the message names it, the dialog stays open, nothing is kept.
TEST_F(AssociationDialogs, ACommandPuttingTheFileInsideAWordIsRefusedWhenChosen)
{
    auto form = open();
    // Set while the dialog is running and checked after it has closed, when isVisible() could no
    // longer tell whether OK was refused.
    bool stayedOpen = false;
    answerNextDialog<sora::Run_ApliRelSetForm>([&](sora::Run_ApliRelSetForm &d) {
        d.ExtText()->setText(QStringLiteral("txt"));
        d.ApliNameText()->selectAll();
        QTest::keyClicks(d.ApliNameText(), QStringLiteral("sh -c \"echo x %f >> log\""));
        d.OKCmd()->click();
        stayedOpen = d.isVisible();
        // The refused OK leaves the dialog open, so it must be closed here; otherwise the click on
        // ADDCmd would never return.
        d.reject();
    });
    form->ADDCmd()->click();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの設定"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("このコマンドではファイルを開けません。\nsh -c \"echo x %f >> log\"\n"
                             "ファイル名（%f など）は引用符の中や他の文字に続けずに、単独で指定してください。"));
    EXPECT_EQ(rowOf(*form, ".txt"), -1);
    form->OKCmd()->click();
    EXPECT_EQ(stored(".txt"), std::nullopt);
}

// A program that runs in a terminal would run unseen: neither the program
// list nor the desktop's rows offer it.
TEST_F(AssociationDialogs, TerminalProgramsAreOfferedNowhere)
{
    // The type text/x-csrc belongs to .c files, so a row for .c would appear if terminal programs
    // were not left out.
    write("system/share/applications/vim.desktop",
          "[Desktop Entry]\nType=Application\nName=Vim\nTerminal=true\nExec=vim %F\nMimeType=text/x-csrc;\n");
    auto form = open();
    EXPECT_EQ(rowOf(*form, ".c"), -1);
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        for (int row = 0; row < d.ApliList()->count(); ++row)
            EXPECT_FALSE(d.ApliList()->item(row)->text().startsWith(QStringLiteral("Vim"))) << row;
        EXPECT_EQ(d.ApliList()->count(), 3) << "(なし), Pictures and Reader";
        d.reject();
    });
    form->ADDCmd()->click();
}

TEST_F(AssociationDialogs, AProgramChosenAfterTypingAListedExtensionStaysWhenTheFieldIsLeft)
{
    auto form = open();
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        // Typed without a dot, yet it already matches the listed .pdf row, whose program is
        // offered at once. The choice on the next lines must then outlive the change from "pdf" to
        // ".pdf".
        d.ExtText()->setText(QStringLiteral("pdf"));
        EXPECT_EQ(d.TmpLabel()->text(), QStringLiteral("flatpak run org.x.Reader %f")) << "the listed program offered";
        d.ApliList()->setCurrentRow(1);
        // Leaving the field puts the dot before the extension; the extension
        // is the same, so the user's choice stays.
        emit d.ExtText()->editingFinished();
        EXPECT_EQ(d.ExtText()->text(), QStringLiteral(".pdf"));
        EXPECT_EQ(d.TmpLabel()->text(), QStringLiteral("/opt/pictures %f"));
        d.OKCmd()->click();
    });
    form->ADDCmd()->click();
    form->OKCmd()->click();
    EXPECT_EQ(stored(".pdf"), QStringLiteral("/opt/pictures %f"));
}

TEST_F(AssociationDialogs, DeletingOrChoosingNoProgramHidesTheExtension)
{
    auto form = open();
    form->EnvList()->setCurrentRow(rowOf(*form, ".pdf"));
    form->DELCmd()->click();
    EXPECT_EQ(rowOf(*form, ".pdf"), -1);
    // Deleting stores an empty program instead of removing the value. With no value at all, the
    // desktop's association would come back the next time the rows are merged.
    EXPECT_EQ(stored(".pdf"), QString()) << "written at once";
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        d.ExtText()->setText(QStringLiteral("png"));
        // Typing an extension that is already listed selects its program, which for .png is
        // Pictures in row 1.
        EXPECT_EQ(d.ApliList()->currentRow(), 1) << "the listed program selected: " << d.ApliNameText()->text().toStdString();
        d.ApliList()->setCurrentRow(0);
        d.OKCmd()->click();
    });
    form->ADDCmd()->click();
    // Only the .png row is left after .pdf was deleted. It stays listed with no program while this
    // form is open and disappears at the next loading.
    EXPECT_EQ(form->rows().size(), 1u) << "the row changed, not added";
    form->OKCmd()->click();

    // Loads everything again from the store and the folders, which shows that both extensions stay
    // hidden although the desktop still has applications for them.
    auto again = open();
    EXPECT_EQ(rowOf(*again, ".pdf"), -1);
    EXPECT_EQ(rowOf(*again, ".png"), -1);
}

TEST_F(AssociationDialogs, CancelOfTheProgramDialogChangesNothing)
{
    auto form = open();
    // A copy, not a reference, so that the comparison at the end would notice a row added in
    // between.
    const std::vector<Association> before = form->rows();
    answerNextDialog<sora::Run_ApliRelSetForm>([](sora::Run_ApliRelSetForm &d) {
        d.ExtText()->setText(QStringLiteral("xyz"));
        d.CancelCmd()->click();
    });
    form->ADDCmd()->click();
    EXPECT_EQ(form->rows(), before);
}

struct StoredExtensionCase {
    // The text as entered in the extension field and the form in which it is kept.
    const char *typed, *stored;
};

class TypedExtension : public testing::TestWithParam<StoredExtensionCase> {};

TEST_P(TypedExtension, IsKeptWholeWithOneDot)
{
    EXPECT_EQ(sora::Run_ApliRelSetForm::storedExtension(QString::fromUtf8(GetParam().typed)),
              QString::fromUtf8(GetParam().stored));
}

// Blanks around the text are cut and a dot is put in front only if there is none: " tx " gives
// ".tx" and ".txt" stays as it is. Inner dots are kept, so "tar.gz" becomes ".tar.gz". A lone dot
// or only blanks gives an empty string, meaning no extension was entered.
INSTANTIATE_TEST_SUITE_P(Cases, TypedExtension,
                         testing::Values(StoredExtensionCase{"txt", ".txt"}, StoredExtensionCase{".txt", ".txt"},
                                         StoredExtensionCase{" tx ", ".tx"}, StoredExtensionCase{"docx", ".docx"},
                                         StoredExtensionCase{"tar.gz", ".tar.gz"}, StoredExtensionCase{".", ""},
                                         StoredExtensionCase{"  ", ""}));

} // namespace
