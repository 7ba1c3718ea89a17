// The panes' own keys: the Windows key codes of Qt keys, the arrow keys'
// nudge, turn and scale of the selection per pane and handle switch through
// the real engine, and Space's one cycle per key stroke.

#include "recording_program_requests.h"
#include "panes/pane_keys.h"

#include "panes/selection/selection_fixture.h"

#include "core/start/program_context.h"
#include "engine.h"
#include "qvi.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <memory>

#include <string>

namespace {

using namespace sora;

// Names each parameterized case after its row for gtest. Row needs a member called name, and the
// names within one suite must be unique and hold only characters gtest accepts, so no spaces or
// dashes.
template <class Row>
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------- key codes

struct CodeRow {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The expected Windows virtual key code; 0 stands for a key that has none in the tables.
    int code;
};

class KeyCodes : public testing::TestWithParam<CodeRow> {};

// The modifiers matter as much as the key: Key_8 is 56 on the main row but 104 with
// KeypadModifier, while an arrow stays 38 with or without it.
TEST_P(KeyCodes, QtKeysBecomeTheWindowsCodesOfTheShortcutTables)
{
    EXPECT_EQ(WindowsKeyCode(GetParam().key, GetParam().modifiers), GetParam().code);
}

// Qt reports the character typed, Windows the physical key, so shifted characters must fold back:
// Shift with $ gives 52, the code of 4. US and Japanese layouts put different characters on one
// key, so both ^ and & with Shift give 54, and +, with Shift gives 187 but on the keypad 107.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodes,
    testing::Values(CodeRow{"Left", Qt::Key_Left, {}, 37}, CodeRow{"Down", Qt::Key_Down, {}, 40},
                    CodeRow{"KeypadArrowIsAnArrow", Qt::Key_Up, Qt::KeypadModifier, 38},
                    CodeRow{"MainRowEight", Qt::Key_8, {}, 56}, CodeRow{"KeypadEight", Qt::Key_8, Qt::KeypadModifier, 104},
                    CodeRow{"KeypadZero", Qt::Key_0, Qt::KeypadModifier, 96},
                    CodeRow{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, 107},
                    CodeRow{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, 109},
                    CodeRow{"MainRowMinus", Qt::Key_Minus, {}, 189},
                    CodeRow{"ShiftedMinus", Qt::Key_Underscore, Qt::ShiftModifier, 189},
                    CodeRow{"JapaneseSemicolon", Qt::Key_Semicolon, {}, 187},
                    CodeRow{"JapaneseShiftedSemicolon", Qt::Key_Plus, Qt::ShiftModifier, 187},
                    CodeRow{"UsEqual", Qt::Key_Equal, {}, 187}, CodeRow{"JapaneseAt", Qt::Key_At, {}, 192},
                    CodeRow{"UsBackquote", Qt::Key_QuoteLeft, Qt::ControlModifier, 192},
                    CodeRow{"ShiftFour", Qt::Key_Dollar, Qt::ShiftModifier, 52},
                    CodeRow{"UsShiftSix", Qt::Key_AsciiCircum, Qt::ShiftModifier, 54},
                    CodeRow{"JapaneseShiftSix", Qt::Key_Ampersand, Qt::ShiftModifier, 54},
                    CodeRow{"LetterG", Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, 71},
                    CodeRow{"Escape", Qt::Key_Escape, {}, 27}, CodeRow{"Space", Qt::Key_Space, {}, 32},
                    CodeRow{"Home", Qt::Key_Home, {}, 36}, CodeRow{"End", Qt::Key_End, {}, 35},
                    CodeRow{"Delete", Qt::Key_Delete, {}, 46}, CodeRow{"Control", Qt::Key_Control, {}, 17},
                    CodeRow{"UnusedKey", Qt::Key_Menu, {}, 0}),
    rowName<CodeRow>);

