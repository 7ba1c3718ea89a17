// The alignment commands on a small room, seen from above (mm):
//
//   chair    a part at the origin with a 1000 mm cube:   x, y, z in -500..500
//   wall     behind it (+Y), y 700..900                  gap 200
//   block    left of it (-X), x -2000..-1000             gap 500
//   ceiling  above it, z 1400..1600                      gap 900
//   floor    below it, z -800..-600                      gap 100
//   curb     right of it (+X), x 900..1100, its top at z 3, lower than the
//            5 mm a horizontal ray runs above the chair's base
//   far      right of it behind the curb, x 2500..3500   gap 2000
//   nothing in front of it (-Y).

#include "recording_program_requests.h"
#include "panes/alignment.h"
#include "panes/clipboard.h"
#include "panes/clipboard_paste_shift.h"

#include "../selection/selection_fixture.h"

#include "core/basics/display_units.h"
#include "core/basics/message_presenter.h"

#include <cmath>

namespace sora::test {
namespace {

class RecordingMessages : public MessagePresenter {
public:
    Answer show(const QString &title, const QString &text, Icon icon, Buttons) override
    {
        shown << title + "|" + text;
        icons.push_back(icon);
        return Answer::Ok;
    }
    QStringList shown;
    std::vector<Icon> icons;
};

/// The program's requests as the window's double answers them.
class WindowRequests : public sora::test::RecordingProgramRequests {
public:
    WindowRequests(ProgramContext &context, RecordingWindow &window) : m_context(context), m_window(window) {}
    int programState() const override { return m_context.g_ProgramState; }
    void SetProgramState(int state) override { m_window.SetProgramState(state); }
    void RefreshPanes() override { m_window.RefreshPanes(); }

private:
    ProgramContext &m_context;
    RecordingWindow &m_window;
};

class AlignmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        chair = boxPart(0, {0, 0, 0}, {1000, 1000, 1000});
        boxPart(0, {0, 800, 0}, {4000, 200, 4000});          // wall
        boxPart(0, {-1500, 0, 0}, {1000, 1000, 1000});       // block
        boxPart(0, {0, 0, 1500}, {1000, 1000, 200});         // ceiling
        boxPart(0, {0, 0, -700}, {1000, 1000, 200});         // floor
        boxPart(0, {1000, 0, -248.5f}, {200, 1000, 503});    // curb
        boxPart(0, {3000, 0, 0}, {1000, 1000, 1000});        // far
        context.g_ProgramState = 2;
        st().g_SelectedParts = chair;

        program.partRequests.onCall = [this](const QString &call) {
            if (call == QLatin1String("Prt_UpdatePasteShift"))
                shift.Prt_UpdatePasteShift();
        };
        alignment = std::make_unique<Alignment>(st(), messages, AlignmentHooks(program));
    }

    /// A part under `parent` at `at` whose group holds one cuboid of `size` at its origin.
    static int boxPart(int parent, Vector3 at, Vector3 size)
    {
        const int part = Qvi_CreateChildParts(parent);
        Vector3 rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 origin{};
        Qvi_SetShapeOffset(model, shape, origin, rot, size);
        return part;
    }
    static Vector3 partPlace(int part)
    {
        Vector3 loc, rot, size;
        EXPECT_EQ(Qvi_GetPartsOffset(part, loc, rot, size), 0);
        return loc;
    }

    WorkingState &st() { return context.state; }

    ProgramContext context;
    RecordingWindow window{context};
    WindowRequests program{context, window};
    RecordingMessages messages;
    PasteShift shift{st()};
    std::unique_ptr<Alignment> alignment;
    int chair = -1;
};

