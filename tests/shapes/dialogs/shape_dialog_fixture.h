#pragma once
// A fresh engine with one part whose group holds a sphere, a cylinder and a
// cuboid, and the opener of the shape dialogs with what they ask of the rest
// of the program recorded. Lengths are millimetres.
//   sphere    "球"    at (100, 200, 300), 1000 x 1000 x 1000
//   cylinder  "円柱"  at (0, 0, 0), 500 x 500 x 2000, top ratio 0.333
//   cuboid    "箱"    at (-500, 0, 0), 1200 x 800 x 600, turned 30.125 about Z

#include "recording_program_requests.h"
#include "selection/selection_fixture.h"

#include "core/basics/message_presenter.h"
#include "panes/selection_name_offset.h"
#include "shapes/shape_dialog_opener.h"

#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <vector>

namespace sora::test {

class CountingPresenter : public MessagePresenter {
public:
    Answer show(const QString &, const QString &text, Icon, Buttons offered) override
    {
        texts << text;
        buttons.push_back(offered);
        if (whileShown)
            whileShown();
        return answer;
    }
    QStringList texts;
    std::vector<Buttons> buttons;
    /// The button pressed in each message.
    Answer answer = Answer::Ok;
    /// What happens while the message is up (a real one takes the focus).
    std::function<void()> whileShown;
};

struct ShapeState {
    Vector3 position, rotation, size;
    QString name;
    friend bool operator==(const ShapeState &, const ShapeState &) = default;
};

class ShapeDialogFixture : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        part = Qvi_CreateChildParts(0);
        group = Qvi_CreateModel();
        Qvi_AddModel(part, group);
        sphere = makeShape(1, QStringLiteral("球"), {100, 200, 300}, {}, {1000, 1000, 1000});
        cylinder = makeShape(3, QStringLiteral("円柱"), {}, {}, {500, 500, 2000});
        float ratio = 0.333f, start = 0, end = 360;
        Qvi_SetCylinderParameter(group, cylinder, ratio, 16, start, end, 0);
        cuboid = makeShape(2, QStringLiteral("箱"), {-500, 0, 0}, {0, 0, 30.125f}, {1200, 800, 600});
        context.g_ProgramState = 4;
    }

    int makeShape(int type, const QString &name, Vector3 at, Vector3 rotation, Vector3 size)
    {
        const int shape = Qvi_CreateShape(group, type);
        QString n = name;
        Qvi_SetShapeName(group, shape, n);
        Qvi_SetShapeOffset(group, shape, at, rotation, size);
        return shape;
    }

    /// The shape selected as the panes select it.
    void select(int shape, int type)
    {
        WorkingState &st = context.state;
        st.g_SelectedModel = group;
        st.g_SelectedShape = shape;
        st.g_SelectedShapeType = type;
        Qvi_SelectShape(group, shape);
    }

    /// The shape as the last creation left it: new and not confirmed.
    void markCreated(int shape)
    {
        context.state.g_ShapeIsNew = 1;
        context.state.g_CreatedShape = {group, shape, Qvi_GetShapeNum(group)};
    }

    /// Selects the shape and opens its dialog as Mai_AllocateObject does.
    template <class Dialog = ShapePropertyDialog>
    Dialog &open(int shape, int type)
    {
        select(shape, type);
        opener.open(group, shape, type);
        auto *dialog = dynamic_cast<Dialog *>(opener.openDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    ShapeState stateOf(int shape) const
    {
        ShapeState s;
        Qvi_GetShapeOffset(group, shape, s.position, s.rotation, s.size);
        Qvi_GetShapeName(group, shape, s.name);
        return s;
    }

    ShapeDialogHooks recordingHooks()
    {
        ShapeDialogHooks h(program);
        h.Lev_AfterShapeEdit = [this] { calls << "Lev_AfterShapeEdit"; };
        h.rebuildPartsTree = [this] { calls << "rebuildPartsTree"; };
        program.partRequests.onCall = [this](const QString &call) {
            if (call == QLatin1String("SuspendFloorTabs") || call == QLatin1String("ResumeFloorTabs"))
                calls << call;
        };
        return h;
    }

    /// Text typed by the user.
    static void type(QLineEdit &box, const QString &text)
    {
        box.setText(text);
        emit box.textEdited(text);
    }

    ProgramContext context;
    RecordingSelectionHooks selectionHooks;
    SelectionNameOffset nameOffset{context.state, selectionHooks};
    CountingPresenter messages;
    QStringList calls;
    bool treeShown = false;
    /// The program as the dialogs see it: the state in the context, the
    /// redraws among the calls, the hierarchy window shown when treeShown.
    class DialogRequests : public sora::test::RecordingProgramRequests {
    public:
        DialogRequests(ProgramContext &context, QStringList &calls, const bool &treeShown)
            : m_context(context), m_calls(calls), m_treeShown(treeShown)
        {
        }
        void SetProgramState(int state) override { m_context.g_ProgramState = state; }
        void RefreshPanes() override { m_calls << "RefreshPanes"; }
        void RefreshAllPanes() override { m_calls << "RefreshAllPanes"; }
        bool partsWindowShown() const override { return m_treeShown; }
        void setPartsWindowPos(int at) override { m_calls << QStringLiteral("setPartsWindowPos(%1)").arg(at); }

    private:
        ProgramContext &m_context;
        QStringList &m_calls;
        const bool &m_treeShown;
    } program{context, calls, treeShown};
    ShapeDialogOpener opener{context.state, context.environment, nameOffset, messages, recordingHooks()};
    int part = -1, group = -1, sphere = -1, cylinder = -1, cuboid = -1;
};

} // namespace sora::test
