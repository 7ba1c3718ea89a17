// The selection's handles through the flat interface: which handle lies
// under a pick ray in each pane, the live switches that decide which handles
// exist, the end of a shape's editing, the layer-listing switch and the level.

#include "api_fixture.h"

#include <string>

namespace {

// The answer for one ray. In the cases below kind 0 moves, 1 stretches and 2 turns; the index
// gives the axis (1 is X, 2 is Y, 3 is Z), and its sign for a stretch tells the minimum side from
// the maximum.
struct HandleHit {
    int status = 0, kind = -1, index = -1;
};

/// The pick ray of a pane pixel, as the program builds it, and the handle under it.
HandleHit handleAt(int pane, float x, float y)
{
    // The point under the pixel, given in the display unit, as is the ray handed on below.
    Vector3 point;
    Qvi_GetVirtualCoordinates(pane, x, y, point);
    Vector3 origin = point, direction;
    // The three flat panes look along an axis: front along +Y, side along -X and top along -Z. The
    // ray starts at the pixel's own point and runs that way.
    switch (pane) {
    case 0: direction = {0, 1, 0}; break;
    case 1: direction = {-1, 0, 0}; break;
    case 2: direction = {0, 0, -1}; break;
    // In perspective the rays spread from the eye, so the ray starts there and passes through the
    // pixel's point. The view's other values are fetched only because the call returns them.
    default: {
        Vector3 eye, dir;
        float angle, tilt, distance;
        QString name;
        Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
        origin = eye;
        direction = point - eye;
    }
    }
    HandleHit h;
    h.status = Qvi_SelectHandle(origin, direction, 0, h.kind, h.index);
    return h;
}

} // namespace

/// Panes of 400 x 300 pixels at 10 mm a pixel round the origin; one part
/// holding a cuboid 1000 mm wide (X), 2000 deep (Y) and 500 high (Z).
class SelectionApi : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A width and a height for each of the four panes. With the centre at the origin, pixel
        // (200, 150) is the middle of a pane.
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        // At 10 mm a pixel the cuboid's 1000 mm width covers 100 pixels, which is where the pixel
        // numbers in the cases come from.
        Qvi_SetUnitFactor(10);
        part = addCuboidPart(0, {0, 0, 0}, {1000, 2000, 500});
        // Handles belong to the selection, so without this call the picks would find nothing.
        Qvi_SelectParts(part);
        // Turns on every move, turn and stretch handle, so that no test depends on switches an
        // earlier one left behind.
        Qvi_SetHandleControlSW(7, 7, 7);
    }
    int part = -1;
};

struct HandleCase {
    const char *name;
    int pane;
    float x, y;  ///< pixel
    int status, kind, index;
};
// gtest calls this to print a parameter, so a failure shows the case's name.
void PrintTo(const HandleCase &c, std::ostream *os) { *os << c.name; }

class HandleUnderRay : public SelectionApi, public testing::WithParamInterface<HandleCase> {};

// In the top pane a pixel maps to X = (x - 200) * 10 and Y = (150 - y) * 10. Pixel (250, 250) is
// thus X 500, Y -1000: a corner on the minimum Y side, and as Y is the longer side on screen the
// answer is kind 1, index -2. Pixel (150, 50) has Y +1000 and gives index 2.
TEST_P(HandleUnderRay, AnswersTheKindAndNumberOfTheMarkUnderThePixel)
{
    const HandleCase &c = GetParam();
    const HandleHit h = handleAt(c.pane, c.x, c.y);
    EXPECT_EQ(h.status, c.status);
    EXPECT_EQ(h.kind, c.kind);
    EXPECT_EQ(h.index, c.index);
}

// Top pane: the box spans pixels 150..250 across and 50..250 down (Y up the
// screen). Front pane: 150..250 across, 125..175 down.
INSTANTIATE_TEST_SUITE_P(
    Panes, HandleUnderRay,
    testing::Values(HandleCase{"top_centre_moves", 2, 200, 150, 0, 0, 0},
                    HandleCase{"top_centre_within_the_diamond", 2, 204, 152, 0, 0, 0},
                    HandleCase{"top_ring_on_the_x_face_turns_about_z", 2, 250, 150, 0, 2, 3},
                    HandleCase{"top_ring_on_the_y_face_turns_about_z", 2, 200, 50, 0, 2, 3},
                    HandleCase{"top_corner_stretches_along_the_longer_y", 2, 250, 250, 0, 1, -2},
                    HandleCase{"top_corner_on_the_maximum_side", 2, 150, 50, 0, 1, 2},
                    HandleCase{"top_inside_the_box_between_marks", 2, 225, 100, -1, -1, -1},
                    HandleCase{"top_outside_the_box", 2, 300, 150, -1, -1, -1},
                    HandleCase{"front_ring_on_the_x_face_turns_about_y", 0, 251, 150, 0, 2, 2},
                    HandleCase{"front_ring_on_the_z_face_turns_about_y", 0, 200, 125, 0, 2, 2},
                    HandleCase{"front_corner_stretches_along_x", 0, 150, 175, 0, 1, -1},
                    HandleCase{"side_centre_moves", 1, 200, 150, 0, 0, 0},
                    HandleCase{"side_corner_stretches_along_y", 1, 100, 125, 0, 1, -2}),
    [](const testing::TestParamInfo<HandleCase> &i) { return std::string(i.param.name); });

