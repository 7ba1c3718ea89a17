// The section editor's working profile: rotate, reverse, mirror copy,
// deleting, smoothing, the one-level undo and the return to the opening state.

#include "section_model_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sora::EditOutcome;
using sora::ProfilePoint;
using sora::test::nearlyEqual;
using sora::test::OpenedSection;
using sora::test::utf8;

// The chord of this profile runs from (0,0) to (2,0), with its midpoint at (1,0) and one point
// above it, so turned and mirrored positions come out as whole numbers that can be checked by
// hand.
const std::vector<ProfilePoint> kArch{{0, 0}, {1, 1}, {2, 0}};

void selectAllOf(OpenedSection &s) { s.profile.selectAll(); }

// ---- rotate -----------------------------------------------------------------

struct RotateCase {
    const char *name;
    // Positive turns counter-clockwise and negative clockwise, with y pointing up.
    double degrees;
    std::vector<ProfilePoint> before;
    std::vector<ProfilePoint> after;
};

class SectionRotate : public testing::TestWithParam<RotateCase> {};

// With every point selected, the chord joins the first and last points. For the arch and 180
// degrees the centre is (1,0): the ends change places and (1,1) drops to (1,-1).
TEST_P(SectionRotate, TurnsTheSelectionCounterClockwiseAboutItsChordsMidpoint)
{
    const RotateCase &c = GetParam();
    OpenedSection s(c.before);
    selectAllOf(s);
    EXPECT_TRUE(s.profile.Shp_Rotate(c.degrees).done());
    // A tolerance is needed here because sines and cosines of 90 and 180 degrees leave small
    // rounding errors in the floats.
    EXPECT_TRUE(nearlyEqual(s.points(), c.after)) << testing::PrintToString(s.points());
    // This comparison is exact on purpose: the shared arrays must carry the very same floats as
    // the working profile, not a second calculation that is merely close.
    EXPECT_EQ(s.sharedPoints(), s.points());
}

// The quarter turn works on offsets from (1,0): the left end's offset (-1,0) becomes (0,-1), which
// gives (1,-1), and the right end's (1,0) becomes (0,1), which gives (1,1). The negative case is
// the same turn the other way, so the two results are swapped.
INSTANTIATE_TEST_SUITE_P(
    Angles, SectionRotate,
    testing::Values(RotateCase{"HalfTurnSwapsTheEnds", 180, kArch, {{2, 0}, {1, -1}, {0, 0}}},
                    RotateCase{"QuarterTurnLiftsTheRightEnd", 90, {{0, 0}, {2, 0}}, {{1, -1}, {1, 1}}},
                    RotateCase{"NegativeTurnsClockwise", -90, {{0, 0}, {2, 0}}, {{1, 1}, {1, -1}}}),
    [](const testing::TestParamInfo<RotateCase> &info) { return std::string(info.param.name); });

// One selected point gives no chord to turn about, so the call reports NothingToDo and the points
// stay. The second half selects two of the three points and checks that the third is left out.
TEST(SectionRotateSelection, MovesOnlySelectedPointsAndNeedsTwo)
{
    OpenedSection s(kArch);
    s.profile.setSelected(1, true);
    // An undo copy already exists from the opening. Clearing the mark first means that a true
    // value further down can only come from the rotation.
    s.profile.setUndoAvailable(false);
    EXPECT_EQ(s.profile.Shp_Rotate(90).kind, EditOutcome::Kind::NothingToDo);
    EXPECT_EQ(s.points(), kArch);
    EXPECT_TRUE(s.profile.undoAvailable()) << "the rotation takes the undo copy even when it changes nothing";

    s.profile.setSelected(2, true);
    // The chord now joins (1,1) and (2,0) with its midpoint at (1.5,0.5), so a half turn makes the
    // two points trade places.
    ASSERT_TRUE(s.profile.Shp_Rotate(180).done());
    // Point 0 is not selected, so its coordinate must not pass through the rotation at all; hence
    // the exact comparison.
    EXPECT_EQ(s.points()[0].x, 0.0f);
    EXPECT_TRUE(nearlyEqual({s.points()[1], s.points()[2]}, {{2, 0}, {1, 1}}));
}

