/*
 * Exercises saving a document from the menu commands down to the bytes on disk, and the question
 * asked before quitting. A test first scripts the user by queueing dialog choices and message
 * answers, then runs a command and compares its result with the shared state, the recorded window
 * and message calls, and the files in the folder. Scenes are checked by starting a new document
 * and reading the file back, so that parts still in memory cannot stand in for saved ones.
 * Failures and interruptions inside a save come from writer subclasses that override its steps and
 * are handed over through makeCommands; such a writer has to outlive the command objects, so those
 * tests reset the commands before they end.
 */
#include "document_fixture.h"
#include "holding_process.h"

#include "core/basics/held_temporary.h"

#include "core/documents/document_messages.h"
#include "core/documents/document_settings.h"

#include <QFileInfo>
#include <QRegularExpression>

using sora::MessagePresenter;

namespace {

/// A writer whose engine step or rename fails, as a disk that fills up or
/// fails half-way would: the engine step writes part of the data first.
class FailingWriter : public sora::DocumentFileWriter {
public:
    // Names the step that fails; the other one runs the base implementation, so a case exercises
    // one failure at a time.
    enum class Step { CompleteDocument, ReplaceTarget };
    explicit FailingWriter(Step step) : m_step(step) {}

protected:
    bool completeDocument(const QString &temporaryPath, int level, const QString &comment, int previewSize,
                          int flags) override
    {
        // With ReplaceTarget chosen, the real engine step runs here, so the save gets as far as
        // the rename with a properly written temporary.
        if (m_step != Step::CompleteDocument)
            return DocumentFileWriter::completeDocument(temporaryPath, level, comment, previewSize, flags);
        // The 100 bytes go after whatever the temporary already holds. This leaves a file with
        // unusable data in it, which the save has to remove once it sees the false returned below.
        QFile f(temporaryPath);
        if (f.open(QIODevice::Append))
            f.write(QByteArray(100, 'x'));
        return false;
    }
    bool replaceTarget(const QString &temporaryPath, const QString &target, QString &error) override
    {
        if (m_step != Step::ReplaceTarget)
            return DocumentFileWriter::replaceTarget(temporaryPath, target, error);
        // The temporary is neither moved nor deleted here, so its removal has to happen outside
        // this step. The text set here is not what the user reads: the rename_fails case expects
        // the general write message.
        error = QStringLiteral("device failed");
        return false;
    }

private:
    Step m_step;
};

// Adds nothing to the base fixture. It groups the plain tests under one name and is the common
// base of the parameterised fixtures, which combine the same set-up with a table of cases.
class DocumentSaveTest : public DocumentTest {};

TEST_F(DocumentSaveTest, SaveAsWritesAPreviewedDocumentAndNamesIt)
{
    addPart(QStringLiteral("机"), 100);
    edit();
    const QString path = docPath("家.v3i");
    ASSERT_EQ(saveAs(path, QStringLiteral("居間の案")), 0);

    const sora::WorkingState &st = context->state;
    EXPECT_EQ(st.g_CurrentFilePath, path);
    EXPECT_EQ(st.g_CurrentFileComment, QStringLiteral("居間の案"));
    // A first save gives the flags 3. The test of saving in place sets them to 1 beforehand, so
    // that keeping the flags can be told from setting them anew.
    EXPECT_EQ(st.g_CurrentFileFlags, 3);
    EXPECT_EQ(st.g_DocumentModified, 0);
    EXPECT_EQ(subsystems.recent, QStringList{QStringLiteral("0:") + path});
    EXPECT_EQ(userString("ExchangeInfo", "LatestFileName"), path);
    EXPECT_EQ(window.helpKeys, QStringList{QStringLiteral("Write")});
    EXPECT_TRUE(window.statusTexts.contains(sora::docmsg::SaveDone()));
    EXPECT_EQ(window.busyLevel, 0) << "the default pointer is back";

    // The file starts with the preview: the pane (203 x 103) reduced by 2.
    int w = 0, h = 0, bits = 0, size = 0;
    ASSERT_EQ(Qvi_GetBmpSize(path, w, h, bits, size), 0);
    // Integer division drops the odd pixel: 203 / 2 = 101 and 103 / 2 = 51.
    EXPECT_EQ(QSize(w, h), QSize(101, 51));
    // "BM" is the signature of a Windows bitmap. As the preview stands at the front of the file,
    // the scene data starts later, which is why the direct engine loads in these tests pass
    // DocumentDataOffset.
    EXPECT_TRUE(bytesOf(path).startsWith("BM"));
    EXPECT_EQ(filesIn(documentsFolder), QStringList{QStringLiteral("家.v3i")}) << "no temporary file is left";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentSaveTest, TheDialogStartsFromTheDocumentsNameOrNewFileInTheRememberedFolder)
{
    ASSERT_EQ(saveAs(docPath("a.v3i"), QStringLiteral("c")), 0);
    // An ASSERT, because the lines below index the first request and must not run on an empty
    // list.
    ASSERT_EQ(dialogs.modelRequests.size(), 1u);
    EXPECT_EQ(dialogs.modelRequests[0].title, QStringLiteral("名前をつけて保存"));
    EXPECT_EQ(dialogs.modelRequests[0].folder, documentsFolder);
    EXPECT_EQ(dialogs.modelRequests[0].fileName, QStringLiteral("NewFile.v3i"));
    EXPECT_FALSE(dialogs.modelRequests[0].preview.isNull());

    // A named document: its own folder, name and comment.
    dialogs.cancelModel();
    // The request is recorded even though the dialog is cancelled, so entry 1 exists. The cancel
    // leaves the document named a.v3i.
    EXPECT_EQ(commands->save().Mai_WriteQrFile(sora::SaveAs), -1);
    EXPECT_EQ(dialogs.modelRequests[1].fileName, QStringLiteral("a.v3i"));
    EXPECT_EQ(dialogs.modelRequests[1].comment, QStringLiteral("c"));

    // After a save elsewhere, an unnamed document is offered NewFile there.
    const QString other = folder() + QStringLiteral("/other");
    QDir().mkpath(other);
    ASSERT_EQ(saveAs(other + QStringLiteral("/b.v3i")), 0);
    // Starting a new document drops the name but not the remembered folder. Save then has no path
    // to write to and goes through the dialog.
    commands->newDocument().Mai_NewFile();
    dialogs.cancelModel();
    commands->save().WriteMenu_Click(0);
    EXPECT_EQ(dialogs.modelRequests.back().folder, other);
    EXPECT_EQ(dialogs.modelRequests.back().fileName, QStringLiteral("NewFile.v3i"));
}

TEST_F(DocumentSaveTest, SaveOfANamedDocumentWritesInPlaceWithoutAskingAndKeepsItsFlags)
{
    addPart(QStringLiteral("棚"), 0);
    const QString path = docPath("棚.v3i");
    ASSERT_EQ(saveAs(path, QStringLiteral("メモ")), 0);
    // Differs from the 3 that Save As gives, so a save that set the flags afresh would show both
    // in the state and in the file.
    context->state.g_CurrentFileFlags = 1;
    addPart(QStringLiteral("椅子"), 700);
    edit();
    commands->save().WriteMenu_Click(0);

    // The single request is the one from the first Save As.
    EXPECT_EQ(dialogs.modelRequests.size(), 1u) << "no dialog for Save of a named document";
    EXPECT_EQ(window.helpKeys.last(), QStringLiteral("OverWrite"));
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    EXPECT_EQ(context->state.g_CurrentFileFlags, 1);
    QString comment;
    int flags = 0;
    // The scene is emptied first, so that the two parts counted below can only come from the file.
    commands->newDocument().Mai_NewFile();
    // Loads through the engine directly, to get the comment and flags stored in the file instead
    // of the copies in the state. With -1 as the first argument the call returns 0 for a whole
    // document; the test of saving a level passes 0 and gets the number of the loaded part.
    ASSERT_EQ(Qvi_LoadFile(-1, path, comment, sora::DocumentDataOffset(path), flags), 0);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 2);
    EXPECT_EQ(comment, QStringLiteral("メモ"));
    EXPECT_EQ(flags, 1);
}

