// The storey of a part from its own name or an ancestor's, and the target
// of a material dropped during the exterior-material steps: a house "家"
// with storeys, walls and a roof seen from the top pane.
#include "core/start/working_state.h"
#include "engine.h"
#include "palette/palette_drop_targets.h"
#include "scene/scene.h"

#include "qvi.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace sora;

namespace {

int namedPart(int parent, const char *name)
{
    const int part = Qvi_CreateChildParts(parent);
    QString n = S(name);
    Qvi_SetPartsName(part, n);
    return part;
}

/// A cuboid of `size` held by `part`, centred on `at`.
void addCuboid(int part, Vector3 at, Vector3 size)
{
    const qv::Part *p = qv::engine().scene().part(part);
    int model = p ? p->model : -1;
    if (model < 0) {
        model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
    }
    const int shape = Qvi_CreateShape(model, 2);
    Vector3 rot{};
    Qvi_SetShapeOffset(model, shape, at, rot, size);
}

// ---------------------------------------------------------------- storeys

struct StoreyCase {
    std::string name;
    const char *parent;
    const char *own;
    int storey;
};
std::ostream &operator<<(std::ostream &os, const StoreyCase &c) { return os << c.name; }

class Storeys : public testing::TestWithParam<StoreyCase> {
protected:
    void SetUp() override { qv::engine().reset(); }
};

TEST_P(Storeys, TheOwnNameFirstThenTheAncestors)
{
    const StoreyCase &c = GetParam();
    const int top = namedPart(0, "家");
    const int parent = namedPart(top, c.parent);
    const int part = namedPart(parent, c.own);
    EXPECT_EQ(GetFloorOfParts(part), c.storey);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Storeys,
    testing::Values(StoreyCase{"OwnNameBeforeTheParents", "1階", "２階リビング", 2},
                    StoreyCase{"BasementBeforeTheStoreys", "家具", "地下1階", 0},
                    StoreyCase{"FullWidthDigit", "", "３階寝室", 3},
                    StoreyCase{"FromTheParent", "1階", "リビング", 1},
                    StoreyCase{"NoStoreyAnywhere", "外構", "物置", -1},
                    StoreyCase{"FourthStoreyIsNone", "", "4階", -1}),
    [](const testing::TestParamInfo<StoreyCase> &info) { return info.param.name; });

TEST(StoreysOf, NoPartAndAPartThatIsGoneAnswerNone)
{
    qv::engine().reset();
    EXPECT_EQ(GetFloorOfParts(-1), Storey::None);
    EXPECT_EQ(GetFloorOfParts(4711), Storey::None);
}

// ---------------------------------------------------------------- exterior-material targets

/// Seen from the top pane (400 x 300 pixels, 20 mm a pixel, the centre at
/// the origin): 家 / 1階 / 1階外壁 with a box left of the centre and
/// 1階リビング (the allocation layer, no box of its own); 家 / 2階 / 2階屋根
/// with a box right of the centre; a shed beside the house, held by the
/// scene root, below pixel (50, 150).
class ExteriorTarget : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(20);
        house = namedPart(0, "家");
        first = namedPart(house, "1階");
        wall = namedPart(first, "1階外壁");
        addCuboid(wall, {-1000, 0, 1250}, {1000, 1000, 2500});
        living = namedPart(first, "1階リビング");
        second = namedPart(house, "2階");
        roof = namedPart(second, "屋根");
        roofTiles = namedPart(roof, "瓦");
        addCuboid(roofTiles, {1000, 0, 3750}, {1000, 1000, 2500});
        addCuboid(0, {-3000, 0, 500}, {1000, 1000, 1000});
        st.g_AllocateLayer = living;
        Qvi_SetAllocateLayer(living);
        st.g_SelectedParts = 4711;
        st.g_SelectedModel = 7;
        st.g_SelectedShape = 8;
    }

    static constexpr int kTop = 2;
    static constexpr float kLeftOfCentre = 150, kRightOfCentre = 250, kRow = 150;

    WorkingState st;
    int house = -1, first = -1, wall = -1, living = -1, second = -1, roof = -1, roofTiles = -1;
};

