/*
 * Runs the renderer from snapshot file to finished picture, and tests the pieces around that run:
 * the command line for POV-Ray, the handling of its process, the progress window and the window
 * that saves the result. The picture tests write a snapshot to a temporary folder, pass it to
 * runRender and probe single pixels of services.rendered. RecordingPresenter collects the messages
 * a user would see, so tests can check both their text and their absence. The process tests run
 * /bin/sh in place of POV-Ray to get a chosen failure or a run that does not end by itself.
 */
#include "qvrender_fixture.h"
#include "recording_presenter.h"

#include "qvrender/povray_run.h"
#include "qvrender/qvrender_app.h"
#include "qvrender/render_windows.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace qvrender;
using namespace qvrender_test;

namespace {

/// Red on the left of the picture, green on the right, over blue.
qv::RaytraceSnapshot twoTriangles()
{
    // The camera is 5 m away with a vertical angle of 40 degrees, so at the triangles' plane the
    // view reaches 5 * tan 20° = 1.82 m up and down and, at 64 x 48, 2.43 m to each side. Both
    // triangles fit inside, and the picture's corners show background.
    qv::RaytraceSnapshot s;
    s.camera = frontCamera(40);
    s.background.colour = {0, 0, 1};
    s.materials = {plainMaterial({1, 0, 0}), plainMaterial({0, 1, 0})};
    s.meshes.push_back(triangleMesh(QStringLiteral("left \"red\""), {{{-2200, -1500}, {-100, -1500}, {-1150, 1500}}}, 0, 0));
    s.meshes.push_back(triangleMesh(QStringLiteral("right"), {{{100, -1500}, {2200, -1500}, {1150, 1500}}}, 0, 1));
    qv::SnapshotLight light;
    light.type = qv::LightType::Point;
    // The light stands exactly at the eye, so the camera sees no shadows.
    light.position = {0, -5000, 0};
    light.ambient = 0.2f;
    s.lights.push_back(light);
    return s;
}

// True if the channel (0 red, 1 green, 2 blue) is above 120 and neither of the others passes half
// of it less 10. For a red of 200, green and blue may be 90 at most. This allows for shading,
// which changes the brightness of a plain colour.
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
    // +FN selects PNG, +A0.3 turns on antialiasing with that threshold, -D switches off the
    // preview and -V the progress output.
    EXPECT_EQ(povrayArguments(QStringLiteral("scene.pov"), QStringLiteral("out.png"), 64, 48),
              (QStringList{QStringLiteral("+Iscene.pov"), QStringLiteral("+Oout.png"), QStringLiteral("+W64"),
                           QStringLiteral("+H48"), QStringLiteral("+FN"), QStringLiteral("+A0.3"),
                           QStringLiteral("-D"), QStringLiteral("-V")}));
}