// Switch values for the three kinds of handle, and the kind a pick should then find at each of
// three fixed pixels.
struct SwitchCase {
    const char *name;
    int move, rotate, size;
    int centreKind, ringKind, cornerKind; ///< -1: no handle there
};
void PrintTo(const SwitchCase &c, std::ostream *os) { *os << c.name; }

class LiveSwitches : public SelectionApi, public testing::WithParamInterface<SwitchCase> {};

TEST_P(LiveSwitches, DecideWhichHandlesThePickFinds)
{
    const SwitchCase &c = GetParam();
    Qvi_SetHandleControlSW(c.move, c.rotate, c.size);
    // Three probes in the top pane: the box's middle, the ring on its X face and a corner. Each
    // meets a different kind of handle, so each switch can be seen working on its own.
    EXPECT_EQ(handleAt(2, 200, 150).kind, c.centreKind);
    EXPECT_EQ(handleAt(2, 250, 150).kind, c.ringKind);
    EXPECT_EQ(handleAt(2, 250, 250).kind, c.cornerKind);
    // The values must come back unchanged, not reduced to on and off.
    int m = -1, r = -1, s = -1;
    Qvi_GetHandleControlSW(m, r, s);
    EXPECT_EQ(m, c.move);
    EXPECT_EQ(r, c.rotate);
    EXPECT_EQ(s, c.size);
}

// With the turn switch at 4 the top pane's ring is still found, as that ring turns about Z. With 0
// it is gone.
INSTANTIATE_TEST_SUITE_P(
    Switches, LiveSwitches,
    testing::Values(SwitchCase{"unlocked", 7, 7, 7, 0, 2, 1},
                    SwitchCase{"size_and_tilt_off", 7, 4, 0, 0, 2, -1},
                    SwitchCase{"move_only", 7, 0, 0, 0, -1, -1},
                    SwitchCase{"locked", 0, 0, 0, -1, -1, -1}),
    [](const testing::TestParamInfo<SwitchCase> &i) { return std::string(i.param.name); });

TEST_F(SelectionApi, NothingSelectedHasNoHandles)
{
    Qvi_SelectParts(-1);
    const HandleHit h = handleAt(2, 200, 150);
    EXPECT_EQ(h.status, -1);
    EXPECT_EQ(h.kind, -1);
}

TEST_F(SelectionApi, AHiddenSelectedPartHasNoHandles)
{
    // The part stays selected here, so it is being hidden that takes its handles away.
    Qvi_SetPartsDisp(part, 0);
    EXPECT_EQ(handleAt(2, 200, 150).status, -1);
}

TEST_F(SelectionApi, ASelectedShapeHasHandlesOnItsOwnBox)
{
    // A second, small shape of the same group 1000 mm to the right.
    const int model = Qvi_GetPartsModelIndex(part);
    const int small = Qvi_CreateShape(model, 2);
    Vector3 loc{1000, 0, 0}, rot{}, size{200, 200, 200};
    // The offset of 1000 mm puts the shape's centre 100 pixels right of the middle, at pixel 300.
    // Half its 200 mm size is 10 pixels, so the corner at X 1100, Y 100 lies at (310, 140).
    Qvi_SetShapeOffset(model, small, loc, rot, size);
    Qvi_SelectShape(model, small);
    EXPECT_EQ(handleAt(2, 300, 150).kind, 0) << "the small shape's centre";
    EXPECT_EQ(handleAt(2, 200, 150).status, -1) << "the part's centre is no handle now";
    EXPECT_EQ(handleAt(2, 310, 140).kind, 1) << "its corner";
}

TEST_F(SelectionApi, ThePerspectivePaneFindsTheCentreUnderTheEyesRay)
{
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    Vector3 centre{0, 0, 0};
    int x = 0, y = 0;
    // Projects the part's centre to a pixel; handleAt then turns that pixel back into a ray. The
    // two conversions must undo each other, up to rounding to whole pixels, for the pick to hit.
    ASSERT_EQ(Qvi_GetPosInWindow(3, centre, x, y), 0);
    const HandleHit h = handleAt(3, float(x), float(y));
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.kind, 0);
}

