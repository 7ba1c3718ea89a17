// The program's side of colour files: the name a colour is saved under,
// saving with the questions and reports it needs, deleting, and the colour
// palette's new, edit and delete commands.

#include "core/basics/message_presenter.h"
#include "engine.h"
#include "library/palette_file_format.h"
#include "materials/colour_files.h"
#include "palette/palette_thumbnail_cache.h"
#include "qvi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

using namespace sora;

namespace {

// Stands in for the user: it hands out the scripted answers in order and records what was shown.
// Once the script is used up it answers Ok, so a plain report needs no entry, while an unscripted
// yes/no question gets neither Yes nor No.
class ScriptedMessages : public MessagePresenter {
public:
    Answer show(const QString &title, const QString &text, Icon, Buttons buttons) override
    {
        titles << title;
        texts << text;
        // The parameter hides the member of the same name, so this-> is needed to reach the list.
        this->buttons.push_back(buttons);
        if (answers.empty())
            return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Taken from the front, one for each message. The tests set the whole queue anew before a call
    // that asks.
    std::deque<Answer> answers;
    // The two lists grow together, one entry for each message. Tests compare them whole and
    // therefore clear them between steps.
    QStringList titles, texts;
    std::vector<Buttons> buttons;
};

struct NameCase {
    const char *name;
    const char *typed;
    const char *saved; ///< empty: refused
};

// An extension begins at the last point that has at least one character before it. "a.b.c" loses
// ".c" and becomes "a.b.qrc", while the point of ".bmp" comes first, so the whole name is kept and
// becomes ".bmp.qrc". An extension that is already qrc stays in the case it was typed in.
const NameCase kNames[] = {
    {"plain", "赤", "赤.qrc"},
    {"other_extension_replaced", "白壁.bmp", "白壁.qrc"},
    {"qrc_stays", "ab.qrc", "ab.qrc"},
    {"qrc_of_one_letter_stays", "x.qrc", "x.qrc"},
    {"qrc_in_capitals_stays", "AB.QRC", "AB.QRC"},
    {"extension_after_the_first_character", "壁.bmp", "壁.qrc"},
    {"only_the_last_extension", "a.b.c", "a.b.qrc"},
    {"trailing_point", "a.", "a.qrc"},
    {"leading_point_is_no_extension", ".bmp", ".bmp.qrc"},
    {"empty_refused", "", ""},
    {"folder_refused", "sub/赤", ""},
};

class ColourFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ColourFileNameTest, Normalised)
{
    // A null QString equals an empty one, so a refusal may come back as either.
    EXPECT_EQ(NormaliseColourFileName(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().saved));
}

INSTANTIATE_TEST_SUITE_P(Names, ColourFileNameTest, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

// Fields not set here keep the defaults of the record, and the read-back test compares the whole
// record with a fresh copy from this function.
qv::ColourRecord green()
{
    qv::ColourRecord r;
    r.colour = {0.1f, 0.7f, 0.2f};
    r.opacity = 1;
    return r;
}

QImage sample(QColor c = Qt::green)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(c);
    return picture;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ColourFilesTest : public testing::Test {
protected:
    // The engine outlives a single test, so it is reset to keep what an earlier test left there
    // out of this one.
    void SetUp() override { qv::engine().reset(); }

    // A request that succeeds as it stands; each test then changes the one field it is about.
    // askBeforeReplacing is left at its default, which saves over an existing file without a
    // question.
    ColourFileSaveRequest request(const char *fileName, const char *colourName = "緑") const
    {
        ColourFileSaveRequest r;
        r.folder = dir.path(); // no "/" at the end: one is added
        r.fileName = QString::fromUtf8(fileName);
        r.sample = sample();
        r.record = green();
        r.colourName = QString::fromUtf8(colourName);
        r.messageTitle = QStringLiteral("題");
        return r;
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    ScriptedMessages messages;
};

TEST_F(ColourFilesTest, ASavedColourIsReadBackUnderItsNormalisedName)
{
    QString saved;
    ASSERT_EQ(SaveColorFile(request("若葉.bmp", "若葉色"), messages, &saved), ColourFileSave::Saved);
    // The caller gets the full path under the normalised name, with ".bmp" replaced and the
    // missing "/" put between folder and file.
    EXPECT_EQ(saved, path("若葉.qrc"));
    const std::optional<ColourFileContent> content = LoadColourFile(saved);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->record, green());
    EXPECT_EQ(content->name, QStringLiteral("若葉色"));
    // A save that succeeds shows no message at all.
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ColourFilesTest, AddingAsksBeforeReplacingAndNoKeepsTheFile)
{
    ColourFileSaveRequest first = request("新規色.qrc", "前の色");
    ASSERT_EQ(SaveColorFile(first, messages), ColourFileSave::Saved);
    const QByteArray before = readAll(path("新規色.qrc"));

    ColourFileSaveRequest again = request("新規色.qrc", "後の色");
    // This flag is all that sets adding apart from editing: the same request without it replaces
    // the file silently, as the last step of this test shows.
    again.askBeforeReplacing = true;
    messages.answers = {MessagePresenter::Answer::No};
    EXPECT_EQ(SaveColorFile(again, messages), ColourFileSave::NotReplaced);
    EXPECT_EQ(messages.texts, QStringList{ColourFileReplaceText(QStringLiteral("新規色.qrc"))});
    EXPECT_EQ(messages.buttons.back(), MessagePresenter::Buttons::YesNoDefaultNo);
    // Comparing the bytes, not just the colour's name, proves that the file was not rewritten
    // after the No.
    EXPECT_EQ(readAll(path("新規色.qrc")), before);

    // The No was taken from the queue by the first question, so the second one needs its own
    // answer.
    messages.answers = {MessagePresenter::Answer::Yes};
    EXPECT_EQ(SaveColorFile(again, messages), ColourFileSave::Saved);
    EXPECT_EQ(LoadColourFile(path("新規色.qrc"))->name, QStringLiteral("後の色"));

    // Editing a file replaces it without a question.
    messages.texts.clear();
    EXPECT_EQ(SaveColorFile(request("新規色.qrc", "三つ目"), messages), ColourFileSave::Saved);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ColourFilesTest, AFailedSaveIsReportedAndChangesNothing)
{
    // An empty name is refused with a report of its own, and the folder stays empty, so nothing
    // was written under a name made of the extension alone.
    EXPECT_EQ(SaveColorFile(request(""), messages), ColourFileSave::NameRefused);
    EXPECT_EQ(messages.texts, QStringList{ColourFileNameMissingText()});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    messages.texts.clear();
    messages.titles.clear();
    ColourFileSaveRequest nowhere = request("赤");
    // This folder does not exist and already ends in "/", so the save fails on the folder and not
    // on how the path is joined.
    nowhere.folder = path("ないフォルダ/");
    EXPECT_EQ(SaveColorFile(nowhere, messages), ColourFileSave::NotWritten);
    EXPECT_EQ(messages.texts, QStringList{ColourFileNotSavedText()});
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral("題")});

