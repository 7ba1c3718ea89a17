// Drag steps through the real engine: a press saves the start offset, each
// step moves, resizes or turns the selection from it, and the result lands
// in the engine under the grid, plane and gravity rules.

#include "recording_program_requests.h"
#include "panes/drag_edit.h"

#include "core/start/environment_values.h"
#include "core/start/working_state.h"

#include "engine.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace sora;

// The default tolerance of 0.05 mm is 0.005 pixel at 10 mm a pixel, enough for rounding on the way
// from pixels to millimetres. Scales are compared with a much smaller one, because 0.05 would be a
// visible change of size there.
void expectVec(const Vector3 &a, const Vector3 &b, float eps = 0.05f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

/// Four panes of 400 x 300 pixels; the orthographic ones show 10 mm a pixel
/// around the origin. Millimetres, no snapping, grid 250 mm, gravity off.
class DragEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by all tests, so it is reset first and the panes, grid and units
        // are then set again from a known state.
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(10);
        Qvi_SetGridMode(0);
        float interval = 250;
        Qvi_SetGridInterval(interval);
        float unit = 15;
        Qvi_SetUnitDegree(unit);
        // Just these two part requests are recorded. Tests can then compare the whole list of
        // calls without listing requests that don't matter to them.
        program.partRequests.onCall = [this](const QString &call) {
            if (call == QLatin1String("Prt_RefreshEditDialog") || call == QLatin1String("Prt_UpdatePasteShift"))
                calls.push_back(call.toStdString());
        };
    }

    /// A part under `parent` at `at` holding one cuboid of `size` mm whose
    /// bottom is at the part's origin.
    static int addBlock(int parent, Vector3 at, Vector3 size = {1000, 1000, 1000})
    {
        const int part = Qvi_CreateChildParts(parent);
        Vector3 none{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, none, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        // A shape's location is its centre, so half the height puts the bottom at z = 0: a block
        // 700 high is centred at 350.
        Vector3 middle{0, 0, size.z / 2};
        Qvi_SetShapeOffset(model, shape, middle, none, size);
        return part;
    }

    // The selection is kept in two places, the working state and the engine, and both are set so
    // that they agree.
    void selectPart(int part)
    {
        state.g_SelectedParts = part;
        Qvi_SelectParts(part);
    }

    /// The pixel of a world point (display unit) in a pane.
    static QPointF pixelOf(int pane, const Vector3 &world)
    {
        float x = 0, y = 0;
        qv::paneProject(pane, qv::engine().paneView(pane), qv::engine().scene().currentView,
                        qv::engine().toMm(world), x, y);
        return {x, y};
    }

    /// Press at `from`, then one drag step to `to`, with the handle given.
    bool dragFromTo(int pane, QPointF from, QPointF to, int kind = 0, int index = 0)
    {
        // Tests use kind 0 to move, 1 to resize and 2 to turn; for the last two the index picks
        // the axis, with 1 for x and 3 for z. Both are set before the press, as they would be when
        // a handle is hit.
        state.g_HandleKind = kind;
        state.g_HandleIndex = index;
        // A press without a selection fails, and no step is tried after it.
        if (!drag.beginEditDrag())
            return false;
        // The press is kept in members because dragStep may move it when a part has been fitted to
        // a wall, and a following step has to start from the moved one.
        pressX = float(from.x());
        pressY = float(from.y());
        return drag.dragStep(pane, float(to.x()), float(to.y()), pressX, pressY);
    }

    // The order of these members matters: program is built on calls, and drag on state,
    // environment and program, so each has to be declared after what it uses.
    WorkingState state;
    EnvironmentValues environment;
    std::vector<std::string> calls;
    /// The redraws written into the calls; the wall-opening mode as a test sets it.
    class CallRequests : public sora::test::RecordingProgramRequests {
    public:
        explicit CallRequests(std::vector<std::string> &calls) : m_calls(calls) {}
        // The redraw goes into the same list as the part requests, which lets a test check the
        // order between them.
        void RefreshByChange(int kind) override { m_calls.push_back("RefreshByChange " + std::to_string(kind)); }

    private:
        std::vector<std::string> &m_calls;
    } program{calls};
    DragEdit drag{state, environment, DragEditHooks(program)};
    float pressX = 0, pressY = 0;
};

