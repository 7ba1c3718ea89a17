// Wizard runs with real programs: the room wizard of the installation driven
// without its window, and stand-in programs that fail in every way a program
// can (exits 1, never starts, crashes, writes a bad script). Whatever happens
// the window comes back, auto-save works again, and the document keeps what
// it had unless a sound result replaced it. The hand-back of wizard parts:
// the floor-plan program's restart hand-over and its failures, and the
// question before a re-edit.

#include "wizards_fixture.h"

#include "core/start/working_state.h"
#include "modal_dialog_answer.h"
#include "output/exchange_info.h"
#include "output/wiz_ask_form.h"
#include "output/wiz_list_form.h"
#include "output/wizard_re_edit.h"
#include "output/wizard_run.h"
#include "recording_presenter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using sora::FollowOnProgram;
using sora::WizardRun;

namespace {

/// The main window as the runs see it, recording what they ask of it.
class RecordingHost : public sora::WizardRunHost, public sora::WizardReEditHost {
public:
    void setMainWindowVisible(bool v) override { visible = v; }
    // Counting shows that the run asked; resetting the engine as well lets the tests see the
    // document really emptied.
    void resetDocument() override
    {
        ++resets;
        qv::engine().reset();
    }
    void deselect() override {}
    void selectPart(int part) override { selected = part; }
    void refreshAfterWizard(int mode) override { layerMode = mode; }
    void setProgramState(int) override {}
    void showStatus(const QString &text) override { status = text; }
    void quit(const FollowOnProgram &next) override { quits.push_back(next); }
    void setVuzireMenuEnabled(bool enabled) override { vuzire = enabled; }
    // Asks the engine at the moment of the call, so houseKnown tells whether the house of the last
    // script was still known when the run got here.
    void Mai_CheckHouseParameter() override
    {
        float t = 0, h = 0, f = 0;
        houseKnown = Qvi_GetHouseInfo(t, h, f) == 0;
        wallThickness = t;
    }
    void fitAllPanes() override { ++fits; }
    void updatePalette() override { ++paletteUpdates; }
    FollowOnProgram launcherMenu() const override { return launcher; }
    void showLevelOf(int part) override { levelOf = part; }
    void playBridgeSound() override { ++bridgeSounds; }
    // A real four-byte file is left at the path because the tests look for it on disk. With
    // saveWorks off nothing is created, as when a save fails at once.
    bool saveHandOverCopy(const QString &path) override
    {
        if (!saveWorks)
            return false;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("copy") == 4;
    }

    bool visible = true;
    int resets = 0;
    int selected = -1;
    int layerMode = -1;
    int levelOf = -1;
    int bridgeSounds = 0;
    int fits = 0;
    int paletteUpdates = 0;
    FollowOnProgram launcher;
    QString status;
    std::vector<FollowOnProgram> quits;
    bool vuzire = false;
    bool houseKnown = false;
    float wallThickness = 0;
    bool saveWorks = true;
};

// Wires a run and a re-edit to the recording host and to folders of their own, so that real child
// processes can be started and their effects read from the host, the messages and the engine.
// Typically a test registers a program, starts it by its id and checks the document once the run
// has ended. The members share state by reference, so each has to be declared before the ones that
// are built from it.
class WizardRuns : public WizardsTest {
protected:
    void SetUp() override
    {
        WizardsTest::SetUp();
        // The runs use the work folder for scripts and parameters; the menu folder takes the
        // hand-over files and the personal folder the auto-save.
        for (const char *sub : {"/work", "/menu", "/docs"})
            QDir().mkpath(folder() + QString::fromLatin1(sub));
        state.g_TempFolder = folder() + S("/work");
        state.g_MenuTempFolder = folder() + S("/menu");
        state.g_PersonalFolder = folder() + S("/docs");
        // Child programs inherit the environment. SORA_WIZARD_ACCEPT lets the room wizard finish
        // without someone at its window, and a value left in SORA_WIZARD_SET by an earlier test
        // would change its parameters.
        qunsetenv("SORA_WIZARD_SET");
        qputenv("SORA_WIZARD_ACCEPT", "1");
    }
    void TearDown() override
    {
        qunsetenv("SORA_WIZARD_ACCEPT");
        qunsetenv("SORA_WIZARD_SET");
        WizardsTest::TearDown();
    }