// ---- reverse and mirror copy ------------------------------------------------------

TEST(SectionFlip, ReflectsTheInnerSelectedPointsAcrossTheChord)
{
    OpenedSection s(kArch);
    selectAllOf(s);
    EXPECT_TRUE(s.profile.reverse().done());
    // The chord lies on y = 0, so only (1,1) changes sign in y. The end points define the chord
    // and stay where they are.
    EXPECT_TRUE(nearlyEqual(s.points(), {{0, 0}, {1, -1}, {2, 0}}));
    EXPECT_EQ(s.sharedPoints(), s.points());
}

// The first and last selected points coincide, so there is no direction to reflect across. The
// flip has to stop before dividing by the chord's length and leave every point unchanged.
TEST(SectionFlip, LeavesThePointsWhenTheChordHasNoLength)
{
    const std::vector<ProfilePoint> loop{{0, 0}, {1, 1}, {0, 0}};
    OpenedSection s(loop);
    selectAllOf(s);
    EXPECT_EQ(s.profile.Shp_Flip().kind, EditOutcome::Kind::NothingToDo);
    EXPECT_EQ(s.points(), loop);
}

// The copy is mirrored across the line through the two ends and appended in reverse order,
// finishing on the first point again. The last point is shared by both halves, so n points become
// 2n - 1, here 3 become 5.
TEST(SectionMirrorCopy, ClosesTheProfileWithTheMirroredPointsAndTheirFlags)
{
    OpenedSection s(kArch, {0, 1, 0});
    s.profile.setCurrentPoint(2);
    EXPECT_TRUE(s.profile.mirrorCopy().done());
    EXPECT_TRUE(nearlyEqual(s.points(), {{0, 0}, {1, 1}, {2, 0}, {1, -1}, {0, 0}}));
    EXPECT_EQ(s.sharedPoints(), s.points());
    // The appended flags belong to points 1 and 0, read backwards like the points, so the smooth
    // middle point gives a smooth mirrored one.
    EXPECT_EQ(s.flags(), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_TRUE(s.profile.isClosed());
    // The old points keep their indices because the new ones are added behind them, so the current
    // point still names the same point.
    EXPECT_EQ(s.profile.currentPoint(), 2);
    EXPECT_EQ(s.profile.selectedCount(), 0);
}

// Coinciding ends give no mirror axis and the profile is closed already, so the count must stay at
// 4 and not grow to 7.
TEST(SectionMirrorCopy, LeavesAProfileWhoseEndsCoincide)
{
    const std::vector<ProfilePoint> loop{{0, 0}, {1, 1}, {2, 0}, {0, 0}};
    OpenedSection s(loop);
    EXPECT_EQ(s.profile.mirrorCopy().kind, EditOutcome::Kind::NothingToDo);
    EXPECT_EQ(s.points(), loop);
    EXPECT_EQ(s.arrays.g_ProfileCount, 4);
}

struct MirrorSizeCase {
    const char *name;
    // Number of points before the copy; an allowed copy ends with 2 * count - 1.
    int count;
    bool allowed;
};

class SectionMirrorCopySize : public testing::TestWithParam<MirrorSizeCase> {};

// A refusal differs from NothingToDo in that it carries a message for the user. The count must
// then be the one from before the call, with no partly appended copy.
TEST_P(SectionMirrorCopySize, RefusesToExceedTheMostPointsAProfileHolds)
{
    const MirrorSizeCase &c = GetParam();
    std::vector<ProfilePoint> line;
    // x rises from 0 towards 1 and y alternates between 0 and 0.01, so the two ends never
    // coincide. Otherwise the copy would stop for want of an axis and the size limit would not be
    // tested.
    for (int i = 0; i < c.count; ++i)
        line.push_back({float(i) / float(c.count), float(i % 2) * 0.01f});
    OpenedSection s(line);
    const EditOutcome outcome = s.profile.mirrorCopy();
    if (c.allowed) {
        EXPECT_TRUE(outcome.done());
        EXPECT_EQ(s.arrays.g_ProfileCount, 2 * c.count - 1);
    } else {
        EXPECT_TRUE(outcome.refused());
        EXPECT_EQ(outcome.message, utf8(sora::kMirrorCopyTooManyText));
        EXPECT_EQ(s.arrays.g_ProfileCount, c.count);
    }
}

// (kMaxProfilePoints + 1) / 2 is the largest n for which 2n - 1 stays within the limit. One point
// more adds two to the result and passes it, so the two cases sit on either side of the boundary.
INSTANTIATE_TEST_SUITE_P(Counts, SectionMirrorCopySize,
                         testing::Values(MirrorSizeCase{"FillsTheLimit", (sora::kMaxProfilePoints + 1) / 2, true},
                                         MirrorSizeCase{"OneMoreIsRefused", (sora::kMaxProfilePoints + 1) / 2 + 1, false}),
                         [](const testing::TestParamInfo<MirrorSizeCase> &info) { return std::string(info.param.name); });

// ---- delete ----------------------------------------------------------------------------

TEST(SectionDelete, TheMiddleCurrentPointGoesAndTheOneBeforeBecomesCurrent)
{
    // Nothing is selected, so the deletion applies to the current point. The flags 1, 0, 1 must
    // become 1, 1, which shows that the flag leaves from the same index as the point.
    OpenedSection s(kArch, {1, 0, 1});
    s.profile.setCurrentPoint(1);
    // Deleting takes two steps: the check decides whether the deletion may go ahead, and
    // deleteChecked() carries it out. The assertion ends the test on a refusal, so the second step
    // never runs without the first.
    ASSERT_TRUE(s.profile.checkDelete().done());
    s.profile.deleteChecked();
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{0, 0}, {2, 0}}));
    EXPECT_EQ(s.sharedPoints(), s.points());
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 1}));
    EXPECT_EQ(s.profile.currentPoint(), 0);
}