struct Offsets {
    Vector3 location, rotation, size;
};

Offsets partOffset(int part)
{
    // The offset is relative to the parent level; worldOrigin gives the place in the world.
    Offsets o;
    Qvi_GetPartsOffset(part, o.location, o.rotation, o.size);
    return o;
}

Vector3 worldOrigin(int part)
{
    // The world matrix includes the offsets of the levels above the part, so its image of the
    // origin shows where the part really stands.
    qv::Mat4 m;
    Qvi_GetPartsWorldMatrix(part, m);
    return m.transformPoint({0, 0, 0});
}

// ---------------------------------------------------------------- moves in the orthographic panes

struct MoveRow {
    const char *name;
    int pane;
    bool snap;
    Vector3 expected;
};

class OrthographicMove : public DragEditTest, public testing::WithParamInterface<MoveRow> {};

// The start lies off the 250 mm grid on purpose. In the top pane x goes from 1010 to 1310 and
// snaps to 1250, and y from 2010 to 2210 and snaps to 2250. The axis the pane looks along keeps
// its odd 510, which shows that snapping leaves it out.
TEST_P(OrthographicMove, FollowsTheMouseInWorldUnits)
{
    const MoveRow &r = GetParam();
    Qvi_SetGridMode(r.snap ? 11 : 10);
    const Vector3 start{1010, 2010, 510};
    const int part = addBlock(0, start);
    selectPart(part);
    // Pixel rows count downwards, so the -20 in the drag below is an upward move.
    const QPointF press = pixelOf(r.pane, start);
    // 30 pixels right and 20 up: 300 mm along the pane's horizontal axis, 200 along its vertical one.
    ASSERT_TRUE(dragFromTo(r.pane, press, press + QPointF(30, -20)));
    expectVec(partOffset(part).location, r.expected);
    expectVec(partOffset(part).size, {1, 1, 1}, 1e-6f);
}

// Pane 0 is the front and moves x and z, pane 1 the side with y and z, pane 2 the top with x and
// y.
const MoveRow kMoveRows[] = {
    {"TopFree", 2, false, {1310, 2210, 510}},
    {"TopSnappedKeepsZ", 2, true, {1250, 2250, 510}},
    {"FrontFree", 0, false, {1310, 2010, 710}},
    {"FrontSnappedKeepsY", 0, true, {1250, 2010, 750}},
    {"SideFree", 1, false, {1010, 2310, 710}},
    {"SideSnappedKeepsX", 1, true, {1010, 2250, 750}},
};

INSTANTIATE_TEST_SUITE_P(Rows, OrthographicMove, testing::ValuesIn(kMoveRows),
                         [](const auto &info) { return std::string(info.param.name); });

// The first step is 50 pixels from the press and gives 500 mm. The second lies 10 pixels from the
// press and gives 100; had the steps added up on the moved part, it would have given 600.
TEST_F(DragEditTest, EveryStepStartsFromThePress)
{
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, {200, 150}, {250, 150}));
    expectVec(partOffset(part).location, {500, 0, 0});
    ASSERT_TRUE(drag.dragStep(2, 210, 150, pressX, pressY));
    {
        SCOPED_TRACE("the second step replaces the first");
        expectVec(partOffset(part).location, {100, 0, 0});
    }
    {
        SCOPED_TRACE("the undo record keeps the press offset");
        // The eye of the current view doubles as the store for the start location during a drag,
        // so it must still hold the press offset after two steps.
        expectVec(state.g_CurrentView.eye, {0, 0, 0});
    }
}

