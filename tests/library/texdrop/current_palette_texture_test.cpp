// The current palette texture: what a bank, a plain picture and an empty
// path leave in it, and a path already current not being read again. The
// texture record read and written with its sides turned with the rotation.
#include "library/current_palette_texture.h"

#include "texdrop_files.h"

#include "qvi.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sora::CurrentPaletteTexture;
using namespace texdrop_test;

// Exercises the record of the current texture, and two functions that read and write a texture's
// sides according to its rotation. The first group of tests passes paths to one
// CurrentPaletteTexture in turn, because what a call leaves behind depends on the path before it.
// The second group creates a real texture through the Qvi library for each case, writes it with
// the rotating function and reads it back both plainly and with its counterpart. Files are written
// into a temporary folder that belongs to each test.
class CurrentTexture : public testing::Test {
protected:
    QString file(const char *name) const { return folder.filePath(QLatin1String(name)); }
    QTemporaryDir folder;
    CurrentPaletteTexture texture;
};

TEST_F(CurrentTexture, ABankFillsTheRecordAndAPictureKeepsIt)
{
    // The last three numbers are the target object, the method and the direction, as the checks
    // below read them back.
    const QString bank = writeBank(file("tile.MTB"), qv::TextureBankInfo::FixedMethod, 1, 4, 2);
    EXPECT_TRUE(texture.ReadBankTexture(bank));
    EXPECT_TRUE(texture.Loaded);
    EXPECT_TRUE(texture.IsBank);
    EXPECT_EQ(texture.Ext, QStringLiteral("mtb")) << "the extension is taken in lower case";
    EXPECT_EQ(texture.Info.fixedFlags, qv::TextureBankInfo::FixedMethod);
    EXPECT_EQ(texture.Info.objectIndex, 1);
    EXPECT_EQ(texture.Info.methodIndex, 4);
    EXPECT_EQ(texture.Info.directionIndex, 2);
    EXPECT_EQ(texture.Info.width, 300);

    // A plain picture clears the bank flag and the text but leaves the numbers, so methodIndex
    // still holds the 4 from the bank. IsBank has to be checked before the numbers are taken as
    // belonging to the current texture.
    EXPECT_TRUE(texture.ReadBankTexture(writePicture(file("wood.bmp"))));
    EXPECT_TRUE(texture.Loaded);
    EXPECT_FALSE(texture.IsBank);
    EXPECT_EQ(texture.Ext, QStringLiteral("bmp"));
    EXPECT_EQ(texture.Info.methodIndex, 4) << "the last bank's numbers stay";
    EXPECT_TRUE(texture.Info.text.isEmpty());
}

TEST_F(CurrentTexture, TheCurrentPathIsNotReadAgain)
{
    const QString bank = writeBank(file("tile.mtb"), 0, 1, 1, 1);
    ASSERT_TRUE(texture.ReadBankTexture(bank));
    // Overwrites the file under the same path. Only the path is compared, so the record goes on
    // showing object 1 although the file now says 3.
    writeBank(bank, 0, 3, 3, 0);
    EXPECT_TRUE(texture.ReadBankTexture(bank));
    EXPECT_EQ(texture.Info.objectIndex, 1) << "the changed file is not opened again";

    // The empty path replaces the remembered one, which makes the next call with the bank's path
    // open the file again.
    ASSERT_FALSE(texture.ReadBankTexture(QString()));
    EXPECT_TRUE(texture.ReadBankTexture(bank));
    EXPECT_EQ(texture.Info.objectIndex, 3) << "after another path it is";
}

TEST_F(CurrentTexture, AnEmptyPathLeavesNoTextureCurrent)
{
    ASSERT_TRUE(texture.ReadBankTexture(writeBank(file("tile.mtb"), 0, 1, 1, 1)));
    EXPECT_FALSE(texture.ReadBankTexture(QString()));
    EXPECT_FALSE(texture.Loaded);
    EXPECT_FALSE(texture.IsBank);
    EXPECT_TRUE(texture.Ext.isEmpty());
    EXPECT_FALSE(texture.ReadBankTexture(QString())) << "also when nothing was current";
}

