/*
 * Tests opening a document, starting a new one, and the questions asked on the way: whether to
 * save changes, and what to do about missing texture images. A typical test writes a document,
 * empties the scene with Mai_NewFile, opens the file and compares the engine's content with a
 * snapshot taken earlier. Failed and cancelled runs are held to the same comparison, since the
 * open document must survive them with its path and modified mark. Mai_NewFile asks nothing, which
 * makes it fit for preparing a scene; InitMenu_Click is the command that asks. The last tests use
 * the program's own material services or a scripted file browser.
 */
#include "document_fixture.h"

#include "core/documents/document_messages.h"
#include "core/documents/basic_material_services.h"
#include "core/lifecycle/files_layout.h"

#include <QFileInfo>
#include <QImage>

using sora::MessagePresenter;

namespace {

// Adds a document with varied content, a comparable picture of the scene and a way to damage a
// file.
class DocumentOpenTest : public DocumentTest {
protected:
    /// A document of two parts, a colour, a registered view and a current view of its own.
    QString writeRichDocument(const char *name, const QString &comment = QStringLiteral("メモ"))
    {
        const int room = addPart(QStringLiteral("部屋"), 0);
        addPart(QStringLiteral("机"), 250, room);
        addPart(QStringLiteral("庭"), 9000);
        const int colour = Qvi_CreateColor();
        qv::ColourRecord record;
        QString colourName = QStringLiteral("桜色");
        Qvi_SetColor(colour, record, colourName);
        Vector3 eye{1000, -5000, 1600}, dir{0, 1, 0};
        QString viewName = QStringLiteral("玄関から");
        Qvi_CreateView(eye, dir, 45, 0, 3000, viewName);
        // Starts from the engine's own view and changes only the eye and the angle, so the
        // remaining fields stay valid. It is written back before the save, as the file is to hold
        // this view and not the registered one.
        sora::ViewPose current;
        current.readFromEngine();
        current.eye = {-2000, -7000, 1500};
        current.angle = 38;
        current.writeToEngine();
        const QString path = docPath(name);
        // The scene stays loaded after the save, so a caller can take its snapshot next and must
        // call Mai_NewFile itself when it wants an empty scene.
        EXPECT_EQ(saveAs(path, comment), 0);
        return path;
    }

    // What two states of the scene are compared by. The floats are compared exactly, so a value
    // has to come back from the file unchanged.
    struct Snapshot {
        QStringList parts, colours, views;
        float eyeX = 0, angle = 0;
        int lights = 0;
        bool operator==(const Snapshot &) const = default;
    };
    static Snapshot snapshot()
    {
        Snapshot s;
        s.parts = partTree();
        QString name;
        // The name filled in by one call is handed to the next, so the same variable has to run
        // through the whole loop; a negative index ends it.
        for (int c = Qvi_GetTopColorIndex(name); c >= 0; c = Qvi_GetNextColorIndex(name))
            s.colours << name;
        for (int v = Qvi_GetViewNameTop(1, name); v >= 0; v = Qvi_GetViewNameNext(1, name))
            s.views << name;
        for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetNextLightIndex(name))
            ++s.lights;
        // The current view is read apart from the registered views, which are listed by name
        // above. For the rich document this gives an eye x of -2000 and an angle of 38.
        sora::ViewPose view;
        view.readFromEngine();
        s.eyeX = view.eye.x;
        s.angle = view.angle;
        return s;
    }

    // Cuts `cut` bytes off the end of a file. A failed assertion here ends this helper but not the
    // calling test.
    void damage(const QString &path, qint64 cut)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() - cut));
    }
};

