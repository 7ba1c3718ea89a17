// The parts' draw types through the flat functions: the switch, the codes a
// part may carry (a temporary colour must be a live colour of 1 or more),
// bad parts refused, every change seen by the drawing caches, copies and
// documents carrying them, and temporarily hidden parts out of picking.

#include "api_fixture.h"

#include <QTemporaryDir>

#include <climits>
#include <functional>

namespace {

// The tests compare this number for being different, never for a certain step, so a call may move
// it by more than one.
std::uint64_t revision() { return qv::engine().scene().revision(); }

/// A colour with `red` as its red level; its index.
int addColour(float red)
{
    // Reading the new colour's record first keeps its other fields as the engine made them; just
    // the colour levels and the name are replaced. The index goes into the name, so two colours
    // made here have different names.
    const int colour = Qvi_CreateColor();
    qv::ColourRecord record;
    QString name;
    Qvi_GetColor(colour, record, name);
    record.colour = {red, 0.25f, 0.5f};
    name = QStringLiteral("色%1").arg(colour);
    Qvi_SetColor(colour, record, name);
    return colour;
}

int codeOf(int part)
{
    // A start value that no test stores as a code. A getter that answered 0 without writing would
    // return 12345 and fail the caller's comparison.
    int code = 12345;
    EXPECT_EQ(Qvi_GetPartsDrawType(part, code), 0);
    return code;
}

class DrawTypesApi : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        part = addCuboidPart(0, {0, 0, 0});
        // The order matters. The first colour takes index 0, which as a code means "follow the
        // parent", so it cannot serve as a temporary colour. The second gets index 1, the lowest
        // that can, and the tests use that one.
        colourZero = addColour(0.1f);
        colour = addColour(0.9f);
        ASSERT_EQ(colourZero, 0);
        ASSERT_EQ(colour, 1);
    }

    int part = -1;
    int colourZero = -1, colour = -1;
};

TEST_F(DrawTypesApi, TheSwitchIsOffInANewSceneAndKeepsWhatItIsGiven)
{
    EXPECT_EQ(Qvi_GetPartsDrawTypeEnabled(), 0);
    EXPECT_EQ(codeOf(part), 0) << "a new part follows its parent";
    // The values run in order on one scene: 1, 0, 7, -1, 0. Anything but 0 counts as on, a
    // negative number too, and the getter is compared as zero or not zero, so it need not give
    // back the 7.
    for (const auto &[on, expected] : {std::pair{1, true}, {0, false}, {7, true}, {-1, true}, {0, false}}) {
        SCOPED_TRACE(on);
        EXPECT_EQ(Qvi_SetPartsDrawTypeEnabled(on), 0);
        EXPECT_EQ(Qvi_GetPartsDrawTypeEnabled() != 0, expected);
    }
    // The loop ended with the switch off, so it is turned on again; otherwise the reset would have
    // nothing to clear.
    Qvi_SetPartsDrawTypeEnabled(1);
    qv::engine().reset();
    EXPECT_EQ(Qvi_GetPartsDrawTypeEnabled(), 0) << "a new scene starts with it off";
}

TEST_F(DrawTypesApi, EveryChangeMovesTheRevisionTheDrawingKeysOn)
{
    std::uint64_t before = revision();
    Qvi_SetPartsDrawTypeEnabled(1);
    EXPECT_NE(revision(), before) << "switching on";
    // The revision is read again before each step, so a step that changes nothing cannot pass on
    // the strength of the one before it.
    before = revision();
    Qvi_SetPartsDrawType(part, -3, 0);
    EXPECT_NE(revision(), before) << "a code";
    before = revision();
    Qvi_SetPartsDrawTypeEnabled(0);
    EXPECT_NE(revision(), before) << "switching off";
}

// The code is a function and not a number because the colour's index is known only once SetUp has
// run, and because one case has to delete that colour in the live scene.
struct CodeCase {
    const char *name;
    std::function<int(int colour)> code; ///< from the scene's colour 1
    bool accepted;
};

