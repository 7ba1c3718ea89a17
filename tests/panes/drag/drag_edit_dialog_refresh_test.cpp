// Prt_RefreshEditDialog: the open dialog learns the offset a mouse edit gave.

#include "panes/drag_edit_dialog_refresh.h"

#include "core/start/working_state.h"
#include "panes/selection_name_offset.h"

#include "engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace sora;

// Type 99 shares the cube's form with type 2. Numbers outside the known types, tested just past
// the end with 11 and below zero with -1, give an empty name.
TEST(ShapeDialogForm, NamesTheDialogOfEachShapeType)
{
    const std::pair<int, const char *> rows[] = {
        {0, "Mdl_PolygonForm"}, {1, "Mdl_SphereForm"},   {2, "Mdl_CubeForm"},  {3, "Mdl_CylinderForm"},
        {4, "Mdl_PoleForm"},    {5, "Mdl_RingForm"},     {6, "Mdl_RevolveForm"}, {7, "Mdl_PullForm"},
        {8, "Mdl_SweepForm"},   {9, "Mdl_WallForm"},     {10, "Mdl_RoofForm"}, {99, "Mdl_CubeForm"},
        {11, ""},               {-1, ""},
    };
    for (const auto &[type, form] : rows) {
        SCOPED_TRACE(type);
        EXPECT_EQ(ShapeDialogForm(type), QString::fromLatin1(form));
    }
}

/// A part at (100, 200, 300) holding a sphere at (10, 20, 30); the dialogs record their calls.
class EditDialogRefreshTest : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        // The part and the shape get clearly different offsets, so a test can tell from the record
        // which of the two was read.
        part = Qvi_CreateChildParts(0);
        Vector3 at{100, 200, 300}, none{}, size{2, 2, 2};
        Qvi_SetPartsOffset(part, at, none, size);
        model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Qvi_CreateShape(model, 1);
        Vector3 shapeAt{10, 20, 30}, turned{0, 0, 45}, shapeSize{500, 600, 700};
        Qvi_SetShapeOffset(model, 0, shapeAt, turned, shapeSize);
        // The lambda reads the member at call time, so a test can switch the open editor after the
        // hooks have been set.
        hooks.placementEditor = [this] { return editor; };
        hooks.Mdl_SetData = [this](const QString &form) { calls.push_back("Mdl_SetData " + form.toStdString()); };
        hooks.allocateFormSetData = [this] { calls.push_back("Prt_AllocateForm"); };
        hooks.scheduleFormSetData = [this] { calls.push_back("ScheduleForm"); };
        refresh.setHooks(hooks);
    }

    // The refresh works on these two objects in place, so they are declared before it and exist
    // when it is constructed. Tests change them afterwards and expect it to see the change.
    WorkingState state;
    EditRecord record;
    EditDialogRefreshHooks hooks;
    EditDialogRefresh refresh{state, record};
    std::vector<std::string> calls;
    // 0 stands for no placement editor, 1 for the one filled by Prt_AllocateForm and 2 for the one
    // filled by ScheduleForm.
    int editor = 0;
    int part = -1, model = -1;
};

// Both a shape dialog and a placement editor are open here, and a single call is expected. The
// position is the shape's own offset inside its part, 10, 20, 30, without the part's 100, 200, 300
// added.
TEST_F(EditDialogRefreshTest, AnOpenShapeDialogGetsTheShapesOffset)
{
    state.g_OpenShapeDialogType = 1;
    state.g_SelectedModel = model;
    state.g_SelectedShape = 0;
    editor = 1; // the shape dialog comes first
    refresh.Prt_RefreshEditDialog();
    EXPECT_EQ(calls, (std::vector<std::string>{"Mdl_SetData Mdl_SphereForm"}));
    EXPECT_EQ(record.g_EditPosition, (Vector3{10, 20, 30}));
    EXPECT_EQ(record.g_EditRotation, (Vector3{0, 0, 45}));
    EXPECT_EQ(record.g_EditSize, (Vector3{500, 600, 700}));
}

TEST_F(EditDialogRefreshTest, ThePlacementEditorsGetThePartsOffset)
{
    state.g_SelectedParts = part;
    const std::pair<int, const char *> rows[] = {{1, "Prt_AllocateForm"}, {2, "ScheduleForm"}};
    for (const auto &[which, form] : rows) {
        SCOPED_TRACE(which);
        calls.clear();
        // Without this reset the second row could pass on the values the first one left in the
        // record.
        record = EditRecord{};
        editor = which;
        refresh.Prt_RefreshEditDialog();
        EXPECT_EQ(calls, (std::vector<std::string>{form}));
        EXPECT_EQ(record.g_EditPosition, (Vector3{100, 200, 300}));
        EXPECT_EQ(record.g_EditSize, (Vector3{2, 2, 2}));
    }
}

// The first half has a selected part but no editor. The second has a valid, readable shape, so the
// dialog type alone is what stops the refresh.
TEST_F(EditDialogRefreshTest, NoDialogOpenChangesNothing)
{
    state.g_SelectedParts = part;
    refresh.Prt_RefreshEditDialog();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(record.g_EditPosition, (Vector3{}));

    state.g_OpenShapeDialogType = 42; // a type without a dialog
    state.g_SelectedModel = model;
    state.g_SelectedShape = 0;
    refresh.Prt_RefreshEditDialog();
    EXPECT_TRUE(calls.empty());
}

// The model holds one shape, so index 5 has no offset to read. The record starts with 1, 2, 3
// rather than zeros, which shows that a failed read neither clears nor half fills it.
TEST_F(EditDialogRefreshTest, AnUnreadableOffsetLeavesTheDialogAlone)
{
    state.g_OpenShapeDialogType = 2;
    state.g_SelectedModel = model;
    state.g_SelectedShape = 5;
    record.g_EditPosition = {1, 2, 3};
    refresh.Prt_RefreshEditDialog();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(record.g_EditPosition, (Vector3{1, 2, 3}));
}

} // namespace