TEST_F(DocumentSaveTest, CancelledSaveAsWritesNothingAndReportsMinusOne)
{
    addPart(QStringLiteral("机"), 0);
    edit();
    dialogs.cancelModel();
    // A failed save also returns -1, so the checks below on the folder, the path and the modified
    // mark are what show that nothing was done.
    EXPECT_EQ(commands->save().Mai_WriteQrFile(sora::SaveAs), -1);
    EXPECT_TRUE(filesIn(documentsFolder).isEmpty());
    EXPECT_TRUE(context->state.g_CurrentFilePath.isEmpty());
    // The mark has to survive a cancel, because the question at quitting depends on it: without it
    // the user would not be offered to save.
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_EQ(window.busyLevel, 0);
}

struct OverwriteCase {
    // Becomes the suffix of the test's name, so it has to be unique within the table and made of
    // letters, digits and underscores.
    const char *name;
    std::vector<MessagePresenter::Answer> answers; // to the overwrite questions
    int questions;                                 // overwrite questions expected
    // Decides both expectations at the end: the result (0 or -1) and whether the old bytes are
    // gone.
    bool written;
};

class DocumentSaveOverwrite : public DocumentSaveTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(DocumentSaveOverwrite, AnExistingFileIsReplacedOnlyAfterYes)
{
    const OverwriteCase &c = GetParam();
    const QString path = docPath("old.v3i");
    {
        // The enclosing block closes the file, and so flushes it, before the save looks at it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    addPart(QStringLiteral("机"), 0);
    // Each answer is paired with a dialog choice, because No brings the dialog back. For
    // no_then_yes the sequence is: choose old.v3i, No, choose old.v3i again, Yes.
    for (auto a : c.answers) {
        messages.answers.push_back(a);
        dialogs.chooseModel(path);
    }
    dialogs.cancelModel(); // a dialog shown again after No is cancelled at last
    const int result = commands->save().Mai_WriteQrFile(sora::SaveAs);

    int asked = 0;
    for (const auto &m : messages.shown) {
        EXPECT_EQ(m.title, QStringLiteral("確認"));
        EXPECT_EQ(m.text, QStringLiteral("同名ファイルが存在します。上書きしますか？"));
        EXPECT_EQ(m.buttons, MessagePresenter::Buttons::YesNoDefaultNo);
        ++asked;
    }
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(result, c.written ? 0 : -1);
    // Comparing the two truth values checks both directions: the old bytes must remain when
    // nothing was to be written and must be gone when the user agreed.
    EXPECT_EQ(bytesOf(path) == "previous", !c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DocumentSaveOverwrite,
    testing::Values(OverwriteCase{"yes", {MessagePresenter::Answer::Yes}, 1, true},
                    OverwriteCase{"no_then_cancel", {MessagePresenter::Answer::No}, 1, false},
                    OverwriteCase{"no_then_yes", {MessagePresenter::Answer::No, MessagePresenter::Answer::Yes}, 2, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocumentSaveTest, SaveAsToTheDocumentsOwnPathStillAsks)
{
    addPart(QStringLiteral("机"), 0);
    const QString path = docPath("a.v3i");
    ASSERT_EQ(saveAs(path), 0);
    // One answer is enough for two saves: the first finds no file at the path and asks nothing.
    messages.answers.push_back(MessagePresenter::Answer::Yes);
    ASSERT_EQ(saveAs(path), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, sora::docmsg::ConfirmOverwrite());
}

// A favourite saved onto the open document's own file would leave one part
// on disk while the document still counts as saved: the user is asked, and
// No leaves the document's file whole.
TEST_F(DocumentSaveTest, AFavouriteOntoTheDocumentsOwnFileAsksAndNoKeepsTheDocument)
{
    const int desk = addPart(QStringLiteral("机"), 0);
    addPart(QStringLiteral("椅子"), 800);
    const QString path = docPath("a.v3i");
    ASSERT_EQ(saveAs(path), 0);
    // The bytes show later that the refused save did not touch the file; the tree shows that the
    // file still loads as the full two-part document.
    const QByteArray saved = bytesOf(path);
    const QStringList tree = partTree();

    // The selected part is what a favourite is made from, which is why a Yes here would have left
    // a file with the desk alone.
    context->state.g_SelectedParts = desk;
    messages.answers.push_back(MessagePresenter::Answer::No);
    dialogs.chooseModel(path);
    dialogs.cancelModel(); // the dialog shown again after No
    EXPECT_EQ(commands->save().Mai_WriteQrFile(sora::SaveFavourite), -1);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, sora::docmsg::ConfirmTitle());
    EXPECT_EQ(messages.shown[0].text, sora::docmsg::ConfirmOverwrite());
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::YesNoDefaultNo);
    ASSERT_EQ(dialogs.modelRequests.size(), 3u) << "Save As, then the favourite dialog twice";
    EXPECT_EQ(dialogs.modelRequests.back().title, QStringLiteral("お気に入りに登録"));
    // The favourite dialog starts from its own name and folder, not from a.v3i, even after the
    // user chose that path and answered No.
    EXPECT_EQ(dialogs.modelRequests.back().fileName, QStringLiteral("NewFile.v3i"));
    EXPECT_TRUE(dialogs.modelRequests.back().folder.endsWith(QStringLiteral("/PARTS/99MYPRTS/")));
    EXPECT_EQ(context->state.g_SelectedParts, desk) << "the part stays selected";
    EXPECT_EQ(bytesOf(path), saved) << "the document's file is untouched";

    commands->newDocument().Mai_NewFile();
    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(path, sora::OpenDocument));
    EXPECT_EQ(partTree(), tree);
}

TEST_F(DocumentSaveTest, SavingInsideALevelSavesTheWholeSceneAndLeavesLevelViewAndLayoutAlone)
{
    const int room = addPart(QStringLiteral("部屋"), 0);
    addPart(QStringLiteral("机"), 50, room);
    // The garden lies outside the room, so a save confined to the current level would lose it and
    // the tree comparison at the end would fail.
    addPart(QStringLiteral("庭"), 9000);
    // The current level is set in the shared state and in the engine, so that the test starts with
    // both inside the room.
    context->state.g_CurrentLevel = room;
    Qvi_SetCurrentParts(room);
    sora::ViewPose before;
    before.readFromEngine();
    const std::size_t layoutsBefore = window.layouts.size();

    const QString path = docPath("whole.v3i");
    ASSERT_EQ(saveAs(path), 0);

    sora::ViewPose after;
    after.readFromEngine();
    EXPECT_EQ(after.eye.x, before.eye.x);
    EXPECT_EQ(after.direction.z, before.direction.z);
    EXPECT_EQ(context->state.g_CurrentLevel, room);
    EXPECT_EQ(window.layouts.size(), layoutsBefore) << "the pane layout is not touched";
    // Taken before the new document empties the scene; the reopened file has to give the same
    // tree.
    const QStringList tree = partTree();
    commands->newDocument().Mai_NewFile();
    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(path, sora::OpenDocument));
    EXPECT_EQ(partTree(), tree);
}

