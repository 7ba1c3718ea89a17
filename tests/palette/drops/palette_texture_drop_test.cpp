// The texture a palette picture becomes when it is dropped: the mapping
// record made from the drop settings or from a texture bank's own values,
// and the part or shape that receives it.
#include "core/start/working_state.h"
#include "engine.h"
#include "library/current_palette_texture.h"
#include "library/texture_drop_settings.h"
#include "recording_program_requests.h"
#include "palette/palette_texture_drop.h"
#include "palette/texture_drop_apply.h"
#include "platform/texture_bank.h"
#include "scene/scene.h"

#include "qvi.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace sora;

namespace {

// Follows a dropped picture from the drop settings to a texture in the engine. The first half
// calls DropTextureRecordFor and DropSizeFactor alone, with rows of inputs and the mapping record
// they must give. The second half runs DropPaletteTexture through a real TextureDropApply on a
// scene of one part, model and shape, with a hook standing in for the pick. The fixture's working
// state, settings and texture are shared by all these steps, so a test sets them before it calls
// drop() and reads the result from them and from the engine.
constexpr int kCentimetres = 1;

// ---------------------------------------------------------------- the record

struct RecordCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    std::string name;
    bool bank;          ///< a bank with method `bankMethod`, sizes 300 x 450 mm (size mode `bankSizes`)
    int bankMethod;
    bool bankSizes;
    qint16 sizeIndex;   ///< magnification
    int palMethod;      ///< Pal_method: below 4 counts, 4 sizes
    // Index 4 is replace and comes out as box, mode 3; 0 to 2 pass through unchanged. A method
    // with sizes adds 4 to that, so index 2 gives 6 and index 4 gives 7.
    qint16 methodIndex; ///< Pal_MethodIndex
    int mode;
    float width, height;
    int flags;
};
// gtest prints a failing row through this operator, which puts the name in the report instead of
// the raw bytes.
std::ostream &operator<<(std::ostream &os, const RecordCase &c) { return os << c.name; }

class Record : public testing::TestWithParam<RecordCase> {};

TEST_P(Record, FromTheSettingsOrTheBank)
{
    const RecordCase &c = GetParam();
    TextureDropSettings s;
    s.Pal_SizeIndex = c.sizeIndex;
    s.Pal_method = c.palMethod;
    s.Pal_MethodIndex = c.methodIndex;
    s.Pal_HDiv = 3;
    s.Pal_VDiv = 2;
    s.Pal_modulation = 1 | 4; // shaded, seal; not black transparent
    s.Pal_DirectionIndex = 2;
    s.Pal_reverse = 3;
    s.Pal_rotate = 270;
    // Stays unloaded in the rows without a bank, so there the settings alone decide the record.
    CurrentPaletteTexture texture;
    if (c.bank) {
        texture.Loaded = true;
        texture.IsBank = true;
        texture.Ext = QStringLiteral("mtb");
        texture.Info.methodIndex = c.bankMethod;
        texture.Info.sizeMode = c.bankSizes ? 1 : 0;
        texture.Info.width = c.bankSizes ? 300 : 4;
        texture.Info.height = c.bankSizes ? 450 : 5;
        // Only bit 2 passes into the record: joined to the settings' 1 | 4 it makes 7. A row that
        // expects 5 therefore also shows that the bank's flags were left out.
        texture.Info.flags = 2 | 1; // black transparent (taken), shaded (not taken from the bank)
    }
    const DropTextureRecord r = DropTextureRecordFor(s, texture, kCentimetres);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_FLOAT_EQ(r.width, c.width);
    EXPECT_FLOAT_EQ(r.height, c.height);
    EXPECT_EQ(r.flags, c.flags);
    // Direction, reverse and rotation come from the settings in the bank rows too.
    EXPECT_EQ(r.direction, 2);
    EXPECT_EQ(r.reverse, 3);
    EXPECT_FLOAT_EQ(r.rotation, 270);
}

