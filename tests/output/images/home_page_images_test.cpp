// The home-page image set on its own, with the engine's own snapshot and
// off-screen drawing: the pictures' height for a pane, the listing's exact
// text, a scene without registered views, one with two (drawn each from its
// own view, in the engine's order, and the current view back afterwards),
// the set's folder emptied of its old files while nothing beside it is
// touched, and a view whose picture fails, which gets no number and is named
// at the end.

#include "output_fakes.h"

#include "engine.h"
#include "output/home_page_images.h"
#include "output/snapshot_render.h"
#include "core/basics/wait_form.h"
#include "core/start/program_context.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>

namespace output_test {
namespace {

using sora::HomePageImages;

// One pane size and the picture height it must give. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct HeightCase {
    const char *name;
    QSize pane;
    int height;
};

class ImageHeightTable : public ::testing::TestWithParam<HeightCase> {};

// The expected height is the picture width of 280 times the pane's height over its width: 280 *
// 480 / 640 = 210.
TEST_P(ImageHeightTable, IsTheWidthsShareRoundedHalfToEven)
{
    EXPECT_EQ(HomePageImages::imageHeight(GetParam().pane), GetParam().height);
}

// The two half cases both end at 2: 280 * 5 / 560 = 2.5 goes down and 280 * 3 / 560 = 1.5 goes up.
// Rounding halves upwards would give 3 for the first. A pane of width 0 must give 0 instead of
// dividing by it.
INSTANTIATE_TEST_SUITE_P(Panes, ImageHeightTable,
                         ::testing::Values(HeightCase{"FourByThree", {640, 480}, 210},
                                           HeightCase{"Wide", {1000, 333}, 93},        // 93.24
                                           HeightCase{"UpToNearest", {1000, 335}, 94}, // 93.8
                                           HeightCase{"HalfDownToEven", {560, 5}, 2},  // 2.5
                                           HeightCase{"HalfUpToEven", {560, 3}, 2},    // 1.5
                                           HeightCase{"Tall", {100, 300}, 840},
                                           HeightCase{"NoWidth", {0, 480}, 0}),
                         [](const ::testing::TestParamInfo<HeightCase> &i) { return std::string(i.param.name); });

// A document path and the complete listing expected for it, both as UTF-8 literals.
struct ListingCase {
    const char *name;
    const char *document;
    const char *text;
};

class ListingTable : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingTable, NamesTheDocumentAndTheWrittenViews)
{
    // The entries are the same for every case, so only the name= line can differ; count=2 is their
    // number, and each key is the entry's own number.
    const std::vector<HomePageImages::Entry> entries{{0, QStringLiteral("現在の視点")}, {1, QStringLiteral("庭")}};
    EXPECT_EQ(HomePageImages::listingText(QString::fromUtf8(GetParam().document), entries),
              QByteArray(GetParam().text));
}

// The comparison is byte for byte, so CR LF line ends and the final one are part of the format. An
// empty path gives 名称未設定, a backslash separates folders just as a slash does, and only the last
// suffix is cut: 二階.案.v3i becomes 二階.案.
INSTANTIATE_TEST_SUITE_P(
    Documents, ListingTable,
    ::testing::Values(
        ListingCase{"Unnamed", "", "[output]\r\nname=名称未設定\r\ncount=2\r\n0=現在の視点\r\n1=庭\r\n"},
        ListingCase{"Saved", "/home/u/家.v3i", "[output]\r\nname=家\r\ncount=2\r\n0=現在の視点\r\n1=庭\r\n"},
        ListingCase{"WindowsPath", "C:\\Data\\家.v3i", "[output]\r\nname=家\r\ncount=2\r\n0=現在の視点\r\n1=庭\r\n"},
        ListingCase{"DotsInName", "/d/二階.案.v3i", "[output]\r\nname=二階.案\r\ncount=2\r\n0=現在の視点\r\n1=庭\r\n"}),
    [](const ::testing::TestParamInfo<ListingCase> &i) { return std::string(i.param.name); });