// The current point is 0 after opening. No point lies before it, so the index stays 0 and now
// names the former second point.
TEST(SectionDelete, TheFirstCurrentPointGivesWayToTheSecond)
{
    OpenedSection s(kArch);
    ASSERT_TRUE(s.profile.checkDeleteCurrent().done());
    s.profile.Shp_DeleteCurrent();
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{1, 1}, {2, 0}}));
    EXPECT_EQ(s.profile.currentPoint(), 0);
}

TEST(SectionDelete, SelectedPointsGoInOrderAndTheCurrentPointStaysOnAPoint)
{
    OpenedSection s({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    s.profile.setSelected(1, true);
    s.profile.setSelected(3, true);
    // Marking points and setting the selection state are separate calls, so both are made here.
    // The deletion has to reset both, as the last two expectations check.
    s.profile.setSelectState(sora::kPointsSelected);
    s.profile.setCurrentPoint(3);
    ASSERT_TRUE(s.profile.checkDelete().done());
    s.profile.deleteChecked();
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{0, 0}, {2, 0}}));
    // Index 3 no longer exists in a profile of two points; the current point must end on a valid
    // index, here the last one.
    EXPECT_EQ(s.profile.currentPoint(), 1);
    EXPECT_EQ(s.profile.selectState(), sora::kNoMultipleSelection);
    EXPECT_EQ(s.profile.selectedCount(), 0);
}

struct RefusedDeleteCase {
    const char *name;
    std::vector<ProfilePoint> points;
    std::vector<int> selected; ///< empty: the current point is deleted
};

class SectionDeleteRefused : public testing::TestWithParam<RefusedDeleteCase> {};

