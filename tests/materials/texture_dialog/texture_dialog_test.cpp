// The texture settings dialog on textures of the real engine: what it reads
// into its controls, the record Preview and OK write, Cancel and Restore,
// the textures it leaves behind, a bank's maker fields and the preview.

#include "recording_program_requests.h"
#include "start_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "engine.h"
#include "materials/texture_dialog.h"
#include "platform/texture_bank.h"
#include "scene/scene.h"

#include "qvi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace sora {

// The test library finds this function through the namespace of its argument, so it has to stand
// in sora beside the type; failed comparisons then print readable fields.
void PrintTo(const TextureInfoValues &v, std::ostream *out)
{
    *out << "{mode " << v.mode << ", direction " << v.direction << ", " << v.width << " x " << v.height
         << ", flags " << v.flags << ", reverse " << v.reverse << ", rotation " << v.rotation << "}";
}

} // namespace sora

namespace {

using sora::Tex_MainForm;
using sora::TextureInfoValues;

TextureInfoValues record(int texture)
{
    // The engine fills the fields one by one through references; gathered in one value, they can
    // be compared with a single EXPECT_EQ.
    TextureInfoValues v;
    Qvi_GetTextureInfo(texture, v.mode, v.direction, v.width, v.height, v.flags, v.reverse, v.rotation);
    return v;
}

/// The textures alive in the scene.
int textureCount() { return qv::engine().scene().textures().count(); }

// Each test gets one part holding one group with one shape, and a picture file. The helpers make
// textures, read back what the targets carry and open the dialog with callbacks that record into
// the members below.
class TextureDialog : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        Qvi_Initialize();
        Qvi_SetUnit(0);
        // The order matters: the group needs the part it is added to, and the shape is created
        // inside the group.
        part = Qvi_CreateChildParts(0);
        group = Qvi_CreateModel();
        Qvi_AddModel(part, group);
        shape = Qvi_CreateShape(group, 2);
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // invalid shape.
        ASSERT_GE(shape, 0);
        brick = writePicture(QStringLiteral("brick.bmp"), 64, 32);
    }

    QString writePicture(const QString &name, int width, int height)
    {
        // The file goes into the fixture's folder, and the path returned is the same text that the
        // tests later expect in the file name box.
        const QString path = folder() + QLatin1Char('/') + name;
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        picture.save(path, "BMP");
        return path;
    }

    int makeTexture(const TextureInfoValues &v, const QString &file = {})
    {
        // Without a file the texture uses the brick picture. The checks are EXPECT and not ASSERT
        // because ASSERT can only be used in functions that return void.
        const int texture = Qvi_CreateTexture(file.isEmpty() ? brick : file);
        EXPECT_GE(texture, 0);
        EXPECT_EQ(Qvi_SetTextureInfo(texture, v.mode, v.direction, v.width, v.height, v.flags, v.reverse,
                                     v.rotation),
                  0);
        return texture;
    }

    int shapeTexture() const
    {
        // Starting at -1 makes a call that writes nothing read as no texture.
        int texture = -1;
        Qvi_GetShapeTexture(group, shape, texture);
        return texture;
    }

    int faceTexture(int face) const
    {
        // A face has a texture slot of its own, separate from the shape's; -1 means that the face
        // has none.
        int texture = -1;
        Qvi_GetPrimitiveTexture(group, shape, face, texture);
        return texture;
    }

    // The part's texture is read straight from the scene, so part must be a valid index.
    int partTexture() const { return qv::engine().scene().part(part)->texture; }

    /// The dialog opened on `target`, its services recording what it asks.
    Tex_MainForm &open(const sora::TextureTarget &target)
    {
        sora::TextureDialogServices s;
        // The callbacks capture the fixture and not its values, so a test can set productId or
        // chosen after the dialog is open and the next click still sees it.
        s.setPendingUndoKind = [this](int kind) { undoKind = kind; };
        s.productId = [this] { return productId; };
        s.chooseImage = [this](const QString &) { return chosen; };
        // The dialog belongs to the fixture. Opening another one destroys the first, and
        // references to it from an earlier call then dangle.
        dialog = std::make_unique<Tex_MainForm>(s, program, messages);
        dialog->open(target);
        return *dialog;
    }
    Tex_MainForm &openOnShape() { return open({group, shape, part}); }
    // With -1 for both group and shape the target is the part itself.
    Tex_MainForm &openOnPart() { return open({-1, -1, part}); }

    int part = -1, group = -1, shape = -1;
    QString brick;
    std::unique_ptr<Tex_MainForm> dialog;
    sora::test::RecordingProgramRequests program;
    int undoKind = 0;
    QString productId;
    // While this is empty, the image chooser answers that no picture was chosen.
    std::optional<sora::ChosenTexturePicture> chosen;
};