// Location goes into the view's eye, rotation and size into their own undo fields. The part is
// turned by 45 degrees, yet the first handle axis is still plain x: the handles follow the world
// axes here and not the part's.
TEST_F(DragEditTest, APressSavesTheUndoOffsetRecord)
{
    const int part = addBlock(0, {100, 200, 300});
    Vector3 at{100, 200, 300}, turned{0, 0, 45}, size{2, 1, 1};
    Qvi_SetPartsOffset(part, at, turned, size);
    selectPart(part);
    ASSERT_TRUE(drag.beginEditDrag());
    expectVec(state.g_CurrentView.eye, at);
    expectVec(state.g_UndoRotation, turned);
    expectVec(state.g_UndoSize, size);
    expectVec(drag.handleAxes()[0], {1, 0, 0});
    expectVec(drag.handleAxes()[3], {0, 0, 0});
}

// A block exists but isn't selected. The step is called directly as well, since it has to refuse
// on its own when no press has succeeded.
TEST_F(DragEditTest, NothingSelectedNothingDragged)
{
    addBlock(0, {0, 0, 0});
    EXPECT_FALSE(drag.beginEditDrag());
    pressX = 200;
    pressY = 150;
    EXPECT_FALSE(drag.dragStep(2, 250, 150, pressX, pressY));
    EXPECT_TRUE(calls.empty());
}

// The pointer goes on to 100 pixels from the press, which would be 1000 mm; the part stays at the
// 500 of the last step before the release.
TEST_F(DragEditTest, AStepAfterTheReleaseDoesNothing)
{
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, {200, 150}, {250, 150}));
    drag.endEditDrag();
    EXPECT_FALSE(drag.dragStep(2, 300, 150, pressX, pressY));
    expectVec(partOffset(part).location, {500, 0, 0});
}

// The dialog and the paste shift come before the redraw, and the number in the redraw is the pane
// that was dragged in.
TEST_F(DragEditTest, EachStepRefreshesTheDialogThePasteShiftAndItsPane)
{
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(1, {200, 150}, {220, 150}));
    EXPECT_EQ(calls, (std::vector<std::string>{"Prt_RefreshEditDialog", "Prt_UpdatePasteShift", "RefreshByChange 1"}));
}

// An unknown kind isn't refused: the step succeeds, writes the unchanged offset and still sends
// the usual three calls.
TEST_F(DragEditTest, AnUnknownHandleKindWritesTheStartOffsetBack)
{
    const int part = addBlock(0, {10, 20, 30});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, {200, 150}, {300, 100}, 7));
    expectVec(partOffset(part).location, {10, 20, 30});
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DragEditTest, KindThreeMovesLikeZero)
{
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, {200, 150}, {230, 150}, 3));
    expectVec(partOffset(part).location, {300, 0, 0});
}

// ---------------------------------------------------------------- the perspective pane

void setView(Vector3 eye, Vector3 direction)
{
    // The distance is taken from the length of the direction vector, so eye plus direction is the
    // point looked at.
    float angle = 45, tilt = 0, distance = qv::length(direction);
    QString name;
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
}

// Perspective has no fixed millimetres per pixel, so the result is checked by projecting the moved
// part again: it has to appear under the pointer within 0.05 pixel, with its height unchanged.
TEST_F(DragEditTest, PerspectiveFromAboveSlidesOnTheFloorUnderThePointer)
{
    setView({0, -8000, 6000}, {0, 8000, -6000});
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    const QPointF press = pixelOf(3, {0, 0, 0});
    const QPointF target = press + QPointF(40, -25);
    ASSERT_TRUE(dragFromTo(3, press, target));
    const Vector3 moved = partOffset(part).location;
    EXPECT_NEAR(moved.z, 0, 1e-3f);
    const QPointF seen = pixelOf(3, moved);
    EXPECT_NEAR(seen.x(), target.x(), 0.05);
    EXPECT_NEAR(seen.y(), target.y(), 0.05);
}