class DrawTypeCodes : public DrawTypesApi, public testing::WithParamInterface<CodeCase> {};

TEST_P(DrawTypeCodes, AreKeptOrRefusedLeavingTheOldOne)
{
    // -3 is legal, is not 0 and is not among the accepted cases, so it shows both that an accepted
    // code replaced it and that a refused one left it alone.
    ASSERT_EQ(Qvi_SetPartsDrawType(part, -3, 0), 0);
    // This runs after -3 is set, so the case that deletes the colour does so while the part does
    // not use it, and the part's code is not touched by the deletion.
    const int code = GetParam().code(colour);
    if (GetParam().accepted) {
        EXPECT_EQ(Qvi_SetPartsDrawType(part, code, 0), 0);
        EXPECT_EQ(codeOf(part), code);
    } else {
        // A bad code answers -2, a bad part -1, so a caller can tell the two apart.
        EXPECT_EQ(Qvi_SetPartsDrawType(part, code, 0), -2);
        EXPECT_EQ(codeOf(part), -3);
    }
}

// The modes end at -7, so -8 is the first value refused below them. Colours 0 and 1 are live, so c
// + 1 gives 2, which is no colour.
INSTANTIATE_TEST_SUITE_P(
    Codes, DrawTypeCodes,
    testing::Values(CodeCase{"FollowParent", [](int) { return 0; }, true},
                    CodeCase{"Normal", [](int) { return -1; }, true},
                    CodeCase{"Translucent", [](int) { return -2; }, true},
                    CodeCase{"Emissive", [](int) { return -4; }, true},
                    CodeCase{"Hidden", [](int) { return -7; }, true},
                    CodeCase{"LiveColour", [](int c) { return c; }, true},
                    CodeCase{"BelowTheModes", [](int) { return -8; }, false},
                    CodeCase{"Lowest", [](int) { return INT_MIN; }, false},
                    CodeCase{"Highest", [](int) { return INT_MAX; }, false},
                    CodeCase{"NoSuchColour", [](int c) { return c + 1; }, false},
                    CodeCase{"DeletedColour", [](int c) { Qvi_DelColor(c); return c; }, false}),
    [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

TEST_F(DrawTypesApi, ABadPartFailsAndLeavesTheOutputAlone)
{
    // This index was valid a moment ago; it stands for a caller that still holds the number of a
    // deleted part.
    const int gone = Qvi_CreateChildParts(0);
    Qvi_DeleteParts(gone);
    for (int bad : {-1, gone, 99999, INT_MIN}) {
        SCOPED_TRACE(bad);
        int code = 42;
        EXPECT_EQ(Qvi_GetPartsDrawType(bad, code), -1);
        EXPECT_EQ(code, 42);
        EXPECT_EQ(Qvi_SetPartsDrawType(bad, -1, 0), -1);
    }
}

TEST_F(DrawTypesApi, ATemporaryColourThatIsDeletedLeavesThePartFollowingItsParent)
{
    const int other = addColour(0.5f);
    const int second = addCuboidPart(0, {3000, 0, 0});
    Qvi_SetPartsDrawType(part, colour, 0);
    Qvi_SetPartsDrawType(second, other, 0);
    // Colour 1 goes while colour 2 is in use by the second part. That part must still read 2
    // afterwards: deleting a colour does not renumber the others.
    ASSERT_EQ(Qvi_DelColor(colour), 0);
    EXPECT_EQ(codeOf(part), 0);
    EXPECT_EQ(codeOf(second), other) << "other colours stay";
}

TEST_F(DrawTypesApi, APastedCopyCarriesTheCodesAndItsColour)
{
    const int child = addCuboidPart(part, {0, 0, 2000});
    Qvi_SetPartsDrawType(part, colour, 0);
    Qvi_SetPartsDrawType(child, -6, 0);
    ASSERT_EQ(Qvi_CopyPartsToBuffer(part, 0), 0);
    Qvi_SetPartsDrawType(part, -1, 0); // the buffer holds its own copy
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GE(copy, 0);

    // The pasted colour may have an index other than the original's, so the test asks for a colour
    // code above 0 and then compares the two records, not the indices.
    const int copiedColour = codeOf(copy);
    ASSERT_GT(copiedColour, 0);
    qv::ColourRecord original, pasted;
    QString name;
    ASSERT_EQ(Qvi_GetColor(colour, original, name), 0);
    ASSERT_EQ(Qvi_GetColor(copiedColour, pasted, name), 0);
    EXPECT_EQ(pasted, original);
    EXPECT_EQ(codeOf(Qvi_GetChildPartsIndex(copy, 0)), -6);
}

TEST_F(DrawTypesApi, ASavedDocumentBringsTheSwitchAndTheCodesBack)
{
    const int child = addCuboidPart(part, {0, 0, 2000});
    Qvi_SetPartsDrawTypeEnabled(1);
    ASSERT_EQ(Qvi_SetPartsDrawType(part, colour, 0), 0);
    ASSERT_EQ(Qvi_SetPartsDrawType(child, -2, 0), 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("部屋.qrm"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, file, comment, 0, 0), 0);
    // The reset turns the switch off and drops the parts, so what is read below can come only from
    // the file.
    qv::engine().reset();
    int flags = 0;
    ASSERT_GE(Qvi_LoadFile(-1, file, comment, 0, flags), 0);

    EXPECT_NE(Qvi_GetPartsDrawTypeEnabled(), 0);
    // The indices from before the save are used again here: parts and colours keep their numbers
    // when a file is opened as the document.
    EXPECT_EQ(codeOf(part), colour);
    EXPECT_EQ(codeOf(child), -2);
    EXPECT_EQ(codeOf(0), 0);
}

struct PickCase {
    const char *name;
    bool enabled;
    int parentCode, ownCode;
    bool picked;
};

class HiddenPartPick : public DrawTypesApi, public testing::WithParamInterface<PickCase> {};

// A part hidden for now by its draw type is not drawn, so a pick goes through it.
TEST_P(HiddenPartPick, OnlyWhatIsDrawnIsHit)
{
    const PickCase &c = GetParam();
    const int group = Qvi_CreateChildParts(0);
    // Seen from the pick's origin at y = -10000, this cuboid at y = -3000 lies in front of the
    // fixture's part at y = 0, and the ray along +y runs through both.
    const int inside = addCuboidPart(group, {0, -3000, 0});
    Qvi_SetPartsDrawTypeEnabled(c.enabled ? 1 : 0);
    ASSERT_EQ(Qvi_SetPartsDrawType(group, c.parentCode, 0), 0);
    ASSERT_EQ(Qvi_SetPartsDrawType(inside, c.ownCode, 0), 0);

    Vector3 origin{0, -10000, 0}, direction{0, 1, 0};
    int hit = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    float distance = 0;
    ASSERT_EQ(Qvi_Select(0, origin, direction, 0, hit, model, shape, primitive, r1, r2, distance), 0);
    // The ray always has something to hit: when the near part is hidden the answer must be the
    // part behind it, not a miss.
    EXPECT_EQ(hit, c.picked ? inside : part);
}

// An own code of 0 takes the parent's, so a parent at -7 hides the part; an own -3 wins over the
// same parent. With the switch off the codes are kept but ignored, and -7 on both still leaves the
// part pickable.
INSTANTIATE_TEST_SUITE_P(Cases, HiddenPartPick,
                         testing::Values(PickCase{"Shown", true, 0, -1, true},
                                         PickCase{"Hidden", true, 0, -7, false},
                                         PickCase{"HiddenWithItsParent", true, -7, 0, false},
                                         PickCase{"ShownUnderAHiddenParent", true, -7, -3, true},
                                         PickCase{"HiddenButSwitchedOff", false, -7, -7, true}),
                         [](const testing::TestParamInfo<PickCase> &info) { return std::string(info.param.name); });

} // namespace
