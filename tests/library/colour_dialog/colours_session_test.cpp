// The menu command "色設定(&M)..." in the assembled main window: it opens
// the colour dialog on the selected part's or shape's colour, Preview and
// Restore show and take back the edit in the engine's scene, OK keeps it
// and the document counts as modified, Cancel leaves everything as it was.

#include "start_fixture.h"

#include "assembled_window.h"

#include "modal_dialog_answer.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/menus/command_registry.h"
#include "frame/session/colours_session.h"
#include "frame/session/drawing_area_session.h"
#include "materials/colour_dialog.h"
#include "materials/colour_sample_view.h"

#include "qvi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using sora::Col_MainForm;

// Reads the engine's record afresh on each call, so tests can tell what the scene holds from what
// the dialog's sliders show.
qv::ColourRecord engineColour(int index)
{
    qv::ColourRecord r;
    QString name;
    Qvi_GetColor(index, r, name);
    return r;
}

// The scene holds one part with one shape. The colour sits on the part and the shape has none of
// its own, so each test decides by its selection, and by any colour it adds, which one the dialog
// opens on. The record in original is the reference for what Restore must bring back.
class ColoursSession : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        session = MakeAssembledWindow(*context, messages);
        wallColour = Qvi_CreateColor();
        original.colour = {0.75f, 0.75f, 0.75f};
        original.ambient = {0.3f, 0.3f, 0.3f};
        QString name = QStringLiteral("壁色");
        Qvi_SetColor(wallColour, original, name);
        part = Qvi_CreateChildParts(0);
        model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        Vector3 centre{}, turned{}, size{1000, 100, 2400};
        shape = Qvi_CreateShape(model, 2);
        Qvi_SetShapeOffset(model, shape, centre, turned, size);
        Qvi_SetPartsColor(part, wallColour);
        context->state.g_DocumentModified = 0;
    }
    void TearDown() override
    {
        session.reset();
        StartTest::TearDown();
    }

    // A part is selected as a whole when model and shape are -1. The program state then returns to
    // 2 after the dialog, against 4 when a shape is selected.
    void selectPart()
    {
        context->state.g_SelectedParts = part;
        context->state.g_SelectedModel = -1;
        context->state.g_SelectedShape = -1;
    }
    void run() { session->window().commands().run(QStringLiteral("SetColorMenu")); }

    RecordingPresenter messages;
    std::unique_ptr<sora::MainWindowSession> session;
    qv::ColourRecord original;
    int wallColour = -1, part = -1, model = -1, shape = -1;
};

TEST_F(ColoursSession, RedSliderPreviewRestoreThenOkMarksTheDocument)
{
    selectPart();
    bool opened = false;
    answerNextDialog<Col_MainForm>([&](Col_MainForm &d) {
        opened = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("色設定"));
        EXPECT_EQ(d.mode(), Col_MainForm::Mode::OneColour);
        EXPECT_EQ(d.currentIndex(), wallColour);
        EXPECT_EQ(d.ColorNameText()->text(), QStringLiteral("壁色"));
        // The program state is 8 while the dialog is open and must be back at 2 once it has
        // closed.
        EXPECT_EQ(context->g_ProgramState, 8);
        EXPECT_EQ(session->drawingArea().colours().dialog(), &d);

        // Kept for comparison: moving the sliders must change the dialog's sample picture while
        // the engine's colour stays untouched until Preview.
        const QImage before = d.PreviewPicture().sample();
        d.valueSlider(0)->setValue(255);
        d.valueSlider(1)->setValue(0);
        d.valueSlider(2)->setValue(0);
        EXPECT_NE(d.PreviewPicture().sample(), before);
        EXPECT_EQ(engineColour(wallColour), original);

        // Preview writes the edit to the engine, with slider 255 becoming 1.0 and 0 becoming 0.0.
        d.buttons().previewButton()->click();
        EXPECT_FLOAT_EQ(engineColour(wallColour).colour.r, 1.0f);
        EXPECT_FLOAT_EQ(engineColour(wallColour).colour.g, 0.0f);

        d.buttons().restoreButton()->click();
        EXPECT_EQ(engineColour(wallColour), original);

        // Restore also put the sliders back, so this moves green alone. OK therefore stores green
        // 0.0 with red at its original 0.75, not at the previewed 1.0.
        d.valueSlider(1)->setValue(0);
        d.buttons().okButton()->click();
    });
    run();
    EXPECT_TRUE(opened);
    EXPECT_EQ(session->drawingArea().colours().dialog(), nullptr);
    EXPECT_FLOAT_EQ(engineColour(wallColour).colour.g, 0.0f);
    EXPECT_FLOAT_EQ(engineColour(wallColour).colour.r, 0.75f);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    // The part must still point at the same index: the colour is edited in place, not replaced by
    // a new one.
    int colour = -1;
    Qvi_GetPartsColor(part, colour);
    EXPECT_EQ(colour, wallColour);
    // Back to the state of a selected part.
    EXPECT_EQ(context->g_ProgramState, 2);
}