bool near(Vector3 a, Vector3 b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

TEST(AlignmentMargin, FiveMillimetresInEveryDisplayUnit)
{
    const struct {
        int unit;
        float margin;
    } rows[] = {{0, 5.0f}, {1, 0.5f}, {2, 0.005f}, {3, 0.19685f}, {4, 0.0165f}, {7, 5.0f}};
    for (const auto &r : rows)
        EXPECT_NEAR(AlignmentMargin(r.unit), r.margin, r.margin * 1e-3f) << "unit " << r.unit;
}

TEST_F(AlignmentTest, PushesUntilTheNeighbourIsTouchedInEveryUnit)
{
    const struct {
        int unit;
        int direction;
        Vector3 moveMm;
    } rows[] = {
        {0, AlignBack, {0, 200, 0}},
        {0, AlignLeft, {-500, 0, 0}},
        {0, AlignUp, {0, 0, 900}},
        {0, AlignDown, {0, 0, -100}},
        // Over the curb: the ray runs 5 mm above the chair's base in every unit.
        {0, AlignRight, {2000, 0, 0}},
        {1, AlignRight, {2000, 0, 0}},
        {2, AlignRight, {2000, 0, 0}},
        {3, AlignRight, {2000, 0, 0}},
        {4, AlignRight, {2000, 0, 0}},
        {2, AlignBack, {0, 200, 0}},
        {3, AlignUp, {0, 0, 900}},
        {4, AlignLeft, {-500, 0, 0}},
    };
    for (const auto &r : rows) {
        SetUp();
        Qvi_SetUnit(r.unit);
        const Vector3 expected{ToDisplayUnit(r.moveMm.x, r.unit), ToDisplayUnit(r.moveMm.y, r.unit),
                               ToDisplayUnit(r.moveMm.z, r.unit)};
        EXPECT_TRUE(alignment->AlignModelToMenu_Click(r.direction));
        EXPECT_TRUE(near(partPlace(chair), expected, ToDisplayUnit(0.05f, r.unit)))
            << "unit " << r.unit << " direction " << r.direction << ": " << partPlace(chair).x << ", "
            << partPlace(chair).y << ", " << partPlace(chair).z;
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

TEST_F(AlignmentTest, MoveIsOneUndoableEditThatTheUndoTakesBack)
{
    shift.Prt_StartPasteShift(chair, -1, -1);
    ClipboardCommands clipboard(st(), window, ClipboardHooks(program));
    ASSERT_TRUE(alignment->AlignModelToMenu_Click(AlignBack));
    EXPECT_EQ(st().g_PendingUndoKind, MoveUndo);
    EXPECT_EQ(st().g_DocumentModified, 1);
    EXPECT_EQ(window.states, std::vector<int>{2}) << "the refresh with the present state commits the record";
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_TRUE(near(shift.shift().location, {0, 200, 0}, 0.05f)) << "the next paste follows the move";

    // The selection has changed since: Undo still moves the chair back.
    st().g_SelectedParts = -1;
    clipboard.UndoMenu_Click();
    EXPECT_TRUE(near(partPlace(chair), {0, 0, 0}, 0.01f));
}

TEST_F(AlignmentTest, AlreadyTouchingMovesByNothingWithoutAMessage)
{
    ASSERT_TRUE(alignment->AlignModelToMenu_Click(AlignBack));
    const Vector3 touching = partPlace(chair);
    st().g_PendingUndoKind = 0;
    EXPECT_TRUE(alignment->AlignModelToMenu_Click(AlignBack));
    EXPECT_TRUE(near(partPlace(chair), touching, 0.01f));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(st().g_PendingUndoKind, MoveUndo);
}

TEST_F(AlignmentTest, NothingInTheWayOnlyTellsSo)
{
    EXPECT_FALSE(alignment->AlignModelToMenu_Click(AlignFront));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("確認|") + AlignmentNothingText()});
    EXPECT_EQ(messages.icons, std::vector{MessagePresenter::Icon::Information});
    EXPECT_TRUE(near(partPlace(chair), {0, 0, 0}, 0));
    EXPECT_EQ(st().g_PendingUndoKind, 0);
    EXPECT_EQ(window.refreshes, 0);
    EXPECT_TRUE(window.states.empty());
}

TEST_F(AlignmentTest, NothingSelectedDoesNothing)
{
    st().g_SelectedParts = -1;
    EXPECT_FALSE(alignment->AlignModelToMenu_Click(AlignBack));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(st().g_PendingUndoKind, 0);
}

// The ray leaves the object's own face: the object itself is never what it meets.
TEST_F(AlignmentTest, TheObjectIsNotItsOwnNeighbour)
{
    qv::engine().reset();
    const int alone = boxPart(0, {0, 0, 0}, {1000, 1000, 1000});
    st().g_SelectedParts = alone;
    for (int direction = AlignBack; direction <= AlignDown; ++direction)
        EXPECT_FALSE(alignment->AlignModelToMenu_Click(direction)) << direction;
    EXPECT_EQ(messages.shown.size(), 6);

    // Two shapes of one group: the selected one moves up to the other.
    const int model = Qvi_GetPartsModelIndex(alone);
    const int other = Qvi_CreateShape(model, 2);
    Vector3 at{0, 1500, 0}, rot{}, size{1000, 1000, 1000};
    Qvi_SetShapeOffset(model, other, at, rot, size);
    Qvi_SetCurrentParts(alone);
    st().g_CurrentLevel = alone;
    st().g_SelectedParts = -1;
    st().g_SelectedModel = model;
    st().g_SelectedShape = 0;
    ASSERT_TRUE(alignment->AlignModelToMenu_Click(AlignBack));
    Vector3 loc;
    Qvi_GetShapeOffset(model, 0, loc, rot, size);
    EXPECT_TRUE(near(loc, {0, 500, 0}, 0.05f)) << loc.y;
    EXPECT_EQ(st().g_UndoObject, (UndoObject{-1, model, 0}));
}

// Inside a part that is moved and turned, the axes are the level's own.
TEST_F(AlignmentTest, WorksInTheSpaceOfATurnedLevel)
{
    const int room = Qvi_CreateChildParts(0);
    Vector3 place{10000, 0, 0}, turn{0, 0, 90}, one{1, 1, 1};
    Qvi_SetPartsOffset(room, place, turn, one);
    const int seat = boxPart(room, {0, 0, 0}, {1000, 1000, 1000});
    boxPart(room, {0, 800, 0}, {4000, 200, 4000});
    Qvi_SetCurrentParts(room);
    st().g_CurrentLevel = room;
    st().g_SelectedParts = seat;
    ASSERT_TRUE(alignment->AlignModelToMenu_Click(AlignBack));
    EXPECT_TRUE(near(partPlace(seat), {0, 200, 0}, 0.05f)) << partPlace(seat).x << ", " << partPlace(seat).y;
}

} // namespace
} // namespace sora::test
