// The style-pack pictures: each recipe paints the size asked for in the
// colours given, the outside ones under a sky and on a lawn, the rooms with
// their wall at the top.

#include "librarygen/library_table.h"
#include "librarygen/style_pack_painter.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace sora::librarygen;

namespace {

const StylePackColours kColours{QColor(0xfb, 0xf7, 0xee), QColor(0xc0, 0x50, 0x3a), QColor(0x6b, 0x4a, 0x2f)};

bool bluish(QRgb c) { return qBlue(c) > qRed(c) + 30; }
bool greenish(QRgb c) { return qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c) + 30; }

struct PackCase {
    const char *recipe;
    bool outside;
};

std::ostream &operator<<(std::ostream &out, const PackCase &row)
{
    return out << row.recipe;
}

class StylePackPainter : public testing::TestWithParam<PackCase> {};

TEST_P(StylePackPainter, PaintsTheSizeAskedInTheColoursGiven)
{
    const QString recipe = QString::fromLatin1(GetParam().recipe);
    for (const QSize size : {QSize(109, 70), QSize(218, 140)}) {
        const QImage picture = paintStylePack(recipe, size, kColours);
        ASSERT_EQ(picture.size(), size);
        const QRgb corner = picture.pixel(1, 1);
        const QRgb bottom = picture.pixel(1, size.height() - 2);
        if (GetParam().outside) {
            EXPECT_TRUE(bluish(corner)) << "sky";
            EXPECT_TRUE(greenish(bottom)) << "lawn";
        } else {
            EXPECT_EQ(QColor(corner), kColours.wall) << "the wall";
            EXPECT_FALSE(bluish(bottom) || greenish(bottom)) << "the floor";
        }
    }
    // Other colours, another look.
    const StylePackColours dark{QColor(0x40, 0x40, 0x40), QColor(0x20, 0x20, 0x60), QColor(0x80, 0x20, 0x20)};
    EXPECT_NE(paintStylePack(recipe, QSize(109, 70), kColours), paintStylePack(recipe, QSize(109, 70), dark));
    // The same arguments, the same picture.
    EXPECT_EQ(paintStylePack(recipe, QSize(109, 70), kColours), paintStylePack(recipe, QSize(109, 70), kColours));
}

INSTANTIATE_TEST_SUITE_P(Recipes, StylePackPainter,
                         testing::Values(PackCase{"gable", true}, PackCase{"flat", true}, PackCase{"hipped", true},
                                         PackCase{"western", false}, PackCase{"japanese", false}),
                         [](const testing::TestParamInfo<PackCase> &info) { return std::string(info.param.recipe); });

TEST(StylePackPainterRecipes, EveryRecipeTheTableAcceptsPaintsAndNoOther)
{
    for (const QString &recipe : stylePackRecipes())
        EXPECT_FALSE(paintStylePack(recipe, QSize(109, 70), kColours).isNull()) << recipe.toStdString();
    EXPECT_TRUE(paintStylePack(QStringLiteral("castle"), QSize(109, 70), kColours).isNull());
}

} // namespace
