/*
 * Tests reading a part file, a DXF file or a script into the work at hand, as opposed to opening a
 * document in its place. Most tests write their own input file first, run the command on it, and
 * then look at the engine's part tree, the working state and the recorded window calls. The tests
 * on unreadable input compare the part tree before and after, because a failed import has to leave
 * the scene and the modified mark as they were.
 */
#include "document_fixture.h"
#include "dxf_square_face.h"

#include "core/documents/document_messages.h"
#include "core/documents/document_settings.h"

using sora::MessagePresenter;

namespace {

// Adds writers for the two kinds of model file the imports read.
class DocumentImportTest : public DocumentTest {
protected:
    /// A part file whose top part is named `topName`, holding one child.
    QString writePartFile(const char *name, const QString &topName)
    {
        const int top = addPart(topName, 0);
        addPart(QStringLiteral("脚"), 30, top);
        // The favourite save writes a part and not the whole scene, so the part has to be selected
        // first; its child "脚" goes into the file with it.
        context->state.g_SelectedParts = top;
        dialogs.chooseModel(docPath(name));
        EXPECT_EQ(commands->save().Mai_WriteQrFile(sora::SaveFavourite), 0);
        // Empties the scene again, so the parts a test finds afterwards are its own or come from
        // the import.
        commands->newDocument().Mai_NewFile();
        return docPath(name);
    }