    /// A stand-in wizard: a shell script with `body` ($1 the script path, $2 the parameters).
    QString standIn(const QString &name, const QString &body)
    {
        const QString path = folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + u'\n').toUtf8());
        // Closing writes out the buffered text and ends the write access before the file is
        // started. Without the execute permission set next, the system would refuse to start it.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    /// Registers the room wizard (3) and `extra` sections.
    void install(const QByteArray &extra = {}, int count = 1)
    {
        writeInstalled("[WIZARD]\nWizardNum=i:" + QByteArray::number(count) + "\n"
                       + wizardSection(S("Room"), 3, S("部屋ウィザード"), S(SORA_ROOM_WIZARD), QString()) + extra);
    }

    /// Runs wizard `id` and waits for its end.
    void runWizard(int id, int renewal)
    {
        // The spy is set up before the start because a program that cannot be started may end its
        // run inside the call. Waiting then would look for a second signal and time out after 30
        // seconds, hence the check for an empty spy.
        QSignalSpy ended(&run, &WizardRun::wizardEnded);
        run.Mai_ExeWizard2(id, renewal);
        if (ended.isEmpty()) {
            ASSERT_TRUE(ended.wait(30000)) << "the run never ended";
        }
        EXPECT_FALSE(run.running());
    }

    /// Expects the program back as it is after every run.
    void expectBack()
    {
        EXPECT_TRUE(host.visible);
        EXPECT_EQ(busy, 0) << "auto-save works again";
    }

    static float widthOf(int part)
    {
        Vector3 low, high;
        Qvi_GetPartsBoundary(part, 0, low);
        Qvi_GetPartsBoundary(part, 1, high);
        return high[0] - low[0];
    }

    sora::WorkingState state;
    qint16 busy = 0;
    sora::WizardDataList data;
    sora::ExchangeInfo exchange{state, data};
    RecordingHost host;
    RecordingPresenter messages;
    WizardRun run{{state, busy, exchange, host, messages}};
    sora::WizListForm list;
    sora::WizAskForm ask;
    sora::WizardReEdit reEdit{{state, exchange, run, list, [this]() -> sora::WizAskForm & { return ask; }, host,
                               messages, nullptr}};
};

