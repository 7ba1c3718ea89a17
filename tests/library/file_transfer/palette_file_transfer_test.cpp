// Moving and copying palette files on real folders: where the file ends up,
// whether the source stays, and that nothing is overwritten or left half
// written. The byte copy, the read-only test and the file-system test are
// replaced where a row needs it (permission bits do not stop root).
#include "library/palette_file_transfer.h"
#include "core/basics/file_error_text.h"

#include "transfer_fixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

using namespace transfer_test;
using sora::PaletteFileTransfer;
using sora::RenameOutcome;
using sora::TransferOutcome;
using Result = TransferOutcome::Result;

namespace {

// What the replaced byte copy does in a row. Both failing kinds leave half a file behind, so the
// transfer itself has to clear it away.
enum class Copier {
    Real,
    FailsHalfWay,      // writes half the bytes, then reports a failure
    ShortButSucceeds,  // writes half the bytes and claims success
};

// One transfer: the starting folders, the answers of the replaced tests, and the state expected
// afterwards. The source is always chair.qrm, so a clash means that this name is already among
// takenInDestination.
struct TransferCase {
    const char *name;
    bool move;
    bool intoSourceFolder;           // the destination is the source's own folder
    QStringList takenInDestination;  // names already in the destination, other contents
    Copier copier;
    // The answer given to the transfer, whatever the real folders are. False sends a move through
    // the byte copy, which is why the rows with a failing move set it to false.
    bool sameFileSystem;
    bool sourceReadOnly;
    Result expected;
    QString expectedName;  // the file written into the destination, empty when none
    // True for every copy, and also for a move that failed or whose source could not be deleted.
    bool sourceStays;
};

// Found by GoogleTest through the argument's namespace; a failing row is then printed by its name
// instead of as raw bytes.
void PrintTo(const TransferCase &c, std::ostream *os) { *os << c.name; }

// chair.qrm itself plus count numbered names, so count + 1 in all. With 99 the last one is
// chair_98.qrm and chair_99.qrm is still free; with 100 every two-digit number is taken.
QStringList numberedNames(int count)
{
    QStringList names{QStringLiteral("chair.qrm")};
    for (int n = 0; n < count; ++n)
        names << QStringLiteral("chair_%1.qrm").arg(n, 2, 10, QLatin1Char('0'));
    return names;
}

// The numbers run from 00 to 99. With chair.qrm and chair_00.qrm taken the file becomes
// chair_01.qrm; with all hundred numbers taken the transfer ends in ClashLimit and touches
// nothing. A read-only source is no obstacle to a copy, while a move of it ends as a copy with
// SourceKept, on one file system as well as across two.
const TransferCase kTransferCases[] = {
    {"CopyIntoOwnFolderChangesNothing", false, true, {}, Copier::Real, true, false, Result::SamePlace, {}, true},
    {"MoveIntoOwnFolderChangesNothing", true, true, {}, Copier::Real, true, false, Result::SamePlace, {}, true},
    {"CopyKeepsSource", false, false, {}, Copier::Real, true, false, Result::Done, "chair.qrm", true},
    {"MoveOnOneFileSystem", true, false, {}, Copier::Real, true, false, Result::Done, "chair.qrm", false},
    {"MoveAcrossFileSystems", true, false, {}, Copier::Real, false, false, Result::Done, "chair.qrm", false},
    {"ClashTakesFirstNumber", true, false, {"chair.qrm"}, Copier::Real, true, false, Result::Done, "chair_00.qrm",
     false},
    {"ClashTakesNextFreeNumber", true, false, {"chair.qrm", "chair_00.qrm"}, Copier::Real, true, false, Result::Done,
     "chair_01.qrm", false},
    {"CopyClashTakesNumber", false, false, {"chair.qrm"}, Copier::Real, false, false, Result::Done, "chair_00.qrm",
     true},
    {"HundredClashesCopyNothing", false, false, numberedNames(100), Copier::Real, true, false, Result::ClashLimit, {},
     true},
    {"HundredClashesMoveNothing", true, false, numberedNames(100), Copier::Real, false, false, Result::ClashLimit, {},
     true},
    {"NinetyNineClashesTakeTheLast", false, false, numberedNames(99), Copier::Real, true, false, Result::Done,
     "chair_99.qrm", true},
    {"FailedCopyLeavesNothing", false, false, {}, Copier::FailsHalfWay, true, false, Result::CopyFailed, {}, true},
    {"FailedCopyOfMoveKeepsSource", true, false, {}, Copier::FailsHalfWay, false, false, Result::CopyFailed, {},
     true},
    {"ShortCopyOfMoveKeepsSource", true, false, {}, Copier::ShortButSucceeds, false, false, Result::CopyFailed, {},
     true},
    {"FailedCopyBesideClashTouchesNeither", true, false, {"chair.qrm"}, Copier::FailsHalfWay, false, false,
     Result::CopyFailed, {}, true},
    {"ReadOnlySourceMoveEndsAsCopy", true, false, {}, Copier::Real, true, true, Result::SourceKept, "chair.qrm", true},
    {"ReadOnlySourceMoveAcrossEndsAsCopy", true, false, {}, Copier::Real, false, true, Result::SourceKept, "chair.qrm",
     true},
    {"ReadOnlySourceCopies", false, false, {}, Copier::Real, true, true, Result::Done, "chair.qrm", true},
};

class TransferTable : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTable, EndsWithTheFilesExpected)
{
    const TransferCase &c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString sourceFolder = root.filePath(QStringLiteral("from"));
    // With both folders the same, the listing taken below already contains the source.
    const QString destinationFolder = c.intoSourceFolder ? sourceFolder : root.filePath(QStringLiteral("to"));
    const QString source = sourceFolder + QStringLiteral("/chair.qrm");
    const QByteArray original = partBytes();
    writeFile(source, original);
    QDir().mkpath(destinationFolder);
    // Each file gets contents of its own, different from the source, so that overwriting any of
    // them would be noticed at the end.
    for (const QString &name : c.takenInDestination)
        writeFile(destinationFolder + QLatin1Char('/') + name, "other " + name.toUtf8());
    // Taken after all files are in place; the final listing may differ from it only by the one
    // expected name.
    const QStringList before = entries(destinationFolder);

