// Drops on the panes of the assembled window, and what the commands that
// follow them act on.

#include "start_fixture.h"

#include "assembled_window.h"

#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "frame/session/main_window_session.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/drops.h"
#include "panes/selection.h"

#include <QFile>
#include <QLayout>
#include <QMimeData>
#include <QUrl>

namespace {

class DropSession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
    }

    /// A part at `at` holding one 1 m cuboid.
    static int addBox(Vector3 at)
    {
        const int part = Qvi_CreateChildParts(0);
        Vector3 turned{}, one{1, 1, 1}, size{1000, 1000, 1000}, centre{};
        Qvi_SetPartsOffset(part, at, turned, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Qvi_SetShapeOffset(model, Qvi_CreateShape(model, 2), centre, turned, size);
        return part;
    }

    static bool partLocked(int part)
    {
        int move = 0, rotate = 0, size = 0;
        Qvi_GetPartsHandleControlSW(part, move, rotate, size);
        return move == 0 && rotate == 0 && size == 0;
    }
    static bool shapesLocked(int part)
    {
        const int model = Qvi_GetPartsModelIndex(part);
        int move = 0, rotate = 0, size = 0;
        Qvi_GetShapeHandleControlSW(model, 0, move, rotate, size);
        return move == 0 && rotate == 0 && size == 0;
    }

    std::unique_ptr<sora::MainWindowSession> session;
};

// A colour file that cannot be read, dropped from the file manager onto one
// part while another is selected: the selection stays, and the lock that
// follows takes the part the user selected, not the one under the drop.
TEST_F(DropSession, AColourFileThatCannotBeReadLeavesTheLockToTheSelectedPart)
{
    const int chair = addBox({-3000, 0, 500});
    const int desk = addBox({3000, 0, 500});
    sora::Selection &selection = session->drawingArea().selection();
    selection.selectPart(chair, true);
    ASSERT_FALSE(partLocked(chair));

    const QString file = folder() + QStringLiteral("/赤.qrc");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a colour");
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    Vector3 deskCentre{3000, 0, 500};
    int x = 0, y = 0;
    ASSERT_EQ(Qvi_GetPosInWindow(2, deskCentre, x, y), 0);
    EXPECT_FALSE(session->drawingArea().drops().drop(2, QPointF(x, y), data));

    const sora::WorkingState &st = context->state;
    EXPECT_EQ(st.g_SelectedParts, chair);
    EXPECT_EQ(st.g_SelectedModel, -1);
    EXPECT_EQ(st.g_SelectedShape, -1);

    session->window().commands().run(QStringLiteral("LockMenu"));
    EXPECT_TRUE(partLocked(chair));
    EXPECT_FALSE(partLocked(desk));
    EXPECT_FALSE(shapesLocked(desk));
}

} // namespace
