// The engine's snapshot calls: the file of the scene as it stands, the BMP
// drawn from a file, and what a refused call leaves alone.

#include "api_fixture.h"
#include "io/raytrace_snapshot.h"
#include "render/snapshot_from_scene.h"
#include "render_test_scene.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using qv::test::describe;
using qv::test::near;

// Puts one cuboid at the origin of the engine's scene and a view 5000 mm in front of it looking
// along +Y, so the cuboid is in the middle of the picture. The two paths lie in a temporary folder
// of the test's own, and neither file exists until a test writes it.
class SnapshotApiTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        cube = addCuboidPart(0, {0, 0, 0});
        qv::ViewRecord &view = qv::engine().scene().currentView;
        // The view is written straight into the engine's scene, since the snapshot takes its
        // camera from there.
        view.eye = {0, -5000, 0};
        view.direction = {0, 1, 0};
        view.distance = 5000;
        view.fieldOfView = 30;
        view.tilt = 0;
        snapshot = dir.filePath(QStringLiteral("view.qrb"));
        image = dir.filePath(QStringLiteral("view.bmp"));
    }
    /// An image file the refused calls must leave as it is.
    void writeOldImage()
    {
        QFile old(image);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // A file that is missing or cannot be opened gives empty bytes, which differ from the old
    // picture's text, so a deleted image fails the comparison too.
    QByteArray imageBytes() const
    {
        QFile f(image);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    int cube = -1;
    QString snapshot, image;
};

TEST_F(SnapshotApiTest, TheFileHoldsTheSnapshotOfTheLevelForTheGivenAspect)
{
    // A second cuboid beside the fixture's one: with it as the level, the file must hold one mesh,
    // not two.
    const int other = addCuboidPart(0, {3000, 0, 0});
    ASSERT_EQ(Qvi_RaytraceFileOut(other, snapshot, 800, 400), 0);
    QString error;
    const std::optional<qv::RaytraceSnapshot> read = qv::readRaytraceSnapshot(snapshot, &error);
    ASSERT_TRUE(read) << error.toStdString();
    // The expected snapshot is built directly from the scene with the same level, aspect and file
    // lookup. 800 by 400 gives the aspect 2. Comparing it with the one read back covers the
    // writing and the reading together.
    qv::SnapshotOptions o;
    o.level = other;
    o.aspect = 2;
    o.resolveFile = [](const QString &name) { return qv::engine().resolveFile(name); };
    EXPECT_EQ(*read, qv::snapshotFromScene(qv::engine().scene(), o));
    ASSERT_EQ(read->meshes.size(), 1u);
    EXPECT_EQ(read->meshes[0].triangles.size(), 12u);
    EXPECT_FLOAT_EQ(read->camera.aspect, 2);
}

TEST_F(SnapshotApiTest, TheImageOfTheFileShowsTheSceneOverTheGivenColour)
{
    ASSERT_EQ(Qvi_RaytraceFileOut(0, snapshot, 400, 300), 0);
    // With a file already there, a successful call is shown to replace it.
    writeOldImage();
    // The image size is independent of the size the snapshot was written for: 300 by 200 from a
    // file made for 400 by 300. The colour 0, 0, 255 is the blue looked for below.
    ASSERT_EQ(Qvi_SaveImageByZBuffer(snapshot, image, 300, 200, 0, 0, 0, 255, QString(), 0), 0);
    QImage bmp;
    ASSERT_TRUE(bmp.loadFromData(imageBytes(), "BMP"));
    EXPECT_EQ(bmp.size(), QSize(300, 200));
    // The middle must differ clearly from the background, hence the wide tolerance on the negative
    // check; the corners must match it closely, hence the narrow one.
    EXPECT_FALSE(near(bmp.pixel(150, 100), qv::test::kBlue, 8)) << describe(bmp.pixel(150, 100));
    EXPECT_TRUE(near(bmp.pixel(1, 1), qv::test::kBlue, 2)) << describe(bmp.pixel(1, 1));
    EXPECT_TRUE(near(bmp.pixel(298, 198), qv::test::kBlue, 2)) << describe(bmp.pixel(298, 198));
}

TEST_F(SnapshotApiTest, TheImageJustAfterTheFileAndAnImageReadFromItAreTheSame)
{
    ASSERT_EQ(Qvi_RaytraceFileOut(0, snapshot, 400, 300), 0);
    // The first image may take the snapshot just written, the second reads the file.
    ASSERT_EQ(Qvi_SaveImageByZBuffer(snapshot, image, 200, 150, 0, 255, 255, 255, QString(), 0), 0);
    const QByteArray first = imageBytes();
    ASSERT_EQ(Qvi_SaveImageByZBuffer(snapshot, image, 200, 150, 0, 255, 255, 255, QString(), 0), 0);
    EXPECT_EQ(imageBytes(), first);
}

TEST_F(SnapshotApiTest, ASnapshotFileChangedSinceItWasWrittenIsReadAgain)
{
    ASSERT_EQ(Qvi_RaytraceFileOut(0, snapshot, 400, 300), 0);
    QFile changed(snapshot);
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write("qrb 2\n");
    // Closed by hand because the object is still in scope when the engine reads the file; without
    // this the bytes might still be in its buffer.
    changed.close();
    writeOldImage();
    // An engine that went on using the snapshot it had just written would succeed here, so the -1
    // shows that the changed file was looked at.
    EXPECT_EQ(Qvi_SaveImageByZBuffer(snapshot, image, 400, 300, 0, 255, 255, 255, QString(), 0), -1);
    EXPECT_EQ(imageBytes(), QByteArray("old picture"));
}

struct FileOutCase {
    const char *what;
    int level, width, height;
};

class SnapshotFileOutRefusals : public SnapshotApiTest, public testing::WithParamInterface<FileOutCase> {};

// The temporary folder is new for each case, so a file found at the snapshot path can only come
// from the refused call.
TEST_P(SnapshotFileOutRefusals, WriteNothing)
{
    const FileOutCase c = GetParam();
    EXPECT_EQ(Qvi_RaytraceFileOut(c.level, snapshot, c.width, c.height), -1) << c.what;
    EXPECT_FALSE(QFile::exists(snapshot)) << c.what;
}

// Each row has a single fault and is otherwise a valid call, so the refusal can be put down to the
// value named in its text.
INSTANTIATE_TEST_SUITE_P(Cases, SnapshotFileOutRefusals,
                         testing::Values(FileOutCase{"no such part", 99, 400, 300},
                                         FileOutCase{"part -1", -1, 400, 300},
                                         FileOutCase{"no width", 0, 0, 300},
                                         FileOutCase{"negative height", 0, 400, -3},
                                         FileOutCase{"too wide", 0, 16385, 300}));

TEST_F(SnapshotApiTest, AFileThatCannotBeWrittenIsRefused)
{
    // The folders on the way to the file are not made by the call; a path through missing ones
    // fails.
    EXPECT_EQ(Qvi_RaytraceFileOut(0, dir.filePath(QStringLiteral("no/such/folder/view.qrb")), 400, 300), -1);
}

struct ImageCase {
    const char *what;
    bool snapshotWritten;
    int width, height;
    bool longName; ///< a name whose temporary file beside it cannot be made
};

class SnapshotSaveRefusals : public SnapshotApiTest, public testing::WithParamInterface<ImageCase> {};

TEST_P(SnapshotSaveRefusals, LeaveTheOldImageAsItWas)
{
    const ImageCase c = GetParam();
    // The snapshot is written first for the rows about the image, so that a missing snapshot is
    // not what makes them fail.
    if (c.snapshotWritten) {
        ASSERT_EQ(Qvi_RaytraceFileOut(0, snapshot, 400, 300), 0);
    }
    // The name is 250 + 4 = 254 characters, which fits the usual limit of 255 bytes for a file
    // name. The old image can therefore be written, while a temporary name a few characters longer
    // cannot.
    if (c.longName)
        image = dir.filePath(QString(250, QLatin1Char('a')) + QStringLiteral(".bmp"));
    writeOldImage();
    EXPECT_EQ(Qvi_SaveImageByZBuffer(snapshot, image, c.width, c.height, 0, 255, 255, 255, QString(), 0), -1)
        << c.what;
    EXPECT_EQ(imageBytes(), QByteArray("old picture")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotSaveRefusals,
                         testing::Values(ImageCase{"no snapshot", false, 400, 300, false},
                                         ImageCase{"no width", true, 0, 300, false},
                                         ImageCase{"too high", true, 400, 16385, false},
                                         ImageCase{"unwritable image", true, 400, 300, true}));

TEST_F(SnapshotApiTest, ADamagedSnapshotIsRefused)
{
    QFile bad(snapshot);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a snapshot\n");
    bad.close();
    writeOldImage();
    // The bytes are not a snapshot at all, and the check on the old picture shows that the image
    // is not opened for writing before the snapshot has been read.
    EXPECT_EQ(Qvi_SaveImageByZBuffer(snapshot, image, 400, 300, 0, 255, 255, 255, QString(), 0), -1);
    EXPECT_EQ(imageBytes(), QByteArray("old picture"));
}

} // namespace