TEST_F(WizardRuns, TheRoomWizardsRoomComesBackChangedFromItsReEdit)
{
    install();
    // With the question switched off the re-edit goes ahead as if answered yes; otherwise a dialog
    // would wait for an answer that this test does not prepare.
    setUserInt("Environment", "ShowWizardDeleteDialog", 0);
    loadScript(S("qrs 1\npart \"物置\"\nshape cuboid \"箱\"\npart \"1階\" as f\npart \"間取り\" in f\nwizard 2\n"
                 "shape cuboid \"床\"\n"));
    // A renewal of 1 works in the open document; 0 begins a new one, as the tests for new
    // documents further down show.
    runWizard(3, 1);
    expectBack();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(host.layerMode, 1) << "a floor plan below a floor counts too: floor mode";
    // The run holds the script's content in a part of its own and puts the name and the record on
    // that outer part. The script's room is therefore found by name, and its parent is the part to
    // check.
    const int room = Qvi_GetParentPartsIndex(partNamed(S("部屋")));
    ASSERT_GT(room, 0) << "the wizard's part holds the script's room";
    QString shown;
    Qvi_GetPartsName(room, shown);
    EXPECT_EQ(shown, S("部屋ウィザード"));
    EXPECT_EQ(host.selected, room);
    EXPECT_EQ(host.status, S("処理を完了しました"));
    EXPECT_TRUE(host.houseKnown) << "the room's house line became the creation defaults";
    EXPECT_FLOAT_EQ(host.wallThickness, 120);
    EXPECT_EQ(Qvi_GetWizardID(room), 3);
    EXPECT_EQ(Qvi_GetWizardPartsID(room), 0);
    // The outer size is the room's width plus one wall thickness: 3600 + 120 = 3720, and after the
    // re-edit 6000 + 120 = 6120.
    EXPECT_NEAR(widthOf(room), 3600 + 120, 1);
    EXPECT_EQ(state.g_DocumentModified, 1);

    // Handed back with a new width: the room is replaced in place, the shed stays.
    qputenv("SORA_WIZARD_SET", "width=6000");
    // Mai_EditWizardParts returns before the program has ended, so the spy is put in place ahead
    // of it and the checks wait for the signal.
    QSignalSpy ended(&run, &WizardRun::wizardEnded);
    reEdit.Mai_EditWizardParts();
    ASSERT_TRUE(ended.wait(30000));
    expectBack();
    EXPECT_TRUE(messages.shown.empty());
    const int again = Qvi_GetParentPartsIndex(partNamed(S("部屋")));
    ASSERT_GT(again, 0);
    EXPECT_NE(again, room) << "the old room was deleted after the new one came in";
    EXPECT_NEAR(widthOf(again), 6000 + 120, 1);
    EXPECT_GE(partNamed(S("物置")), 0);
    int id = 0;
    QString name, exe, params = folder() + S("/check.qrp");
    ASSERT_EQ(Qvi_GetWizard(again, id, name, exe, params), 0);
    QFile kept(params);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("width 6000"));
}

TEST_F(WizardRuns, AFailingProgramLeavesTheDocumentAsItWasAndSaysSo)
{
    struct Case {
        const char *what;
        QString exe;
        const char *message;
    };
    // The first and third programs write a readable script before they fail, so it must be the way
    // they end that bars the result. The fourth ends normally and fails at loading. The second has
    // no file to start at all.
    const std::vector<Case> cases{
        {"exits 1", standIn(S("exit1"), S("printf 'qrs 1\\npart \"悪\"\\n' > \"$1\"\nexit 1")), "正常に終了しなかった"},
        {"never starts", folder() + S("/not-there/wizard"), "を起動できませんでした"},
        {"crashes", standIn(S("crash"), S("printf 'qrs 1\\npart \"悪\"\\n' > \"$1\"\nkill -KILL $$")),
         "正常に終了しなかった"},
        {"writes a bad script", standIn(S("bad"), S("printf 'not a script' > \"$1\"")), "読み込めませんでした"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qv::engine().reset();
        writeInstalled("[WIZARD]\nWizardNum=i:1\n" + wizardSection(S("Odd"), 7, S("変"), c.exe, QString()));
        loadScript(S("qrs 1\npart \"古い部屋\"\nshape cuboid \"床\"\n"));
        const int old = partNamed(S("古い部屋"));
        QString n = S("変"), e = c.exe, none;
        ASSERT_EQ(Qvi_SetWizard(old, 7, n, e, none), 0);
        const int parts = Qvi_GetPartsNum();
        messages.shown.clear();
        // The re-edit of the old room.
        state.g_SelectedParts = old;
        reEdit.reEditPart(old, 7);
        // A program that cannot start may have ended its run by now. For the others the spy can be
        // made this late, since nothing lets the event loop run between the check and the wait.
        if (run.running()) {
            QSignalSpy ended(&run, &WizardRun::wizardEnded);
            ASSERT_TRUE(ended.wait(30000));
        }
        expectBack();
        EXPECT_EQ(partNamed(S("古い部屋")), old) << "the re-edited part stays";
        EXPECT_EQ(Qvi_GetPartsNum(), parts) << "no part is left behind";
        EXPECT_EQ(partNamed(S("悪")), -1);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.message))) << messages.shown[0].text.toStdString();
        EXPECT_EQ(run.g_ReEditPartsID, -1);
    }
}