    PaletteFileTransfer transfer;
    bool sourceThereDuringCopy = true;
    int copies = 0;
    transfer.setByteCopier([&](const QString &from, const QString &to, QString *reason) {
        ++copies;
        // Once false it stays false, so a source missing in any one of several copies is
        // remembered.
        sourceThereDuringCopy = sourceThereDuringCopy && QFileInfo::exists(from);
        if (c.copier == Copier::Real)
            return PaletteFileTransfer::copyBytes(from, to, reason);
        QFile out(to);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The half file is really written to the given path, so a transfer that forgets to remove
        // it fails the check of the folder listing.
        out.write(readFile(from).left(original.size() / 2));
        if (c.copier == Copier::FailsHalfWay) {
            *reason = QStringLiteral("disk full");
            return false;
        }
        // Claims success although half the bytes are missing. The row expects CopyFailed and the
        // source kept, so the transfer cannot rely on the return value alone before it deletes
        // anything.
        return true;
    });
    // Both folders lie in one temporary directory, so a move across file systems can only be had
    // by giving this answer.
    transfer.setSameFileSystemTest([&](const QString &, const QString &) { return c.sameFileSystem; });
    // True for the source path only; the destination folder always counts as writable.
    transfer.setReadOnlyTest([&](const QString &path) { return c.sourceReadOnly && path == source; });

    const TransferOutcome outcome = c.move ? transfer.move(source, destinationFolder)
                                           : transfer.copy(source, destinationFolder);

    EXPECT_EQ(outcome.result, c.expected);
    EXPECT_EQ(QFileInfo::exists(source), c.sourceStays);
    if (c.sourceStays) {
        EXPECT_EQ(readFile(source), original);
    }
    // A move may get by without any byte copy, and then there is nothing to check here.
    if (copies > 0) {
        EXPECT_TRUE(sourceThereDuringCopy) << "the source went before its copy was complete";
    }

    QStringList expectedEntries = before;
    // In its own folder the file is neither renamed nor duplicated, so the listing must stay
    // exactly as it was.
    if (!c.expectedName.isEmpty() && !c.intoSourceFolder) {
        expectedEntries << c.expectedName;
        expectedEntries.sort();
        EXPECT_EQ(readFile(destinationFolder + QLatin1Char('/') + c.expectedName), original);
        EXPECT_EQ(QFileInfo(outcome.destination).fileName(), c.expectedName);
    }
    // When source and destination folder are the same, the listing includes the source, so it can
    // only be compared if the source is meant to stay.
    if (!c.intoSourceFolder || c.sourceStays) {
        EXPECT_EQ(entries(destinationFolder), expectedEntries) << "no partial or temporary file may remain";
    }
    for (const QString &name : c.takenInDestination)
        EXPECT_EQ(readFile(destinationFolder + QLatin1Char('/') + name), "other " + name.toUtf8());