TEST_F(SelectionApi, LengthsCrossInTheDisplayUnit)
{
    Qvi_SetUnit(1); // cm: the same pixels give the same handle
    // handleAt passes its ray on in the unit it was given. If the two calls disagreed about the
    // unit, the ray would be off by a factor of ten and miss these marks.
    EXPECT_EQ(handleAt(2, 250, 150).kind, 2);
    EXPECT_EQ(handleAt(2, 150, 50).index, 2);
}

TEST_F(SelectionApi, ARayFromNoPaneOrOfNoLengthFindsNothing)
{
    // One ray follows none of the flat panes' directions and does not start at the eye; the other
    // has no direction at all.
    Vector3 origin{0, 0, 5000}, slanted{0.3f, 0.2f, -1}, none{0, 0, 0};
    // Both start at 5, so reading -1 afterwards shows that a miss overwrites the output.
    int kind = 5, index = 5;
    EXPECT_EQ(Qvi_SelectHandle(origin, slanted, 0, kind, index), -1);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(Qvi_SelectHandle(origin, none, 0, kind, index), -1);
}

TEST_F(SelectionApi, FixShapeEndsTheShapesSelectionOnly)
{
    const int model = Qvi_GetPartsModelIndex(part);
    Qvi_SelectShape(model, 0);
    int p, m, s;
    const int other = Qvi_CreateShape(model, 2);
    // Ending a shape that is not the selected one succeeds but must leave shape 0 selected. Only
    // ending the selected shape itself clears the group and the shape.
    ASSERT_EQ(Qvi_FixShape(model, other), 0);
    Qvi_GetSelection(p, m, s);
    EXPECT_EQ(s, 0) << "another shape's end leaves the selection";
    ASSERT_EQ(Qvi_FixShape(model, 0), 0);
    Qvi_GetSelection(p, m, s);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(s, -1);
    // The group holds just two shapes here, so 7 names none of them.
    EXPECT_EQ(Qvi_FixShape(model, 7), -1);
    EXPECT_EQ(Qvi_FixShape(-1, 0), -1);
}

TEST_F(SelectionApi, LayerListingSwitchIsKeptPerPart)
{
    int listed = -1;
    ASSERT_EQ(Qvi_GetPartsLayerDispSW(part, listed), 0);
    EXPECT_EQ(listed, 0) << "a new part is not listed";
    // Any value but 0 means on: 5 goes in and 1 comes back.
    Qvi_SetPartsLayerDispSW(part, 5);
    Qvi_GetPartsLayerDispSW(part, listed);
    EXPECT_EQ(listed, 1);
    Qvi_SetPartsLayerDispSW(part, 0);
    Qvi_GetPartsLayerDispSW(part, listed);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(Qvi_GetPartsLayerDispSW(999, listed), -1);
    EXPECT_EQ(Qvi_SetPartsLayerDispSW(-1, 1), -1);
}

TEST_F(SelectionApi, LevelAndAllocationLayerAreReadBack)
{
    const int child = Qvi_CreateChildParts(part);
    // The level and the allocation layer are given different parts, so a mix-up of the two would
    // show.
    ASSERT_EQ(Qvi_SetCurrentParts(child), 0);
    Qvi_SetAllocateLayer(part);
    EXPECT_EQ(Qvi_GetCurrentParts(), child);
    EXPECT_EQ(Qvi_GetAllocateLayer(), part);
    EXPECT_NE(Qvi_SetCurrentParts(4242), 0) << "a part that does not exist is refused";
    // The refused call must not have moved the level.
    EXPECT_EQ(Qvi_GetCurrentParts(), child);
}

TEST_F(SelectionApi, TheHandleSwitchHidesTheHandlesFromPickingAndShowsThemAgain)
{
    // One switch for all the handles, apart from the separate switches per kind that SetUp leaves
    // on. Turning it off must not touch the selection, and turning it on again brings the handles
    // back with no new selection.
    ASSERT_EQ(Qvi_SetHandleSW(0), 0);
    EXPECT_EQ(Qvi_GetHandleSW(), 0);
    EXPECT_EQ(handleAt(2, 200, 150).status, -1) << "no handle shown, none picked";
    EXPECT_EQ(handleAt(2, 250, 150).status, -1);
    int p = -1, m = -1, s = -1;
    Qvi_GetSelection(p, m, s);
    EXPECT_EQ(p, part) << "the selection itself stays";
    ASSERT_EQ(Qvi_SetHandleSW(1), 0);
    EXPECT_EQ(handleAt(2, 200, 150).kind, 0);
}
