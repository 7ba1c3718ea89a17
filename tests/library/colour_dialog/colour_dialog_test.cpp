// The colour dialog on colours of the real engine: what it shows of a
// colour, how its sliders and number boxes change it, its sample, the
// four buttons of every edit dialog, 更新 and 削除.

#include "recording_program_requests.h"
#include "start_fixture.h"

#include "modal_dialog_answer.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "library/common_dialog.h"
#include "materials/colour_dialog.h"
#include "materials/colour_holders.h"
#include "materials/colour_list.h"
#include "materials/colour_new_form.h"
#include "materials/colour_sample_view.h"

#include "qvi.h"

#include "materials/colour_files.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using sora::Col_MainForm;
using Answer = sora::MessagePresenter::Answer;

qv::ColourRecord greyish()
{
    qv::ColourRecord c;
    c.colour = {0.5f, 0.25f, 0.125f};
    c.ambient = {0.2f, 0.1f, 0.05f};
    c.reflection = {0.4f, 0.2f, 0.1f};
    c.emission = {};
    c.opacity = 0.8f;
    c.reflectivity = 0.3f;
    c.highlight = 0.6f;
    c.type = 0;
    return c;
}

// Returns the engine's index, which is what the dialog is opened with and what engineColour takes.
int makeColour(const QString &name, qv::ColourRecord record)
{
    const int index = Qvi_CreateColor();
    QString n = name;
    Qvi_SetColor(index, record, n);
    return index;
}

// The level that a box shows for a triple is its largest component: ambient {0.2, 0.1, 0.05} gives
// 0.2, shown as 20.
float largestOf(const qv::Rgb &c) { return std::max({c.r, c.g, c.b}); }

// Reads the engine rather than the dialog, so a test can tell an edit still pending from one
// already applied. The result code is dropped here; tests about deleting call Qvi_GetColor
// themselves to look at it.
qv::ColourRecord engineColour(int index)
{
    qv::ColourRecord r;
    QString name;
    Qvi_GetColor(index, r, name);
    return r;
}

// Each test starts with one engine colour and no dialog. A test sets the mask, the folder or the
// answers, opens the dialog, then drives its widgets and click methods directly.
class ColourDialog : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        Qvi_Initialize();
        // Only the test's own colours.
        QString name;
        // The top colour is asked for afresh after each deletion, so the loop does not step on
        // from an index that was just deleted; -1 means none is left.
        for (int i = Qvi_GetTopColorIndex(name); i != -1; i = Qvi_GetTopColorIndex(name))
            Qvi_DelColor(i);
        // Created first, so it is entry 0 of the name list; tests that add a second colour reach
        // that one as entry 1.
        colour = makeColour(QStringLiteral("煉瓦"), greyish());
    }

    // An engine index opens the one-colour mode and -1 the mode for all colours. Each call
    // replaces the dialog of the call before, so a reference returned earlier must not be used
    // after it.
    Col_MainForm &open(int requested)
    {
        sora::ColourDialogServices s;
        // Captured through this and read when the dialog asks, so a test may change the mask, or
        // the chosen folder below, even after opening.
        s.holderMask = [this] { return mask; };
        s.sampleBackground = [] { return 0x808080; };
        s.chooseSaveFolder = [this](const QString &) { return chosenFolder; };
        s.messageTitle = QStringLiteral("製品");
        dialog = std::make_unique<Col_MainForm>(std::move(s), program, list, common, messages);
        if (requested != kNoOpening)
            dialog->openFromMenu(requested);
        return *dialog;
    }
    // Must stay apart from -1, which is a real request for all colours. With this value the dialog
    // is built but not opened, as the file modes need.
    static constexpr int kNoOpening = -1000;

    // Does by hand what a user's typing would. QLineEdit::setText clears the modified flag and
    // emits no editingFinished, so the flag is set after the text and the signal is sent last.
    static void type(QLineEdit *box, const QString &text)
    {
        box->setText(text);
        box->setModified(true);
        emit box->editingFinished();
    }

    // Outlives a single dialog: dialogs opened one after another in a test share it, and openFile
    // uses it to hand over a file's colour.
    sora::ColourList list;
    // Left empty, it stands for a folder choice that was cancelled.
    QString chosenFolder;
    sora::CommonDialog common;
    // Answers are put in before the click that asks, because the question is asked and answered
    // inside that call. With no answer given, a question counts as answered No.
    RecordingPresenter messages;
    std::unique_ptr<Col_MainForm> dialog;
    int colour = -1;
    int mask = sora::ColourHeldByScene;
    sora::test::RecordingProgramRequests program;
};

