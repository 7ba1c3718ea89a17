/*
 * Checks the path from start arguments to a start decision. SplitCommandLine takes either a list
 * of arguments or one hand-over line and yields an option and a file text; EvaluateCommandLine
 * turns that into a request, which is either accepted with a mode and flags or refused with a
 * message. The splitting tables test the first step alone, and the start table runs both in
 * sequence, so a splitting fault can show up in both places.
 */
#include "core/basics/command_line.h"

#include <gtest/gtest.h>

namespace {

using namespace sora;

// ---------------------------------------------------------------- splitting the arguments

struct ArgumentsRow {
    // Becomes part of the test's name, so it must be unique in its table and free of blanks and
    // punctuation.
    const char *name;
    QStringList arguments;
    const char *option;
    const char *file;
    // How many arguments were joined with blanks to make the file text. {"/X", "/tmp/a.qrm"} gives
    // "/X /tmp/a.qrm" and 2, while a single path with a blank in it gives 1.
    int fileArguments;
};

class SplitArgumentsTest : public ::testing::TestWithParam<ArgumentsRow> {};

TEST_P(SplitArgumentsTest, OptionAndFile)
{
    const ArgumentsRow &row = GetParam();
    const CommandLine line = SplitCommandLine(row.arguments);
    // QString treats null and empty as equal, so "" in a row accepts either. The comparison minds
    // case, which is how the rows show that "/v" is not turned into "/V".
    EXPECT_EQ(line.option, QString::fromUtf8(row.option));
    EXPECT_EQ(line.file, QString::fromUtf8(row.file));
    EXPECT_EQ(line.fileArguments, row.fileArguments);
}

// An option is a whole argument of a slash and one known letter, before or after the file.
// "/w/a.qrm" is longer and so a file, and "/X" has an unknown letter and joins the file text. Only
// the first option is kept: with "/A", "/V" and a script, "/V" is dropped and does not count as a
// file argument. An empty argument is not counted either.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitArgumentsTest,
    ::testing::Values(
        ArgumentsRow{"Empty", {}, "", "", 0},
        ArgumentsRow{"EmptyArgument", {""}, "", "", 0},
        ArgumentsRow{"FileAlone", {"/home/u/house.qrm"}, "", "/home/u/house.qrm", 1},
        ArgumentsRow{"WalkWithFile", {"/W", "/home/u/house.qrm"}, "/W", "/home/u/house.qrm", 1},
        ArgumentsRow{"LowerCaseKept", {"/v", "/tmp/a.v3i"}, "/v", "/tmp/a.v3i", 1},
        ArgumentsRow{"FileWithBlanksIsOneArgument", {"/V", "/tmp/my house.qrm"}, "/V",
                     "/tmp/my house.qrm", 1},
        ArgumentsRow{"WizardNumber", {"/U", "12"}, "/U", "12", 1},
        ArgumentsRow{"OptionAlone", {"/M"}, "/M", "", 0},
        ArgumentsRow{"OptionAfterFile", {"/tmp/a.qrm", "/W"}, "/W", "/tmp/a.qrm", 1},
        ArgumentsRow{"AbsolutePathStartingWithAnOptionLetter", {"/usr/share/a.qrm"}, "",
                     "/usr/share/a.qrm", 1},
        ArgumentsRow{"OneLetterFolderIsAFileWhenLonger", {"/w/a.qrm"}, "", "/w/a.qrm", 1},
        ArgumentsRow{"OtherLetterIsNoOption", {"/X", "/tmp/a.qrm"}, "", "/X /tmp/a.qrm", 2},
        ArgumentsRow{"FirstOptionWins", {"/A", "/V", "/tmp/s.qrs"}, "/A", "/tmp/s.qrs", 1},
        ArgumentsRow{"TwoFiles", {"/tmp/a.qrm", "/tmp/b.qrm"}, "", "/tmp/a.qrm /tmp/b.qrm", 2}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- splitting a hand-over line

struct LineRow {
    const char *name;
    const char *line;
    const char *option;
    const char *file;
};

class SplitHandOverLineTest : public ::testing::TestWithParam<LineRow> {};

// Uses the overload for a single string. The argument count is not compared here, as a line has no
// argument borders to count.
TEST_P(SplitHandOverLineTest, OptionAndFile)
{
    const LineRow &row = GetParam();
    const CommandLine line = SplitCommandLine(QString::fromUtf8(row.line));
    EXPECT_EQ(line.option, QString::fromUtf8(row.option));
    EXPECT_EQ(line.file, QString::fromUtf8(row.file));
}

// In a line the option counts only at the very start and only when a blank or the end follows, so
// "/u12" is a file. The rest is trimmed at both ends, keeps its inner blanks and has "\" turned
// into "/". "C:\a.qrm /W" therefore stays one file text, where separate arguments would have given
// the option "/W".
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitHandOverLineTest,
    ::testing::Values(
        LineRow{"Empty", "", "", ""},
        LineRow{"FileAlone", "/home/u/house.qrm", "", "/home/u/house.qrm"},
        LineRow{"StoredWindowsPath", "C:\\Data\\house.qrm", "", "C:/Data/house.qrm"},
        LineRow{"WalkWithFile", "/W /home/u/house.qrm", "/W", "/home/u/house.qrm"},
        LineRow{"WalkWithStoredPath", "/W C:\\Data\\house.qrm", "/W", "C:/Data/house.qrm"},
        LineRow{"BlanksBeforeFileTrimmed", "/v   /tmp/a.v3i  ", "/v", "/tmp/a.v3i"},
        LineRow{"WizardNumber", "/U 12", "/U", "12"},
        LineRow{"OptionAlone", "/M", "/M", ""},
        LineRow{"OptionWithTrailingBlank", "/w ", "/w", ""},
        LineRow{"AbsolutePathStartingWithAnOptionLetter", "/usr/share/a.qrm", "",
                "/usr/share/a.qrm"},
        LineRow{"OptionLetterWithoutSeparator", "/u12", "", "/u12"},
        LineRow{"OptionAfterFileIsPartOfTheFile", "C:\\a.qrm /W", "", "C:/a.qrm /W"},
        LineRow{"FileWithBlanksAfterOption", "/V /tmp/my house.qrm", "/V", "/tmp/my house.qrm"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- start files

TEST(ClassifyStartFileTest, ByTheLastFourCharactersWithoutRegardToCase)
{
    // The dot is part of the four characters: "/tmp/qrm" ends in "/qrm" and is invalid, as is
    // "/tmp/plan.qr", which ends in "n.qr". "12" is shorter than four and invalid too, while an
    // empty name means that there is no file.
    const struct {
        const char *file;
        StartFileKind kind;
    } rows[] = {{"", StartFileKind::None},
                {"/tmp/HOUSE.QRM", StartFileKind::Document},
                {"/tmp/a.v3i", StartFileKind::Document},
                {"/tmp/a.V3I", StartFileKind::Document},
                {"/tmp/s.qrs", StartFileKind::Script},
                {"/tmp/plan.qr", StartFileKind::Invalid},
                {"/tmp/x.txt", StartFileKind::Invalid},
                {"/tmp/qrm", StartFileKind::Invalid},
                {"12", StartFileKind::Invalid}};
    for (const auto &row : rows) {
        // All rows share one check, so the trace is what names the failing file.
        SCOPED_TRACE(row.file);
        EXPECT_EQ(ClassifyStartFile(QString::fromUtf8(row.file)), row.kind);
    }
}

// ---------------------------------------------------------------- what the start does

struct StartRow {
    const char *name;
    QStringList arguments;
    bool accepted;
    // The rows expect 2 for a walk with a file, 1 for the viewer and 0 for other starts, refused
    // ones included.
    int startMode;
    StartFileKind kind;
    bool wizardPending;
    // -1 stands for no number, since 0 is a valid one.
    int wizardNumber;
    // True for "/V" or "/W" in an accepted start, even without a file; a refused start leaves it
    // false.
    bool viewerOrWalk;
    bool fitViews;
    bool floorPlan;
};

class EvaluateCommandLineTest : public ::testing::TestWithParam<StartRow> {};

// Every row is compared field by field with EXPECT, so one run shows all the fields that differ.
TEST_P(EvaluateCommandLineTest, Start)
{
    const StartRow &row = GetParam();
    const StartRequest request = EvaluateCommandLine(SplitCommandLine(row.arguments));
    EXPECT_EQ(request.accepted, row.accepted);
    EXPECT_EQ(request.startMode, row.startMode);
    EXPECT_EQ(request.startFileKind, row.kind);
    EXPECT_EQ(request.startWizardPending, row.wizardPending);
    EXPECT_EQ(request.wizardNumber, row.wizardNumber);
    EXPECT_EQ(request.viewerOrWalkOption, row.viewerOrWalk);
    EXPECT_EQ(request.fitViewsAfterScript, row.fitViews);
    EXPECT_EQ(request.floorPlanNavigation, row.floorPlan);
    // An accepted start must carry no refusal text; the texts of refused starts are checked in the
    // tests after the table.
    if (row.accepted) {
        EXPECT_TRUE(request.refusalTitle.isEmpty());
        EXPECT_TRUE(request.refusalMessage.isEmpty());
    }
}

using K = StartFileKind;
// "/W" alone keeps mode 0 although its flag is set, while "/V" alone already gives mode 1. After
// "/U" the text is read as a number and not as a file, so the kind stays None; 99999999999 does
// not fit a 32-bit int and is refused like "abc" and "-3". TwoFiles is refused with kind None even
// though its joined text ends in ".qrm", unlike a wrong extension, which gives Invalid.
INSTANTIATE_TEST_SUITE_P(
    Rows, EvaluateCommandLineTest,
    ::testing::Values(
        //       name                       arguments                 ok     mode kind        wiz    n   V/W    /A     /M
        StartRow{"Empty", {}, true, 0, K::None, false, -1, false, false, false},
        StartRow{"Document", {"/tmp/a.qrm"}, true, 0, K::Document, false, -1, false, false, false},
        StartRow{"UpperCaseDocument", {"/tmp/HOUSE.QRM"}, true, 0, K::Document, false, -1, false, false, false},
        StartRow{"Script", {"/tmp/s.qrs"}, true, 0, K::Script, false, -1, false, false, false},
        StartRow{"WalkWithDocument", {"/W", "/tmp/a.qrm"}, true, 2, K::Document, false, -1, true, false, false},
        StartRow{"WalkWithScript", {"/w", "/tmp/s.qrs"}, true, 2, K::Script, false, -1, true, false, false},
        StartRow{"WalkAlone", {"/W"}, true, 0, K::None, false, -1, true, false, false},
        StartRow{"ViewerWithDocument", {"/V", "/tmp/a.qrm"}, true, 1, K::Document, false, -1, true, false, false},
        StartRow{"ViewerAlone", {"/v"}, true, 1, K::None, false, -1, true, false, false},
        StartRow{"Wizard", {"/U", "12"}, true, 0, K::None, true, 12, false, false, false},
        StartRow{"WizardZero", {"/u", "0"}, true, 0, K::None, true, 0, false, false, false},
        StartRow{"WizardWithoutNumberStartsNormally", {"/U"}, true, 0, K::None, false, -1, false, false, false},
        StartRow{"WizardNotANumber", {"/U", "abc"}, false, 0, K::None, false, -1, false, false, false},
        StartRow{"WizardNegative", {"/U", "-3"}, false, 0, K::None, false, -1, false, false, false},
        StartRow{"WizardTooLarge", {"/U", "99999999999"}, false, 0, K::None, false, -1, false, false, false},
        StartRow{"FitViews", {"/A", "/tmp/s.qrs"}, true, 0, K::Script, false, -1, false, true, false},
        StartRow{"FloorPlan", {"/m", "/tmp/a.qrm"}, true, 0, K::Document, false, -1, false, false, true},
        StartRow{"FloorPlanAlone", {"/M"}, true, 0, K::None, false, -1, false, false, true},
        StartRow{"OtherExtension", {"/tmp/x.txt"}, false, 0, K::Invalid, false, -1, false, false, false},
        StartRow{"ShortExtension", {"/W", "/tmp/plan.qr"}, false, 0, K::Invalid, false, -1, false, false, false},
        StartRow{"TwoFiles", {"/tmp/a.qrm", "/tmp/b.qrm"}, false, 0, K::None, false, -1, false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EvaluateCommandLineTest, RefusalNamesTheFile)
{
    // Spelling out QStringList picks the overload for separate arguments. The message ends with
    // the file text alone, without the option.
    const StartRequest request =
        EvaluateCommandLine(SplitCommandLine(QStringList{"/V", "/tmp/plan.qr"}));
    ASSERT_FALSE(request.accepted);
    EXPECT_EQ(request.refusalTitle, QStringLiteral("起動ファイル"));
    EXPECT_EQ(request.refusalMessage, QStringLiteral("不正なファイル名が渡されました /tmp/plan.qr"));
}

TEST(EvaluateCommandLineTest, RefusedWizardNumberIsNamed)
{
    // A wizard number that cannot be read is reported with the same message as a bad file name.
    const StartRequest request = EvaluateCommandLine(SplitCommandLine(QStringLiteral("/U abc")));
    ASSERT_FALSE(request.accepted);
    EXPECT_EQ(request.refusalMessage, QStringLiteral("不正なファイル名が渡されました abc"));
}

// Joins the two halves: a line with a stored Windows path must lead to the same walk start as
// separate arguments, with the path already in "/" form when the request carries it on.
TEST(EvaluateCommandLineTest, HandOverLineStartsLikeArguments)
{
    const StartRequest request =
        EvaluateCommandLine(SplitCommandLine(QStringLiteral("/W C:\\Data\\house.qrm")));
    EXPECT_TRUE(request.accepted);
    EXPECT_EQ(request.startMode, StartModeWalkThrough);
    EXPECT_EQ(request.startFileKind, StartFileKind::Document);
    EXPECT_EQ(request.commandLine.file, QStringLiteral("C:/Data/house.qrm"));
}

} // namespace
