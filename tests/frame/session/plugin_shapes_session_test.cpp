// The shape plug-ins in the running program: "プラグイン(&P)..." runs the
// chosen plug-in and makes its script a selected plug-in shape; the property
// command runs it again on the shape's parameters. A plug-in that fails,
// crashes, writes a bad script or writes nothing leaves the document as it
// was, an old script in the work folder included.

#include "running_session.h"
#include "shell_program.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/session/plugin_shapes_session.h"
#include "modal_dialog_answer.h"
#include "output/mdl_plugin_form.h"
#include "parts/part_property_hooks.h"

#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using sora::PlugInShapesSession;

namespace {

class PlugInShapesInTheProgram : public RunningSession {
protected:
    /// The registered plug-in's program: a shell script running `body`.
    void setPlugIn(const QByteArray &body) { ASSERT_TRUE(WriteShellProgram(plugInPath(), body)); }
    /// The stair plug-in without its window, with `set` ("steps=5") applied.
    void setStair(const QByteArray &set = {})
    {
        setPlugIn("exec '" STAIR_PLUGIN "' --accept " + (set.isEmpty() ? QByteArray() : "--set " + set) + " \"$@\"\n");
    }
    QString plugInPath() const { return folder() + QStringLiteral("/plug-in"); }

    bool startWithPlugIn()
    {
        writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n[PLUGIN]\nPluginNum=i:1\n"
                     "[PLUGIN/Stair]\nPluginID=i:21\nPluginName=s:階段\nExePath=s:"
                     + plugInPath().toUtf8() + "\n");
        return start();
    }

    QString workFile(const char *name) const { return context->tempFolder.path() + u'/' + QLatin1String(name); }

    /// The creation command with the plug-in chosen in the chooser.
    void create()
    {
        answerNextDialog<sora::Mdl_PluginForm>(
            [](sora::Mdl_PluginForm &form) { form.findChild<QPushButton *>(QStringLiteral("OKCmd"))->click(); });
        ASSERT_TRUE(window().commands().run(QStringLiteral("ModelCreate(11)")));
    }

    /// The property command on the selected shape.
    void reEdit() { ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu"))); }

    static int triangles() { return Qvi_GetPartsPrimitiveNum(0); }

    std::vector<QString> texts() const
    {
        std::vector<QString> all;
        for (const auto &shown : messages.shown)
            all.push_back(shown.text);
        return all;
    }
};

TEST_F(PlugInShapesInTheProgram, TheStairPlugInMakesASelectedShape)
{
    setStair();
    ASSERT_TRUE(startWithPlugIn());
    ASSERT_TRUE(window().commands().find(QStringLiteral("ModelCreate"), 11)->isEnabled());
    const int before = triangles();
    create();
    sora::WorkingState &st = context->state;
    EXPECT_EQ(context->g_ProgramState, 4);
    ASSERT_GE(st.g_SelectedShape, 0);
    EXPECT_EQ(st.g_SelectedModel, Qvi_GetPartsModelIndex(st.g_CurrentLevel));
    EXPECT_EQ(st.g_SelectedShapeType, 11);
    EXPECT_EQ(Qvi_GetShapeType(st.g_SelectedModel, st.g_SelectedShape), 11);
    EXPECT_EQ(triangles() - before, 12 * 12);
    EXPECT_EQ(st.g_ShapeIsNew, 1);
    EXPECT_EQ(st.g_DocumentModified, 1);
    int id = 0;
    QString name, exe;
    ASSERT_EQ(Qvi_GetPlugin(st.g_SelectedModel, st.g_SelectedShape, id, name, exe, QString()), 0);
    EXPECT_EQ(id, 21);
    EXPECT_EQ(name, QStringLiteral("階段"));
    EXPECT_EQ(exe, plugInPath());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlugInShapesInTheProgram, ThePropertyCommandRunsThePlugInAgainOnTheShape)
{
    setStair();
    ASSERT_TRUE(startWithPlugIn());
    const int before = triangles();
    create();
    sora::WorkingState &st = context->state;
    const int model = st.g_SelectedModel, shape = st.g_SelectedShape;
    const int shapes = Qvi_GetShapeNum(model);

    // The plug-in reads the recorded parameters back and changes the steps.
    setStair("steps=5");
    reEdit();
    EXPECT_EQ(triangles() - before, 5 * 12) << "the shape took the rewritten script";
    EXPECT_EQ(Qvi_GetShapeNum(model), shapes);
    EXPECT_EQ(Qvi_GetShapeType(model, shape), 11);
    EXPECT_EQ(context->g_ProgramState, 4);
    EXPECT_EQ(st.g_OpenShapeDialogType, -1);
    int id = 0;
    QString name, exe;
    const QString parameters = folder() + QStringLiteral("/kept.qrp");
    ASSERT_EQ(Qvi_GetPlugin(model, shape, id, name, exe, parameters), 0);
    QFile kept(parameters);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("steps=5")) << "the record keeps the new parameters";