TEST_F(ColourDialog, ShowsTheColourAsWholeNumbersAndLevels)
{
    Col_MainForm &d = open(colour);
    EXPECT_EQ(d.mode(), Col_MainForm::Mode::OneColour);
    EXPECT_EQ(d.ColorNameText()->text(), QStringLiteral("煉瓦"));
    // Boxes 0 to 2 count to 255 and the others here to 100: 0.5 * 255 = 127.5 shows 128, 0.25 *
    // 255 = 63.75 shows 64, and the ambient level 0.2 shows 20. Box 10 has slider 9, hence the
    // mapping in the loop.
    const std::pair<int, const char *> shown[] = {{0, "128"}, {1, "64"}, {2, "32"}, {3, "20"}, {4, "40"},
                                                  {5, "60"},  {6, "0"},  {8, "30"}, {10, "80"}};
    for (auto [box, text] : shown) {
        SCOPED_TRACE(box);
        EXPECT_EQ(d.valueText(box)->text(), QString::fromLatin1(text));
        EXPECT_EQ(d.valueSlider(box == 10 ? 9 : box)->value(), QString::fromLatin1(text).toInt());
    }
    // Type 0: the reflectivity row is for mirrors only.
    EXPECT_FALSE(d.valueSlider(8)->isEnabled());
    // Showing is not editing.
    EXPECT_FALSE(d.colourEdited());
    EXPECT_FALSE(d.buttons().restoreButton()->isEnabled());
    // Exact equality matters: had the shown 128 been read back, red would be 128/255, about 0.502,
    // and no longer 0.5.
    EXPECT_EQ(d.currentColour(), greyish());
}

TEST_F(ColourDialog, MirrorTypeEnablesReflectivityAndIsKeptAsOne)
{
    qv::ColourRecord mirror = greyish();
    // Any type other than 0 or 1 would do as input here; the dialog is expected to bring 5 down to
    // 1 in its own record.
    mirror.type = 5;
    const int index = makeColour(QStringLiteral("鏡"), mirror);
    Col_MainForm &d = open(index);
    EXPECT_TRUE(d.valueSlider(8)->isEnabled());
    EXPECT_EQ(d.currentColour().type, 1);
}

TEST_F(ColourDialog, RedSliderChangesColourLevelsAndSample)
{
    Col_MainForm &d = open(colour);
    const QImage before = d.PreviewPicture().sample();
    ASSERT_FALSE(before.isNull());
    // setValue emits valueChanged as a drag does, so the whole chain from slider to box, record,
    // levels and sample runs before the next line.
    d.valueSlider(0)->setValue(255);
    const qv::ColourRecord &c = d.currentColour();
    EXPECT_FLOAT_EQ(c.colour.r, 1.0f);
    EXPECT_EQ(d.valueText(0)->text(), QStringLiteral("255"));
    // The level triples follow the colour's hue at their shown levels.
    EXPECT_FLOAT_EQ(c.ambient.r, 0.2f);
    // The colour is now {1, 0.25, 0.125}. Scaled so that its largest component is the ambient
    // level 0.2, green becomes 0.05, where it was 0.1 before.
    EXPECT_FLOAT_EQ(c.ambient.g, 0.25f * 0.2f);
    EXPECT_FLOAT_EQ(c.reflection.r, 0.4f);
    EXPECT_NE(d.PreviewPicture().sample(), before);
    EXPECT_TRUE(d.colourEdited());
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled());
    // The engine keeps its colour until Preview or OK.
    EXPECT_EQ(engineColour(colour), greyish());
}

