// Sensors, routes and action sounds in scripts: the lines a program writes
// build the same again, and faulty lines make the script unreadable.

#include "io/script_actions.h"
#include "io/script_reader.h"
#include "scene/scene.h"

#include <gtest/gtest.h>

namespace {

// The reader's message is copied out on success as well as on failure, so whatever text the
// caller's string held before is overwritten by each call.
std::optional<qv::LoadedScript> readSensorScript(const QString &text, QString *error = nullptr)
{
    QString why;
    auto script = qv::readScript(text.toUtf8(), QString(), &why);
    if (error)
        *error = why;
    return script;
}

// Walks the parts in the scene's own order and returns the first whose name matches, so of two
// parts with one name the earlier wins; -1 when none matches.
int partNamed(const qv::Scene &scene, const QString &name)
{
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p))
        if (scene.part(p)->name == name)
            return p;
    return -1;
}

TEST(SensorScript, WrittenLinesBuildTheSameSensorsRoutesAndSoundsAgain)
{
    // Keys are the part names here; the writer only needs a key per part.
    const auto key = [](int part) { return part == 1 ? QStringLiteral("lamp") : QStringLiteral("hall"); };
    const std::vector<qv::Sensor> rootSensors{{QStringLiteral("玄関 前"), {100, -200.5f, 300}, {1000, 800, 2400}, 2, 1},
                                              {QString(), {0, 0, 0}, {1, 2, 3}, 0, qv::kSensorOwnPart}};
    const std::vector<qv::Sensor> hallSensors{{QStringLiteral("\"奥\""), {5, 5, 5}, {10, 10, 10}, 3, 1}};
    qv::PartAction door;
    // Sounds 0 and 3 are set and those between are left at their defaults, so the comparison at
    // the end also shows that a gap in the list does not shift the later sound.
    door.sounds[0] = {QStringLiteral("door_open.wav"), -1};
    door.sounds[3] = {QStringLiteral("音 フォルダ/door_close.wav"), 4};

    // The part lines come first because the lines after them use their keys. The action lines take
    // no key and land on the part line just before them, the hall, which is why the sounds are
    // looked up in the hall's model.
    const QString text = QStringLiteral("qrs 1\nunit mm\npart 照明 as lamp\npart ホール as hall\n")
                         + qv::scriptLinesOfAction(door)
                         + qv::scriptLinesOfSensors(rootSensors, QString(), key)
                         + qv::scriptLinesOfSensors(hallSensors, QStringLiteral("hall"), key)
                         + qv::scriptLinesOfRoute({1}, QStringLiteral("hall"), key);
    QString error;
    const auto script = readSensorScript(text, &error);
    ASSERT_TRUE(script) << error.toStdString() << "\n" << text.toStdString();
    const qv::Scene &s = *script->scene;
    const int lamp = partNamed(s, QStringLiteral("照明")), hall = partNamed(s, QStringLiteral("ホール"));
    ASSERT_EQ(lamp, 1) << "the writer's keys above take part 1 for the lamp";
    EXPECT_EQ(s.part(0)->sensors, rootSensors);
    EXPECT_EQ(s.part(hall)->sensors, hallSensors);
    EXPECT_EQ(s.part(hall)->route, std::vector<int>{lamp});
    const qv::Model *m = s.model(s.part(hall)->model);
    ASSERT_TRUE(m && m->action);
    EXPECT_EQ(m->action->sounds, door.sounds);
}

TEST(SensorScript, SensorDefaultsAndTheUnit)
{
    // The unit applies to what the line gives: 1 2 3 in cm becomes 10, 20, 30 mm. The size left
    // out becomes 1000 mm a side and is not multiplied by ten; the last two fields fall back to 1
    // and -1.
    const auto script = readSensorScript(QStringLiteral("qrs 1\nunit cm\nsensor 廊下 centre 1 2 3\n"));
    ASSERT_TRUE(script);
    const std::vector<qv::Sensor> expected{{QStringLiteral("廊下"), {10, 20, 30}, {1000, 1000, 1000}, 1, -1}};
    EXPECT_EQ(script->scene->part(0)->sensors, expected);
}

TEST(SensorScript, FaultyLinesMakeTheScriptUnreadable)
{
    // Sound 3 is accepted in the first test and 4 is refused here. The route faults include a part
    // routed to itself and two parts routed to each other, so a loop is refused at either length.
    const char *faults[] = {
        "sensor s size 1 0 1",
        "sensor s event 4",
        "sensor s target nobody",
        "sensor s on nobody",
        "sensor s loud",
        "part a as a\nroute a a",
        "part a as a\npart b as b\nroute a b\nroute b a",
        "part a as a\nroute a nobody",
        "part a as a\nroute a",
        "part a\naction-sound 0 x.wav",
        "part a\naction 1\naction-sound 4 x.wav",
        "part a\naction 1\naction-sound 0 x.wav volume 3",
    };
    for (const char *fault : faults) {
        QString error;
        EXPECT_FALSE(readSensorScript(QStringLiteral("qrs 1\n") + QString::fromUtf8(fault), &error)) << fault;
        EXPECT_FALSE(error.isEmpty()) << fault;
    }
}

} // namespace