TEST_F(ColoursSession, CancelAfterPreviewLeavesColourAndDocument)
{
    context->state.g_SelectedParts = part;
    context->state.g_SelectedModel = model;
    context->state.g_SelectedShape = shape;
    const int shapeColour = Qvi_CreateColor();
    qv::ColourRecord blue;
    blue.colour = {0, 0, 1};
    QString name = QStringLiteral("青");
    Qvi_SetColor(shapeColour, blue, name);
    // The shape now has a colour of its own, which the dialog must open on in preference to the
    // part's.
    Qvi_SetShapeColor(model, shape, shapeColour);
    answerNextDialog<Col_MainForm>([&](Col_MainForm &d) {
        EXPECT_EQ(d.currentIndex(), shapeColour);
        d.valueSlider(0)->setValue(255);
        d.buttons().previewButton()->click();
        EXPECT_FLOAT_EQ(engineColour(shapeColour).colour.r, 1.0f);
        // Closing this way has to undo the preview as well: red was 1.0 in the engine a moment
        // ago, and the record must equal blue again afterwards.
        d.reject(); // the close box
    });
    run();
    EXPECT_EQ(engineColour(shapeColour), blue);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
    EXPECT_EQ(context->g_ProgramState, 4);
}

TEST_F(ColoursSession, DeleteRefusesTheColourOfACutPart)
{
    // The part is cut: only the paste buffer and the cut's undo still hold its colour.
    selectPart();
    session->window().commands().run(QStringLiteral("CutMenu"));
    // Makes sure that the cut really filled the paste buffer; otherwise the refusal below would
    // prove nothing about a cut part.
    ASSERT_EQ(Qvi_CheckPartsBuffer(), 1);
    ASSERT_EQ(context->state.g_ClipObjectKind, 2);
    Qvi_CreateColor(); // a second colour, so that Delete is offered
    messages.answers = {sora::MessagePresenter::Answer::Yes};
    answerNextDialog<Col_MainForm>([&](Col_MainForm &d) {
        EXPECT_EQ(d.mode(), Col_MainForm::Mode::AllColours);
        const sora::ColourList &list = session->drawingArea().colours().colourList();
        // Positions in the list differ from engine indexes, so the entry is searched for. The
        // signal is emitted by hand because QComboBox sends activated only for a user's choice,
        // not for setCurrentIndex.
        for (int entry = 0; entry < list.count(); ++entry)
            if (list.entry(entry).index == wallColour)
                emit d.ColorName()->activated(entry);
        ASSERT_EQ(d.currentIndex(), wallColour);
        d.DeleteCmd_Click();
        // A refused delete leaves the dialog open, so it is closed here to let the opening call
        // return.
        d.CancelCmd_Click();
    });
    session->drawingArea().colours().OpenUsingPaletteFromMenu(-1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("この色は使用中なので削除できません。"));
    qv::ColourRecord kept;
    QString name;
    // A return of 0 means that the colour still exists under its index.
    EXPECT_EQ(Qvi_GetColor(wallColour, kept, name), 0);
    EXPECT_EQ(context->state.g_DocumentModified, 1); // from the cut, not from the dialog
}

TEST_F(ColoursSession, WithoutSelectionNothingOpens)
{
    context->state.g_SelectedParts = -1;
    // No dialog answer is prepared, since the command must return without opening one.
    run();
    EXPECT_EQ(session->drawingArea().colours().dialog(), nullptr);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

} // namespace
