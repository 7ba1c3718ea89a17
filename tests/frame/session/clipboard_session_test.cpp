// Copy, paste, cut, delete and Undo in the running program: the Edit
// commands through the window's command registry, with the Undo item, the
// status bar and the saved document following.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/status/status_bar.h"
#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "parts/level.h"
#include "parts/tree_drag_drop.h"
#include "parts/tree_key.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"

#include <QTest>

#include <QTemporaryDir>

// Fixture for edits made through command ids and judged by what follows from them: the Undo item's
// caption and state, the status message, the selection and the part tree. It leaves start() to
// each test, because one of them runs a session per case and needs to start and end it inside a
// loop.
class ClipboardSession : public RunningSession {
protected:
    /// A part under the root whose group holds one 400 mm cube, named `name`.
    static int chairPart(const QString &name)
    {
        const int part = Qvi_CreateChildParts(0);
        QString n = name;
        Qvi_SetPartsName(part, n);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 at{}, rot{}, size{400, 400, 800};
        Qvi_SetShapeOffset(model, shape, at, rot, size);
        return part;
    }
    bool run(const char *id) { return window().commands().run(QString::fromLatin1(id)); }
    const sora::Command &command(const char *name) { return *window().commands().find(QString::fromLatin1(name)); }
    QString message() { return window().statusPanels().panelText(QStringLiteral("Message")); }
    int selectedPart() { return context->state.g_SelectedParts; }
    static Vector3 locationOf(int part)
    {
        // The call fills the location, rotation and scale together; the last two are taken just to
        // satisfy it and dropped.
        Vector3 at, rot, size;
        Qvi_GetPartsOffset(part, at, rot, size);
        return at;
    }
};

TEST_F(ClipboardSession, CopiesArePastedSideBySideAndUndoTakesTheLastBack)
{
    ASSERT_TRUE(start());
    const int chair = chairPart(QStringLiteral("椅子"));
    session->drawingArea().selection().selectPart(chair, true);
    EXPECT_FALSE(command("PasteMenu").isEnabled());

    ASSERT_TRUE(run("CopyMenu(0)"));
    EXPECT_TRUE(command("PasteMenu").isEnabled());
    ASSERT_TRUE(run("PasteMenu"));
    // A paste selects the new part, so its index is read from the selection. It has to be stored
    // before the next paste moves the selection on.
    const int first = selectedPart();
    ASSERT_TRUE(run("PasteMenu"));
    const int second = selectedPart();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 3);
    // Each paste lies 400 mm further in x and y than the one before: the original is at 0, the
    // first copy at 400, the second at 800. The height stays.
    EXPECT_EQ(locationOf(first), (Vector3{400, 400, 0}));
    EXPECT_EQ(locationOf(second), (Vector3{800, 800, 0}));
    EXPECT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)貼り付け"));
    EXPECT_TRUE(command("UndoMenu").isEnabled());

    ASSERT_TRUE(run("UndoMenu"));
    // Undo reaches one step back: the second copy goes, the first stays beside the original, and
    // the item is disabled although another paste came earlier.
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 2);
    EXPECT_EQ(Qvi_GetParentPartsIndex(second), -1);
    EXPECT_EQ(message(), QStringLiteral("貼り付けを取り消しました"));
    EXPECT_FALSE(command("UndoMenu").isEnabled());
}

TEST_F(ClipboardSession, UndoOfADeleteBringsThePartBackAndASaveAfterADeleteKeepsNoTrace)
{
    ASSERT_TRUE(start());
    chairPart(QStringLiteral("テーブル"));
    const int gone = chairPart(QStringLiteral("捨てる椅子"));
    session->drawingArea().selection().selectPart(gone, true);
    ASSERT_TRUE(run("DeleteMenu"));
    // A deleted part keeps its index but loses its parent, which reads as -1. That is why the same
    // index can be checked again after the Undo.
    EXPECT_EQ(Qvi_GetParentPartsIndex(gone), -1);
    EXPECT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)削除"));

    ASSERT_TRUE(run("UndoMenu"));
    EXPECT_EQ(Qvi_GetParentPartsIndex(gone), 0);
    // The part returns to its old place, second under the root after the table, and not merely to
    // the right parent.
    EXPECT_EQ(Qvi_GetChildPartsIndex(0, 1), gone);
    EXPECT_EQ(selectedPart(), gone);
    EXPECT_EQ(message(), QStringLiteral("削除を取り消しました"));

    // Deleted again and saved: the file knows nothing of it.
    ASSERT_TRUE(run("DeleteMenu"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("house.v3i"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(0, path, comment, 0, 0), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString goneName = QStringLiteral("捨てる椅子");
    // The name is searched for both as UTF-8 and as UTF-16, so a trace in either encoding is
    // found. The five characters take two bytes each in UTF-16, hence size() * 2, which gives 10
    // bytes.
    EXPECT_FALSE(bytes.contains(goneName.toUtf8()));
    EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char *>(goneName.utf16()), goneName.size() * 2)));
    int flags = 0;
    // Loading the file again shows the same from the reader's side: one part is left, and the name
    // check makes sure that it is the table.
    ASSERT_GE(Qvi_LoadFile(-1, path, comment, 0, flags), 0);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    QString name;
    Qvi_GetPartsName(Qvi_GetChildPartsIndex(0, 0), name);
    EXPECT_EQ(name, QStringLiteral("テーブル"));
}