TEST_F(DocumentSaveTest, TheCurrentLevelSavesAsAPartFileWithoutRenamingTheDocument)
{
    const int room = addPart(QStringLiteral("部屋"), 0);
    addPart(QStringLiteral("机"), 50, room);
    addPart(QStringLiteral("庭"), 9000);
    // Gives the document a name first, so that the check further down can show that saving a level
    // does not replace it with room.v3i.
    ASSERT_EQ(saveAs(docPath("doc.v3i")), 0);
    context->state.g_CurrentLevel = room;
    dialogs.chooseModel(docPath("room.v3i"));
    ASSERT_EQ(commands->save().Mai_WriteQrFile(sora::SaveCurrentLevel), 0);
    EXPECT_EQ(dialogs.modelRequests.back().title, QStringLiteral("現在の階層を保存"));
    EXPECT_TRUE(dialogs.modelRequests.back().comment.isEmpty());
    EXPECT_EQ(context->state.g_CurrentFilePath, docPath("doc.v3i"));

    // Read back into an empty scene: only the room's subtree.
    commands->newDocument().Mai_NewFile();
    QString comment;
    int flags = 0;
    const int part = Qvi_LoadFile(0, docPath("room.v3i"), comment, sora::DocumentDataOffset(docPath("room.v3i")), flags);
    ASSERT_GE(part, 0);
    // The root has one child, the room, and the room has one, the desk. A save of the whole scene
    // would give two under the root, the room and the garden.
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_EQ(Qvi_GetChildPartsNum(part), 1);
}