    // The reason must be filled in even for the short copy, where the byte copier reported no
    // error and set no text.
    if (c.expected == Result::CopyFailed) {
        EXPECT_FALSE(outcome.reason.isEmpty());
    }
    if (c.expected == Result::SourceKept) {
        EXPECT_TRUE(outcome.sourceReadOnly);
    }
}

// The row names become part of the test names, so they have to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Transfers, TransferTable, ::testing::ValuesIn(kTransferCases),
                         [](const ::testing::TestParamInfo<TransferCase> &info) { return info.param.name; });

struct NumberedCase {
    const char *name;
    QString fileName;
    int number;
    QString expected;
};

void PrintTo(const NumberedCase &c, std::ostream *os) { *os << c.name; }

// The number goes before the last dot, in at least two digits: my.chair.qrm with 12 gives
// my.chair_12.qrm. A dot at the very start does not begin an extension, so .qrm with 99 gives
// .qrm_99.
const NumberedCase kNumberedCases[] = {
    {"ThreeLetterExtension", "chair.qrm", 0, "chair_00.qrm"},
    {"LongerExtension", "photo.jpeg", 7, "photo_07.jpeg"},
    {"DotInName", "my.chair.qrm", 12, "my.chair_12.qrm"},
    {"NoExtension", "readme", 3, "readme_03"},
    {"LeadingDotOnly", ".qrm", 99, ".qrm_99"},
};

class NumberedNameTable : public ::testing::TestWithParam<NumberedCase> {};

TEST_P(NumberedNameTable, PutsTheNumberBeforeTheExtension)
{
    EXPECT_EQ(PaletteFileTransfer::NumberedName(GetParam().fileName, GetParam().number), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, NumberedNameTable, ::testing::ValuesIn(kNumberedCases),
                         [](const ::testing::TestParamInfo<NumberedCase> &info) { return info.param.name; });

TEST(RenameTransfer, NewNameThatIsAnotherLinkToTheFileKeepsTheFile)
{
    // On a file system that ignores case "Chair.qrm" finds "chair.qrm"
    // itself; a second hard link gives the same situation here.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QLatin1Char('/');
    writeFile(folder + QStringLiteral("chair.qrm"), partBytes());
    // Both names now lead to the same file. Code that took the new name for a clash, or deleted it
    // to make room, would get a wrong name or lose data.
    ASSERT_EQ(::link(QFile::encodeName(folder + QStringLiteral("chair.qrm")).constData(),
                     QFile::encodeName(folder + QStringLiteral("Chair.qrm")).constData()),
              0);
    PaletteFileTransfer transfer;
    const RenameOutcome outcome =
        transfer.rename(folder, QStringLiteral("chair.qrm"), QStringLiteral("Chair.qrm"), false);
    EXPECT_EQ(outcome.result, RenameOutcome::Result::Done);
    EXPECT_EQ(readFile(folder + QStringLiteral("Chair.qrm")), partBytes());
    // A POSIX rename between two links of one file succeeds without doing anything and leaves both
    // names, so the disappearance of the old one has to be checked separately.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("chair.qrm")));
}

} // namespace

namespace {

// What the user reads of a failed copy is Japanese, whatever the system says.
TEST(TransferReasons, AreSaidInJapanese)
{
    QTemporaryDir dir;
    QString reason;
    const QString missing = dir.filePath(QStringLiteral("ソファ.bmp"));
    EXPECT_FALSE(sora::PaletteFileTransfer::copyBytes(missing, dir.filePath(QStringLiteral("x.bmp")), &reason));
    // The text names the file without its folder and is built from the action and the error
    // number, so it does not depend on the system's own message.
    EXPECT_EQ(reason, sora::FileErrorText(sora::FileAction::Read, QStringLiteral("ソファ.bmp"), ENOENT));
    const QString source = dir.filePath(QStringLiteral("a.bmp"));
    QFile file(source);
    // An empty source that can be opened is enough: the second failure must come from the writing
    // side.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The character takes three bytes in UTF-8, so the name has 90 x 3 + 4 = 274 bytes, more than
    // the 255 that common Linux file systems allow.
    const QString tooLong = dir.filePath(QStringLiteral("表").repeated(90) + QStringLiteral(".bmp"));
    EXPECT_FALSE(sora::PaletteFileTransfer::copyBytes(source, tooLong, &reason));
    EXPECT_EQ(reason, sora::FileErrorText(sora::FileAction::Write, QFileInfo(tooLong).fileName(), ENAMETOOLONG));
}

} // namespace
