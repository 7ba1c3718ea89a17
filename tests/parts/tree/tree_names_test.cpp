// The hierarchy window's rename command and its choice of item kinds, with
// the dialogs answered as a user would.

#include "tree_command_fixture.h"

#include "modal_dialog_answer.h"
#include "parts/rename_dialog.h"
#include "parts/tree_icons.h"
#include "parts/tree_item_kinds_dialog.h"
#include "parts/tree_item_switches.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace sora;


// Drives the rename and item-kind commands of the hierarchy window through their real modal
// dialogs. SetUp loads the window, switches the item kinds on, rebuilds the tree and clears the
// modified flag. A test then queues an answer for the next dialog, calls the click handler that
// opens it, and compares the node text, the engine's name, the recorded requests and the modified
// flag. The answer has to be queued first, because the handler returns only once the dialog has
// closed.
class TreeNamesTest : public TreeCommandTest {
protected:
    void SetUp() override
    {
        TreeCommandTest::SetUp();
        window->Form_Load();
        // Set before Qvb_FormInit, so that the rebuild works with these switches.
        window->treeState().g_LevItemVisible = TreeItemSwitches::all();
        window->Qvb_FormInit();
        // Cleared last, so that a 0 or 1 seen later comes from the command under test and not from
        // the setup.
        state.g_DocumentModified = 0;
    }

    /// Renames the node through the dialog: the text the dialog started with.
    QString rename(const QString &key, const QString &name, bool ok = true)
    {
        // NameEdit_Click takes no key, so the click decides which node is renamed.
        click(key);
        QString started;
        // The started text is captured by reference, which is valid because the answer runs inside
        // NameEdit_Click, before this method returns.
        answerNextDialog<Lev_NameEditForm>([&started, name, ok](Lev_NameEditForm &d) {
            started = d.NameText().text();
            d.NameText().setText(name);
            ok ? d.accept() : d.reject();
        });
        window->NameEdit_Click();
        return started;
    }

    // A reference to the recorder's own list, so requests made later in a test show up here.
    std::vector<int> &renamedLayers = program.partRequests.renamedLayers;
};

TEST_F(TreeNamesTest, RenamingAPartRenamesItsNodeAndItsLayerEntry)
{
    EXPECT_EQ(rename(PartsTreeKey::part(table), QStringLiteral("ダイニングテーブル")), QStringLiteral("テーブル"));
    EXPECT_EQ(partName(table), QStringLiteral("ダイニングテーブル"));
    EXPECT_EQ(node(PartsTreeKey::part(table))->text(0), QStringLiteral("ダイニングテーブル"));
    // Comparing the whole list also fails if the same part is announced twice.
    EXPECT_EQ(renamedLayers, std::vector<int>{table});
    EXPECT_EQ(state.g_DocumentModified, 1);
    EXPECT_EQ(window->nameLabel().text(), QStringLiteral("ダイニングテーブル")) << "the name label follows";
    EXPECT_GT(program.stateRefreshes, 0) << "the status bar follows";
}

TEST_F(TreeNamesTest, CancelPutsTheNodeTextBackAndChangesNothing)
{
    const QString key = groupKey();
    const QString shown = node(key)->text(0);
    // The text of a group's node and its name differ, so the dialog has to start with the name
    // alone.
    EXPECT_EQ(rename(key, QStringLiteral("別名"), false), QStringLiteral("天板")) << "the bare group name";
    EXPECT_EQ(node(key)->text(0), shown);
    QString name;
    Qvi_GetModelName(group, name);
    EXPECT_EQ(name, QStringLiteral("天板"));
    EXPECT_EQ(state.g_DocumentModified, 0) << "nothing was renamed";
    EXPECT_TRUE(renamedLayers.empty());
}

TEST_F(TreeNamesTest, RenamingAGroupShowsItsIndexAfterTheName)
{
    const QString key = groupKey();
    rename(key, QStringLiteral("脚"));
    QString name;
    Qvi_GetModelName(group, name);
    EXPECT_EQ(name, QStringLiteral("脚"));
    // The index belongs to the node text only: for group 3 the engine keeps 脚 while the node reads
    // 脚[3].
    EXPECT_EQ(node(key)->text(0), QStringLiteral("脚[%1]").arg(group));
}