TEST_F(DocumentSaveTest, ATemporaryCopyKeepsTheDocumentsRecordAndCarriesFlag32WhenAsked)
{
    addPart(QStringLiteral("机"), 0);
    const QString path = docPath("doc.v3i");
    ASSERT_EQ(saveAs(path, QStringLiteral("メモ")), 0);
    edit();
    const QString copy = folder() + QStringLiteral("/copy.qrm");
    ASSERT_TRUE(commands->save().Mai_SaveTempQrmFile(copy, true));
    EXPECT_EQ(context->state.g_CurrentFilePath, path);
    // A copy does not count as saving: the edit made after the Save As is still unsaved in
    // doc.v3i, so the mark stays at 1.
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    QString comment;
    int flags = 0;
    commands->newDocument().Mai_NewFile();
    ASSERT_EQ(Qvi_LoadFile(-1, copy, comment, sora::DocumentDataOffset(copy), flags), 0);
    // The document's own flags 3 with 32 added by the true argument: 3 | 32 = 35.
    EXPECT_EQ(flags, 3 | 32);
    EXPECT_EQ(comment, QStringLiteral("メモ"));
}

TEST_F(DocumentSaveTest, RefusalsComeBeforeAnythingChanges)
{
    // Eight bits per pixel give 2^8 = 256 colours, the mode named in the expected message.
    context->start.g_ColorDepth = 8;
    addPart(QStringLiteral("机"), 0);
    EXPECT_EQ(commands->save().Mai_WriteQrFile(sora::SaveAs), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("２５６色モードでは、ファイルの保存ができません。"));
    // No dialog choice was queued either: the refusal has to come before the user is asked for a
    // name.
    EXPECT_TRUE(dialogs.modelRequests.empty());
}

