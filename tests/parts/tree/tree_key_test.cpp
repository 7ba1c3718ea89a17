// The node-key grammar: what each reader takes from every kind of key, and
// the keys the builders make.

#include "parts/tree_key.h"

#include <gtest/gtest.h>

#include <optional>

namespace Key = sora::PartsTreeKey;

namespace {

struct ReadRow {
    const char *name;
    const char *key;
    int kind;       // nodeKind
    // 0 stands for the scene and also for a key that names no part or group, such as LT2, so 0
    // alone does not show which it was.
    int partsIndex; // Lev_SelectedPartsIndex
    // -1 means that the key is not a shape node's own key. The placeholder gives 0, so 0 is no
    // proof of a real shape.
    int shapeIndex; // Lev_SelectedShapeIndex
};

class KeyReaders : public testing::TestWithParam<ReadRow> {};

TEST_P(KeyReaders, ReadTheKey)
{
    const ReadRow &row = GetParam();
    const QString key = QString::fromUtf8(row.key);
    EXPECT_EQ(Key::nodeKind(key), row.kind);
    EXPECT_EQ(Key::partsIndex(key), row.partsIndex);
    EXPECT_EQ(Key::shapeIndex(key), row.shapeIndex);
}

// SH3_M5_2 has kind 4, group 5 from the digits after M, and shape 3 from those after SH. Keys that
// hang on a shape, such as SA3_M5_2 or ST0SH3_M5_2, have the same kind and group but give shape
// -1. A linked copy, &5_3, gives 0 and not 5 here, and the number of a light, view or walk path is
// not mistaken for a part.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, KeyReaders,
    testing::Values(ReadRow{"Scene", "P0", 2, 0, -1},
                    ReadRow{"Part", "P12", 2, 12, -1},
                    ReadRow{"Group", "M5_2", 1, 5, -1},
                    ReadRow{"GroupWithLongCounter", "M17_1234", 1, 17, -1},
                    ReadRow{"LinkedCopy", "&5_3", 1, 0, -1},
                    ReadRow{"Placement", "DP12", 1, 12, -1},
                    ReadRow{"SceneSensors", "FP0", 1, 0, -1},
                    ReadRow{"Routes", "RP7", 1, 7, -1},
                    ReadRow{"Attribute", "TM5_2", 1, 5, -1},
                    ReadRow{"Actions", "CM5_3", 1, 5, -1},
                    ReadRow{"GroupAnchor", "AM5_2", 1, 5, -1},
                    ReadRow{"GroupInline", "IM5_2", 1, 5, -1},
                    ReadRow{"LinkFiles", "OM5_2", 1, 5, -1},
                    ReadRow{"Shape", "SH3_M5_2", 4, 5, 3},
                    ReadRow{"ShapeAnchor", "SA3_M5_2", 4, 5, -1},
                    ReadRow{"ShapeInline", "SI3_M5_2", 4, 5, -1},
                    ReadRow{"ShapeTexture", "ST0SH3_M5_2", 4, 5, -1},
                    ReadRow{"FaceTexture", "ST1SH3_M5_2", 4, 5, -1},
                    ReadRow{"FaceTextureTwoDigits", "ST12SH3_M15_2", 4, 15, -1},
                    ReadRow{"ShapeColour", "SCSH3_M5_2", 4, 5, -1},
                    ReadRow{"Placeholder", "SH0_5", 4, 0, 0},
                    ReadRow{"LightsRoot", "LT", 1, 0, -1},
                    ReadRow{"Light", "LT2", 1, 0, -1},
                    ReadRow{"CurrentView", "LP-1", 1, 0, -1},
                    ReadRow{"View", "LP4", 1, 0, -1},
                    ReadRow{"WalkPath", "WP3", 1, 0, -1},
                    ReadRow{"Nothing", "", 1, 0, -1}),
    [](const testing::TestParamInfo<ReadRow> &info) { return std::string(info.param.name); });

struct MakeRow {
    const char *name;
    QString made;
    const char *expected;
};

class KeyBuilders : public testing::TestWithParam<MakeRow> {};

TEST_P(KeyBuilders, MakeTheKey) { EXPECT_EQ(GetParam().made, QString::fromUtf8(GetParam().expected)); }