    // A picture that cannot be made is no half-written file either.
    ASSERT_EQ(SaveColorFile(request("赤"), messages), ColourFileSave::Saved);
    const QByteArray before = readAll(path("赤.qrc"));
    ColourFileSaveRequest noPicture = request("赤");
    // A null picture ends in the same NotWritten as a missing folder. The earlier save gives the
    // test a file whose bytes can be compared.
    noPicture.sample = QImage();
    EXPECT_EQ(SaveColorFile(noPicture, messages), ColourFileSave::NotWritten);
    EXPECT_EQ(readAll(path("赤.qrc")), before);
}

TEST_F(ColourFilesTest, DeletingAsksWithNoPreselected)
{
    ASSERT_EQ(SaveColorFile(request("赤"), messages), ColourFileSave::Saved);
    messages.answers = {MessagePresenter::Answer::No};
    // The result is -1 when the file was deleted and 0 when it was not, whether the user said No
    // or the deletion failed.
    EXPECT_EQ(Col_DeleteColorFile(messages, path("赤.qrc"), QStringLiteral("題")), 0);
    EXPECT_EQ(messages.buttons.back(), MessagePresenter::Buttons::YesNoDefaultNo);
    EXPECT_TRUE(QFile::exists(path("赤.qrc")));
    messages.answers = {MessagePresenter::Answer::Yes};
    EXPECT_EQ(Col_DeleteColorFile(messages, path("赤.qrc"), QStringLiteral("題")), -1);
    EXPECT_FALSE(QFile::exists(path("赤.qrc")));
    // The file is already gone, yet the question still comes first and takes the Yes. The report
    // that follows finds the queue empty, gets Ok, and is the last text recorded.
    messages.answers = {MessagePresenter::Answer::Yes};
    EXPECT_EQ(Col_DeleteColorFile(messages, path("赤.qrc"), QStringLiteral("題")), 0);
    EXPECT_EQ(messages.texts.back(), QStringLiteral("この色ファイルは削除できません。"));
}

