// Action sounds in the running program: the walk-through sample's doors name
// their shipped sounds by file name alone, and queueing a door's action
// hands the sound player the shipped file.

#include "running_session.h"

#include <QDir>
#include <QFileInfo>

namespace {

class PlayedSounds : public qv::SoundSink {
public:
    void play(const QString &path, bool) override { played << path; }
    QStringList played;
};

class ActionSoundSession : public RunningSession {
protected:
    void SetUp() override
    {
        // The program's share folder as the build tree has it.
        qputenv("SORABERUTA_SHARE_DIR", SORA_TEST_SHARE_DIR);
        RunningSession::SetUp();
        // Installed there, as the shipped settings say: the sample's textures are found.
        setUserString("Directories", "InstallDir", QStringLiteral(SORA_TEST_SHARE_DIR "/"));
    }
    void TearDown() override
    {
        qv::setSoundSink(nullptr);
        RunningSession::TearDown();
        qunsetenv("SORABERUTA_SHARE_DIR");
    }

    /// The first part below `part` named `name`; -1 when none is.
    static int partNamed(int part, const QString &name)
    {
        for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i) {
            const int child = Qvi_GetChildPartsIndex(part, i);
            QString childName;
            Qvi_GetPartsName(child, childName);
            if (childName == name)
                return child;
            if (const int found = partNamed(child, name); found != -1)
                return found;
        }
        return -1;
    }
};

TEST_F(ActionSoundSession, TheSamplesFrontDoorPlaysItsShippedSound)
{
    const QString sample = QStringLiteral(SORA_TEST_SHARE_DIR "/sample/walk_house.qrm");
    ASSERT_TRUE(QFileInfo::exists(sample));
    ASSERT_TRUE(start({sample}));
    const int door = partNamed(0, QStringLiteral("玄関ドア"));
    ASSERT_NE(door, -1);

    PlayedSounds sink;
    qv::setSoundSink(&sink);
    ASSERT_EQ(Qvi_QueAction(door), 0);

    const QDir sounds(QStringLiteral(SORA_TEST_SHARE_DIR "/sound"));
    const QStringList shipped{QFileInfo(sounds.filePath(QStringLiteral("door_close.wav"))).absoluteFilePath(),
                              QFileInfo(sounds.filePath(QStringLiteral("door_open.wav"))).absoluteFilePath()};
    ASSERT_EQ(sink.played.size(), 1) << sink.played.join(u' ').toStdString();
    EXPECT_TRUE(shipped.contains(sink.played.constFirst())) << sink.played.constFirst().toStdString();
    EXPECT_TRUE(QFileInfo(sink.played.constFirst()).isFile());
}

} // namespace