TEST(QvrenderRunTest, RealPovrayDrawsTheSnapshotTheWayTheCameraSeesIt)
{
    // A missing program fails the test rather than skipping it.
    ASSERT_FALSE(findPovray().isEmpty()) << "povray (Debian package povray) is needed";
    QTemporaryDir dir;
    // The right triangle carries an unlit picture: yellow above, magenta below.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            picture.setPixel(x, y, qRgb(255, 255, 0));
    // The name has a space and the format is BMP, so the run also covers the conversion to a file
    // POV-Ray is given.
    const QString picturePath = dir.filePath(QStringLiteral("two tones.bmp"));
    ASSERT_TRUE(picture.save(picturePath, "BMP"));
    qv::RaytraceSnapshot s = twoTriangles();
    s.materials[1].texture = picturePath;
    // Unlit, so the picture's colours should arrive unshaded, which is what permits the narrow
    // tolerance of `near` below.
    s.materials[1].textureFlags = 0;
    s.meshes[1].uvs = {{0, 0}, {1, 0}, {0.5f, 1}};
    const QString path = dir.filePath(QStringLiteral("scene.qrb"));
    ASSERT_TRUE(qv::writeRaytraceSnapshot(s, path));

    RecordingPresenter presenter;
    RenderServices services(presenter, {}, false);
    EXPECT_EQ(runRender({path, 64, 48}, services), kExitDone);
    // The streamed text is evaluated only when the check fails, and then shown[0] exists.
    EXPECT_TRUE(presenter.shown.empty()) << presenter.shown[0].text.toStdString();
    const QImage &image = services.rendered;
    ASSERT_EQ(image.size(), QSize(64, 48));
    // Pixel (16, 24) looks at about x = -1.18 m, z = -0.04 m, well inside the left triangle.
    EXPECT_TRUE(dominated(image.pixel(16, 24), 0)) << std::hex << image.pixel(16, 24);
    const auto near = [](QRgb pixel, QRgb wanted) {
        return std::abs(qRed(pixel) - qRed(wanted)) <= 8 && std::abs(qGreen(pixel) - qGreen(wanted)) <= 8
               && std::abs(qBlue(pixel) - qBlue(wanted)) <= 8;
    };
    // Row 12 looks at about z = 0.87 m. The triangle runs from -1.5 to 1.5 m, so v = 0.79, in the
    // yellow upper half; row 36 gives v = 0.18, in the magenta lower half. A picture laid upside
    // down would swap the two.
    EXPECT_TRUE(near(image.pixel(47, 12), qRgb(255, 255, 0))) << std::hex << image.pixel(47, 12);
    EXPECT_TRUE(near(image.pixel(47, 36), qRgb(255, 0, 255))) << std::hex << image.pixel(47, 36);
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 47)})
        EXPECT_TRUE(near(image.pixel(corner), qRgb(0, 0, 255))) << corner.x();
}

// With every light off the panes light the scene from the eye; the picture
// is lit the same way: a face turned to the eye shows its own colour, one
// turned half away is darker but not black.
TEST(QvrenderRunTest, WithEveryLightOffTheSceneIsLitFromTheEyeAsInThePanes)
{
    ASSERT_FALSE(findPovray().isEmpty()) << "povray (Debian package povray) is needed";
    QTemporaryDir dir;
    qv::RaytraceSnapshot s = twoTriangles();
    s.lights.clear();
    // Black, so a probe that missed its triangle would fail the brightness checks.
    s.background.colour = {0, 0, 0};
    s.materials[1] = plainMaterial({1, 1, 1});
    // The right triangle turned 60 degrees away from the eye about its vertical edge.
    qv::SnapshotMesh &turned = s.meshes[1];
    // Cosine and sine of 60 degrees. The edge at x = 100 stays put while the rest swings away from
    // the eye: the corner at x = 2200 moves to x = 1150, y = 1819.
    const float c = 0.5f, sn = std::sqrt(3.0f) / 2;
    for (qv::Vec3 &p : turned.positions)
        p = {100 + (p.x - 100) * c, (p.x - 100) * sn, p.z};
    // The normals are stored apart from the positions and must be turned with them, or the face
    // would still be shaded as if it faced the eye. (0, -1, 0) turned by 60 degrees is (sn, -c,
    // 0).
    for (qv::Vec3 &n : turned.normals)
        n = {sn, -c, 0};
    const QString path = dir.filePath(QStringLiteral("unlit.qrb"));
    ASSERT_TRUE(qv::writeRaytraceSnapshot(s, path));

    RecordingPresenter presenter;
    RenderServices services(presenter, {}, false);
    ASSERT_EQ(runRender({path, 64, 48}, services), kExitDone);
    const QImage &image = services.rendered;
    ASSERT_EQ(image.size(), QSize(64, 48));
    const QRgb facing = image.pixel(16, 24);
    // The limit is below 255 because this point lies off the axis, where the line to the eye meets
    // the face at a cosine of about 0.97.
    EXPECT_GE(qRed(facing), 245) << std::hex << facing;
    EXPECT_LE(qGreen(facing) + qBlue(facing), 16) << std::hex << facing;
    const QRgb away = image.pixel(38, 30);
    // A white material under white light stays grey, so the channels must agree. The line to the
    // eye meets this face at a cosine of about 0.41, hence darker than the facing triangle but
    // well above black.
    EXPECT_EQ(qRed(away), qGreen(away)) << std::hex << away;
    EXPECT_GT(qRed(away), 120) << std::hex << away;
    EXPECT_LT(qRed(away), qRed(facing) - 20) << std::hex << away;
}

