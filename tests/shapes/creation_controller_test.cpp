// The creation controller against the real engine: a band dragged in an
// orthographic pane becomes a shape whose box fills the band and rests on
// the placement base plane; degenerate bands, boxless shapes and refused
// perspective presses make nothing; the armed mode's clicks and its end.

#include "recording_program_requests.h"
#include "shapes/creation_controller.h"

#include "core/start/program_context.h"
#include "engine.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using namespace sora;

// Pane numbers as the controller and the engine take them. They also serve as array-like indices,
// so they must keep these values whatever their order here.
constexpr int Top = 2, Front = 0, Side = 1, Perspective = 3;
// The program state while a kind is armed. SetUp starts in state 1, which is also where the end of
// the mode leads back to.
constexpr int ArmedState = 12;

/// Panes of 400 x 300 pixels, the orthographic ones at 10 mm a pixel about
/// the origin; grid snapping off; new shapes go to part 0's own group.
class Creation : public testing::Test {
protected:
    // The hooks capture `this` and read `target` and `defaults` when they are called, so a test
    // may change either after SetUp and still be heard.
    void SetUp() override
    {
        // The engine is shared by all tests in the process. It is reset first, since a later reset
        // would undo the panes, centre, unit and grid set below.
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        // At 10 mm a pixel the 400 x 300 pane spans 4000 x 3000 mm. Scene points on multiples of
        // 10 mm fall on whole pixels and so survive the trip through pixelOf.
        Qvi_SetUnitFactor(10);
        Qvi_SetGridMode(0);
        context.g_ProgramState = 1;

        CreationHooks h(program);
        program.partRequests.onTargetParts = [this] { return target; };
        h.creationDefaults = [this] { return defaults; };
        h.paneWidth = [](int) { return 400.0f; };
        h.refreshPartsTree = [this](int part) { treeRefreshed << part; };
        controller.setHooks(h);
    }

    /// The pixel of a scene point in an orthographic pane.
    static QPointF pixelOf(int pane, Vector3 point)
    {
        // Whole pixels only: in an orthographic pane here a point is held to 10 mm, and in the
        // perspective pane the error depends on the view.
        int x = 0, y = 0;
        Qvi_GetPosInWindow(pane, point, x, y);
        return QPointF(x, y);
    }

    /// Press at `from`, one drag step there and one at `to`, release: as the
    /// drawing area's dispatch hands them on.
    void drag(int pane, QPointF from, QPointF to, int shift = 0)
    {
        // The press position is kept and handed to both drag steps as their last two arguments, so
        // each step can measure the band from where it began.
        const float px = float(from.x()), py = float(from.y());
        controller.press(pane, px, py);
        // A first step of 2 pixels, 20 mm in an orthographic pane, comes before the jump to the
        // end, so the band is seen to change and not just to appear at its final size.
        controller.dragStep(pane, px + 2, py + 2, shift, px, py);
        controller.dragStep(pane, float(to.x()), float(to.y()), shift, px, py);
        // The second argument is -2 wherever drag steps came before the release, and -1 for a
        // plain click.
        controller.release(pane, -2);
    }
    void dragScene(int pane, Vector3 from, Vector3 to, int shift = 0)
    {
        // Both corners go through the pane's projection, which drops the depth coordinate: y in
        // the front pane, x in the side pane, z in the top pane.
        drag(pane, pixelOf(pane, from), pixelOf(pane, to), shift);
    }

    struct Box {
        Vector3 min, max;
    };
    // Measures whatever is selected now, so a test must have made a shape first. With nothing
    // selected both indices are -1 and the result means nothing.
    Box selectedBox() const
    {
        Box b;
        const WorkingState &st = context.state;
        // The third argument picks the corner: 0 for the minimum, 1 for the maximum.
        Qvi_GetShapeBoundary(st.g_SelectedModel, st.g_SelectedShape, 0, b.min);
        Qvi_GetShapeBoundary(st.g_SelectedModel, st.g_SelectedShape, 1, b.max);
        return b;
    }
    int shapesOfPart(int part) const
    {
        // A part without a group has index -1. It counts as 0 shapes here, so a test that cares
        // whether the group exists must ask for the index itself.
        const int group = Qvi_GetPartsModelIndex(part);
        return group == -1 ? 0 : Qvi_GetShapeNum(group);
    }

