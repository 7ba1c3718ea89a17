// Work done beside the start: the font configuration read while the
// application object is made (the application finds the interface's face and
// lays out Japanese text in it), and the image format plugins loaded after
// it. A program of its own, since both happen once per process and the test
// makes the application object itself.

#include "core/start/loading_beside_start.h"
#include "core/start/interface_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

TEST(LoadingBesideStart, TheApplicationMadeBesideItFindsTheInterfaceFaceAndEveryPictureFormat)
{
    sora::LoadingBesideStart loading = sora::loadFontConfiguration();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "loading_beside_start_test";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    loading.wait();
    loading.wait(); // a second wait returns at once

    const QString face = QString::fromLatin1(sora::kInterfaceFontFamily);
    EXPECT_TRUE(QFontDatabase::families().contains(face));
    const QFont font(face);
    EXPECT_EQ(QFontInfo(font).family(), face);
    EXPECT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("ソラベルタ2004を起動しています。")), 0);

    // A picture of a plugin's format reads on this thread while, and after,
    // the plugins load on the other.
    sora::LoadingBesideStart formats = sora::loadImageFormats();
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));
    formats.wait();
    const QImage read = QImage::fromData(jpeg);
    ASSERT_EQ(read.size(), QSize(6, 4));
    EXPECT_GT(qRed(read.pixel(2, 2)), 200);
}

TEST(LoadingBesideStart, EndsWithoutBeingWaitedFor)
{
    // Destroyed at once, as when the start-up ends early: it waits for the work.
    bool done = false;
    { const sora::LoadingBesideStart loading([&done] { done = true; }); }
    EXPECT_TRUE(done);
}

} // namespace