// With the eye at the object's height the horizontal plane through it is seen edge-on and gives no
// usable point under the pointer. The move then runs along an upright plane, and its height part
// is dropped: 60 pixels straight up change nothing, and 50 right with 40 up change x alone.
TEST_F(DragEditTest, PerspectiveLevelViewMovesSidewaysNeverUpOrDown)
{
    // The eye at the object's height, looking straight along +Y.
    setView({0, -6000, 500}, {0, 6000, 0});
    const int part = addBlock(0, {0, 0, 500});
    selectPart(part);
    const QPointF press = pixelOf(3, {0, 0, 500});
    ASSERT_TRUE(dragFromTo(3, press, press + QPointF(0, -60)));
    expectVec(partOffset(part).location, {0, 0, 500}, 1e-3f);
    ASSERT_TRUE(drag.dragStep(3, float(press.x() + 50), float(press.y() - 40), pressX, pressY));
    const Vector3 moved = partOffset(part).location;
    EXPECT_GT(moved.x, 100);
    EXPECT_NEAR(moved.y, 0, 0.01f) << "along the upright plane facing the viewer";
    EXPECT_NEAR(moved.z, 500, 1e-3f);
}

// The step returns false although the press itself succeeded.
TEST_F(DragEditTest, ARayParallelToTheHandleLineDropsTheStep)
{
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    // In the top pane every ray runs along z: a resize along z meets no point.
    EXPECT_FALSE(dragFromTo(2, {200, 150}, {240, 120}, 1, 3));
    expectVec(partOffset(part).size, {1, 1, 1}, 1e-6f);
    EXPECT_TRUE(calls.empty()) << "nothing is written or redrawn";
}

// ---------------------------------------------------------------- resize and turn

struct ResizeRow {
    const char *name;
    bool snap;
    float toX; ///< where the pointer takes the box's +x face
    Vector3 location, size;
};

class ResizeInTheTopPane : public DragEditTest, public testing::WithParamInterface<ResizeRow> {};

// The box reaches from -500 to 500 and the face at -500 has to stay. Pulling +x to 1060 makes it
// 1560 wide, so the scale is 1.56 and the centre (1060 - 500) / 2 = 280. With snapping the face
// goes to 1000, giving 1500, 1.5 and 250. Pulled in to 0, it gives 500, 0.5 and -250.
TEST_P(ResizeInTheTopPane, MovesTheFaceAndKeepsTheOpposite)
{
    const ResizeRow &r = GetParam();
    Qvi_SetGridMode(r.snap ? 1 : 0);
    const int part = addBlock(0, {0, 0, 0}); // box x from -500 to 500
    selectPart(part);
    // The press is put exactly on the +x face, so the pointer's target and the face's new place
    // are the same number.
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {500, 0, 0}), pixelOf(2, {r.toX, 0, 0}), 1, 1));
    const Offsets o = partOffset(part);
    expectVec(o.location, r.location);
    expectVec(o.size, r.size, 1e-4f);
}

const ResizeRow kResizeRows[] = {
    {"Free", false, 1060, {280, 0, 0}, {1.56f, 1, 1}},
    {"SnappedToTheGrid", true, 1060, {250, 0, 0}, {1.5f, 1, 1}},
    {"Shrinks", false, 0, {-250, 0, 0}, {0.5f, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ResizeInTheTopPane, testing::ValuesIn(kResizeRows),
                         [](const auto &info) { return std::string(info.param.name); });

// After the quarter turn the part's own y lies along the world's x. Pulling that face from 500 to
// 1500 doubles the extent from 1000 to 2000, so the y scale becomes 2 and the centre moves to 500,
// while the x scale and the rotation stay.
TEST_F(DragEditTest, ResizeAlongXOfAPartTurnedAQuarterScalesItsOwnY)
{
    const int part = addBlock(0, {0, 0, 0}, {2000, 1000, 1000}); // turned: 1000 along x, 2000 along y
    Vector3 at{}, turned{0, 0, 90}, one{1, 1, 1};
    Qvi_SetPartsOffset(part, at, turned, one);
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {500, 0, 0}), pixelOf(2, {1500, 0, 0}), 1, 1));
    const Offsets o = partOffset(part);
    expectVec(o.size, {1, 2, 1}, 1e-4f);
    expectVec(o.location, {500, 0, 0});
    expectVec(o.rotation, turned, 1e-4f);
}

struct TurnRow {
    const char *name;
    float degrees; ///< where the pointer goes, counter-clockwise from east
    float unit;
    float expected;
};