// One typing and its results. The shown text and the stored value are kept apart because the box
// rounds and the record does not.
struct TypedCase {
    const char *name;
    int box;
    const char *typed;
    const char *shown;
    float stored; ///< the record's field after the typing
};

class TypedValue : public ColourDialog, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValue, IsClampedShownWholeAndStoredUnrounded)
{
    const TypedCase &t = GetParam();
    Col_MainForm &d = open(colour);
    type(d.valueText(t.box), QString::fromUtf8(t.typed));
    EXPECT_EQ(d.valueText(t.box)->text(), QString::fromLatin1(t.shown));
    EXPECT_EQ(d.valueSlider(t.box == 10 ? 9 : t.box)->value(), QString::fromLatin1(t.shown).toInt());
    const qv::ColourRecord &c = d.currentColour();
    // Picks the field that belongs to the box. Every box other than 0, 10 and 3 falls through to
    // highlight, so a case for a further box needs its own branch here.
    const float field = t.box == 0 ? c.colour.r : t.box == 10 ? c.opacity : t.box == 3 ? largestOf(c.ambient) : c.highlight;
    EXPECT_FLOAT_EQ(field, t.stored);
}

// Input is clamped first: 300 becomes 255 and is stored as 1.0, and text that is no number counts
// as 0. Rounding is for show only: 12.5 shows 13 but stores 0.125. The names become part of the
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Boxes, TypedValue,
                         ::testing::Values(TypedCase{"AboveColourRange", 0, "300", "255", 1.0f},
                                           TypedCase{"Negative", 0, "-5", "0", 0.0f},
                                           TypedCase{"Letters", 0, "赤", "0", 0.0f},
                                           TypedCase{"Decimals", 0, "127.6", "128", 127.6f / 255.0f},
                                           TypedCase{"AbovePercent", 10, "150", "100", 1.0f},
                                           TypedCase{"Level", 3, "50", "50", 0.5f},
                                           TypedCase{"Highlight", 5, "12.5", "13", 0.125f}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ColourDialog, LeavingAnUntouchedBoxKeepsTheExactValue)
{
    qv::ColourRecord odd = greyish();
    // 0.501 * 255 = 127.755 shows 128, which read back would give about 0.50196. The gap is far
    // wider than EXPECT_FLOAT_EQ allows, so a needless read of the box would fail the test.
    odd.colour.r = 0.501f;
    const int index = makeColour(QStringLiteral("半端"), odd);
    Col_MainForm &d = open(index);
    // The signal is sent without the modified flag, as when the focus merely passes through the
    // box.
    emit d.valueText(0)->editingFinished();
    EXPECT_FLOAT_EQ(d.currentColour().colour.r, 0.501f);
    EXPECT_FALSE(d.colourEdited());
}

TEST_F(ColourDialog, BlackColourMakesEveryLevelZero)
{
    Col_MainForm &d = open(colour);
    // With all three components at 0 there is no hue left to scale to a level. The triples must
    // come out as exact zeros; a NaN from dividing by the largest component would fail the
    // comparison.
    for (int slider : {0, 1, 2})
        d.valueSlider(slider)->setValue(0);
    const qv::ColourRecord &c = d.currentColour();
    EXPECT_EQ(c.ambient, qv::Rgb{});
    EXPECT_EQ(c.reflection, qv::Rgb{});
}

TEST_F(ColourDialog, PreviewRestoreAndCancelGoThroughTheEngine)
{
    Col_MainForm &d = open(colour);
    d.valueSlider(0)->setValue(255);
    // Preview writes the edited record to the engine and marks it as applied; restoring and
    // cancelling both rely on the opening colour still being known.
    d.PreviewCmd_Click();
    EXPECT_TRUE(d.previewApplied());
    EXPECT_FLOAT_EQ(engineColour(colour).colour.r, 1.0f);

    d.ResetCmd_Click();
    EXPECT_FALSE(d.previewApplied());
    EXPECT_EQ(engineColour(colour), greyish());
    EXPECT_EQ(d.valueText(0)->text(), QStringLiteral("128"));
    EXPECT_FALSE(d.buttons().restoreButton()->isEnabled());
    EXPECT_FALSE(d.confirmed());

    // A second edit and preview, so that Cancel has something in the engine to take back after the
    // restore above.
    d.valueSlider(1)->setValue(255);
    d.PreviewCmd_Click();
    EXPECT_FLOAT_EQ(engineColour(colour).colour.g, 1.0f);
    d.CancelCmd_Click();
    EXPECT_FALSE(d.confirmed());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(engineColour(colour), greyish());
}