TEST_F(ExteriorTarget, OutsideTheExteriorStepsNothingChanges)
{
    for (const char *step : {"", "INMT_ALLC", "EXMT_ALLC"}) {
        FindMaterialDropTarget(st, S(step), kTop, kLeftOfCentre, kRow);
        EXPECT_EQ(st.g_SelectedParts, 4711) << step;
        EXPECT_EQ(Qvi_GetAllocateLayer(), living) << step;
    }
}

TEST_F(ExteriorTarget, ALayerThatIsAWallOrRoofKeepsThePickedTarget)
{
    st.g_AllocateLayer = wall;
    FindMaterialDropTarget(st, S("EXMT_EXTR"), kTop, kRightOfCentre, kRow);
    EXPECT_EQ(st.g_SelectedParts, 4711);
    // Unless the drop's own pick missed.
    FindMaterialDropTarget(st, S("EXMT_EXTR"), kTop, kRightOfCentre, kRow, true);
    EXPECT_EQ(st.g_SelectedParts, roofTiles);
}

TEST_F(ExteriorTarget, TheWallUnderThePointerOnTheLayersStoreyBecomesTheTarget)
{
    FindMaterialDropTarget(st, S("EXMT_EXTR"), kTop, kLeftOfCentre, kRow);
    EXPECT_EQ(st.g_SelectedParts, wall);
    EXPECT_EQ(Qvi_GetAllocateLayer(), house);
    EXPECT_EQ(st.g_AllocateLayer, living) << "the caller restores the layer from it";
}

TEST_F(ExteriorTarget, AHitOnAHigherStoreyIsCastAgainBelowItsParent)
{
    FindMaterialDropTarget(st, S("EXMT_ROOF"), kTop, kRightOfCentre, kRow);
    EXPECT_EQ(st.g_SelectedParts, roofTiles);
    EXPECT_EQ(Qvi_GetAllocateLayer(), roof);
}

TEST_F(ExteriorTarget, ALayerOutsideAHouseChangesNothing)
{
    const int shedLayer = namedPart(0, "1階物置");
    st.g_AllocateLayer = shedLayer;
    Qvi_SetAllocateLayer(shedLayer);
    FindMaterialDropTarget(st, S("EXMT_EXTR"), kTop, kLeftOfCentre, kRow);
    EXPECT_EQ(st.g_SelectedParts, 4711);
    EXPECT_EQ(Qvi_GetAllocateLayer(), shedLayer);
}

// Nothing of the house under the pointer, only the root's shed or empty
// ground: the target stays what the drop's own pick left, and no target at
// all after a pick that missed.
TEST_F(ExteriorTarget, ARayThatMeetsNothingOfTheHouseKeepsWhatTheDropPicked)
{
    for (float x : {50.0f, 5.0f}) {
        FindMaterialDropTarget(st, S("EXMT_EXTR"), kTop, x, kRow);
        EXPECT_EQ(st.g_SelectedParts, 4711) << x;
        EXPECT_EQ(st.g_SelectedModel, 7) << x;
        EXPECT_EQ(st.g_SelectedShape, 8) << x;
        EXPECT_EQ(Qvi_GetAllocateLayer(), living) << x;

        WorkingState missed;
        missed.g_AllocateLayer = living;
        FindMaterialDropTarget(missed, S("EXMT_EXTR"), kTop, x, kRow, true);
        EXPECT_EQ(missed.g_SelectedParts, -1) << x;
        EXPECT_EQ(Qvi_GetAllocateLayer(), living) << x;
    }
}

// A pick that missed (the pointer outside the editing level) still finds the
// house's wall under the pointer.
TEST_F(ExteriorTarget, AMissedPickStillFindsTheWallBelowTheHouse)
{
    WorkingState missed;
    missed.g_AllocateLayer = living;
    FindMaterialDropTarget(missed, S("EXMT_EXTR"), kTop, kLeftOfCentre, kRow, true);
    EXPECT_EQ(missed.g_SelectedParts, wall);
}

} // namespace