// The bits add up, so Ctrl with Shift is 2 + 1 = 3. KeypadModifier contributes nothing, which
// keeps keypad arrows from looking modified.
TEST(KeyShiftBits, ShiftCtrlAndAltAreOneTwoAndFour)
{
    EXPECT_EQ(KeyShiftBits({}), 0);
    EXPECT_EQ(KeyShiftBits(Qt::ShiftModifier | Qt::KeypadModifier), 1);
    EXPECT_EQ(KeyShiftBits(Qt::ControlModifier | Qt::ShiftModifier), 3);
    EXPECT_EQ(KeyShiftBits(Qt::AltModifier), 4);
}

// ---------------------------------------------------------------- planes and edits

struct PlaneRow {
    const char *name;
    // Panes 0 to 2 are expected to give their own number as the plane; only pane 3 looks at
    // perspectiveAxis. The Side and Top rows carry an axis that would map to another plane, so a
    // fixed pane that read the axis would fail them.
    int pane, perspectiveAxis, plane;
};

class NudgePlanes : public testing::TestWithParam<PlaneRow> {};

TEST_P(NudgePlanes, ThePerspectivePaneTakesThePlaneOfItsAxis)
{
    EXPECT_EQ(NudgePlane(GetParam().pane, GetParam().perspectiveAxis), GetParam().plane);
}

INSTANTIATE_TEST_SUITE_P(Panes, NudgePlanes,
                         testing::Values(PlaneRow{"Front", 0, 1, 0}, PlaneRow{"Side", 1, 0, 1}, PlaneRow{"Top", 2, 1, 2},
                                         PlaneRow{"PerspectiveAxis0IsTheTopPlane", 3, 0, 2},
                                         PlaneRow{"PerspectiveAxis1IsTheFrontPlane", 3, 1, 0},
                                         PlaneRow{"PerspectiveAxis2IsTheSidePlane", 3, 2, 1}),
                         rowName<PlaneRow>);

struct EditRow {
    const char *name;
    int key, shift;
    // The handle switches of the selected object, 1 for allowed. They decide whether a modifier
    // takes effect or the key falls through to a move.
    int move, rotate, size;
    // Plane 0 spans x and z, plane 1 spans y and z, plane 2 spans x and y; Left and Right use the
    // first axis, Up and Down the second.
    int plane;
    // Listed as kind, offset, degrees and scale factor. The parts a kind does not use stay neutral
    // (zero offset, 0 degrees, factor 1), because the whole struct is compared; an empty {} means
    // no edit.
    KeyEdit edit;
};

// Short names keep the rows below on one line each. The shift values are bits and may be joined,
// as in C | S.
constexpr int Left = KeyCode::Left, Up = KeyCode::Up, Right = KeyCode::Right, Down = KeyCode::Down;
constexpr int S = KeyShift::Shift, C = KeyShift::Ctrl, A = KeyShift::Alt;
using K = KeyEdit::Kind;

class KeyEdits : public testing::TestWithParam<EditRow> {};

TEST_P(KeyEdits, FirstTurnThenScaleThenMoveAsTheSwitchesAllow)
{
    const EditRow &r = GetParam();
    // Grid interval 100, unit degree 10.
    EXPECT_EQ(ChooseKeyEdit(r.key, r.shift, r.move, r.rotate, r.size, r.plane, 100, 10), r.edit);
}