    // A shape whose plug-in is no longer installed is not edited.
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n");
    session->plugInShapes().table() = sora::PluginTable();
    reEdit();
    EXPECT_EQ(texts(), std::vector<QString>{PlugInShapesSession::notInstalledText()});
    EXPECT_EQ(triangles() - before, 5 * 12);
}

// The stair edited again opens at the parameters recorded on it, not at
// the plug-in's defaults: four steps stay four through a re-edit that
// changes nothing.
TEST_F(PlugInShapesInTheProgram, AReEditOpensThePlugInAtTheRecordedParameters)
{
    setStair("steps=4");
    ASSERT_TRUE(startWithPlugIn());
    const int before = triangles();
    create();
    ASSERT_EQ(triangles() - before, 4 * 12);
    sora::WorkingState &st = context->state;
    const int model = st.g_SelectedModel, shape = st.g_SelectedShape;

    // The stair as a user confirms it unchanged; what it was handed is kept aside.
    const QString handed = folder() + QStringLiteral("/handed.qrp");
    setPlugIn("cp \"$2\" '" + handed.toUtf8() + "'\nexec '" STAIR_PLUGIN "' --accept \"$@\"\n");
    session->plugInShapes().PluginShowPanel();
    QFile opened(handed);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << "the plug-in was handed the recorded parameters";
    EXPECT_TRUE(opened.readAll().contains("steps=4"));
    EXPECT_EQ(triangles() - before, 4 * 12) << "four steps stay four";
    int id = 0;
    QString name, exe;
    const QString kept = folder() + QStringLiteral("/kept.qrp");
    ASSERT_EQ(Qvi_GetPlugin(model, shape, id, name, exe, kept), 0);
    QFile record(kept);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll().contains("steps=4"));

    // And again: each re-edit starts where the last one left the stair.
    opened.close();
    ASSERT_TRUE(QFile::remove(handed));
    reEdit();
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_TRUE(opened.readAll().contains("steps=4"));
    EXPECT_EQ(triangles() - before, 4 * 12);
    EXPECT_TRUE(messages.shown.empty());
}

struct FaultCase {
    const char *what;
    QByteArray body;
    QString message; ///< empty: none
};

std::vector<FaultCase> faults()
{
    return {
        {"exits with 1", "exit 1\n", PlugInShapesSession::runFailedText()},
        {"crashes", "kill -SEGV $$\n", PlugInShapesSession::runFailedText()},
        {"writes a bad script", "printf 'qrs 1\\nshape bogus x\\n' > \"$1\"\n", PlugInShapesSession::badScriptText()},
        {"writes a script without shapes", "printf 'qrs 1\\npart p\\n' > \"$1\"\n", PlugInShapesSession::badScriptText()},
        {"is cancelled and writes nothing", "exit 0\n", QString()},
    };
}