TEST_F(ColourDialog, OkKeepsTheEditedColourWithNoPreviewPending)
{
    Col_MainForm &d = open(colour);
    d.valueSlider(0)->setValue(255);
    d.PreviewCmd_Click();
    // A box typed in but not left yet is read by OK.
    d.valueText(2)->setText(QStringLiteral("255"));
    // No editingFinished is sent, so the record still holds the old blue until OK reads the box.
    d.valueText(2)->setModified(true);
    d.OKCmd_Click();
    EXPECT_TRUE(d.confirmed());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.previewApplied());
    EXPECT_FLOAT_EQ(d.currentColour().colour.r, 1.0f);
    EXPECT_FLOAT_EQ(d.currentColour().colour.b, 1.0f);
}

TEST_F(ColourDialog, SystemColourDialogSetsTheColourRows)
{
    Col_MainForm &d = open(colour);
    quint32 offered = 0;
    // The runner stands in for the modal run of the system dialog: it notes the colour offered,
    // picks another and accepts.
    common.setRunner([&offered](QColorDialog &dialog) {
        const QColor c = dialog.currentColor();
        // Packed with red in the lowest byte, then green, then blue. The expected value is made of
        // the rounded numbers 128, 64 and 32 that the boxes show.
        offered = quint32(c.red() | (c.green() << 8) | (c.blue() << 16));
        dialog.setCurrentColor(QColor(10, 20, 30));
        return int(QDialog::Accepted);
    });
    d.RefCmd_Click();
    EXPECT_EQ(offered, quint32(128 | (64 << 8) | (32 << 16)));
    EXPECT_EQ(d.valueText(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(d.valueSlider(2)->value(), 30);
    EXPECT_FLOAT_EQ(d.currentColour().colour.g, 20 / 255.0f);
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled());
}

TEST_F(ColourDialog, AllColoursModeSwitchesAndAsksAboutEdits)
{
    const int second = makeColour(QStringLiteral("白"), qv::ColourRecord{});
    Col_MainForm &d = open(-1);
    ASSERT_EQ(d.mode(), Col_MainForm::Mode::AllColours);
    ASSERT_EQ(d.ColorName()->count(), 2);
    EXPECT_EQ(d.currentIndex(), colour);
    d.valueSlider(0)->setValue(255);

    messages.answers = {Answer::Yes};
    // Choosing an entry from code does not emit activated, so the signal a user's choice would
    // cause is sent by hand. Entry 1 is the second colour.
    emit d.ColorName()->activated(1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("表示中の色は編集されています。更新しますか？"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("色の設定"));
    // Yes applied the edit to the colour left.
    EXPECT_FLOAT_EQ(engineColour(colour).colour.r, 1.0f);
    EXPECT_GT(program.modified, 0);
    EXPECT_EQ(d.currentIndex(), second);
    // The record shown was loaded from the engine for the colour switched to; the red edit did not
    // travel with it.
    EXPECT_EQ(d.currentColour(), engineColour(second));
}

TEST_F(ColourDialog, UpdateAppliesTheColourAndCancelKeepsIt)
{
    makeColour(QStringLiteral("白"), qv::ColourRecord{});
    Col_MainForm &d = open(-1);
    EXPECT_FALSE(d.UpdateCmd()->isEnabled());
    d.valueSlider(2)->setValue(255);
    EXPECT_TRUE(d.UpdateCmd()->isEnabled());
    // Unlike Preview, Update makes the edit lasting: it marks the program modified, makes the
    // colour current, and its result becomes the new state to go back to. That is why Cancel below
    // undoes nothing.
    d.UpdateCmd_Click();
    EXPECT_FLOAT_EQ(engineColour(colour).colour.b, 1.0f);
    EXPECT_EQ(Qvi_GetCurrentColor(), colour);
    EXPECT_GT(program.modified, 0);
    EXPECT_FALSE(d.colourEdited());
    EXPECT_FALSE(d.UpdateCmd()->isEnabled());
    EXPECT_FALSE(d.buttons().restoreButton()->isEnabled());
    d.CancelCmd_Click();
    EXPECT_FLOAT_EQ(engineColour(colour).colour.b, 1.0f);
}

TEST_F(ColourDialog, DeleteAsksWithNoAsDefault)
{
    makeColour(QStringLiteral("白"), qv::ColourRecord{});
    Col_MainForm &d = open(-1);
    d.DeleteCmd_Click(); // answered No
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("この色を削除します。よろしいですか。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("色の削除"));
    EXPECT_EQ(messages.shown[0].buttons, sora::MessagePresenter::Buttons::YesNoDefaultNo);
    // Answering No leaves both the list and the modified count as they were.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(program.modified, 0);
}

TEST_F(ColourDialog, DeleteRefusesAColourAPartUses)
{
    makeColour(QStringLiteral("白"), qv::ColourRecord{});
    const int part = Qvi_CreateChildParts(0);
    // The part now holds the colour, and the default mask has the scene asked for holders.
    Qvi_SetPartsColor(part, colour);
    Col_MainForm &d = open(-1);
    messages.answers = {Answer::Yes};
    d.DeleteCmd_Click();
    // The question comes first and the refusal second, so the use of the colour is checked only
    // after Yes.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("この色は使用中なので削除できません。"));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("確認"));
    qv::ColourRecord kept;
    QString name;
    EXPECT_EQ(Qvi_GetColor(colour, kept, name), 0);
    EXPECT_EQ(list.count(), 2);
}

TEST_F(ColourDialog, DeleteRefusesAColourOnlyThePasteBufferHolds)
{
    makeColour(QStringLiteral("白"), qv::ColourRecord{});
    const int part = Qvi_CreateChildParts(0);
    Qvi_SetPartsColor(part, colour);
    // Cutting takes the part out of the scene, so the buffer is what still holds the colour.
    // Asking the scene alone would let the deletion through.
    ASSERT_EQ(Qvi_CutPartsToBuffer(part), 0);
    ASSERT_EQ(Qvi_CheckPartsBuffer(), 1);
    // A part cut last: the buffer is asked too.
    mask = sora::ColourHolderMask(0, true, false, 2);
    Col_MainForm &d = open(-1);
    messages.answers = {Answer::Yes};
    d.DeleteCmd_Click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("この色は使用中なので削除できません。"));
    qv::ColourRecord kept;
    QString name;
    EXPECT_EQ(Qvi_GetColor(colour, kept, name), 0);
    EXPECT_EQ(program.modified, 0);
}

TEST_F(ColourDialog, DeleteRemovesAnUnusedColourAndKeepsTheLastOne)
{
    const int second = makeColour(QStringLiteral("白"), qv::ColourRecord{});
    Col_MainForm &all = open(-1);
    // Nothing was edited, so this switch asks nothing and the single Yes below is left for the
    // deletion question.
    emit all.ColorName()->activated(1);
    messages.answers = {Answer::Yes};
    all.DeleteCmd_Click();
    EXPECT_GT(program.modified, 0);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(all.currentIndex(), colour);
    EXPECT_EQ(all.ColorName()->count(), 1);
    qv::ColourRecord gone;
    QString name;
    // A result other than 0 shows that the colour is gone from the engine too, and not just from
    // the list.
    EXPECT_NE(Qvi_GetColor(second, gone, name), 0);
    // One colour left: it cannot be deleted.
    EXPECT_FALSE(all.DeleteCmd()->isEnabled());
}

TEST_F(ColourDialog, NewColourTakesTheValuesShownAndTheColourLeftKeepsItsOwn)
{
    Col_MainForm &d = open(-1);
    d.valueSlider(0)->setValue(255);
    messages.answers = {Answer::No}; // do not apply the edit to the colour left
    // Must be set up before NewCmd_Click, which runs the form modally and returns only when it has
    // closed.
    answerNextDialog<sora::Col_NewForm>([this](sora::Col_NewForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("新規作成"));
        EXPECT_EQ(form.NewColorName()->text(), QStringLiteral("新規色"));
        form.NewColorName()->clear();
        form.accept(); // refused: the form stays
        // Two messages by now: the question about the edit, answered No, and the refusal of the
        // empty name.
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].text, QStringLiteral("新規色名を入力してください"));
        EXPECT_EQ(messages.shown[1].title, QStringLiteral("エラー"));
        EXPECT_TRUE(form.isVisible());
        form.NewColorName()->setText(QStringLiteral("朱"));
        form.accept();
    });
    d.NewCmd_Click();
    ASSERT_EQ(list.count(), 2);
    // The new colour is added at the end of the list, after the one the test began with.
    const int created = list.entry(1).index;
    EXPECT_EQ(d.currentIndex(), created);
    EXPECT_EQ(d.ColorName()->currentText(), QStringLiteral("朱"));
    QString name;
    qv::ColourRecord record;
    Qvi_GetColor(created, record, name);
    EXPECT_EQ(name, QStringLiteral("朱"));
    EXPECT_FLOAT_EQ(record.colour.r, 1.0f);
    // The new colour took red 1.0 from the sliders, while the colour left kept 0.5 because the
    // question was answered No.
    EXPECT_EQ(engineColour(colour), greyish());
    EXPECT_GT(program.modified, 0);
    EXPECT_TRUE(d.DeleteCmd()->isEnabled());
}