const QString kGroup = Key::group(5, 2);
// Has to stay below kGroup: it is built from it, and these objects are initialised in the order in
// which the file defines them.
const QString kShape = Key::shape(3, kGroup);

// Longer keys are made by wrapping shorter ones: part 12 gives P12, and placement puts a D before
// it; shape 3 in M5_2 gives SH3_M5_2, and shapeColour puts SC before that. A face's number is
// raised by one, so face 0 becomes ST1 and ST0 is left for shapeTexture.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, KeyBuilders,
    testing::Values(MakeRow{"Part", Key::part(12), "P12"},
                    MakeRow{"Group", kGroup, "M5_2"},
                    MakeRow{"LinkedCopy", Key::linkedCopy(Key::group(5, 3)), "&5_3"},
                    MakeRow{"Placement", Key::placement(Key::part(12)), "DP12"},
                    MakeRow{"Sensors", Key::sensors(Key::part(0)), "FP0"},
                    MakeRow{"Routes", Key::routes(Key::part(7)), "RP7"},
                    MakeRow{"Attribute", Key::attribute(kGroup), "TM5_2"},
                    MakeRow{"Actions", Key::actions(kGroup), "CM5_2"},
                    MakeRow{"Anchor", Key::anchor(kGroup), "AM5_2"},
                    MakeRow{"Inline", Key::inlineItem(kGroup), "IM5_2"},
                    MakeRow{"LinkFiles", Key::linkFiles(kGroup), "OM5_2"},
                    MakeRow{"Placeholder", Key::placeholder(5), "SH0_5"},
                    MakeRow{"Shape", kShape, "SH3_M5_2"},
                    MakeRow{"ShapeAnchor", Key::shapeAnchor(3, kGroup), "SA3_M5_2"},
                    MakeRow{"ShapeInline", Key::shapeInline(3, kGroup), "SI3_M5_2"},
                    MakeRow{"ShapeTexture", Key::shapeTexture(kShape), "ST0SH3_M5_2"},
                    MakeRow{"FaceZeroTexture", Key::faceTexture(0, kShape), "ST1SH3_M5_2"},
                    MakeRow{"ShapeColour", Key::shapeColour(kShape), "SCSH3_M5_2"},
                    MakeRow{"Light", Key::light(2), "LT2"},
                    MakeRow{"CurrentView", Key::currentView(), "LP-1"},
                    MakeRow{"View", Key::view(4), "LP4"},
                    MakeRow{"WalkPath", Key::walkPath(3), "WP3"}),
    [](const testing::TestParamInfo<MakeRow> &info) { return std::string(info.param.name); });

// An empty optional, not 0, marks a key of the wrong kind, because 0 is a valid part number. DP12
// is refused here although partsIndex reads 12 from it.
TEST(KeyNumbers, PartAndGroupNumbersOnlyFromTheirOwnKeys)
{
    EXPECT_EQ(Key::partNumber(u"P12"), 12);
    EXPECT_EQ(Key::partNumber(u"DP12"), std::nullopt);
    EXPECT_EQ(Key::partNumber(u"P"), std::nullopt);
    EXPECT_EQ(Key::groupNumber(u"M5_2"), 5);
    EXPECT_EQ(Key::groupNumber(u"&5_2"), std::nullopt);
    EXPECT_EQ(Key::groupNumber(u"TM5_2"), std::nullopt);
}

// The placeholder SH0_5 begins like the first shape of a group, SH0_M5_2; the M before the group's
// number tells them apart. The pair holds the shape first, then the group.
TEST(KeyNumbers, ShapeKeysAreToldApartFromThePlaceholder)
{
    EXPECT_EQ(Key::shapeAndGroup(u"SH3_M5_2"), (std::pair{3, 5}));
    EXPECT_EQ(Key::shapeAndGroup(u"SH0_5"), std::nullopt);
    EXPECT_EQ(Key::shapeAndGroup(u"SA3_M5_2"), std::nullopt);
    EXPECT_TRUE(Key::isShapeKey(u"SH0_M5_2"));
    EXPECT_FALSE(Key::isShapeKey(u"SH0_5"));
}

/// The shape, face and group that the clipboard and delete read from keys;
/// numbers from 10 on are read whole.
struct ItemRow {
    const char *name;
    const char *key;
    int shape;           // itemShapeIndex
    // Three cases: empty when the key names no texture of a shape, -1 for the texture of the shape
    // as a whole, and 0 upwards for a face.
    std::optional<int> face; // textureFace
    int group;           // partsIndex
};

