/*
 * Builds a small scene in the shared engine and runs a part property dialog on it without the rest
 * of the program. SetUp() resets the engine and makes the two parts; open() then creates the
 * dialog with references to the fixture's own context, switches and presenter. What the dialog
 * asks for arrives in two places: the hooks and the nested DialogRequests write to one list,
 * calls, and take their answers from members that a test sets, best before open(). TearDown()
 * deletes the dialog while those members still exist.
 */
#pragma once
// Two parts in a fresh engine and a part property dialog opened for one of
// them, with what it asks of the rest of the program recorded.
//   chair  "椅子", a 1000 mm cube scaled by (1.23456, 0.98771, 2), at
//          (100.25, -50.04, 0), turned 30.125 degrees about Z; selected
//   table  "机", a 1000 mm cube at the origin

#include "recording_program_requests.h"
#include "selection/selection_fixture.h"

#include "core/basics/message_presenter.h"
#include "parts/level_switches.h"
#include "parts/part_property_dialog.h"
#include "panes/selection_name_offset.h"

#include <QLineEdit>
#include <QList>
#include <QUrl>
#include <QPointer>

#include <functional>

namespace sora::test {

class CountingPresenter : public MessagePresenter {
public:
    Answer show(const QString &, const QString &, Icon, Buttons) override
    {
        // Counted before the callback runs, so whileShown already sees the number of the message
        // it belongs to.
        ++shown;
        if (whileShown)
            whileShown();
        return Answer::Ok;
    }
    int shown = 0;
    std::function<void()> whileShown; ///< what happens while the modal box is up
};

// What the dialog can change on a part, read in one go. Equality compares the floats exactly,
// which lets the tests notice a value that went through a rounded box.
struct PartOffset {
    Vector3 position, rotation, size;
    QString name;
    friend bool operator==(const PartOffset &, const PartOffset &) = default;
};

class PartPropertyFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is one object for the whole test program, so parts left by an earlier test
        // have to go first.
        qv::engine().reset();
        chair = cubePart(QStringLiteral("椅子"), {100.25f, -50.04f, 0}, {0, 0, 30.125f}, {1.23456f, 0.98771f, 2});
        table = cubePart(QStringLiteral("机"), {}, {}, {1, 1, 1});
        context.state.g_SelectedParts = chair;
        context.g_ProgramState = 3;
    }
    void TearDown() override { delete dialog.data(); }

    // Makes a part with a model of its own and one shape of 1000 mm a side. The size argument is
    // the part's scale, so 1.23456 appears in the dialog as 1234.56 mm before rounding.
    static int cubePart(const QString &name, Vector3 at, Vector3 rot, Vector3 size)
    {
        const int part = Qvi_CreateChildParts(0);
        QString n = name;
        Qvi_SetPartsName(part, n);
        Qvi_SetPartsOffset(part, at, rot, size);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 origin{}, none{}, cube{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, shape, origin, none, cube);
        return part;
    }

    static PartOffset offsetOf(int part)
    {
        PartOffset o;
        Qvi_GetPartsOffset(part, o.position, o.rotation, o.size);
        Qvi_GetPartsName(part, o.name);
        return o;
    }

    // The hooks capture this fixture and read its members at each call, so the fixture must
    // outlive the dialog that holds them.
    PartPropertyHooks recordingHooks()
    {
        PartPropertyHooks h(program);
        h.renamePartsNode = [this](int part) { calls << QStringLiteral("renamePartsNode(%1)").arg(part); };
        // One id is known at a time; for other ids the path is empty, which is how the dialog
        // learns that there is no such plug-in.
        h.GetPlugInExePath = [this](int id) { return id == plugInId ? QStringLiteral("/opt/plugin") : QString(); };
        h.GetWizardExePath = [this](int id) { return id == wizardId ? QStringLiteral("/opt/wizard") : QString(); };
        h.reEditWithWizard = [this](int part, int id) { calls << QStringLiteral("reEditWithWizard(%1,%2)").arg(part).arg(id); };
        h.ReadProductId = [this] { return productId; };
        return h;
    }

    // Creates and shows the dialog for the given part. The pointer is simply overwritten, so a
    // test that opens a second dialog has to delete the first.
    PartPropertyDialog &open(int part)
    {
        dialog = new PartPropertyDialog({context.state, context.environment, nameOffset, switches, messages},
                                        recordingHooks(), part);
        dialog->openEditing();
        return *dialog;
    }

    static void type(QLineEdit &box, const QString &text)
    {
        // setText() does not emit textEdited, so the signal is sent by hand for the dialog to take
        // the text as the user's edit.
        box.setText(text);
        emit box.textEdited(text);
    }

    // Declared ahead of the members below that keep references to it; members are built in this
    // order and destroyed in reverse.
    ProgramContext context;
    RecordingSelectionHooks selectionHooks;
    SelectionNameOffset nameOffset{context.state, selectionHooks};
    PartSwitches switches{context.state};
    CountingPresenter messages;
    // Becomes null when the dialog is destroyed, so TearDown() does not delete it a second time.
    QPointer<PartPropertyDialog> dialog;
    QStringList calls;
    bool treeShown = false;
    /// The program as the part dialog sees it: the state in the context, the
    /// redraws among the calls, the hierarchy window shown when treeShown.
    class DialogRequests : public sora::test::RecordingProgramRequests {
    public:
        DialogRequests(ProgramContext &context, QStringList &calls, const bool &treeShown)
            : m_context(context), m_calls(calls), m_treeShown(treeShown)
        {
        }
        int programState() const override { return m_context.g_ProgramState; }
        void SetProgramState(int state) override { m_context.g_ProgramState = state; }
        void RefreshPanes() override { m_calls << "RefreshPanes"; }
        void RefreshAllPanes() override { m_calls << "RefreshAllPanes"; }
        bool partsWindowShown() const override { return m_treeShown; }
        bool wallOpeningMode() const override { return wallOpening; }

    private:
        ProgramContext &m_context;
        QStringList &m_calls;
        // A reference, so a test can change treeShown after the fixture is built and the dialog
        // still sees the new value.
        const bool &m_treeShown;
    } program{context, calls, treeShown};
    // An id that none of the test parts carries, so no wizard or plug-in is found unless a test
    // sets one.
    int plugInId = -100, wizardId = -100;
    QString productId = QStringLiteral("https://shop.example.jp/search"); ///< what ReadProductId answers
    int chair = -1, table = -1;
};

} // namespace sora::test
