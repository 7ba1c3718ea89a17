// The rename dialog of palette files on a real folder: the name a file ends
// with for what the user typed, the overwrite question, and that no answer
// ever loses the file being renamed.
#include "library/parts_rename_form.h"

#include "transfer_fixture.h"

#include "modal_dialog_answer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <ostream>

using namespace transfer_test;
using sora::MessagePresenter;
using sora::PartsReNameForm;

namespace {

// The two contents differ, so reading a file back tells which of the two a name now holds. A list
// of names alone could not tell an overwrite from a chair file that was lost.
const QByteArray kChair = partBytes('c');
const QByteArray kOther = "another file";

// One run of the dialog in a fresh folder that starts with "chair.qrm" holding kChair, and with
// "stool.qrm" holding kOther when otherFileExists is set.
struct RenameCase {
    const char *name;
    QString typed;
    bool otherFileExists;        // a file "stool.qrm" with other contents is there
    // Queued in every row, even where no question is expected; `asked` then decides whether the
    // answer may be used up.
    MessagePresenter::Answer answer;
    // Compared in full with entries(), which sorts by character code, so the names must stand in
    // that order here.
    QStringList expectedFiles;   // the folder afterwards; the renamed file holds kChair
    QString renamedTo;           // where kChair is afterwards
    bool asked;
    bool stays;                  // the dialog is still open
};

// Found by GoogleTest through the argument's namespace; a failing row is then printed by its name
// instead of as raw bytes.
void PrintTo(const RenameCase &c, std::ostream *os) { *os << c.name; }

// The typed name counts as complete when its last four characters match those of the old name
// without regard to case: "stool.QRM" stays, while "stool.txt" ends in ".txt" and becomes
// "stool.txt.qrm". The rows that lead back to the file itself, such as "chair" or "Chair.qrm", are
// answered Yes but expect no question: on a file system that ignores case the target already
// exists, yet it is the file being renamed.
const RenameCase kRenameCases[] = {
    {"ExtensionAdded", "stool", false, MessagePresenter::Answer::No, {"stool.qrm"}, "stool.qrm", false, false},
    {"ExtensionInOtherCaseKept", "stool.QRM", false, MessagePresenter::Answer::No, {"stool.QRM"}, "stool.QRM", false,
     false},
    {"OtherExtensionGetsOurs", "stool.txt", false, MessagePresenter::Answer::No, {"stool.txt.qrm"}, "stool.txt.qrm",
     false, false},
    {"NameWithADot", "my.stool", false, MessagePresenter::Answer::No, {"my.stool.qrm"}, "my.stool.qrm", false, false},
    {"ExistingNameAnsweredNo", "stool", true, MessagePresenter::Answer::No, {"chair.qrm", "stool.qrm"}, "chair.qrm",
     true, true},
    {"ExistingNameAnsweredYes", "stool", true, MessagePresenter::Answer::Yes, {"stool.qrm"}, "stool.qrm", true, false},
    {"UnchangedName", "chair.qrm", true, MessagePresenter::Answer::Yes, {"chair.qrm", "stool.qrm"}, "chair.qrm", false,
     false},
    {"NameWithoutExtensionIsTheFileItself", "chair", false, MessagePresenter::Answer::Yes, {"chair.qrm"}, "chair.qrm",
     false, false},
    {"CaseOnlyChangeIsAPlainRename", "Chair.qrm", false, MessagePresenter::Answer::Yes, {"Chair.qrm"}, "Chair.qrm",
     false, false},
    {"CaseOnlyChangeOfExtension", "chair.QRM", false, MessagePresenter::Answer::Yes, {"chair.QRM"}, "chair.QRM", false,
     false},
};

class RenameTable : public ::testing::TestWithParam<RenameCase> {};

// Types a name, presses OK and then compares the folder, the contents, the question and the
// dialog's state with the row.
TEST_P(RenameTable, LeavesTheFolderAsExpected)
{
    const RenameCase &c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QLatin1Char('/');
    writeFile(folder + QStringLiteral("chair.qrm"), kChair);
    if (c.otherFileExists)
        writeFile(folder + QStringLiteral("stool.qrm"), kOther);

    RecordingMessages messages;
    // click() runs the connected slots before it returns, so the answer has to be waiting before
    // OK is pressed.
    messages.answers.push_back(c.answer);
    PartsReNameForm form(messages);
    form.InitDialog(3, folder, QStringLiteral("chair.qrm"));
    // show() and not exec(), which would block; the test can go on and look at isVisible() after
    // the click.
    form.show();
    form.FileName[1]->setText(c.typed);
    form.OKButton->click();

    // The whole folder is compared, hidden entries included, so a temporary file left behind by
    // the rename fails the row.
    EXPECT_EQ(entries(folder), c.expectedFiles);
    EXPECT_EQ(readFile(folder + c.renamedTo), kChair);
    // Where "stool.qrm" is not the result of the rename, the other file must have kept its bytes.
    // In the row answered Yes the check above already shows that kChair replaced them.
    if (c.otherFileExists && c.renamedTo != QLatin1String("stool.qrm")) {
        EXPECT_EQ(readFile(folder + QStringLiteral("stool.qrm")), kOther);
    }
    // ASSERT and not EXPECT, because shown[0] is read next and must exist.
    ASSERT_EQ(messages.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("確認"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("「stool.qrm」は、既に存在します。\n上書きしますか。"));
        EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::YesNoDefaultNo);
    }
    EXPECT_EQ(form.isVisible(), c.stays);
    // After a No the field still holds what was typed, "stool" and not "stool.qrm", so the user
    // can go on editing it.
    if (c.stays) {
        EXPECT_EQ(form.FileName[1]->text(), c.typed);
    }
}