    /// The program as the creation sees it: the state in the context, the
    /// status texts and command help recorded, the deselection in the engine.
    class CreationRequests : public sora::test::RecordingProgramRequests {
    public:
        // Keeps references, not copies: `wallOpening` can be flipped after construction, and
        // messages appear in the fixture's own lists.
        CreationRequests(ProgramContext &context, QStringList &messages, QStringList &help, const bool &wallOpening)
            : m_context(context), m_messages(messages), m_help(help), m_wallOpening(wallOpening)
        {
        }
        // These overrides replace the recording ones, so the base class's statesSet,
        // statusMessages and commandHelp stay empty. Tests read the context and the fixture's
        // lists instead.
        void SetProgramState(int state) override { m_context.g_ProgramState = state; }
        void ShowStatusMessage(const QString &text) override { m_messages << text; }
        void ShowCommandHelp(const QString &key) override { m_help << key; }
        bool wallOpeningMode() const override { return m_wallOpening; }
        void Prt_Deselect() override
        {
            WorkingState &st = m_context.state;
            // The engine is told first, while the model's index is still known; the fields are
            // cleared after that. With no model selected there is nothing to tell the engine.
            if (st.g_SelectedModel != -1)
                Qvi_SelectShape(st.g_SelectedModel, -1);
            st.g_SelectedModel = st.g_SelectedShape = st.g_SelectedShapeType = -1;
        }

    private:
        ProgramContext &m_context;
        QStringList &m_messages;
        QStringList &m_help;
        const bool &m_wallOpening;
    };

    // Declaration order matters here: `program` takes references to the members above it,
    // `controller` is built from `program`, and `base` refers to a member of `program`. Moving one
    // up would bind or use an object before it is built.
    ProgramContext context;
    QStringList messages, help;
    bool wallOpening = false;
    CreationRequests program{context, messages, help, wallOpening};
    CreationController controller{context, CreationHooks(program)};
    /// The pointer last set over the panes.
    QString pointer() const { return program.pointers.isEmpty() ? QStringLiteral("unset") : program.pointers.last(); }
    QList<int> treeRefreshed;
    // The part that receives new shapes, as the onTargetParts hook answers; -1 stands for none.
    int target = 0;
    PlacementBase &base = program.partRequests.base;
    CreationSettings defaults;
};

// ---------------------------------------------------------------- arming

TEST_F(Creation, ArmingShowsTheKindsHelpAndCursorInStateTwelve)
{
    controller.ModelCreate_Click(4);
    EXPECT_EQ(context.state.g_PendingCreateKind, 4);
    EXPECT_EQ(context.g_ProgramState, ArmedState);
    // value() gives an empty string when the index is missing, so a missing help text fails the
    // check and does not crash the test.
    EXPECT_EQ(help.value(0), QStringLiteral("CubeDrag"));
    EXPECT_EQ(pointer(), QStringLiteral("DrgCube.cur"));
    EXPECT_EQ(controller.state().g_CreateShapeType, 2);

    // Another kind while one is armed re-arms with the new one.
    controller.state().g_CreatePhase = 1;
    // The phase was forced to 1 above, as if a drag were half done. Arming again must bring it
    // back to 0, or the next press would carry on with the old band.
    controller.ModelCreate_Click(5);
    EXPECT_EQ(controller.state().g_CreatePhase, 0);
    EXPECT_EQ(pointer(), QStringLiteral("DrgCylin.cur"));
    EXPECT_EQ(help.value(1), QStringLiteral("CylinderDrag"));
    EXPECT_EQ(controller.state().g_CreateHasRatioPhase, 1);
    // The cylinder's band has 24 sides; the perspective test finds the same 24 as its base points.
    EXPECT_EQ(controller.state().g_CreateBandSides, 24);
}

TEST_F(Creation, ThePlugInKindWithoutItsOwnerAndKindsOutOfRangeChangeNothing)
{
    // Each pass relies on the one before having changed nothing, since the mode is not reset in
    // between. The help list is checked once, after the loop, for all three kinds.
    for (int kind : {-1, 11, 12}) {
        SCOPED_TRACE(kind);
        controller.ModelCreate_Click(kind);
        EXPECT_EQ(context.state.g_PendingCreateKind, -1);
        EXPECT_EQ(context.g_ProgramState, 1);
    }
    EXPECT_TRUE(help.isEmpty());
}

// ---------------------------------------------------------------- the band to the shape

struct BandCase {
    std::string name;
    int kind;
    int pane;
    // Which side of the base plane the shape grows to, by sign. Only the component along the
    // pane's depth shows in the box: z for the top pane, y for the front, x for the side.
    Vector3 baseDir;
    Vector3 from, to;       ///< the band's corners in the scene (the depth coordinate is ignored)
    Vector3 boxMin, boxMax; ///< the new shape's box
};
// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream &operator<<(std::ostream &os, const BandCase &c) { return os << c.name; }

class CreationBands : public Creation, public testing::WithParamInterface<BandCase> {};