/// Gives the file a modification time `seconds` from now, so that a change
/// within one tick of the clock is seen.
void setModified(const QString &path, int seconds)
{
    // ReadWrite keeps the contents, where WriteOnly would empty the file. The file must be open
    // for setFileTime to work.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
}

// The colour palette shows a colour file as its sample picture under the
// colour's own name, and shows a file that changed afresh.
TEST_F(ColourFilesTest, ThePaletteShowsTheSampleAndTheColoursName)
{
    // The file name and the colour's name differ on purpose, so the test can tell which of the two
    // the cache returns.
    ColourFileSaveRequest r = request("wall-01", "漆喰");
    r.sample = sample(QColor(240, 235, 220));
    QString saved;
    ASSERT_EQ(SaveColorFile(r, messages, &saved), ColourFileSave::Saved);
    // The cache keeps its files inside the test folder, so they go away with it. The same cache
    // object serves the whole test, since only one that has already seen the file can show an
    // outdated entry.
    PaletteThumbnailCache cache(path("cache"));
    const QImage picture = cache.picture(saved, PaletteFileFormat::ColourFile);
    EXPECT_EQ(picture.size(), QSize(64, 64));
    EXPECT_EQ(picture.pixelColor(32, 32), QColor(240, 235, 220));
    EXPECT_EQ(cache.colourName(saved), QStringLiteral("漆喰"));

    r.colourName = QStringLiteral("白漆喰");
    r.sample = sample(QColor(250, 250, 250));
    ASSERT_EQ(SaveColorFile(r, messages), ColourFileSave::Saved);
    // The second save may fall in the same clock tick as the first. Five seconds ahead makes the
    // time differ for certain, so the cache has to read the file again.
    setModified(saved, 5);
    EXPECT_EQ(cache.colourName(saved), QStringLiteral("白漆喰"));
    EXPECT_EQ(cache.picture(saved, PaletteFileFormat::ColourFile).pixelColor(32, 32), QColor(250, 250, 250));

    // A record that cannot be read leaves the file's own name to the palette.
    QByteArray bytes = readAll(saved);
    // Flips one bit in a byte behind the picture, so the record can no longer be read while the
    // picture's own bytes stay as they were.
    bytes[bytes.size() - 20] = char(bytes[bytes.size() - 20] ^ 0x10);
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed by hand because f lives until the end of the test: bytes still waiting in its buffer
    // would be written after setModified() and change the time again.
    f.close();
    // Ten seconds, not five again, so that the time differs from the one the cache saw last.
    setModified(saved, 10);
    EXPECT_EQ(cache.colourName(saved), QString());
}

// One call of the palette command with the hook it should reach. The result is -1 when a hook was
// called and 0 when the command did nothing.
struct CommandCase {
    const char *name;
    // Actions are 0 for new, 1 for edit and 2 for delete. Kind 2 is the scene's colours, and the
    // rows with 1, 3 and 4 work on files. A selected of -1 means that nothing is chosen.
    int action, kind, selected;
    const char *folder;   ///< "dir" the test folder (holding 赤.qrc), "empty" an empty folder, else as given
    const char *fileName;
    int result;
    const char *call;     ///< the hook called, empty for none
};

