// Qvi_GetRemovalStamp moves when a part or shape leaves the scene or the
// scene is replaced, and only then.

#include "engine/api/api_fixture.h"

#include <functional>

namespace {

// Builds a part with a child and a second shape, applies one change per table row and compares the
// removal stamp before and after. The members are public because the table's lambdas reach them
// through a reference to the fixture.
class RemovalStamp : public EngineTest {
public:
    void SetUp() override
    {
        EngineTest::SetUp();
        part = addCuboidPart(0, {0, 0, 0});
        child = addCuboidPart(part, {0, 0, 0});
        group = Qvi_GetPartsModelIndex(part);
        Qvi_CreateShape(group, 2);
    }
    int part = -1, child = -1, group = -1;
};

TEST_F(RemovalStamp, MovesWhenAnObjectLeavesOrTheSceneIsReplaced)
{
    struct Case {
        const char *name;
        std::function<void(RemovalStamp &)> change;
        bool moves;
    };
    const Case cases[] = {
        {"part deleted", [](RemovalStamp &t) { ASSERT_EQ(Qvi_HideParts(t.child), 0); }, true},
        {"shape deleted", [](RemovalStamp &t) { ASSERT_EQ(Qvi_HideShape(t.group, 0), 0); }, true},
        {"part cut", [](RemovalStamp &t) { ASSERT_EQ(Qvi_CutPartsToBuffer(t.child), 0); }, true},
        {"shape cut", [](RemovalStamp &t) { ASSERT_EQ(Qvi_CutShapeToBuffer(t.group, 1), 0); }, true},
        {"new scene", [](RemovalStamp &) { qv::engine().reset(); }, true},
        {"part added", [](RemovalStamp &t) { addCuboidPart(t.part, {0, 0, 0}); }, false},
        {"shape added", [](RemovalStamp &t) { Qvi_CreateShape(t.group, 2); }, false},
        {"part coloured", [](RemovalStamp &t) { Qvi_SetPartsColor(t.part, Qvi_CreateColor()); }, false},
        {"refused delete", [](RemovalStamp &) { EXPECT_NE(Qvi_HideParts(9999), 0); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for every row, because earlier rows delete or cut the very objects that later
        // ones name.
        SetUp();
        // Read only after the set-up, which may move the stamp itself.
        const quint64 before = Qvi_GetRemovalStamp();
        c.change(*this);
        // Only a difference counts; the size or direction of the step is left open.
        EXPECT_EQ(Qvi_GetRemovalStamp() != before, c.moves);
    }
}

} // namespace