TEST_P(CreationBands, MakeAShapeFillingTheBandOnTheBasePlane)
{
    const BandCase &c = GetParam();
    // Three different coordinates, so that a shape resting on the wrong axis's plane cannot pass
    // by chance.
    base.basePoint = {50, -200, 300};
    base.baseDir = c.baseDir;
    // Rule 0 takes the fixed default height, so the size across the pane is 1000 whatever the
    // band. For CuboidTopBelow, with z direction -1, that gives 300 - 1000 = -700 up to 300.
    defaults.g_ModelDefaultHeightRule = 0;
    defaults.g_ModelDefaultHeight = 1000;
    // Differs from the 1000 above so that the slab case, 300 to 450, shows that a slab takes this
    // value and not the general height.
    defaults.g_FloorDefaultHeight = 150;
    controller.ModelCreate_Click(c.kind);
    dragScene(c.pane, c.from, c.to);

    const WorkingState &st = context.state;
    ASSERT_NE(st.g_SelectedShape, -1);
    const Box b = selectedBox();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Half a millimetre is far below the 10 mm of one pixel, so a corner that is off by a
        // single pixel fails.
        EXPECT_NEAR(b.min[k], c.boxMin[k], 0.5);
        EXPECT_NEAR(b.max[k], c.boxMax[k], 0.5);
    }
    // Selected, new, and the mode armed for the next one.
    EXPECT_EQ(st.g_SelectedModel, Qvi_GetPartsModelIndex(0));
    EXPECT_EQ(st.g_ShapeIsNew, 1);
    EXPECT_EQ(st.g_CreatedShape.model, st.g_SelectedModel);
    EXPECT_EQ(st.g_CreatedShape.shape, st.g_SelectedShape);
    EXPECT_EQ(st.g_DocumentModified, 1);
    EXPECT_EQ(context.g_ProgramState, ArmedState);
    EXPECT_EQ(st.g_PendingCreateKind, c.kind);
    EXPECT_EQ(controller.state().g_CreatePhase, 0);
    // Equality with a one-element list also proves that the tree was refreshed just once for the
    // shape.
    EXPECT_EQ(treeRefreshed, QList<int>{0});
}

// The base point is (50, -200, 300) throughout, so a box touches z = 300, y = -200 or x = 50
// depending on the pane. The cases' names become part of the test names, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PanesAndBasePlanes, CreationBands,
    testing::Values(
        // 3000 x 2000 in the top pane, 1000 high on z = 300.
        BandCase{"CuboidTopAbove", 4, Top, {1, -1, 1}, {-1000, -500, 0}, {2000, 1500, 0}, {-1000, -500, 300}, {2000, 1500, 1300}},
        // Dragged from the far corner: the same box.
        BandCase{"CuboidTopDraggedBackwards", 4, Top, {1, -1, 1}, {2000, 1500, 0}, {-1000, -500, 0}, {-1000, -500, 300}, {2000, 1500, 1300}},
        BandCase{"CuboidTopBelow", 4, Top, {1, -1, -1}, {0, 0, 0}, {1000, 500, 0}, {0, 0, -700}, {1000, 500, 300}},
        // Front pane: x and z, resting on y = -200 on its negative side.
        BandCase{"CuboidFrontInFront", 4, Front, {1, -1, 1}, {0, 0, 100}, {1000, 0, 600}, {0, -1200, 100}, {1000, -200, 600}},
        BandCase{"CuboidFrontBehind", 4, Front, {1, 1, 1}, {0, 0, 100}, {1000, 0, 600}, {0, -200, 100}, {1000, 800, 600}},
        // Side pane: y and z, on x = 50.
        BandCase{"CuboidSideRight", 4, Side, {1, -1, 1}, {0, -500, 0}, {0, 500, 800}, {50, -500, 0}, {1050, 500, 800}},
        BandCase{"CuboidSideLeft", 4, Side, {-1, -1, 1}, {0, -500, 0}, {0, 500, 800}, {-950, -500, 0}, {50, 500, 800}},
        BandCase{"SlabTakesItsThickness", 0, Top, {1, -1, 1}, {0, 0, 0}, {3000, 2000, 0}, {0, 0, 300}, {3000, 2000, 450}},
        BandCase{"SphereFillsTheBand", 3, Top, {1, -1, 1}, {0, 0, 0}, {2000, 1000, 0}, {0, 0, 300}, {2000, 1000, 1300}},
        BandCase{"CylinderInTheFrontPane", 5, Front, {1, -1, 1}, {-500, 0, 0}, {500, 0, 2000}, {-500, -1200, 0}, {500, -200, 2000}},
        BandCase{"PrismInTheSidePane", 6, Side, {1, -1, 1}, {0, 0, 0}, {0, 1000, 1000}, {50, 0, 0}, {1050, 1000, 1000}},
        // The profile shapes are sized from their default profiles' boxes.
        BandCase{"RevolutionFillsTheBand", 8, Top, {1, -1, 1}, {0, 0, 0}, {2000, 1000, 0}, {0, 0, 300}, {2000, 1000, 1300}},
        BandCase{"ExtrusionFillsTheBand", 9, Top, {1, -1, 1}, {0, 0, 0}, {1500, 1000, 0}, {0, 0, 300}, {1500, 1000, 1300}},
        BandCase{"SweepInTheFrontPane", 10, Front, {1, -1, 1}, {-500, 0, 0}, {500, 0, 2000}, {-500, -1200, 0}, {500, -200, 2000}}),
    [](const testing::TestParamInfo<BandCase> &info) { return info.param.name; });

