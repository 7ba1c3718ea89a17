// The wizards in the running program: the hand-over record read at the start
// and cleared by the quit, the work-menu switch it carries, the return-to-
// wizard entry that follows the installed wizards and the handed-over one,
// the plug-in switch of the creation menu, the room wizard run from the
// program and its room handed back to it, and a floor-plan part whose
// program is not installed.

#include "running_session.h"
#include "shell_program.h"

#include "frame/menus/command_registry.h"
#include "frame/panels/navigation_panel.h"
#include "frame/session/wizards_session.h"
#include "io/scene_file.h"
#include "output/wizard_re_edit.h"
#include "output/wizard_run.h"
#include "scene/scene.h"

#include <QFile>
#include <QImage>
#include <QWindow>
#include <QLabel>
#include <QTest>

// Fixture for tests that run the whole program session. The stored user settings, the machine
// settings and any document are prepared first and start() is called after them, because the
// session takes up its hand-over and the installed wizards while starting. The helpers below build
// those inputs and look up commands and parts afterwards.
class WizardsInTheProgram : public RunningSession {
protected:
    /// A document whose room, under its first floor, was made by wizard 3;
    /// saved in a folder whose name holds a blank.
    QString writeDocument()
    {
        // Part 0 is the parent of the floor and the floor is the parent of the room. Only the room
        // gets wizard number 3, so a search for wizard parts has to look below the floor to find
        // it.
        qv::Scene scene;
        const int floor = scene.createPart(0, QStringLiteral("1階"));
        const int room = scene.createPart(floor, QStringLiteral("居間"));
        scene.editPart(room)->wizardId = 3;
        QDir().mkpath(folder() + QStringLiteral("/my houses"));
        const QString path = folder() + QStringLiteral("/my houses/house.v3i");
        QString error;
        // A non-fatal check is needed here because googletest's ASSERT macros return without a
        // value, which does not compile in a function that returns a QString.
        EXPECT_TRUE(qv::saveSceneFile(path, QImage(8, 8, QImage::Format_RGB32), scene, 0, QString(), 0, &error))
            << error.toStdString();
        return path;
    }

    /// The hand-over a wizard leaves for its return: the document to open
    /// under the name it had, wizard 3, the work-menu switch off.
    void handOver(const QString &document)
    {
        // Two paths are stored on purpose: 3DFileName is the file to read, PreserveFileName the
        // name the document keeps. After the start the current path must be the second, although
        // the parts come from the first.
        setUserString("ExchangeInfo", "3DFileName", document);
        setUserString("ExchangeInfo", "PreserveFileName", QStringLiteral("/home/me/元の家.v3i"));
        setUserInt("ExchangeInfo", "WizardID", 3);
        setUserInt("ExchangeInfo", "WizardEditMode", 1);
        setUserInt("ExchangeInfo", "HideWorkMenu", 1);
    }

    // A negative index selects the lookup without an index, any other the lookup of one member of
    // a command array, such as ModelCreate 11. Callers dereference the result directly, so the
    // name must be a registered one.
    sora::Command *command(const char *name, int index = -1)
    {
        return index < 0 ? window().commands().find(QString::fromLatin1(name))
                         : window().commands().find(QString::fromLatin1(name), index);
    }

    // Finds a part by its exact name and returns its index, or -1. The step to the next part takes
    // no argument, so the position of the walk is kept by the engine and not here; starting
    // another walk inside the loop would disturb it. With equal names the first one met is
    // returned.
    static int partNamed(const QString &name)
    {
        for (int part = Qvi_GetTopPartsIndex(); part >= 0; part = Qvi_GetNextPartsIndex()) {
            QString found;
            Qvi_GetPartsName(part, found);
            if (found == name)
                return part;
        }
        return -1;
    }
};