// A plain key takes half of the interval or degree, Shift a tenth: 100 gives 50 or 10, and 10
// gives 5 or 1. Ctrl with the rotate switch on claims the key even for Up, which yields a turn of
// 0 rather than a move. Alt doubles on Up and halves on Left and Right. A modifier whose switch is
// off falls back to a move, and to nothing if moving is off too.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyEdits,
    testing::Values(
        EditRow{"RightMovesHalfAGridStepInTheTopPlane", Right, 0, 1, 1, 1, 2, {K::Move, {50, 0, 0}, 0, 1}},
        EditRow{"ShiftRightMovesATenth", Right, S, 1, 1, 1, 2, {K::Move, {10, 0, 0}, 0, 1}},
        EditRow{"UpInTheTopPaneGoesAlongY", Up, 0, 1, 1, 1, 2, {K::Move, {0, 50, 0}, 0, 1}},
        EditRow{"UpInTheFrontPaneRaises", Up, 0, 1, 1, 1, 0, {K::Move, {0, 0, 50}, 0, 1}},
        EditRow{"LeftInTheSidePaneGoesAlongMinusY", Left, 0, 1, 1, 1, 1, {K::Move, {0, -50, 0}, 0, 1}},
        EditRow{"DownInTheSidePaneLowers", Down, 0, 1, 1, 1, 1, {K::Move, {0, 0, -50}, 0, 1}},
        EditRow{"CtrlRightTurnsHalfAUnitDegree", Right, C, 1, 1, 1, 2, {K::Turn, {}, 5, 1}},
        EditRow{"CtrlShiftLeftTurnsATenthBack", Left, C | S, 1, 1, 1, 2, {K::Turn, {}, -1, 1}},
        EditRow{"CtrlUpDoesNotTurn", Up, C, 1, 1, 1, 2, {K::Turn, {}, 0, 1}},
        EditRow{"CtrlWithoutTurningMoves", Right, C, 1, 0, 1, 2, {K::Move, {50, 0, 0}, 0, 1}},
        EditRow{"CtrlAltTurnsFirst", Right, C | A, 1, 1, 1, 2, {K::Turn, {}, 5, 1}},
        EditRow{"AltUpDoubles", Up, A, 1, 1, 1, 2, {K::Scale, {}, 0, 2}},
        EditRow{"AltLeftHalves", Left, A, 1, 1, 1, 2, {K::Scale, {}, 0, 0.5f}},
        EditRow{"AltRightHalves", Right, A, 1, 1, 1, 2, {K::Scale, {}, 0, 0.5f}},
        EditRow{"AltWithoutSizingMoves", Right, A, 1, 1, 0, 2, {K::Move, {50, 0, 0}, 0, 1}},
        EditRow{"NoMoveSwitchNoMove", Right, 0, 0, 1, 1, 2, {}},
        EditRow{"CtrlWithNeitherTurnNorMoveDoesNothing", Right, C, 0, 0, 1, 2, {}}),
    rowName<EditRow>);

// ---------------------------------------------------------------- the keys on the engine

/// What the pane keys asked for.
struct KeyCalls {
    // Kept in the order the calls arrive, so a test can check the sequence as well as the presence
    // of a request.
    QStringList calls;
    // Read through a hook at each key press, so a test may change it after the keys are built.
    int pressPane = 2;
    bool wallOpening = false;
    bool cycled = false;
    float fittedTurn = 0;
    // Owned here so that it outlives recordingHooks, whose returned hooks are built on it. It
    // refers back to this struct, and so do the hooks' lambdas, so a KeyCalls must not be moved or
    // copied elsewhere once the hooks exist.
    std::unique_ptr<sora::ProgramRequests> program;
};

/// The program's requests written into the calls.
class KeyRequests : public sora::test::RecordingProgramRequests {
public:
    KeyRequests(KeyCalls &k, ProgramContext &context) : m_k(k), m_context(context) {}
    bool wallOpeningMode() const override { return m_k.wallOpening; }
    void RefreshByChange(int kind) override { m_k.calls << QStringLiteral("refresh(%1)").arg(kind); }
    // Stores the state as well as logging it, so code that reads g_ProgramState afterwards sees
    // the requested value.
    void SetProgramState(int state) override
    {
        m_context.g_ProgramState = state;
        m_k.calls << QStringLiteral("state(%1)").arg(state);
    }

private:
    KeyCalls &m_k;
    ProgramContext &m_context;
};

