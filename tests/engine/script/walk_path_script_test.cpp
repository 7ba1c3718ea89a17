// Walk paths in scripts: the lines a program writes for its paths build
// the same paths again (poses, names, times, path actions with their
// parts), a script read under a part points its path actions at the
// merged parts, and one read in place of the document brings its paths.

#include "engine/api/api_fixture.h"

#include "io/script_paths.h"
#include "io/script_reader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The angle, tilt and distance have fractions and are the same for each key, so a writer that
// rounds them is noticed. The direction is normalised here, and callers may pass one of any length
// but zero.
qv::PathKey walkScriptKey(qv::Vec3 eye, qv::Vec3 direction, double time, const char *name)
{
    qv::PathKey k;
    k.view.eye = eye;
    k.view.direction = qv::normalized(direction);
    k.view.fieldOfView = 52.5f;
    k.view.tilt = -2.25f;
    k.view.distance = 3333.3f;
    k.view.name = QString::fromUtf8(name);
    k.time = time;
    return k;
}

// A failed read is reported with the script's text but not stopped here, because an ASSERT cannot
// return from a function with a result. The caller has to test the optional before using it.
std::optional<qv::LoadedScript> readWalkScript(const QString &text)
{
    QString error;
    auto script = qv::readScript(text.toUtf8(), QString(), &error);
    EXPECT_TRUE(script) << error.toStdString() << "\n" << text.toStdString();
    return script;
}

TEST(WalkPathScript, WrittenPathsBuildTheSamePathsAgain)
{
    // A scene of two parts, the paths' actions naming them.
    qv::Scene original;
    const int door = original.createPart(0, QStringLiteral("扉"));
    // The lamp lies inside the door, so the script needs "in door" to build the same tree, and the
    // check below finds the lamp as the door's first child.
    const int lamp = original.createPart(door, QStringLiteral("灯り"));
    qv::WalkPath path;
    // One third has no finite decimal form and the times are compared exactly, so the writer must
    // print enough digits for the same double to come back. The quotes, the backslash and the
    // missing name try the quoting of names.
    path.setKeys({walkScriptKey({-1500.25f, 20, 1600}, {1, 0.5f, -0.1f}, 1.0 / 3, "玄関 \"表\""),
                  walkScriptKey({0, 3000, 1600}, {0, 1, 0}, 2.5, ""),
                  walkScriptKey({10, 3000, 1700}, {-1, 0, 0}, 0, "居間\\奥")});
    // Four actions are added and the second is removed below, which leaves a hole in the list. The
    // three that remain come back as actions 0, 1 and 2.
    const int opens = path.addAction(), gone = path.addAction(), lights = path.addAction(), none = path.addAction();
    *path.editAction(opens) = {door, 0.75, false};
    *path.editAction(lights) = {lamp, 3, false};
    *path.editAction(none) = {-1, -1, false};
    path.removeAction(gone);
    original.walkPaths().add(path);
    // A path without keys still has to be written and read, or the count of two below would fail.
    original.walkPaths().add(qv::WalkPath{});

    // The words after "as" must be the same as the keys the lambda returns, since the path actions
    // refer to their parts by them.
    const QString text = QStringLiteral("qrs 1\npart 扉 as door\npart 灯り as lamp in door\n")
                         + qv::scriptLinesOfWalkPaths(original.walkPaths(), [&](int part) {
                               return part == door ? QStringLiteral("door") : QStringLiteral("lamp");
                           });
    const auto script = readWalkScript(text);
    ASSERT_TRUE(script);
    const qv::WalkPaths &read = script->scene->walkPaths();
    ASSERT_EQ(read.count(), 2);
    const qv::WalkPath &back = *read.get(0);
    ASSERT_EQ(back.keyCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const qv::PathKey &want = path.keys()[std::size_t(i)], &got = back.keys()[std::size_t(i)];
        EXPECT_EQ(got.view.eye, want.view.eye);
        // The direction alone is compared with a tolerance; the other numbers must come back bit
        // for bit equal.
        expectVec(got.view.direction, want.view.direction, 1e-6f);
        EXPECT_EQ(got.view.fieldOfView, want.view.fieldOfView);
        EXPECT_EQ(got.view.tilt, want.view.tilt);
        EXPECT_EQ(got.view.distance, want.view.distance);
        EXPECT_EQ(got.view.name, want.view.name);
        EXPECT_EQ(got.time, want.time);
    }
    EXPECT_EQ(read.get(1)->keyCount(), 0);
    // Path actions are listed afresh: the deleted index is not written.
    ASSERT_EQ(back.actionSpan(), 3);
    // The parts are found through the tree, not by the indexes they had in the original scene,
    // because the script builds a scene of its own.
    const int doorRead = script->scene->part(0)->children.at(0);
    const int lampRead = script->scene->part(doorRead)->children.at(0);
    EXPECT_EQ(*back.action(0), (qv::PathAction{doorRead, 0.75, false}));
    EXPECT_EQ(*back.action(1), (qv::PathAction{lampRead, 3, false}));
    EXPECT_EQ(*back.action(2), (qv::PathAction{-1, -1, false}));
}