// The cases would leave one, none and one point, all fewer than two, so the check must refuse
// whether it is looking at the selection or at the current point.
TEST_P(SectionDeleteRefused, KeepsAtLeastTwoPoints)
{
    const RefusedDeleteCase &c = GetParam();
    OpenedSection s(c.points);
    for (int i : c.selected)
        s.profile.setSelected(i, true);
    // The state stays at its opening value for an empty list, which sends the check to the current
    // point.
    if (!c.selected.empty())
        s.profile.setSelectState(sora::kPointsSelected);
    const EditOutcome outcome = s.profile.checkDelete();
    EXPECT_TRUE(outcome.refused());
    EXPECT_EQ(outcome.message, utf8(sora::kCannotDeletePointsText));
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SectionDeleteRefused,
    testing::Values(RefusedDeleteCase{"AllButOneSelected", kArch, {0, 2}},
                    RefusedDeleteCase{"EverythingSelected", kArch, {0, 1, 2}},
                    RefusedDeleteCase{"CurrentOfTwo", {{0, 0}, {1, 0}}, {}}),
    [](const testing::TestParamInfo<RefusedDeleteCase> &info) { return std::string(info.param.name); });

// ---- smoothing ------------------------------------------------------------------------

TEST(SectionSmoothing, SetsTheSelectedAndTheCurrentPointsAndOnlySettingTakesTheUndoCopy)
{
    OpenedSection s(kArch, {1, 0, 1});
    s.profile.setSelected(1, true);
    s.profile.setCurrentPoint(2);
    // Clearing reaches the marked point 1 and the current point 2. Point 1 was a corner already,
    // so only the last flag changes.
    s.profile.setSmoothing(false);
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 0, 0}));

    // Undo after clearing goes back past it, to the copy taken at opening.
    ASSERT_TRUE(s.profile.undo().done());
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 0, 1}));

    s.profile.setCurrentPoint(1);
    // Point 1 must not be marked from here on, or the clearing at point 0 further down would reach
    // it as well.
    s.profile.setSelected(1, false);
    // Setting first copies the flags 1, 0, 1 for undo and then turns on point 1.
    s.profile.setSmoothing(true);
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 1, 1}));
    s.profile.setCurrentPoint(0);
    s.profile.setSmoothing(false);
    EXPECT_EQ(s.flags(), (std::vector<int>{0, 1, 1}));
    // The clearing at point 0 took no copy, so this one undo takes back both the clearing and the
    // setting before it.
    ASSERT_TRUE(s.profile.undo().done());
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 0, 1}));
}

TEST(SectionSmoothing, SpaceTogglesTheCurrentPointBothWays)
{
    OpenedSection s(kArch, {0, 1, 0});
    s.profile.setCurrentPoint(1);
    s.profile.Shp_ToggleSmooth();
    EXPECT_FALSE(s.profile.isSmooth(1));
    s.profile.Shp_ToggleSmooth();
    EXPECT_TRUE(s.profile.isSmooth(1));
}

// ---- undo ------------------------------------------------------------------------------

