// The Edit menu of the running program shows the lock of what is selected
// when it opens.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/menus/main_menus.h"
#include "panes/selection.h"

#include <QMenu>

class EditMenuSession : public RunningSession {
protected:
    /// Opens the Edit menu as a click on it does, and closes it again.
    void openEditMenu()
    {
        QMenu *edit = window().menus().menu(QStringLiteral("EditMenu"));
        ASSERT_NE(edit, nullptr);
        edit->popup(QPoint(0, 0));
        edit->hide();
    }
    bool lockChecked() { return window().commands().find(QStringLiteral("LockMenu"))->isChecked(); }
    void setLockChecked(bool on) { window().commands().find(QStringLiteral("LockMenu"))->setChecked(on); }
};

TEST_F(EditMenuSession, TheLockMarkFollowsTheSelectedPartOrShape)
{
    ASSERT_TRUE(start());
    struct Row {
        const char *what;
        bool shape;
        bool locked;
    };
    const Row rows[] = {
        {"locked part", false, true},
        {"unlocked part", false, false},
        {"locked shape", true, true},
        {"unlocked shape", true, false},
    };
    sora::Selection &selection = session->drawingArea().selection();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        selection.Prt_Deselect();
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        const int on = row.locked ? 0 : 7;
        if (row.shape) {
            Qvi_SetShapeHandleControlSW(model, shape, on, on, on);
            selection.selectShape(model, shape, -1, true);
        } else {
            Qvi_SetPartsHandleControlSW(part, on, on, on);
            selection.selectPart(part, true);
        }
        // The mark left by whatever came before must not be what the menu shows.
        setLockChecked(!row.locked);
        openEditMenu();
        EXPECT_EQ(lockChecked(), row.locked);
    }
}