TEST_F(Creation, SlabIsACuboidNamedFloorOrCeiling)
{
    controller.ModelCreate_Click(0);
    dragScene(Top, {0, 0, 0}, {1000, 1000, 0});
    const WorkingState &st = context.state;
    ASSERT_NE(st.g_SelectedShape, -1);
    EXPECT_EQ(Qvi_GetShapeType(st.g_SelectedModel, st.g_SelectedShape), 2);
    // The engine holds a plain cuboid, type 2, so only the selection's own type, 99, and the name
    // tell a slab apart. Code that asks the engine alone sees a cuboid.
    EXPECT_EQ(st.g_SelectedShapeType, 99);
    QString name;
    Qvi_GetShapeName(st.g_SelectedModel, st.g_SelectedShape, name);
    EXPECT_EQ(name, QStringLiteral("床／天井"));
}

TEST_F(Creation, HeightRulesFollowTheBand)
{
    struct Row {
        int rule;
        float height;
    };
    // A 4000 by 1000 band: longer, shorter, mean.
    for (const Row row : {Row{2, 4000}, Row{3, 1000}, Row{4, 2500}}) {
        SCOPED_TRACE(row.rule);
        defaults.g_ModelDefaultHeightRule = row.rule;
        // Armed afresh in each pass so that the changed rule is in force for the new band. Rule 4
        // gives (4000 + 1000) / 2 = 2500.
        controller.ModelCreate_Click(4);
        dragScene(Top, {0, 0, 0}, {4000, 1000, 0});
        const Box b = selectedBox();
        EXPECT_NEAR(b.max.z - b.min.z, row.height, 0.5);
    }
    // The shapes of the three passes pile up in part 0's group; each pass measures its own because
    // a new shape becomes the selected one.
    EXPECT_EQ(shapesOfPart(0), 3);
}

// On a 500 mm grid 130 and -120 both go to 0, 1890 (3.78 steps) to 2000 and 980 (1.96 steps) to
// 1000. The corners were chosen off the grid, on both sides of a line, to tell rounding from
// cutting off.
TEST_F(Creation, GridSnapsBothCorners)
{
    float interval = 500;
    Qvi_SetGridInterval(interval);
    Qvi_SetGridMode(1);
    controller.ModelCreate_Click(4);
    dragScene(Top, {130, -120, 0}, {1890, 980, 0});
    const Box b = selectedBox();
    EXPECT_NEAR(b.min.x, 0, 0.5);
    EXPECT_NEAR(b.min.y, 0, 0.5);
    EXPECT_NEAR(b.max.x, 2000, 0.5);
    EXPECT_NEAR(b.max.y, 1000, 0.5);
}

// The shorter side grows to the longer one: 2000 x 3000 becomes 3000 x 3000, and is not cut down
// to 2000.
TEST_F(Creation, ShiftMakesTheBandSquare)
{
    controller.ModelCreate_Click(3);
    dragScene(Front, {0, 0, 0}, {2000, 0, 3000}, 1);
    const Box b = selectedBox();
    EXPECT_NEAR(b.max.x - b.min.x, 3000, 0.5);
    EXPECT_NEAR(b.max.z - b.min.z, 3000, 0.5);
}

TEST_F(Creation, TheGroupIsMadeWhenThePartHasNone)
{
    const int part = Qvi_CreateChildParts(0);
    target = part;
    // A new child part has no group yet; without this precondition the test would not show that
    // drawing makes one.
    ASSERT_EQ(Qvi_GetPartsModelIndex(part), -1);
    controller.ModelCreate_Click(4);
    dragScene(Top, {0, 0, 0}, {1000, 1000, 0});
    EXPECT_NE(Qvi_GetPartsModelIndex(part), -1);
    // 0 after the shape for which the group was made, 1 after a shape added to a group that
    // already existed.
    EXPECT_EQ(context.state.g_ModelAdded, 0);
    controller.ModelCreate_Click(4);
    dragScene(Top, {0, 0, 0}, {1000, 1000, 0});
    EXPECT_EQ(context.state.g_ModelAdded, 1);
    EXPECT_EQ(shapesOfPart(part), 2);
}

TEST_F(Creation, NoReceivingPartMakesNothingAndSaysNothing)
{
    target = -1;
    controller.ModelCreate_Click(4);
    // Drops what arming said, so that the loop below sees just the messages of the drag and its
    // release.
    messages.clear();
    dragScene(Top, {0, 0, 0}, {1000, 1000, 0});
    EXPECT_EQ(shapesOfPart(0), 0);
    EXPECT_EQ(context.state.g_SelectedShape, -1);
    // Only the read-outs of the drag.
    for (const QString &m : messages)
        EXPECT_NE(m, QStringLiteral("形状作成を中止しました"));
}

// ---------------------------------------------------------------- degenerate bands