// Builds the program first, since the hooks need it at construction. Both arguments are captured
// or kept by reference and must outlive the returned hooks.
DrawAreaKeyHooks recordingHooks(KeyCalls &k, ProgramContext &context)
{
    k.program = std::make_unique<KeyRequests>(k, context);
    DrawAreaKeyHooks h(*k.program);
    h.pressPane = [&k] { return k.pressPane; };
    // The cast holds because program was filled with a KeyRequests just above.
    sora::test::RecordingPartRequests &parts = static_cast<KeyRequests &>(*k.program).partRequests;
    // Shortens the two calls the tests look at and drops the rest: "Prt_CollectWallsAtPart(7)" is
    // logged as "collect(7)", by keeping the text from the bracket on.
    parts.onCall = [&k](const QString &call) {
        if (call.startsWith(QLatin1String("Prt_CollectWallsAtPart(")))
            k.calls << QStringLiteral("collect") + call.mid(call.indexOf(u'('));
        else if (call == QLatin1String("Prt_RefreshEditDialog"))
            k.calls << "dialog";
    };
    // Logs the x the fit is handed, which shows whether the move was already applied when the fit
    // ran.
    parts.onFitWalls = [&k](Vector3 &at, Vector3 &rotation, Vector3 &) {
        k.calls << QStringLiteral("fit(%1)").arg(double(at.x));
        rotation.z = k.fittedTurn; // the fit turns the part along the wall
        return false;
    };
    h.refreshHandleInfo = [&k] { k.calls << "handles"; };
    return h;
}

class PaneKeys : public testing::Test {
protected:
    // The engine is one shared instance, so it is reset before each test to drop what an earlier
    // one left. The part must exist before its model, and the model before its shape. Grid 100 and
    // degree 10 give the same steps as the KeyEdits rows; the 1000 mm cube makes a part's size
    // factor 1 equal 1000 mm.
    void SetUp() override
    {
        qv::engine().reset();
        float grid = 100, degree = 10;
        Qvi_SetGridInterval(grid);
        Qvi_SetUnitDegree(degree);
        context.environment.g_MinLength = 0.1f;
        part = Qvi_CreateChildParts(0);
        Vector3 at{1000, 2000, 0}, rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        shape = Qvi_CreateShape(model, 2);
        Vector3 origin{}, cube{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, shape, origin, rot, cube);
    }

    // State 2 makes the keys edit the selected part, state 4 in selectShape the selected shape;
    // the matching ids must be set along with the state.
    void selectPart()
    {
        context.g_ProgramState = 2;
        context.state.g_SelectedParts = part;
    }
    void selectShape()
    {
        context.g_ProgramState = 4;
        context.state.g_SelectedModel = model;
        context.state.g_SelectedShape = shape;
    }
    // Reads the offset back from the engine, so the tests check what was really stored.
    Vector3 partAt()
    {
        Vector3 at, rot, size;
        Qvi_GetPartsOffset(part, at, rot, size);
        return at;
    }
    Vector3 partSize()
    {
        Vector3 at, rot, size;
        Qvi_GetPartsOffset(part, at, rot, size);
        return size;
    }
    Vector3 shapeRotation()
    {
        Vector3 at, rot, size;
        Qvi_GetShapeOffset(model, shape, at, rot, size);
        return rot;
    }
    Vector3 shapeSize()
    {
        Vector3 at, rot, size;
        Qvi_GetShapeOffset(model, shape, at, rot, size);
        return size;
    }
    // The pane argument stays 0 here; the plane of the edit comes from k.pressPane, 2 by default.
    // That is why Up moves along y in these tests and not along z.
    void press(int key, int shift = 0) { keys.DrawAreaPicture_KeyDown(0, key, shift); }

    ProgramContext context;
    KeyCalls k;
    // Declared after context and k because its initializer uses both, and members are built in
    // declaration order.
    DrawAreaKeys keys{context, recordingHooks(k, context)};
    int part = -1, model = -1, shape = -1;
};