TEST_F(DocumentOpenTest, ASavedDocumentReopensWithEverything)
{
    const QString path = writeRichDocument("家.v3i");
    const Snapshot saved = snapshot();
    // Counted while nothing is being loaded, for the comparison after the open.
    const int searchFolders = Qvi_GetSearchPathNum(0);
    commands->newDocument().Mai_NewFile();
    // Makes sure the scene is really empty, so that an equal snapshot afterwards can only have
    // come from the file.
    ASSERT_EQ(Qvi_GetChildPartsNum(0), 0);

    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(path, sora::OpenDocument));
    EXPECT_EQ(snapshot(), saved);
    const sora::WorkingState &st = context->state;
    EXPECT_EQ(st.g_CurrentFilePath, path);
    EXPECT_EQ(st.g_CurrentFileComment, QStringLiteral("メモ"));
    EXPECT_EQ(st.g_CurrentFileFlags, 3);
    EXPECT_EQ(st.g_DocumentModified, 0);
    EXPECT_EQ(st.startView.eye.x, saved.eyeX) << "the view the document opened with is kept";
    // The opened document goes to index 0, the head of the recent files.
    EXPECT_EQ(subsystems.recent.last(), QStringLiteral("0:") + path);
    EXPECT_EQ(window.statusTexts.last(), sora::docmsg::LoadDone());
    EXPECT_TRUE(window.statusTexts.contains(sora::docmsg::Loading()));
    EXPECT_EQ(window.busyLevel, 0);
    EXPECT_EQ(Qvi_GetSearchPathNum(0), searchFolders) << "the per-load folders are gone again";
}

// The user has already agreed to drop the changes when the load fails, yet the document, its path
// and its modified mark must all still be there. So the file has to prove readable before the old
// scene is given up.
TEST_F(DocumentOpenTest, ADamagedDocumentLeavesTheOpenOneAsItWasAndSaysSo)
{
    const QString broken = writeRichDocument("壊れた.v3i");
    damage(broken, 40);
    commands->newDocument().Mai_NewFile();
    addPart(QStringLiteral("作業中"), 10);
    const QString current = docPath("作業中.v3i");
    ASSERT_EQ(saveAs(current), 0);
    edit();
    // Taken after the work in progress was added and saved, so it describes the scene the failed
    // open has to preserve.
    const Snapshot before = snapshot();
    // The save above may have added its own entry; after this, an entry can only come from the
    // failed open.
    subsystems.recent.clear();
    messages.answers.push_back(MessagePresenter::Answer::No); // discard the changes

    EXPECT_FALSE(commands->open().Mai_OpenFileByPath(broken, sora::OpenDocument));

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(context->state.g_CurrentFilePath, current);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    // The first message is the question about saving, answered with No; the second reports the
    // failure.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("ファイル [") + broken
                  + QStringLiteral("] を読み込めませんでした。\nファイルが壊れているか、このプログラムでは読めない形式です。\n"
                                   "開いていたデータはそのまま残っています。"));
    EXPECT_EQ(window.statusTexts.last(), QStringLiteral("読み込みに失敗しました"));
    EXPECT_TRUE(subsystems.recent.isEmpty());
    EXPECT_EQ(Qvi_GetSearchPathNum(0), 2);
    EXPECT_EQ(window.busyLevel, 0);
}

// A bitmap under a document's extension: the content decides and not the name. The scene has a
// part but no modified mark, so the failure is the single message.
TEST_F(DocumentOpenTest, AFileThatIsNotADocumentIsRefusedTheSameWay)
{
    const QString picture = docPath("写真.v3i");
    QImage(16, 16, QImage::Format_RGB32).save(picture, "BMP");
    addPart(QStringLiteral("机"), 0);
    EXPECT_FALSE(commands->open().Mai_OpenFileByPath(picture, sora::OpenDocument));
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("ファイル [") + picture + QStringLiteral("] を読み込めませんでした。")));
}

TEST_F(DocumentOpenTest, AMissingFileIsReportedBeforeAnythingIsAsked)
{
    addPart(QStringLiteral("机"), 0);
    edit();
    const QString path = docPath("ない.v3i");
    // The blanks around the path are cut off, as the message checked below names the path without
    // them.
    EXPECT_FALSE(commands->open().Mai_OpenFileByPath(QStringLiteral("  ") + path + QStringLiteral(" "), 0));
    // The document is modified, so a second message, or a different first one, would mean that the
    // save question came before the check for the file.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイル [") + path + QStringLiteral("] は存在しません"));
    EXPECT_EQ(context->state.g_DocumentModified, 1);
}

// One row of the table below: the scene before the open, the user's answers, and what must follow
// from them.
struct AskCase {
    const char *name;
    bool emptyScene;
    bool modified;
    std::vector<MessagePresenter::Answer> answers;
    // How the save dialog ends if it comes up. NotAsked means that it must not come up at all.
    enum Save { NotAsked, Cancelled, Succeeds } save;
    // Whether the save question must appear, and whether the other document must be open at the
    // end.
    bool asked;
    bool opened;
};

