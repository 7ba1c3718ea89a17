/*
 * Gives tree tests an empty engine, a window and short helpers to build a scene and read the tree
 * back. A test adds parts and groups through the static helpers, which talk to the engine, fills
 * the facts table where it needs extras, and then compares the keys, texts and icons read from the
 * nodes. The window is handed the fixture's state, facts and hooks, so these have to outlive it.
 * Menu updates are recorded as flags in the order they arrive.
 */
#pragma once
// A fresh engine scene, the working state with a temp folder of the test's
// own, and a hierarchy window (not shown) whose tree the tests build and
// maintain. Item facts the engine does not keep yet come from a table the
// test fills; the hooks count their calls.

#include "recording_program_requests.h"
#include "core/start/working_state.h"
#include "engine.h"
#include "parts/tree_item_facts.h"
#include "parts/tree_key.h"
#include "parts/tree_maintenance.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "qvi.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

/// Sensors, routes, attributes, actions, anchors and inlines as a table.
class TableFacts : public sora::TreeItemFacts {
public:
    QHash<int, int> sensors, routes, attributes, actions, linkFiles;
    QHash<int, QString> attributeTexts, partAnchors, partInlines;
    QHash<QPair<int, int>, QString> shapeAnchors, shapeInlines;

    int sensorCount(int part) const override { return sensors.value(part); }
    int routeCount(int part) const override { return routes.value(part); }
    // The default is -1 so that an attribute with index 0 stays distinct from none; the counts
    // above can use the hash's own default of 0.
    int attributeIndex(int group) const override { return attributes.value(group, -1); }
    QString attributeText(int attribute) const override { return attributeTexts.value(attribute); }
    int linkFileCount(int attribute) const override { return linkFiles.value(attribute); }
    // The result is reversed: 0 when the group has an entry, 1 when it has none. An entry counts
    // even if its number is 0.
    int checkAction(int group) const override { return actions.contains(group) ? 0 : 1; }
    int actionCount(int group) const override { return actions.value(group); }
    std::optional<QString> partsAnchor(int part) const override { return lookup(partAnchors, part); }
    std::optional<QString> partsInline(int part) const override { return lookup(partInlines, part); }
    std::optional<QString> shapeAnchor(int group, int shape) const override
    {
        return lookup(shapeAnchors, qMakePair(group, shape));
    }
    std::optional<QString> shapeInline(int group, int shape) const override
    {
        return lookup(shapeInlines, qMakePair(group, shape));
    }

private:
    template <class K>
    static std::optional<QString> lookup(const QHash<K, QString> &table, const K &key)
    {
        // Keeps an absent entry apart from an empty text: the first gives nullopt, the second an
        // optional holding an empty string. value() would give an empty string for both.
        const auto it = table.constFind(key);
        return it == table.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
};

class TreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by the tests of a process, so what an earlier test left in it is
        // cleared before the window exists.
        qv::engine().reset();
        ASSERT_TRUE(dir.isValid());
        state.g_TempFolder = dir.path();
        window = std::make_unique<sora::Lev_WindowForm>(state, facts, hooks, nullptr);
        QObject::connect(window.get(), &sora::Lev_WindowForm::menuStateUpdated,
                         [this](int flag) { menuStates.push_back(flag); });
        window->treeState().g_LevItemVisible = sora::TreeItemSwitches::all();
    }

    sora::PartsTreeView &tv() { return window->TV(); }
    sora::PartsTreeMaintenance &tree() { return window->maintenance(); }
    QTreeWidgetItem *node(const QString &key) { return tv().node(key); }
    QTreeWidgetItem *node(const char *key) { return tv().node(QString::fromUtf8(key)); }

    /// The keys of the node's children in their order (top-level nodes for "").
    QStringList childKeys(const QString &key)
    {
        QStringList keys;
        if (key.isEmpty()) {
            for (int i = 0; i < tv().topLevelItemCount(); ++i)
                keys << sora::PartsTreeView::keyOf(tv().topLevelItem(i));
            return keys;
        }
        // An unknown key gives an empty list, just like a node without children; check node(key)
        // where the difference matters.
        if (const QTreeWidgetItem *n = tv().node(key))
            for (int i = 0; i < n->childCount(); ++i)
                keys << sora::PartsTreeView::keyOf(n->child(i));
        return keys;
    }
    QStringList childKeys(const char *key) { return childKeys(QString::fromUtf8(key)); }
    QString text(const QString &key)
    {
        const QTreeWidgetItem *n = node(key);
        return n ? n->text(0) : QStringLiteral("<no node>");
    }
    QString text(const char *key) { return text(QString::fromUtf8(key)); }
    int icon(const char *key) { return sora::PartsTreeView::iconOf(node(key)); }
    int icon(const QString &key) { return sora::PartsTreeView::iconOf(node(key)); }

    /// `pattern` with "%1", "%2" ... replaced by the values in their order.
    static QString fill(const char *pattern, std::initializer_list<QString> values)
    {
        QString out = QString::fromUtf8(pattern);
        // Placeholders are replaced one number after the other, wherever they occur: P%1>P%2 with
        // 3 and 4 becomes P3>P4. A value that itself holds %2 would be filled in its turn, and %1
        // also matches the start of %10, so keep to at most nine plain values.
        int n = 1;
        for (const QString &value : values)
            out.replace(QLatin1Char('%') + QString::number(n++), value);
        return out;
    }

    /// A new part under `parent` named `name`.
    static int addPart(int parent, const QString &name)
    {
        const int part = Qvi_CreateChildParts(parent);
        // The setter gets a copy it may change; the caller's string is const.
        QString n = name;
        Qvi_SetPartsName(part, n);
        return part;
    }
    /// Gives the part a new group named `name` holding `shapes` cuboids named "形状<i>".
    static int addGroup(int part, const QString &name, int shapes)
    {
        const int group = Qvi_CreateModel();
        QString n = name;
        Qvi_SetModelName(group, n);
        Qvi_AddModel(part, group);
        for (int i = 0; i < shapes; ++i) {
            const int shape = Qvi_CreateShape(group, 2);
            QString shapeName = QStringLiteral("形状%1").arg(i);
            Qvi_SetShapeName(group, shape, shapeName);
        }
        return group;
    }

    QTemporaryDir dir;
    sora::WorkingState state;
    TableFacts facts;
    sora::test::RecordingProgramRequests program;
    sora::PartsTreeHooks hooks{program};
    std::vector<int> menuStates;
    // Declared last so that it is destroyed first, while the state, facts and hooks it was given,
    // and the menuStates its signal writes to, still exist. In the same way program stands above
    // hooks, which is built from it.
    std::unique_ptr<sora::Lev_WindowForm> window;
};