// Follows one hand-over from the start to the quit. The record has to be stored before start(),
// and after the quit it must be empty again, or the next plain start would open the same document
// once more.
TEST_F(WizardsInTheProgram, AHandOverOpensItsDocumentAndTheQuitClearsIt)
{
    handOver(writeDocument());
    ASSERT_TRUE(start());
    EXPECT_GE(partNamed(QStringLiteral("1階")), 0) << "the handed-over document is open";
    EXPECT_EQ(context->state.g_CurrentFilePath, QStringLiteral("/home/me/元の家.v3i"));
    // HideWorkMenu was stored as 1 and the command shows the opposite sense: hidden means not
    // checked.
    EXPECT_FALSE(command("ShowWorkMenu")->isChecked());
    // The document holds parts of the handed-over wizard, though it is not installed here.
    EXPECT_TRUE(command("VuzireMenu")->isEnabled());
    EXPECT_EQ(command("VuzireMenu")->caption(), QStringLiteral("ウィザードに戻る(&Z)"));

    // Running the command turns the switch back on, so the quit has to store HideWorkMenu as 0
    // where the hand-over had 1.
    window().commands().run(QStringLiteral("ShowWorkMenu"));
    // With the document marked unchanged no question about saving comes first, so the single
    // queued Yes answers the question about ending the program.
    context->state.g_DocumentModified = 0;
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes); // "終了します。よろしいですか？"
    ASSERT_TRUE(window().commands().run(QStringLiteral("QuitMenu")));
    ASSERT_TRUE(session->shutDown().done());
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 0);
    EXPECT_EQ(userString("ExchangeInfo", "3DFileName"), QString());
    EXPECT_EQ(userString("ExchangeInfo", "PreserveFileName"), QString());
    EXPECT_EQ(userInt("ExchangeInfo", "HideWorkMenu"), 0) << "the switch was turned on again";
}

// A document on the command line takes precedence over the stored hand-over. The record is neither
// applied nor cleared: the path is the plain document path, the work-menu switch keeps its checked
// state although HideWorkMenu is 1, and the stored wizard number is still 3 afterwards.
TEST_F(WizardsInTheProgram, AStartWithACommandLineLeavesAPendingHandOver)
{
    const QString document = writeDocument();
    handOver(document);
    ASSERT_TRUE(start({document}));
    EXPECT_EQ(context->state.g_CurrentFilePath, document);
    EXPECT_TRUE(command("ShowWorkMenu")->isChecked());
    EXPECT_FALSE(command("VuzireMenu")->isEnabled()) << "wizard 3 is neither handed over nor installed";
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 3);
}

// Uses the same document with its wizard 3 room as the test before, again from the command line.
// The difference is the machine entry that installs wizard 3, and that alone turns the return
// entry from greyed to usable.
TEST_F(WizardsInTheProgram, AnInstalledWizardsPartUnderAFloorEnablesTheReturnToIt)
{
    // WizardNum gives the number of wizard sections that follow. The program path /x/room is not
    // created by the test, so the entry becomes usable from the registration without the program
    // file being there.
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n"
                 "[WIZARD]\nWizardNum=i:1\n[WIZARD/Room]\nWizardID=i:3\nWizardName=s:部屋\nExePath=s:/x/room\n");
    ASSERT_TRUE(start({writeDocument()}));
    EXPECT_TRUE(command("VuzireMenu")->isEnabled());
    EXPECT_EQ(command("VuzireMenu")->caption(), QStringLiteral("ウィザードに戻る(&Z)"));
    EXPECT_FALSE(command("WorkMenu")->isVisible()) << "no launcher to return to";
}

// Runs two sessions one after the other in the same folder: the first with one plug-in installed,
// the second with none. The stored user settings survive from the first to the second, which is
// what the last check relies on.
TEST_F(WizardsInTheProgram, ThePlugInSwitchFollowsTheInstalledPlugIns)
{
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n[PLUGIN]\nPluginNum=i:1\n"
                 "[PLUGIN/Stair]\nPluginID=i:21\nPluginName=s:階段\nExePath=s:/x/stair\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(userInt("Environment", "PluginMenuShow"), 1);
    EXPECT_EQ(session->wizards().registry().g_PluginMenuShow(), 1);
    EXPECT_TRUE(command("ModelCreate", 11)->isEnabled());
    // The first session has to be ended before its program context is replaced. The assignment
    // destroys the old context, so the global program pointer is set to the new one before
    // anything else can use it.
    endSession();
    context = std::make_unique<sora::ProgramContext>();
    sora::setProgram(context.get());

    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(session->wizards().registry().g_PluginMenuShow(), 0);
    EXPECT_FALSE(command("ModelCreate", 11)->isEnabled());
    // The registry's own value is 0 in this session while the stored one is still 1. Storing the 0
    // would keep the plug-in menu off in a later start with a plug-in installed.
    EXPECT_EQ(userInt("Environment", "PluginMenuShow"), 1) << "nothing stored keeps it off once a plug-in comes";
}

namespace {

// Width of a part along the first axis, taken as the difference between its two boundary corners:
// index 0 asks for the low corner, index 1 for the high one.
float widthOf(int part)
{
    Vector3 low, high;
    Qvi_GetPartsBoundary(part, 0, low);
    Qvi_GetPartsBoundary(part, 1, high);
    return high[0] - low[0];
}

} // namespace