TEST_F(ColourDialog, RenamingInTheNameList)
{
    Col_MainForm &d = open(-1);
    QLineEdit *typed = d.ColorName()->lineEdit();
    typed->clear();
    // clear and setText do not emit textEdited, so both signals of a real edit are sent by hand.
    // The emptied name is refused and the old one put back.
    emit typed->textEdited(QString());
    emit typed->editingFinished();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("色の名称は省略できません。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("色名の変更"));
    EXPECT_EQ(typed->text(), QStringLiteral("煉瓦"));
    EXPECT_EQ(program.modified, 0);

    typed->setText(QStringLiteral("赤煉瓦"));
    emit typed->textEdited(typed->text());
    emit typed->editingFinished();
    QString name;
    qv::ColourRecord record;
    Qvi_GetColor(colour, record, name);
    EXPECT_EQ(name, QStringLiteral("赤煉瓦"));
    EXPECT_EQ(d.ColorName()->itemText(0), QStringLiteral("赤煉瓦"));
    // Still one entry: the name was changed in place, not added as a new item, which an editable
    // combo box can do by itself.
    EXPECT_EQ(d.ColorName()->count(), 1);
    EXPECT_GT(program.modified, 0);
}

TEST_F(ColourDialog, HolderMaskFollowsThePendingUndoAndTheClipboard)
{
    struct Row {
        int undo;
        bool parts, shape;
        int clip;
        int mask;
    };
    // Every row has bit 1. Undo values 1 and 4 add 2, 11 and 15 add 4, 12 and 13 add 8. The
    // clipboard adds 2 for parts with 2 or for a shape with 1, but not for parts with 1. The last
    // row combines both sources: 1 + 4 + 2 = 7.
    const Row rows[] = {{0, false, false, 0, 1}, {1, false, false, 0, 3}, {4, false, false, 0, 3},
                        {11, false, false, 0, 5}, {15, false, false, 0, 5}, {12, false, false, 0, 9},
                        {13, false, false, 0, 9}, {0, true, false, 2, 3}, {0, true, false, 1, 1},
                        {0, false, true, 1, 3},   {11, false, true, 1, 7}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.undo << " " << r.parts << r.shape << " " << r.clip);
        EXPECT_EQ(sora::ColourHolderMask(r.undo, r.parts, r.shape, r.clip), r.mask);
    }
}