// Runs the same steps for each AskCase, on top of the helpers of DocumentOpenTest.
class DocumentOpenAsk : public DocumentOpenTest, public testing::WithParamInterface<AskCase> {};

TEST_P(DocumentOpenAsk, DiscardsChangesOnlyWhenTheUserAllows)
{
    const AskCase &c = GetParam();
    const QString other = writeRichDocument("other.v3i");
    commands->newDocument().Mai_NewFile();
    if (!c.emptyScene)
        addPart(QStringLiteral("作業中"), 0);
    // Set by hand, since neither Mai_NewFile nor addPart leaves the mark a case asks for.
    context->state.g_DocumentModified = c.modified ? 1 : 0;
    for (auto a : c.answers)
        messages.answers.push_back(a);
    if (c.save == AskCase::Cancelled)
        dialogs.cancelModel();
    if (c.save == AskCase::Succeeds)
        dialogs.chooseModel(docPath("作業中.v3i"));
    // Writing other.v3i has already used the save dialog once, so the check further down works
    // with the difference.
    const std::size_t dialogsBefore = dialogs.modelRequests.size();

    EXPECT_EQ(commands->open().Mai_OpenFileByPath(other, sora::OpenDocument), c.opened);

    // An empty scene is not worth a question even when it is marked modified; that is the first
    // row of the table.
    EXPECT_EQ(!messages.shown.empty(), c.asked);
    if (c.asked) {
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("保存確認"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイルを開く前に、変更を保存しますか？"));
        EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::YesNoCancel);
    }
    // One dialog for the rows that answer Yes, whether it is then confirmed or cancelled, and none
    // for the others.
    EXPECT_EQ(dialogs.modelRequests.size() - dialogsBefore, c.save == AskCase::NotAsked ? 0u : 1u);
    // The work in progress reaches the disk in one row alone, the one where the dialog is
    // confirmed.
    EXPECT_EQ(QFileInfo::exists(docPath("作業中.v3i")), c.save == AskCase::Succeeds);
    EXPECT_EQ(context->state.g_CurrentFilePath == other, c.opened);
}

// The last row follows a longer path: the scene is modified, the user answers Yes, the save dialog
// is cancelled, and with that the open is off too. A save that did not happen must not cost the
// user the work.
INSTANTIATE_TEST_SUITE_P(
    Answers, DocumentOpenAsk,
    testing::Values(
        AskCase{"empty_scene_marked_modified", true, true, {}, AskCase::NotAsked, false, true},
        AskCase{"unchanged", false, false, {}, AskCase::NotAsked, false, true},
        AskCase{"modified_no", false, true, {MessagePresenter::Answer::No}, AskCase::NotAsked, true, true},
        AskCase{"modified_cancel", false, true, {MessagePresenter::Answer::Cancel}, AskCase::NotAsked, true, false},
        AskCase{"modified_yes_saved", false, true, {MessagePresenter::Answer::Yes}, AskCase::Succeeds, true, true},
        AskCase{"modified_yes_dialog_cancelled", false, true, {MessagePresenter::Answer::Yes}, AskCase::Cancelled,
                true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocumentOpenTest, ARecoveryCopyOpensUnnamedModifiedAndOutOfTheRecentList)
{
    addPart(QStringLiteral("机"), 0);
    const QString copy = folder() + QStringLiteral("/~qrtmp45000");
    QString comment;
    // Written through the engine and not through the save command, so the copy gets no preview and
    // the document takes no path from it.
    ASSERT_EQ(Qvi_SaveFile(0, copy, comment, 0, 3), 0); // written without a preview
    commands->newDocument().Mai_NewFile();
    subsystems.recent.clear();

    // The same call as for a document, with OpenRecoveryCopy in place of OpenDocument; that mode
    // accounts for the missing path, the modified mark and the untouched recent list.
    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(copy, sora::OpenRecoveryCopy));
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    EXPECT_TRUE(context->state.g_CurrentFilePath.isEmpty());
    EXPECT_EQ(context->state.g_DocumentModified, 1) << "quitting asks before the recovered work is lost";
    EXPECT_TRUE(subsystems.recent.isEmpty());
    dialogs.cancelModel();
    // The dialog is cancelled, since the test only needs the name it was asked to start with. A
    // document with a path of its own would be saved without asking for one.
    commands->save().WriteMenu_Click(0);
    EXPECT_EQ(dialogs.modelRequests.back().fileName, QStringLiteral("NewFile.v3i")) << "its first save asks for a name";
}

TEST_F(DocumentOpenTest, TheOpenCommandOpensTheChosenDocument)
{
    const QString path = writeRichDocument("家.v3i");
    commands->newDocument().Mai_NewFile();
    dialogs.openAnswers.push_back(path);
    // Cleared so that the comparison below sees the help keys of the open command alone.
    window.helpKeys.clear();
    commands->open().OpenMenu_Click();
    EXPECT_EQ(context->state.g_CurrentFilePath, path);
    EXPECT_EQ(window.helpKeys, QStringList{QStringLiteral("Open")});
    ASSERT_FALSE(dialogs.openRequests.empty());
    EXPECT_EQ(dialogs.openRequests[0].title, QStringLiteral("開く"));

    // Cancelled: nothing changes.
    commands->newDocument().Mai_NewFile();
    // No answer is left in the script, so this run is a cancel, and the scene emptied just before
    // has to stay empty.
    commands->open().OpenMenu_Click();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 0);
}

