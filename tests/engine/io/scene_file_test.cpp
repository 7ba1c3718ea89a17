/*
 * Saves scenes to disk and checks both the bytes and what a load gives back. Most tests write the
 * fixture's in-memory scene into a temporary folder, load it again and compare the two field by
 * field; some edit the raw bytes in between. The second fixture covers saves that must fail: each
 * case prepares a folder, a snapshot is taken, the save is tried, and the folder must equal its
 * snapshot. The two fixtures share no state beyond the helpers.
 */
#include "io_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <unistd.h>

namespace qv {
namespace {

using test::RichScene;
using test::expectSamePartFields;
using test::expectSameModel;
using test::expectSameScene;
using test::loadFile;
using test::readAll;
using test::richScene;
using test::writeAll;

// Gives an equal image on each call, so tests can compare against a fresh one instead of keeping
// the original. The single odd pixel sits off-centre with x and y different, so a flipped or
// transposed picture would move it and be noticed.
QImage testPreview()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixel(3, 5, qRgb(250, 1, 2));
    return image;
}

class SceneFileTest : public testing::Test {
protected:
    // Every test runs on a fixture of its own with its own temporary folder, so several tests can
    // use the name a.qrm without meeting each other's files. The folder is removed when the
    // fixture is destroyed.
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    RichScene rich = richScene();
    QString error;
};

TEST_F(SceneFileTest, DocumentRoundTripKeepsEveryField)
{
    // The file name mixes non-ASCII characters with a space, and the comment text below adds a
    // semicolon and a backslash, so path handling and text encoding are tested together with the
    // fields.
    const QString file = path(QStringLiteral("家 テスト.qrm"));
    ASSERT_TRUE(saveSceneFile(file, testPreview(), *rich.scene, 0, QStringLiteral("コメント; note\\1"),
                              0x15, &error, 4))
        << error.toStdString();
    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();

    EXPECT_EQ(loaded->kind, SceneFileKind::Document);
    EXPECT_EQ(loaded->comment, QStringLiteral("コメント; note\\1"));
    EXPECT_EQ(loaded->flags, 0x15);
    EXPECT_EQ(loaded->unit, 4);
    EXPECT_EQ(loaded->level, 0);
    EXPECT_EQ(loaded->levelName, QStringLiteral("全体"));
    expectSameScene(*rich.scene, *loaded->scene);
    // Comparing models by content would not notice if table and chair each got a copy; asking who
    // uses the model index shows they still share one.
    EXPECT_EQ(loaded->scene->partsUsingModel(rich.shared), (std::vector<int>{rich.table, rich.chair}));
}

TEST_F(SceneFileTest, FileStartsWithTheSavedPreviewAsBmp)
{
    const QString file = path(QStringLiteral("a.qrm"));
    ASSERT_TRUE(saveSceneFile(file, testPreview(), *rich.scene, 0, {}, 0, &error)) << error.toStdString();
    const QByteArray bytes = readAll(file);
    // The preview's length is also the offset of the scene data: the bytes before it must decode
    // as a BMP by themselves, and the signature must start exactly there.
    const std::optional<qint64> size = bmpPreviewSize(file);
    ASSERT_TRUE(size);
    ASSERT_LT(*size, bytes.size());
    EXPECT_EQ(bytes.mid(*size, 8), QByteArray("SORAQV3D"));
    const QImage picture = QImage::fromData(bytes.left(*size), "BMP");
    ASSERT_EQ(picture.size(), testPreview().size());
    // One pixel is the odd one and the other comes from the plain fill, so both the position and
    // the background colour are checked.
    EXPECT_EQ(picture.pixel(3, 5), testPreview().pixel(3, 5));
    EXPECT_EQ(picture.pixel(40, 40), testPreview().pixel(40, 40));
}

TEST_F(SceneFileTest, SavingALevelWritesItsSubtreeAsAPartFile)
{
    const QString file = path(QStringLiteral("floor.v3i"));
    // Passing a part index other than 0 as the level is what makes this a part file; saving level
    // 0 gives a document, as the round-trip test shows.
    ASSERT_TRUE(saveSceneFile(file, {}, *rich.scene, rich.floor, QStringLiteral("部品"), 0, &error))
        << error.toStdString();
    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const Scene &e = *rich.scene, &a = *loaded->scene;

    EXPECT_EQ(loaded->kind, SceneFileKind::PartFile);
    EXPECT_EQ(loaded->level, rich.floor);
    EXPECT_EQ(loaded->levelName, QStringLiteral("1階 / リビング"));

    // The floor became the root; below it everything keeps its index.
    expectSamePartFields(*e.part(rich.floor), *a.part(0));
    EXPECT_EQ(a.part(0)->parent, -1);
    EXPECT_EQ(a.part(0)->children, e.part(rich.floor)->children);
    // The four are the floor, now at index 0, and table, chair and lamp below it.
    EXPECT_EQ(a.partCount(), 4);
    for (int i : {rich.table, rich.chair, rich.lamp}) {
        SCOPED_TRACE(i);
        ASSERT_NE(a.part(i), nullptr);
        expectSamePartFields(*e.part(i), *a.part(i));
        EXPECT_EQ(a.part(i)->children, e.part(i)->children);
    }
    // The table hung under the floor's old index, so its parent link has to follow the floor to 0.
    // The chair's parent is the table, whose index did not change.
    EXPECT_EQ(a.part(rich.table)->parent, 0);
    EXPECT_EQ(a.part(rich.chair)->parent, rich.table);
    EXPECT_EQ(a.part(rich.outside), nullptr);

    // Only the groups and materials the subtree uses come along.
    EXPECT_EQ(a.modelStore().count(), 2);
    expectSameModel(*e.model(rich.shared), *a.model(rich.shared));
    expectSameModel(*e.model(rich.lampModel), *a.model(rich.lampModel));
    EXPECT_EQ(a.partsUsingModel(rich.shared), (std::vector<int>{rich.table, rich.chair}));
    EXPECT_EQ(a.colours().count(), 1);
    ASSERT_TRUE(a.colours().alive(rich.floorColour));
    EXPECT_EQ(a.colours().get(rich.floorColour)->name, e.colours().get(rich.floorColour)->name);
    EXPECT_EQ(a.textures().count(), 1);
    EXPECT_EQ(a.lights().count(), 0);
    EXPECT_EQ(a.views().count(), 0);
}

TEST_F(SceneFileTest, UnknownChunksAreSkipped)
{
    const QString file = path(QStringLiteral("a.qrm"));
    ASSERT_TRUE(saveSceneFile(file, {}, *rich.scene, 0, {}, 0, &error));
    test::SavedFile saved = test::splitFile(readAll(file));
    // One foreign chunk has a 300-byte payload and the other has none, so the reader must step
    // over unknown tags by their length, including a length of zero.
    saved.bytes = test::insertBefore(saved, "PART", test::makeChunk("XTRA", QByteArray(300, '\x7f')));
    saved.bytes = test::insertBefore(saved, "INFO", test::makeChunk("zz01", {}));
    ASSERT_TRUE(writeAll(file, saved.bytes));

    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    expectSameScene(*rich.scene, *loaded->scene);
}

TEST_F(SceneFileTest, SparseIndexesArePackedKeepingStructureAndSharing)
{
    // A scene that once had thousands of parts and groups keeps a handful.
    Scene s;
    std::vector<int> made;
    for (int i = 0; i < 3000; ++i)
        made.push_back(s.createPart(0));
    for (int i = 0; i < 3000; ++i)
        s.createModel();
    // Both survivors come from the end of the range, so keeping their indexes would force a table
    // of thousands of slots.
    const int upper = made[2990], lower = made[2995];
    s.editPart(upper)->name = QStringLiteral("上");
    s.editPart(lower)->name = QStringLiteral("下");
    // Nesting one survivor in the other gives the file a parent link between two parts that are
    // both renumbered.
    ASSERT_TRUE(s.setParent(lower, upper));
    // The last of the 3000 models just created, counting from 0. The loop further down deletes all
    // those before it.
    const int model = 2999;
    s.editModel(model)->shapes.push_back(Shape(ShapeType::Sphere));
    s.attachModel(upper, model);
    s.attachModel(lower, model);
    for (int i : made)
        if (i != upper && i != lower)
            s.deletePart(i);
    for (int m = 0; m < model; ++m)
        s.deleteModel(m);

    const QString file = path(QStringLiteral("sparse.qrm"));
    ASSERT_TRUE(saveSceneFile(file, {}, s, 0, {}, 0, &error));
    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const Scene &a = *loaded->scene;

    // The root and the two survivors.
    ASSERT_EQ(a.partCount(), 3);
    ASSERT_EQ(a.part(0)->children.size(), 1u);
    const Part *u = a.part(a.part(0)->children[0]);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->name, QStringLiteral("上"));
    ASSERT_EQ(u->children.size(), 1u);
    const Part *l = a.part(u->children[0]);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name, QStringLiteral("下"));
    // The parent must be the new index of the upper part, the same one the root lists as its
    // child.
    EXPECT_EQ(l->parent, a.part(0)->children[0]);
    EXPECT_EQ(a.modelStore().count(), 1);
    ASSERT_NE(a.model(u->model), nullptr);
    EXPECT_EQ(u->model, l->model);
    // The count alone would also be right with the old indexes kept; the capacity shows that the
    // table itself became small.
    EXPECT_LT(a.partStore().capacity(), 100);
}