TEST_F(Creation, ALineOfABandIsAbandonedAndTheModeStaysArmed)
{
    // A band with length but no depth gives no cuboid, yet it is still a drag, so the mode stays
    // armed. A band with no size at all counts as a click and ends the mode, as the next test
    // shows.
    controller.ModelCreate_Click(4);
    dragScene(Top, {0, 0, 0}, {2000, 0, 0}); // no depth
    EXPECT_EQ(shapesOfPart(0), 0);
    EXPECT_TRUE(messages.contains(QStringLiteral("形状作成を中止しました")));
    EXPECT_EQ(context.g_ProgramState, ArmedState);
    EXPECT_EQ(context.state.g_PendingCreateKind, 4);
}

class CreationOfEachKind : public Creation, public testing::WithParamInterface<int> {};

TEST_P(CreationOfEachKind, ABandOfNoSizeIsAClickThatEndsTheModeWithNothingSelectedAndSaysSo)
{
    controller.ModelCreate_Click(GetParam());
    const QPointF at = pixelOf(Top, {0, 0, 0});
    const float x = float(at.x()), y = float(at.y());
    controller.press(Top, x, y);
    controller.dragStep(Top, x + 2, y, 0, x, y);
    controller.dragStep(Top, x, y, 0, x, y); // back where it began
    // The outline is already gone before the release, which is how the release can tell this from
    // a band worth making.
    EXPECT_EQ(controller.state().g_Band.shape, OutlineShape::None);
    controller.release(Top, -2);
    EXPECT_EQ(shapesOfPart(0), 0);
    EXPECT_EQ(context.state.g_PendingCreateKind, -1);
    EXPECT_EQ(context.g_ProgramState, 1);
    EXPECT_EQ(pointer(), QString());
    // Stops the test here if the list is empty, since last() must not be called on an empty list.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("形状作成を中止しました")) << "the prompt does not stay";
}

// The wall (1), whose footprint may be a line, and the cuboid (4).
INSTANTIATE_TEST_SUITE_P(Kinds, CreationOfEachKind, testing::Values(1, 4));

TEST_F(Creation, ASolidOfRevolutionArmedDirectlyIsMadeFromItsDefaultProfile)
{
    // The engine builds the solid of revolution's mesh from its default
    // profile, so arming it directly makes and sizes the shape.
    const int part = Qvi_CreateChildParts(0);
    target = part;
    // Arms the kind without going through ModelCreate_Click, so this path must leave everything
    // that the drag needs ready on its own.
    controller.Mai_SetCreateCursor(8);
    dragScene(Top, {0, 0, 0}, {1000, 1000, 0});
    EXPECT_NE(Qvi_GetPartsModelIndex(part), -1);
    EXPECT_NE(context.state.g_SelectedShape, -1);
    EXPECT_FALSE(messages.contains(QStringLiteral("形状作成を中止しました")));
}

// ---------------------------------------------------------------- clicks and the end of the mode

TEST_F(Creation, AClickWithTheNewShapeSelectedKeepsTheMode)
{
    controller.ModelCreate_Click(4);
    dragScene(Top, {0, 0, 0}, {1000, 1000, 0});
    ASSERT_NE(context.state.g_SelectedShape, -1);
    // A press and release without a drag step is a click. With nothing selected it would end the
    // mode; with the new shape still selected the mode stays for the next one.
    controller.press(Top, 10, 10);
    controller.release(Top, -1);
    EXPECT_EQ(context.state.g_PendingCreateKind, 4);
    EXPECT_EQ(context.g_ProgramState, ArmedState);
    EXPECT_NE(context.state.g_SelectedShape, -1);
}

TEST_F(Creation, CancelKeepsTheCursorOfTheWallOpeningMode)
{
    controller.ModelCreate_Click(4);
    // Set after arming, so it affects the cancel alone. Without it the end of the mode sets
    // another pointer; here the cube's must be left in place.
    wallOpening = true;
    controller.Mai_CancelModelCreate(0);
    EXPECT_EQ(pointer(), QStringLiteral("DrgCube.cur"));
    EXPECT_EQ(messages.last(), QStringLiteral("形状作成を中止しました"));
    EXPECT_EQ(context.state.g_PendingCreateKind, -1);
    EXPECT_EQ(context.g_ProgramState, 1);
}

// The argument decides: 0 leaves the new shape selected, -1 drops the selection as well.
TEST_F(Creation, CancelDeselectsOnlyWhenAsked)
{
    controller.ModelCreate_Click(4);
    dragScene(Top, {0, 0, 0}, {1000, 1000, 0});
    controller.Mai_CancelModelCreate(0);
    EXPECT_NE(context.state.g_SelectedShape, -1);
    controller.ModelCreate_Click(4);
    controller.Mai_CancelModelCreate(-1);
    EXPECT_EQ(context.state.g_SelectedShape, -1);
}

// ---------------------------------------------------------------- the perspective pane's press

struct PressCase {
    std::string name;
    Vector3 eye, direction;
    bool accepted;
};
std::ostream &operator<<(std::ostream &os, const PressCase &c) { return os << c.name; }

