#pragma once
// The hierarchy window with every hook connected: the panes' selection,
// the level switch and the paste shift act on the working state and the
// engine as the rest of the program does, and every call is recorded. The
// scene: two floors, a table and a chair on the first, the table with a
// group of three cuboids.

#include "tree_fixture.h"

#include "parts/tree_window_menus.h"
#include "store/settings_store.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <array>

class TreeCommandTest : public TreeTest {
protected:
    void SetUp() override
    {
        // The window reads its item switches from settings of the test's own.
        ASSERT_TRUE(settings.isValid());
        qv::SettingsStore::setFolders(settings.filePath(QStringLiteral("machine")),
                                      settings.filePath(QStringLiteral("user")));
        Qvi_RegSetProductCode(9646);
        TreeTest::SetUp();
        program.onDeselect = [this] {
            ++deselects;
            state.g_SelectedParts = state.g_SelectedModel = state.g_SelectedShape = -1;
            Qvi_SelectParts(-1);
        };
        program.partRequests.onDispSelectLevel = [this](int part, bool) { moveLevel(part); };
        program.partRequests.onMoveUp = [this](int index) {
            moveLevel(index == 1 ? 0 : std::max(0, Qvi_GetParentPartsIndex(state.g_CurrentLevel)));
        };
        hooks.enableMoveUpMenu = [this] { ++moveUpEnabled; };
        hooks.deleteWalkPath = [this](int path) { deletedPaths.push_back(path); };
        connectEveryCommand();

        floor = addPart(0, QStringLiteral("1階"));
        table = addPart(floor, QStringLiteral("テーブル"));
        chair = addPart(floor, QStringLiteral("椅子"));
        upstairs = addPart(0, QStringLiteral("2階"));
        group = addGroup(table, QStringLiteral("天板"), 3);
    }

    void TearDown() override { qv::SettingsStore::setFolders(QString(), QString()); }

    /// Every command of the menus connected; each records its name.
    void connectEveryCommand()
    {
        sora::TreeMenuCommandHooks &c = hooks.commands;
        for (auto [command, name] : std::array<std::pair<std::function<void()> *, const char *>, 12>{{
                 {&c.PartsSelect_Click, "PartsSelect"}, {&c.PartsAttri_Click, "PartsAttri"},
                 {&c.ShapeEdit_Click, "ShapeEdit"}, {&c.SetColorMenu_Click, "SetColorMenu"},
                 {&c.SetTextureMenu_Click, "SetTextureMenu"}, {&c.SetDispMenu_Click, "SetDispMenu"},
                 {&c.SetPositionMenu_Click, "SetPositionMenu"}, {&c.AddPartsToListMenu_Click, "AddPartsToListMenu"},
                 {&c.LockMenu_Click, "LockMenu"},
                 {&c.CreateChildPartsMenu_Click, "CreateChildPartsMenu"},
                 {&c.NewData_Click, "NewData"}, {&c.LightOnOffMenu_Click, "LightOnOffMenu"}}})
            *command = [this, name] { commandsRun << QString::fromLatin1(name); };
        window->menus().applyCommandGates();
    }

    void moveLevel(int part)
    {
        levelMoves.push_back(part);
        state.g_CurrentLevel = part;
        Qvi_SetCurrentParts(part);
    }

    sora::TreeWindowMenus &menus() { return window->menus(); }
    QAction *item(const char *name) { return window->findChild<QAction *>(QString::fromLatin1(name)); }

    /// Selects the node as a click does: the menus follow it.
    void click(const QString &key)
    {
        QTreeWidgetItem *n = node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        window->TV_NodeClick(n);
    }
    /// The first node of the table's group (its shapes filled).
    QString groupKey()
    {
        const std::vector<QTreeWidgetItem *> nodes = tv().groupNodes(group);
        return nodes.empty() ? QString() : sora::PartsTreeView::keyOf(nodes.front());
    }
    QString shapeKey(int shape) { return sora::PartsTreeKey::shape(shape, groupKey()); }
    /// Clicks the group node (which fills its shapes), then the shape.
    void clickShape(int shape)
    {
        click(groupKey());
        click(shapeKey(shape));
    }
    QString shapeName(int model, int shape)
    {
        QString name;
        Qvi_GetShapeName(model, shape, name);
        return name;
    }
    QString partName(int part)
    {
        QString name;
        Qvi_GetPartsName(part, name);
        return name;
    }
    QStringList childNames(int part)
    {
        QStringList names;
        for (int i = 0; i < Qvi_GetChildPartsNum(part); ++i)
            names << partName(Qvi_GetChildPartsIndex(part, i));
        return names;
    }

    QTemporaryDir settings;
    int floor = -1, table = -1, chair = -1, upstairs = -1, group = -1;
    // What the parts were asked, kept by the program's part requests.
    bool &placementEditor = program.partRequests.placementEditor;
    int &shiftsApplied = program.partRequests.pasteShiftsApplied;
    int &cutPastesPrepared = program.partRequests.cutPastesPrepared;
    int &layerRefreshes = program.partRequests.layerListsRefreshed;
    std::vector<int> &handleParts = program.partRequests.handleParts;
    std::vector<int> &layers = program.partRequests.partsLayers; ///< SelectPartsLayer
    std::vector<std::array<int, 3>> &shiftReferences = program.partRequests.pasteReferences;
    int deselects = 0;
    int moveUpEnabled = 0;
    std::vector<int> levelMoves, deletedPaths;
    QStringList commandsRun;
};