TEST_F(SceneFileTest, AppendReplacesEverythingAfterThePreview)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(testPreview().save(&buffer, "BMP"));
    const QString file = path(QStringLiteral("a.qrm"));
    // Old data far longer than the new one: it must not survive behind it.
    ASSERT_TRUE(writeAll(file, bmp + QByteArray(1 << 20, 'x')));

    // The preview length tells the function where to start writing. With the right offset the BMP
    // stays byte for byte, and the megabyte of filler behind it has to go.
    ASSERT_TRUE(appendSceneData(file, *rich.scene, 0, QStringLiteral("c"), bmp.size(), 3, &error))
        << error.toStdString();
    EXPECT_TRUE(readAll(file).startsWith(bmp));
    EXPECT_EQ(bmpPreviewSize(file), bmp.size());
    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->flags, 3);
    expectSameScene(*rich.scene, *loaded->scene);
}

TEST_F(SceneFileTest, AppendFailsWhenTheFileIsShorterThanThePreview)
{
    const QString file = path(QStringLiteral("a.qrm"));
    ASSERT_TRUE(writeAll(file, "BM1234"));
    // The file has 6 bytes but a preview of 1000 is claimed, so there is no valid place to append.
    // The call must report an error and leave those 6 bytes alone.
    EXPECT_FALSE(appendSceneData(file, *rich.scene, 0, {}, 1000, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(file), QByteArray("BM1234"));
    // A preview is promised, so the file must already be there.
    EXPECT_FALSE(appendSceneData(path(QStringLiteral("missing.qrm")), *rich.scene, 0, {}, 26, 0, nullptr));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing.qrm"))));
}

// ---- failed saves leave the folder as it was

/// Every file and folder below `root` with the content of the files.
std::map<QString, QByteArray> snapshot(const QString &root)
{
    std::map<QString, QByteArray> out;
    // Hidden and system entries are included so that a temporary file left behind under a dotted
    // name also counts as a change.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // Folders have no content to compare, so a marker stands for them; a folder that was added
        // or removed still changes the map.
        out[p] = QFileInfo(p).isDir() ? QByteArray("<dir>") : readAll(p);
    }
    return out;
}