// ---------------------------------------------------------------- loading

struct LoadCase {
    // In the records, modes 0 to 3 hold repeat counts and 4 to 7 the same four methods with sizes,
    // so mode 7 is size option 1 with method 3. The flags add up from 1 for modulation, 2 for
    // transparency and 4 for seal: 6 ticks the last two.
    const char *name;
    TextureInfoValues loaded;
    int sizeOption;
    int method, direction;
    const char *first, *second; ///< the two boxes of the size option shown
    bool modulation, transparency, seal;
    int rotate, reverse;
};

std::ostream &operator<<(std::ostream &out, const LoadCase &c) { return out << c.name; }

class LoadedControls : public TextureDialog, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadedControls, ShowTheShapesTextureRecord)
{
    const LoadCase &c = GetParam();
    // The texture must be on the shape before the dialog opens, because opening is what loads the
    // controls.
    Qvi_SetShapeTexture(group, shape, makeTexture(c.loaded));
    Tex_MainForm &d = openOnShape();
    EXPECT_EQ(d.FileNameText()->text(), brick);
    EXPECT_TRUE(d.SizeModeOption(c.sizeOption)->isChecked());
    EXPECT_TRUE(d.SizeModeOption(c.sizeOption)->isEnabled());
    EXPECT_EQ(d.MethodCombo()->currentIndex(), c.method);
    EXPECT_EQ(d.DirectionCombo()->currentIndex(), c.direction);
    // Counts and sizes have separate pairs of boxes, and only the pair of the expected size option
    // is compared.
    QLineEdit *first = c.sizeOption == 0 ? d.HDivText() : d.WidthText();
    QLineEdit *second = c.sizeOption == 0 ? d.VDivText() : d.HeightText();
    EXPECT_EQ(first->text(), QString::fromUtf8(c.first));
    EXPECT_EQ(second->text(), QString::fromUtf8(c.second));
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(d.ModulationCheck()->isChecked(), c.modulation);
    EXPECT_EQ(d.TransparencyCheck()->isChecked(), c.transparency);
    EXPECT_EQ(d.SealCheck()->isChecked(), c.seal);
    EXPECT_EQ(d.RotateCombo()->currentIndex(), c.rotate);
    EXPECT_EQ(d.ReverseCombo()->currentIndex(), c.reverse);
    EXPECT_TRUE(d.buttons().okButton()->isEnabled());
    EXPECT_TRUE(d.RemoveCmd()->isEnabled());
}