class PerspectivePresses : public Creation, public testing::WithParamInterface<PressCase> {};

// From (0, -5000, 5000) along (0, 1, -1) the line of sight meets z = 0 at the origin. From z =
// 1000 a level line runs beside that plane and a rising one moves away from it, so neither gives a
// point to start from.
TEST_P(PerspectivePresses, AreTakenWhenTheBasePlaneLiesAheadOfTheEye)
{
    const PressCase &c = GetParam();
    Vector3 eye = c.eye, direction = c.direction;
    float angle = 45, tilt = 0, distance = 5000;
    QString name;
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
    controller.ModelCreate_Click(4);
    controller.press(Perspective, 200, 150); // the centre of the view
    const QString refused = QStringLiteral("視線方向が水平に近いため、パース図では新規形状作成できません。");
    // A taken press stores its pane; a refused one leaves -1, so later drag steps have no band to
    // work on.
    EXPECT_EQ(controller.state().g_CreatePane, c.accepted ? Perspective : -1);
    EXPECT_EQ(messages.contains(refused), !c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PerspectivePresses,
    testing::Values(
        // Straight down: x and y of the view are 0, which must not refuse the press.
        PressCase{"StraightDown", {0, 0, 5000}, {0, 0, -1}, true},
        PressCase{"DownAlongY", {0, -5000, 5000}, {0, 1, -1}, true},
        PressCase{"Up", {0, -5000, 1000}, {0, 1, 1}, false},
        PressCase{"Level", {0, -5000, 1000}, {0, 1, 0}, false}),
    [](const testing::TestParamInfo<PressCase> &info) { return info.param.name; });

} // namespace

// ---------------------------------------------------------------- the perspective pane