class ItemKeyReaders : public testing::TestWithParam<ItemRow> {};

TEST_P(ItemKeyReaders, ReadWholeNumbers)
{
    const ItemRow &row = GetParam();
    const QString key = QString::fromUtf8(row.key);
    EXPECT_EQ(Key::itemShapeIndex(key), row.shape);
    EXPECT_EQ(Key::textureFace(key), row.face);
    EXPECT_EQ(Key::partsIndex(key), row.group);
}

// In ST12SH11_M15_2 the face is 12 - 1 = 11, the shape 11 and the group 15; in ST0SH3_M5_2 the
// face is 0 - 1 = -1. ST1 names no shape, so it gives neither a shape nor a face despite its
// digit. SI3_M5_2 gives shape 3 here, where shapeIndex gives -1.
INSTANTIATE_TEST_SUITE_P(
    EveryShapeSideKey, ItemKeyReaders,
    testing::Values(ItemRow{"Shape", "SH3_M5_2", 3, std::nullopt, 5},
                    ItemRow{"ShapeFromTenOn", "SH12_M15_2", 12, std::nullopt, 15},
                    ItemRow{"Anchor", "SA12_M5_2", 12, std::nullopt, 5},
                    ItemRow{"Inline", "SI3_M5_2", 3, std::nullopt, 5},
                    ItemRow{"ShapeTexture", "ST0SH3_M5_2", 3, -1, 5},
                    ItemRow{"ShapeTextureFromTenOn", "ST0SH11_M5_2", 11, -1, 5},
                    ItemRow{"FaceZero", "ST1SH3_M5_2", 3, 0, 5},
                    ItemRow{"FaceNine", "ST10SH3_M5_2", 3, 9, 5},
                    ItemRow{"FaceAndShapeFromTenOn", "ST12SH11_M15_2", 11, 11, 15},
                    ItemRow{"Colour", "SCSH3_M5_2", 3, std::nullopt, 5},
                    ItemRow{"ColourFromTenOn", "SCSH10_M5_2", 10, std::nullopt, 5},
                    ItemRow{"Placeholder", "SH0_5", -1, std::nullopt, 0},
                    ItemRow{"TextureWithoutShape", "ST1", -1, std::nullopt, 0},
                    ItemRow{"Part", "P12", -1, std::nullopt, 12},
                    ItemRow{"Group", "M5_2", -1, std::nullopt, 5}),
    [](const testing::TestParamInfo<ItemRow> &info) { return std::string(info.param.name); });

// Unlike groupNumber, groupNodeNumber accepts a linked copy: &15_3 gives 15. Keys of items below a
// group, such as TM5_2 or SH3_M5_2, are still refused.
TEST(KeyNumbers, GroupNodesAndWalkPaths)
{
    EXPECT_EQ(Key::groupNodeNumber(u"M15_2"), 15);
    EXPECT_EQ(Key::groupNodeNumber(u"&15_3"), 15) << "a linked copy names its group too";
    EXPECT_EQ(Key::groupNodeNumber(u"TM5_2"), std::nullopt);
    EXPECT_EQ(Key::groupNodeNumber(u"SH3_M5_2"), std::nullopt);
    EXPECT_EQ(Key::walkPathNumber(u"WP12"), 12);
    EXPECT_EQ(Key::walkPathNumber(u"WP"), std::nullopt) << "the branch is no path";
    EXPECT_EQ(Key::walkPathNumber(u"LP12"), std::nullopt);
}

// 0 is also the answer when there is nothing to read, as for x1 or a lone minus sign, so a caller
// that has to tell the cases apart must look at the text first. A number too large for an int is
// held at the largest int.
TEST(KeyNumbers, LeadingIntegerStopsAtTheFirstOtherCharacter)
{
    EXPECT_EQ(Key::leadingInteger(u"42_7"), 42);
    EXPECT_EQ(Key::leadingInteger(u"-1"), -1);
    EXPECT_EQ(Key::leadingInteger(u"x1"), 0);
    EXPECT_EQ(Key::leadingInteger(u"-"), 0);
    EXPECT_EQ(Key::leadingInteger(u"99999999999"), std::numeric_limits<int>::max()) << "no overflow";
}

} // namespace
