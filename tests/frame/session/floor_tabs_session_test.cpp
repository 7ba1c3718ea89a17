// The floor tabs of the running program after a new storey: the storey is
// made with the new-part command, put on the tabs from the hierarchy window,
// and its tab clicked on the main window's strip as the user clicks it.

#include "running_session.h"

#include "frame/panels/tab_strip.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/tree_commands_session.h"
#include "panes/clipboard.h"
#include "parts/layers.h"
#include "parts/new_part_dialog.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"

#include <QLineEdit>
#include <QTest>

namespace {

class FloorTabsSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        window().show();
    }

    sora::PartsLayers &layers() { return session->drawingArea().layers().partsLayers(); }
    sora::TabStrip &strip() { return window().floorTab(); }

    /// A new part under the layer that receives objects, named in the new-part dialog.
    int newStorey(const QString &name)
    {
        answerWhenShown<sora::Prt_NameForm>([name](sora::Prt_NameForm &form) {
            form.findChild<QLineEdit *>(QStringLiteral("NewNameText"))->setText(name);
            form.accept();
        });
        const int before = Qvi_GetPartsNum();
        session->drawingArea().clipboard().CreateChildPartsMenu_Click();
        return Qvi_GetPartsNum() > before ? context->state.g_CurrentLevel : -1;
    }

    /// "Show this part on the floor tabs" from the hierarchy window, on the part's node.
    void listOnTabs(int part)
    {
        sora::PartsTreeService &tree = session->drawingArea().tree();
        tree.open();
        ASSERT_NE(tree.window(), nullptr);
        tree.Qvb_FormInit();
        QTreeWidgetItem *node = tree.window()->TV().node(sora::PartsTreeKey::part(part));
        ASSERT_NE(node, nullptr);
        tree.window()->TV_NodeClick(node);
        session->drawingArea().treeCommands().AddPartsToListMenu_Click();
    }

    int tabCaptioned(const QString &caption)
    {
        for (int tab = 0; tab < strip().count(); ++tab)
            if (strip().tabText(tab) == caption)
                return tab;
        return -1;
    }
};

TEST_F(FloorTabsSession, ClickingANewStoreysFloorTabMakesItTheFloorThatReceives)
{
    layers().SetPartsLayerMode(sora::kFloorMode);
    const int first = Qvi_CreateChildParts(0);
    QString name = QStringLiteral("１階");
    Qvi_SetPartsName(first, name);
    Qvi_SetPartsLayerDispSW(first, 1);
    layers().FillPartsLayerCombo();

    const int second = newStorey(QStringLiteral("２階"));
    ASSERT_GE(second, 0);
    ASSERT_EQ(Qvi_GetParentPartsIndex(second), 0) << "a storey under the root";
    listOnTabs(second);
    const int tab = tabCaptioned(QStringLiteral("２階"));
    ASSERT_GE(tab, 0) << "the new storey has its tab";

    QTest::mouseClick(&strip(), Qt::LeftButton, {}, strip().tabRect(tab).center());

    EXPECT_EQ(strip().currentIndex(), tab);
    EXPECT_EQ(layers().Mdl_GetTargetParts(), second) << "new objects go to the storey";
    EXPECT_EQ(Qvi_GetAllocateLayer(), second);
    EXPECT_EQ(context->state.g_CurrentLevel, 0) << "a floor is worked on from the root";
    EXPECT_EQ(Qvi_GetCurrentParts(), 0);

    // The other storey's tab and back again: the same floor as the first click.
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, strip().tabRect(tabCaptioned(QStringLiteral("１階"))).center());
    EXPECT_EQ(layers().Mdl_GetTargetParts(), first);
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, strip().tabRect(tab).center());
    EXPECT_EQ(layers().Mdl_GetTargetParts(), second);
    EXPECT_EQ(context->state.g_CurrentLevel, 0);
}

} // namespace