// A rotation is shown as the nearest quarter turn, wrapped to 0 to 3: 89.9 gives 1, 44 gives 0,
// 350 rounds to a fourth quarter and so to 0, and -90 gives 3. Counts appear without padding, as
// in 2.5, and sizes with one decimal, as in 450.0.
INSTANTIATE_TEST_SUITE_P(
    EachModeFlagAndRotation, LoadedControls,
    testing::Values(
        LoadCase{"PlanarCounts", {0, 1, 3, 2, 1, 0, 0}, 0, 0, 1, "3", "2", true, false, false, 0, 0},
        LoadCase{"CylinderCountsMirrored", {1, 2, 2.5f, 1, 0, 3, 0}, 0, 1, 2, "2.5", "1", false, false, false, 0, 3},
        LoadCase{"BoxSizes", {7, 0, 450, 300, 2, 1, 180}, 1, 3, 0, "450.0", "300.0", false, true, false, 2, 1},
        LoadCase{"CylinderSizesKept", {5, 1, 800, 600, 3, 0, 90}, 1, 1, 1, "800.0", "600.0", true, true, false, 1, 0},
        LoadCase{"SphereSizesKept", {6, 0, 1200, 900, 6, 2, 270}, 1, 2, 0, "1200.0", "900.0", false, true, true, 3,
                 2},
        LoadCase{"AlmostAQuarterTurn", {0, 0, 1, 1, 0, 0, 89.9f}, 0, 0, 0, "1", "1", false, false, false, 1, 0},
        LoadCase{"BelowHalfAQuarter", {0, 0, 1, 1, 0, 0, 44}, 0, 0, 0, "1", "1", false, false, false, 0, 0},
        LoadCase{"NearlyAWholeTurn", {0, 0, 1, 1, 0, 0, 350}, 0, 0, 0, "1", "1", false, false, false, 0, 0},
        LoadCase{"TurnedBack", {0, 0, 1, 1, 0, 0, -90}, 0, 0, 0, "1", "1", false, false, false, 3, 0}),
    [](const testing::TestParamInfo<LoadCase> &info) { return info.param.name; });

TEST_F(TextureDialog, AFaceWithoutFlagsClearsTheBoxesTheShapesTextureTicked)
{
    // Flags 7 tick all three boxes for the shape, while the face's texture has none, so any tick
    // left after the change of target comes from the shape.
    Qvi_SetShapeTexture(group, shape, makeTexture({0, 0, 1, 1, 7, 0, 0}));
    Qvi_SetPrimitiveTexture(group, shape, 0, makeTexture({0, 0, 2, 2, 0, 0, 0}));
    Tex_MainForm &d = openOnShape();
    // Without this tick at the start, the cleared boxes below would prove nothing.
    ASSERT_TRUE(d.TransparencyCheck()->isChecked());
    // Ticking this box moves the dialog from the shape to its faces, beginning with face 0, and
    // loads that face's record.
    d.PrimitiveCheck()->click();
    EXPECT_EQ(d.PrimitiveCombo()->currentIndex(), 0);
    EXPECT_FALSE(d.ModulationCheck()->isChecked());
    EXPECT_FALSE(d.TransparencyCheck()->isChecked());
    EXPECT_FALSE(d.SealCheck()->isChecked());
    d.buttons().okButton()->click();
    EXPECT_EQ(record(faceTexture(0)).flags, 0) << "the face keeps no flag of the shape's texture";
}

// ---------------------------------------------------------------- applying

struct ApplyCase {
    const char *name;
    TextureInfoValues loaded;
    // An empty function means that nothing is edited; the controls must then already give the
    // written record before OK.
    std::function<void(Tex_MainForm &)> edit;
    TextureInfoValues written;
};

std::ostream &operator<<(std::ostream &out, const ApplyCase &c) { return out << c.name; }

class AppliedRecord : public TextureDialog, public testing::WithParamInterface<ApplyCase> {};

TEST_P(AppliedRecord, IsTheOneTheControlsShow)
{
    const ApplyCase &c = GetParam();
    Qvi_SetShapeTexture(group, shape, makeTexture(c.loaded));
    Tex_MainForm &d = openOnShape();
    if (c.edit)
        c.edit(d);
    else
        EXPECT_EQ(d.controlValues(), c.written);
    // OK is clicked with no preview before it, so it has to apply the controls by itself.
    d.buttons().okButton()->click();
    // The shape is asked for its texture again, because applying may have given it another one
    // than the test created.
    EXPECT_EQ(record(shapeTexture()), c.written);
    EXPECT_EQ(d.clickOKCmd(), 1);
    // The undo kind is 9 for a shape; a part gives 8.
    EXPECT_EQ(undoKind, 9);
    EXPECT_EQ(program.modified, 1);
}