/// The colour-file modes, over a folder of the test's own.
class ColourFileDialog : public ColourDialog {
protected:
    // Ends in a slash because file names are appended to it directly and the path box shows it in
    // that form.
    QString folder() const { return dir.path() + u'/'; }
    // Type 0 starts a new file and type 1 edits an existing one. For editing, the file is loaded
    // first: its colour goes in through the shared list and its name as an argument, so both must
    // be set before openFilePalette.
    Col_MainForm &openFile(int openType, const QString &fileName = QString())
    {
        Col_MainForm &d = open(kNoOpening);
        QString name;
        if (openType == 1) {
            const auto content = sora::LoadColourFile(folder() + fileName);
            EXPECT_TRUE(content);
            if (content) {
                list.Col_CurrentColor = content->record;
                name = content->name;
            }
        }
        d.openFilePalette(openType, folder(), fileName, name);
        return d;
    }
    // Made afresh for each test and removed with its contents at the end, so a test finds only the
    // files it saved itself.
    QTemporaryDir dir;
};

TEST_F(ColourFileDialog, ANewFileStartsAsTheFirstSceneColourAndOkSavesPictureAndColour)
{
    Col_MainForm &d = openFile(0);
    EXPECT_EQ(d.mode(), Col_MainForm::Mode::NewColourFile);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("色編集 - パレットに色を追加する"));
    EXPECT_EQ(d.ColorNameText()->text(), QStringLiteral("新規色"));
    EXPECT_EQ(d.SaveFileName()->text(), QStringLiteral("新規色.qrc"));
    EXPECT_EQ(d.SaveFilePath()->text(), folder());
    EXPECT_TRUE(d.buttons().previewButton()->isHidden());
    EXPECT_TRUE(d.UpdateCmd()->isHidden());
    EXPECT_EQ(d.currentColour(), greyish());

    d.valueSlider(0)->setValue(255);
    // The colour's name and the file's name are separate: the file stays 新規色.qrc while the name
    // read back from it is 朱色.
    d.ColorNameText()->setText(QStringLiteral("朱色"));
    d.OKCmd_Click();
    EXPECT_TRUE(d.confirmed());
    const QString path = folder() + QStringLiteral("新規色.qrc");
    EXPECT_EQ(d.savedFilePath(), path);
    // The picture comes first: any reader of pictures shows the file.
    EXPECT_EQ(QImage(path, "BMP").size(), QSize(64, 64));
    const auto saved = sora::LoadColourFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, QStringLiteral("朱色"));
    EXPECT_FLOAT_EQ(saved->record.colour.r, 1.0f);
    // Nothing reached the scene.
    EXPECT_EQ(engineColour(colour), greyish());
    EXPECT_EQ(program.modified, 0);
}

