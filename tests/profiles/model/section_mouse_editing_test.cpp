// The section editor's mouse and key editing: hit tests and the
// point-to-segment helpers, picking with Shift and Ctrl, single-point and
// group drags with the grid snap, insertion, the selection band, the release
// outside the picture, the keys and the point fields.

#include "section_model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using sora::EditingOutcome;
using sora::ProfilePoint;
using sora::test::OpenedSection;
using sora::test::utf8;

/// Three points far apart in a view of grid step 1 (-20 .. 20, tolerance 0.6).
struct StepOneSection : OpenedSection {
    // The default points lie 5 apart, far beyond the pick tolerance of 0.6, so a press meant for
    // one of them can't reach its neighbour.
    explicit StepOneSection(const std::vector<ProfilePoint> &points = {{0, 0}, {5, 0}, {10, 0}})
        : OpenedSection(points)
    {
        // The grid step is set before the scroll bars, which are brought up to date after the view
        // changes, in the same order as in the fixture.
        view.Shp_SetGridSize(1);
        view.Shp_SetScrollBars();
    }
};

// ---- point-to-segment helpers ---------------------------------------------------------

struct DistanceCase {
    const char *name;
    QPointF p, s, e;
    float distance;
};

class SegmentDistance : public testing::TestWithParam<DistanceCase> {};

// In "BeyondTheEnd" the point lies on the line itself, so a plain perpendicular distance would be
// 0; the expected 1 is the distance to the end at (1, 0). "BeforeTheStart" likewise expects
// sqrt(0.25 + 0.25) and not 0.5.
TEST_P(SegmentDistance, MeasuresToTheLineInsideAndToTheNearerEndOutside)
{
    const DistanceCase &c = GetParam();
    EXPECT_NEAR(sora::Shp_DistPLin(float(c.p.x()), float(c.p.y()), float(c.s.x()), float(c.s.y()), float(c.e.x()),
                                   float(c.e.y())),
                c.distance, 1e-5);
}

// The upright and the coinciding segments are the rows where a slope or a division by the length
// would break down.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentDistance,
    testing::Values(DistanceCase{"FootInside", {0.5, 0.3}, {0, 0}, {1, 0}, 0.3f},
                    DistanceCase{"BeyondTheEnd", {2, 0}, {0, 0}, {1, 0}, 1.0f},
                    DistanceCase{"BeforeTheStart", {-0.5, 0.5}, {0, 0}, {1, 0}, float(std::sqrt(0.5))},
                    DistanceCase{"SlantedFootInside", {0, 1}, {0, 0}, {1, 1}, float(std::sqrt(0.5))},
                    DistanceCase{"VerticalFootOutside", {0, 3}, {0, 0}, {0, 1}, 2.0f},
                    DistanceCase{"CoincidingEnds", {1, 2}, {1, 1}, {1, 1}, 1.0f}),
    [](const testing::TestParamInfo<DistanceCase> &info) { return std::string(info.param.name); });

struct BetweenCase {
    const char *name;
    QPointF c, s, e;
    // -1 is between the ends, 0 on an end and 1 outside them.
    int answer;
};

class SegmentBetween : public testing::TestWithParam<BetweenCase> {};

// The point is expected to lie on the line already, as it does in each row; the answer tells just
// where along it. An end itself doesn't count as between.
TEST_P(SegmentBetween, TellsWhetherAPointOfTheLineLiesStrictlyBetweenTheEnds)
{
    const BetweenCase &c = GetParam();
    EXPECT_EQ(sora::Shp_ChkPLin(float(c.c.x()), float(c.c.y()), float(c.s.x()), float(c.s.y()), float(c.e.x()),
                                float(c.e.y())),
              c.answer);
}

// The upright rows have the same x throughout, so the answer must come from y there, and from x in
// the level rows. A test on one fixed axis would fail one of the two groups.
INSTANTIATE_TEST_SUITE_P(Lines, SegmentBetween,
                         testing::Values(BetweenCase{"HorizontalInside", {0.5, 0}, {0, 0}, {1, 0}, -1},
                                         BetweenCase{"HorizontalOnTheEnd", {1, 0}, {0, 0}, {1, 0}, 0},
                                         BetweenCase{"HorizontalOutside", {1.5, 0}, {0, 0}, {1, 0}, 1},
                                         BetweenCase{"VerticalInside", {2, 0.5}, {2, 0}, {2, 1}, -1},
                                         BetweenCase{"VerticalOutside", {2, -1}, {2, 0}, {2, 1}, 1},
                                         BetweenCase{"SlantedInside", {1, 1}, {0, 0}, {2, 2}, -1},
                                         BetweenCase{"SlantedOutside", {3, 3}, {0, 0}, {2, 2}, 1}),
                         [](const testing::TestParamInfo<BetweenCase> &info) { return std::string(info.param.name); });

