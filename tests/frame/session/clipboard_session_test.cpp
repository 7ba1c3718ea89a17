// Copy, paste, cut, delete and Undo in the running program: the Edit
// commands through the window's command registry, with the Undo item, the
// status bar and the saved document following.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/status/status_bar.h"
#include "panes/selection.h"

#include <QTemporaryDir>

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
    const int first = selectedPart();
    ASSERT_TRUE(run("PasteMenu"));
    const int second = selectedPart();
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 3);
    EXPECT_EQ(locationOf(first), (Vector3{400, 400, 0}));
    EXPECT_EQ(locationOf(second), (Vector3{800, 800, 0}));
    EXPECT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)貼り付け"));
    EXPECT_TRUE(command("UndoMenu").isEnabled());

    ASSERT_TRUE(run("UndoMenu"));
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
    EXPECT_EQ(Qvi_GetParentPartsIndex(gone), -1);
    EXPECT_EQ(command("UndoMenu").caption(), QStringLiteral("元に戻す(&U)削除"));

    ASSERT_TRUE(run("UndoMenu"));
    EXPECT_EQ(Qvi_GetParentPartsIndex(gone), 0);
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
    EXPECT_FALSE(bytes.contains(goneName.toUtf8()));
    EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char *>(goneName.utf16()), goneName.size() * 2)));
    int flags = 0;
    ASSERT_GE(Qvi_LoadFile(-1, path, comment, 0, flags), 0);
    EXPECT_EQ(Qvi_GetChildPartsNum(0), 1);
    QString name;
    Qvi_GetPartsName(Qvi_GetChildPartsIndex(0, 0), name);
    EXPECT_EQ(name, QStringLiteral("テーブル"));
}