// Runs the real room wizard twice: once to add a new room, once through the return entry to
// replace that room with a wider one. Between the runs the room stays selected, and the second run
// works on it.
TEST_F(WizardsInTheProgram, TheRoomWizardsRoomJoinsTheDocumentAndGoesBackToItsWizard)
{
    // SORA_ROOM_WIZARD is a string literal given by the build and joined to its neighbours by the
    // compiler, so it needs no operator around it.
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n[WIZARD]\nWizardNum=i:1\n[WIZARD/Room]\nWizardID=i:3\n"
                 "WizardName=s:部屋ウィザード\nExePath=s:" SORA_ROOM_WIZARD "\n");
    // Switches off the question before the old room is deleted. The second run replaces the room,
    // and the test expects that no message at all is shown.
    setUserInt("Environment", "ShowWizardDeleteDialog", 0);
    // The wizard is a separate process and takes these variables from this one's environment, so
    // they must be set before it is started. The first makes it accept by itself; the second,
    // which presets values, is removed so that the first room gets the wizard's own width.
    qputenv("SORA_WIZARD_ACCEPT", "1");
    qunsetenv("SORA_WIZARD_SET");
    ASSERT_TRUE(start());
    window().show();
    // A size the window manager gave (not one the program asked for).
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    // The resize goes to the native window and reaches the widget as an event, so the test has to
    // wait until the widget reports 900 by 700. That size is compared again after the window was
    // hidden and shown.
    window().windowHandle()->resize(900, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().size() == QSize(900, 700); }, 20000));
    // A part that has nothing to do with the wizard. It must still be in the document after the
    // room was added and after it was replaced.
    const int shed = cubePart();
    sora::WizardsSession &wizards = session->wizards();
    ASSERT_NE(wizards.run(), nullptr);

    // The call returns while the wizard is still running, so the hidden window and the busy mark
    // can be checked right after it.
    wizards.Mai_ExeWizard2(3, 1);
    EXPECT_FALSE(window().isVisible()) << "hidden while the wizard runs";
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 1);
    // Both conditions are needed. The end of the process alone does not show that its room was
    // taken over and the window brought back; the checks below depend on that having happened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizards.run()->running() && window().isVisible(); }, 30000));
    EXPECT_EQ(window().size(), QSize(900, 700)) << "the window comes back as it was";
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 0);
    EXPECT_TRUE(messages.shown.empty());
    const int recorded = partNamed(QStringLiteral("部屋ウィザード"));
    ASSERT_GT(recorded, 0) << "the wizard's part, named after it";
    EXPECT_EQ(Qvi_GetWizardID(recorded), 3);
    EXPECT_EQ(context->state.g_SelectedParts, recorded) << "the new room is selected";
    EXPECT_NEAR(widthOf(recorded), 3720, 1);
    EXPECT_TRUE(command("VuzireMenu")->isEnabled());
    EXPECT_TRUE(window().navigationPanel().NaviImage(sora::NavigationPanel::FloorPlanButton)->isEnabled())
        << "the navigation's re-edit button follows the entry";

    // Must be set before the command starts the wizard again. A width of 6000 gives a part 6120
    // wide, so the part measures 120 more than the width asked for.
    qputenv("SORA_WIZARD_SET", "width=6000");
    ASSERT_TRUE(window().commands().run(QStringLiteral("VuzireMenu")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizards.run()->running() && window().isVisible(); }, 30000));
    qunsetenv("SORA_WIZARD_SET");
    qunsetenv("SORA_WIZARD_ACCEPT");
    EXPECT_TRUE(messages.shown.empty());
    // A part that is no longer in the tree has no parent, which the engine reports as -1. The old
    // index is still used here only to ask for that.
    EXPECT_EQ(Qvi_GetParentPartsIndex(recorded), -1) << "the old room went";
    const int again = partNamed(QStringLiteral("部屋ウィザード"));
    ASSERT_GT(again, 0);
    EXPECT_NEAR(widthOf(again), 6120, 1);
    EXPECT_GE(Qvi_GetParentPartsIndex(shed), 0) << "the other parts stay";
}