// Size index 5 doubles the counts 3 x 2 to 6 x 4. A bank's method and tile replace those of the
// settings, but the settings' size index still scales them. A bank with replace gives plain box,
// mode 3, even with sizes, where the settings' own replace with sizes gives 7. Size index 9 is
// manual and shuts the bank out: mode 0 + 4, 3 x 2 and flags 5 are all from the settings.
INSTANTIATE_TEST_SUITE_P(
    Cases, Record,
    testing::Values(
        RecordCase{"TwiceWithCounts", false, 0, false, 5, 0, 1, 1, 6, 4, 5},
        RecordCase{"SizesAddFour", false, 0, false, 2, 4, 2, 6, 3, 2, 5},
        RecordCase{"ReplaceWithCountsIsBox", false, 0, false, 2, 0, 4, 3, 3, 2, 5},
        RecordCase{"ReplaceWithSizesIsBoxOfSizes", false, 0, false, 2, 4, 4, 7, 3, 2, 5},
        RecordCase{"ManualIsFactorOne", false, 0, false, 9, 0, 0, 0, 3, 2, 5},
        // 300 x 450 mm are 30 x 45 cm, times 0.5.
        RecordCase{"BankSizesInTheDisplayUnit", true, 1, true, 0, 0, 0, 5, 15, 22.5f, 7},
        RecordCase{"BankCountsAsTheyAre", true, 2, false, 2, 0, 0, 2, 4, 5, 7},
        RecordCase{"BankReplaceIsBox", true, 4, true, 2, 0, 0, 3, 30, 45, 7},
        RecordCase{"ManualSizeIgnoresTheBank", true, 1, true, 9, 4, 0, 4, 3, 2, 5}),
    [](const testing::TestParamInfo<RecordCase> &info) { return info.param.name; });

TEST(DropSizeFactors, EveryStepAndTheOnesOutside)
{
    // Index 9, manual, has factor 1, the same as an index outside the table, so neither scales the
    // size.
    const float expected[] = {0.5f, 0.75f, 1, 1.25f, 1.5f, 2, 3, 4, 5, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(DropSizeFactor(i), expected[i]) << i;
    EXPECT_FLOAT_EQ(DropSizeFactor(-1), 1);
    EXPECT_FLOAT_EQ(DropSizeFactor(10), 1);
}

// ---------------------------------------------------------------- the drop

class TextureDrop : public testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests use the handles and
    // the picture file without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The Qvi_ calls below work on this one engine, so parts and textures of an earlier test
        // have to go first.
        qv::engine().reset();
        Qvi_SetUnit(kCentimetres);
        part = Qvi_CreateChildParts(0);
        model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        shape = Qvi_CreateShape(model, 2);
        brick = dir.filePath(QStringLiteral("brick.bmp"));
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        ASSERT_TRUE(picture.save(brick, "BMP"));
        settings.Pal_SizeIndex = 5; // twice
        settings.Pal_HDiv = 3;
        settings.Pal_VDiv = 2;
        settings.Pal_ObjectIndex = 0;
        // Stands in for the pick: a negative x is a miss and leaves the selection alone. A hit
        // writes the selection before it answers, and the drop then applies to that. Kinds 0 and 1
        // select the part; from 2 on the part is -1, which leaves the shape as the target.
        hooks.pickAt = [this](int, float x, float, int kind) {
            ++picks;
            pickedKind = kind;
            if (x < 0)
                return DropPickResult{};
            st.g_SelectedParts = kind < 2 ? part : -1;
            st.g_SelectedModel = model;
            st.g_SelectedShape = shape;
            return DropPickResult{true, -1};
        };
    }

    const qv::Part *partRecord() const { return qv::engine().scene().part(part); }
    int shapeTexture() const
    {
        // Stays -1 if the engine call writes nothing; its return value is not looked at.
        int texture = -1;
        Qvi_GetShapeTexture(model, shape, texture);
        return texture;
    }
    /// The drop with an apply that makes its textures with the drop settings.
    bool drop(float x, const QString &path, bool picksTarget)
    {
        // Built anew for each drop. The two lambdas read the fixture's settings when they are
        // called, so a change made in the test before drop() takes effect.
        TextureDropApplyHooks applyHooks(program);
        applyHooks.CreatePaletteTexture = [this](const QString &file, bool sidesFollowRotation) {
            return Pal_CreateDropTexture(file, settings, texture, nullptr, sidesFollowRotation);
        };
        applyHooks.replaceMode = [this] { return settings.IsReplaceMode(); };
        TextureDropApply apply(st, std::move(applyHooks));
        return DropPaletteTexture(apply, st, settings, texture, hooks, 3, x, 10, path, picksTarget);
    }

    QTemporaryDir dir;
    QString brick;
    int part = -1, model = -1, shape = -1;
    WorkingState st;
    TextureDropSettings settings;
    CurrentPaletteTexture texture;
    test::RecordingProgramRequests program;
    // Initialised from program, so program has to be declared above it.
    PaletteTextureDropHooks hooks{program};
    int picks = 0, pickedKind = -1;
};