TEST_F(PaneKeys, ShiftRightNudgesAPartATenthOfTheGridAndLeavesAnUndoRecord)
{
    selectPart();
    press(Right, S);
    EXPECT_EQ(partAt(), (Vector3{1010, 2000, 0}));
    EXPECT_EQ(context.state.g_PendingUndoKind, 3);
    EXPECT_EQ(context.state.g_UndoObject, (UndoObject{part, -1, -1}));
    // The undo record keeps the old position in the current view's eye, so it must be saved before
    // the move is applied.
    EXPECT_EQ(context.state.g_CurrentView.eye, (Vector3{1000, 2000, 0})) << "the offset before the key";
    // Compares the whole list, so an extra, missing or reordered request fails the test.
    EXPECT_EQ(k.calls, (QStringList{"dialog", "refresh(5)", "state(2)"}));
}

struct PerspectiveRow {
    const char *name;
    int axis;
    // The part's offset after Right and then Up, 50 each, starting from {1000, 2000, 0}.
    Vector3 moved;
};

class PerspectiveNudge : public PaneKeys, public testing::WithParamInterface<PerspectiveRow> {};

TEST_P(PerspectiveNudge, RightAndUpInThePerspectivePaneFollowItsAxis)
{
    selectPart();
    k.pressPane = 3;
    context.state.g_PerspectiveAxis = GetParam().axis;
    press(Right);
    press(Up);
    EXPECT_EQ(partAt(), GetParam().moved);
}

INSTANTIATE_TEST_SUITE_P(Axes, PerspectiveNudge,
                         testing::Values(PerspectiveRow{"TopPlane", 0, {1050, 2050, 0}},
                                         PerspectiveRow{"FrontPlane", 1, {1050, 2000, 50}},
                                         PerspectiveRow{"SidePlane", 2, {1000, 2050, 50}}),
                         rowName<PerspectiveRow>);

TEST_F(PaneKeys, AltLeftHalvesAPartWhoseSizeSwitchIsOn)
{
    selectPart();
    press(Left, A);
    EXPECT_EQ(partSize(), (Vector3{0.5f, 0.5f, 0.5f}));
    // The last switch is the size one. With it at 0, Alt and Left fall through to a plain move of
    // half a grid step, 1000 - 50 = 950.
    Qvi_SetPartsHandleControlSW(part, 7, 7, 0);
    press(Left, A);
    EXPECT_EQ(partSize(), (Vector3{0.5f, 0.5f, 0.5f})) << "without the size switch Alt moves";
    EXPECT_EQ(partAt(), (Vector3{950, 2000, 0}));
}

struct ScaleLimitRow {
    const char *name;
    bool onShape;
    /// Shape: mm of each side (the engine itself takes no shape beyond 1e9
    /// mm); part: its size factor (its cube is 1000 mm).
    float startSize;
    int key;
    bool changes;
};

class ScaleLimits : public PaneKeys, public testing::WithParamInterface<ScaleLimitRow> {};

