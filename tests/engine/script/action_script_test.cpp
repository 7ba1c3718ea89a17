// Actions in scripts: the lines a program writes for a group's action build
// the same action again, linked parts share it, and faulty lines make the
// script unreadable.

#include "io/script_actions.h"
#include "io/script_reader.h"
#include "scene/scene.h"

#include <gtest/gtest.h>

namespace {

// Reads a script from memory with an empty path. The reason goes through a local string, so a test
// that does not care can leave `error` out; an unreadable script gives an empty optional.
std::optional<qv::LoadedScript> read(const QString &text, QString *error = nullptr)
{
    QString why;
    auto script = qv::readScript(text.toUtf8(), QString(), &why);
    if (error)
        *error = why;
    return script;
}

// Finds the first part of that name in index order and returns its group. It gives null when the
// name is absent, so callers assert on it first.
const qv::Model *groupOf(const qv::Scene &scene, const QString &name)
{
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p))
        if (scene.part(p)->name == name)
            return scene.model(scene.part(p)->model);
    return nullptr;
}

TEST(ActionScript, WrittenLinesBuildTheSameActionAgain)
{
    qv::PartAction a;
    a.setKeyCount(3);
    a.setKey(0, {0, {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}});
    // A third has no finite decimal form, so the written text needs enough digits for the float to
    // come back equal; the comparison below is exact.
    a.setKey(1, {1.0f / 3, {{400.25f, 0, -7}, {0, 0, 45.5f}, {1, 1, 1}}});
    a.setKey(2, {1.5f, {{400.25f, 0, -7}, {10, 20, 90}, {0.5f, 2, 1.25f}}});
    a.type = 2;
    a.loops = 0;
    a.sound = true;
    // The second half covers another order and unit: `drawer` gets its action after a shape and
    // under `unit m`. section() with 1 cuts off the first line written for the default action, and
    // the handwritten `action 1` takes its place.
    const QString text = QStringLiteral("qrs 1\nunit mm\npart 扉 as door\n") + qv::scriptLinesOfAction(a)
                         + QStringLiteral("part 扉2\nlink door\nunit m\npart 引出し\nshape cuboid 板\naction 1\n")
                         + qv::scriptLinesOfAction(qv::PartAction{}).section(QLatin1Char('\n'), 1);
    QString error;
    const auto script = read(text, &error);
    ASSERT_TRUE(script) << error.toStdString() << "\n" << text.toStdString();
    const qv::Model *door = groupOf(*script->scene, QStringLiteral("扉"));
    ASSERT_TRUE(door && door->action);
    EXPECT_EQ(*door->action, a);
    EXPECT_EQ(groupOf(*script->scene, QStringLiteral("扉2")), door) << "a linked part shares the action";
    const qv::Model *drawer = groupOf(*script->scene, QStringLiteral("引出し"));
    ASSERT_TRUE(drawer && drawer->action);
    EXPECT_EQ(*drawer->action, qv::PartAction{}) << "an action after the part's shapes, in metres";
}

TEST(ActionScript, KeysAfterTheFirstAreAddedAndLocationsFollowTheUnit)
{
    const auto script = read(QStringLiteral("qrs 1\nunit cm\npart 引出し\naction 3\n"
                                            "action-key 2 location 40 0 0\n"));
    ASSERT_TRUE(script);
    const qv::Model *m = groupOf(*script->scene, QStringLiteral("引出し"));
    ASSERT_TRUE(m && m->action);
    // An action begins with a start key of its own. The first action-key line sets that key
    // instead of adding one, so the count stays 1 and the key's time is 2. The location 40 cm is
    // stored as 400 mm.
    ASSERT_EQ(m->action->keyCount(), 1) << "the first key line gives the start key";
    EXPECT_EQ(m->action->keys()[0].time, 2.0f);
    EXPECT_EQ(m->action->keys()[0].pose.location, (qv::Vec3{400, 0, 0}));
    // The type comes from the line; one loop and no sound are what an action has when the script
    // names neither.
    EXPECT_EQ(m->action->type, 3);
    EXPECT_EQ(m->action->loops, 1);
    EXPECT_FALSE(m->action->sound);
}

TEST(ActionScript, FaultyLinesMakeTheScriptUnreadable)
{
    // Each entry follows a good version line. They cover an action or key without the object it
    // belongs to, types on both sides of 1 to 3, repeat counts of -1 and 32768, unknown words, a
    // second action on one group, a negative time, a zero scale and a location beyond the limit.
    const char *faults[] = {
        "action-key 1",
        "part a\naction-key 1",
        "part a\naction 4",
        "part a\naction 0",
        "part a\naction 1 repeat -1",
        "part a\naction 1 repeat 32768",
        "part a\naction 1 loud",
        "part a\naction 1\naction 2",
        "part a\naction 1\naction-key -1",
        "part a\naction 1\naction-key 1 scale 1 0 1",
        "part a\naction 1\naction-key 1 turn 0 0 1",
        "part a\naction 1\naction-key 1 location 1e10 0 0",
        "action 1",
    };
    for (const char *fault : faults) {
        SCOPED_TRACE(fault);
        QString error;
        EXPECT_FALSE(read(QStringLiteral("qrs 1\n") + QString::fromUtf8(fault), &error));
        // The reader's reasons for faulty lines begin with the line's number, so a caller can
        // point at the spot.
        EXPECT_TRUE(error.startsWith(QStringLiteral("line "))) << error.toStdString();
    }
}

} // namespace
