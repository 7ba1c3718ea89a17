// The current palette texture: what a bank, a plain picture and an empty
// path leave in it, and a path already current not being read again.
#include "library/current_palette_texture.h"

#include "texdrop_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sora::CurrentPaletteTexture;
using namespace texdrop_test;

class CurrentTexture : public testing::Test {
protected:
    QString file(const char *name) const { return folder.filePath(QLatin1String(name)); }
    QTemporaryDir folder;
    CurrentPaletteTexture texture;
};

TEST_F(CurrentTexture, ABankFillsTheRecordAndAPictureKeepsIt)
{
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
    writeBank(bank, 0, 3, 3, 0);
    EXPECT_TRUE(texture.ReadBankTexture(bank));
    EXPECT_EQ(texture.Info.objectIndex, 1) << "the changed file is not opened again";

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

TEST_F(CurrentTexture, AMissingFileIsCurrentButNoBank)
{
    EXPECT_TRUE(texture.ReadBankTexture(file("gone.mtb")));
    EXPECT_TRUE(texture.Loaded);
    EXPECT_EQ(texture.Ext, QStringLiteral("mtb"));
    EXPECT_FALSE(texture.IsBank);
}

} // namespace