// The number given to the command is the one at the end of the settings key: 3 reads OpenFile3.
// Entry 4 names a file that does not exist, so it is reported and the document opened by entry 3
// stays current.
TEST_F(DocumentOpenTest, ARecentFilesEntryOpensItsPathOrSaysItIsGone)
{
    const QString path = writeRichDocument("家.v3i");
    commands->newDocument().Mai_NewFile();
    setUserString("Files", "OpenFile3", path);
    setUserString("Files", "OpenFile4", docPath("消えた.v3i"));
    commands->open().OpenFileName_Click(3);
    EXPECT_EQ(context->state.g_CurrentFilePath, path);
    commands->open().OpenFileName_Click(4);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイル [") + docPath("消えた.v3i") + QStringLiteral("] は存在しません"));
    EXPECT_EQ(context->state.g_CurrentFilePath, path);
}

TEST_F(DocumentOpenTest, AFloorPlanPartSwitchesThePartsLayerModeOn)
{
    const int part = addPart(QStringLiteral("1階"), 0);
    qv::engine().scene().editPart(part)->wizardId = 2; // as the floor-plan wizard marks its parts
    const QString path = docPath("plan.v3i");
    ASSERT_EQ(saveAs(path), 0);
    commands->newDocument().Mai_NewFile();
    // Starting a new document sets a layer mode as well, so the list is cleared to make its front
    // the first mode set by the open.
    subsystems.layerModes.clear();
    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(path, 0));
    ASSERT_FALSE(subsystems.layerModes.empty());
    EXPECT_EQ(subsystems.layerModes.front(), 1);
}

// Three textures lose their images, and two answers are queued. The first question discards one
// texture, the second answers for the rest, and the third image must not be asked about.
TEST_F(DocumentOpenTest, MissingTextureImagesAreAskedAboutUntilDiscardAll)
{
    QStringList images;
    for (const char *name : {"a.png", "b.png", "c.png"}) {
        const QString image = folder() + u'/' + QString::fromLatin1(name);
        QImage(4, 4, QImage::Format_RGB32).save(image, "PNG");
        ASSERT_GE(Qvi_CreateTexture(image), 0);
        images << image;
    }
    addPart(QStringLiteral("机"), 0);
    const QString path = docPath("tex.v3i");
    ASSERT_EQ(saveAs(path), 0);
    // The images go after the save, so the file still names them but the next load cannot find
    // them.
    for (const QString &image : images)
        QFile::remove(image);
    commands->newDocument().Mai_NewFile();
    materials.answers = {sora::TextureQueryAnswer::DiscardThis, sora::TextureQueryAnswer::DiscardAll};

    ASSERT_TRUE(commands->open().Mai_OpenFileByPath(path, 0));
    EXPECT_EQ(materials.asked.size(), 2) << "after discard-all the rest go without asking";
    QString name;
    int left = 0;
    // Looks through the first eight texture numbers, more than the three in use; a result of 0
    // from the engine means that the number still holds a texture.
    for (int t = 0; t < 8; ++t)
        left += Qvi_GetTextureFilename(t, name) == 0 ? 1 : 0;
    EXPECT_EQ(left, 0);
    // The engine's list of images it could not load must be empty as well, for which it gives -1.
    EXPECT_EQ(Qvi_GetUnloadedImageTop(name), -1);
}