// ---- failures: the previous file stays, nothing is left behind, the user is told

struct FailureCase {
    const char *name;
    // The first three are brought about by the path the document is given, on the real file
    // system; the last two need a FailingWriter.
    enum Where { MissingFolder, TargetIsFolder, FolderRefusesFiles, EngineFailsHalfWay, RenameFails } where;
    const char *message; // "$PATH" stands for the target
    const char *title;
};

class DocumentSaveFailure : public DocumentSaveTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DocumentSaveFailure, LeavesThePreviousFileIntactAndTellsTheUser)
{
    const FailureCase &c = GetParam();
    addPart(QStringLiteral("机"), 0);
    QString target = docPath("doc.v3i");
    ASSERT_EQ(saveAs(target, QStringLiteral("前の版")), 0);
    // The version that has to survive. The part added and the edit made after this point exist in
    // memory only.
    const QByteArray previous = bytesOf(target);
    addPart(QStringLiteral("椅子"), 800);
    edit();
    // The successful save above has already reported itself, and its status text would break the
    // check below that SaveDone does not appear.
    messages.shown.clear();
    window.statusTexts.clear();

    // Declared outside the switch, because the commands are given a bare pointer to it and use it
    // during the save.
    std::unique_ptr<FailingWriter> failing;
    switch (c.where) {
    case FailureCase::MissingFolder:
        // The document's folder went away since it was opened.
        target = folder() + QStringLiteral("/gone/doc.v3i");
        context->state.g_CurrentFilePath = target;
        break;
    case FailureCase::TargetIsFolder:
        target = docPath("folder.v3i");
        // A file cannot be renamed onto a folder. The folder has to be still there afterwards, not
        // removed to make room.
        QDir().mkpath(target);
        context->state.g_CurrentFilePath = target;
        break;
    case FailureCase::FolderRefusesFiles:
        // On Linux /proc exists but takes no new files, not even from root, whereas a folder
        // without write permission would still accept them from root.
        target = QStringLiteral("/proc/doc.v3i");
        context->state.g_CurrentFilePath = target;
        break;
    case FailureCase::EngineFailsHalfWay:
        failing = std::make_unique<FailingWriter>(FailingWriter::Step::CompleteDocument);
        break;
    case FailureCase::RenameFails:
        failing = std::make_unique<FailingWriter>(FailingWriter::Step::ReplaceTarget);
        break;
    }
    // The commands are rebuilt around the failing writer; the other cases keep those of the
    // fixture. The path and the modified mark live in the context, not in the commands.
    if (failing)
        makeCommands(failing.get());
    // Read after the switch, because three of the cases give the document another path. A failed
    // save has to leave whichever path was set.
    const QString recordPath = context->state.g_CurrentFilePath;

