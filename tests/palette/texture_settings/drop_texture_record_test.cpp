// The mapping a texture dropped from the palette gets from the drop settings,
// or from a texture bank's own values while the size is automatic: the
// engine's mode is the projection, plus 4 when width and height are sizes;
// replace maps as a box; the magnification scales width and height, and a
// bank's sizes (millimetres) reach the engine in the display unit.

#include "library/current_palette_texture.h"
#include "library/texture_drop_settings.h"
#include "palette/palette_texture_drop.h"

#include <gtest/gtest.h>

namespace {

struct Bank {
    int method = 0;
    int sizeMode = 0;
    double width = 0, height = 0;
    unsigned flags = 0;
};

struct RecordRow {
    const char *name;
    qint16 sizeIndex;
    int sizeMode;  // Pal_method
    qint16 method; // Pal_MethodIndex
    float hDiv, vDiv;
    int modulation;
    std::optional<Bank> bank;
    int unit; // 0 mm, 1 cm, 2 m
    int mode;
    float width, height;
    int flags;
};

class DropRecord : public ::testing::TestWithParam<RecordRow> {};

TEST_P(DropRecord, MapsAsTheSettingsOrTheBankSay)
{
    const RecordRow &row = GetParam();
    sora::TextureDropSettings settings;
    settings.Pal_SizeIndex = row.sizeIndex;
    settings.Pal_method = row.sizeMode;
    settings.Pal_MethodIndex = row.method;
    settings.Pal_HDiv = row.hDiv;
    settings.Pal_VDiv = row.vDiv;
    settings.Pal_modulation = row.modulation;
    settings.Pal_DirectionIndex = 1;
    settings.Pal_rotate = 270;
    settings.Pal_reverse = 2;
    sora::CurrentPaletteTexture texture;
    if (row.bank) {
        texture.Loaded = true;
        texture.IsBank = true;
        texture.Ext = QStringLiteral("mtb");
        texture.Info.methodIndex = row.bank->method;
        texture.Info.sizeMode = row.bank->sizeMode;
        texture.Info.width = row.bank->width;
        texture.Info.height = row.bank->height;
        texture.Info.flags = row.bank->flags;
    }
    const sora::DropTextureRecord r = sora::DropTextureRecordFor(settings, texture, row.unit);
    EXPECT_EQ(r.mode, row.mode);
    EXPECT_FLOAT_EQ(r.width, row.width);
    EXPECT_FLOAT_EQ(r.height, row.height);
    EXPECT_EQ(r.flags, row.flags);
    EXPECT_EQ(r.direction, 1);
    EXPECT_EQ(r.reverse, 2);
    EXPECT_FLOAT_EQ(r.rotation, 270);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DropRecord,
    ::testing::Values(
        // "2倍" with repeat counts 3 x 2.
        RecordRow{"TwiceRepeatCounts", 5, 0, 1, 3, 2, 1, {}, 0, 1, 6, 4, 1},
        RecordRow{"SizesAddFour", 0, 4, 2, 400, 300, 0, {}, 0, 6, 200, 150, 0},
        RecordRow{"ReplaceWithCounts", 2, 0, 4, 3, 2, 0, {}, 0, 3, 3, 2, 0},
        RecordRow{"ReplaceWithSizes", 2, 4, 4, 3, 2, 0, {}, 0, 7, 3, 2, 0},
        // A bank at "2倍": its 900 x 600 mm tile, cylinder, as 180 x 120 cm.
        RecordRow{"BankSizesInTheDisplayUnit", 5, 0, 3, 1, 1, 0, Bank{1, 1, 900, 600, 0}, 1, 5, 180, 120, 0},
        RecordRow{"BankSizesInMetres", 2, 0, 3, 1, 1, 0, Bank{0, 1, 900, 600, 0}, 2, 4, 0.9f, 0.6f, 0},
        RecordRow{"BankReplaceIsABox", 2, 0, 3, 1, 1, 0, Bank{4, 1, 900, 600, 0}, 0, 3, 900, 600, 0},
        // Repeat counts are no lengths: the unit leaves them.
        RecordRow{"BankCountsStay", 2, 0, 3, 1, 1, 0, Bank{2, 0, 3, 2, 0}, 1, 2, 3, 2, 0},
        // Shading and seal come from the settings, black transparency from the bank.
        RecordRow{"BankBlackTransparency", 2, 0, 3, 1, 1, 7, Bank{0, 0, 1, 1, 2}, 0, 0, 1, 1, 7},
        RecordRow{"BankWithoutBlackTransparency", 2, 0, 3, 1, 1, 7, Bank{0, 0, 1, 1, 0}, 0, 0, 1, 1, 5},
        // A manual size takes the settings whatever the bank says.
        RecordRow{"ManualSizeIgnoresTheBank", 9, 4, 1, 250, 125, 0, Bank{2, 1, 900, 600, 2}, 1, 5, 250, 125, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