TEST_F(TreeNamesTest, RenamingAShapeRenamesTheEngineShape)
{
    click(groupKey());
    rename(shapeKey(1), QStringLiteral("左の脚"));
    EXPECT_EQ(shapeName(group, 1), QStringLiteral("左の脚"));
    EXPECT_TRUE(node(shapeKey(1))->text(0).contains(QStringLiteral("左の脚")));
}

TEST_F(TreeNamesTest, AWalkPathKeepsAName)
{
    const QString key = PartsTreeKey::walkPath(12);
    // The node is put into the tree by hand, so the test needs no walk path behind it.
    tv().addNode(node(PartsTreeKey::walkPathsRoot()), key, QStringLiteral("散歩"), TreeIcon::WalkPath);
    click(key);
    // Both start as true, so the expectations below fail if the dialog never opens.
    bool okOffered = true, closedByOk = true;
    answerNextDialog<Lev_NameEditForm>([&](Lev_NameEditForm &d) {
        // Two spaces are not an empty string, yet they have to count as no name.
        d.NameText().setText(QStringLiteral("  "));
        okOffered = d.findChild<QPushButton *>(QStringLiteral("OKCmd"))->isEnabled();
        // Calling accept() goes past the disabled button, so the dialog itself has to refuse the
        // blank name.
        d.accept(); // Enter
        closedByOk = !d.isVisible() || d.confirmed();
        // Ends the dialog that is still open; without this NameEdit_Click would not return.
        d.reject();
    });
    window->NameEdit_Click();
    EXPECT_FALSE(okOffered);
    EXPECT_FALSE(closedByOk);
    EXPECT_EQ(node(key)->text(0), QStringLiteral("散歩"));
    EXPECT_EQ(state.g_DocumentModified, 0);
}

TEST_F(TreeNamesTest, NodesWithoutANameOpenNoDialog)
{
    for (const QString &key : {PartsTreeKey::lightsRoot(), PartsTreeKey::viewsRoot(), PartsTreeKey::walkPathsRoot()}) {
        click(key);
        bool asked = false;
        QTimer guard;
        guard.setSingleShot(true);
        // A zero timer fires only when an event loop runs. If the command opened a modal dialog,
        // that dialog's loop would fire it, and the guard would note the dialog and reject it
        // instead of letting the test hang.
        QObject::connect(&guard, &QTimer::timeout, [&asked] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                asked = true;
                d->reject();
            }
        });
        guard.start(0);
        window->NameEdit_Click();
        EXPECT_FALSE(asked) << key.toStdString();
    }
}

TEST_F(TreeNamesTest, ItemKindsChosenRebuildTheTreeAndAreKept)
{
    window->treeState().g_LevItemVisible = TreeItemSwitches::all();
    answerNextDialog<Lev_ItemSelectForm>([](Lev_ItemSelectForm &d) {
        ASSERT_EQ(d.List1().count(), 3) << "placement, textures and colour are on";
        ASSERT_EQ(d.List2().count(), 0);
        d.List1().item(0)->setSelected(true); // 配置位置
        d.CmdSelect_Click(0);
        d.accept();
    });
    window->DispItem_Click();

    // Built up from a default set rather than by taking placement out of all(), because the dialog
    // also switches off the kinds it does not offer.
    const TreeItemSwitches expected = [] {
        TreeItemSwitches s;
        s.set(TreeItemKind::Textures, true);
        s.set(TreeItemKind::Colour, true);
        return s;
    }();
    EXPECT_EQ(window->treeState().g_LevItemVisible.shown, expected.shown) << "the kinds not offered are off";
    EXPECT_EQ(TreeItemSettings::read().shown, expected.shown);
    EXPECT_EQ(node(PartsTreeKey::placement(PartsTreeKey::part(table))), nullptr) << "rebuilt without placement nodes";
}

TEST_F(TreeNamesTest, CancelledItemKindsChangeNothing)
{
    window->treeState().g_LevItemVisible = TreeItemSwitches::all();
    answerNextDialog<Lev_ItemSelectForm>([](Lev_ItemSelectForm &d) {
        // Touches the lists before rejecting, so the test covers a dialog that was used and not
        // just one that was opened.
        d.CmdSelect_Click(1);
        d.reject();
    });
    window->DispItem_Click();
    EXPECT_EQ(window->treeState().g_LevItemVisible.shown, TreeItemSwitches::all().shown);
}

} // namespace