// An edit is undoable only until a later command switches the program state:
// a click on empty space after a paste leaves nothing to undo.
TEST_F(ClipboardSession, APasteIsNoLongerUndoneAfterAClickOnEmptySpace)
{
    ASSERT_TRUE(start());
    const int chair = chairPart(QStringLiteral("椅子"));
    session->drawingArea().selection().selectPart(chair, true);
    ASSERT_TRUE(run("CopyMenu(0)"));
    ASSERT_TRUE(run("PasteMenu"));
    const int pasted = selectedPart();
    ASSERT_NE(pasted, chair);
    ASSERT_TRUE(command("UndoMenu").isEnabled());

    sora::PaneSurface *top = window().drawAreaPicture(2);
    ASSERT_NE(top, nullptr);
    constexpr int Left = sora::PaneInput::LeftButton;
    emit top->mousePressed(2, Left, 0, 2, 2); // a corner, far from both parts
    emit top->mouseReleased(2, Left, 0, 2, 2);
    // Proves that the click really hit empty space. Had it selected a part, the checks below would
    // test a different situation.
    ASSERT_EQ(selectedPart(), -1);
    EXPECT_FALSE(command("UndoMenu").isEnabled());
    EXPECT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)"));
    // The result is ignored because the item is disabled; what counts is that the pasted part
    // still has the root as its parent.
    run("UndoMenu");
    EXPECT_EQ(Qvi_GetParentPartsIndex(pasted), 0) << "the paste stays";
}

// The undo of a move acts on the object moved, never on another in its place:
// a later drag in the hierarchy window (which renumbers shapes or re-parents
// parts) leaves nothing to undo.
TEST_F(ClipboardSession, AMoveIsNoLongerUndoneAfterADragInTheHierarchyWindow)
{
    struct Case {
        const char *name;
        bool shapes; ///< the shape B of three is moved, then dropped on its own group's part (to the end)
    };
    // Each case runs in a session of its own, from start() to endSession(), so nothing of the
    // first edit reaches the second. The trace adds the case's name to failures.
    for (const Case c : {Case{"a part moved under another part", false}, Case{"a shape reordered in its group", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start());
        const int chair = chairPart(QStringLiteral("椅子"));
        const int table = chairPart(QStringLiteral("机"));
        const int group = Qvi_GetPartsModelIndex(chair);
        // Adds shapes 1 and 2 at x = 1000 and 2000 beside shape 0 at the origin. The different
        // positions make a mix-up of shapes visible.
        for (int more = 0; more < 2; ++more) {
            const int shape = Qvi_CreateShape(group, 2);
            Vector3 at{1000.0f * float(more + 1), 0, 0}, rot{}, size{400, 400, 800};
            Qvi_SetShapeOffset(group, shape, at, rot, size);
        }
        sora::PartsTreeService &tree = session->drawingArea().tree();
        tree.open();
        ASSERT_NE(tree.window(), nullptr);
        sora::Lev_WindowForm &form = *tree.window();
        sora::PartsTreeView &tv = form.TV();
        QTreeWidgetItem *groupNode = nullptr;
        if (c.shapes) {
            // Comes before the look-up of the group's node, which the rest of the shape case is
            // built on.
            session->drawingArea().level().Mai_DispSelectLevel(chair, false);
            const std::vector<QTreeWidgetItem *> groups = tv.groupNodes(group);
            ASSERT_FALSE(groups.empty());
            groupNode = groups.front();
            form.TV_NodeClick(groupNode); // fills its shape nodes
            session->drawingArea().selection().selectShape(group, 1, -1, true);
        } else {
            session->drawingArea().selection().selectPart(chair, true);
        }
        // Reads shapes 0 to 2 by their current index and puts the part's own offset in slot 3, so
        // one comparison covers both cases.
        const auto offsets = [&] {
            std::array<Vector3, 4> at{};
            Vector3 rot, size;
            for (int shape = 0; shape < 3; ++shape)
                Qvi_GetShapeOffset(group, shape, at[std::size_t(shape)], rot, size);
            Qvi_GetPartsOffset(chair, at[3], rot, size);
            return at;
        };
        // The arrow key moves the selected object. The caption check makes sure that there is a
        // move to undo, without which the later checks would prove nothing.
        QTest::keyClick(window().drawAreaPicture(2), Qt::Key_Right);
        ASSERT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)配置"));

        form.setQuestion([](const QString &) { return true; }); // the drop's question: OK
        if (c.shapes) {
            const QString groupKey = sora::PartsTreeView::keyOf(groupNode);
            // A shape's key is made of its index and the key of its group's node, so B is looked
            // up while it is still number 1.
            QTreeWidgetItem *b = tv.node(sora::PartsTreeKey::shape(1, groupKey));
            ASSERT_NE(b, nullptr);
            // After the drop B is last and index 1 belongs to the shape created at x = 2000. An
            // Undo that went by the old index would shift that shape instead.
            ASSERT_TRUE(form.dragDrop().dropNode(b, groupNode, false));
        } else {
            QTreeWidgetItem *dragged = tv.node(sora::PartsTreeKey::part(chair));
            QTreeWidgetItem *target = tv.node(sora::PartsTreeKey::part(table));
            ASSERT_TRUE(dragged && target);
            tv.selectNode(target);
            ASSERT_TRUE(form.dragDrop().dropNode(dragged, target, false));
            ASSERT_EQ(Qvi_GetParentPartsIndex(chair), table);
        }
        // Taken after the drop, because the drop itself changes which shape each index means. From
        // here on Undo must leave the offsets exactly equal.
        const std::array<Vector3, 4> before = offsets();
        EXPECT_FALSE(command("UndoMenu").isEnabled());
        run("UndoMenu");
        EXPECT_EQ(offsets(), before) << "nothing moves";
        tree.close();
        endSession();
    }
}