TEST_F(DocumentOpenTest, NewEmptiesTheSceneWithTheTwoDefaultLights)
{
    writeRichDocument("家.v3i");
    edit();
    // The document is marked modified, so the command asks once; No lets it go on without saving.
    messages.answers.push_back(MessagePresenter::Answer::No);
    commands->newDocument().InitMenu_Click();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 0);
    EXPECT_TRUE(context->state.g_CurrentFilePath.isEmpty());
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    QString name;
    int on = 0, lights = 0;
    for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetNextLightIndex(name)) {
        ++lights;
        on += Qvi_GetLightSwitch(l) == 1 ? 1 : 0;
    }
    EXPECT_EQ(lights, 2);
    // Both lights have to be switched on and not merely present.
    EXPECT_EQ(on, 2);
    // The last mode set is 0, so a new document leaves the parts layer mode off.
    EXPECT_EQ(subsystems.layerModes.back(), 0);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(DocumentOpenTest, NewIsCancelledByCancelOrAFailedSave)
{
    addPart(QStringLiteral("机"), 0);
    edit();
    messages.answers.push_back(MessagePresenter::Answer::Cancel);
    commands->newDocument().InitMenu_Click();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);

    messages.answers.push_back(MessagePresenter::Answer::Yes);
    // The folder "gone" is not there, so the save fails after the user has answered Yes and chosen
    // a name. New has to stop there, as going on would throw away work that was not written.
    dialogs.chooseModel(folder() + QStringLiteral("/gone/x.v3i"));
    commands->newDocument().InitMenu_Click();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1) << "a save that failed keeps the document";
}

} // namespace