TEST_F(TextureDrop, ThePartUnderThePointerGetsTheTextureWithTheSettings)
{
    ASSERT_TRUE(drop(10, brick, true));
    EXPECT_EQ(pickedKind, 0);
    const int t = partRecord()->texture;
    ASSERT_GE(t, 0);
    QString file;
    Qvi_GetTextureFilename(t, file);
    EXPECT_EQ(file, brick);
    int mode = -1, direction = -1, flags = -1, reverse = -1;
    float width = 0, height = 0, rotation = -1;
    ASSERT_EQ(Qvi_GetTextureInfo(t, mode, direction, width, height, flags, reverse, rotation), 0);
    // SetUp leaves the method fields at their defaults, so mode 3 rests on those; 6 x 4 is 3 x 2
    // doubled by size index 5.
    EXPECT_EQ(mode, 3);
    EXPECT_FLOAT_EQ(width, 6);
    EXPECT_FLOAT_EQ(height, 4);
    EXPECT_EQ(st.g_PendingUndoKind, 8);
    EXPECT_EQ(st.g_DocumentModified, 1);
    EXPECT_TRUE(texture.Loaded);
    EXPECT_EQ(texture.Ext, QStringLiteral("bmp"));
}

TEST_F(TextureDrop, AShapeTargetTexturesTheShape)
{
    settings.Pal_ObjectIndex = 2;
    ASSERT_TRUE(drop(10, brick, true));
    EXPECT_EQ(pickedKind, 2);
    EXPECT_GE(shapeTexture(), 0);
    // The part must stay bare: the texture goes to one target only, and the undo kind tells which,
    // 8 for a part and 9 for a shape.
    EXPECT_EQ(partRecord()->texture, -1);
    EXPECT_EQ(st.g_PendingUndoKind, 9);
}

TEST_F(TextureDrop, AMissAppliesNothingAndMakesNoTexture)
{
    EXPECT_FALSE(drop(-1, brick, true));
    EXPECT_EQ(partRecord()->texture, -1);
    QString file;
    // The engine was reset in SetUp, so a failed lookup of texture 0 is taken as proof that none
    // exists.
    EXPECT_EQ(Qvi_GetTextureFilename(0, file), -1) << "no texture was made";
    EXPECT_EQ(st.g_DocumentModified, 0);
}

TEST_F(TextureDrop, CtrlSendsItToTheSelectionWithoutAPick)
{
    st.g_SelectedParts = part;
    // With x at -1 a pick would miss, so success here can only come from the selection set above.
    ASSERT_TRUE(drop(-1, brick, false));
    EXPECT_EQ(picks, 0);
    EXPECT_GE(partRecord()->texture, 0);
}

// A bank's tile arrives in millimetres and reaches the engine in the display unit.
TEST_F(TextureDrop, ABankBringsItsOwnMethodAndTileSize)
{
    qv::TextureBank bank;
    bank.picture = QImage(32, 32, QImage::Format_RGB32);
    bank.picture.fill(Qt::gray);
    bank.info.methodIndex = 0;
    bank.info.sizeMode = 1;
    bank.info.width = 300;
    bank.info.height = 450;
    const QString path = dir.filePath(QStringLiteral("tile.mtb"));
    ASSERT_TRUE(qv::writeTextureBank(path, bank));
    // Factor 1, in place of the fixture's 5, which would double the tile to 60 x 90.
    settings.Pal_SizeIndex = 2; // automatic
    ASSERT_TRUE(drop(10, path, true));
    const int t = partRecord()->texture;
    int mode = -1, direction = -1, flags = -1, reverse = -1;
    float width = 0, height = 0, rotation = -1;
    ASSERT_EQ(Qvi_GetTextureInfo(t, mode, direction, width, height, flags, reverse, rotation), 0);
    // Method 0 plus 4 for sizes; the 300 x 450 mm written to the file come back as 30 x 45 cm.
    EXPECT_EQ(mode, 4);
    EXPECT_NEAR(width, 30, 1e-3);
    EXPECT_NEAR(height, 45, 1e-3);
    EXPECT_TRUE(texture.IsBank);
}

} // namespace