    // Saving in place asks no overwrite question, so the one message expected below is the report
    // of the failure.
    EXPECT_EQ(commands->save().Mai_WriteQrFile(sora::SaveInPlace), -1);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QString::fromUtf8(c.title));
    // The placeholder occurs in the missing_folder text; in the others the replacement changes
    // nothing.
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message).replace(QStringLiteral("$PATH"), target));
    EXPECT_TRUE(window.statusTexts.contains(sora::docmsg::SaveFailed()));
    EXPECT_FALSE(window.statusTexts.contains(sora::docmsg::SaveDone()));
    // In the two writer cases this is the target itself. In the other three the target lies
    // elsewhere, and the check shows that the save did not fall back to the old path.
    EXPECT_EQ(bytesOf(docPath("doc.v3i")), previous) << "the previous file is as it was";
    EXPECT_EQ(filesIn(documentsFolder), QStringList{QStringLiteral("doc.v3i")}) << "no temporary file is left";
    EXPECT_EQ(context->state.g_CurrentFilePath, recordPath);
    EXPECT_EQ(context->state.g_DocumentModified, 1) << "the changes still count as unsaved";
    EXPECT_EQ(window.busyLevel, 0);
    if (c.where == FailureCase::TargetIsFolder) {
        EXPECT_TRUE(QFileInfo(target).isDir());
    }
    // The fixture's commands outlive this function while the failing writer does not, so they are
    // destroyed first and never hold a dangling pointer.
    commands.reset();
}