// With no direction to follow, the segment is taken as the upright line x = 1. The foot keeps the
// point's height, giving (1, 5), and the distance is 3 - 1 = 2. Shp_DistPLin goes on to the nearer
// end instead, as its row "CoincidingEnds" shows.
TEST(SectionFoot, AZeroLengthSegmentMeasuresToItsPoint)
{
    const sora::SegmentFoot foot = sora::Shp_FootPLin(3, 5, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(foot.fx, 1);
    EXPECT_FLOAT_EQ(foot.fy, 5);
    EXPECT_DOUBLE_EQ(foot.d, 2);
}

// ---- hit tests -----------------------------------------------------------------------

TEST(SectionHitTest, TheLowerIndexWinsAndAPointWinsOverItsSegment)
{
    // The first two points lie closer together than the tolerance. The pointer at 0.15 is nearer
    // to point 1, yet index 0 is the answer: the first point within reach wins, not the closest.
    StepOneSection s({{0, 0}, {0.2f, 0}, {5, 0}});
    EXPECT_EQ(s.mouse.Shp_HitPoint(0.15f, 0), 0);
    EXPECT_EQ(s.mouse.Shp_HitPoint(4.7f, 0.1f), 2);
    EXPECT_EQ(s.mouse.Shp_HitPoint(2.5f, 0.1f), -1);
    // A segment goes by the index of its starting point, so the one from point 1 to point 2 is
    // number 1.
    EXPECT_EQ(s.mouse.Shp_HitSegment(2.5f, 0.1f), 1);
}

// The comparison includes the limit. The next float above the tolerance already misses, and
// measuring from the origin keeps the distance free of rounding, so the two checks sit on either
// side of the limit.
TEST(SectionHitTest, TheDistanceExactlyTheToleranceIsAHit)
{
    StepOneSection s;
    const float t = s.view.pickTolerance();
    EXPECT_FLOAT_EQ(t, 0.6f);
    EXPECT_EQ(s.mouse.Shp_HitPoint(t, 0), 0);
    EXPECT_EQ(s.mouse.Shp_HitPoint(0, -std::nextafter(t, 1.0f)), -1);
}

// At 10.7 the pointer is on the segment's line but 0.7 from its end, which is over 0.6. At 10.5 it
// is 0.5 away and hits. The last check shows the same limit across the segment.
TEST(SectionHitTest, TheProlongationOfASegmentHitsOnlyNearItsEnd)
{
    StepOneSection s({{0, 0}, {10, 0}});
    EXPECT_EQ(s.mouse.Shp_HitSegment(10.7f, 0), -1);
    EXPECT_EQ(s.mouse.Shp_HitSegment(10.5f, 0), 0);
    EXPECT_EQ(s.mouse.Shp_HitSegment(5, 0.7f), -1);
}

// ---- single-point drag ---------------------------------------------------------------

struct DragCase {
    const char *name;
    bool snapGrid;
    ProfilePoint landed;
};

class SectionPointDrag : public testing::TestWithParam<DragCase> {};

// Follows one drag from press to release. The undo copy belongs to the press, before the point
// moves, so that Undo brings back the place it was dragged from.
TEST_P(SectionPointDrag, SnapsOnlyWhileTheSnapButtonIsPressed)
{
    StepOneSection s;
    s.mouse.snapGrid = GetParam().snapGrid;
    s.profile.setUndoAvailable(false);
    const EditingOutcome pressed = s.mouse.press(Qt::LeftButton, {}, {5.1, 0.1});
    EXPECT_TRUE(pressed.undoTaken);
    EXPECT_TRUE(s.profile.undoAvailable());
    EXPECT_EQ(s.profile.currentPoint(), 1);
    EXPECT_EQ(s.mouse.PointDragging, 1);
    // The press position is the point's own x of 5, not the pointer's 5.1, so a later return puts
    // the point exactly where it was.
    EXPECT_FLOAT_EQ(s.mouse.PressPointX, 5);

    s.mouse.move({2.5, -2.5});
    // Halves go up towards the larger value when snapped: 2.5 becomes 3, but -2.5 becomes -2.
    // Without the snap the point takes the pointer's position itself, so the small offset of the
    // press is not carried along.
    EXPECT_EQ(s.profile.point(1), GetParam().landed);
    const EditingOutcome released = s.mouse.release({2.5, -2.5});
    EXPECT_TRUE(released.message.isEmpty());
    EXPECT_EQ(s.profile.point(1), GetParam().landed);
    EXPECT_EQ(s.sharedPoints()[1], GetParam().landed);
    EXPECT_EQ(s.mouse.PointDragging, 0);
    // These outcomes are optional, so false here means the control is to be switched off, while an
    // absent value would mean to leave it as it is.
    EXPECT_EQ(released.rotateArrangeEnabled, std::optional<bool>(false));
    EXPECT_EQ(released.closedProfile, std::optional<bool>(false));
}

INSTANTIATE_TEST_SUITE_P(Snap, SectionPointDrag,
                         testing::Values(DragCase{"SnapOn", true, {3, -2}}, DragCase{"SnapOff", false, {2.5f, -2.5f}}),
                         [](const testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char *name;
    bool snapGrid;
    QPointF releaseAt;
    bool refused;
    ProfilePoint landed;
};

class SectionPointRelease : public testing::TestWithParam<ReleaseCase> {};

// A drag may leave the picture while the button is held; the check comes at release. A refused
// point must go back in the shared array too, not just in the working points.
TEST_P(SectionPointRelease, OutsideTheVisibleAreaPutsThePointBack)
{
    const ReleaseCase &c = GetParam();
    StepOneSection s({{0, 0}, {5.3f, 0.2f}, {10, 0}});
    s.mouse.snapGrid = c.snapGrid;
    s.mouse.press(Qt::LeftButton, {}, {5.3, 0.2});
    s.mouse.move(c.releaseAt);
    const EditingOutcome released = s.mouse.release(c.releaseAt);
    EXPECT_EQ(released.message, c.refused ? utf8(sora::kInvalidCoordinateText) : QString());
    EXPECT_EQ(s.profile.point(1), c.landed);
    EXPECT_EQ(s.sharedPoints()[1], c.landed);
    EXPECT_EQ(s.mouse.PointDragging, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SectionPointRelease,
    testing::Values(ReleaseCase{"OnTheRightBorderSnapped", true, {20, 0}, true, {5, 0}},
                    ReleaseCase{"OnTheTopBorderUnsnapped", false, {3, 20}, true, {5.3f, 0.2f}},
                    ReleaseCase{"BelowThePicture", false, {3, -25}, true, {5.3f, 0.2f}},
                    ReleaseCase{"JustInside", false, {19.5, -19.5}, false, {19.5f, -19.5f}}),
    [](const testing::TestParamInfo<ReleaseCase> &info) { return std::string(info.param.name); });

// ---- group drag ----------------------------------------------------------------------

TEST(SectionGroupDrag, AlwaysSnapsAndKeepsTheOffsets)
{
    // The snap is switched off on purpose, because a group must follow the grid regardless. The
    // pressed point goes from 5 to 7.4, snapped to 7, and the shift of 2 is then given to each
    // point, so that their spacing is kept.
    StepOneSection s;
    s.mouse.snapGrid = false;
    s.profile.selectAll();
    s.mouse.press(Qt::LeftButton, {}, {5, 0});
    EXPECT_EQ(s.profile.selectState(), sora::kSelectionDragged);
    // A press on a selected point must not also start a single-point drag, or the pressed point
    // would be moved by both.
    EXPECT_EQ(s.mouse.PointDragging, 0);
    s.mouse.move({7.4, 0.3});
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{2, 0}, {7, 0}, {12, 0}}));
    EXPECT_EQ(s.sharedPoints(), s.points());
    // The release ends the drag but keeps the selection, so the same group can be dragged again.
    s.mouse.release({7.4, 0.3});
    EXPECT_EQ(s.profile.selectState(), sora::kPointsSelected);
}