class TurnInTheTopPane : public DragEditTest, public testing::WithParamInterface<TurnRow> {};

// The angle is rounded to the nearest multiple of the unit, in both directions: 37 / 15 is about
// 2.47 and gives 2 * 15 = 30, and -50 / 15 is about -3.33 and gives -45. With a unit of 1 the 37
// stays.
TEST_P(TurnInTheTopPane, TurnsAboutZInUnitSteps)
{
    const TurnRow &r = GetParam();
    float unit = r.unit;
    Qvi_SetUnitDegree(unit);
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    const float a = qv::degToRad(r.degrees);
    // Press and target lie on a circle of 1000 mm around the part's origin, with the press due
    // east, so the pointer's angle is the turn itself.
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {1000, 0, 0}), pixelOf(2, {1000 * std::cos(a), 1000 * std::sin(a), 0}), 2, 3));
    const Offsets o = partOffset(part);
    expectVec(o.rotation, {0, 0, r.expected}, 1e-3f);
    expectVec(o.location, {0, 0, 0}, 1e-4f);
}

const TurnRow kTurnRows[] = {
    {"QuarterTurnLeft", 90, 15, 90},
    {"ToTheNearestUnit", 37, 15, 30},
    {"Clockwise", -50, 15, -45},
    {"FreeWithAFineUnit", 37, 1, 37},
};

INSTANTIATE_TEST_SUITE_P(Rows, TurnInTheTopPane, testing::ValuesIn(kTurnRows),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- levels with an offset of their own

TEST_F(DragEditTest, MoveInsideATurnedAndLiftedLevelFollowsTheMouse)
{
    const int level = Qvi_CreateChildParts(0);
    Vector3 at{0, 0, 3000}, turned{0, 0, 90}, one{1, 1, 1};
    Qvi_SetPartsOffset(level, at, turned, one);
    // The level's quarter turn carries the part's x of 1000 onto the world's y, and its lift adds
    // 3000.
    const int part = addBlock(level, {1000, 0, 0}); // world (0, 1000, 3000)
    state.g_CurrentLevel = level;
    selectPart(part);
    expectVec(worldOrigin(part), {0, 1000, 3000});
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {0, 1000, 0}), pixelOf(2, {300, 1000, 0})));
    expectVec(worldOrigin(part), {300, 1000, 3000});
    // A move of 300 along the world's x is -300 along the level's own y. The step has to be
    // carried back into the level's axes before it is written.
    expectVec(partOffset(part).location, {1000, -300, 0});
}

// The level's own 90 degrees must not be added to the part's: the part turns by 90 and its offset
// reads 90, not 180.
TEST_F(DragEditTest, TurnInsideATurnedLevelTurnsAboutTheWorldsVertical)
{
    const int level = Qvi_CreateChildParts(0);
    Vector3 at{}, turned{0, 0, 90}, one{1, 1, 1};
    Qvi_SetPartsOffset(level, at, turned, one);
    const int part = addBlock(level, {0, 0, 0});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {1000, 0, 0}), pixelOf(2, {0, 1000, 0}), 2, 3));
    expectVec(partOffset(part).rotation, {0, 0, 90}, 1e-3f);
}

// ---------------------------------------------------------------- shapes

TEST_F(DragEditTest, AShapeMovesInThePartThatDrawsItsGroup)
{
    const int level = addBlock(0, {5000, 0, 0});
    // A shape is addressed by its model, so the model that addBlock made is looked up from the
    // part.
    const int model = Qvi_GetPartsModelIndex(level);
    state.g_CurrentLevel = level;
    state.g_SelectedModel = model;
    state.g_SelectedShape = 0;
    Qvi_SelectShape(model, 0);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {5000, 0, 0}), pixelOf(2, {5300, 200, 0})));
    Vector3 location, rotation, size;
    Qvi_GetShapeOffset(model, 0, location, rotation, size);
    // The level stands at 5000 without a turn, so the world move of 300, 200 is also the move
    // inside it. The z of 500 is the block's half height from addBlock.
    expectVec(location, {300, 200, 500});
    {
        SCOPED_TRACE("the part stays");
        expectVec(partOffset(level).location, {5000, 0, 0});
    }
}