// A start with a wizard number keeps the window hidden while that wizard
// runs; its end brings the window back.
TEST_F(WizardsInTheProgram, AWizardStartKeepsTheWindowHiddenUntilTheWizardEnds)
{
    // The marker file holds the wizard back. The script loops until the file exists, so the checks
    // on the hidden window cannot be overtaken by a wizard that ends quickly.
    const QString marker = folder() + QStringLiteral("/done");
    const QString program = folder() + QStringLiteral("/wizard");
    // The exec replaces the shell by the wizard, so the process that the session watches ends
    // exactly when the wizard ends. "$@" passes on the arguments unchanged, and the single quotes
    // keep paths with blanks in one piece.
    ASSERT_TRUE(WriteShellProgram(program, "while [ ! -e '" + marker.toUtf8() + "' ]; do sleep 0.05; done\n"
                                           "exec '" SORA_ROOM_WIZARD "' --accept \"$@\"\n"));
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n[WIZARD]\nWizardNum=i:1\n[WIZARD/Room]\nWizardID=i:3\n"
                 "WizardName=s:部屋ウィザード\nExePath=s:" + program.toUtf8() + "\n");
    // The switch and the wizard number are two separate arguments. No document is given, so the
    // room ends up in a new one.
    ASSERT_TRUE(start({QStringLiteral("/U"), QStringLiteral("3")}));
    sora::WizardsSession &wizards = session->wizards();
    ASSERT_NE(wizards.run(), nullptr);
    EXPECT_TRUE(wizards.run()->running());
    EXPECT_FALSE(window().isVisible()) << "hidden while the wizard runs";

    // Creating the empty file is enough to release the script. The temporary QFile closes at the
    // end of the statement.
    QFile(marker).open(QIODevice::WriteOnly);
    qunsetenv("SORA_WIZARD_SET");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizards.run()->running() && window().isVisible(); }, 30000));
    EXPECT_GT(partNamed(QStringLiteral("部屋ウィザード")), 0) << "the new document holds the wizard's room";
}

TEST_F(WizardsInTheProgram, AFloorPlanPartWithoutItsProgramSaysSo)
{
    qv::Scene scene;
    const int plan = scene.createPart(0, QStringLiteral("間取り図"));
    // The wizard's number, name and program path are stored in the part itself. The name is what
    // the message below is built from: 間取り followed by ウィザード and the rest of the sentence.
    scene.editPart(plan)->wizard = qv::WizardRecord{2, QStringLiteral("間取り"), QStringLiteral("/nowhere"), {}};
    const QString path = folder() + QStringLiteral("/plan.v3i");
    QString error;
    ASSERT_TRUE(qv::saveSceneFile(path, QImage(8, 8, QImage::Format_RGB32), scene, 0, QString(), 0, &error));
    ASSERT_TRUE(start({path}));
    // Drops whatever was shown during the start, so that the count of exactly one message belongs
    // to the edit call alone.
    messages.shown.clear();
    session->wizards().reEdit()->Mai_EditWizardParts();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("間取りウィザードがインストールされていないため、編集は行えません。"));
    EXPECT_TRUE(session->shutDown().done() == false);
}

// The sibling programs started from the menus: none is installed here, so
// their entries stay hidden or greyed; a stand-in put where its installer
// would put it is found and started.
class SiblingProgramsInTheProgram : public WizardsInTheProgram {
protected:
    // The base set-up comes first because the paths below are made from its folder. InstallDir is
    // stored before any test calls start(), as the session looks for the sibling programs there.
    void SetUp() override
    {
        WizardsInTheProgram::SetUp();
        // The trailing slash is part of the value: the tests append program names directly to it.
        install = folder() + QStringLiteral("/install/");
        QDir().mkpath(install + QStringLiteral("wizard/vovudo"));
        setUserString("Directories", "InstallDir", install);
    }
    // A file that cannot be opened reads as empty text. That lets a test poll for the output of a
    // program that has not written anything yet.
    QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString install;
};

TEST_F(SiblingProgramsInTheProgram, WithoutThemTheirEntriesStayHiddenAndGreyed)
{
    ASSERT_TRUE(start());
    EXPECT_FALSE(command("WorkMenu")->isVisible());
    EXPECT_FALSE(command("GazouKakouMenu")->isEnabled());
    // A file that cannot be run is no program.
    QFile(install + QStringLiteral("vostmenu")).open(QIODevice::WriteOnly);
    // The launcher is looked up again at this call, after the start. The file now exists under the
    // right name but has no permission to be executed, so the result must stay empty.
    EXPECT_TRUE(session->wizards().launcherMenu().isEmpty());
}