TEST_F(PlugInShapesInTheProgram, AFailedCreationLeavesTheDocumentAsItWas)
{
    setStair();
    ASSERT_TRUE(startWithPlugIn());
    const int before = triangles();
    const int group = Qvi_GetPartsModelIndex(0);
    for (const FaultCase &fault : faults()) {
        SCOPED_TRACE(fault.what);
        messages.shown.clear();
        // An old result in the work folder is no result of this run.
        QFile old(workFile("~QRPLG.QRS"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("qrs 1\nshape cuboid old\nsize 100 100 100\n");
        old.close();
        setPlugIn(fault.body);
        context->state.g_DocumentModified = 0;
        create();
        EXPECT_EQ(triangles(), before);
        EXPECT_EQ(Qvi_GetPartsModelIndex(0), group) << "no group is left behind";
        EXPECT_EQ(context->state.g_DocumentModified, 0);
        EXPECT_EQ(context->g_ProgramState, 4);
        EXPECT_EQ(texts(), fault.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{fault.message});
    }
}

TEST_F(PlugInShapesInTheProgram, AFailedReEditKeepsTheShape)
{
    setStair("steps=4");
    ASSERT_TRUE(startWithPlugIn());
    const int before = triangles();
    create();
    ASSERT_EQ(triangles() - before, 4 * 12);
    const int model = context->state.g_SelectedModel, shape = context->state.g_SelectedShape;
    for (const FaultCase &fault : faults()) {
        SCOPED_TRACE(fault.what);
        messages.shown.clear();
        QFile old(workFile("~QRPLG.QRS"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("qrs 1\nshape cuboid old\nsize 100 100 100\n");
        old.close();
        setPlugIn(fault.body);
        reEdit();
        EXPECT_EQ(triangles() - before, 4 * 12);
        EXPECT_EQ(Qvi_GetShapeType(model, shape), 11);
        EXPECT_EQ(texts(), fault.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{fault.message});
        int id = 0;
        QString name, exe;
        EXPECT_EQ(Qvi_GetPlugin(model, shape, id, name, exe, QString()), 0) << "the record stays";
    }
}

} // namespace

// The part plug-ins: the creation menu lists each installed plug-in under
// its name; choosing one makes its script a new selected part carrying the
// plug-in's record, and the part dialog's wizard button runs the plug-in
// again on the part's parameters, replacing the part by the new result.
TEST_F(PlugInShapesInTheProgram, APartPlugInFromTheMenuMakesAPartThatItCanRemake)
{
    setStair();
    ASSERT_TRUE(startWithPlugIn());
    const sora::Command *entry = window().commands().find(QStringLiteral("ModelPlugIn"), 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->caption(), QStringLiteral("階段"));
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isEnabled());

    const int before = triangles();
    ASSERT_TRUE(window().commands().run(QStringLiteral("ModelPlugIn(0)")));
    sora::WorkingState &st = context->state;
    const int part = st.g_SelectedParts;
    ASSERT_GT(part, 0);
    EXPECT_EQ(triangles() - before, 12 * 12);
    int id = 0;
    QString name, exe, parameters = folder() + QStringLiteral("/kept.qrp");
    ASSERT_EQ(Qvi_GetWizard(part, id, name, exe, parameters), 0);
    EXPECT_EQ(id, 21);
    EXPECT_EQ(context->g_ProgramState, 2);

    setStair("steps=5");
    sora::PartPropertyHooks &hooks = session->drawingArea().partDialogs().partPropertyHooks();
    ASSERT_FALSE(hooks.GetPlugInExePath(21).isEmpty());
    const int remade = hooks.reEditWithPlugIn(part);
    ASSERT_GT(remade, 0);
    EXPECT_EQ(triangles() - before, 5 * 12) << "the old part gave way to the new one";
    EXPECT_EQ(Qvi_GetWizardID(remade), 21);
    EXPECT_TRUE(messages.shown.empty());

    // A plug-in that fails keeps the part as it is.
    setPlugIn("exit 1\n");
    EXPECT_EQ(hooks.reEditWithPlugIn(remade), -1);
    EXPECT_EQ(triangles() - before, 5 * 12);
}

namespace {

/// The angle in degrees between the perspective view's direction and the
/// line from its eye to `point`.
float degreesOffSight(Vector3 point)
{
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, name);
    const double to[3] = {point.x - eye.x, point.y - eye.y, point.z - eye.z};
    const double dot = to[0] * direction.x + to[1] * direction.y + to[2] * direction.z;
    const double lengths = std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2])
                           * std::sqrt(direction.x * direction.x + direction.y * direction.y
                                       + direction.z * direction.z);
    return float(std::acos(std::clamp(dot / lengths, -1.0, 1.0)) * 180.0 / 3.14159265358979);
}

} // namespace

// A new part plug-in's part stands ten metres in front of the house: the
// whole scene, that part included, is fitted into every pane, the
// perspective one as much as the others.
TEST_F(PlugInShapesInTheProgram, APartPlugInsNewPartIsSeenInThePerspectivePane)
{
    setStair();
    ASSERT_TRUE(startWithPlugIn());
    const int house = cubePart();
    Vector3 at{}, rotation{}, size{8000, 8000, 6000};
    Qvi_SetPartsOffset(house, at, rotation, size);
    ASSERT_TRUE(window().commands().run(QStringLiteral("ModelPlugIn(0)")));
    const int stair = context->state.g_SelectedParts;
    ASSERT_GT(stair, 0);
    Vector3 low, high;
    Qvi_GetPartsBoundary(stair, 0, low);
    Qvi_GetPartsBoundary(stair, 1, high);
    ASSERT_LT(high.y, -5000) << "the stair stands in front of the house";

    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    ASSERT_EQ(Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                            (corner & 4) ? high.z : low.z};
        EXPECT_LT(degreesOffSight(point), angle / 2) << "corner " << corner << " of the stair is out of sight";
    }
}