// GoogleTest builds the test names from these strings, so each must be unique and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Renames, RenameTable, ::testing::ValuesIn(kRenameCases),
                         [](const ::testing::TestParamInfo<RenameCase> &info) { return info.param.name; });

TEST(PartsReNameForm, ShownModallyItRenamesAndAnswersAccepted)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QLatin1Char('/');
    writeFile(folder + QStringLiteral("chair.qrm"), kChair);
    RecordingMessages messages;
    PartsReNameForm form(messages);
    form.InitDialog(3, folder, QStringLiteral("chair.qrm"));
    // The answer is arranged before exec(), which does not return until the dialog is closed.
    answerNextDialog<PartsReNameForm>([](PartsReNameForm &shown) {
        shown.FileName[1]->setText(QStringLiteral("stool"));
        shown.OKButton->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("stool.qrm")});

    // The same form is used again after it was accepted. It has to be given the new name, since
    // "chair.qrm" no longer exists.
    form.InitDialog(3, folder, QStringLiteral("stool.qrm"));
    // Cancel closes the dialog with Rejected and leaves the folder as the first rename made it.
    answerNextDialog<PartsReNameForm>([](PartsReNameForm &shown) { shown.CancelButton->click(); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("stool.qrm")});
}

TEST(PartsReNameForm, RefusedRenameIsReportedAndTheDialogStaysOpen)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QLatin1Char('/');
    writeFile(folder + QStringLiteral("chair.qrm"), kChair);
    RecordingMessages messages;
    PartsReNameForm form(messages);
    // Called once for all three attempts, so each later attempt depends on the dialog having
    // stayed open and usable after the refusal before it.
    form.InitDialog(3, folder, QStringLiteral("chair.qrm"));
    form.show();

    struct Attempt {
        QString typed;
        bool removeFileFirst;
    };
    // A name that points into a folder that does not exist, no name at all, and a file that
    // vanished while the dialog was open. The last one must stay last, because the others still
    // need "chair.qrm" to be there.
    for (const Attempt &attempt : {Attempt{QStringLiteral("sub/stool"), false}, Attempt{QString(), false},
                                   Attempt{QStringLiteral("stool"), true}}) {
        SCOPED_TRACE(attempt.typed.toStdString());
        // Emptied for each attempt, so that the count of one below belongs to this attempt alone.
        messages.shown.clear();
        if (attempt.removeFileFirst) {
            ASSERT_TRUE(QFile::remove(folder + QStringLiteral("chair.qrm")));
        }
        form.FileName[1]->setText(attempt.typed);
        form.OKButton->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        // Only the beginning of the text is compared; what may follow it is left open.
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("名前を変更できませんでした。")));
        EXPECT_TRUE(form.isVisible());
        // A refused rename leaves the file under its old name. For the attempt that removed the
        // file, the folder is checked after the loop.
        if (!attempt.removeFileFirst) {
            EXPECT_EQ(entries(folder), QStringList{QStringLiteral("chair.qrm")});
        }
    }
    // The failed rename of a vanished file must not have created anything under either name.
    EXPECT_TRUE(entries(folder).isEmpty());
}

