// The colour-record comparison of the colour drop and the lock of the
// selected shape.

#include "selection_fixture.h"

#include "panes/selection_colour_records.h"
#include "panes/selection_shape_lock.h"

#include <functional>
#include <string>

namespace sora::test {

// One comparison: `change` alters a copy of the base record, and `equal` says whether the two must
// still match.
struct ColourCase {
    const char *name;
    std::function<void(qv::ColourRecord &)> change;
    bool equal;
};
// googletest finds this by argument lookup, so it has to stay in the namespace of ColourCase; a
// failure then prints the case name.
void PrintTo(const ColourCase &c, std::ostream *os) { *os << c.name; }

class ColourRecords : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourRecords, CompareEveryField)
{
    qv::ColourRecord a;
    a.colour = {0.5f, 0.25f, 0.75f};
    a.opacity = 0.5f;
    // Both records start identical, so the change made by the case is the sole difference between
    // them.
    qv::ColourRecord b = a;
    GetParam().change(b);
    EXPECT_EQ(ColourRecordsEqual(a, b), GetParam().equal);
    // The swapped call checks that the answer does not depend on the order of the arguments.
    EXPECT_EQ(ColourRecordsEqual(b, a), GetParam().equal);
}

// Apart from "same", a case touches a single field, so a comparison that skips a field fails under
// that field's name. Values must differ from the base: colour.b goes from 0.75 to 0.7, and opacity
// from 0.5 to 1. Even the padding field counts as a difference.
INSTANTIATE_TEST_SUITE_P(
    Fields, ColourRecords,
    testing::Values(ColourCase{"same", [](qv::ColourRecord &) {}, true},
                    ColourCase{"ambient", [](qv::ColourRecord &c) { c.ambient.r = 0.1f; }, false},
                    ColourCase{"colour", [](qv::ColourRecord &c) { c.colour.b = 0.7f; }, false},
                    ColourCase{"reflection", [](qv::ColourRecord &c) { c.reflection.g = 1; }, false},
                    ColourCase{"emission", [](qv::ColourRecord &c) { c.emission.b = 0.2f; }, false},
                    ColourCase{"opacity", [](qv::ColourRecord &c) { c.opacity = 1; }, false},
                    ColourCase{"refraction", [](qv::ColourRecord &c) { c.refractionIndex = 1.5f; }, false},
                    ColourCase{"reflectivity", [](qv::ColourRecord &c) { c.reflectivity = 0.3f; }, false},
                    ColourCase{"highlight", [](qv::ColourRecord &c) { c.highlight = 0.9f; }, false},
                    ColourCase{"type", [](qv::ColourRecord &c) { c.type = 1; }, false},
                    ColourCase{"final_field_padding", [](qv::ColourRecord &c) { c.padding = 1; }, false}),
    [](const testing::TestParamInfo<ColourCase> &i) { return std::string(i.param.name); });

TEST_F(SelectionFixture, ShapeLockStoresTheSwitchesAndTheLiveHandlesFollow)
{
    // The lock finds its shape through these two state fields; no pick is needed.
    st().g_SelectedModel = rootModel;
    st().g_SelectedShape = 0;
    EXPECT_FALSE(Mdl_IsShapeLocked(st()));
    Mdl_SetShapeLock(st(), 1);
    EXPECT_TRUE(Mdl_IsShapeLocked(st()));
    int m, r, s;
    Qvi_GetHandleControlSW(m, r, s);
    // Locking turns move, rotate and resize to 0 in the live switches at once, without selecting
    // the shape again.
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({0, 0, 0}));
    Mdl_SetShapeLock(st(), 2); // any value but 1 unlocks
    EXPECT_FALSE(Mdl_IsShapeLocked(st()));
    // Reads the switches stored with the shape, where the lock is kept, rather than the live ones.
    Qvi_GetShapeHandleControlSW(rootModel, 0, m, r, s);
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({7, 7, 7}));
}

TEST_F(SelectionFixture, ShapeLockWithoutASelectedShapeDoesNothing)
{
    // 7, 4, 0 is neither the locked set (0, 0, 0) nor the unlocked one (7, 7, 7), so a stray write
    // of either kind would show.
    Qvi_SetHandleControlSW(7, 4, 0);
    Mdl_SetShapeLock(st(), 1);
    EXPECT_FALSE(Mdl_IsShapeLocked(st()));
    int m, r, s;
    Qvi_GetHandleControlSW(m, r, s);
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({7, 4, 0}));
    // The root's shape 0 exists but is not selected, so its stored switches must stay as they
    // were.
    Qvi_GetShapeHandleControlSW(rootModel, 0, m, r, s);
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({7, 7, 7}));
}

} // namespace sora::test
