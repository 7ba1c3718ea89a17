// Plug-in shapes below the program: a script's geometry merged into one shape
// of type 11 with the plug-in's record, both kept by the document; the
// chooser, the work files and the run of a plug-in program; and the stair
// plug-in of the starter content, run without its window.

#include "wizards_fixture.h"

#include "modal_dialog_answer.h"
#include "output/mdl_plugin_form.h"
#include "output/plugin_run.h"
#include "output/plugin_table.h"
#include "stair_parameters.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <cmath>

using sora::PluginRunEnd;

namespace {

// Loads scripts into a shape of this type, attaches a plug-in's record, and checks the geometry,
// the saved document and the walk over it; then it exercises the table, chooser, work files and
// runner that surround a plug-in program. PlugInShapes prepares a document with one part, group
// and shape for each test, and PlugInPrograms adds two registered plug-ins to that. Small shell
// scripts play the programs in the runner tests, while the stair plug-in is started as a real
// process. Scripts, parameters and results pass between the steps as files in the fixture's
// folder.
constexpr int kPlugInType = 11;

class PlugInShapes : public WizardsTest {
protected:
    // Builds the chain the tests rely on: a part, a group attached to it, and a shape inside the
    // group. The group has to hang on the part because triangles() counts through the part. A
    // failed ASSERT here makes GoogleTest skip the test body, so no test runs with an index of -1.
    void SetUp() override
    {
        WizardsTest::SetUp();
        // An empty document.
        const QString empty = write(S("empty.qrs"), "qrs 1\n");
        ASSERT_EQ(Qvi_LoadScript(-1, empty, 0), 0);
        part = Qvi_CreateChildParts(0);
        group = Qvi_CreateModel();
        ASSERT_EQ(Qvi_AddModel(part, group), 0);
        shape = Qvi_CreateShape(group, kPlugInType);
        ASSERT_GE(shape, 0);
    }

