// The default answers of what the program-state switch reads: the engine's
// parts for shapes and wizards' parts, nothing open elsewhere.

#include "engine.h"
#include "frame/state/program_state_inputs.h"
#include "qvi.h"

#include <gtest/gtest.h>

using namespace sora;

namespace {

// Each test starts from a reset engine, because the parts made through the Qvi calls live in the
// shared engine and not in the fixture. The inputs object under test holds its default answers,
// with nothing overridden.
class DefaultInputs : public testing::Test {
protected:
    void SetUp() override { qv::engine().reset(); }

    /// A part below `parent`, with an instance group of `shapes` cuboids (no
    /// group for 0 shapes).
    static int addPart(int parent, int shapes)
    {
        const int part = Qvi_CreateChildParts(parent);
        // With 0 shapes the part gets no instance group at all. A part with a group that is empty
        // is a different case, which the first test builds by hand.
        if (shapes > 0) {
            const int model = Qvi_CreateModel();
            Qvi_AddModel(part, model);
            for (int i = 0; i < shapes; ++i)
                Qvi_CreateShape(model, 2);
        }
        return part;
    }

    ProgramStateInputs inputs;
};

TEST_F(DefaultInputs, PartHasShapesLooksAtThePartAndEveryLevelBelowIt)
{
    const int house = addPart(0, 0);
    const int floor = addPart(house, 0);
    const int room = addPart(floor, 2);
    const int shed = addPart(0, 0);
    // Starts without a group and gets an empty one below, so a search that took any group for
    // shapes would wrongly answer true.
    const int emptyGroup = addPart(0, 0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(emptyGroup, model);

    EXPECT_TRUE(inputs.partHasShapes(room));
    EXPECT_TRUE(inputs.partHasShapes(floor));
    // The shapes lie two levels below the house, so looking only at its direct children would miss
    // them.
    EXPECT_TRUE(inputs.partHasShapes(house));
    EXPECT_TRUE(inputs.partHasShapes(0)) << "the whole scene";
    EXPECT_FALSE(inputs.partHasShapes(shed));
    EXPECT_FALSE(inputs.partHasShapes(emptyGroup)) << "a group without shapes";
    // Neither -1 nor 9999 is the id of a part made here, and such ids must give a plain false.
    EXPECT_FALSE(inputs.partHasShapes(-1));
    EXPECT_FALSE(inputs.partHasShapes(9999));
}

TEST_F(DefaultInputs, AnEmptySceneHasNoShapes)
{
    EXPECT_FALSE(inputs.partHasShapes(0));
}

TEST_F(DefaultInputs, PartsMadeByHandAreNoWizardParts)
{
    // Shapes at two levels, so that ordinary parts exist which a careless count could take for
    // wizard parts.
    const int house = addPart(0, 1);
    addPart(house, 1);
    EXPECT_EQ(inputs.allWizardPartsCount(), 0);
    EXPECT_EQ(inputs.wizardPartsCount(2), 0);
    EXPECT_EQ(inputs.wizardPartsCount(0), 0) << "id 0 is no wizard, not every ordinary part";
    EXPECT_EQ(inputs.wizardPartsCount(-1), 0);
    EXPECT_FALSE(inputs.hasKnownWizardPart());
}

TEST_F(DefaultInputs, NothingIsOpenAndNothingIsRunning)
{
    EXPECT_FALSE(inputs.partsWindowShown());
    EXPECT_EQ(inputs.partsLayerMode(), 0);
    EXPECT_FALSE(inputs.walkRecording());
    EXPECT_FALSE(inputs.walkPlayback());
    EXPECT_EQ(inputs.walkPathCount(), 0);
    EXPECT_FALSE(inputs.navigationPanelShown());
    EXPECT_FALSE(inputs.fileBrowserShown());
    EXPECT_EQ(inputs.wizardId(), 0);
    EXPECT_TRUE(inputs.wizardName(2).isEmpty());
    EXPECT_EQ(inputs.measureClickCount(), 0);
}

} // namespace