TEST(SectionUndo, AfterAMirrorCopyTheArraysShrinkAndTheCurrentPointIsClamped)
{
    OpenedSection s(kArch, {0, 1, 0});
    ASSERT_TRUE(s.profile.mirrorCopy().done());
    // Index 4 is valid only in the mirrored profile of five points. After the undo it must drop to
    // 2, the last index of three.
    s.profile.setCurrentPoint(4);
    s.profile.setSelected(4, true);
    ASSERT_TRUE(s.profile.undo().done());
    EXPECT_EQ(s.points(), kArch);
    EXPECT_EQ(s.sharedPoints(), kArch);
    EXPECT_EQ(s.flags(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(s.profile.currentPoint(), 2);
    EXPECT_FALSE(s.profile.isClosed());
    EXPECT_FALSE(s.profile.undoAvailable());
    // The limit of 4 allows one spare element behind the three restored points, but not the five
    // of the mirrored profile.
    EXPECT_LE(s.arrays.g_ProfilePoints.size(), std::size_t(4)) << "nothing beyond the restored count stays in the arrays";
    EXPECT_LE(s.arrays.g_ProfileFlags.size(), std::size_t(4));
    EXPECT_EQ(s.profile.undo().kind, EditOutcome::Kind::NothingToDo) << "one level only";
}

TEST(SectionUndo, AfterADeleteTheArraysGrowBackToTheCopy)
{
    OpenedSection s(kArch, {0, 1, 0});
    // The copy is taken by hand just before the direct delete call, so the undo has three points
    // to return to.
    s.profile.Shp_SaveUndo();
    s.profile.setCurrentPoint(1);
    s.profile.Shp_DeleteCurrent();
    ASSERT_EQ(s.arrays.g_ProfileCount, 2);
    ASSERT_TRUE(s.profile.undo().done());
    EXPECT_EQ(s.points(), kArch);
    EXPECT_EQ(s.sharedPoints(), kArch);
    EXPECT_EQ(s.flags(), (std::vector<int>{0, 1, 0}));
    // The count goes back from 2 to 3, so the arrays must be lengthened before the copy is
    // written, or the last point would lie past their end.
    EXPECT_GE(s.arrays.g_ProfilePoints.size(), std::size_t(3));
}

// ---- opening state, checks ----------------------------------------------------------

TEST(SectionOpeningState, LoadParameterPutsBackCountPointsAndFlags)
{
    OpenedSection s(kArch, {0, 1, 0});
    // Count, marks, selection state, current point and a coordinate are all changed before the
    // reload, so a value that is not put back shows up below.
    ASSERT_TRUE(s.profile.Shp_InsertPoint(1, 0.5f, 0.5f));
    s.profile.setSelected(1, true);
    s.profile.setSelectState(sora::kPointsSelected);
    s.profile.setCurrentPoint(3);
    s.profile.Shp_SetPoint(0, -1, -1);

    s.profile.Shp_LoadParameter();
    EXPECT_EQ(s.points(), kArch);
    EXPECT_EQ(s.sharedPoints(), kArch);
    EXPECT_EQ(s.flags(), (std::vector<int>{0, 1, 0}));
    // The current point goes to 0 and is not merely clamped to the shorter profile, which would
    // give 2.
    EXPECT_EQ(s.profile.currentPoint(), 0);
    EXPECT_EQ(s.profile.selectedCount(), 0);
    EXPECT_EQ(s.profile.selectState(), sora::kNoMultipleSelection);
    EXPECT_FALSE(s.profile.undoAvailable());
}

TEST(SectionInsertPoint, ShiftsPointsFlagsAndMarksAndAddsACorner)
{
    OpenedSection s(kArch, {1, 1, 1});
    s.profile.setSelected(2, true);
    // The first argument is the index the new point receives. The old points 1 and 2 move to 2 and
    // 3, and the mark on point 2 has to move with its point to 3.
    ASSERT_TRUE(s.profile.Shp_InsertPoint(1, 0.5f, 0.25f));
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{0, 0}, {0.5f, 0.25f}, {1, 1}, {2, 0}}));
    EXPECT_EQ(s.sharedPoints(), s.points());
    // All flags were 1 before, so the single 0 is the new point, which starts as a corner.
    EXPECT_EQ(s.flags(), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_TRUE(s.profile.isSelected(3));
    EXPECT_FALSE(s.profile.isSelected(2));
}

struct CheckPointsCase {
    const char *name;
    std::vector<ProfilePoint> points;
    bool usable;
};

class SectionCheckPoints : public testing::TestWithParam<CheckPointsCase> {};

TEST_P(SectionCheckPoints, NeedTwoConsecutivePointsThatDiffer)
{
    OpenedSection s(GetParam().points);
    EXPECT_EQ(s.profile.Shp_CheckPoints(), GetParam().usable);
}

// One point has no neighbour to differ from. In the last case x is the same throughout and only
// the final pair differs in y, so a check that looked at x alone or stopped one pair early would
// fail.
INSTANTIATE_TEST_SUITE_P(Profiles, SectionCheckPoints,
                         testing::Values(CheckPointsCase{"AllCoincide", {{1, 1}, {1, 1}, {1, 1}}, false},
                                         CheckPointsCase{"OnePoint", {{1, 1}}, false},
                                         CheckPointsCase{"LastDiffersInY", {{1, 1}, {1, 1}, {1, 2}}, true}),
                         [](const testing::TestParamInfo<CheckPointsCase> &info) { return std::string(info.param.name); });

} // namespace
