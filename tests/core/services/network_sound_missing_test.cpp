// Without the network and sound module (a broken installation) the program
// goes on: no sound, a hand-over channel that says why it could not open,
// downloads that fail with that reason. A program of its own, as the module
// is looked for once per process.

#include "core/lifecycle/instance_handover.h"
#include "core/services/network_sound_module.h"
#include "core/services/sound_player.h"
#include "palette/download_transfer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const char kMissing[] = "/nonexistent/soraberuta-network-sound.so";

// Before anything asks for the module.
const bool chosen = qputenv("SORABERUTA_NETWORK_SOUND_MODULE", kMissing);

TEST(NetworkSoundMissing, EveryUserCarriesOnAndSaysWhy)
{
    ASSERT_TRUE(chosen);
    QString error;
    EXPECT_EQ(sora::networkSoundServices(&error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String(kMissing))) << error.toStdString();

    bool answered = false;
    sora::afterNetworkSoundModuleLoaded([&answered] { answered = true; });
    EXPECT_TRUE(answered) << "a loading that ended answers at once, loaded or not";

    sora::SoundPlayer player;
    player.play(QStringLiteral(SORA_TEST_SHARE_DIR "/close1.wav"), true);
    player.PlaySingle(QStringLiteral(SORA_TEST_SHARE_DIR "/open1.wav"));
    EXPECT_FALSE(player.hasAudioOutput());
    EXPECT_EQ(player.playingCount(), 0);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    sora::InstanceHandoverServer server([](const QString &) {});
    EXPECT_FALSE(server.listen(dir.filePath(QStringLiteral("handover"))));
    EXPECT_FALSE(server.isListening());
    EXPECT_TRUE(server.errorString().contains(QLatin1String(kMissing))) << server.errorString().toStdString();
    EXPECT_FALSE(sora::HandOverToRunningInstance(QStringLiteral("/a.qrm"), dir.filePath(QStringLiteral("handover")), 100));

    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    sora::DownloadTransfer transfer;
    transfer.start(QUrl::fromLocalFile(QStringLiteral(SORA_TEST_SHARE_DIR "/open1.wav")), destination.path());
    EXPECT_EQ(transfer.state(), sora::DownloadTransfer::State::Failed);
    EXPECT_TRUE(transfer.failure().contains(QLatin1String(kMissing))) << transfer.failure().toStdString();
    EXPECT_EQ(QDir(destination.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}

} // namespace