    /// A DXF file with one 3D face whose box runs from (x, y, 0) to (x + 10, y + 10, 0) in its unit.
    QString writeDxf(const char *name, double x, double y)
    {
        const QString path = folder() + u'/' + QString::fromLatin1(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when `f` goes out of scope at the return, so its content is on disk
        // before the caller reads it.
        f.write(DxfSquareFace(x, y, 10));
        return path;
    }
};

// The part in the file is called "ルート" but arrives as "Desk", the file's base name. It has to land
// below the current level, at the allocation base point, and the open document keeps its path and
// comment.
TEST_F(DocumentImportTest, APartFileIsReadIntoTheCurrentLevelSelectedAndNamedAfterTheFile)
{
    const QString file = writePartFile("Desk.v3i", QStringLiteral("ルート"));
    const int room = addPart(QStringLiteral("部屋"), 0);
    // A second top-level part, so that the scene offers another place where the import could
    // wrongly end up.
    addPart(QStringLiteral("庭"), 9000);
    context->state.g_CurrentLevel = room;
    subsystems.basePoint = {100, 200, 0};
    // Saving gives the document a path and a comment and clears its modified mark, so the checks
    // below see what the import alone did to them.
    ASSERT_EQ(saveAs(docPath("doc.v3i"), QStringLiteral("メモ")), 0);

    QString folderPart, name;
    sora::SplitPath(file, folderPart, name);
    // Earlier steps may have listed the colours already, so the check counts from here.
    const int colourListsBefore = subsystems.colourLists;
    ASSERT_TRUE(commands->import().Mai_ReadQrFile(folderPart, name, sora::DocumentDataOffset(file)));

    const int part = context->state.g_SelectedParts;
    ASSERT_GT(part, 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), room);
    EXPECT_EQ(Qvi_GetChildPartsNum(room), 1);
    // The child "脚" came in along with its parent.
    EXPECT_EQ(Qvi_GetChildPartsNum(part), 1);
    QString partName;
    Qvi_GetPartsName(part, partName);
    EXPECT_EQ(partName, QStringLiteral("Desk"));
    Vector3 at, rot, size;
    Qvi_GetPartsOffset(part, at, rot, size);
    EXPECT_FLOAT_EQ(at.x, 100);
    EXPECT_FLOAT_EQ(at.y, 200);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_EQ(window.state, 2);
    EXPECT_EQ(context->state.g_CurrentFilePath, docPath("doc.v3i")) << "the document keeps its name";
    EXPECT_EQ(context->state.g_CurrentFileComment, QStringLiteral("メモ"));
    EXPECT_EQ(subsystems.colourLists, colourListsBefore + 1) << "the part's colours are listed";
    EXPECT_EQ(window.statusTexts.last(), sora::docmsg::LoadDone());
    // Two search folders remain afterwards; a folder added for the load and left behind would
    // raise the number.
    EXPECT_EQ(Qvi_GetSearchPathNum(0), 2);
}

// Two imports of one file: the first goes to the current level and needs a refresh, the second
// goes to a target layer and needs the tree rebuilt at that layer. The exact list also rules out
// further tree calls.
TEST_F(DocumentImportTest, ThePartsTreeListsAPartReadIntoAnotherLayerUnderThatLayer)
{
    const QString file = writePartFile("Chair.v3i", QStringLiteral("椅子"));
    const int floor = addPart(QStringLiteral("一階"), 0);
    // The tree window has to count as shown, because the test is about the calls that keep a
    // visible tree up to date.
    subsystems.treeShown = true;
    QString folderPart, name;
    sora::SplitPath(file, folderPart, name);
    ASSERT_TRUE(commands->import().Mai_ReadQrFile(folderPart, name, sora::DocumentDataOffset(file)));
    subsystems.targetPart = floor; // the allocation layer, not the current level
    ASSERT_TRUE(commands->import().Mai_ReadQrFile(folderPart, name, sora::DocumentDataOffset(file)));
    EXPECT_EQ(subsystems.treeCalls, (QStringList{QStringLiteral("refresh"), QStringLiteral("rebuild %1").arg(floor)}));
}

// Counterpart of the "ルート" case: the file is x.v3i, but its top part has a name of its own, and
// that name wins over the file's.
TEST_F(DocumentImportTest, APartNamedOtherwiseKeepsItsName)
{
    const QString file = writePartFile("x.v3i", QStringLiteral("本棚"));
    QString folderPart, name;
    sora::SplitPath(file, folderPart, name);
    ASSERT_TRUE(commands->import().Mai_ReadQrFile(folderPart, name, sora::DocumentDataOffset(file)));
    QString partName;
    Qvi_GetPartsName(context->state.g_SelectedParts, partName);
    EXPECT_EQ(partName, QStringLiteral("本棚"));
}

TEST_F(DocumentImportTest, ADamagedPartFileChangesNothingAndSaysSo)
{
    const QString file = writePartFile("bad.v3i", QStringLiteral("ルート"));
    {
        // The inner block closes the file, so the shortened version is on disk before the import
        // opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(f.size() - 30);
    }
    addPart(QStringLiteral("机"), 0);
    const QStringList before = partTree();
    QString folderPart, name;
    sora::SplitPath(file, folderPart, name);
    EXPECT_FALSE(commands->import().Mai_ReadQrFile(folderPart, name, sora::DocumentDataOffset(file)));
    EXPECT_EQ(partTree(), before);
    // Still 0, because addPart works on the engine directly and sets no mark; a 1 here would come
    // from the failed import.
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    EXPECT_EQ(window.statusTexts.last(), QStringLiteral("読み込みに失敗しました"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイル [") + file
                                          + QStringLiteral("] を読み込めませんでした。\nファイルが壊れているか、このプログラムでは読めない形式です。"));
}

// The plain dialog path, taken when no file browser is set. The folder remembered is the one that
// holds the chosen file.
TEST_F(DocumentImportTest, TheReadQrCommandReadsTheChosenFileAndRemembersItsFolder)
{
    const QString file = writePartFile("Desk.v3i", QStringLiteral("ルート"));
    dialogs.openAnswers.push_back(file);
    commands->import().ReadQrMenu_Click();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_EQ(dialogs.openRequests.back().title, QStringLiteral("V3Iパーツを読み込む"));
    EXPECT_EQ(context->state.g_LastModelFolder, documentsFolder);
}

// In drag mode the call returns at once and the browser stays open, so the command itself must
// read nothing and must not fall back to the plain dialog.
TEST_F(DocumentImportTest, WithAFileBrowserTheReadQrCommandOpensItAnewInDragMode)
{
    ScriptedBrowser browser;
    commands->fileNameDialogs().setFileBrowser(&browser);
    commands->import().ReadQrMenu_Click();
    EXPECT_EQ(browser.unloads, 1) << "a browser still open is closed first";
    ASSERT_EQ(browser.calls.size(), 1u);
    EXPECT_EQ(browser.calls[0].entry, QStringLiteral("QrmFileSelect"));
    EXPECT_EQ(browser.calls[0].caption, QStringLiteral("V3Iパーツを読み込む"));
    EXPECT_EQ(browser.calls[0].dragF, 1);
    EXPECT_EQ(browser.calls[0].hideF, 1);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 0) << "nothing is read until a thumbnail is dropped or confirmed";
    EXPECT_TRUE(dialogs.openRequests.empty());
}

// The face lies far from the pane's centre, at 500 to 510 by 700 to 710, and must be moved so that
// the middle of its box falls on (3000, 4000). Comparing middles keeps the check independent of
// how the unit scales the face.
TEST_F(DocumentImportTest, ADxfFileBecomesASelectedPartCentredOnThePanesCentre)
{
    const int room = addPart(QStringLiteral("部屋"), 0);
    context->state.g_CurrentLevel = room;
    Vector3 centre{3000, 4000, 0};
    Qvi_SetTheCenter(centre);
    const QString dxf = writeDxf("face.dxf", 500, 700);
    sora::DxfImportOptions options;
    options.unit = 0;
    dialogs.dxfAnswers.push_back(sora::DxfOpenDialogChoice{dxf, options});

    commands->import().ReadDxfMenu_Click();

    const int part = context->state.g_SelectedParts;
    ASSERT_GT(part, 0);
    EXPECT_EQ(Qvi_GetParentPartsIndex(part), room);
    Vector3 lower, upper;
    // The boundary call gives one corner at a time: 0 asks for the lower one and 1 for the upper,
    // and it returns 0 on success.
    ASSERT_EQ(Qvi_GetPartsBoundary(part, 0, lower), 0);
    ASSERT_EQ(Qvi_GetPartsBoundary(part, 1, upper), 0);
    EXPECT_NEAR((lower.x + upper.x) / 2, 3000, 0.01);
    EXPECT_NEAR((lower.y + upper.y) / 2, 4000, 0.01);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    EXPECT_EQ(window.state, 2);
    EXPECT_EQ(window.statusTexts.last(), sora::docmsg::LoadDone());
    EXPECT_EQ(window.helpKeys.last(), QStringLiteral("ReadDxf"));
}

TEST_F(DocumentImportTest, TheDxfDialogOffersTheStoredUnitAndStoresTheChosenOne)
{
    // Stored before the command runs, so the dialog has to start from 2; the answer then picks 3
    // so that the two values cannot be confused.
    setUserInt("Environment", "DxfUnit", 2);
    const QString dxf = writeDxf("face.dxf", 0, 0);
    sora::DxfImportOptions options;
    options.unit = 3;
    dialogs.dxfAnswers.push_back(sora::DxfOpenDialogChoice{dxf, options});
    commands->import().ReadDxfMenu_Click();
    ASSERT_EQ(dialogs.dxfRequests.size(), 1u);
    EXPECT_EQ(dialogs.dxfRequests[0].title, QStringLiteral("3次元DXFを読み込む"));
    EXPECT_EQ(dialogs.dxfRequests[0].initial.unit, 2);
    // Nothing is stored for these three, so the test expects them switched on by default.
    EXPECT_EQ(dialogs.dxfRequests[0].initial.face, 1);
    EXPECT_EQ(dialogs.dxfRequests[0].initial.poly, 1);
    EXPECT_EQ(dialogs.dxfRequests[0].initial.mesh, 1);
    EXPECT_EQ(userInt("Environment", "DxfUnit"), 3);
    EXPECT_EQ(context->state.g_DxfFolder, folder());

    // A later run offers it again; a cancelled dialog stores nothing.
    context->state.g_DxfUnit = 1;
    // The only scripted answer is used up, so this run is cancelled. The state was set to 1 on
    // purpose: the dialog still starts from 3, which shows that the unit comes from the stored
    // setting.
    commands->import().ReadDxfMenu_Click();
    EXPECT_EQ(dialogs.dxfRequests[1].initial.unit, 3);
    EXPECT_EQ(dialogs.dxfRequests[1].folder, folder());
    EXPECT_EQ(userInt("Environment", "DxfUnit"), 3);
}

// The file is well-formed but holds no geometry, and an import that yields nothing counts as a
// failure, with one message.
TEST_F(DocumentImportTest, AnUnreadableDxfFileChangesNothing)
{
    addPart(QStringLiteral("机"), 0);
    const QString dxf = folder() + QStringLiteral("/empty.dxf");
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nEOF\n");
    // Closed by hand because `f` lives until the end of the test; the text could otherwise still
    // sit in its buffer when the import reads the file.
    f.close();
    dialogs.dxfAnswers.push_back(sora::DxfOpenDialogChoice{dxf, {}});
    const QStringList before = partTree();
    commands->import().ReadDxfMenu_Click();
    EXPECT_EQ(partTree(), before);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    EXPECT_EQ(window.statusTexts.last(), QStringLiteral("読み込みに失敗しました"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The folder of the chosen path is remembered even though the script itself does not exist, and
// the cancelled second run must not overwrite it.
TEST_F(DocumentImportTest, AScriptThatCannotBeFoundIsRefusedAndACancelledDialogKeepsTheFolder)
{
    dialogs.openAnswers.push_back(folder() + QStringLiteral("/none.qrs"));
    commands->import().OpenScriptMenu_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイルが存在しません。"));
    const QString remembered = context->state.g_ScriptFolder;
    EXPECT_EQ(remembered, folder());
    commands->import().OpenScriptMenu_Click(); // cancelled
    EXPECT_EQ(context->state.g_ScriptFolder, remembered);
    EXPECT_EQ(dialogs.openRequests.back().title, QStringLiteral("スクリプトを開く"));
}

} // namespace