// テクスチャ・背景作成 runs the installed image program on its own, the window
// hidden until it ends; then the palette is shown anew and nothing is loaded
// into the document, whatever script lies in the work folder.
TEST_F(SiblingProgramsInTheProgram, TheImageProgramRunsFromItsMenuWithTheWindowHidden)
{
    const QString go = folder() + QStringLiteral("/go"), got = folder() + QStringLiteral("/arguments");
    // The script writes the number of its arguments first and then waits for the go file. The test
    // can therefore check the running state for as long as it needs and read the number
    // afterwards.
    ASSERT_TRUE(WriteShellProgram(install + QStringLiteral("wizard/vovudo/vovudo"),
                                  "echo \"$#\" > '" + got.toUtf8() + "'\nwhile [ ! -e '" + go.toUtf8()
                                      + "' ]; do sleep 0.05; done\n"));
    ASSERT_TRUE(start());
    const int shed = cubePart();
    // Counted after the cube was added and before the program runs, so any part that appears later
    // shows up as a difference.
    const int parts = Qvi_GetPartsNum();
    // Puts a valid-looking script where a wizard would leave its result. It can only be written
    // after the start, when the work folder is known. If the end of the image program were treated
    // like that of a wizard, a part named 残り物 would appear.
    QFile script(context->state.g_TempFolder + QStringLiteral("/~QRWIZ.QRS"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("qrs 1\npart \"残り物\"\n");
    script.close();
    window().show();
    ASSERT_TRUE(command("GazouKakouMenu")->isEnabled());

    ASSERT_TRUE(window().commands().run(QStringLiteral("GazouKakouMenu")));
    sora::WizardsSession &wizards = session->wizards();
    EXPECT_TRUE(wizards.run()->running());
    EXPECT_FALSE(window().isVisible()) << "hidden while the image program runs";
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 1);
    EXPECT_EQ(wizards.exchange().g_WizardID, 10001);
    EXPECT_EQ(wizards.exchange().g_WizardName, QStringLiteral("画像加工"));

    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizards.run()->running() && window().isVisible(); }, 30000));
    EXPECT_EQ(readAll(got).trimmed(), QStringLiteral("0")) << "the program path alone is the command line";
    EXPECT_EQ(context->startEnvironment.g_ExternalBusy, 0);
    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_EQ(partNamed(QStringLiteral("残り物")), -1);
    EXPECT_GE(Qvi_GetParentPartsIndex(shed), 0);
    EXPECT_TRUE(messages.shown.empty());
}

// メインメニューに戻る asks to save a changed document; Cancel stays, No ends
// the run with the hand-over cleared and starts the launcher with "/r".
TEST_F(SiblingProgramsInTheProgram, TheWorkMenuReturnsToTheInstalledLauncher)
{
    // The launcher writes its arguments to this file. The file is the only trace of it, since the
    // session has already ended by then.
    const QString got = folder() + QStringLiteral("/launched");
    ASSERT_TRUE(WriteShellProgram(install + QStringLiteral("vostmenu"), "echo \"$@\" > '" + got.toUtf8() + "'\n"));
    setUserInt("ExchangeInfo", "WizardID", 3);
    setUserString("ExchangeInfo", "ScriptFileName", QStringLiteral("/tmp/none.qrs"));
    ASSERT_TRUE(start());
    ASSERT_TRUE(command("WorkMenu")->isVisible());
    EXPECT_EQ(command("WorkMenu")->caption(), QStringLiteral("メインメニューに戻る(&B)"));
    cubePart();
    // A changed document is what brings up the question about saving. Both runs of the command
    // below meet it, as Cancel leaves the document as it was.
    context->state.g_DocumentModified = 1;

    messages.answers = {sora::MessagePresenter::Answer::Cancel};
    ASSERT_TRUE(window().commands().run(QStringLiteral("WorkMenu")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイルを開く前に、変更を保存しますか？"));
    EXPECT_FALSE(session->shutDown().done());
    // Cancel must leave the stored record alone; it is cleared only once the program really ends.
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 3);

    messages.answers = {sora::MessagePresenter::Answer::No};
    ASSERT_TRUE(window().commands().run(QStringLiteral("WorkMenu")));
    ASSERT_TRUE(session->shutDown().done());
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 0);
    EXPECT_EQ(userString("ExchangeInfo", "ScriptFileName"), QString());
    // The shell creates the output file before echo writes to it, so the wait is for content and
    // not for the existence of the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readAll(got).isEmpty(); }, 20000));
    EXPECT_EQ(readAll(got).trimmed(), QStringLiteral("/r"));
}
