// The parts' draw types in the object model: what a part is drawn with (its
// own code, else the nearest ancestor's, only while the switch is on), the
// codes a part may carry, and a temporary colour following its colour through
// a deleted colour and a copy into another scene.

#include "scene/detached_subtree.h"
#include "scene/scene.h"

#include <gtest/gtest.h>

#include <climits>

namespace qv {
namespace {

// One chain of three parts, root above parent above part, with the code set on each. A code of 0
// sets nothing and passes the question up to the part above; a positive one is the index of a
// colour.
struct Inheritance {
    const char *name;
    bool enabled;
    int rootCode, parentCode, ownCode;
    int expected; ///< for the part at the bottom
};
// googletest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const Inheritance &c, std::ostream *os) { *os << c.name; }

class DrawTypeInheritance : public testing::TestWithParam<Inheritance> {};

TEST_P(DrawTypeInheritance, NearestCodeOtherThanFollowingTheParent)
{
    const Inheritance &c = GetParam();
    Scene s;
    s.setPartDrawTypesEnabled(c.enabled);
    const int parent = s.createPart(0);
    const int part = s.createPart(parent);
    // Part 0 is the root, which a new scene already has.
    s.editPart(0)->drawType = c.rootCode;
    s.editPart(parent)->drawType = c.parentCode;
    s.editPart(part)->drawType = c.ownCode;

    EXPECT_EQ(s.effectiveDrawType(part), c.expected);
    // placements() is indexed by part number, so its entry for the same part can be held against
    // the single lookup.
    EXPECT_EQ(s.placements()[std::size_t(part)].drawType, c.expected) << "the walk over all parts agrees";
}

// In NearestWins the part's 0 is passed over and the parent's kInverted answers before the root's
// kGrey is reached. kNormal is a code in its own right, unlike 0, so it stops a hidden parent from
// reaching the part. Code 3 comes back although the scene holds no colours: the lookup does not
// check that the colour exists.
INSTANTIATE_TEST_SUITE_P(
    Codes, DrawTypeInheritance,
    testing::Values(Inheritance{"NothingSetIsNormal", true, 0, 0, 0, drawTypes::kNormal},
                    Inheritance{"OwnCode", true, 0, 0, drawTypes::kGrey, drawTypes::kGrey},
                    Inheritance{"ParentsCode", true, 0, drawTypes::kHidden, 0, drawTypes::kHidden},
                    Inheritance{"RootsCodeReachesDown", true, drawTypes::kWireframe, 0, 0, drawTypes::kWireframe},
                    Inheritance{"NearestWins", true, drawTypes::kGrey, drawTypes::kInverted, 0, drawTypes::kInverted},
                    Inheritance{"OwnNormalUnderAHiddenParent", true, 0, drawTypes::kHidden, drawTypes::kNormal,
                                drawTypes::kNormal},
                    Inheritance{"TemporaryColourFromTheParent", true, 0, 3, 0, 3},
                    Inheritance{"SwitchedOffAllNormal", false, drawTypes::kGrey, drawTypes::kHidden,
                                drawTypes::kEmissive, drawTypes::kNormal}),
    [](const testing::TestParamInfo<Inheritance> &info) { return std::string(info.param.name); });

TEST(DrawTypes, ABadPartIsDrawnNormally)
{
    Scene s;
    s.setPartDrawTypesEnabled(true);
    // With the switch on and the root grey, a lookup that fell back to the root for a bad index
    // would answer kGrey and be caught.
    s.editPart(0)->drawType = drawTypes::kGrey;
    for (int bad : {-1, 7, INT_MAX})
        EXPECT_EQ(s.effectiveDrawType(bad), drawTypes::kNormal) << bad;
}

TEST(DrawTypes, CodesAreTheModesAndTheLiveColoursFromOne)
{
    Scene s;
    const int zero = s.editColours().add(Colour{});
    const int one = s.editColours().add(Colour{});
    const int gone = s.editColours().add(Colour{});
    // The index stays known to the test but its colour is no longer alive, so it must stop being a
    // valid code.
    s.editColours().remove(gone);
    // Colour 0 exists, yet its index is also the code for following the parent, so it can't serve
    // as a temporary colour.
    ASSERT_EQ(zero, 0);
    for (int code = drawTypes::kHidden; code <= drawTypes::kFollowParent; ++code)
        EXPECT_TRUE(s.isDrawTypeCode(code)) << code;
    EXPECT_TRUE(s.isDrawTypeCode(one));
    for (int code : {drawTypes::kHidden - 1, INT_MIN, gone, INT_MAX})
        EXPECT_FALSE(s.isDrawTypeCode(code)) << code;
}

TEST(DrawTypes, SwitchingMovesTheRevisionOnlyWhenItChanges)
{
    Scene s;
    auto before = s.revision();
    // The switch starts off, so setting it to false changes nothing and the revision must stay
    // put.
    s.setPartDrawTypesEnabled(false);
    EXPECT_EQ(s.revision(), before);
    s.setPartDrawTypesEnabled(true);
    EXPECT_NE(s.revision(), before);
}

TEST(DrawTypes, ADeletedColourTakesTheTemporaryColourOfHiddenPartsToo)
{
    Scene s;
    // Takes index 0, so that the colour under test gets an index usable as a draw type.
    s.editColours().add(Colour{});
    const int colour = s.editColours().add(Colour{});
    const int part = s.createPart(0);
    const int deleted = s.createPart(0);
    s.editPart(part)->drawType = colour;
    s.editPart(deleted)->drawType = colour;
    // Hiding takes the part out of view but it can come back, so its code must not keep pointing
    // at the removed colour.
    ASSERT_TRUE(s.hideParts(deleted));

    s.editColours().remove(colour);
    s.dropMaterialReferences(MaterialKind::Colour, colour);
    EXPECT_EQ(s.part(part)->drawType, drawTypes::kFollowParent);
    // showParts brings the part back under its old index, which lets its code be read.
    ASSERT_EQ(s.showParts(0), deleted);
    EXPECT_EQ(s.part(deleted)->drawType, drawTypes::kFollowParent);
}

struct CopyCase {
    const char *name;
    // The first of them equals the copied colour, any others are default ones.
    int destColours;   ///< colours the other scene has already
    MaterialPlacement placement;
};
void PrintTo(const CopyCase &c, std::ostream *os) { *os << c.name; }

class DrawTypeCopy : public testing::TestWithParam<CopyCase> {};

// A copy draws in a colour equal to the one it was copied with, wherever that lands.
TEST_P(DrawTypeCopy, KeepsItsTemporaryColour)
{
    const CopyCase &c = GetParam();
    Scene src;
    // Fills index 0, so the pink colour's index is a valid code.
    src.editColours().add(Colour{});
    Colour pink;
    pink.record.colour = {1, 0.5f, 0.5f};
    pink.name = QStringLiteral("桃色");
    const int colour = src.editColours().add(pink);
    const int part = src.createPart(0);
    const int child = src.createPart(part);
    src.editPart(part)->drawType = colour;
    // A mode rather than a colour index: the copy must carry it over unchanged, whatever index the
    // colour gets.
    src.editPart(child)->drawType = drawTypes::kTranslucent;
    const auto copy = DetachedSubtree::copy(src, part);
    ASSERT_TRUE(copy);

    Scene dest;
    for (int i = 0; i < c.destColours; ++i)
        dest.editColours().add(i == 0 ? pink : Colour{});
    const int placed = copy->insertInto(dest, 0, {c.placement, false, -1});
    ASSERT_GE(placed, 0);
    const int code = dest.part(placed)->drawType;
    // Index 0 would read as following the parent, so the colour has to land above it, even in an
    // empty table or where an equal colour already sits at 0.
    ASSERT_GT(code, 0);
    ASSERT_TRUE(dest.colours().alive(code));
    // Compared by content, since the index may differ between the scenes.
    EXPECT_TRUE(sameMaterial(*dest.colours().get(code), pink));
    EXPECT_EQ(dest.part(dest.part(placed)->children.at(0))->drawType, drawTypes::kTranslucent);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawTypeCopy,
                         testing::Values(CopyCase{"IntoAnEmptyTable", 0, MaterialPlacement::AddEach},
                                         CopyCase{"AfterOtherColours", 3, MaterialPlacement::AddEach},
                                         CopyCase{"ReusingAnEqualColourZero", 3, MaterialPlacement::ReuseEqual}),
                         [](const testing::TestParamInfo<CopyCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