// ---------------------------------------------------------------- gravity

/// A table 700 high at the origin; the chair and the lamp start away from it.
class GravityTest : public DragEditTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it resets the engine and the pane settings the drags
        // depend on.
        DragEditTest::SetUp();
        // -1 turns gravity on here.
        environment.g_GravityMode = -1;
    }
};

// The table covers -500 to 500 on both axes, so the chair dropped at 100, 50 stands over it and
// its origin rises from 0 to the top at 700.
TEST_F(GravityTest, AChairDraggedUnderATableLandsOnItsTop)
{
    addBlock(0, {0, 0, 0}, {1000, 1000, 700});
    const int chair = addBlock(0, {3000, 0, 0}, {400, 400, 400});
    selectPart(chair);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {3000, 0, 0}), pixelOf(2, {100, 50, 0})));
    expectVec(partOffset(chair).location, {100, 50, 700});
}

// There is no built-in floor at zero: with no object below, the chair keeps its 250 instead of
// falling to 0.
TEST_F(GravityTest, WithNothingBelowThePositionStays)
{
    const int chair = addBlock(0, {3000, 0, 250}, {400, 400, 400});
    selectPart(chair);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {3000, 0, 0}), pixelOf(2, {4000, 0, 0})));
    expectVec(partOffset(chair).location, {4000, 0, 250});
}

// The block's top at 1500 is above the chair's base, yet within the two metres, so the chair is
// raised onto it rather than left inside.
TEST_F(GravityTest, AShelfUpToTwoMetresAboveLiftsTheChair)
{
    addBlock(0, {0, 0, 0}, {1000, 1000, 1500});
    const int chair = addBlock(0, {3000, 0, 0}, {400, 400, 400});
    selectPart(chair);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {3000, 0, 0}), pixelOf(2, {0, 0, 0})));
    expectVec(partOffset(chair).location, {0, 0, 1500});
}

// The shade starts 1500 above the part's origin, so the lamp is treated as hanging. Landing it by
// the bottom of its box on the 700 table would push the origin down to 700 - 1500 = -800.
TEST_F(GravityTest, AHangingLampKeepsItsHeight)
{
    addBlock(0, {0, 0, 0}, {1000, 1000, 700});
    // The lamp's shade hangs from 1500 to 1800 above its origin.
    const int lamp = Qvi_CreateChildParts(0);
    Vector3 at{3000, 0, 500}, none{}, one{1, 1, 1}, shade{0, 0, 1650}, shadeSize{300, 300, 300};
    Qvi_SetPartsOffset(lamp, at, none, one);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(lamp, model);
    Qvi_CreateShape(model, 2);
    Qvi_SetShapeOffset(model, 0, shade, none, shadeSize);
    selectPart(lamp);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {3000, 0, 0}), pixelOf(2, {0, 0, 0})));
    expectVec(partOffset(lamp).location, {0, 0, 500});
}

TEST_F(GravityTest, InsideALiftedLevelTheChairLandsOnThatLevelsTable)
{
    // An upper floor: the level and everything in it 3000 up; the lower
    // table below it must not catch the chair.
    addBlock(0, {0, 0, 0}, {1000, 1000, 400});
    const int upper = Qvi_CreateChildParts(0);
    Vector3 up{0, 0, 3000}, none{}, one{1, 1, 1};
    Qvi_SetPartsOffset(upper, up, none, one);
    addBlock(upper, {0, 0, 0}, {1000, 1000, 700});
    const int chair = addBlock(upper, {3000, 0, 0}, {400, 400, 400});
    state.g_CurrentLevel = upper;
    selectPart(chair);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {3000, 0, 0}), pixelOf(2, {100, 0, 0})));
    // The offset is written in the level's own coordinates, so 700 here and 3700 in the world are
    // the same height. Catching on the lower table would have put the chair's world height at 400.
    expectVec(partOffset(chair).location, {100, 0, 700});
    expectVec(worldOrigin(chair), {100, 0, 3700});
}