TEST_F(WizardRuns, AFloorPlanIsReplacedOnlyOnceItsSuccessorIsIn)
{
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "a sound script" : "a bad script");
        qv::engine().reset();
        const QString exe = standIn(S("plan"), sound ? S("printf 'qrs 1\\npart \"新しい間取り\"\\n' > \"$1\"\nexit 2")
                                                     : S("printf 'qrs 1\\nbroken\\n' > \"$1\"\nexit 2"));
        writeInstalled("[WIZARD]\nWizardNum=i:1\n" + wizardSection(S("Plan"), 2, S("間取り"), exe, QString()));
        loadScript(S("qrs 1\npart \"1階\" as f\npart \"古い間取り\" in f\npart \"庭\"\n"));
        const int plan = partNamed(S("古い間取り"));
        QString n = S("間取り"), e = exe, none;
        ASSERT_EQ(Qvi_SetWizard(plan, 2, n, e, none), 0);
        state.g_SelectedParts = plan;
        state.g_CurrentLevel = partNamed(S("1階"));
        runWizard(2, 1);
        expectBack();
        EXPECT_GE(partNamed(S("庭")), 0);
        EXPECT_GE(partNamed(S("1階")), 0);
        if (sound) {
            EXPECT_EQ(partNamed(S("古い間取り")), -1) << "the old floor plan went";
            const int next = partNamed(S("新しい間取り"));
            ASSERT_GT(next, 0);
            EXPECT_EQ(Qvi_GetWizardID(next), 0) << "recorded on its new part, not on its content";
            EXPECT_EQ(Qvi_GetWizardID(Qvi_GetParentPartsIndex(next)), 2);
            EXPECT_EQ(host.layerMode, 1);
        } else {
            EXPECT_EQ(partNamed(S("古い間取り")), plan) << "kept: its successor could not be read";
            EXPECT_EQ(messages.shown.size(), 1u);
        }
        messages.shown.clear();
    }
}

TEST_F(WizardRuns, ANewDocumentRunThatEndsWithoutAResultNeverQuitsIntoAMissingLauncher)
{
    const QString cancel = standIn(S("cancel"), S("exit 0"));
    writeInstalled("[WIZARD]\nWizardNum=i:3\n" + wizardSection(S("A"), 3, S("部屋"), cancel, QString())
                   + wizardSection(S("B"), 2, S("間取り"), cancel, QString())
                   + wizardSection(S("C"), 4, S("幻"), folder() + S("/none"), QString()));
    // A hand-over id is stored beforehand, so the 0 found after the third run is the runs' doing
    // and not a missing value.
    setUserInt("ExchangeInfo", "WizardID", 3);

    // Three new-document runs without a script end differently: wizards 2 and 4 leave an empty
    // document, while wizard 3, started and cancelled, asks to quit.
    runWizard(2, 0);
    EXPECT_EQ(host.resets, 1) << "the floor-plan program's cancel: an empty document";
    EXPECT_TRUE(host.quits.empty());
    expectBack();

    runWizard(4, 0);
    EXPECT_EQ(host.resets, 2) << "a program that never started: an empty document, not the end";
    EXPECT_TRUE(host.quits.empty());
    expectBack();

    runWizard(3, 0);
    ASSERT_EQ(host.quits.size(), 1u);
    EXPECT_TRUE(host.quits[0].isEmpty()) << "no launcher installed to follow on";
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 0) << "the hand-over was cleared";

    host.launcher = {S("/opt/x/vostmenu"), {S("/r")}};
    runWizard(3, 0);
    ASSERT_EQ(host.quits.size(), 2u);
    EXPECT_EQ(host.quits[1].program, S("/opt/x/vostmenu")) << "back to the installed launcher";
    EXPECT_EQ(host.quits[1].arguments, QStringList{S("/r")});
}