// Runs the command against the real engine with one cube in the scene. The drawing function is
// wrapped: each call is noted in drawn, then either fails on purpose or goes on to the real
// drawing, so a test can compare what was asked for with the files that came out.
class HomePageImagesTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        // The engine is shared by the tests of the process, so views and parts of an earlier test
        // have to go before this one numbers and draws its own.
        qv::engine().reset();
        // A 1000 mm cube under a part of the root, in front of the views.
        part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        // Offset and rotation stay zero, which leaves the cube at the origin that registerView
        // aims at.
        Vector3 at{}, rot{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, shape, at, rot, size);
        Qvi_ViewInitialize();
        Qvi_ViewWholePerspective(0, 0, 1.5f);

        // The real drawing, watched: the view it drew, what the user saw
        // meanwhile, and a failure on the call the test chooses.
        images.setRender([this](const QString &tempFolder, int level, QSize snapshot, QSize image,
                                const std::function<void()> &snapshotWritten) -> QImage {
            Drawn d;
            d.level = level;
            d.snapshot = snapshot;
            d.image = image;
            d.tempFolder = tempFolder;
            QString name;
            Vector3 dir{};
            float a = 0, t = 0, s = 0;
            // View 0 is read at the moment of drawing because the command puts each registered
            // view there in turn; afterwards only the restored view could be seen.
            Qvi_GetView(0, 0, d.eye, dir, a, t, s, name);
            // The busy counter has to be sampled during the drawing, as it is back at 0 when the
            // command ends.
            d.busy = externalBusy;
            // The text stays empty when no wait window is visible during the drawing.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *wait = qobject_cast<sora::WaitForm *>(w); wait && wait->isVisible())
                    d.waitText = wait->Label2()->text();
            // Taken before the push, so calls count from 0: the current view is call 0 and the
            // first registered view is call 1. A call that is made to fail is still recorded.
            const int call = int(drawn.size());
            drawn.push_back(d);
            // A null image stands for a failed drawing. This path returns before the real drawing,
            // so snapshotWritten is not called either.
            if (call == failingCall)
                return {};
            return sora::RenderPerspectiveSnapshot(tempFolder, level, snapshot, image, snapshotWritten);
        });
    }

    // Holds after every test, including those where a drawing fails or the command refuses to
    // start. The list of top-level widgets includes hidden ones, so a wait window that was only
    // hidden and not deleted fails here.
    void TearDown() override
    {
        EXPECT_EQ(externalBusy, 0);
        EXPECT_TRUE(tempEntries().isEmpty()) << tempEntries().join(u' ').toStdString();
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<sora::WaitForm *>(w)) << "the wait window is gone";
    }

    // The direction is the eye negated, so every view looks at the origin: an eye at (0, -6000,
    // 1500) looks along (0, 6000, -1500).
    int registerView(const QString &name, Vector3 eye)
    {
        Vector3 dir{-eye.x, -eye.y, -eye.z};
        QString n = name;
        return Qvi_CreateView(eye, dir, 50, 0, 3000, n);
    }

    // Reads view 0, the current view. The result code is not looked at; a test that depends on it
    // calls Qvi_GetView itself.
    Vector3 currentEye()
    {
        Vector3 eye{}, dir{};
        float a = 0, t = 0, s = 0;
        QString name;
        Qvi_GetView(0, 0, eye, dir, a, t, s, name);
        return eye;
    }

    QString setFile(const QString &name) const { return QDir(images.folder()).filePath(name); }
    // Hidden files are listed too, so a leftover with a leading dot is noticed. Folders are not
    // listed, and the order is by name, which lets tests compare with a fixed list.
    QStringList setFiles() const
    {
        QStringList names = QDir(images.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        return names;
    }
    // A missing listing reads as empty, which then fails the comparison with the expected text.
    QByteArray listing() const
    {
        QFile f(setFile(QStringLiteral("output.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The format comes from the file's content, not its suffix. Anything but JPEG data under a
    // .jpg name gives an invalid size, so one comparison checks both format and size.
    static QSize jpegSize(const QString &path)
    {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        return reader.format() == "jpeg" ? reader.size() : QSize();
    }

    // What one drawing call was given, and the view, busy counter and wait text found while it
    // ran.
    struct Drawn {
        int level = -1;
        QSize snapshot, image;
        QString tempFolder;
        Vector3 eye{};
        qint16 busy = -1;
        QString waitText;
    };

    QTemporaryDir data;
    sora::StartValues start;
    QSize pane{640, 480};
    // Must stay below data, start and pane: members are built in declaration order, and this one
    // uses the folder of data at once. The pane size is fetched through the lambda, so a test may
    // change pane before it runs the command.
    HomePageImages images{environment(), start, [this] { return pane; },
                          data.filePath(QStringLiteral("soraberuta/house/webdata/3d"))};
    std::vector<Drawn> drawn;
    // Calls count from 0, so -1 lets every drawing succeed.
    int failingCall = -1;
    int part = 0;
};

// The other tests write to a folder under data instead. The variable's value is cleaned before the
// comparison so that a trailing slash in it makes no difference.
TEST_F(HomePageImagesTest, TheSetLiesInTheUsersDataFolder)
{
    EXPECT_EQ(HomePageImages::defaultFolder(),
              QDir::cleanPath(QFile::decodeName(qgetenv("XDG_DATA_HOME"))) + QStringLiteral("/soraberuta/house/webdata/3d"));
}

TEST_F(HomePageImagesTest, WithoutRegisteredViewsOnlyTheCurrentViewIsWritten)
{
    // The level is set to the cube's part so that the check on drawn[0].level shows the value was
    // passed on from the program state.
    state.g_CurrentLevel = part;
    images.Mai_MakeHomePageImages();
    EXPECT_EQ(setFiles(), (QStringList{QStringLiteral("0.jpg"), QStringLiteral("output.txt")}));
    EXPECT_EQ(jpegSize(setFile(QStringLiteral("0.jpg"))), QSize(280, 210));
    EXPECT_EQ(listing(), QByteArray("[output]\r\nname=名称未設定\r\ncount=1\r\n0=現在の視点\r\n"));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].level, part) << "the editing level";
    EXPECT_EQ(drawn[0].snapshot, QSize(640, 480));
    EXPECT_EQ(drawn[0].image, QSize(280, 210));
    EXPECT_EQ(drawn[0].busy, 1) << "auto-save waits";
    EXPECT_EQ(drawn[0].waitText, HomePageImages::waitText());
    EXPECT_TRUE(drawn[0].tempFolder.startsWith(temp.path() + u'/')) << "a folder of the command's own";
    EXPECT_TRUE(messages.shown.empty());
    // The empty message in the middle clears the working text before the result is shown.
    EXPECT_EQ(program.statusMessages,
              (QStringList{HomePageImages::workingStatusText(), QString(),
                           QStringLiteral("ホームページ用画像を作成しました: ") + images.folder()}));
}

TEST_F(HomePageImagesTest, EveryRegisteredViewIsDrawnFromItselfAndTheCurrentViewComesBack)
{
    const Vector3 front{0, -6000, 1500}, garden{5000, 4000, 2000};
    registerView(QStringLiteral("正面"), front);
    registerView(QStringLiteral("庭"), garden);
    // Taken after both registrations, so it is the view the command starts from and has to bring
    // back.
    const Vector3 current = currentEye();
    state.g_CurrentFilePath = QStringLiteral("/home/u/家.v3i");

    images.Mai_MakeHomePageImages();

    EXPECT_EQ(setFiles(), (QStringList{QStringLiteral("0.jpg"), QStringLiteral("1.jpg"), QStringLiteral("2.jpg"),
                                       QStringLiteral("output.txt")}));
    for (const char *name : {"0.jpg", "1.jpg", "2.jpg"})
        EXPECT_EQ(jpegSize(setFile(QString::fromLatin1(name))), QSize(280, 210)) << name;
    // Number 0 is the current view; the registered views follow in the order they were registered.
    EXPECT_EQ(listing(), QByteArray("[output]\r\nname=家\r\ncount=3\r\n0=現在の視点\r\n1=正面\r\n2=庭\r\n"));
    ASSERT_EQ(drawn.size(), 3u);
    const Vector3 expected[] = {current, front, garden};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(drawn[std::size_t(i)].eye.x, expected[i].x, 0.01);
        EXPECT_NEAR(drawn[std::size_t(i)].eye.y, expected[i].y, 0.01);
        EXPECT_NEAR(drawn[std::size_t(i)].eye.z, expected[i].z, 0.01);
    }
    // Different views, different pictures.
    EXPECT_NE(QImage(setFile(QStringLiteral("1.jpg"))), QImage(setFile(QStringLiteral("2.jpg"))));
    const Vector3 after = currentEye();
    EXPECT_NEAR(after.x, current.x, 0.01);
    EXPECT_NEAR(after.y, current.y, 0.01);
    EXPECT_NEAR(after.z, current.z, 0.01);
    QString name;
    Vector3 eye{}, dir{};
    float a = 0, t = 0, s = 0;
    // The name is checked as well as the eye, because a restored position under the name of the
    // last view drawn would still be wrong.
    ASSERT_EQ(Qvi_GetView(0, 0, eye, dir, a, t, s, name), 0);
    EXPECT_EQ(name, QStringLiteral("現在の視点"));
}

TEST_F(HomePageImagesTest, OldFilesOfTheSetGoAndNothingBesideItIsTouched)
{
    // This also creates the set's folder itself, which the old files below need.
    ASSERT_TRUE(QDir().mkpath(setFile(QStringLiteral("keep/inner"))));
    const QString beside = data.filePath(QStringLiteral("soraberuta/house/webdata/index.html"));
    // None of these names is written by this run, which makes only 0.jpg and output.txt, so they
    // can disappear only by being deleted, not by being overwritten.
    for (const QString &path : {setFile(QStringLiteral("5.jpg")), setFile(QStringLiteral("古い.txt")),
                                setFile(QStringLiteral(".hidden")), setFile(QStringLiteral("keep/inner/a.jpg")), beside}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("old");
    }
    images.Mai_MakeHomePageImages();
    EXPECT_EQ(setFiles(), (QStringList{QStringLiteral("0.jpg"), QStringLiteral("output.txt")}));
    EXPECT_TRUE(QFile::exists(setFile(QStringLiteral("keep/inner/a.jpg")))) << "folders inside stay";
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

TEST_F(HomePageImagesTest, AViewWithoutPictureIsLeftOutAndNamed)
{
    registerView(QStringLiteral("正面"), {0, -6000, 1500});
    registerView(QStringLiteral("庭"), {5000, 4000, 2000});
    registerView(QStringLiteral("リビング"), {-5000, 4000, 2000});
    // Call 0 is the current view and call 1 is 正面, which makes 庭 call 2.
    failingCall = 2; // 庭
    images.Mai_MakeHomePageImages();

    // The numbers close up over the gap: リビング is drawn fourth, as call 3, but is written as 2.jpg
    // and listed as 2.
    EXPECT_EQ(setFiles(), (QStringList{QStringLiteral("0.jpg"), QStringLiteral("1.jpg"), QStringLiteral("2.jpg"),
                                       QStringLiteral("output.txt")}));
    EXPECT_EQ(listing(), QByteArray("[output]\r\nname=名称未設定\r\ncount=3\r\n0=現在の視点\r\n1=正面\r\n2=リビング\r\n"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("次の視点の画像を作成できませんでした。\n庭\n\n作成した画像は「")
                                          + images.folder() + QStringLiteral("」にあります。"));
    // With a view missing, the last status message must not claim success.
    EXPECT_FALSE(program.statusMessages.last().startsWith(QStringLiteral("ホームページ用画像を作成しました")));
}

TEST_F(HomePageImagesTest, WithoutThePerspectivePaneNothingIsWritten)
{
    // Index 3 is the perspective pane.
    panes.drawable[3] = false;
    images.Mai_MakeHomePageImages();
    // The data folder is new for each test, so the set's folder could exist only if the command
    // had made it before refusing.
    EXPECT_FALSE(QFileInfo::exists(images.folder()));
    EXPECT_TRUE(drawn.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("パース図が表示されていないのでホームページ用画像を作成できません。"));
}

} // namespace
} // namespace output_test