// Loaded says that a path is current, not that its file could be read. The extension comes from
// the path alone, and IsBank stays false because no bank was read.
TEST_F(CurrentTexture, AMissingFileIsCurrentButNoBank)
{
    EXPECT_TRUE(texture.ReadBankTexture(file("gone.mtb")));
    EXPECT_TRUE(texture.Loaded);
    EXPECT_EQ(texture.Ext, QStringLiteral("mtb"));
    EXPECT_FALSE(texture.IsBank);
}

// ---------------------------------------------------------------- the rotation wrappers

struct TurnCase {
    const char *name;
    float rotation;
    // Whether width and height are expected to change places in the stored record.
    bool swapped;
};
void PrintTo(const TurnCase &c, std::ostream *os) { *os << c.name; }

class RotatedTextureInfo : public testing::TestWithParam<TurnCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The texture must exist in the library before its record can be written. A negative
        // handle means it was not created, and the assertion then keeps the test body from
        // running.
        texture = Qvi_CreateTexture(writePicture(folder.filePath(QStringLiteral("wood.bmp"))));
        ASSERT_GE(texture, 0);
    }
    void TearDown() override { Qvi_DeleteTexture(texture); }
    QTemporaryDir folder;
    int texture = -1;
};

TEST_P(RotatedTextureInfo, SidesAreExchangedOnlyAtExactlyAQuarterOrThreeQuarterTurn)
{
    const TurnCase &c = GetParam();
    // The sides as the plain library read must show them. At 90 degrees a 300 by 450 texture is
    // stored as 450 by 300; at 180 it stays 300 by 450.
    const float across = c.swapped ? 450 : 300, down = c.swapped ? 300 : 450;

    ASSERT_EQ(sora::SetTextureInfoRotated(texture, 7, 1, 300, 450, 3, 2, c.rotation), 0);
    // The starting values differ from the ones expected, so an output that the read left untouched
    // would be noticed.
    int mode = -1, direction = -1, flags = -1, reverse = -1;
    float width = 0, height = 0, rotation = 0;
    ASSERT_EQ(Qvi_GetTextureInfo(texture, mode, direction, width, height, flags, reverse, rotation), 0);
    EXPECT_EQ(width, across);
    EXPECT_EQ(height, down);
    EXPECT_EQ(rotation, c.rotation);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(flags, 3);
    EXPECT_EQ(reverse, 2);

    ASSERT_EQ(sora::GetTextureInfoRotated(texture, mode, direction, width, height, flags, reverse, rotation), 0);
    EXPECT_EQ(width, 300) << "a read and a write cancel out";
    EXPECT_EQ(height, 450);
}

// Only exactly 90 and 270 exchange the sides. A turn of -90 is not brought into the range 0 to 360
// first, and 89.9 is not rounded.
INSTANTIATE_TEST_SUITE_P(Turns, RotatedTextureInfo,
                         testing::Values(TurnCase{"None", 0, false}, TurnCase{"Quarter", 90, true},
                                         TurnCase{"Half", 180, false}, TurnCase{"ThreeQuarters", 270, true},
                                         TurnCase{"NegativeQuarter", -90, false},
                                         TurnCase{"NearlyAQuarter", 89.9f, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RotatedTextureInfoOfNoTexture, FailsAndLeavesTheValues)
{
    int mode = 5, direction = 1, flags = 1, reverse = 0;
    // The rotation is preset to a quarter turn on purpose: if the function exchanged the sides
    // even after a failed read, 2 and 3 would come back as 3 and 2.
    float width = 2, height = 3, rotation = 90;
    EXPECT_LT(sora::GetTextureInfoRotated(4711, mode, direction, width, height, flags, reverse, rotation), 0);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    EXPECT_LT(sora::SetTextureInfoRotated(4711, 0, 0, 1, 1, 1, 0, 90), 0);
}

} // namespace