    // Truncates, so writing a name again replaces the old content. The file is closed when the
    // function returns, which means the caller gets the path of a complete file. EXPECT is used
    // because ASSERT cannot leave a function that returns a value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // The "(missing)" answer keeps a file that cannot be opened apart from an empty one, a
    // difference the record test depends on.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    /// A stand-in plug-in program: a shell script with `body`.
    QString program(const QString &name, const QByteArray &body)
    {
        const QString path = write(name, "#!/bin/sh\n" + body);
        // setPermissions replaces the whole set, so read and write are named as well: the shell
        // has to read the script, and a later write to the same name has to open it again.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    /// The stair script of `steps` steps, as the plug-in writes it.
    QString stairScript(int steps, double rise = 180)
    {
        // The file name carries the step count only: stairs of different lengths get separate
        // files, while the same count with another rise overwrites the earlier one.
        stair::StairParameters p;
        p.steps = steps;
        p.rise = rise;
        return write(S("stair%1.qrs").arg(steps), stair::stairScript(p));
    }

    // Counts the whole part, so another shape in the group can add to it. Tests either keep a
    // single shape or compare with a count taken earlier.
    int triangles() const { return Qvi_GetPartsPrimitiveNum(part); }

    // Index 0 gives the low corner and 1 the high one, with the shape's place and turn applied.
    Vector3 corner(int which) const
    {
        Vector3 v{};
        Qvi_GetShapeBoundary(group, shape, which, v);
        return v;
    }

    // Indexes into the document built by SetUp. A test that loads another document has to ask for
    // new ones.
    int part = -1, group = -1, shape = -1;
};

TEST_F(PlugInShapes, AScriptsShapesBecomeOneShapeWithTheirColours)
{
    // A location line before a shape places the part, and one after it places the shape. The first
    // cuboid spans -500 to 500 in x and 0 to 1000 in z. The second is centred at x 2000 through
    // its part, so it spans 1500 to 2500, and 0 to 2000 in z. The corners below are the box around
    // both.
    const QString script = write(S("two.qrs"), "qrs 1\ncolour red r 1 0 0\ncolour blue b 0 0 1\n"
                                               "part a\nshape cuboid one\nsize 1000 1000 1000\nlocation 0 0 500\npaint red\n"
                                               "part b\nlocation 2000 0 0\nshape cuboid two\nsize 1000 1000 2000\n"
                                               "location 0 0 1000\npaint blue\n");
    ASSERT_EQ(Qvi_LoadPluginScript(part, group, shape, script, 0), 0);
    EXPECT_EQ(Qvi_GetShapeNum(group), 1);
    EXPECT_EQ(Qvi_GetShapeType(group, shape), kPlugInType);
    // Two cuboids of 12 triangles each.
    EXPECT_EQ(triangles(), 24);
    // The second part's place is kept inside the one shape.
    const Vector3 low = corner(0), high = corner(1);
    EXPECT_NEAR(low.x, -500, 0.5f);
    EXPECT_NEAR(high.x, 2500, 0.5f);
    EXPECT_NEAR(low.z, 0, 0.5f);
    EXPECT_NEAR(high.z, 2000, 0.5f);
}

TEST_F(PlugInShapes, BadArgumentsAndBadScriptsFailAndChangeNothing)
{
    const QString good = stairScript(3);
    // A real shape in the right group but of another type, so the refusal below comes from the
    // type and not from a bad index.
    const int cube = Qvi_CreateShape(group, 2);
    EXPECT_EQ(Qvi_LoadPluginScript(part, group, cube, good, 0), -1) << "not a plug-in shape";
    EXPECT_EQ(Qvi_LoadPluginScript(part, group, 99, good, 0), -1);
    EXPECT_EQ(Qvi_LoadPluginScript(part, -7, shape, good, 0), -1);
    EXPECT_EQ(Qvi_LoadPluginScript(-5, group, shape, good, 0), -1);
    EXPECT_EQ(Qvi_SetPlugin(group, cube, 21, S("階段"), S("/x"), QString()), -1);
    EXPECT_EQ(Qvi_SetPlugin(-1, 0, 21, S("階段"), S("/x"), QString()), -1);
    int id = 0;
    QString name, exe;
    EXPECT_EQ(Qvi_GetPlugin(group, shape, id, name, exe, QString()), -1) << "no record yet";
    EXPECT_EQ(Qvi_GetPlugin(group, 99, id, name, exe, QString()), -1);

    ASSERT_EQ(Qvi_LoadPluginScript(part, group, shape, good, 0), 0);
    // Taken after a good load, so that each refusal is measured against a shape with content. The
    // count may include the cube, which is why it is compared with itself and not with 3 * 12.
    const int before = triangles();
    const int colours = Qvi_GetMaxColorNum();
    // In turn: no header, an unknown shape kind, a script that is well formed but has no geometry,
    // and an empty file. The third also defines a colour, so it is the one that could leave a
    // colour behind.
    for (const QByteArray &bad : {QByteArray("not a script\n"), QByteArray("qrs 1\nshape bogus x\n"),
                                  QByteArray("qrs 1\ncolour c c 1 0 0\npart empty\n"), QByteArray()}) {
        const QString path = write(S("bad.qrs"), bad);
        EXPECT_EQ(Qvi_LoadPluginScript(part, group, shape, path, 0), -1) << bad.toStdString();
        EXPECT_EQ(triangles(), before);
        EXPECT_EQ(Qvi_GetMaxColorNum(), colours) << "no colour of a refused script stays";
    }
    EXPECT_EQ(Qvi_LoadPluginScript(part, group, shape, folder() + S("/missing.qrs"), 0), -1);
}

TEST_F(PlugInShapes, TheRecordKeepsTheParameterBytesAndSurvivesTheDocument)
{
    ASSERT_EQ(Qvi_LoadPluginScript(part, group, shape, stairScript(5), 0), 0);
    // The length is given because the array would otherwise end at the zero byte, and the record
    // has to keep what follows it.
    const QByteArray parameters("stair-plugin 1\nsteps=5\n\0binary\xff", 29);
    // SetPlugin takes the path of a parameter file, and the record keeps that file's bytes: they
    // come back below through a file of another name.
    ASSERT_EQ(Qvi_SetPlugin(group, shape, 21, S("階段"), S("/opt/stair"), write(S("p.qrp"), parameters)), 0);

    QString comment;
    const QString document = folder() + S("/house.qrm");
    ASSERT_EQ(Qvi_SaveFile(0, document, comment, 0, 0), 0);
    int flags = 0;
    ASSERT_EQ(Qvi_LoadFile(-1, document, comment, 0, flags), 0);

    // Loading replaced the document, so the fixture's part, group and shape no longer apply and
    // the indexes are looked up anew.
    const int loadedPart = Qvi_GetTopPartsIndex();
    ASSERT_GE(loadedPart, 0);
    const int loadedGroup = Qvi_GetPartsModelIndex(loadedPart);
    ASSERT_EQ(Qvi_GetShapeType(loadedGroup, 0), kPlugInType);
    // Five steps of 12 triangles each, 60 in all.
    EXPECT_EQ(Qvi_GetPartsPrimitiveNum(loadedPart), 5 * 12);
    int id = 0;
    QString name, exe;
    const QString handedBack = folder() + S("/~QRPLG.QRP");
    ASSERT_EQ(Qvi_GetPlugin(loadedGroup, 0, id, name, exe, handedBack), 0);
    EXPECT_EQ(id, 21);
    EXPECT_EQ(name, S("階段"));
    EXPECT_EQ(exe, S("/opt/stair"));
    EXPECT_EQ(read(handedBack), parameters);

    // A record without a parameter file hands back an empty one.
    ASSERT_EQ(Qvi_SetPlugin(loadedGroup, 0, 22, S("窓"), S("/opt/w"), folder() + S("/none.qrp")), 0);
    // The target still holds the bytes of the first hand-back, so reading it as empty shows that
    // the file was rewritten. Had it been deleted instead, read would answer "(missing)".
    ASSERT_EQ(Qvi_GetPlugin(loadedGroup, 0, id, name, exe, handedBack), 0);
    EXPECT_EQ(id, 22);
    EXPECT_EQ(read(handedBack), QByteArray());
}

TEST_F(PlugInShapes, AReloadKeepsTheMiddleOfTheBottomAndTheTurn)
{
    ASSERT_EQ(Qvi_LoadPluginScript(part, group, shape, stairScript(4), 0), 0);
    Vector3 location, rotation, size;
    Qvi_GetShapeOffset(group, shape, location, rotation, size);
    // Moves and turns the shape by hand; the size read above goes back unchanged. The quarter turn
    // about z swaps the extents in x and y, so a reload that lost it would show in the rotation.
    Vector3 moved{location.x + 3000, location.y - 1000, location.z + 500}, turned{0, 0, 90};
    ASSERT_EQ(Qvi_SetShapeOffset(group, shape, moved, turned, size), 0);
    // The reference is taken after the move, since that is the place the reload has to keep.
    const Vector3 low = corner(0), high = corner(1);

    ASSERT_EQ(Qvi_LoadPluginScript(part, group, shape, stairScript(8), 0), 0);
    EXPECT_EQ(triangles(), 8 * 12);
    Vector3 newRotation;
    Qvi_GetShapeOffset(group, shape, location, newRotation, size);
    EXPECT_NEAR(newRotation.z, 90, 1e-3);
    const Vector3 newLow = corner(0), newHigh = corner(1);
    EXPECT_NEAR(newLow.z, low.z, 0.5f) << "it stands where it stood";
    // The stair grows from 4 * 180 = 720 to 8 * 180 = 1440 in height. Its bottom stays put and the
    // growth goes upwards, so z is compared at the low corner, but x and y at the middle, because
    // the outer edges move with the length.
    EXPECT_NEAR(newHigh.z - newLow.z, 8 * 180, 0.5f);
    EXPECT_NEAR((newLow.x + newHigh.x) / 2, (low.x + high.x) / 2, 0.5f);
    EXPECT_NEAR((newLow.y + newHigh.y) / 2, (low.y + high.y) / 2, 0.5f);
}

TEST_F(PlugInShapes, TheStairIsAFloorForTheWalk)
{
    ASSERT_EQ(Qvi_LoadPluginScript(part, group, shape, stairScript(4), 0), 0);
    float tall = 1500;
    ASSERT_EQ(Qvi_SetTall(tall), 0);
    ASSERT_EQ(Qvi_SetWalkThroughMode(0, 1), 0);
    // Above the first and the last tread, the eye settles on them.
    for (const auto &[y, tread] : {std::pair{125.f, 180.f}, std::pair{875.f, 720.f}}) {
        // The y values are the middles of treads 250 deep: 125 for the first, and 3 * 250 + 125 =
        // 875 for the fourth. The eye starts well above the stair and WalkAlong changes it in
        // place, to 180 + 1500 = 1680 over the first tread and 720 + 1500 = 2220 over the fourth.
        Vector3 eye{0, y, 4000}, direction{0, 1, 0};
        Qvi_SetCurrentTime();
        ASSERT_EQ(Qvi_WalkAlong(0, eye, direction, 60, 0, 1000, 0, 0), 0);
        EXPECT_NEAR(eye.z, tread + tall, 0.5f) << "over the tread at " << tread;
    }
}

TEST_F(PlugInShapes, TheStairPlugInWritesItsScriptAndReadsItsParametersBack)
{
    const QString script = folder() + S("/~QRPLG.QRS"), parameters = folder() + S("/~QRPLG.QRP");
    // Starts the plug-in with --accept, then the extra options, then the three files in the order
    // script, parameters, output, and returns its exit code.
    const auto run = [&](const QStringList &extra) {
        QProcess process;
        process.start(QStringLiteral(STAIR_PLUGIN), QStringList{S("--accept")} + extra
                                                        + QStringList{script, parameters, folder() + S("/~QRPLG.QRO")});
        EXPECT_TRUE(process.waitForFinished(60000));
        return process.exitCode();
    };
    // This test has written no parameter file yet, so the first run works from the default values.
    ASSERT_EQ(run({}), 0);
    ASSERT_EQ(Qvi_LoadPluginScript(part, group, shape, script, 0), 0);
    EXPECT_EQ(triangles(), stair::StairParameters{}.steps * 12);
    // The defaults give 12 steps of 180, a height of 2160.
    EXPECT_NEAR(corner(1).z - corner(0).z, 12 * 180, 0.5f);

    // Edited again: the parameters it wrote come back, one value changed.
    ASSERT_EQ(run({S("--set"), S("rise=200")}), 0);
    ASSERT_EQ(run({S("--set"), S("steps=3")}), 0);
    // The 200 comes from the first edit and the 3 from the second, so the second run must have
    // read the first one's file. The 250 and 900 are defaults that neither edit touched.
    const std::optional<stair::StairParameters> kept = stair::readParameterText(read(parameters));
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (stair::StairParameters{200, 250, 900, 3}));
    EXPECT_EQ(run({S("--set"), S("steps=0")}), 2) << "a value out of range is refused";
    EXPECT_EQ(run({S("--bogus")}), 2);
}

TEST(StairParameters, ValuesAreCheckedAndTheFileReadsBack)
{
    stair::StairParameters p;
    // Among these, "width=" has no value and "run" no equals sign. A fraction is refused for
    // steps, though width accepts one below.
    for (const char *bad : {"steps=51", "steps=2.5", "rise=10", "width=", "depth=3", "run"})
        EXPECT_FALSE(stair::setValue(p, QString::fromLatin1(bad))) << bad;
    // A refused setting must leave the parameters as they were, so after all six they still equal
    // the defaults.
    EXPECT_EQ(p, stair::StairParameters{});
    EXPECT_TRUE(stair::setValue(p, QStringLiteral("width=1200.5")));
    EXPECT_EQ(stair::readParameterText(stair::parameterText(p)), p);
    EXPECT_FALSE(stair::readParameterText("something else\nsteps=3\n"));
    // The header is right here and only the value is out of range: limits hold for a file as well
    // as for a single setting.
    EXPECT_FALSE(stair::readParameterText("stair-plugin 1\nsteps=300\n"));
}

// ---- the program's side: the table, the chooser, the work files and the run

class PlugInPrograms : public PlugInShapes {
protected:
    void SetUp() override
    {
        PlugInShapes::SetUp();
        writeInstalled("[PLUGIN]\nPluginNum=i:2\n" + plugInSection(S("s"), 21, S("階段"), S("/x/stair"))
                       + plugInSection(S("w"), 22, S("窓"), S("/x/window")));
    }
    // Starts unloaded. The table test loads it itself, while the chooser test leaves that to
    // PluginSelect.
    sora::PluginTable table;
};

TEST_F(PlugInPrograms, TheTableIsReadOnceAndChecksAnId)
{
    ASSERT_TRUE(table.Mdl_LoadPluginInfo());
    EXPECT_EQ(table.g_PluginEntries(), (std::vector<sora::PluginEntry>{{21, S("階段"), S("/x/stair")},
                                                                       {22, S("窓"), S("/x/window")}}));
    // Both arguments go in as a document might have recorded them and come back with the installed
    // values.
    QString name = S("古い名前"), exe = S("/old/stair");
    EXPECT_TRUE(table.Mdl_CheckPluginExist(21, name, exe));
    EXPECT_EQ(name, S("階段"));
    EXPECT_EQ(exe, S("/x/stair")) << "the installed program wins over the recorded one";
    EXPECT_FALSE(table.Mdl_CheckPluginExist(23, name, exe));

    // A separate table, not yet loaded, so the answer comes from the emptied registration and not
    // from entries read before.
    sora::PluginTable none;
    writeInstalled("");
    EXPECT_FALSE(none.Mdl_LoadPluginInfo());
    EXPECT_FALSE(none.g_PluginInfoLoaded()) << "read again next time";
}

TEST_F(PlugInPrograms, TheChooserAnswersTheChosenPlugInOrNothing)
{
    sora::PluginChoice choice;
    // Has to be set up before PluginSelect, which does not return until the dialog is closed.
    answerNextDialog<sora::Mdl_PluginForm>([](sora::Mdl_PluginForm &form) {
        EXPECT_EQ(form.windowTitle(), S("プラグイン選択"));
        ASSERT_EQ(form.PluginNameList()->count(), 2);
        EXPECT_EQ(form.PluginNameList()->currentRow(), 0);
        form.PluginNameList()->setCurrentRow(1);
        form.findChild<QPushButton *>(S("OKCmd"))->click();
    });
    ASSERT_EQ(sora::PluginSelect(table, nullptr, choice), 1);
    EXPECT_EQ(choice.id, 22);
    EXPECT_EQ(choice.name, S("窓"));
    EXPECT_EQ(choice.exePath, S("/x/window"));
    // A bare file name without a folder, unlike the full paths that PluginWorkFiles hands out.
    EXPECT_EQ(choice.scriptFile, S("~QRPLG.QRS"));

    // Both ways out, the cancel button and the close box, answer 0; the id of 0 shows that the
    // choice was not filled.
    sora::PluginChoice untouched;
    answerNextDialog<sora::Mdl_PluginForm>(
        [](sora::Mdl_PluginForm &form) { form.findChild<QPushButton *>(S("CancelCmd"))->click(); });
    EXPECT_EQ(sora::PluginSelect(table, nullptr, untouched), 0);
    EXPECT_EQ(untouched.id, 0);
    answerNextDialog<sora::Mdl_PluginForm>([](sora::Mdl_PluginForm &form) { form.close(); });
    EXPECT_EQ(sora::PluginSelect(table, nullptr, untouched), 0) << "the close box";
}

TEST_F(PlugInPrograms, TheWorkFilesAreHandedOverAndCleared)
{
    const sora::PluginWorkFiles files(folder());
    EXPECT_EQ(files.arguments(), (QStringList{folder() + S("/~QRPLG.QRS"), folder() + S("/~QRPLG.QRP"),
                                              folder() + S("/~QRPLG.QRO")}));
    // write puts the folder in front itself, so the full path is cut down to its file name first.
    for (const QString &file : files.arguments())
        write(QFileInfo(file).fileName(), "left over");
    EXPECT_TRUE(files.removeAll());
    for (const QString &file : files.arguments())
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(files.removeAll()) << "nothing to remove is no fault";

    // Before a re-edit's run the parameters written for it stay.
    for (const QString &file : files.arguments())
        write(QFileInfo(file).fileName(), "left over");
    // Clears the script and the output, so a result found after the run comes from that run, and
    // keeps the parameters because the plug-in reads them.
    EXPECT_TRUE(files.removeResults());
    EXPECT_FALSE(QFile::exists(files.script()));
    EXPECT_FALSE(QFile::exists(files.output()));
    EXPECT_TRUE(QFile::exists(files.parameters()));
}

struct RunCase {
    const char *what;
    QByteArray body;
    PluginRunEnd end;
};

TEST_F(PlugInPrograms, ARunSaysHowThePlugInEnded)
{
    // The first body writes to "$1", the first argument handed to RunPlugin. An exit code other
    // than 0 counts as Failed, while death by a signal counts as Crashed.
    const RunCase cases[] = {
        {"writes its script", "printf 'qrs 1\\n' > \"$1\"\n", PluginRunEnd::Finished},
        {"exits with 1", "exit 1\n", PluginRunEnd::Failed},
        {"crashes", "kill -SEGV $$\n", PluginRunEnd::Crashed},
    };
    for (const RunCase &c : cases) {
        const QString stand = program(S("stand-in"), c.body);
        EXPECT_EQ(sora::RunPlugin(stand, {folder() + S("/out.qrs")}, nullptr), c.end) << c.what;
    }
    // Only the first program writes this file, so its content is still there after the other two
    // have run.
    EXPECT_EQ(read(folder() + S("/out.qrs")), QByteArray("qrs 1\n"));
    EXPECT_EQ(sora::RunPlugin(folder() + S("/no such program"), {}, nullptr), PluginRunEnd::NotStarted);
}

TEST_F(PlugInPrograms, AWaitingRunCanBeStopped)
{
    // exec puts sleep in the shell's place, so stopping the process ends sleep itself. Without it,
    // a child could outlive the shell for up to a minute.
    const QString slow = program(S("slow"), "exec sleep 60\n");
    // RunPlugin blocks, so the click is queued first. A timer of 0 fires once events are
    // processed, which happens while the waiting dialog is up.
    QTimer::singleShot(0, [] {
        auto *wait = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->labelText(), S("プラグインを実行しています..."));
        // Found by type: the dialog's one push button is its cancel button.
        QPushButton *stop = wait->findChild<QPushButton *>();
        ASSERT_NE(stop, nullptr);
        stop->click();
    });
    EXPECT_EQ(sora::RunPlugin(slow, {}, nullptr), PluginRunEnd::Cancelled);
}

} // namespace