namespace {

// For tests of the program's own material services in place of the scripted ones.
class ProgramMaterialsTest : public DocumentTest {};

TEST_F(ProgramMaterialsTest, TheProgramsOwnServicesGiveANewDocumentItsTwoNamedLights)
{
    // The materials are passed as null, which leaves the commands to use their own services. The
    // lights found below therefore come from the program and not from ScriptedMaterials.
    commands = std::make_unique<sora::DocumentCommands>(sora::DocumentCommands::Setup{
        *context, window, subsystems, messages, *initialisation, nullptr, nullptr, nullptr, nullptr});
    commands->newDocument().Mai_NewFile();
    QString name;
    QStringList lights;
    // Name and switch go into one string, so a light that is missing, misnamed, off or out of
    // order fails the same comparison.
    for (int l = Qvi_GetTopLightIndex(name); l >= 0; l = Qvi_GetNextLightIndex(name))
        lights << name + (Qvi_GetLightSwitch(l) == 1 ? QStringLiteral(":on") : QStringLiteral(":off"));
    EXPECT_EQ(lights, (QStringList{QStringLiteral("デフォルト光源:on"), QStringLiteral("補助光源:on")}));
}

TEST_F(ProgramMaterialsTest, TheTextureQuestionReplacesOrDeletesTheTextureAndMarksTheDocument)
{
    const QString image = folder() + QStringLiteral("/new.png");
    QImage(4, 4, QImage::Format_RGB32).save(image, "PNG");
    // `choice` is what the user picks, `result` what the service must report for it, and `kept`
    // whether the texture must still exist afterwards.
    struct Row {
        const char *name;
        sora::TextureChoice choice;
        sora::TextureQueryAnswer result;
        bool kept;
    } rows[] = {
        {"other_image", {sora::TextureQueryAnswer::OtherImage, image}, sora::TextureQueryAnswer::OtherImage, true},
        {"other_image_not_found", {sora::TextureQueryAnswer::OtherImage, folder() + QStringLiteral("/none.png")},
         sora::TextureQueryAnswer::DiscardThis, false},
        {"discard_all", {sora::TextureQueryAnswer::DiscardAll, {}}, sora::TextureQueryAnswer::DiscardAll, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, as every answer, a replacement included, has to mark the document
        // again.
        context->state.g_DocumentModified = 0;
        const int texture = Qvi_CreateTexture(image);
        ASSERT_GE(texture, 0);
        // The function stands in for the question to the user and returns the row's choice. In the
        // second row the chosen image does not exist, so the service has to delete the texture and
        // report DiscardThis.
        sora::BasicMaterialServices services(context->state, [&](int, const QString &) { return row.choice; });
        EXPECT_EQ(services.ShowTexQueryForm(texture, QStringLiteral("old.png")), row.result);
        QString file;
        EXPECT_EQ(Qvi_GetTextureFilename(texture, file) == 0, row.kept);
        EXPECT_EQ(context->state.g_DocumentModified, 1);
        // Removes the texture that the first row keeps, so the next row starts without it.
        Qvi_DeleteTexture(texture);
    }
}

} // namespace

TEST_F(DocumentOpenTest, WithAFileBrowserTheOpenCommandTakesItsChoiceAndACancelOpensNothing)
{
    const QString path = writeRichDocument("家.v3i");
    commands->newDocument().Mai_NewFile();
    ScriptedBrowser browser;
    commands->fileNameDialogs().setFileBrowser(&browser);
    QString folderPart, name;
    sora::SplitPath(path, folderPart, name);
    browser.answers.push_back({1, folderPart, name});
    // A cancel that still fills in the folder but gives no name: the command has to go by the
    // result and not by the folder.
    browser.answers.push_back({0, folderPart, QString()});

    commands->open().OpenMenu_Click();
    EXPECT_EQ(context->state.g_CurrentFilePath, path);
    ASSERT_EQ(browser.calls.size(), 1u);
    EXPECT_EQ(browser.calls[0].entry, QStringLiteral("QrmFileSelect"));
    EXPECT_EQ(browser.calls[0].caption, QStringLiteral("開く"));
    // Not drag mode: the command waits for the choice, whereas reading a part opens the browser
    // with this flag at 1.
    EXPECT_EQ(browser.calls[0].dragF, 0);
    EXPECT_TRUE(dialogs.openRequests.empty()) << "the plain dialog is not shown";

    commands->newDocument().Mai_NewFile();
    commands->open().OpenMenu_Click();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 0);
    EXPECT_TRUE(context->state.g_CurrentFilePath.isEmpty());
}

// Three calls with the same start image take the three answers in turn. The bitmap of kind 2 is
// accepted, the bank of kind 3 is refused although the browser reports a choice, and the cancel
// gives no path.
TEST_F(DocumentOpenTest, AnotherImageForAMissingTextureIsAColourBitmapFromTheBrowser)
{
    ScriptedBrowser browser;
    sora::FileNameDialogs &names = commands->fileNameDialogs();
    names.setFileBrowser(&browser);
    browser.answers.push_back({1, QStringLiteral("/lib/TEXTURE/"), QStringLiteral("brick.bmp"), 2});
    browser.answers.push_back({1, QStringLiteral("/lib/TEXTURE/"), QStringLiteral("brick.mtb"), 3});
    browser.answers.push_back({0, {}, {}, 2});

    EXPECT_EQ(names.selectTextureImage(QStringLiteral("/old/wall.bmp")), QStringLiteral("/lib/TEXTURE/brick.bmp"));
    ASSERT_EQ(browser.calls.size(), 1u);
    EXPECT_EQ(browser.calls[0].entry, QStringLiteral("ImgFileSelect"));
    EXPECT_EQ(browser.calls[0].startName, QStringLiteral("/old/wall.bmp"));
    EXPECT_EQ(browser.calls[0].sizeF, 1) << "the browser checks colour and powers of two";
    EXPECT_EQ(browser.calls[0].dragF, 0);
    // The refusal looks the same to the caller as a cancel: both come back as an empty optional.
    EXPECT_EQ(names.selectTextureImage(QStringLiteral("/old/wall.bmp")), std::nullopt) << "a bank is no image";
    EXPECT_EQ(names.selectTextureImage(QStringLiteral("/old/wall.bmp")), std::nullopt) << "cancelled";
}