class WalkPathScriptLoad : public EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as the tests then call the engine it prepares.
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // The file is closed by its destructor on return, so the text is on disk before the caller
    // hands the path to the engine. A second call in one test would overwrite the first script.
    QString writeScript(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("walk.qrs"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    QTemporaryDir dir;
};

// Lengths are in metres here, so an eye height of 1.5 becomes 1500 mm. The second key gives no
// time, and the last action gives no part.
const QByteArray kWalkScript = "qrs 1\n"
                               "unit m\n"
                               "part 家 as house\n"
                               "part 扉 as door in house\n"
                               "path 見学\n"
                               "key eye 0 0 1.5 direction 1 0 0 time 2\n"
                               "key eye 4 0 1.5 direction 0 1 0 name 廊下\n"
                               "path-action 1.5 part door\n"
                               "path-action 0 part house\n"
                               "path-action -1\n";

TEST_F(WalkPathScriptLoad, UnderAPartThePathActionsNameTheMergedParts)
{
    // A path made beforehand takes an index, so the loaded one cannot have the same index in the
    // document as in the script.
    const int earlier = Qvi_CreateLead();
    // The site part does the same for parts: the script's own indexes for house and door no longer
    // fit after the merge, and an action left unmapped would name the wrong part.
    const int site = namedPart(0, "敷地");
    ASSERT_EQ(Qvi_LoadScript(site, writeScript(kWalkScript), 0), 0);
    EXPECT_EQ(Qvi_GetPathNum(), 2);
    const int lead = earlier + 1;
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 2);
    double total = 0;
    ASSERT_EQ(Qvi_GetPathTime(lead, total), 0);
    // The total is the first key's 2 with nothing added by the second key, which has no time.
    EXPECT_EQ(total, 2);
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    ASSERT_EQ(Qvi_GetView(lead, 1, eye, direction, angle, tilt, distance, name), 0);
    expectVec(eye, {4000, 0, 1500});
    EXPECT_EQ(name, QStringLiteral("廊下"));
    ASSERT_EQ(Qvi_GetView(lead, 0, eye, direction, angle, tilt, distance, name), 0);
    EXPECT_EQ(name, QStringLiteral("見学")) << "the path's name is its first key's";

    const int house = Qvi_GetChildPartsIndex(site, 0);
    const int door = Qvi_GetChildPartsIndex(house, 0);
    // Starts at a value that is neither a part nor the -1 expected later, so an output left unset
    // shows up.
    int part = -2;
    double t = 0;
    ASSERT_EQ(Qvi_GetPathAction(lead, 0, part, t), 0);
    EXPECT_EQ(part, door);
    ASSERT_EQ(Qvi_GetPathAction(lead, 1, part, t), 0);
    EXPECT_EQ(part, house);
    ASSERT_EQ(Qvi_GetPathAction(lead, 2, part, t), 0);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(t, -1);
}

TEST_F(WalkPathScriptLoad, InPlaceOfTheDocumentItsPathsReplaceTheOldOnes)
{
    Qvi_CreateLead();
    Qvi_CreateLead();
    ASSERT_EQ(Qvi_LoadScript(-1, writeScript(kWalkScript), 0), 0);
    EXPECT_EQ(Qvi_GetPathNum(), 1);
    // The loaded path answers at index 2 although one path is counted: the indexes of the two
    // replaced paths are not given out again.
    EXPECT_EQ(Qvi_GetLeadPointNum(2), 2);
}

} // namespace
