// The sound player without an audio device (as on a server or in CI): every
// way of playing returns at once and says nothing.

#include "core/services/sound_player.h"
#include "message_capture.h"
#include "qvi.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using sora::SoundPlayer;
using sora::test::MessageCapture;

namespace {

QString shippedSound(const char *name) { return QStringLiteral(SORA_TEST_SHARE_DIR "/") + QLatin1String(name); }

class SilentSoundPlayer : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QFileInfo(shippedSound("open1.wav")).isFile()); }

    int m_probes = 0;
    SoundPlayer m_player{[this] {
        ++m_probes;
        return false;
    }};
};

TEST_F(SilentSoundPlayer, PlaysNothingAndSaysNothing)
{
    MessageCapture log;
    m_player.PlaySingle(shippedSound("open1.wav"));
    m_player.play(shippedSound("close1.wav"), true); // returns although it waits for the end
    m_player.play(shippedSound("close2.wav"), false);
    EXPECT_EQ(m_player.playingCount(), 0);
    EXPECT_FALSE(m_player.hasAudioOutput());
    EXPECT_EQ(m_probes, 1) << "the device is asked for once";
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(SilentSoundPlayer, MissingFileNeedsNoDevice)
{
    MessageCapture log;
    m_player.PlaySingle(QStringLiteral("/no/such/folder/open1.wav"));
    m_player.PlaySingle(QString());
    EXPECT_EQ(m_probes, 0);
    EXPECT_EQ(m_player.playingCount(), 0);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(SilentSoundPlayer, EngineSoundsGoThroughIt)
{
    MessageCapture log;
    qv::setSoundSink(&m_player);
    EXPECT_EQ(Qvi_PlaySound(shippedSound("open1.wav"), 0), 0);
    EXPECT_EQ(Qvi_PlaySound(shippedSound("close1.wav"), 1), 0);
    qv::setSoundSink(nullptr);
    EXPECT_EQ(m_probes, 1);
    EXPECT_EQ(m_player.playingCount(), 0);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(SoundPlayer, NothingPlaysAfterExit)
{
    int probes = 0;
    SoundPlayer player([&probes] {
        ++probes;
        return true;
    });
    player.Exit();
    player.PlaySingle(shippedSound("open1.wav"));
    player.play(shippedSound("close1.wav"), true);
    EXPECT_EQ(player.playingCount(), 0);
    EXPECT_EQ(probes, 0) << "an ended player does not even look for a device";
}

TEST(SoundPlayer, SystemWithoutAudioIsSilent)
{
    // Real Qt Multimedia: wherever the machine has no audio output, as the
    // test machines do, nothing is started and nothing is logged.
    MessageCapture log;
    SoundPlayer player;
    if (player.hasAudioOutput())
        GTEST_SKIP() << "this machine has an audio output";
    player.PlaySingle(shippedSound("open1.wav"));
    player.play(shippedSound("close2.wav"), true);
    EXPECT_EQ(player.playingCount(), 0);
    EXPECT_TRUE(log.messages().isEmpty());
}

} // namespace