namespace {

/// The perspective pane looking down at the origin from the front and above;
/// the grid on at 1000 mm, so that corners, heights and ratios land on round values.
class PerspectiveCreationSteps : public Creation {
protected:
    void SetUp() override
    {
        // Must come first: it resets the engine and turns the grid off, which would undo the view
        // and the grid set below.
        Creation::SetUp();
        Vector3 eye{0, -12000, 12000}, direction{0, 1, -1};
        float angle = 45, tilt = 0, distance = 12000;
        QString name;
        Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
        float interval = 1000;
        Qvi_SetGridInterval(interval);
        Qvi_SetGridMode(1);
    }
    static QPointF at(Vector3 point) { return pixelOf(Perspective, point); }
    /// The base dragged from `a` to `b` and released.
    void dragBase(Vector3 a, Vector3 b, int shift = 0)
    {
        const QPointF from = at(a), to = at(b);
        const float px = float(from.x()), py = float(from.y());
        controller.press(Perspective, px, py);
        controller.dragStep(Perspective, px + 2, py + 2, shift, px, py);
        controller.dragStep(Perspective, float(to.x()), float(to.y()), shift, px, py);
        // For most kinds this release ends only the base step; the height then follows the mouse
        // until the next click.
        controller.release(Perspective, -2);
    }
    /// A move without a button to where `point` is seen, then a click there.
    void moveAndClick(Vector3 point)
    {
        const QPointF p = at(point);
        const float x = float(p.x()), y = float(p.y());
        // The move comes before the click because it sets the height or ratio that the click then
        // confirms.
        controller.follow(Perspective, x, y, 0, x, y);
        controller.press(Perspective, x, y);
        controller.release(Perspective, -1);
    }
};

TEST_F(PerspectiveCreationSteps, ACylinderPulledUpAndNarrowedBecomesAFrustumOnTheBase)
{
    controller.ModelCreate_Click(5);
    dragBase({0, 0, 0}, {2000, 2000, 0});
    EXPECT_EQ(controller.state().g_CreatePhase, 2) << "the height step waits for the mouse";
    EXPECT_EQ(controller.state().g_BasePoints.size(), 24u);
    // The height is read by pointing at the base's end corner lifted to z = 3000.
    moveAndClick({2000, 2000, 3000});
    EXPECT_EQ(controller.state().g_CreatePhase, 4) << "a cylinder adds the top-ratio step";
    EXPECT_TRUE(messages.contains(QStringLiteral("高さ 3000.0mm")));
    // The top's centre is (1000, 1000, 3000), its end corner (2000, 2000, 3000).
    moveAndClick({1520, 1520, 3000});
    // The point is (1520 - 1000) / (2000 - 1000) = 0.52 of the way from the top's centre to its
    // corner, which the grid brings to 0.50. Aiming slightly off also absorbs the rounding to
    // whole pixels.
    EXPECT_TRUE(messages.contains(QStringLiteral("上面比率 50.00%")));

    const WorkingState &st = context.state;
    ASSERT_NE(st.g_SelectedShape, -1);
    const Box b = selectedBox();
    EXPECT_NEAR(b.min.x, 0, 0.5);
    // The ratio narrows the top alone, so the box keeps the full width of the base.
    EXPECT_NEAR(b.max.x, 2000, 0.5);
    EXPECT_NEAR(b.min.z, 0, 0.5);
    EXPECT_NEAR(b.max.z, 3000, 0.5);
    float ratio = 0, start = 0, end = 0;
    int divisions = 0, section = 0;
    Qvi_GetCylinderParameter(st.g_SelectedModel, st.g_SelectedShape, ratio, divisions, start, end, section);
    EXPECT_FLOAT_EQ(ratio, 0.5f);
    Vector3 location, rotation, size;
    Qvi_GetShapeOffset(st.g_SelectedModel, st.g_SelectedShape, location, rotation, size);
    EXPECT_FLOAT_EQ(rotation.x, 0);
    EXPECT_EQ(context.g_ProgramState, ArmedState);
    EXPECT_EQ(controller.state().g_CreatePhase, 0);
}

TEST_F(PerspectiveCreationSteps, PulledDownItHangsFromTheBasePlane)
{
    controller.ModelCreate_Click(4);
    dragBase({0, 0, 0}, {2000, 2000, 0});
    moveAndClick({2000, 2000, -2000});
    moveAndClick({2000, 2000, -2000}); // the ratio step: the whole top
    const WorkingState &st = context.state;
    ASSERT_NE(st.g_SelectedShape, -1);
    const Box b = selectedBox();
    EXPECT_NEAR(b.max.z, 0, 0.5);
    EXPECT_NEAR(b.min.z, -2000, 0.5);
    Vector3 location, rotation, size;
    Qvi_GetShapeOffset(st.g_SelectedModel, st.g_SelectedShape, location, rotation, size);
    // Pulled down, the shape is turned over about x; one pulled up keeps rotation 0, as the
    // cylinder test checks. The box alone would not show this.
    EXPECT_FLOAT_EQ(rotation.x, 180);
}

TEST_F(PerspectiveCreationSteps, ASlabTakesItsThicknessAtTheFirstReleaseUnlessToldToWait)
{
    defaults.g_FloorDefaultHeight = 200;
    controller.ModelCreate_Click(0);
    dragBase({0, 0, 0}, {3000, 2000, 0});
    // No height step: the release of the base has already made the slab, 200 thick.
    ASSERT_NE(context.state.g_SelectedShape, -1);
    EXPECT_NEAR(selectedBox().max.z - selectedBox().min.z, 200, 0.5);

    defaults.g_UseDefaultOnPerse = {1, 0};
    controller.ModelCreate_Click(0);
    dragBase({-3000, 0, 0}, {-1000, 2000, 0});
    EXPECT_EQ(controller.state().g_CreatePhase, 2) << "the slab waits for its height";
    // One click ends it, with no ratio step for a slab. The height of 1000 differs from the
    // default 200, so the first slab cannot pass for this one.
    moveAndClick({-1000, 2000, 1000});
    EXPECT_NEAR(selectedBox().max.z - selectedBox().min.z, 1000, 0.5);
}

TEST_F(PerspectiveCreationSteps, APressInAnotherPaneMakesTheShapeAsItStands)
{
    controller.ModelCreate_Click(3);
    dragBase({0, 0, 0}, {2000, 2000, 0});
    const QPointF p = at({2000, 2000, 1000});
    controller.follow(Perspective, float(p.x()), float(p.y()), 0, 0, 0);
    // The height of 1000 was only followed, not clicked. The press in the front pane finishes the
    // shape with it and brings the phase back to 0.
    controller.press(Front, 10, 10);
    ASSERT_NE(context.state.g_SelectedShape, -1);
    EXPECT_NEAR(selectedBox().max.z - selectedBox().min.z, 1000, 0.5);
    EXPECT_EQ(controller.state().g_CreatePhase, 0);
}

TEST_F(PerspectiveCreationSteps, TheGridStepsTheRatioAndItNeverPassesOne)
{
    controller.ModelCreate_Click(5);
    dragBase({0, 0, 0}, {2000, 2000, 0});
    moveAndClick({2000, 2000, 2000});
    const QPointF far = at({3500, 3500, 2000});
    controller.follow(Perspective, float(far.x()), float(far.y()), 0, 0, 0);
    // (3500 - 1000) / 1000 = 2.5 of the way, held at 1, so the top cannot grow wider than the
    // base.
    EXPECT_FLOAT_EQ(controller.state().g_BandMeasure[1], 1.0f);
    const QPointF near = at({1370, 1370, 2000}); // 0.37 of the way: 0.35 on the grid
    controller.follow(Perspective, float(near.x()), float(near.y()), 0, 0, 0);
    EXPECT_NEAR(controller.state().g_BandMeasure[1], 0.35f, 1e-6);
}

TEST_F(PerspectiveCreationSteps, OnTheYZPlaneTheBaseLiesInYAndZAndTheHeightAlongX)
{
    context.state.g_PerspectiveAxis = 2;
    // The view from SetUp looks along the plane x = 0 and would see it edge on. This one starts at
    // x = 12000 and its line of sight meets the origin.
    Vector3 eye{12000, -6000, 6000}, direction{-1, 0.5f, -0.5f};
    float angle = 45, tilt = 0, distance = 12000;
    QString name;
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
    controller.ModelCreate_Click(4);
    dragBase({0, 0, 0}, {0, 2000, 1000});
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("座標Y･Z=(2000.0, 1000.0)"))) << qPrintable(messages.last());
    moveAndClick({3000, 2000, 1000});
    const Box b = selectedBox();
    EXPECT_NEAR(b.min.y, 0, 0.5);
    EXPECT_NEAR(b.max.y, 2000, 0.5);
    EXPECT_NEAR(b.min.z, 0, 0.5);
    EXPECT_NEAR(b.max.z, 1000, 0.5);
    EXPECT_NEAR(b.min.x, 0, 0.5);
    EXPECT_NEAR(b.max.x, 3000, 0.5);
}

