// The background command's answers as they reach the engine, the splitter and
// the perspective pane: a picture fitted only in the four-pane layout, a
// picture asked for without a file or with an unreadable one keeping the
// plain colour, and the colour reaching both the engine and the pane.

#include "recording_program_requests.h"
#include "materials/background_image.h"

#include "qvi.h"
#include "engine.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// What the hooks were told. An empty optional means the hook was not called, which a plain value
// could not express.
struct Recorded {
    std::optional<QSize> fitted;
    std::optional<int> paneColour;
};

// The -1 values are ones the tests never expect, so a getter that wrote nothing would be noticed.
struct EngineBackground {
    int useImage = -1, fitMode = -1;
    QString name;
    int colour = -1;
    int width = 0, height = 0;
};

EngineBackground engineBackground()
{
    EngineBackground b;
    Qvi_GetBackInfo(b.useImage, b.fitMode, b.name);
    Qvi_GetBackColor(3, b.colour);
    Qvi_GetBackImageSize(b.width, b.height);
    return b;
}

class BackgroundImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by the whole program, so a picture set by one test would otherwise
        // still be there in the next.
        qv::engine().reset();
        ASSERT_TRUE(dir.isValid());
        // A name outside ASCII also checks that the path survives the way into the engine and
        // back.
        sky = dir.filePath(QStringLiteral("青空.png"));
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(qRgb(90, 160, 240));
        ASSERT_TRUE(picture.save(sky));
        // The hook reads `layout` when it is called, so a test may change it after SetUp as long
        // as it does so before apply().
        hooks.paneLayout = [this] { return layout; };
        hooks.fitPerspectivePane = [this](QSize s) { seen.fitted = s; };
        hooks.setPerspectiveBackColour = [this](int c) { seen.paneColour = c; };
    }
    // Sends one request through the hooks and the recorder; the tests then compare the returned
    // outcome with what the engine and the hooks received.
    sora::BackgroundOutcome apply(bool useImage, const QString &name, bool fit, int colour = 0x00336699)
    {
        return sora::Bak_ApplyBackground(sora::BackgroundRequest{useImage, colour, name, fit}, hooks, program);
    }

    QTemporaryDir dir;
    QString sky;
    int layout = 4;
    sora::BackgroundHooks hooks;
    sora::test::RecordingProgramRequests program;
    Recorded seen;
};

struct FitCase {
    const char *name;
    int layout;
    bool fit;
    int mode;      // what the engine is given
    bool fitted;   // the splitter moved
};
// The names contain spaces and cannot be used as test names, so the rows are numbered and this
// text identifies them in the output.
void PrintTo(const FitCase &c, std::ostream *os) { *os << c.name; }

class BackgroundFitTest : public BackgroundImageTest, public testing::WithParamInterface<FitCase> {};

TEST_P(BackgroundFitTest, APictureIsFittedOnlyWhenAskedInTheFourPaneLayout)
{
    const FitCase &c = GetParam();
    layout = c.layout;
    const sora::BackgroundOutcome out = apply(true, sky, c.fit);
    const EngineBackground b = engineBackground();
    EXPECT_EQ(out.kind, 1);
    EXPECT_EQ(b.useImage, 1);
    EXPECT_EQ(b.name, sky);
    EXPECT_EQ(b.fitMode, c.mode);
    EXPECT_EQ(out.mode, c.mode);
    EXPECT_EQ(seen.fitted.has_value(), c.fitted);
    if (c.fitted) {
        EXPECT_EQ(*seen.fitted, QSize(320, 200)) << "the pane takes the picture's own size";
    }
}

// Fitting takes both the request and layout 4. The last two rows ask for it in layouts 3 and 5 and
// get mode 0, with the splitter left alone.
INSTANTIATE_TEST_SUITE_P(Layouts, BackgroundFitTest,
                         testing::Values(FitCase{"four panes, fit", 4, true, 2, true},
                                         FitCase{"four panes, no fit", 4, false, 0, false},
                                         FitCase{"one pane, fit", 3, true, 0, false},
                                         FitCase{"two panes, fit", 5, true, 0, false}));

// Fitting is requested although no picture is, so the missing call to the splitter shows that the
// request alone is not enough.
TEST_F(BackgroundImageTest, APlainColourReachesTheEngineAndThePaneWithoutAPicture)
{
    const sora::BackgroundOutcome out = apply(false, QString(), true, 0x00102030);
    const EngineBackground b = engineBackground();
    EXPECT_EQ(out.kind, 0);
    EXPECT_EQ(b.useImage, 0);
    EXPECT_EQ(b.fitMode, 0);
    EXPECT_EQ(b.name, QStringLiteral("NONAME.BMP"));
    EXPECT_EQ(b.width, 0) << "no picture was loaded";
    EXPECT_EQ(b.colour, 0x00102030);
    EXPECT_EQ(seen.paneColour, 0x00102030);
    EXPECT_FALSE(seen.fitted.has_value());
}

TEST_F(BackgroundImageTest, APictureAskedForWithoutAFileKeepsThePlainColour)
{
    // A real picture is set first. Otherwise the engine could pass the checks below merely because
    // it had never held one.
    ASSERT_EQ(apply(true, sky, false).kind, 1);
    const sora::BackgroundOutcome out = apply(true, QString(), true, 0x00445566);
    const EngineBackground b = engineBackground();
    EXPECT_EQ(out.kind, 0);
    // The kind is 0 for a plain colour that was asked for as well; this flag is what tells the two
    // apart.
    EXPECT_TRUE(out.imageRefused);
    EXPECT_EQ(b.useImage, 0) << "the engine is not handed a picture name that names nothing";
    EXPECT_NE(b.name, sky);
    EXPECT_EQ(b.colour, 0x00445566);
    EXPECT_FALSE(seen.fitted.has_value());
}

TEST_F(BackgroundImageTest, AnUnreadablePictureKeepsThePlainColourAndSaysSo)
{
    const QString missing = dir.filePath(QStringLiteral("ない.png"));
    const sora::BackgroundOutcome out = apply(true, missing, true);
    EXPECT_EQ(out.kind, 0);
    EXPECT_TRUE(out.imageRefused);
    EXPECT_EQ(engineBackground().useImage, 0);
    // Comparing the whole list also fails if the message is posted twice.
    EXPECT_EQ(program.statusMessages, QStringList{sora::BackgroundImageUnreadableText()});
    EXPECT_FALSE(seen.fitted.has_value());
}

} // namespace
