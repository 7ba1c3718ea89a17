#include "qvrender_fixture.h"
#include "recording_presenter.h"

#include "qvrender/pov_scene.h"
#include "qvrender/povray_run.h"
#include "qvrender/qvrender_app.h"
#include "qvrender/render_windows.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qvrender;
using namespace qvrender_test;

namespace {

/// Red on the left of the picture, green on the right, over blue.
qv::RaytraceSnapshot twoTriangles()
{
    qv::RaytraceSnapshot s;
    s.camera = frontCamera(40);
    s.background.colour = {0, 0, 1};
    s.materials = {plainMaterial({1, 0, 0}), plainMaterial({0, 1, 0})};
    s.meshes.push_back(triangleMesh(QStringLiteral("left \"red\""), {{{-2200, -1500}, {-100, -1500}, {-1150, 1500}}}, 0, 0));
    s.meshes.push_back(triangleMesh(QStringLiteral("right"), {{{100, -1500}, {2200, -1500}, {1150, 1500}}}, 0, 1));
    qv::SnapshotLight light;
    light.type = qv::LightType::Point;
    light.position = {0, -5000, 0};
    light.ambient = 0.2f;
    s.lights.push_back(light);
    return s;
}

bool dominated(QRgb pixel, int channel)
{
    const int c[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (int i = 0; i < 3; ++i)
        if (i != channel && c[i] * 2 + 20 > c[channel])
            return false;
    return c[channel] > 120;
}

} // namespace

TEST(PovrayRunTest, ArgumentsAskForAnAntialiasedPngWithoutDisplay)
{
    EXPECT_EQ(povrayArguments(QStringLiteral("scene.pov"), QStringLiteral("out.png"), 64, 48),
              (QStringList{QStringLiteral("+Iscene.pov"), QStringLiteral("+Oout.png"), QStringLiteral("+W64"),
                           QStringLiteral("+H48"), QStringLiteral("+FN"), QStringLiteral("+A0.3"),
                           QStringLiteral("-D"), QStringLiteral("-V")}));
}

TEST(PovrayRunTest, RealPovrayDrawsTheSceneTheWayTheCameraSeesIt)
{
    const QString povray = findPovray();
    ASSERT_FALSE(povray.isEmpty()) << "povray (Debian package povray) is needed";
    QTemporaryDir work;
    QFile scene(work.filePath(QStringLiteral("scene.pov")));
    ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
    scene.write(povScene(twoTriangles(), {64, 48, {}}));
    scene.close();
    const PovrayOutcome outcome = runPovray(
        povray, povrayArguments(QStringLiteral("scene.pov"), QStringLiteral("out.png"), 64, 48), work.path());
    ASSERT_EQ(outcome.status, PovrayOutcome::Status::Finished) << outcome.detail.toStdString();
    const QImage image(work.filePath(QStringLiteral("out.png")));
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_TRUE(dominated(image.pixel(16, 24), 0)) << std::hex << image.pixel(16, 24);
    EXPECT_TRUE(dominated(image.pixel(47, 24), 1)) << std::hex << image.pixel(47, 24);
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 47)}) {
        const QRgb c = image.pixel(corner);
        EXPECT_LE(qRed(c) + qGreen(c), 4) << corner.x();
        EXPECT_GE(qBlue(c), 250) << corner.x();
    }
}

TEST(PovrayRunTest, AFailingRunReportsTheLastLinesOfItsErrorOutput)
{
    QTemporaryDir work;
    const PovrayOutcome failed =
        runPovray(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do echo line$i >&2; done; exit 3")},
                  work.path());
    EXPECT_EQ(failed.status, PovrayOutcome::Status::Failed);
    EXPECT_EQ(failed.detail.split(QLatin1Char('\n')).size(), 12);
    EXPECT_TRUE(failed.detail.startsWith(QStringLiteral("line4\n")));
    EXPECT_TRUE(failed.detail.endsWith(QStringLiteral("line14\npovray exit code 3.")));

    const PovrayOutcome missing = runPovray(work.filePath(QStringLiteral("no-such-povray")), {}, work.path());
    EXPECT_EQ(missing.status, PovrayOutcome::Status::NotStarted);
    EXPECT_FALSE(missing.detail.isEmpty());
}

TEST(PovrayRunTest, StoppingTheProgressWindowKillsTheRender)
{
    QTemporaryDir work;
    const std::unique_ptr<QDialog> progress = makeRenderProgressWindow(64, 48);
    QTimer::singleShot(0, progress.get(), [&] {
        EXPECT_TRUE(progress->isVisible());
        progress->reject();
    });
    const PovrayOutcome outcome =
        runPovray(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 600")}, work.path(), progress.get());
    EXPECT_EQ(outcome.status, PovrayOutcome::Status::Stopped);
    EXPECT_FALSE(progress->isVisible());
}

TEST(QvrenderRunTest, WithoutPovrayTheUserIsToldWhatIsMissing)
{
    QTemporaryDir emptyPath;
    RecordingPresenter presenter;
    RenderServices services{presenter, emptyPath.path(), false};
    EXPECT_EQ(runRender({emptyPath.filePath(QStringLiteral("scene.qrb")), 64, 48}, services), kExitNoPovray);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, noPovrayMessage());
    EXPECT_TRUE(presenter.shown[0].text.contains(QStringLiteral("Debian パッケージ povray")));
}

TEST(RenderedImageWindowTest, SavesByTheSuffixAndTellsAFailedWrite)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 10));
    RecordingPresenter presenter;
    RenderedImageWindow window(picture, presenter);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("高画質イメージ"));
    QTemporaryDir dir;
    for (const auto &[name, format] : {std::pair{"a.png", "png"}, {"b.JPG", "jpeg"}, {"c.bmp", "bmp"}}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(window.saveTo(path));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(format));
        EXPECT_EQ(reader.size(), QSize(8, 6));
    }
    EXPECT_TRUE(presenter.shown.empty());

    const QString nowhere = dir.filePath(QStringLiteral("missing/d.png"));
    EXPECT_FALSE(window.saveTo(nowhere));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].text.startsWith(QStringLiteral("「%1」に保存できませんでした。").arg(nowhere)));
}
