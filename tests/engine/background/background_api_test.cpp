// The background picture calls against the real engine: which pictures load,
// what a refused call leaves alone, and the settings record.

#include "api_fixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Sets the background picture, its settings and the pane colours through the Qvi_ calls and reads
// them back. readBack joins two getters into one BackRecord, whose odd starting values show up if
// a getter leaves a field unwritten. Loading a picture and storing the settings are separate
// calls: the first needs a readable file and also records the name, the second takes a name
// without opening anything. The fixture writes its pictures to a temporary folder of its own for
// each test.
struct BackRecord {
    int useImage = -7, fitMode = -7;
    QString name = QStringLiteral("unread");
    int width = -7, height = -7, sizeResult = -7;
};

BackRecord readBack()
{
    BackRecord r;
    EXPECT_EQ(Qvi_GetBackInfo(r.useImage, r.fitMode, r.name), 0);
    // The result is kept rather than checked, because -1 is the right answer while no picture is
    // loaded and some tests expect it.
    r.sizeResult = Qvi_GetBackImageSize(r.width, r.height);
    return r;
}

class BackgroundApiTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The picture goes into a subfolder with non-ASCII names, so its bare name can be found
        // only through a search list and the path handling has to cope with such names.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("空/写真")));
        sky = dir.filePath(QStringLiteral("空/写真/青空.png"));
        QImage picture(64, 40, QImage::Format_RGB32);
        picture.fill(qRgb(40, 120, 230));
        ASSERT_TRUE(picture.save(sky));
        // Differs from the first picture in both width and height, so a size left over from that
        // one cannot pass.
        QImage other(10, 20, QImage::Format_RGB32);
        other.fill(Qt::white);
        ASSERT_TRUE(other.save(dir.filePath(QStringLiteral("雲.bmp"))));
        QFile broken(dir.filePath(QStringLiteral("壊れた.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The signature is right but no image follows, so the file exists and looks like a PNG yet
        // cannot be decoded. It is closed when `broken` goes out of scope, which puts the bytes on
        // disk before the test body runs.
        broken.write("\x89PNG\r\n\x1a\n but nothing after the signature");
    }
    QTemporaryDir dir;
    QString sky;
};

TEST_F(BackgroundApiTest, ANewSceneShowsThePlainColourAndHasNoPicture)
{
    const BackRecord r = readBack();
    EXPECT_EQ(r.useImage, 0);
    EXPECT_EQ(r.fitMode, 0);
    EXPECT_TRUE(r.name.isEmpty());
    EXPECT_EQ(r.sizeResult, -1);
    // The failing size call still writes zeros: the record started at -7.
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
}

struct FoundCase {
    const char *name;
    int list;         ///< search list given the picture's folder; -1 none
    bool absolute;    ///< the picture named by its full path
};
// Found by the test framework through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const FoundCase &c, std::ostream *os) { *os << c.name; }

class BackImageFoundTest : public BackgroundApiTest, public testing::WithParamInterface<FoundCase> {};

TEST_P(BackImageFoundTest, APictureFoundIsLoadedAndItsSizeAnswered)
{
    const FoundCase &c = GetParam();
    // The full path case sets no list, so it shows that a complete path needs none.
    if (c.list >= 0) {
        ASSERT_EQ(Qvi_SetSearchPath(c.list, 0, dir.filePath(QStringLiteral("空/写真"))), 0);
    }
    const QString name = c.absolute ? sky : QStringLiteral("青空.png");
    ASSERT_EQ(Qvi_SetBackImage(name), 0);
    const BackRecord r = readBack();
    EXPECT_EQ(r.sizeResult, 0);
    EXPECT_EQ(r.width, 64);
    EXPECT_EQ(r.height, 40);
    // The name is kept as given: a bare name stays bare and does not become the path where the
    // file was found.
    EXPECT_EQ(r.name, name);
}

// The last argument names each case from its label, so labels must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, BackImageFoundTest,
                         testing::Values(FoundCase{"full_path", -1, true},
                                         FoundCase{"name_in_load_folders", 0, false},
                                         FoundCase{"name_in_user_folders", 1, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackgroundApiTest, ThePictureLoadedLastGivesTheSize)
{
    ASSERT_EQ(Qvi_SetBackImage(sky), 0);
    ASSERT_EQ(Qvi_SetBackImage(dir.filePath(QStringLiteral("雲.bmp"))), 0);
    const BackRecord r = readBack();
    EXPECT_EQ(r.width, 10);
    EXPECT_EQ(r.height, 20);
}

TEST_F(BackgroundApiTest, AMissingOrUnreadablePictureFailsAndChangesNothing)
{
    // Settings other than the defaults, so a refused call that reset them would be noticed.
    ASSERT_EQ(Qvi_SetBackInfo(1, 2, sky), 0);
    ASSERT_EQ(Qvi_SetBackImage(sky), 0);
    const BackRecord before = readBack();
    // An equal revision afterwards means a refused call does not even count as a change to the
    // scene.
    const std::uint64_t revision = qv::engine().scene().revision();
    // In order: missing by full path, missing by bare name, present but undecodable, a folder, and
    // an empty name.
    for (const QString &name : {dir.filePath(QStringLiteral("どこにもない.png")), QStringLiteral("どこにもない.png"),
                                dir.filePath(QStringLiteral("壊れた.png")), dir.path(), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Qvi_SetBackImage(name), -1);
        const BackRecord after = readBack();
        EXPECT_EQ(after.useImage, before.useImage);
        EXPECT_EQ(after.fitMode, before.fitMode);
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        EXPECT_EQ(qv::engine().scene().revision(), revision);
    }
}

struct InfoCase {
    const char *name;
    int kind, mode;
    int result, useImage, fitMode; ///< as read back; refused calls keep the 1, 2 set first
};
void PrintTo(const InfoCase &c, std::ostream *os) { *os << c.name; }

class BackInfoTest : public BackgroundApiTest, public testing::WithParamInterface<InfoCase> {};

TEST_P(BackInfoTest, SettingsAreKeptOrRefusedWhole)
{
    const InfoCase &c = GetParam();
    // The fixture writes neither this file nor NONAME.BMP, so the call has to accept a name
    // without loading it. A refused call must leave all three of these values, the name included.
    ASSERT_EQ(Qvi_SetBackInfo(1, 2, QStringLiteral("前.bmp")), 0);
    EXPECT_EQ(Qvi_SetBackInfo(c.kind, c.mode, QStringLiteral("NONAME.BMP")), c.result);
    const BackRecord r = readBack();
    EXPECT_EQ(r.useImage, c.useImage);
    EXPECT_EQ(r.fitMode, c.fitMode);
    EXPECT_EQ(r.name, c.result == 0 ? QStringLiteral("NONAME.BMP") : QStringLiteral("前.bmp"));
}

// Kind 7 reads back as 1, so the kind is stored as a yes or no. Mode 1 is refused even with kind
// 0, so the mode is checked when no picture is shown as well.
INSTANTIATE_TEST_SUITE_P(Values, BackInfoTest,
                         testing::Values(InfoCase{"plain_colour", 0, 0, 0, 0, 0},
                                         InfoCase{"picture_at_own_size", 1, 0, 0, 1, 0},
                                         InfoCase{"picture_filling_the_pane", 1, 2, 0, 1, 2},
                                         InfoCase{"any_other_kind_is_a_picture", 7, 2, 0, 1, 2},
                                         InfoCase{"mode_1_refused", 0, 1, -1, 1, 2},
                                         InfoCase{"mode_3_refused", 0, 3, -1, 1, 2},
                                         InfoCase{"negative_mode_refused", 1, -2, -1, 1, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackgroundApiTest, ANewDocumentForgetsThePicture)
{
    ASSERT_EQ(Qvi_SetBackImage(sky), 0);
    ASSERT_EQ(Qvi_SetBackInfo(1, 2, sky), 0);
    ASSERT_EQ(Qvi_Initialize(), 0);
    const BackRecord r = readBack();
    EXPECT_EQ(r.useImage, 0);
    EXPECT_TRUE(r.name.isEmpty());
    // The loaded picture goes along with the settings, so the size call fails as it does in a new
    // scene.
    EXPECT_EQ(r.sizeResult, -1);
}

TEST_F(BackgroundApiTest, ASavedDocumentBringsTheSettingsBack)
{
    ASSERT_EQ(Qvi_SetBackImage(sky), 0);
    ASSERT_EQ(Qvi_SetBackInfo(1, 2, sky), 0);
    ASSERT_EQ(Qvi_SetBackColor(3, 0x336699), 0);
    // A fatal assertion inside a helper only returns from that helper; this wrapper stops the test
    // too, so nothing is read from a document that failed to reopen.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen(dir.filePath(QStringLiteral("家.qrm"))));
    const BackRecord r = readBack();
    EXPECT_EQ(r.useImage, 1);
    EXPECT_EQ(r.fitMode, 2);
    EXPECT_EQ(r.name, sky);
    int colour = 0;
    ASSERT_EQ(Qvi_GetBackColor(3, colour), 0);
    EXPECT_EQ(colour, 0x336699);
}

// The orthographic panes' colours: each setter's value read back by its
// getter with the top byte dropped; the perspective background stays apart.
struct PaneColourCase {
    const char *name;
    int (*set)(int);
    int (*get)(int &);
};

// Fixes the pane number at 4, so the two-argument background calls fit the one-argument pointers
// in the case table.
int setOrthoBack(int c) { return Qvi_SetBackColor(4, c); }
int getOrthoBack(int &c) { return Qvi_GetBackColor(4, c); }

class PaneColourApiTest : public EngineTest, public ::testing::WithParamInterface<PaneColourCase> {};

TEST_P(PaneColourApiTest, SetColourReadsBackWithoutTheTopByte)
{
    const PaneColourCase &c = GetParam();
    // Only the low 24 bits come back: 0xFFFFFF80 reads as 0xFFFF80, and 0xFF000000 as 0. The casts
    // are needed because those literals do not fit a signed int.
    const struct {
        int given, read;
    } rows[] = {{int(0xFFFFFFFF), 0xFFFFFF}, {int(0xFFFFFF80), 0xFFFF80}, {int(0xFF000000), 0},
                {0x00123456, 0x123456}, {int(0x80FFFFC0), 0xFFFFC0}};
    int perspective = 0;
    // Pane 3 is the perspective view. It gets a known colour before the loop and is read after it,
    // so a setter that spilled over into it would be caught.
    ASSERT_EQ(Qvi_SetBackColor(3, 0x336699), 0);
    for (const auto &row : rows) {
        ASSERT_EQ(c.set(row.given), 0);
        int colour = -7;
        ASSERT_EQ(c.get(colour), 0);
        EXPECT_EQ(colour, row.read) << std::hex << row.given;
    }
    ASSERT_EQ(Qvi_GetBackColor(3, perspective), 0);
    EXPECT_EQ(perspective, 0x336699);
}

INSTANTIATE_TEST_SUITE_P(Colours, PaneColourApiTest,
                         ::testing::Values(PaneColourCase{"background", setOrthoBack, getOrthoBack},
                                           PaneColourCase{"axis", Qvi_SetAxisColor, Qvi_GetAxisColor},
                                           PaneColourCase{"grid", Qvi_SetGridColor, Qvi_GetGridColor},
                                           PaneColourCase{"fore", Qvi_SetOrthoForeColor, Qvi_GetOrthoForeColor}),
                         [](const ::testing::TestParamInfo<PaneColourCase> &i) { return std::string(i.param.name); });

TEST_F(EngineTest, EachOrthographicPaneReadsTheSharedBackground)
{
    int before = 0;
    ASSERT_EQ(Qvi_GetBackColor(4, before), 0);
    EXPECT_EQ(before, 0xF0F0F0); // the grey the panes have always been drawn on
    ASSERT_EQ(Qvi_SetBackColor(4, 0x102030), 0);
    // Panes 0 to 2 have no separate value here: each returns what was set through 4. Number 5 is
    // past the last pane and is refused for reading and for writing.
    for (int pane = 0; pane < 3; ++pane) {
        int colour = 0;
        ASSERT_EQ(Qvi_GetBackColor(pane, colour), 0);
        EXPECT_EQ(colour, 0x102030) << pane;
    }
    int colour = 0;
    EXPECT_EQ(Qvi_GetBackColor(5, colour), -1);
    EXPECT_EQ(Qvi_SetBackColor(5, 0), -1);
}

} // namespace