void choose(QComboBox *combo, int entry)
{
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand after the index has changed.
    combo->setCurrentIndex(entry);
    emit combo->activated(entry);
}

void type(QLineEdit *box, const QString &text)
{
    // The text arrives as key presses, like a user's typing. No Return is pressed and no focus
    // moves, so the box has not finished its editing when this returns.
    box->clear();
    QTest::keyClicks(box, text);
}

// Some cases change values without an error: a loaded rotation of 100 is written as 90, and
// choosing the cylinder for a texture with sizes turns mode 4 with 800 x 600 into mode 1 with
// counts 1 x 1. A typed count of 31 is written as 30. The size 1234.56 must survive untouched
// although its box has room for one decimal only.
INSTANTIATE_TEST_SUITE_P(
    EachChange, AppliedRecord,
    testing::Values(
        ApplyCase{"UntouchedCounts", {2, 1, 4, 3, 1, 2, 180}, {}, {2, 1, 4, 3, 1, 2, 180}},
        ApplyCase{"CylinderSizesStay", {5, 1, 800, 600, 1, 0, 0}, {}, {5, 1, 800, 600, 1, 0, 0}},
        ApplyCase{"SphereSizesStay", {6, 2, 1234.56f, 600, 0, 0, 90}, {}, {6, 2, 1234.56f, 600, 0, 0, 90}},
        ApplyCase{"ChosenCylinderTakesCounts",
                  {4, 0, 800, 600, 1, 0, 0},
                  [](Tex_MainForm &d) { choose(d.MethodCombo(), 1); },
                  {1, 0, 1, 1, 1, 0, 0}},
        ApplyCase{"RotationToTheNearestQuarter", {0, 0, 2, 3, 1, 0, 100}, {}, {0, 0, 2, 3, 1, 0, 90}},
        ApplyCase{"TypedCountsAndTurn",
                  {0, 0, 1, 1, 1, 0, 0},
                  [](Tex_MainForm &d) {
                      type(d.HDivText(), QStringLiteral("4"));
                      type(d.VDivText(), QStringLiteral("5"));
                      // Entry 3 of the rotation list stands for three quarter turns, hence the 270
                      // in the written record.
                      choose(d.RotateCombo(), 3);
                      choose(d.ReverseCombo(), 2);
                  },
                  {0, 0, 4, 5, 1, 2, 270}},
        ApplyCase{"TypedSizes",
                  {3, 0, 100, 100, 0, 0, 0},
                  [](Tex_MainForm &d) {
                      // The size option comes before the typing, since the width and height boxes
                      // belong to it. It also turns mode 3 into mode 7.
                      d.SizeModeOption(1)->click();
                      type(d.WidthText(), QStringLiteral("250"));
                      type(d.HeightText(), QStringLiteral("125.5"));
                      d.TransparencyCheck()->click();
                  },
                  {7, 0, 250, 125.5f, 2, 0, 0}},
        ApplyCase{"CountOutOfRangeTakesTheBound",
                  {0, 0, 1, 1, 0, 0, 0},
                  [](Tex_MainForm &d) { type(d.HDivText(), QStringLiteral("31")); },
                  {0, 0, 30, 1, 0, 0, 0}}),
    [](const testing::TestParamInfo<ApplyCase> &info) { return info.param.name; });

TEST_F(TextureDialog, ACountOutOfRangeShowsTheRangeMessage)
{
    Qvi_SetShapeTexture(group, shape, makeTexture({0, 0, 1, 1, 0, 0, 0}));
    Tex_MainForm &d = openOnShape();
    type(d.HDivText(), QStringLiteral("0"));
    // Typing alone has not finished the edit, so it is the preview that meets the 0, reports it
    // and puts the lower bound 1 into the box.
    d.PreviewCmd_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(d.HDivText()->text(), QStringLiteral("1"));
}