// The limit applies to the resulting length in mm. The minimum itself is allowed: 0.2 halves to
// 0.1 and passes, 0.15 would become 0.075 and is refused. For a part the factor counts times its
// 1000 mm cube: 4e6 doubles to 8e9 mm and passes, while 5e6 would reach exactly 1e10 and is
// refused.
TEST_P(ScaleLimits, AScaleStaysBetweenTheMinimumLengthAnd1e10)
{
    const ScaleLimitRow &r = GetParam();
    Vector3 at, rot, size;
    if (r.onShape) {
        // Reads the offset first so that only the size is replaced and position and rotation stay
        // as SetUp made them.
        Qvi_GetShapeOffset(model, shape, at, rot, size);
        size = {r.startSize, r.startSize, r.startSize};
        Qvi_SetShapeOffset(model, shape, at, rot, size);
        selectShape();
    } else {
        Qvi_GetPartsOffset(part, at, rot, size);
        size = {r.startSize, r.startSize, r.startSize};
        Qvi_SetPartsOffset(part, at, rot, size);
        selectPart();
    }
    press(r.key, A);
    const Vector3 after = r.onShape ? shapeSize() : partSize();
    const float factor = r.key == Up ? 2.0f : 0.5f;
    EXPECT_FLOAT_EQ(after.x, r.changes ? r.startSize * factor : r.startSize);
    // The undo record and the redraw follow either way.
    EXPECT_EQ(context.state.g_PendingUndoKind, 3);
    EXPECT_TRUE(k.calls.contains("refresh(5)"));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaleLimits,
    testing::Values(ScaleLimitRow{"ShapeHalvedToTheMinimum", true, 0.2f, Down, true},
                    ScaleLimitRow{"ShapeHalvedBelowTheMinimum", true, 0.15f, Down, false},
                    ScaleLimitRow{"ShapeDoubled", true, 1000, Up, true},
                    ScaleLimitRow{"PartHalvedAboveTheMinimum", false, 0.0004f, Down, true},
                    ScaleLimitRow{"PartHalvedBelowTheMinimum", false, 0.00015f, Down, false},
                    ScaleLimitRow{"PartDoubledBelow1e10", false, 4e6f, Up, true},
                    ScaleLimitRow{"PartDoubledTo1e10", false, 5e6f, Up, false}),
    rowName<ScaleLimitRow>);

// Up with Ctrl is a turn of 0 degrees, so the rotation stays; Right adds half the unit degree, 5,
// about z.
TEST_F(PaneKeys, CtrlTurnsAShapeOnlyWithLeftAndRight)
{
    selectShape();
    press(Up, C);
    EXPECT_EQ(shapeRotation(), (Vector3{0, 0, 0}));
    press(Right, C);
    EXPECT_EQ(shapeRotation(), (Vector3{0, 0, 5}));
    // A shape edit records model and shape and leaves the part slot at -1, the reverse of a part
    // edit.
    EXPECT_EQ(context.state.g_UndoObject, (UndoObject{-1, model, shape}));
    Qvi_SetShapeHandleControlSW(model, shape, 7, 0, 7);
    press(Right, C | S);
    EXPECT_EQ(shapeRotation(), (Vector3{0, 0, 5})) << "without the rotate switch Ctrl moves";
}

TEST_F(PaneKeys, WallOpeningModeCollectsTheWallsBeforeAndFitsThemAfter)
{
    selectPart();
    k.wallOpening = true;
    k.fittedTurn = 90;
    press(Right);
    // The walls are collected before the part moves, and the fit then gets the moved x, 1000 + 50
    // = 1050.
    EXPECT_EQ(k.calls.mid(0, 2), (QStringList{QStringLiteral("collect(%1)").arg(part), "fit(1050)"}));
    Vector3 at, rotation, size;
    Qvi_GetPartsOffset(part, at, rotation, size);
    EXPECT_EQ(rotation.z, 90.0f) << "the part takes the rotation the fit turned";
}

struct QuietRow {
    const char *name;
    int state;
    bool refreshes;
};

class StatesWithoutAnEdit : public PaneKeys, public testing::WithParamInterface<QuietRow> {};

TEST_P(StatesWithoutAnEdit, ArrowsChangeNoOffsetAndLeaveNoUndo)
{
    selectPart();
    // Overrides the state selectPart set but keeps the part selected, so the state alone must hold
    // back the edit.
    context.g_ProgramState = GetParam().state;
    // A value other than the 3 an edit writes, so that any new undo record would show.
    context.state.g_PendingUndoKind = 1;
    press(Right);
    EXPECT_EQ(partAt(), (Vector3{1000, 2000, 0}));
    EXPECT_EQ(context.state.g_PendingUndoKind, 1);
    EXPECT_EQ(k.calls.contains("refresh(5)"), GetParam().refreshes);
}