// The image program hands back no script: its run ends with the palette
// shown anew and the document as it was, whatever lies in the work folder;
// a new-document hand-over of it leaves an empty document.
TEST_F(WizardRuns, TheImageProgramRunsAloneAndLoadsNothing)
{
    const QString got = folder() + S("/arguments");
    // The shell's $# is the number of arguments it was given; it goes to a file for the check
    // after the run. The %1 is filled in with that file's path.
    const QString image = standIn(S("image"), S("echo \"$#\" > '%1'").arg(got));
    loadScript(S("qrs 1\npart \"物置\"\n"));
    const int parts = Qvi_GetPartsNum();
    // This is a sound script under the name a wizard's result has, so it would load if the image
    // program's end were handled like a wizard's.
    QFile leftover(state.g_TempFolder + S("/~QRWIZ.QRS"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("qrs 1\npart \"昔の結果\"\n");
    leftover.close();

    QSignalSpy ended(&run, &WizardRun::wizardEnded);
    // Started directly and not through runWizard, because the hidden window and the raised busy
    // mark can be seen just until the event loop delivers the program's end.
    run.GazouKakouMenu_Click(image);
    EXPECT_FALSE(host.visible);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(exchange.g_WizardID, 10001);
    EXPECT_EQ(exchange.g_WizardName, S("画像加工"));
    EXPECT_TRUE(exchange.g_WizardParamFile.isEmpty());
    EXPECT_EQ(exchange.g_WizardEditMode, 1);
    ASSERT_TRUE(ended.wait(30000));
    expectBack();
    QFile arguments(got);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(arguments.readAll().trimmed(), QByteArray("0"));
    EXPECT_EQ(host.paletteUpdates, 1);
    EXPECT_EQ(host.status, S("処理を完了しました"));
    EXPECT_EQ(Qvi_GetPartsNum(), parts);
    EXPECT_EQ(partNamed(S("昔の結果")), -1);
    EXPECT_EQ(host.resets, 0);

    // Handed over for a fresh start: edit mode keeps the document, a new-document one resets it.
    exchange.g_WizardScriptFile = leftover.fileName();
    exchange.g_WizardParamFile = state.g_TempFolder + S("/~QRWIZ.QRP");
    // The exchange record still names the image program from the run above, with edit mode 1, so
    // the readable script given to it is passed over and the document stays.
    run.Mai_AdoptWizardScript();
    EXPECT_EQ(partNamed(S("昔の結果")), -1);
    EXPECT_EQ(host.paletteUpdates, 2);
    EXPECT_TRUE(host.vuzire);
    exchange.g_WizardEditMode = 0;
    run.Mai_AdoptWizardScript();
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(partNamed(S("昔の結果")), -1);
}

TEST_F(WizardRuns, LeftoverFilesOfAnEarlierRunAreNoResult)
{
    const QString nothing = standIn(S("nothing"), S("exit 0"));
    writeInstalled("[WIZARD]\nWizardNum=i:1\n" + wizardSection(S("A"), 3, S("部屋"), nothing, QString())
                   + "[PLUGIN]\nPluginNum=i:1\n" + plugInSection(S("P"), 21, S("階段"), nothing));
    // The same readable script is laid under the result names of both the wizard and the plug-in,
    // so it would load if a run took whatever lies there for its result.
    QFile old(state.g_TempFolder + S("/~QRWIZ.QRS"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("qrs 1\npart \"昔の結果\"\n");
    old.close();
    QFile::copy(old.fileName(), state.g_TempFolder + S("/~QRPLG.QRS"));
    runWizard(3, 1);
    EXPECT_TRUE(run.Qvb_PlugInExeute(21, S("階段"), nothing, state.g_TempFolder + S("/~QRPLG.QRP"), false) == false);
    EXPECT_EQ(partNamed(S("昔の結果")), -1);
    EXPECT_EQ(host.selected, -1) << "nothing was made";
}

TEST_F(WizardRuns, APartPlugInPlacesItsPartAndItsRenewalKeepsTheOldOneOnAFailedLoad)
{
    const QString stairs = standIn(S("stairs"), S("printf 'qrs 1\\npart \"階段\"\\nshape cuboid \"段\"\\n' > \"$1\""));
    const QString garbage = standIn(S("garbage"), S("printf 'garbage' > \"$1\""));
    writeInstalled("[PLUGIN]\nPluginNum=i:1\n" + plugInSection(S("P"), 21, S("階段"), stairs));
    const QString params = state.g_TempFolder + S("/~QRPLG.QRP");
    // Qvb_PlugInExeute answers after the program has ended: the part is already there when it
    // returns true, and no signal is awaited.
    ASSERT_TRUE(run.Qvb_PlugInExeute(21, S("階段"), stairs, params, false));
    const int made = host.selected;
    ASSERT_GT(made, 0);
    EXPECT_EQ(Qvi_GetWizardID(made), 21);
    Vector3 location, rotation, size;
    Qvi_GetPartsOffset(made, location, rotation, size);
    EXPECT_FLOAT_EQ(location[1], -10000) << "ten metres towards the viewer";
    EXPECT_EQ(host.fits, 1) << "every pane shows the new part";
    expectBack();

    state.g_SelectedParts = made;
    const int parts = Qvi_GetPartsNum();
    // With renewal on, the selected part is to be replaced. Its index and the part count must both
    // survive the failed load, which a deletion ahead of the loading would not allow.
    EXPECT_FALSE(run.Qvb_PlugInExeute(21, S("階段"), garbage, params, true));
    EXPECT_EQ(Qvi_GetWizardID(made), 21) << "the old part stays";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Qvi_GetPartsNum(), parts) << "no empty part is left behind";

    // Through the wizard starter: no wizard of that id, so the plug-in re-edits the selected part.
    run.Mai_ExeWizard2(21, 0);
    EXPECT_EQ(partNamed(S("階段")) > 0, true);
    EXPECT_NE(host.selected, made) << "replaced in place";
    EXPECT_EQ(exchange.g_WizardID, 0) << "the starter leaves the hand-over's wizard alone";
}

TEST_F(WizardRuns, TheStartUpAdoptsTheResultAWizardLeftForIt)
{
    install();
    const QString script = state.g_MenuTempFolder + S("/~QRWIZ.QRS");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("qrs 1\nhouse 150 2500 -1\npart \"部屋\"\nshape cuboid \"床\"\n");
    file.close();
    // The exchange fields are filled by hand as a hand-over would leave them. The parameter path
    // names a file that this test does not write, and the record is made all the same.
    exchange.g_WizardID = 3;
    exchange.g_WizardName = S("部屋ウィザード");
    exchange.g_WizardScriptFile = script;
    exchange.g_WizardParamFile = state.g_MenuTempFolder + S("/~QRWIZ.QRP");
    exchange.g_WizardEditMode = 0;
    run.Mai_AdoptWizardScript();
    EXPECT_EQ(host.resets, 1);
    const int room = partNamed(S("部屋"));
    ASSERT_GT(room, 0);
    EXPECT_EQ(Qvi_GetWizardID(Qvi_GetParentPartsIndex(room)), 3);
    EXPECT_EQ(host.bridgeSounds, 0);
    EXPECT_TRUE(host.vuzire);
    EXPECT_EQ(busy, 0);
    EXPECT_FLOAT_EQ(host.wallThickness, 150);
}

// Here the floor-plan program is not run as a child: a hand-back asks the host to quit with it as
// the follow-on program.
class FloorPlanHandBack : public WizardRuns {
protected:
    // The recorded program path differs from the registered one, so the tests can tell which of
    // the two is used. The question is switched off, and the document is marked as modified, as
    // with unsaved work.
    void SetUp() override
    {
        WizardRuns::SetUp();
        writeInstalled("[WIZARD]\nWizardNum=i:1\n"
                       + wizardSection(S("Plan"), 2, S("間取り"), S("/opt/plan/vuzire"), QString()));
        loadScript(S("qrs 1\npart \"1階\" as f\npart \"間取り図\" in f\n"));
        plan = partNamed(S("間取り図"));
        QString n = S("間取り"), e = S("/old/install/vuzire"), none;
        ASSERT_EQ(Qvi_SetWizard(plan, 2, n, e, none), 0);
        setUserInt("Environment", "ShowWizardDeleteDialog", 0);
        state.g_DocumentModified = 1;
    }
    int plan = -1;
};

TEST_F(FloorPlanHandBack, TheRegisteredProgramFollowsOnWithTheCopiesSaved)
{
    reEdit.Mai_EditWizardParts();
    ASSERT_EQ(host.quits.size(), 1u) << (messages.shown.empty() ? "" : messages.shown[0].text.toStdString());
    EXPECT_EQ(host.quits[0].program, S("/opt/plan/vuzire")) << "the registered program, not a recorded path";
    EXPECT_EQ(host.levelOf, plan);
    // Two copies are expected: one in the menu folder for the hand-over and one auto-save under
    // the personal folder, which is stored as the latest file.
    const QString autoSave = state.g_PersonalFolder + S("/ZELV2004TEMP/自動保存.v3i");
    EXPECT_TRUE(QFile::exists(state.g_MenuTempFolder + S("/~qrpriv.v3i")));
    EXPECT_TRUE(QFile::exists(autoSave));
    EXPECT_EQ(userString("ExchangeInfo", "LatestFileName"), autoSave);
    EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 2);
    EXPECT_EQ(userInt("ExchangeInfo", "3DEditFlg"), 2);
    EXPECT_EQ(host.bridgeSounds, 1);
}

TEST_F(FloorPlanHandBack, ACopyThatCannotBeWrittenStopsTheHandBack)
{
    struct Case {
        const char *what;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases{
        {"the copy's save fails", [this] { host.saveWorks = false; }},
        {"the auto-save folder cannot be made", [this] {
             // A plain file under the folder's name makes creating the folder fail. That needs the
             // name to be free, so the first case must stop before the folder is made.
             QFile blocker(state.g_PersonalFolder + S("/ZELV2004TEMP"));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        messages.shown.clear();
        reEdit.Mai_EditWizardParts();
        EXPECT_TRUE(host.quits.empty()) << "the document is not left behind";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(userInt("ExchangeInfo", "WizardID"), 0) << "the record was cleared";
        host.saveWorks = true;
    }
}

TEST_F(FloorPlanHandBack, AFloorPlanWithoutItsProgramSaysItCannotBeEdited)
{
    writeInstalled("[WIZARD]\nWizardNum=i:0\n");
    reEdit.Mai_EditWizardParts();
    EXPECT_TRUE(host.quits.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("間取りウィザードがインストールされていないため、編集は行えません。"));
}

TEST_F(WizardRuns, TheQuestionsSwitchIsWrittenAtOnceWhateverTheAnswer)
{
    loadScript(S("qrs 1\npart \"部屋\"\n"));
    // The answer is set up first because Execute shows a modal dialog and returns after it is
    // closed. Ticking the box and then cancelling shows that the switch is stored even though the
    // answer is no.
    answerNextDialog<sora::WizAskForm>([](sora::WizAskForm &form) {
        EXPECT_EQ(form.MsgLabel()->text(), S("部屋ウィザードで作成されたパーツを再編集します\n(テクスチャや色情報等は削除されます。)"));
        form.HidePanelCheck()->click();
        form.CancelButton()->click();
    });
    EXPECT_FALSE(ask.Execute(partNamed(S("部屋")), S("部屋ウィザードで作成されたパーツ")));
    EXPECT_EQ(userInt("Environment", "ShowWizardDeleteDialog"), 0);
    // No answer is prepared for this call: with the switch at 0 no dialog appears, and one that
    // did would hold the test up.
    EXPECT_TRUE(ask.Execute(partNamed(S("部屋")), S("間取り図"))) << "no question any more: yes";
}

} // namespace
