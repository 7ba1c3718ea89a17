// The library table reader: what a sound table gives, and the exact refusal
// of each kind of faulty row.

#include "librarygen/library_table.h"

#include <array>
#include <gtest/gtest.h>

#include <ostream>

using namespace sora::librarygen;

namespace {

QByteArray rows(const char *text)
{
    return QByteArray(text);
}

TEST(LibraryTable, SoundTableGivesItsRowsInOrder)
{
    QString error;
    const auto table = readLibraryTable(rows("# a comment\n"
                                             "setting\tDirectories\tInstallDir\t.\n"
                                             "folder\tPARTS/\t-\tfresh\n"
                                             "folder\tPARTS/01_a/\tリビング\n"
                                             "part\tPARTS/01_a/chair.v3i\t椅子\t木製の椅子\t128\tmaker=M;price=100\n"
                                             "shape\tcuboid\t0 0 0\t450 500 800\t#8a5a35\n"
                                             "shape\tcylinder\t0 0 800\t50 50 10\t#000000\tdivisions=12\t0 90 0\n"
                                             "action\t3\t0 0 90\t-10 0 0\t1.5\n"
                                             "sample\tsample/room.qrm\t部屋\t部屋のサンプル\t96\n"
                                             "place\tPARTS/01_a/chair.v3i\t100 200 0\t90\n"
                                             "texture\tTEXTURE/a.bmp\t128\tbrick\t#9c4a32 #d9d0c0\n"
                                             "bank\tTEXTURE/b.mtb\t64\tslate\t#333333 #111111\t1 300 450\t金額=4800\n"
                                             "bank\tTEXTURE/c.mtb\t64\tbrick\t#333333 #111111\t1 900 600 2 3 1 2 5\n"
                                             "back\tback/sky.bmp\t512x256\tsky\r\n"
                                             "pack\tChanger/外装/01_a/a.bmp\t109x70\tgable\t#ffffff #c0503a #6b4a2f\n"),
                                        &error);
    ASSERT_TRUE(table) << error.toStdString();
    ASSERT_EQ(table->settings.size(), 1);
    EXPECT_EQ(table->settings[0].value, QStringLiteral("."));
    ASSERT_EQ(table->folders.size(), 2);
    EXPECT_EQ(table->folders[1].caption, QStringLiteral("リビング"));
    EXPECT_EQ(table->folders[0].caption, QString());
    EXPECT_EQ(table->ownedFolders, QStringList{QStringLiteral("PARTS/")});
    ASSERT_EQ(table->items.size(), 2);
    const ItemRow &chair = table->items[0];
    EXPECT_EQ(chair.attributes.value(QStringLiteral("price")), QStringLiteral("100"));
    ASSERT_EQ(chair.shapes.size(), 2);
    EXPECT_EQ(chair.shapes[1].params, QStringList{QStringLiteral("divisions 12")});
    EXPECT_EQ(chair.shapes[1].rotation[1], 90);
    EXPECT_EQ(chair.shapes[0].size[2], 800);
    ASSERT_TRUE(chair.action.has_value());
    EXPECT_EQ(chair.action->type, 3);
    EXPECT_EQ(chair.action->turn[2], 90);
    EXPECT_EQ(chair.action->slide[0], -10);
    EXPECT_EQ(chair.action->seconds, 1.5);
    const ItemRow &room = table->items[1];
    EXPECT_TRUE(room.sample);
    ASSERT_EQ(room.places.size(), 1);
    EXPECT_EQ(room.places[0].turn, 90);
    ASSERT_EQ(table->textures.size(), 3);
    EXPECT_TRUE(table->textures[1].bank);
    EXPECT_EQ(table->textures[1].method, 0) << "a bank without choices brings none";
    const TextureRow &brick = table->textures[2];
    EXPECT_EQ((std::array{brick.target, brick.method, brick.direction, brick.fixed, brick.flags}),
              (std::array{2, 3, 1, 2, 5}));
    EXPECT_EQ(table->textures[1].sizeMode, 1);
    EXPECT_EQ(table->textures[1].height, 450);
    ASSERT_EQ(table->backgrounds.size(), 1);
    EXPECT_EQ(table->backgrounds[0].size, QSize(512, 256));
    ASSERT_EQ(table->stylePacks.size(), 1);
    EXPECT_EQ(table->stylePacks[0].file, QStringLiteral("Changer/外装/01_a/a.bmp"));
    EXPECT_EQ(table->stylePacks[0].size, QSize(109, 70));
    EXPECT_EQ(table->stylePacks[0].recipe, QStringLiteral("gable"));
    EXPECT_EQ(table->stylePacks[0].trim, QColor(0xc0, 0x50, 0x3a));
    EXPECT_EQ(table->stylePacks[0].accent, QColor(0x6b, 0x4a, 0x2f));
}

struct BadRow {
    const char *name;
    const char *table;
    const char *error;
};

std::ostream &operator<<(std::ostream &out, const BadRow &row)
{
    return out << row.name;
}

class LibraryTableRefusal : public testing::TestWithParam<BadRow> {};

TEST_P(LibraryTableRefusal, NamesTheRowAndTheReason)
{
    QString error;
    EXPECT_FALSE(readLibraryTable(QByteArray(GetParam().table), &error));
    EXPECT_EQ(error.toStdString(), std::string(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryTableRefusal,
    testing::Values(
        BadRow{"UnknownKind", "\npicture\ta.bmp\n", "row 2: unknown kind \"picture\""},
        BadRow{"IntegerSettingOfText", "setting-int\tPLUGIN\tPluginNum\tone\n",
               "row 1: an integer setting needs a section, a name and a whole number"},
        BadRow{"ShapeWithoutPart", "shape\tcuboid\t0 0 0\t1 1 1\t#000000\n",
               "row 1: a shape row needs a part or sample row above it"},
        BadRow{"ActionOfASample", "sample\ts.qrm\t部屋\t部屋のサンプル\t96\naction\t3\t0 0 90\t0 0 0\t1\n",
               "row 2: an action row needs a part row above it"},
        BadRow{"ActionOfAnUnknownType",
               "part\tPARTS/a.v3i\t扉\t扉です\t128\nshape\tcuboid\t0 0 0\t1 1 1\t#000000\naction\t4\t0 0 90\t0 0 0\t1\n",
               "row 3: an action's type is 1, 2 or 3"},
        BadRow{"ActionWithoutTime",
               "part\tPARTS/a.v3i\t扉\t扉です\t128\nshape\tcuboid\t0 0 0\t1 1 1\t#000000\naction\t3\t0 0 90\t0 0 0\t0\n",
               "row 3: an action takes a time above 0 seconds"},
        BadRow{"SecondAction",
               "part\tPARTS/a.v3i\t扉\t扉です\t128\nshape\tcuboid\t0 0 0\t1 1 1\t#000000\naction\t3\t0 0 90\t0 0 0\t1\naction\t1\t0 0 0\t0 0 0\t1\n",
               "row 4: a part plays one action"},
        BadRow{"PartWithoutShape", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\nback\tback/a.bmp\t64x64\tsky\n",
               "row 2: \"PARTS/a.v3i\" has no shape"},
        BadRow{"LastPartWithoutShape", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\n",
               "row 2: \"PARTS/a.v3i\" has no shape"},
        BadRow{"PartOfAnotherKind", "part\tPARTS/a.dxf\t椅子\t木製の椅子\t128\n",
               "row 1: \"PARTS/a.dxf\" must end in .v3i or .qrm"},
        BadRow{"PathClimbingOut", "folder\tPARTS/../../etc/\t-\n",
               "row 1: \"PARTS/../../etc/\" is not a path inside the share folder"},
        BadRow{"AbsolutePath", "back\t/tmp/a.bmp\t64x64\tsky\n",
               "row 1: \"/tmp/a.bmp\" is not a path inside the share folder"},
        BadRow{"FreshSubFolder", "folder\tPARTS/01/\tリビング\tfresh\n",
               "row 1: only a top folder may be marked \"fresh\""},
        BadRow{"FileMadeTwice", "back\tback/a.bmp\t64x64\tsky\nback\tback/a.bmp\t64x64\tdusk\n",
               "row 2: \"back/a.bmp\" is made twice"},
        BadRow{"TooFewColumns", "part\tPARTS/a.v3i\t椅子\t木製の椅子\n", "row 1: part rows take 5 to 6 columns, 4 found"},
        BadRow{"MissingComment", "part\tPARTS/a.v3i\t椅子\t\t128\n", "row 1: a part needs a name and a comment"},
        BadRow{"PreviewTooLarge", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t2048\n",
               "row 1: the preview side must be a whole number from 16 to 512"},
        BadRow{"UnknownAttribute", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\tcolour=red\n",
               "row 1: \"colour=red\" is not one of the attributes maker name model price remark"},
        BadRow{"UnknownShapeType", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\nshape\ttorus\t0 0 0\t1 1 1\t#000000\n",
               "row 2: unknown shape type \"torus\""},
        BadRow{"TwoNumbersForASize", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\nshape\tcuboid\t0 0 0\t1 1\t#000000\n",
               "row 2: the place and the size take three numbers each"},
        BadRow{"ZeroSize", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\nshape\tcuboid\t0 0 0\t1 0 1\t#000000\n",
               "row 2: a size must be above 0"},
        BadRow{"BadColour", "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\nshape\tcuboid\t0 0 0\t1 1 1\tbrown\n",
               "row 2: \"brown\" is not a colour #rrggbb"},
        BadRow{"ParameterWithoutNumber",
               "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\nshape\tcylinder\t0 0 0\t1 1 1\t#000000\tdivisions=many\n",
               "row 2: \"divisions=many\" is not a parameter name=number"},
        BadRow{"PlaceInAPart",
               "part\tPARTS/a.v3i\t椅子\t木製の椅子\t128\nshape\tcuboid\t0 0 0\t1 1 1\t#000000\n"
               "place\tPARTS/a.v3i\t0 0 0\n",
               "row 3: parts are placed in samples only"},
        BadRow{"PlaceOfAnUnknownPart", "sample\tsample/a.qrm\t部屋\t部屋のサンプル\t96\nplace\tPARTS/b.v3i\t0 0 0\n",
               "row 2: no part row above makes \"PARTS/b.v3i\""},
        BadRow{"TextureNotPowerOfTwo", "texture\tTEXTURE/a.bmp\t200\tbrick\t#000000 #ffffff\n",
               "row 1: the side 200 is not a power of two"},
        BadRow{"UnknownRecipe", "texture\tTEXTURE/a.bmp\t128\tmarble\t#000000 #ffffff\n",
               "row 1: unknown texture recipe \"marble\""},
        BadRow{"OneColour", "texture\tTEXTURE/a.bmp\t128\tbrick\t#000000\n",
               "row 1: a texture takes two colours #rrggbb"},
        BadRow{"BankModeTwo", "bank\tTEXTURE/a.mtb\t128\tbrick\t#000000 #ffffff\t2 300 450\n",
               "row 1: a bank's layout is a mode 0 or 1 and a width and height above 0"},
        BadRow{"BankMethodFive", "bank\tTEXTURE/a.mtb\t128\tbrick\t#000000 #ffffff\t1 300 450 0 5 0 0 0\n",
               "row 1: a bank's target is 0..3, method 0..4, direction 0..2, fixed and flags 0..7"},
        BadRow{"BankFourNumbers", "bank\tTEXTURE/a.mtb\t128\tbrick\t#000000 #ffffff\t1 300 450 2\n",
               "row 1: a bank's layout is a mode 0 or 1 and a width and height above 0"},
        BadRow{"BankPriceNotWhole", "bank\tTEXTURE/a.mtb\t128\tbrick\t#000000 #ffffff\t1 300 450\t金額=4800円\n",
               "row 1: the price (金額) must be a whole number"},
        BadRow{"BankAsBmp", "bank\tTEXTURE/a.bmp\t128\tbrick\t#000000 #ffffff\t1 300 450\n",
               "row 1: \"TEXTURE/a.bmp\" must end in .mtb"},
        BadRow{"BackgroundSize", "back\tback/a.bmp\t512\tsky\n",
               "row 1: a background's size is WxH, 16 to 4096 pixels each"},
        BadRow{"StylePackRecipe", "pack\tChanger/a.bmp\t109x70\tcastle\t#000000 #ffffff #808080\n",
               "row 1: unknown style pack recipe \"castle\""},
        BadRow{"StylePackTwoColours", "pack\tChanger/a.bmp\t109x70\tflat\t#000000 #ffffff\n",
               "row 1: a style pack takes three colours #rrggbb"},
        BadRow{"StylePackSize", "pack\tChanger/a.bmp\t109\tflat\t#000000 #ffffff #808080\n",
               "row 1: a style pack's size is WxH, 16 to 4096 pixels each"},
        BadRow{"StylePackAsMtb", "pack\tChanger/a.mtb\t109x70\tflat\t#000000 #ffffff #808080\n",
               "row 1: \"Changer/a.mtb\" must end in .bmp"},
        BadRow{"LightOfUnknownType", "light\twizard/a.mlt\t光源\tneon\t#ffffff\t50\t45 0\n",
               "row 1: a light needs a name, a type (parallel point spot) and a colour #rrggbb"},
        BadRow{"PointLightWithoutPlace", "light\twizard/a.mlt\t電球\tpoint\t#ffffff\t50\t0 0\n",
               "row 1: a point or spot light needs its place"},
        BadRow{"LightElevationOver90", "light\twizard/a.mlt\t光源\tparallel\t#ffffff\t50\t95 0\n",
               "row 1: a light takes its ambient percentage, then its elevation (-90..90) and direction"},
        BadRow{"LightFileRowsApart",
               "light\twizard/a.mlt\t光源\tparallel\t#ffffff\t50\t45 0\n"
               "light\twizard/b.mlt\t光源\tparallel\t#ffffff\t50\t45 0\n"
               "light\twizard/a.mlt\t補助光源\tparallel\t#ffffff\t50\t45 0\n",
               "row 3: \"wizard/a.mlt\" is made twice"},
        BadRow{"SettingWithBackslash", "setting\tDirectories\tInstallDir\tC:\\sora\n",
               "row 1: a setting needs a section and a name, and no backslash"}),
    [](const testing::TestParamInfo<BadRow> &info) { return std::string(info.param.name); });

} // namespace