// ---- Shift and Ctrl ------------------------------------------------------------------

TEST(SectionPickModifiers, ShiftAddsThePointAndKeepsTheCurrentOne)
{
    // The current point 0 ends up selected together with the pressed point 2. No single-point drag
    // starts, so a small hand movement while picking can't shift the point.
    StepOneSection s;
    s.mouse.press(Qt::LeftButton, Qt::ShiftModifier, {10, 0});
    EXPECT_EQ(s.profile.selectedIndexes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(s.profile.currentPoint(), 0);
    EXPECT_EQ(s.profile.selectState(), sora::kPointsSelected);
    EXPECT_EQ(s.mouse.PointDragging, 0);
}

// The current point follows the highest selected index, whichever point was pressed last.
// Deselecting point 0 therefore leaves point 2 current, and the mark on point 0 has to go with its
// selection.
TEST(SectionPickModifiers, CtrlTogglesAndTheHighestSelectedBecomesCurrent)
{
    StepOneSection s;
    s.mouse.press(Qt::LeftButton, Qt::ControlModifier, {10, 0});
    EXPECT_EQ(s.profile.selectedIndexes(), (std::vector<int>{0, 2}));
    EXPECT_EQ(s.profile.currentPoint(), 2);
    s.mouse.press(Qt::LeftButton, Qt::ControlModifier, {0, 0});
    EXPECT_EQ(s.profile.selectedIndexes(), (std::vector<int>{2}));
    EXPECT_EQ(s.profile.currentPoint(), 2);
    EXPECT_EQ(s.profile.markedCount(), 1);
}

// When nothing stays selected, there is no highest index to take. The current point becomes index
// 1, not the point just pressed, and it alone carries the mark.
TEST(SectionPickModifiers, CtrlDeselectingTheLastPointLeavesTheSecondPointCurrentAndMarked)
{
    StepOneSection s;
    s.mouse.press(Qt::LeftButton, Qt::ControlModifier, {0, 0});
    EXPECT_EQ(s.profile.selectedCount(), 0);
    EXPECT_EQ(s.profile.selectState(), sora::kNoMultipleSelection);
    EXPECT_EQ(s.profile.currentPoint(), 1);
    EXPECT_TRUE(s.profile.isMarked(1));
    EXPECT_FALSE(s.profile.isMarked(0));
    EXPECT_EQ(s.profile.markedCount(), 1);
}

// ---- insertion and band --------------------------------------------------------------

TEST(SectionInsertion, APressOnASegmentInsertsACornerInAddModeOnly)
{
    // Outside add mode a press on a segment does nothing at all: no point, no drag and no band. A
    // band starting here would clear the selection on a mere click on the outline.
    StepOneSection s({{0, 0}, {5, 0}, {10, 0}});
    s.mouse.AddPointMode = false;
    s.mouse.press(Qt::LeftButton, {}, {2.5, 0.1});
    EXPECT_EQ(s.arrays.g_ProfileCount, 3);
    EXPECT_EQ(s.mouse.PointDragging, 0);
    EXPECT_EQ(s.mouse.BandState, 0);
    // The first press is released before the mode changes, so that the second press starts from an
    // idle state.
    s.mouse.release({2.5, 0.1});

    s.mouse.AddPointMode = true;
    const EditingOutcome pressed = s.mouse.press(Qt::LeftButton, {}, {2.5, 0.1});
    EXPECT_TRUE(pressed.showPoint);
    // The new point takes the pointer's own position (2.5, 0.1), not its foot on the segment at
    // (2.5, 0). It goes in after the segment's starting point, at index 1, and the later points
    // move up by one.
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{0, 0}, {2.5f, 0.1f}, {5, 0}, {10, 0}}));
    EXPECT_EQ(s.sharedPoints(), s.points());
    EXPECT_EQ(s.flags(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(s.profile.currentPoint(), 1);
    // The inserted point is being dragged at once, so the same press can go on to place it.
    EXPECT_EQ(s.mouse.PointDragging, 1);
    EXPECT_FLOAT_EQ(s.mouse.PressPointX, 2.5f);
}

// The band is the rectangle between the press and the pointer. Point 1 at x = 5 lies right on its
// edge and still counts as caught. The state goes from 1 at the press to 2 at the first move and
// back to 0 at the release.
TEST(SectionBand, CatchesPointsOnItsBorderAndEnablesRotate)
{
    StepOneSection s;
    s.mouse.press(Qt::LeftButton, {}, {-1, -1});
    EXPECT_EQ(s.mouse.BandState, 1);
    s.mouse.move({5, 1});
    EXPECT_EQ(s.mouse.BandState, 2);
    // QRectF takes width and height, so 6 and 2 are 5 - (-1) and 1 - (-1).
    EXPECT_EQ(s.mouse.bandRect(), QRectF(-1, -1, 6, 2));
    const EditingOutcome released = s.mouse.release({5, 1});
    EXPECT_EQ(s.profile.selectedIndexes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(s.profile.currentPoint(), 1);
    EXPECT_EQ(s.profile.selectState(), sora::kPointsSelected);
    // Turning needs a chord between two ends, and the band has just selected two points, so the
    // rotate control is switched on.
    EXPECT_EQ(released.rotateArrangeEnabled, std::optional<bool>(true));
    EXPECT_EQ(s.mouse.BandState, 0);
}

// The press at (3, 5) is 5 away from the nearest segment, so it starts a band that is released
// without a move. An empty band clears the selection, but the profile must keep a current point,
// and that point keeps its mark.
TEST(SectionBand, AClickOnEmptySpaceClearsTheSelectionAndKeepsTheCurrentPointMarked)
{
    StepOneSection s;
    s.profile.selectAll();
    s.profile.setCurrentPoint(2);
    s.mouse.press(Qt::LeftButton, {}, {3, 5});
    const EditingOutcome released = s.mouse.release({3, 5});
    EXPECT_EQ(s.profile.selectedCount(), 0);
    EXPECT_EQ(s.profile.selectState(), sora::kNoMultipleSelection);
    EXPECT_EQ(s.profile.currentPoint(), 2);
    EXPECT_EQ(s.profile.markedCount(), 1);
    EXPECT_EQ(released.rotateArrangeEnabled, std::optional<bool>(false));
}

// ---- keys ------------------------------------------------------------------------------

struct StepKeyCase {
    const char *name;
    int from;
    int key;
    int to;
};

class SectionStepKeys : public testing::TestWithParam<StepKeyCase> {};

// With Shift the arrows choose a point instead of moving one, which is why the coordinates are
// compared at the end. Stepping stops at both ends and doesn't wrap round. The press position
// follows the new current point, so that later edits don't start from the old one.
TEST_P(SectionStepKeys, ShiftArrowsStepTheCurrentPointWithinTheProfile)
{
    StepOneSection s;
    s.profile.setCurrentPoint(GetParam().from);
    s.mouse.keyDown(GetParam().key, Qt::ShiftModifier);
    EXPECT_EQ(s.profile.currentPoint(), GetParam().to);
    EXPECT_FLOAT_EQ(s.mouse.PressPointX, s.profile.point(GetParam().to).x);
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{0, 0}, {5, 0}, {10, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Keys, SectionStepKeys,
                         testing::Values(StepKeyCase{"LeftAtTheFirst", 0, Qt::Key_Left, 0},
                                         StepKeyCase{"UpFromTheSecond", 1, Qt::Key_Up, 0},
                                         StepKeyCase{"RightAtTheLast", 2, Qt::Key_Right, 2},
                                         StepKeyCase{"DownFromTheFirst", 0, Qt::Key_Down, 1}),
                         [](const testing::TestParamInfo<StepKeyCase> &info) { return std::string(info.param.name); });

struct MoveKeyCase {
    const char *name;
    int key;
    bool ctrl;
    // Expected shift in profile units, with y growing upwards.
    float dx, dy;
};

class SectionMoveKeys : public testing::TestWithParam<MoveKeyCase> {};

// In this view a plain arrow moves the point by 0.05 and Ctrl makes the finer step of 0.01. No
// undo copy is taken, so a held key doesn't overwrite the copy with one from the step just before.
TEST_P(SectionMoveKeys, ArrowsMoveTheCurrentPointWithoutAnUndoCopy)
{
    const MoveKeyCase &c = GetParam();
    StepOneSection s;
    s.profile.setCurrentPoint(1);
    const EditingOutcome moved = s.mouse.keyDown(c.key, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_TRUE(moved.showPoint);
    EXPECT_FALSE(moved.undoTaken);
    EXPECT_NEAR(s.profile.point(1).x, 5 + c.dx, 1e-6);
    EXPECT_NEAR(s.profile.point(1).y, c.dy, 1e-6);
    EXPECT_EQ(s.sharedPoints()[1], s.profile.point(1));
    // The copy used here is the one the fixture took on opening, so Undo takes back the arrow's
    // move along with anything else done since then.
    ASSERT_TRUE(s.profile.undo().done());
    EXPECT_EQ(s.profile.point(1), (ProfilePoint{5, 0})) << "Undo goes back to the copy taken before the key";
}

INSTANTIATE_TEST_SUITE_P(Keys, SectionMoveKeys,
                         testing::Values(MoveKeyCase{"Left", Qt::Key_Left, false, -0.05f, 0},
                                         MoveKeyCase{"Right", Qt::Key_Right, false, 0.05f, 0},
                                         MoveKeyCase{"Up", Qt::Key_Up, false, 0, 0.05f},
                                         MoveKeyCase{"Down", Qt::Key_Down, false, 0, -0.05f},
                                         MoveKeyCase{"CtrlLeft", Qt::Key_Left, true, -0.01f, 0},
                                         MoveKeyCase{"CtrlUp", Qt::Key_Up, true, 0, 0.01f}),
                         [](const testing::TestParamInfo<MoveKeyCase> &info) { return std::string(info.param.name); });

// Acts on the current point, which is index 0 after opening.
TEST(SectionKeys, SpaceTogglesSmoothness)
{
    StepOneSection s;
    s.mouse.keyDown(Qt::Key_Space, {});
    EXPECT_TRUE(s.profile.isSmooth(0));
    s.mouse.keyDown(Qt::Key_Space, {});
    EXPECT_FALSE(s.profile.isSmooth(0));
}

// The key alone deletes nothing. It asks the window for a confirmation, and the deletion is a
// separate call made after the answer. When the point at index 1 is deleted, the one before it
// becomes current.
TEST(SectionKeys, DeleteAsksFirstAndDeletesOnConfirmation)
{
    StepOneSection s;
    s.profile.setCurrentPoint(1);
    const EditingOutcome asked = s.mouse.keyDown(Qt::Key_Delete, {});
    EXPECT_TRUE(asked.deleteConfirmationWanted);
    EXPECT_TRUE(asked.message.isEmpty());
    EXPECT_EQ(s.arrays.g_ProfileCount, 3);
    const EditingOutcome deleted = s.mouse.confirmDelete();
    EXPECT_TRUE(deleted.repaint);
    EXPECT_EQ(s.points(), (std::vector<ProfilePoint>{{0, 0}, {10, 0}}));
    EXPECT_EQ(s.profile.currentPoint(), 0);

    // Two points are left now, and the refusal comes before the question, so the user isn't asked
    // to confirm something that can't be done.
    const EditingOutcome refused = s.mouse.keyDown(Qt::Key_Delete, {});
    EXPECT_FALSE(refused.deleteConfirmationWanted);
    EXPECT_EQ(refused.message, utf8(sora::kCannotDeletePointsText));
}

// ---- point fields ----------------------------------------------------------------------

TEST(SectionPointFields, ShowNumberAndCoordinatesAndTypedValuesTakeTheUndoCopy)
{
    StepOneSection s({{0, 0}, {0.5f, -1.25f}});
    const sora::PointFieldTexts texts = s.mouse.pointFields(1);
    EXPECT_EQ(texts.number, QStringLiteral(" 2"));
    EXPECT_EQ(texts.x, QStringLiteral("0.50"));
    EXPECT_EQ(texts.y, QStringLiteral("-1.25"));

    // Typed values go to the current point, so the point has to be made current first. This also
    // renews the press position.
    s.mouse.makeCurrent(1);
    EXPECT_EQ(s.profile.currentPoint(), 1);
    EXPECT_FLOAT_EQ(s.mouse.PressPointY, -1.25f);

    // Clearing the flag shows that typing takes its own undo copy, unlike the arrow keys. Undo
    // then returns to the values from just before the typing.
    s.profile.setUndoAvailable(false);
    const EditingOutcome typed = s.mouse.Shp_SetXYdata(3, 4);
    EXPECT_TRUE(typed.undoTaken);
    EXPECT_TRUE(s.profile.undoAvailable());
    EXPECT_EQ(s.sharedPoints()[1], (ProfilePoint{3, 4}));
    ASSERT_TRUE(s.profile.undo().done());
    EXPECT_EQ(s.profile.point(1), (ProfilePoint{0.5f, -1.25f}));
}

} // namespace