TEST(QvrenderRunTest, AnUnreadableSnapshotIsNamedWithTheReadersError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.qrb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a snapshot\n");
    // Closing writes out the buffered text before the file is read back.
    file.close();
    QString error;
    // Reading the file directly first yields the reader's own error text, which the message shown
    // to the user must contain.
    ASSERT_FALSE(qv::readRaytraceSnapshot(path, &error));
    RecordingPresenter presenter;
    RenderServices services(presenter, {}, false);
    EXPECT_EQ(runRender({path, 64, 48}, services), kExitUnreadable);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, unreadableSnapshotMessage(path, error));
    EXPECT_TRUE(presenter.shown[0].text.startsWith(QStringLiteral("「%1」を読み込めませんでした。\n").arg(path)));
}

TEST(PovrayRunTest, AFailingRunReportsTheLastLinesOfItsErrorOutput)
{
    QTemporaryDir work;
    const PovrayOutcome failed =
        runPovray(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do echo line$i >&2; done; exit 3")},
                  work.path());
    EXPECT_EQ(failed.status, PovrayOutcome::Status::Failed);
    // The detail holds 11 lines of output, line4 to line14, and the exit code line, 12 in all;
    // line1 to line3 are dropped.
    EXPECT_EQ(failed.detail.split(QLatin1Char('\n')).size(), 12);
    EXPECT_TRUE(failed.detail.startsWith(QStringLiteral("line4\n")));
    EXPECT_TRUE(failed.detail.endsWith(QStringLiteral("line14\npovray exit code 3.")));

    // A program that cannot be started has its own status, apart from one that ran and failed.
    const PovrayOutcome missing = runPovray(work.filePath(QStringLiteral("no-such-povray")), {}, work.path());
    EXPECT_EQ(missing.status, PovrayOutcome::Status::NotStarted);
    EXPECT_FALSE(missing.detail.isEmpty());
}

TEST(PovrayRunTest, StoppingTheProgressWindowKillsTheRender)
{
    QTemporaryDir work;
    const std::unique_ptr<QDialog> progress = makeRenderProgressWindow(64, 48);
    // The timer fires only once runPovray is running an event loop. The test never shows the
    // window itself, so being visible here means runPovray did; reject() then acts as the user's
    // stop.
    QTimer::singleShot(0, progress.get(), [&] {
        EXPECT_TRUE(progress->isVisible());
        progress->reject();
    });
    // The sleep would last ten minutes, so a prompt return means the process was ended.
    const PovrayOutcome outcome =
        runPovray(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 600")}, work.path(), progress.get());
    EXPECT_EQ(outcome.status, PovrayOutcome::Status::Stopped);
    EXPECT_FALSE(progress->isVisible());
}

TEST(QvrenderRunTest, WithoutPovrayTheUserIsToldWhatIsMissing)
{
    QTemporaryDir emptyPath;
    RecordingPresenter presenter;
    RenderServices services(presenter, emptyPath.path(), false);
    // scene.qrb is never written, yet the result is kExitNoPovray: the search for the program
    // comes before the reading of the snapshot.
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
    // The upper-case suffix shows that case does not matter in choosing the format.
    for (const auto &[name, format] : {std::pair{"a.png", "png"}, {"b.JPG", "jpeg"}, {"c.bmp", "bmp"}}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(window.saveTo(path));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(format));
        EXPECT_EQ(reader.size(), QSize(8, 6));
    }
    EXPECT_TRUE(presenter.shown.empty());

    // The folder "missing" does not exist, so the write fails: saveTo returns false and shows
    // exactly one message naming the path.
    const QString nowhere = dir.filePath(QStringLiteral("missing/d.png"));
    EXPECT_FALSE(window.saveTo(nowhere));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].text.startsWith(QStringLiteral("「%1」に保存できませんでした。").arg(nowhere)));
}