TEST(PartsReNameForm, ReadOnlyFileOffersOnlyCancel)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QLatin1Char('/');
    writeFile(folder + QStringLiteral("brick.jpg"), kChair);
    RecordingMessages messages;
    PartsReNameForm form(messages);
    // The replaced test calls every path read-only, so the file's real permissions need not be
    // touched. It is set before InitDialog(), after which the locked state is checked.
    form.transfer().setReadOnlyTest([](const QString &) { return true; });
    form.InitDialog(2, folder, QStringLiteral("brick.jpg"));

    EXPECT_EQ(form.windowTitle(), QStringLiteral("テクスチャの名称変更"));
    // The form is never shown here, so isVisible() would be false in both halves of the test;
    // isVisibleTo() tells whether the label would appear with the form.
    EXPECT_TRUE(form.ReadOnlyLabel->isVisibleTo(&form));
    EXPECT_EQ(form.ReadOnlyLabel->text(), QStringLiteral("読み取り専用（名称変更不可）"));
    EXPECT_FALSE(form.OKButton->isEnabled());
    EXPECT_TRUE(form.CancelButton->isDefault());
    EXPECT_TRUE(form.FileName[1]->isReadOnly());

    // The same dialog for a writable file afterwards starts unlocked.
    form.transfer().setReadOnlyTest([](const QString &) { return false; });
    // Kind 3 gives the title for parts where kind 2 gave the one for textures, although the file
    // is the same.
    form.InitDialog(3, folder, QStringLiteral("brick.jpg"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("パーツの名称変更"));
    EXPECT_FALSE(form.ReadOnlyLabel->isVisibleTo(&form));
    EXPECT_TRUE(form.OKButton->isEnabled());
    EXPECT_FALSE(form.FileName[1]->isReadOnly());
}

TEST(PartsReNameForm, ShowsThePictureAtTheHeadOfAPartFileButNoneForADrawing)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QLatin1Char('/');
    // Fitting 300 by 150 into 98 by 98 gives 98 by 49. The 49 free rows are halved and rounded
    // down, which puts the picture at y = 24.
    QImage preview(300, 150, QImage::Format_RGB32);
    preview.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(preview.save(&buffer, "BMP"));
    // Other bytes follow the bitmap directly, so the picture has to load although the file does
    // not end with it.
    writeFile(folder + QStringLiteral("sofa.qrm"), bytes + QByteArray("engine data follows"));
    writeFile(folder + QStringLiteral("plan.dxf"), "0\nSECTION\n");

    RecordingMessages messages;
    PartsReNameForm form(messages);
    form.InitDialog(3, folder, QStringLiteral("sofa.qrm"));
    ASSERT_FALSE(form.fileImage->pixmap().isNull());
    // Shrunk into the 98-pixel box, proportions kept, centred top to bottom.
    EXPECT_EQ(form.fileImage->geometry(), QRect(0, 24, 98, 49));

    // The form still holds the sofa's picture at this point, so an empty pixmap shows that
    // InitDialog() also clears the old one.
    form.InitDialog(3, folder, QStringLiteral("plan.dxf"));
    EXPECT_TRUE(form.fileImage->pixmap().isNull());
}

TEST(PartsReNameForm, NameWithExtensionComparesTheLastFourCharactersWithoutCase)
{
    // The extension is taken from the old name as it is spelled there: "wood" with "oak.JPG" gives
    // "wood.JPG". An empty name is not refused at this level and becomes ".qrm"; the dialog is
    // what turns it down.
    const struct {
        QString typed, old, expected;
    } cases[] = {
        {"stool", "chair.qrm", "stool.qrm"},
        {"stool.QRM", "chair.qrm", "stool.QRM"},
        {"stool.txt", "chair.qrm", "stool.txt.qrm"},
        {"", "chair.qrm", ".qrm"},
        {"wood", "oak.JPG", "wood.JPG"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PartsReNameForm::NameWithExtension(c.typed, c.old), c.expected) << c.typed.toStdString();
}

} // namespace
