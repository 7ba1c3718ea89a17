// The network and sound module as the program loads it: deferred until the
// window is up, then on a thread; a program of its own, as the module loads
// once per process and this program links neither Qt Network nor Qt
// Multimedia, as the main program does not.

#include "core/services/network_sound_module.h"
#include "core/services/sound_player.h"
#include "library_loaded.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sora::test::libraryLoaded;

TEST(NetworkSoundLoading, DeferredRequestsWaitForTheLoadingBesideTheProgram)
{
    ASSERT_FALSE(libraryLoaded("libQt6Network.so.6")) << "the program must not load Qt Network at start";
    ASSERT_FALSE(libraryLoaded("libQt6Multimedia.so.6"));

    sora::deferNetworkSoundModuleLoading();
    int answered = 0;
    sora::afterNetworkSoundModuleLoaded([&answered] { ++answered; });
    // A start sound asked for meanwhile waits as well; there is no device
    // here, so it only must not hold the caller.
    sora::SoundPlayer player;
    player.PlaySingle(QStringLiteral(SORA_TEST_SHARE_DIR "/open1.wav"));
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(libraryLoaded("libQt6Network.so.6")) << "a deferred request loaded the module";

    sora::startLoadingNetworkSoundModule();
    EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered > 0; }, 60000));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(libraryLoaded("libQt6Network.so.6"));
    EXPECT_TRUE(libraryLoaded("libQt6Multimedia.so.6"));

    QString error;
    EXPECT_NE(sora::networkSoundServices(&error), nullptr) << error.toStdString();
    // Once loaded, a request is answered at once.
    sora::afterNetworkSoundModuleLoaded([&answered] { ++answered; });
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(player.playingCount(), 0);
}

} // namespace
