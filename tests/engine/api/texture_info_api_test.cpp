// The texture record through the flat calls: its defaults, a round trip of
// every value, lengths in the display unit for tile sizes (not for repeat
// counts), refusals that leave the record as it was, and the current colour.

#include "api_fixture.h"
#include "non_finite.h"

#include "scene/texture_info.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>

namespace {

// The record as the flat calls pass it. The -9 in every field marks what a get call has not
// written: a result equal to Info{} means it touched nothing.
struct Info {
    int mode = -9, direction = -9;
    float width = -9, height = -9;
    int flags = -9, reverse = -9;
    float rotation = -9;
    // Compares all seven fields exactly, floats included.
    friend bool operator==(const Info &, const Info &) = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Info.
// Failure messages and the trace in the round trip use it.
void PrintTo(const Info &i, std::ostream *os)
{
    *os << "{" << i.mode << ", " << i.direction << ", " << i.width << ", " << i.height << ", " << i.flags << ", "
        << i.reverse << ", " << i.rotation << "}";
}

// Returns the record even when the call fails, so a test can check the status and the untouched
// fields together.
Info getInfo(int texture, int *status = nullptr)
{
    Info i;
    const int r = Qvi_GetTextureInfo(texture, i.mode, i.direction, i.width, i.height, i.flags, i.reverse, i.rotation);
    if (status)
        *status = r;
    return i;
}
int setInfo(int texture, const Info &i)
{
    return Qvi_SetTextureInfo(texture, i.mode, i.direction, i.width, i.height, i.flags, i.reverse, i.rotation);
}

// Gives each test one freshly created texture, backed by a real image file.
class TextureInfoApiTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the rest of this function already calls the
        // engine.
        EngineTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The name is deliberately outside ASCII, so creation has to cope with such a path before
        // any test body runs.
        const QString path = dir.filePath(QStringLiteral("板目.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        ASSERT_TRUE(image.save(path, "PNG"));
        texture = Qvi_CreateTexture(path);
        ASSERT_GE(texture, 0);
    }
    QTemporaryDir dir;
    int texture = -1;
};

TEST_F(TextureInfoApiTest, ANewTextureIsPlanarAlongZOnceEachWayAndShaded)
{
    int status = -1;
    // In order: mode, direction, width, height, flags, reverse and rotation.
    EXPECT_EQ(getInfo(texture, &status), (Info{0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(status, 0);
}

TEST_F(TextureInfoApiTest, EveryValueComesBackAsSet)
{
    const Info cases[] = {
        {3, 2, 4, 2.5f, 0, 3, 270},       // box, repeat counts, unshaded, mirrored both ways
        {5, 1, 300, 450, 7, 1, 90},        // cylinder with tiles of 300 x 450 mm, every flag
        {2, 0, 0.25f, 8, 2, 2, -37.5f},    // any rotation is kept as given
    };
    // All records go to the same texture, so each must fully replace the one before it.
    for (const Info &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        ASSERT_EQ(setInfo(texture, c), 0);
        EXPECT_EQ(getInfo(texture), c);
    }
}

struct UnitCase {
    const char *name;
    // As the rows below use it: 0 is millimetres, 1 centimetres and 2 metres.
    int unit;
    // Decides whether width and height are lengths: modes 4 and 7 are converted in the rows below,
    // modes 0 and 3 are not.
    int mode;
    float given;     ///< width passed in the display unit
    float storedMm;  ///< what the scene keeps
};
void PrintTo(const UnitCase &c, std::ostream *os) { *os << c.name; }

class TextureInfoUnits : public TextureInfoApiTest, public testing::WithParamInterface<UnitCase> {};

// With metres and mode 4, a width of 0.3 must be kept as 300 and the height of 0.6 as 600, then
// read back as 0.3 and 0.6. With mode 0, a width of 3 stays 3 throughout.
TEST_P(TextureInfoUnits, TileSizesCrossInTheDisplayUnitRepeatCountsDoNot)
{
    const UnitCase &c = GetParam();
    ASSERT_EQ(Qvi_SetUnit(c.unit), 0);
    ASSERT_EQ(setInfo(texture, Info{c.mode, 0, c.given, c.given * 2, 1, 0, 0}), 0);

    // Looks into the scene itself, because a set and a get call that both forgot to convert would
    // still agree with each other.
    const qv::TextureInfo &kept = qv::engine().scene().textures().get(texture)->info;
    EXPECT_FLOAT_EQ(kept.width, c.storedMm);
    EXPECT_FLOAT_EQ(kept.height, c.storedMm * 2);
    const Info back = getInfo(texture);
    EXPECT_FLOAT_EQ(back.width, c.given);
    EXPECT_FLOAT_EQ(back.height, c.given * 2);

    // The same record read in millimetres (a bank's sizes are millimetres).
    ASSERT_EQ(Qvi_SetUnit(0), 0);
    // For a repeat count this is the same number as before, since the unit must not matter to it.
    EXPECT_FLOAT_EQ(getInfo(texture).width, c.storedMm);
}

INSTANTIATE_TEST_SUITE_P(
    Units, TextureInfoUnits,
    testing::Values(UnitCase{"SizeInMillimetres", 0, 4, 300, 300}, UnitCase{"SizeInMetres", 2, 4, 0.3f, 300},
                    UnitCase{"BoxSizeInCentimetres", 1, 7, 45, 450},
                    UnitCase{"RepeatCountsInMetresStayCounts", 2, 0, 3, 3},
                    UnitCase{"RepeatCountsOfABoxStayCounts", 2, 3, 2, 2}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedCase {
    const char *name;
    Info info;
};
void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class TextureInfoRefusals : public TextureInfoApiTest, public testing::WithParamInterface<RefusedCase> {};

// The record stored first differs from a new texture's in every field, so a refusal that fell back
// to the defaults would show.
TEST_P(TextureInfoRefusals, LeaveTheRecordAsItWas)
{
    const Info before{6, 1, 300, 450, 3, 2, 90};
    ASSERT_EQ(setInfo(texture, before), 0);
    EXPECT_LT(setInfo(texture, GetParam().info), 0);
    EXPECT_EQ(getInfo(texture), before);
}

// Each row breaks a single field and keeps the others valid. Together with the round trip they
// mark the limits: flags of 7 pass and 8 fails, reverse 3 passes and 4 fails.
INSTANTIATE_TEST_SUITE_P(
    Values, TextureInfoRefusals,
    testing::Values(RefusedCase{"ModeBelowZero", {-1, 0, 1, 1, 1, 0, 0}},
                    RefusedCase{"ModeAboveSeven", {8, 0, 1, 1, 1, 0, 0}},
                    RefusedCase{"DirectionThree", {0, 3, 1, 1, 1, 0, 0}},
                    RefusedCase{"DirectionNegative", {0, -1, 1, 1, 1, 0, 0}},
                    RefusedCase{"UnknownFlag", {0, 0, 1, 1, 8, 0, 0}},
                    RefusedCase{"NegativeFlags", {0, 0, 1, 1, -1, 0, 0}},
                    RefusedCase{"ReverseFour", {0, 0, 1, 1, 1, 4, 0}},
                    RefusedCase{"ZeroWidth", {0, 0, 0, 1, 1, 0, 0}},
                    RefusedCase{"NegativeHeight", {4, 0, 1, -5, 1, 0, 0}},
                    RefusedCase{"WidthNotANumber", {0, 0, kNaN, 1, 1, 0, 0}},
                    RefusedCase{"InfiniteHeight", {4, 0, 1, kInf, 1, 0, 0}},
                    RefusedCase{"RotationNotANumber", {0, 0, 1, 1, 1, 0, kNaN}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextureInfoApiTest, BadTexturesFailAndTouchNothing)
{
    // Deleting first turns a once valid index into a stale one, which must fail like those that
    // never existed.
    ASSERT_EQ(Qvi_DeleteTexture(texture), 0);
    for (int bad : {texture, -1, -2, 9999}) {
        SCOPED_TRACE(bad);
        // Starts as success, so the check below passes only if the call really reported a failure.
        int status = 0;
        const Info untouched = getInfo(bad, &status);
        EXPECT_LT(status, 0);
        EXPECT_EQ(untouched, Info{}) << "the out values are left alone";
        EXPECT_LT(setInfo(bad, Info{0, 0, 1, 1, 1, 0, 0}), 0);
    }
}

TEST_F(TextureInfoApiTest, AnotherImageKeepsTheRecord)
{
    // Differs from the defaults in every field, so a record reset by the image change could not
    // pass.
    const Info set{1, 2, 3, 4, 0, 1, 180};
    ASSERT_EQ(setInfo(texture, set), 0);
    const QString other = dir.filePath(QStringLiteral("石.png"));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(other, "PNG"));
    ASSERT_EQ(Qvi_ChangeTextureImage(texture, other), 0);
    EXPECT_EQ(getInfo(texture), set);
}

// ---------------------------------------------------------------- current colour

TEST_F(EngineTest, TheCurrentColourIsOneThatExistsOrNone)
{
    EXPECT_EQ(Qvi_GetCurrentColor(), -1) << "none after a reset";
    const int a = Qvi_CreateColor();
    const int b = Qvi_CreateColor();
    ASSERT_EQ(Qvi_SetCurrentColor(b), 0);
    EXPECT_EQ(Qvi_GetCurrentColor(), b);

    // The value b + 1 lies just past the last colour created, and -2 just below the -1 that is
    // accepted as none.
    for (int bad : {-2, b + 1, 100000}) {
        SCOPED_TRACE(bad);
        EXPECT_LT(Qvi_SetCurrentColor(bad), 0);
        EXPECT_EQ(Qvi_GetCurrentColor(), b) << "a refused index leaves it";
    }

    ASSERT_EQ(Qvi_SetCurrentColor(a), 0);
    ASSERT_EQ(Qvi_DelColor(a), 0);
    EXPECT_EQ(Qvi_GetCurrentColor(), -1) << "a deleted colour is current no more";
    // Fatal, because the next check only says something if the new colour really sits at the
    // deleted one's index.
    ASSERT_EQ(Qvi_CreateColor(), a) << "its index is handed out again";
    EXPECT_EQ(Qvi_GetCurrentColor(), -1) << "and the new colour does not inherit the mark";

    // Makes a colour current again, so that the -1 set next has something to clear.
    ASSERT_EQ(Qvi_SetCurrentColor(b), 0);
    ASSERT_EQ(Qvi_SetCurrentColor(-1), 0);
    EXPECT_EQ(Qvi_GetCurrentColor(), -1);
}

} // namespace