// In state 12 the redraw still follows although nothing moves; 13 and 15 send none.
INSTANTIATE_TEST_SUITE_P(States, StatesWithoutAnEdit,
                         testing::Values(QuietRow{"WalkThrough", 15, false}, QuietRow{"SensorDefinition", 13, false},
                                         QuietRow{"CreationArmed", 12, true}),
                         rowName<QuietRow>);

TEST_F(PaneKeys, WhileSensorsAreDefinedArrowsNudgeTheSelectedSensorNotThePart)
{
    selectPart();
    context.g_ProgramState = 13;
    std::vector<std::pair<Vector3, Vector3>> nudges;
    // Set after the keys were built, so the hook has to be looked up when the key is pressed.
    keys.hooks().Sen_AdjustSensor = [&nudges](const Vector3 &offset, const Vector3 &scale) {
        nudges.emplace_back(offset, scale);
    };
    press(Right, S);  // a tenth of the grid along x
    press(Up, A);     // doubled
    press(Left, C);   // a sensor box has no turn: Ctrl moves it
    ASSERT_EQ(nudges.size(), 3u);
    // Each nudge carries both values, the unused one neutral: a move has scale 1, a scale has a
    // zero offset.
    EXPECT_EQ(nudges[0], std::make_pair(Vector3{10, 0, 0}, Vector3{1, 1, 1}));
    EXPECT_EQ(nudges[1], std::make_pair(Vector3{}, Vector3{2, 2, 2}));
    EXPECT_EQ(nudges[2], std::make_pair(Vector3{-50, 0, 0}, Vector3{1, 1, 1}));
    EXPECT_EQ(partAt(), (Vector3{1000, 2000, 0}));
    EXPECT_EQ(context.state.g_PendingUndoKind, 0);
}

// Stricter than state 12 above: not even a redraw may be requested.
TEST_F(PaneKeys, NothingSelectedNothingHappens)
{
    context.g_ProgramState = 1;
    press(Right);
    EXPECT_TRUE(k.calls.isEmpty());
}

// ---------------------------------------------------------------- Space

class SpaceCycle : public test::SelectionFixture {
protected:
    sora::test::RecordingProgramRequests program;
    // The lambda runs at once to build the hooks, wiring Space to the fixture's real selection. It
    // uses program, which must therefore be declared first.
    DrawAreaKeys keys{context, [this] {
                          DrawAreaKeyHooks h(program);
                          h.SelectNextHit = [this] { return selection.SelectNextHit(); };
                          return h;
                      }()};
};

// The two parts overlap at the picked point: the pick takes high, the first Space goes on to low,
// and the next one wraps round to high. A press uses up the armed state, so the repeat changes
// nothing until armSpace, as on key up, allows another cycle.
TEST_F(SpaceCycle, OneCyclePerKeyStroke)
{
    selection.Mai_PickSelection(2, 200, 250, kPickEditing, 0);
    ASSERT_EQ(st().g_SelectedParts, high);
    keys.DrawAreaPicture_KeyDown(2, KeyCode::Space, 0);
    EXPECT_EQ(st().g_SelectedParts, low);
    keys.DrawAreaPicture_KeyDown(2, KeyCode::Space, 0); // held: the key repeats
    EXPECT_EQ(st().g_SelectedParts, low) << "a held Space cycles once";
    EXPECT_FALSE(keys.spaceArmed());
    keys.armSpace();
    keys.DrawAreaPicture_KeyDown(2, KeyCode::Space, 0);
    EXPECT_EQ(st().g_SelectedParts, high);
}

// The press disarms Space even when there is nothing to cycle, so a held key cannot start cycling
// should a selection appear meanwhile.
TEST_F(SpaceCycle, WithoutASelectionSpaceStillWaitsForItsKeyUp)
{
    selection.Mai_PickSelection(2, 200, 250, kPickEditing, 0);
    selection.Prt_Deselect();
    keys.DrawAreaPicture_KeyDown(2, KeyCode::Space, 0);
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_FALSE(keys.spaceArmed());
}

} // namespace