struct CountEnterCase {
    const char *name;
    // A pointer to the accessor lets one test body serve both count boxes.
    QLineEdit *(Tex_MainForm::*box)() const;
    const char *typed;
    const char *clamped;
};

class CountEnter : public TextureDialog, public testing::WithParamInterface<CountEnterCase> {};

TEST_P(CountEnter, BadValueWithEnterShowsTheRangeMessageOnce)
{
    const CountEnterCase &c = GetParam();
    Qvi_SetShapeTexture(group, shape, makeTexture({0, 0, 1, 1, 0, 0, 0}));
    Tex_MainForm &d = openOnShape();
    QLineEdit *box = (d.*c.box)();
    // The message box takes the focus from the box, which finishes its editing again.
    messages.onShow = [box] { emit box->editingFinished(); };
    type(box, QString::fromUtf8(c.typed));
    // Return finishes the editing once and the message handler above does so again while the
    // message is showing. Exactly one message shows that the second signal does not report the
    // same value again.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.clamped));
    // The handler holds a pointer to a box of this dialog, so it is removed before the dialog goes
    // away.
    messages.onShow = {};
}

// The bounds are 1 and 30: 45 falls to 30 and 0 rises to 1. Text that is not a number also ends at
// 1.
INSTANTIATE_TEST_SUITE_P(Counts, CountEnter,
                         testing::Values(CountEnterCase{"AcrossAbove", &Tex_MainForm::HDivText, "45", "30"},
                                         CountEnterCase{"DownZero", &Tex_MainForm::VDivText, "0", "1"},
                                         CountEnterCase{"DownLetters", &Tex_MainForm::VDivText, "x", "1"}),
                         [](const testing::TestParamInfo<CountEnterCase> &info) { return info.param.name; });

/// A change to one control of a part's dialog, which opens with OK and Preview disabled.
struct EnablingCase {
    const char *name;
    // Each case makes a single kind of change, so a control that fails to enable the buttons is
    // named by its own failing case.
    std::function<void(Tex_MainForm &)> change;
};

std::ostream &operator<<(std::ostream &out, const EnablingCase &c) { return out << c.name; }

class EnablingChange : public TextureDialog, public testing::WithParamInterface<EnablingCase> {};