TEST_F(ColourFileDialog, ASecondNewFileAsksBeforeReplacingAndNoKeepsTheDialogOpen)
{
    openFile(0).OKCmd_Click();
    const QString path = folder() + QStringLiteral("新規色.qrc");
    ASSERT_TRUE(QFile::exists(path));
    // Reading inside a lambda closes the file before the second dialog tries to save over it.
    const QByteArray first = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    Col_MainForm &d = openFile(0);
    // Makes the second colour differ from the saved one, so equal bytes after No prove that the
    // file was not written again.
    d.valueSlider(1)->setValue(0);
    d.OKCmd_Click(); // answered No
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("新規色.qrc は既にあります。置き換えますか？"));
    EXPECT_EQ(messages.shown[0].buttons, sora::MessagePresenter::Buttons::YesNoDefaultNo);
    EXPECT_FALSE(d.confirmed());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    // Closed before the replacement, since an open handle can block that on some platforms.
    f.close();

    messages.answers = {Answer::Yes};
    d.OKCmd_Click();
    EXPECT_TRUE(d.confirmed());
    const auto replaced = sora::LoadColourFile(path);
    ASSERT_TRUE(replaced);
    EXPECT_FLOAT_EQ(replaced->record.colour.g, 0.0f);
}

TEST_F(ColourFileDialog, EditingUnderANewNameSavesANewFileAndLeavesTheOld)
{
    openFile(0).OKCmd_Click();
    Col_MainForm &d = openFile(1, QStringLiteral("新規色.qrc"));
    EXPECT_EQ(d.mode(), Col_MainForm::Mode::EditColourFile);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("色編集 - 色ファイルを編集"));
    EXPECT_EQ(d.ColorNameText()->text(), QStringLiteral("新規色"));
    EXPECT_EQ(d.currentColour(), greyish()) << "the file's colour, not the scene's";

    // The name typed takes the colour-file extension when the box is left.
    d.SaveFileName()->setText(QStringLiteral("白壁.bmp"));
    emit d.SaveFileName()->editingFinished();
    EXPECT_EQ(d.SaveFileName()->text(), QStringLiteral("白壁.qrc"));
    // 元に戻す puts the file rows back as the dialog opened.
    d.ResetCmd_Click();
    EXPECT_EQ(d.SaveFileName()->text(), QStringLiteral("新規色.qrc"));
    EXPECT_EQ(d.SaveFilePath()->text(), folder());

    // No editingFinished this time: OK itself has to complete the name to 白壁.qrc, which the file
    // loaded below confirms.
    d.SaveFileName()->setText(QStringLiteral("白壁"));
    d.valueSlider(2)->setValue(255);
    d.OKCmd_Click();
    EXPECT_TRUE(d.confirmed());
    EXPECT_TRUE(messages.shown.empty()) << "a new name replaces nothing";
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("新規色.qrc")));
    const auto renamed = sora::LoadColourFile(folder() + QStringLiteral("白壁.qrc"));
    ASSERT_TRUE(renamed);
    EXPECT_FLOAT_EQ(renamed->record.colour.b, 1.0f);
}