TEST_F(PerspectiveCreationSteps, AZeroHeightMakesNothing)
{
    controller.ModelCreate_Click(4);
    dragBase({0, 0, 0}, {2000, 2000, 0});
    // Back onto the base plane: no height, and the click ends the mode.
    moveAndClick({2000, 2000, 0});
    EXPECT_EQ(context.state.g_SelectedShape, -1);
    // Part 0 has no group after the reset and must still have none: an abandoned shape may not
    // leave an empty group behind.
    EXPECT_EQ(Qvi_GetPartsModelIndex(0), -1);
}

} // namespace

// ---------------------------------------------------------------- walls and roofs

namespace {

TEST_F(Creation, AWallRunsAlongTheDraggedSegmentWithTheDefaultThicknessAndHeight)
{
    defaults.g_WallDefaultThickness = 100;
    defaults.g_WallDefaultHeight = 2700;
    controller.ModelCreate_Click(1);
    // A segment with no depth, which a cuboid refuses, is a full wall: the thickness is laid half
    // on each side of it, from y = -50 to 50.
    dragScene(Top, {0, 0, 0}, {3000, 0, 0});
    ASSERT_NE(context.state.g_SelectedShape, -1);
    Box b = selectedBox();
    EXPECT_NEAR(b.min.x, 0, 0.5);
    EXPECT_NEAR(b.max.x, 3000, 0.5);
    EXPECT_NEAR(b.min.y, -50, 0.5);
    EXPECT_NEAR(b.max.y, 50, 0.5);
    EXPECT_NEAR(b.min.z, 0, 0.5);
    EXPECT_NEAR(b.max.z, 2700, 0.5);

    // Diagonally towards negative x: as long as the diagonal, turned between 90 and 270 degrees.
    controller.ModelCreate_Click(1);
    dragScene(Top, {0, 0, 0}, {-3000, 4000, 0});
    const WorkingState &st = context.state;
    Vector3 location, rotation, size;
    Qvi_GetShapeOffset(st.g_SelectedModel, st.g_SelectedShape, location, rotation, size);
    // The length is the square root of 3000² + 4000², 5000, and the direction is about 127
    // degrees. The shape's own size is read because the box of a turned wall would not show its
    // length or thickness.
    EXPECT_NEAR(size.x, 5000, 0.5);
    EXPECT_NEAR(size.y, 100, 0.01);
    EXPECT_NEAR(size.z, 2700, 0.01);
    EXPECT_GT(rotation.z, 90);
    EXPECT_LT(rotation.z, 270);
}

TEST_F(PerspectiveCreationSteps, AHipRoofDrawnInThePerspectivePaneTakesEqualSlopes)
{
    struct Row {
        Vector3 to;
        float x, y;
    };
    // Equal slopes take 2000, half the short side, off each end of the 6000 side and leave a ridge
    // of 2000, one third of it; across the short side nothing is left, so 0. The second row swaps
    // the sides to show that the longer one is chosen, not always x.
    for (const Row row : {Row{{6000, 4000, 0}, 1.0f / 3, 0}, Row{{4000, 6000, 0}, 0, 1.0f / 3}}) {
        controller.ModelCreate_Click(2);
        dragBase({0, 0, 0}, row.to);
        moveAndClick({row.to.x, row.to.y, 2000});
        const WorkingState &st = context.state;
        ASSERT_NE(st.g_SelectedShape, -1);
        // Preset to -1, which is none of the expected answers, so values the engine failed to fill
        // in cannot pass for a type or ratio of 0.
        int type = -1, direction = -1;
        float x = -1, y = -1, thickness = -1;
        Qvi_GetRoofParameter(st.g_SelectedModel, st.g_SelectedShape, type, x, y, thickness, direction);
        EXPECT_EQ(type, 0);
        EXPECT_NEAR(x, row.x, 1e-5);
        EXPECT_NEAR(y, row.y, 1e-5);
        EXPECT_NEAR(selectedBox().max.z - selectedBox().min.z, 2000, 0.5);
    }
}

} // namespace