// A missing folder gets a message of its own that names the path; the other four cases share one
// general text and title.
INSTANTIATE_TEST_SUITE_P(
    Where, DocumentSaveFailure,
    testing::Values(
        FailureCase{"missing_folder", FailureCase::MissingFolder,
                    "「$PATH」は、\nパスが見つからないため、上書き保存ができません。", "ソラベルタ2004"},
        FailureCase{"target_is_a_folder", FailureCase::TargetIsFolder,
                    "書き込みができません。書き込み禁止になっていないか、\nディスクが一杯でないか確認してください。", "確認"},
        FailureCase{"folder_refuses_new_files", FailureCase::FolderRefusesFiles,
                    "書き込みができません。書き込み禁止になっていないか、\nディスクが一杯でないか確認してください。", "確認"},
        FailureCase{"engine_fails_half_way", FailureCase::EngineFailsHalfWay,
                    "書き込みができません。書き込み禁止になっていないか、\nディスクが一杯でないか確認してください。", "確認"},
        FailureCase{"rename_fails", FailureCase::RenameFails,
                    "書き込みができません。書き込み禁止になっていないか、\nディスクが一杯でないか確認してください。", "確認"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- leftovers of saves that were killed half-way

TEST_F(DocumentSaveTest, TheNextSaveIntoAFolderDeletesTheLeftoversOfKilledSaves)
{
    // Two saves killed half-way, one still running in another instance, and
    // files of other names, in the folder saved into.
    const auto put = [this](const char *name) {
        const QString path = docPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        return path;
    };
    // These two have the full form of a temporary's name: the prefix, six characters and .tmp. No
    // process holds them, so the save should delete them.
    put(".~tsysave-Ab12Cd.tmp");
    put(".~tsysave-ZZZZZZ.tmp");
    sora::test::HoldingProcess running(put(".~tsysave-Run123.tmp"));
    // Near misses that must survive: an unrelated name, two characters in place of six, no leading
    // dot, and a further suffix. A pattern not anchored at both ends would delete some of them.
    for (const char *other : {"notes.tmp", ".~tsysave-AB.tmp", "~tsysave-Ab12Cd.tmp", ".~tsysave-Ab12Cd.tmp.bak"})
        put(other);

    addPart(QStringLiteral("机"), 0);
    ASSERT_EQ(saveAs(docPath("house.qrm")), 0);
    QStringList left = filesIn(documentsFolder);
    // Sorting goes by character code, which fixes the order of the expected list: the names with a
    // dot first, then h, n and last the tilde. Capitals precede small letters, so AB comes before
    // Ab12Cd.
    left.sort();
    EXPECT_EQ(left,
              (QStringList{QStringLiteral(".~tsysave-AB.tmp"), QStringLiteral(".~tsysave-Ab12Cd.tmp.bak"),
                           QStringLiteral(".~tsysave-Run123.tmp"), QStringLiteral("house.qrm"),
                           QStringLiteral("notes.tmp"), QStringLiteral("~tsysave-Ab12Cd.tmp")}));
    // Shows that the name does fit the pattern, so the file was spared because a process holds it
    // and not because of how it is called.
    EXPECT_TRUE(sora::DocumentFileWriter::temporaryName().match(QStringLiteral(".~tsysave-Run123.tmp")).hasMatch());
}

/// A writer that, while the engine writes, runs the clean-up of another
/// save into the same folder.
class CleanedUpMeanwhileWriter : public sora::DocumentFileWriter {
protected:
    bool completeDocument(const QString &temporaryPath, int level, const QString &comment, int previewSize,
                          int flags) override
    {
        // Uses the folder and name pattern of the save in progress, so its own temporary is among
        // the candidates for deletion. This happens before the base class writes the document, so
        // a temporary wrongly removed would be missed by the steps that follow.
        sora::RemoveLeftoverTemporaries(QFileInfo(temporaryPath).absolutePath(), temporaryName());
        return DocumentFileWriter::completeDocument(temporaryPath, level, comment, previewSize, flags);
    }
};

TEST_F(DocumentSaveTest, ASaveInProgressKeepsItsTemporaryFromAnotherSavesCleanUp)
{
    // A local object that the commands point to; they are reset at the end of the test, before it
    // goes out of scope.
    CleanedUpMeanwhileWriter writer;
    makeCommands(&writer);
    addPart(QStringLiteral("机"), 0);
    ASSERT_EQ(saveAs(docPath("house.qrm")), 0);
    EXPECT_EQ(filesIn(documentsFolder), QStringList{QStringLiteral("house.qrm")});
    commands->newDocument().Mai_NewFile();
    // Opening the file shows that the document arrived whole, which the file name alone would not.
    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(docPath("house.qrm"), sora::OpenDocument));
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    commands.reset();
}

TEST_F(DocumentSaveTest, ASavedFileKeepsThePermissionsOfTheFileItReplaces)
{
    addPart(QStringLiteral("机"), 0);
    const QString path = docPath("perm.v3i");
    ASSERT_EQ(saveAs(path), 0);
    // Mode 0640, chosen to differ from both likely defaults: a plain new file is often 0644,
    // readable by others, and a private temporary is 0600, without the group.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    edit();
    commands->save().WriteMenu_Click(0);
    // The mask leaves out the bits Qt reports for the current user. ReadOther is in it although it
    // is not expected, so that a file readable by others fails the test.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(DocumentSaveTest, ASymbolicLinkStaysALinkAndTheFileItPointsToIsReplaced)
{
    addPart(QStringLiteral("机"), 0);
    const QString real = docPath("real.v3i");
    ASSERT_EQ(saveAs(real), 0);
    const QString link = folder() + QStringLiteral("/link.v3i");
    ASSERT_TRUE(QFile::link(real, link));
    // The path is set directly to make the save in place go through the link, which lies in
    // another folder than the real file.
    context->state.g_CurrentFilePath = link;
    addPart(QStringLiteral("椅子"), 800);
    commands->save().WriteMenu_Click(0);
    // A rename onto the link's own path would put an ordinary file in its place and leave real.v3i
    // with one part.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    commands->newDocument().Mai_NewFile();
    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(real, sora::OpenDocument));
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 2);
}

// ---- quitting

struct QuitCase {
    const char *name;
    bool modified;
    std::vector<MessagePresenter::Answer> answers;
    // What becomes of the save that a Yes sets off; NotAsked is for the cases that never get to
    // one.
    enum Save { NotAsked, Cancelled, Fails, Succeeds } save;
    bool mayQuit;
};

class DocumentQuit : public DocumentSaveTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(DocumentQuit, QuitsOnlyWhenTheAnswersAndTheSaveAllowIt)
{
    const QuitCase &c = GetParam();
    addPart(QStringLiteral("机"), 0);
    // Set after the part is added, so that the case alone decides the mark. The document has no
    // path yet, so a save has to go through the dialog.
    context->state.g_DocumentModified = c.modified ? 1 : 0;
    for (auto a : c.answers)
        messages.answers.push_back(a);
    switch (c.save) {
    case QuitCase::Cancelled: dialogs.cancelModel(); break;
    // The folder "gone" is not created, so the dialog returns a path that cannot be written.
    case QuitCase::Fails: dialogs.chooseModel(folder() + QStringLiteral("/gone/doc.v3i")); break;
    case QuitCase::Succeeds: dialogs.chooseModel(docPath("saved.v3i")); break;
    case QuitCase::NotAsked: break;
    }
    EXPECT_EQ(commands->quitQuestion().mayQuit(), c.mayQuit);
    ASSERT_FALSE(messages.shown.empty());
    // The first message is the quit question, and its wording depends on the modified mark. Later
    // messages are not checked, as a failed save may add its own.
    EXPECT_EQ(messages.shown[0].text, c.modified ? QStringLiteral("終了する前に変更を保存しますか？")
                                                 : QStringLiteral("終了します。よろしいですか？"));
    EXPECT_EQ(QFileInfo::exists(docPath("saved.v3i")), c.save == QuitCase::Succeeds);
}

// The same answer means different things: No keeps the program open when nothing changed, but
// quits without saving when there are changes. Yes with changes permits quitting only if the save
// succeeds, so a cancelled dialog or a failed write keeps the program open.
INSTANTIATE_TEST_SUITE_P(
    Answers, DocumentQuit,
    testing::Values(
        QuitCase{"unchanged_yes", false, {MessagePresenter::Answer::Yes}, QuitCase::NotAsked, true},
        QuitCase{"unchanged_no", false, {MessagePresenter::Answer::No}, QuitCase::NotAsked, false},
        QuitCase{"modified_no", true, {MessagePresenter::Answer::No}, QuitCase::NotAsked, true},
        QuitCase{"modified_cancel", true, {MessagePresenter::Answer::Cancel}, QuitCase::NotAsked, false},
        QuitCase{"modified_yes_saved", true, {MessagePresenter::Answer::Yes}, QuitCase::Succeeds, true},
        QuitCase{"modified_yes_dialog_cancelled", true, {MessagePresenter::Answer::Yes}, QuitCase::Cancelled, false},
        QuitCase{"modified_yes_save_failed", true, {MessagePresenter::Answer::Yes}, QuitCase::Fails, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