// New needs no choice, but for files its folder must exist. Edit and delete need a choice and, for
// files, a file that is there: "delete_without_choice" names the existing 赤.qrc and still does
// nothing, because selected is -1. Action 3 is unknown and reaches no hook.
const CommandCase kCommands[] = {
    {"new_scene_colour", 0, 2, -1, "dir", "", -1, "using 0 -1"},
    {"edit_scene_colour", 1, 2, 3, "dir", "", -1, "using 1 3"},
    {"delete_scene_colour", 2, 2, 3, "dir", "", -1, "delete 3"},
    {"edit_without_choice", 1, 2, -1, "dir", "", 0, ""},
    {"delete_without_choice", 2, 3, -1, "dir", "赤.qrc", 0, ""},
    {"new_file", 0, 3, -1, "dir", "", -1, "file 0 dir/"},
    {"new_file_in_an_empty_folder", 0, 3, -1, "empty", "", -1, "file 0 empty/"},
    {"new_file_in_a_missing_folder", 0, 3, -1, "missing", "", 0, ""},
    {"edit_file", 1, 4, 0, "dir", "赤.qrc", -1, "file 1 dir/赤.qrc"},
    {"edit_missing_file", 1, 4, 0, "dir", "青.qrc", 0, ""},
    {"delete_file", 2, 1, 0, "dir", "赤.qrc", -1, "remove dir/赤.qrc"},
    {"delete_missing_file", 2, 1, 0, "dir", "青.qrc", 0, ""},
    {"unknown_action", 3, 2, 0, "dir", "", 0, ""},
};

class ColourPaletteCommandTest : public ColourFilesTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(ColourPaletteCommandTest, ReachesTheRightDialogOrNothing)
{
    // Written anew for each row, so 赤.qrc exists in every case and 青.qrc in none.
    ASSERT_EQ(SaveColorFile(request("赤"), messages), ColourFileSave::Saved);
    QTemporaryDir empty;
    const QString base = dir.path();
    // Temporary folders get a new name on each run, so both paths are replaced by fixed words that
    // the table can hold. The path is taken by value because replace() changes it.
    const auto shortPath = [&](QString p) {
        p.replace(empty.path(), QStringLiteral("empty"));
        return p.replace(base, QStringLiteral("dir"));
    };
    // Stays empty when no hook runs, which is what the rows with an empty call expect.
    QString call;
    ColourPaletteCommandHooks hooks;
    hooks.OpenUsingPalette = [&](int type, int entry) {
        call = QStringLiteral("using %1 %2").arg(type).arg(entry);
        return -1;
    };
    hooks.OpenFilePalette = [&](int type, const QString &folder, const QString &file) {
        // The folder ends in "/", so folder and file join without a separator: "file 1 dir/赤.qrc".
        // The last two arguments are put in with one call, so a "%" in the folder could not be
        // taken for a marker.
        call = QStringLiteral("file %1 %2%3").arg(type).arg(shortPath(folder), file);
        return -1;
    };
    hooks.Col_DeleteColor = [&](int entry) {
        call = QStringLiteral("delete %1").arg(entry);
        return -1;
    };
    hooks.Col_DeleteColorFile = [&](const QString &p) {
        call = QStringLiteral("remove ") + shortPath(p);
        return -1;
    };
    const CommandCase &c = GetParam();
    const QString which = QString::fromUtf8(c.folder);
    // Any word other than "dir" and "empty" leads to a folder that is never created, which serves
    // the "missing" row.
    const QString folder = which == QLatin1String("dir")       ? base + QLatin1Char('/')
                           : which == QLatin1String("empty")   ? empty.path() + QLatin1Char('/')
                                                               : base + QStringLiteral("/ない/");
    EXPECT_EQ(Col_ExecutePaletteCommand(hooks, c.action, c.kind, c.selected, folder, QString::fromUtf8(c.fileName)),
              c.result);
    EXPECT_EQ(call, QString::fromUtf8(c.call));
}

INSTANTIATE_TEST_SUITE_P(Commands, ColourPaletteCommandTest, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<CommandCase> &info) { return std::string(info.param.name); });

} // namespace
