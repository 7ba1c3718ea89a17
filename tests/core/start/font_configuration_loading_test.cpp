// The font configuration read on a thread of its own while the application
// object is made: the application finds the interface's face and lays out
// Japanese text in it. A program of its own, since the configuration is
// read once per process and the test makes the application object itself.

#include "core/start/font_configuration_loading.h"
#include "core/start/interface_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

TEST(FontConfigurationLoading, TheApplicationMadeBesideItFindsTheInterfaceFace)
{
    sora::FontConfigurationLoading loading;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "font_configuration_loading_test";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    loading.wait();
    loading.wait(); // a second wait returns at once

    const QString face = QString::fromLatin1(sora::kInterfaceFontFamily);
    EXPECT_TRUE(QFontDatabase::families().contains(face));
    const QFont font(face);
    EXPECT_EQ(QFontInfo(font).family(), face);
    EXPECT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("ソラベルタ2004を起動しています。")), 0);
}

TEST(FontConfigurationLoading, EndsWithoutBeingWaitedFor)
{
    // Destroyed at once, as when the start-up ends early: it waits for the reading.
    { sora::FontConfigurationLoading loading; }
    SUCCEED();
}

} // namespace