// A shape's location is its centre, unlike a part's origin at the bottom of the block. With a
// height of 500 the bottom lands on 700 and the centre comes to 700 + 250 = 950.
TEST_F(GravityTest, AShapeLandsWithTheBottomOfItsBox)
{
    addBlock(0, {0, 0, 0}, {1000, 1000, 700});
    const int level = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(level, model);
    Qvi_CreateShape(model, 2);
    Vector3 at{3000, 0, 250}, none{}, size{500, 500, 500};
    Qvi_SetShapeOffset(model, 0, at, none, size);
    state.g_CurrentLevel = level;
    state.g_SelectedModel = model;
    state.g_SelectedShape = 0;
    Qvi_SelectShape(model, 0);
    ASSERT_TRUE(dragFromTo(2, pixelOf(2, {3000, 0, 0}), pixelOf(2, {0, 0, 0})));
    Vector3 location, rotation, shapeSize;
    Qvi_GetShapeOffset(model, 0, location, rotation, shapeSize);
    expectVec(location, {0, 0, 950});
}

// ---------------------------------------------------------------- wall-opening mode

TEST_F(DragEditTest, AFittedStepMovesThePressAndTheStart)
{
    int fits = 0;
    program.wallOpening = true;
    // The callback reports a fit on every call and leaves the offset it is given unchanged, so the
    // numbers below come from the drag alone.
    program.partRequests.onFitWalls = [&](Vector3 &, Vector3 &, Vector3 &) { return ++fits > 0; };
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    drag.Prt_ClearWallList();
    ASSERT_TRUE(dragFromTo(2, {200, 150}, {230, 150}));
    // After a fit the press moves to the pointer of that step, and the start offset moves to the
    // result along with it. Changing one without the other would count the same distance twice.
    EXPECT_EQ(pressX, 230);
    EXPECT_EQ(pressY, 150);
    {
        SCOPED_TRACE("the next step starts here");
        expectVec(state.g_CurrentView.eye, {300, 0, 0});
    }
    ASSERT_TRUE(drag.wallFitOriginalKept());
    expectVec(drag.wallFitOriginalOffset().position, {0, 0, 0});

    // The pointer is now 20 pixels from the moved press, which adds 200 to the new start of 300.
    ASSERT_TRUE(drag.dragStep(2, 250, 150, pressX, pressY));
    expectVec(partOffset(part).location, {500, 0, 0});
    {
        SCOPED_TRACE("the first original is kept");
        expectVec(drag.wallFitOriginalOffset().position, {0, 0, 0});
    }

    // Clearing the list is what forgets the original offset. The request is passed on each time,
    // so the count of 2 includes the call before the drag.
    drag.Prt_ClearWallList();
    EXPECT_FALSE(drag.wallFitOriginalKept());
    EXPECT_EQ(program.partRequests.wallListClears, 2);
}

// The fit changes the rotation through its reference argument and returns false; the turned value
// is still written to the part.
TEST_F(DragEditTest, ThePartTakesTheRotationTheFitTurnedItTo)
{
    program.wallOpening = true;
    program.partRequests.onFitWalls = [](Vector3 &, Vector3 &rotation, Vector3 &) {
        rotation.z = 90;
        return false;
    };
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, {200, 150}, {230, 150}));
    expectVec(partOffset(part).rotation, {0, 0, 90});
}

// With no fit reported, the press and the start offset stay where they were, and no original is
// stored.
TEST_F(DragEditTest, WithoutAFitTheStepsStayFromThePress)
{
    program.wallOpening = true;
    program.partRequests.fitsWalls = false;
    const int part = addBlock(0, {0, 0, 0});
    selectPart(part);
    ASSERT_TRUE(dragFromTo(2, {200, 150}, {230, 150}));
    EXPECT_EQ(pressX, 200);
    expectVec(state.g_CurrentView.eye, {0, 0, 0});
    EXPECT_FALSE(drag.wallFitOriginalKept());
}

} // namespace
