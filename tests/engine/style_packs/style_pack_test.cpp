// Style packs: what a definition says and what it refuses, and a pack's
// conversion of the scene's materials through the flat calls, with its undo.
#include "engine.h"
#include "qvi.h"
#include "scene/style_pack.h"
#include "utf8_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// ---------------------------------------------------------------- reading

struct RefusedCase {
    // Also used as the suffix of the generated test's name, so it must be unique among the cases
    // and made of letters, digits or underscores.
    std::string name;
    const char *text;
};
// Lets the test framework print a case by its name instead of as raw bytes.
std::ostream &operator<<(std::ostream &os, const RefusedCase &c) { return os << c.name; }

class RefusedDefinition : public testing::TestWithParam<RefusedCase> {};

// A refusal has two parts: no pack is returned, and the error text is filled in so that a caller
// has something to report.
TEST_P(RefusedDefinition, IsNoPack)
{
    QString error;
    EXPECT_FALSE(qv::parseStylePack(QByteArray(GetParam().text), S("/packs"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Apart from the first two, each text is close to a valid definition and breaks one rule. A tile
// size needs both numbers, so 300 alone is refused, and neither may be zero; a colour channel ends
// at 255, so 256 is just outside.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedDefinition,
    testing::Values(RefusedCase{"Empty", ""},
                    RefusedCase{"OtherFile", "BM6\x01"},
                    RefusedCase{"Newer", "soraberuta style pack 2\nkind exterior\n"},
                    RefusedCase{"NoVersion", "soraberuta style pack x\nkind exterior\n"},
                    RefusedCase{"NoKind", "soraberuta style pack 1\ntexture *外壁 a.bmp\n"},
                    RefusedCase{"UnknownKind", "soraberuta style pack 1\nkind garden\n"},
                    RefusedCase{"TextureWithoutFile", "soraberuta style pack 1\nkind exterior\ntexture *外壁\n"},
                    RefusedCase{"HalfATileSize", "soraberuta style pack 1\nkind exterior\ntexture *外壁 a.bmp 300\n"},
                    RefusedCase{"NoTileSize", "soraberuta style pack 1\nkind exterior\ntexture *外壁 a.bmp 0 450\n"},
                    RefusedCase{"ColourOutOfRange", "soraberuta style pack 1\nkind interior\ncolour *床 256 0 0\n"},
                    RefusedCase{"ColourNotANumber", "soraberuta style pack 1\nkind interior\ncolour *床 red 0 0\n"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

TEST(StylePackDefinition, ReadsItsRulesInOrderAndSkipsWhatItDoesNotKnow)
{
    const QByteArray text = "# a comment first\n\nsoraberuta style pack 1\nkind interior\n"
                            "texture *床\tfloor.bmp 300 450\nshine *床 high\ncolour ?階天井 250 250 240\n"
                            "texture *壁 /abs/wall.bmp\n";
    // The folder passed in is the base for relative file names: floor.bmp becomes
    // /packs/modern/floor.bmp, while /abs/wall.bmp stays as it is.
    const std::optional<qv::StylePack> pack = qv::parseStylePack(text, S("/packs/modern"));
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->kind, qv::StylePackKind::Interior);
    // Four lines follow the kind, but the unknown word shine is skipped without failing the parse,
    // leaving three rules. Their order matters because the first match wins when a pack is
    // applied.
    ASSERT_EQ(pack->rules.size(), 3u);
    EXPECT_EQ(pack->rules[0].textureFile, S("/packs/modern/floor.bmp"));
    EXPECT_FLOAT_EQ(pack->rules[0].tileWidth, 300);
    EXPECT_FLOAT_EQ(pack->rules[0].tileHeight, 450);
    EXPECT_TRUE(pack->rules[1].isColour());
    EXPECT_EQ(pack->rules[1].green, 250);
    EXPECT_EQ(pack->rules[2].textureFile, S("/abs/wall.bmp"));
}

TEST(StylePackDefinition, LiesBesideItsPicture)
{
    // Only the last extension is replaced, so a.b.mtb gives a.b.qsp and the folder is kept.
    EXPECT_EQ(qv::stylePackDefinitionPath(S("/lib/Changer/外装/01/モダン.bmp")), S("/lib/Changer/外装/01/モダン.qsp"));
    EXPECT_EQ(qv::stylePackDefinitionPath(S("/lib/a.b.mtb")), S("/lib/a.b.qsp"));
}

struct MatchCase {
    const char *pattern;
    const char *name;
    bool matches;
};

TEST(StylePatterns, MatchTheWholeName)
{
    // A star matches any run of characters, even none, and a question mark exactly one. So ?階*
    // takes 2階屋根 but not 地下1階, whose second character is 下. Square brackets are plain characters
    // here, not a set.
    const MatchCase cases[] = {
        {"*外壁", "1階外壁", true}, {"*外壁", "外壁", true},       {"*外壁", "外壁材", false},
        {"?階*", "2階屋根", true},  {"?階*", "地下1階", false},    {"屋根", "屋根", true},
        {"屋根", "2階屋根", false}, {"[外]壁", "[外]壁", true},    {"*", "", true},
    };
    for (const MatchCase &c : cases)
        EXPECT_EQ(qv::stylePatternMatches(S(c.pattern), S(c.name)), c.matches) << c.pattern << " " << c.name;
}

// ---------------------------------------------------------------- converting the scene

class StylePackScene : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The engine is shared by the whole process, so parts and materials from an earlier test
        // must be cleared before this scene is built.
        qv::engine().reset();
        house = named(0, "家");
        wall = named(house, "1階外壁");
        roof = named(house, "2階屋根");
        floor = named(house, "1階床");
        shed = named(0, "物置");
        oldColour = Qvi_CreateColor();
        // The roof starts with a colour of its own, so undo has to bring back a real earlier value
        // and not just -1.
        Qvi_SetPartsColor(roof, oldColour);
        // The order of the rules is part of the test: the last pattern matches every name, so it
        // may only reach parts that the first two did not take. None of the pictures named here is
        // created; the conversion has to work from the definition alone.
        write(S("modern.qsp"), "soraberuta style pack 1\nkind exterior\n"
                                "texture *外壁 siding.bmp 300 450\ncolour *屋根 90 60 40\ntexture * other.bmp\n");
        write(S("cosy.qsp"), "soraberuta style pack 1\nkind interior\ncolour *床 200 160 120\n");
    }

    static int named(int parent, const char *name)
    {
        const int part = Qvi_CreateChildParts(parent);
        QString n = S(name);
        Qvi_SetPartsName(part, n);
        return part;
    }
    void write(const QString &name, const QByteArray &text)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The pointer is not checked, so the index must belong to an existing part. The part is looked
    // up afresh on each call and shows the scene's current state.
    static const qv::Part &part(int index) { return *qv::engine().scene().part(index); }
    QString folder() const { return dir.path() + QLatin1Char('/'); }

    QTemporaryDir dir;
    int house = -1, wall = -1, roof = -1, floor = -1, shed = -1, oldColour = -1;
};

// The first rule that matches gives a part its material; the root keeps its own.
TEST_F(StylePackScene, AnExteriorPackGivesEachPartItsFirstMatchingRule)
{
    // The call is given the picture's name, and the definition is found beside it as modern.qsp.
    ASSERT_EQ(Qvi_SetOutMaterial(folder(), S("modern.bmp")), 0);
    const int siding = part(wall).texture;
    ASSERT_GE(siding, 0);
    QString file;
    Qvi_GetTextureFilename(siding, file);
    EXPECT_EQ(file, QDir::cleanPath(dir.filePath(S("siding.bmp"))));
    int mode = -1, direction = -1, flags = -1, reverse = -1;
    float width = 0, height = 0, rotation = 0;
    // Sizes are reported in the current unit, so it has to be set before they are read.
    Qvi_SetUnit(1);
    Qvi_GetTextureInfo(siding, mode, direction, width, height, flags, reverse, rotation);
    EXPECT_EQ(mode, 7);
    EXPECT_FLOAT_EQ(width, 30) << "300 mm in centimetres";
    EXPECT_FLOAT_EQ(height, 45);

    // The roof also matches the catch-all texture rule. Having no texture proves that matching
    // stopped at the colour rule.
    EXPECT_EQ(part(roof).texture, -1);
    qv::ColourRecord record;
    QString name;
    ASSERT_EQ(Qvi_GetColor(part(roof).colour, record, name), 0);
    // Channels run from 0 to 255 in the definition but from 0 to 1 in the record, so 90 becomes
    // about 0.353.
    EXPECT_FLOAT_EQ(record.colour.r, 90 / 255.0f);
    // "*" catches the others; they share one texture.
    EXPECT_GE(part(house).texture, 0);
    EXPECT_EQ(part(floor).texture, part(shed).texture);
    EXPECT_EQ(part(house).texture, part(shed).texture);
    // The catch-all would match any name, so the root stays without a texture only because it is
    // left out of the conversion.
    EXPECT_EQ(part(0).texture, -1);
}

TEST_F(StylePackScene, UndoPutsEveryPartsMaterialsBack)
{
    ASSERT_EQ(Qvi_SetOutMaterial(folder(), S("modern.bmp")), 0);
    ASSERT_EQ(Qvi_UndoMaterial(), 0);
    // The wall returns to having no texture and the roof to the colour it had before, so undo
    // restores each part's own earlier state.
    EXPECT_EQ(part(wall).texture, -1);
    EXPECT_EQ(part(roof).colour, oldColour);
    EXPECT_EQ(part(shed).texture, -1);
    EXPECT_EQ(Qvi_UndoMaterial(), -1) << "one step";
}

TEST_F(StylePackScene, UndoLeavesAPartThatTookTheIndexOfADeletedOne)
{
    ASSERT_EQ(Qvi_SetOutMaterial(folder(), S("modern.bmp")), 0);
    const int texture = part(shed).texture;
    Qvi_DeleteParts(shed);
    const int newcomer = named(0, "新しい物置");
    // The test depends on the freed index being reused; with a different index the final check
    // would prove nothing.
    ASSERT_EQ(newcomer, shed);
    // The new part gets the very texture the conversion gave the deleted one, so index and texture
    // both agree with what was converted. Undo must still see that it is another part, or it would
    // reset the texture to -1.
    Qvi_SetPartsTexture(newcomer, texture);
    ASSERT_EQ(Qvi_UndoMaterial(), 0);
    EXPECT_EQ(part(newcomer).texture, texture);
}

TEST_F(StylePackScene, APackOfTheOtherKindOrWithoutDefinitionChangesNothing)
{
    EXPECT_EQ(Qvi_SetOutMaterial(folder(), S("cosy.bmp")), -1);
    // The extension is swapped for .qsp, so modern.mtb does lead to an existing definition; it is
    // refused because its kind is exterior.
    EXPECT_EQ(Qvi_SetInterMaterial(folder(), S("modern.mtb")), -1);
    EXPECT_EQ(Qvi_SetOutMaterial(folder(), S("missing.bmp")), -1);
    EXPECT_EQ(Qvi_SetOutMaterial(folder(), QString()), -1);
    EXPECT_EQ(part(floor).colour, -1);
    EXPECT_EQ(part(roof).colour, oldColour);
    // Refused calls must not leave an undo step behind either.
    EXPECT_EQ(Qvi_UndoMaterial(), -1);

    // The same pack works through the call for its own kind, which shows that the kind caused the
    // refusal above. Its single rule matches only the floor, so the wall stays untouched.
    ASSERT_EQ(Qvi_SetInterMaterial(folder(), S("cosy.bmp")), 0);
    EXPECT_GE(part(floor).colour, 0);
    EXPECT_EQ(part(wall).texture, -1);
}

} // namespace