TEST_P(EnablingChange, MakesOkAndPreviewUsable)
{
    // The part has no texture here, which is what makes the dialog open with nothing to apply.
    Tex_MainForm &d = openOnPart();
    ASSERT_FALSE(d.buttons().okButton()->isEnabled());
    ASSERT_FALSE(d.buttons().previewButton()->isEnabled());
    GetParam().change(d);
    EXPECT_TRUE(d.buttons().okButton()->isEnabled());
    EXPECT_TRUE(d.buttons().previewButton()->isEnabled());
    // Restore has to become usable too, since there is now a change to take back.
    EXPECT_TRUE(d.buttons().restoreButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    EachControl, EnablingChange,
    testing::Values(EnablingCase{"HDiv", [](Tex_MainForm &d) { type(d.HDivText(), QStringLiteral("2")); }},
                    EnablingCase{"VDiv", [](Tex_MainForm &d) { type(d.VDivText(), QStringLiteral("2")); }},
                    EnablingCase{"Width",
                                 [](Tex_MainForm &d) {
                                     d.SizeModeOption(1)->click();
                                     // Both buttons are disabled again after the option's click,
                                     // so the enabling seen by the test comes from the typing
                                     // alone.
                                     d.buttons().okButton()->setEnabled(false);
                                     d.buttons().previewButton()->setEnabled(false);
                                     type(d.WidthText(), QStringLiteral("20"));
                                 }},
                    EnablingCase{"Height",
                                 [](Tex_MainForm &d) {
                                     d.SizeModeOption(1)->click();
                                     // As for the width, this leaves the typing as the only
                                     // possible cause.
                                     d.buttons().okButton()->setEnabled(false);
                                     d.buttons().previewButton()->setEnabled(false);
                                     type(d.HeightText(), QStringLiteral("20"));
                                 }},
                    EnablingCase{"Rotate", [](Tex_MainForm &d) { choose(d.RotateCombo(), 2); }},
                    EnablingCase{"Reverse", [](Tex_MainForm &d) { choose(d.ReverseCombo(), 1); }},
                    EnablingCase{"Direction", [](Tex_MainForm &d) { choose(d.DirectionCombo(), 1); }},
                    EnablingCase{"Shading", [](Tex_MainForm &d) { d.ModulationCheck()->click(); }}),
    [](const testing::TestParamInfo<EnablingCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- Preview, Restore, Cancel

struct TargetCase {
    const char *name;
    int kind; ///< 0 the shape, 1 face 2 of the shape, 2 the part
};

std::ostream &operator<<(std::ostream &out, const TargetCase &c) { return out << c.name; }

class PreviewThenCancel : public TextureDialog, public testing::WithParamInterface<TargetCase> {};

TEST_P(PreviewThenCancel, RestoresTheTargetAndLeavesNoTexture)
{
    // All three targets run through the same steps: two previews with different settings, Restore,
    // then Cancel. The textures are counted along the way to catch one left behind.
    const int kind = GetParam().kind;
    const TextureInfoValues before{1, 2, 3, 4, 1, 1, 0};
    const int original = makeTexture(before);
    if (kind == 2)
        Qvi_SetPartsTexture(part, original);
    else
        Qvi_SetShapeTexture(group, shape, original);
    // The count is taken after the original is made, so it includes the original and anything
    // above it is a preview.
    const int count = textureCount();
    Tex_MainForm &d = kind == 2 ? openOnPart() : openOnShape();
    // For the face case the shape carries the original and face 2 has no texture, so the preview
    // has to create the face's first one.
    if (kind == 1) {
        d.PrimitiveCheck()->click();
        choose(d.PrimitiveCombo(), 2);
    }
    // Face 2 has no texture to take a picture from, so a file is named before the preview. For the
    // part this is the picture it already uses.
    if (kind != 0)
        d.FileNameText()->setText(brick);
    choose(d.MethodCombo(), 3);
    choose(d.RotateCombo(), 1);
    d.buttons().previewButton()->click();
    // The second preview differs from the first in its mirroring, so the value 3 read below proves
    // that the newer texture is the one in place.
    choose(d.ReverseCombo(), 3);
    d.buttons().previewButton()->click();
    const int shown = kind == 0 ? shapeTexture() : kind == 1 ? faceTexture(2) : partTexture();
    // A preview uses a texture of its own and must not write into the original, or Cancel would
    // have nothing intact to return to.
    ASSERT_NE(shown, original);
    EXPECT_EQ(record(shown).reverse, 3);
    EXPECT_EQ(textureCount(), count + 1) << "the first preview's texture is gone";

    d.buttons().restoreButton()->click();
    // The previewed texture stays on the target after Restore; it is Cancel that takes it away.
    EXPECT_EQ(textureCount(), count + 1) << "Restore changes only the controls";
    d.buttons().cancelButton()->click();
    EXPECT_EQ(d.clickOKCmd(), 0);
    EXPECT_EQ(textureCount(), count);
    if (kind == 2) {
        EXPECT_EQ(partTexture(), original);
    } else {
        EXPECT_EQ(shapeTexture(), original);
        // This holds for the shape and the face case alike: the face had no texture before and
        // must have none again, not a copy of the shape's.
        EXPECT_EQ(faceTexture(2), -1);
    }
    EXPECT_EQ(record(original), before);
    // Previews that are cancelled do not count as a change to the document.
    EXPECT_EQ(program.modified, 0);
}

INSTANTIATE_TEST_SUITE_P(EachTarget, PreviewThenCancel,
                         testing::Values(TargetCase{"Shape", 0}, TargetCase{"Face", 1}, TargetCase{"Part", 2}),
                         [](const testing::TestParamInfo<TargetCase> &info) { return info.param.name; });

TEST_F(TextureDialog, RestorePutsTheLoadedControlsBackExactly)
{
    // The width has more decimals than its box shows, so a Restore that read the value back from
    // the text would return 1234.6 instead of 1234.56.
    const TextureInfoValues loaded{5, 1, 1234.56f, 600, 3, 2, 270};
    Qvi_SetShapeTexture(group, shape, makeTexture(loaded));
    Tex_MainForm &d = openOnShape();
    choose(d.MethodCombo(), 0);
    type(d.WidthText(), QStringLiteral("10"));
    d.ModulationCheck()->click();
    choose(d.RotateCombo(), 0);
    // The preview in between checks that Restore goes back to the record loaded on opening and not
    // to the one last previewed.
    d.buttons().previewButton()->click();
    d.buttons().restoreButton()->click();
    EXPECT_EQ(d.controlValues(), loaded);
    EXPECT_EQ(d.WidthText()->text(), QStringLiteral("1234.6"));
    // OK must write the exact width as well, although the box shows the rounded text.
    d.buttons().okButton()->click();
    EXPECT_EQ(record(shapeTexture()), loaded);
}

TEST_F(TextureDialog, OkOnAPartKeepsItsTextureForUndoAndLeavesNoPreview)
{
    // The part starts without a texture, so after two previews and OK the scene may hold just one
    // more than this.
    const int count = textureCount();
    Tex_MainForm &d = openOnPart();
    EXPECT_TRUE(d.FileNameText()->text().isEmpty());
    // Faces belong to a shape, so the choice of a face is not offered for a part.
    EXPECT_FALSE(d.PrimitiveCheck()->isEnabled());
    type(d.FileNameText(), brick);
    d.buttons().previewButton()->click();
    d.buttons().previewButton()->click();
    d.buttons().okButton()->click();
    EXPECT_EQ(textureCount(), count + 1);
    EXPECT_EQ(undoKind, 8);
    QString file;
    Qvi_GetTextureFilename(partTexture(), file);
    EXPECT_EQ(file, brick);
    // Undo gives the part the copy taken when the dialog opened.
    EXPECT_EQ(Qvi_RestoreParts(1), 0);
    EXPECT_EQ(partTexture(), -1);
}

TEST_F(TextureDialog, RemoveTakesTheShapesTextureAwayAndCancelBringsItBack)
{
    const int original = makeTexture({0, 0, 2, 2, 1, 0, 0});
    Qvi_SetShapeTexture(group, shape, original);
    Tex_MainForm &d = openOnShape();
    // Removal acts on the shape at once, without waiting for OK.
    d.RemoveCmd()->click();
    EXPECT_EQ(shapeTexture(), -1);
    EXPECT_TRUE(d.FileNameText()->text().isEmpty());
    EXPECT_FALSE(d.RemoveCmd()->isEnabled());
    d.buttons().cancelButton()->click();
    // The same texture index comes back, so the removal must not have destroyed the texture while
    // the dialog was open.
    EXPECT_EQ(shapeTexture(), original);
}

// ---------------------------------------------------------------- bank and preview

TEST_F(TextureDialog, ABanksMakerFieldsShowAndOpenItsProductPage)
{
    qv::TextureBank bank;
    bank.picture = QImage(32, 32, QImage::Format_RGB32);
    bank.picture.fill(Qt::gray);
    // The attributes are found by their names and appear in boxes 0 to 4 in this order. The price
    // is stored as a number and shown as plain digits.
    bank.attributes = {{QStringLiteral("メーカー名"), QStringLiteral("ｿﾗ建材")},
                       {QStringLiteral("名称"), QStringLiteral("石畳")},
                       {QStringLiteral("型番"), QStringLiteral("ST 01")},
                       {QStringLiteral("金額"), std::int32_t(4800)},
                       {QStringLiteral("備考"), QStringLiteral("屋外用")}};
    const QString path = folder() + QStringLiteral("/stone.mtb");
    // The bank must be on disk before a texture can be made from it.
    ASSERT_TRUE(qv::writeTextureBank(path, bank));
    Qvi_SetShapeTexture(group, shape, makeTexture({0, 0, 1, 1, 0, 0, 0}, path));
    productId = QStringLiteral("https://example.com/product");
    Tex_MainForm &d = openOnShape();
    const QStringList expected{QStringLiteral("ｿﾗ建材"), QStringLiteral("石畳"), QStringLiteral("ST 01"),
                               QStringLiteral("4800"), QStringLiteral("屋外用")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.AttrText(i)->text(), expected[i]) << i;
    // A click on a disabled button does nothing, so the test stops here instead of failing later
    // on a missing page.
    ASSERT_TRUE(d.GoCGICmd()->isEnabled());
    d.GoCGICmd()->click();
    ASSERT_EQ(program.webPages.size(), 1);
    // The half-width kana of the maker are widened before the text is encoded as UTF-8, so the
    // query begins with the bytes of the full-width letters. The space in the number becomes %20
    // and not a plus sign.
    EXPECT_EQ(program.webPages[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://example.com/product?maker=%E3%82%BD%E3%83%A9%E5%BB%BA%E6%9D%90"
                             "&number=ST%2001"));

    // A plain bitmap has no attributes: the page cannot be opened.
    chosen = sora::ChosenTexturePicture{brick, 64, 32, 2};
    // The button asks the image chooser, which now answers with the brick picture set just above.
    d.ReferenceCmd()->click();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(d.AttrText(i)->text().isEmpty()) << i;
    EXPECT_FALSE(d.GoCGICmd()->isEnabled());
    // Only the maker's page depends on attributes; the texture itself can still be removed.
    EXPECT_TRUE(d.RemoveCmd()->isEnabled());
}

struct PictureCase {
    const char *name;
    int width, height; ///< 0: no picture file
    QRect shown;       ///< in the dialog's preview box, 98 pixels square from (1, 1)
};

std::ostream &operator<<(std::ostream &out, const PictureCase &c) { return out << c.name; }

class PreviewPicture : public TextureDialog, public testing::WithParamInterface<PictureCase> {};

TEST_P(PreviewPicture, FitsTheBoxOrStaysEmpty)
{
    const PictureCase &c = GetParam();
    // A size of 0 still writes a picture of 8 x 8, because the file has to exist while the texture
    // is being made.
    const QString path = writePicture(QStringLiteral("p.bmp"), c.width ? c.width : 8, c.height ? c.height : 8);
    Qvi_SetShapeTexture(group, shape, makeTexture({0, 0, 1, 1, 0, 0, 0}, path));
    // The file is deleted after the texture is made and before the dialog opens, so the dialog has
    // a file name but no picture to draw.
    if (c.width == 0)
        QFile::remove(path);
    Tex_MainForm &d = openOnShape();
    EXPECT_EQ(d.FileNameText()->text(), path);
    EXPECT_EQ(d.previewRect(), c.shown);
}

// The longer side fills the 98 pixels and the other keeps the proportion, centred. For 64 x 32 the
// height is 49 and the top 1 + 49 / 2 = 25 in whole pixels; for 32 x 96 the width is 32.67,
// rounded to 33, and the left edge 1 + 65 / 2 = 33. Small pictures are enlarged, and a missing
// file gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(EachPicture, PreviewPicture,
                         testing::Values(PictureCase{"Wide", 64, 32, QRect(1, 25, 98, 49)},
                                         PictureCase{"Tall", 32, 96, QRect(33, 1, 33, 98)},
                                         PictureCase{"Square", 16, 16, QRect(1, 1, 98, 98)},
                                         PictureCase{"MissingFile", 0, 0, QRect()}),
                         [](const testing::TestParamInfo<PictureCase> &info) { return info.param.name; });

} // namespace