// The name is the one the dialog opened with, so replacing it is expected and needs no question,
// unlike a new file that meets an existing name.
TEST_F(ColourFileDialog, RewritingTheEditedFileAsksNothing)
{
    openFile(0).OKCmd_Click();
    Col_MainForm &d = openFile(1, QStringLiteral("新規色.qrc"));
    d.valueSlider(0)->setValue(0);
    d.OKCmd_Click();
    EXPECT_TRUE(d.confirmed());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ColourFileDialog, AFolderThatCannotBeWrittenOrNoNameKeepsTheDialogOpen)
{
    Col_MainForm &d = openFile(0);
    // A "folder" that is a file cannot take the colour file.
    const QString blocker = folder() + QStringLiteral("blocker");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    d.SaveFilePath()->setText(blocker + u'/');
    d.OKCmd_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ファイルを保存できません。保存パスを変更してください。"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("製品"));
    EXPECT_FALSE(d.confirmed());

    d.SaveFilePath()->setText(folder());
    // The folder is valid again, so the missing name is the sole reason for the second refusal.
    d.SaveFileName()->clear();
    d.OKCmd_Click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("色ファイル名を入力してください。"));
    EXPECT_FALSE(d.confirmed());
    // Neither refused attempt may leave a partly written colour file behind.
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*.qrc")}).isEmpty());
}

TEST_F(ColourFileDialog, TheFolderChosenGetsItsSlash)
{
    Col_MainForm &d = openFile(0);
    // The folder need not exist: choosing it only fills the path box, and nothing is saved in this
    // test.
    chosenFolder = dir.path() + QStringLiteral("/sub");
    d.PathRefCmd_Click();
    EXPECT_EQ(d.SaveFilePath()->text(), dir.path() + QStringLiteral("/sub/"));
    chosenFolder.clear(); // cancelled: nothing changes
    d.PathRefCmd_Click();
    EXPECT_EQ(d.SaveFilePath()->text(), dir.path() + QStringLiteral("/sub/"));
}

} // namespace