// One way to make a save fail. The preparation runs inside the test, once the temporary folder
// exists, and returns the path to save to.
struct FailedSaveCase {
    const char *name;
    bool needsPermissions; ///< root ignores folder permissions
    /// Prepares the folder and gives the target to save to.
    std::function<QString(const QString &dir)> prepare;
    int level = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FailedSaveCase &c, std::ostream *os) { *os << c.name; }

class FailedSaveTest : public testing::TestWithParam<FailedSaveCase> {
protected:
    void TearDown() override
    {
        // A folder without write permission would keep its content from being deleted, so the
        // owner's rights are restored here, before the temporary folder's destructor removes the
        // tree.
        QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir dir;
};

TEST_P(FailedSaveTest, FailsAndLeavesTheFolderUntouched)
{
    if (GetParam().needsPermissions && geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to root";
    const QString target = GetParam().prepare(dir.path());
    // Taken after the preparation and before the save, so the comparison at the end sees only what
    // the save itself did.
    const auto before = snapshot(dir.path());
    RichScene rich = richScene();
    QString error;
    EXPECT_FALSE(saveSceneFile(target, testPreview(), *rich.scene, GetParam().level, {}, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(snapshot(dir.path()), before);
}

const QByteArray kOldFile = "the document as it was";

// The last argument turns each case name into part of the test name, so the names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Io, FailedSaveTest,
    testing::Values(
        FailedSaveCase{"ReadOnlyFolder", true,
                       [](const QString &d) {
                           QDir(d).mkdir(QStringLiteral("ro"));
                           const QString target = d + QStringLiteral("/ro/家.qrm");
                           // The old file has to be written before the folder loses its write
                           // permission, or it could not be created.
                           writeAll(target, kOldFile);
                           QFile::setPermissions(d + QStringLiteral("/ro"),
                                                 QFile::ReadOwner | QFile::ExeOwner);
                           return target;
                       }},
        FailedSaveCase{"TargetIsAFolder", false,
                       [](const QString &d) {
                           QDir(d).mkpath(QStringLiteral("家.qrm"));
                           // A file inside makes the folder non-empty, so replacing or emptying it
                           // would show in the snapshot.
                           writeAll(d + QStringLiteral("/家.qrm/inside.txt"), kOldFile);
                           return d + QStringLiteral("/家.qrm");
                       }},
        FailedSaveCase{"FolderDoesNotExist", false,
                       [](const QString &d) {
                           // The unrelated file must survive, and none of the missing folders on
                           // the way to the target may be created.
                           writeAll(d + QStringLiteral("/other.qrm"), kOldFile);
                           return d + QStringLiteral("/no/such/folder/家.qrm");
                       }},
        FailedSaveCase{"LevelDoesNotExist", false,
                       [](const QString &d) {
                           // The target is an ordinary writable file here, so only the level, 987,
                           // can make the save fail. The old content must still be there
                           // afterwards.
                           writeAll(d + QStringLiteral("/家.qrm"), kOldFile);
                           return d + QStringLiteral("/家.qrm");
                       },
                       987}),
    [](const testing::TestParamInfo<FailedSaveCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
