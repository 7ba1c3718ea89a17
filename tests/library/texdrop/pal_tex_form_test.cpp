// The drop settings dialog: its controls and texts, the enabling that
// InitForm, the magnification and method choices and a texture bank decide,
// OK keeping the values (only once its checks pass) and Cancel keeping none,
// and the range refusals of the number boxes, on leaving them and on OK.
#include "library/pal_tex_form.h"

#include "core/basics/message_presenter.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "library/current_palette_texture.h"

#include "recording_program_requests.h"
#include "texdrop_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <qvi.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sora;
using namespace texdrop_test;

class RecordingMessages : public MessagePresenter {
public:
    // Answers at once, so a refusal does not stop the test in a message box. The title and text of
    // one message share the same index in the two lists.
    Answer show(const QString &title, const QString &text, Icon, Buttons) override
    {
        titles << title;
        texts << text;
        return Answer::Ok;
    }
    QStringList titles, texts;
};

// QLineEdit::setText clears the modified flag, so the flag has to be set afterwards to look like
// typing by a user. The dialog depends on the difference: a box nobody touched keeps its exact
// stored value.
void type(QLineEdit &box, const QString &text)
{
    box.setText(text);
    box.setModified(true);
}

// Sends the event straight to the box, so no window needs the real keyboard focus. sendEvent
// returns after the event has been handled, so the corrected text can be checked right away and
// the event may live on the stack.
void leave(QLineEdit &box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

QStringList items(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

/// The dialog in millimetres with lengths shown as "####0.0" and 0.1 the
/// smallest; the palette start-up's indexes and the first run's values.
class TexForm : public testing::Test {
protected:
    void SetUp() override
    {
        // Removes values left by an earlier run, so that PaletteRegGet below starts from the
        // first-run defaults.
        RegistryKey::deleteKey(kPalette, RegistryKey::User);
        Qvi_SetUnit(0);
        environment.g_LengthFormat = QStringLiteral("####0.0");
        environment.g_MinLength = 0.1f;
        program.partsWindow = true;
        // The form works with the fixture's own objects, so a test can load a bank or read
        // messages after the form was built. The last callback reads exteriorAnswer at each call,
        // which lets a test change the answer and run InitForm again.
        form = std::make_unique<Pal_TexForm>(Pal_TexForm::Services{
            texture, environment, messages, program, {}, [this] { ++comboUpdates; },
            [this] { return exteriorAnswer; }});
        form->PaletteRegGet();
        form->InitForm();
        // Assigned after InitForm, because InitForm can set the object and method indexes itself,
        // as the roof test shows.
        form->Pal_ObjectIndex = 2;
        form->Pal_DirectionIndex = 0;
        form->Pal_MethodIndex = 3;
        form->Pal_SizeIndex = 2;
    }
    void TearDown() override
    {
        // The form goes first, before the unit and the registry key it works with are reset.
        form.reset();
        Qvi_SetUnit(0);
        RegistryKey::deleteKey(kPalette, RegistryKey::User);
    }
    /// The panel's opening: flags for no texture, InitForm, show.
    void open()
    {
        // The first argument says whether the texture is a bank and the second whether this is a
        // first drop.
        form->SetComboStatus(false, false);
        form->show();
    }

    QTemporaryDir folder;
    CurrentPaletteTexture texture;
    EnvironmentValues environment;
    RecordingMessages messages;
    // What the exterior callback returns. The tests use 3 for the roof step and 1 for a ticked
    // box.
    int exteriorAnswer = 0;
    int comboUpdates = 0;
    test::RecordingProgramRequests program;
    // Declared last so that it is destroyed first, while the objects handed to it still exist.
    std::unique_ptr<Pal_TexForm> form;
};

TEST_F(TexForm, ControlsCarryTheirTexts)
{
    Pal_TexForm &f = *form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("パレット設定－テクスチャ"));
    EXPECT_EQ(items(f.CmbSize()), QStringList({"0.5倍", "0.75倍", "自動", "1.25倍", "1.5倍", "2倍", "3倍", "4倍", "5倍", "手動"}));
    EXPECT_EQ(items(f.CmbObjectLv()), QStringList({"全体", "要素", "形状", "面"}));
    EXPECT_EQ(items(f.CmbMethod()), QStringList({"平行投影", "円筒", "球", "直方体", "入替え"}));
    EXPECT_EQ(items(f.CmbDirection()), QStringList({"Ｚ軸", "Ｙ軸", "Ｘ軸"}));
    EXPECT_EQ(items(f.RotateCombo()), QStringList({"なし", "90°", "180°", "270°"}));
    EXPECT_EQ(items(f.ReverseCombo()), QStringList({"なし", "水平", "垂直", "水平・垂直"}));
    EXPECT_EQ(f.SizeModeOption(0).text(), QStringLiteral("反復回数指定(&P)"));
    EXPECT_EQ(f.SizeModeOption(1).text(), QStringLiteral("サイズ指定(&S)"));
    EXPECT_EQ(f.CaptionLabel(3).text(), QStringLiteral("横(&X)："));
    EXPECT_EQ(f.CaptionLabel(6).text(), QStringLiteral("高さ(&L)："));
    EXPECT_EQ(f.ModulationCheck().text(), QStringLiteral("テクスチャに陰影を付ける(&H)"));
    EXPECT_EQ(f.TransparencyCheck().text(), QStringLiteral("黒色を透明にする(&B)"));
    EXPECT_EQ(f.DefaultChk().text(), QStringLiteral("貼りつけてある設定を使用"));
    EXPECT_EQ(f.OKCmd().text(), QStringLiteral("OK"));
    EXPECT_TRUE(f.OKCmd().isDefault());
    EXPECT_EQ(f.CancelCmd().text(), QStringLiteral("キャンセル"));

    // The unit is changed before opening, and the labels must show it once the dialog is visible.
    Qvi_SetUnit(1);
    open();
    EXPECT_FALSE(f.SealCheck().isVisible());
    EXPECT_EQ(f.UnitLabel(1).text(), QStringLiteral("cm"));
    EXPECT_EQ(f.UnitLabel(2).text(), QStringLiteral("cm"));
    EXPECT_EQ(program.partsWindowPlacements, std::vector<int>({-2}))
        << "the hierarchy window is lowered while it is open";
    f.CancelCmd().click();
    // Closing sends a second placement, -1, which ends the lowering done with -2 on opening.
    EXPECT_EQ(program.partsWindowPlacements, std::vector<int>({-2, -1}));
}

// Three choices decide together what is enabled. Any magnification other than the manual one,
// index 9, turns the rest off. With manual chosen, the size mode selects which pair of boxes is
// on, and the method decides whether a direction can be picked.
TEST_F(TexForm, ManualMagnificationEnablesTheChoices)
{
    Pal_TexForm &f = *form;
    open();
    EXPECT_EQ(f.CmbSize().currentIndex(), 2);
    EXPECT_EQ(f.CmbMethod().currentIndex(), 3);
    EXPECT_TRUE(f.CmbSize().isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{&f.CmbObjectLv(), &f.CmbMethod(), &f.CmbDirection(),
                                                      &f.SizeModeOption(0), &f.SizeModeOption(1), &f.HDivText(),
                                                      &f.WidthText()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    f.CmbSize().setCurrentIndex(9);
    EXPECT_EQ(f.Pal_SizeIndex, 9);
    EXPECT_TRUE(f.SizeModeOption(0).isEnabled());
    EXPECT_TRUE(f.SizeModeOption(1).isEnabled());
    EXPECT_TRUE(f.HDivText().isEnabled());
    EXPECT_TRUE(f.VDivText().isEnabled());
    EXPECT_FALSE(f.WidthText().isEnabled()) << "the other size mode's boxes stay off";
    EXPECT_TRUE(f.CmbObjectLv().isEnabled());
    EXPECT_TRUE(f.CmbMethod().isEnabled());
    EXPECT_FALSE(f.CmbDirection().isEnabled()) << "a box projection has no direction";

    f.CmbMethod().setCurrentIndex(1);
    EXPECT_EQ(f.Pal_MethodIndex, 1);
    EXPECT_TRUE(f.CmbDirection().isEnabled());
    // The last entry, like the box projection, has no direction, so the combo that method 1 had
    // enabled must go off again.
    f.CmbMethod().setCurrentIndex(4);
    EXPECT_FALSE(f.CmbDirection().isEnabled());
    EXPECT_EQ(f.Pal_UseDefalut, 1);

    f.SizeModeOption(1).click();
    EXPECT_EQ(f.sizeModeIndex(), 1);
    EXPECT_FALSE(f.HDivText().isEnabled());
    EXPECT_TRUE(f.WidthText().isEnabled());
    EXPECT_TRUE(f.HeightText().isEnabled());
    EXPECT_FALSE(f.CaptionLabel(3).isEnabled());
    EXPECT_TRUE(f.UnitLabel(1).isEnabled());
}

TEST_F(TexForm, ABankFixesTheMethodAndOffersTheRest)
{
    Pal_TexForm &f = *form;
    ASSERT_TRUE(texture.ReadBankTexture(
        writeBank(folder.filePath(QStringLiteral("tile.mtb")), qv::TextureBankInfo::FixedMethod, 1, 0, 1)));
    // SetComboStatus and SetMtbParam work on the form's values; SyncTextureCombos then brings them
    // into the combo boxes, so it has to come last.
    f.SetComboStatus(true, false);
    f.SetMtbParam(true, false);
    f.SyncTextureCombos();
    EXPECT_EQ(f.CmbMethod().currentIndex(), 0) << "the bank's fixed method";
    EXPECT_FALSE(f.CmbMethod().isEnabled());
    EXPECT_EQ(f.CmbObjectLv().currentIndex(), 2) << "not a first drop: the user's target";
    EXPECT_TRUE(f.CmbObjectLv().isEnabled());
    // The direction 0 comes from the fixture. The bank's own 1 is offered only on a first drop, as
    // the next step shows.
    EXPECT_EQ(f.CmbDirection().currentIndex(), 0);
    EXPECT_TRUE(f.CmbDirection().isEnabled()) << "a parallel projection has a direction";

    f.SetComboStatus(true, true);
    f.SyncTextureCombos();
    EXPECT_EQ(f.CmbObjectLv().currentIndex(), 1) << "a first drop offers the bank's target";
    EXPECT_EQ(f.CmbDirection().currentIndex(), 1);

    // With manual size the bank's fixed method 0 no longer wins: the combo is enabled and keeps
    // the user's 3.
    f.Pal_SizeIndex = TextureDropSettings::kManualSize;
    f.Pal_MethodIndex = 3;
    f.SetComboStatus(true, false);
    f.SyncTextureCombos();
    EXPECT_TRUE(f.CmbMethod().isEnabled()) << "with manual size the user may change it";
    EXPECT_EQ(f.CmbMethod().currentIndex(), 3);
}

// The roof answer sets object 0 and method 4 and locks both. Even a first drop of a bank that asks
// for object 2 and method 1 must not change them, although the same call without the lock would
// offer the bank's values.
TEST_F(TexForm, TheRoofStepFixesTargetAndMethod)
{
    exteriorAnswer = 3;
    form->InitForm();
    EXPECT_EQ(form->Pal_ObjectIndex, 0);
    EXPECT_EQ(form->Pal_MethodIndex, 4);
    EXPECT_TRUE(form->Pal_ObjectCantChange);
    EXPECT_TRUE(form->Pal_MethodCantChange);
    ASSERT_TRUE(texture.ReadBankTexture(writeBank(folder.filePath(QStringLiteral("roof.mtb")), 0, 2, 1, 0)));
    form->SetComboStatus(true, true);
    EXPECT_FALSE(form->Pal_ObjectEnabled);
    EXPECT_FALSE(form->Pal_MethodEnabled);
    EXPECT_EQ(form->Pal_MethodIndex, 4) << "the bank's preference does not outweigh the roof";

    // Running InitForm again with another answer must also lift the lock left by the roof step.
    exteriorAnswer = 1;
    form->InitForm();
    EXPECT_EQ(form->Pal_ObjectIndex, 1) << "a ticked box sends the texture to the element";
    EXPECT_FALSE(form->Pal_ObjectCantChange);
}

TEST_F(TexForm, OkKeepsTheValues)
{
    Pal_TexForm &f = *form;
    open();
    f.CmbSize().setCurrentIndex(9);
    f.CmbMethod().setCurrentIndex(4);
    f.SizeModeOption(1).click();
    type(f.WidthText(), QStringLiteral("2.5"));
    type(f.HeightText(), QStringLiteral("1200"));
    f.RotateCombo().setCurrentIndex(2);
    f.ReverseCombo().setCurrentIndex(3);
    f.ModulationCheck().setChecked(true);
    f.TransparencyCheck().click();
    // Earlier choices may have called the callback already, so only the difference made by OK is
    // checked.
    const int updatesBefore = comboUpdates;
    f.OKCmd().click(); // Enter from the box: no focus was lost

    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.OKFlag);
    EXPECT_TRUE(messages.titles.isEmpty());
    EXPECT_EQ(f.Pal_method, 4);
    // HDiv and VDiv serve both size modes. With the size mode chosen above they hold a width and a
    // height instead of repeat counts, which is why 1200 is allowed here.
    EXPECT_EQ(f.Pal_HDiv, 2.5f);
    EXPECT_EQ(f.Pal_VDiv, 1200.0f);
    // The rotation is kept in degrees, not as the combo's index: entry 2 becomes 180. The reverse
    // choice below keeps its index.
    EXPECT_EQ(f.Pal_rotate, 180);
    EXPECT_EQ(f.Pal_reverse, 3);
    // Shading counts 1 and black transparency 2, and both are ticked, which makes 3.
    EXPECT_EQ(f.Pal_modulation, 3);
    EXPECT_EQ(f.Pal_UseDefalut, 1);
    EXPECT_EQ(comboUpdates, updatesBefore + 1) << "the panel shows the new choices";
    EXPECT_EQ(stored("method"), QStringLiteral("4"));
    EXPECT_EQ(stored("HDiv"), QStringLiteral("2.5"));
    EXPECT_EQ(stored("VDiv"), QStringLiteral("1200"));
    EXPECT_EQ(stored("rotate"), QStringLiteral("180"));
    EXPECT_EQ(stored("reverse"), QStringLiteral("3"));
    EXPECT_EQ(stored("modulation"), QStringLiteral("3"));
    EXPECT_EQ(stored("UseDefalut"), QStringLiteral("1"));

    // Shown again, the dialog shows what was kept.
    open();
    EXPECT_TRUE(f.SizeModeOption(1).isChecked());
    EXPECT_EQ(f.WidthText().text(), QStringLiteral("2.5"));
    EXPECT_EQ(f.RotateCombo().currentIndex(), 2);
    EXPECT_TRUE(f.TransparencyCheck().isChecked());
    EXPECT_TRUE(f.DefaultChk().isChecked());
    f.CancelCmd().click();
}

TEST_F(TexForm, AStoredSizeIsWrittenBackUnchanged)
{
    // Stored before the second PaletteRegGet, since the load in SetUp saw only the defaults.
    // Method 4 makes the dialog show HDiv in the width box.
    RegistryKey(kPalette).writeInt(QStringLiteral("method"), 4);
    RegistryKey(kPalette).writeString(QStringLiteral("HDiv"), QStringLiteral("2.55"));
    form->PaletteRegGet();
    open();
    EXPECT_EQ(form->WidthText().text(), QStringLiteral("2.6")) << "shown in the length format";
    // Reading the box back would store the rounded 2.6. The text was not modified, so the loaded
    // 2.55 is written instead.
    form->OKCmd().click();
    EXPECT_EQ(stored("HDiv"), QStringLiteral("2.55")) << "an untouched box keeps the exact value";
}

TEST_F(TexForm, CancelKeepsNothing)
{
    Pal_TexForm &f = *form;
    // Set beforehand, so the check below proves that Cancel clears the flag and does not merely
    // leave it false.
    f.OKFlag = true;
    open();
    f.CmbSize().setCurrentIndex(9);
    type(f.HDivText(), QStringLiteral("7"));
    f.RotateCombo().setCurrentIndex(1);
    f.ReverseCombo().setCurrentIndex(2);
    f.ModulationCheck().setChecked(true);
    f.CancelCmd().click();

    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.OKFlag);
    EXPECT_EQ(program.refreshPanes, 1);
    EXPECT_EQ(f.Pal_HDiv, 1.0f);
    EXPECT_EQ(f.Pal_rotate, 0);
    EXPECT_EQ(f.Pal_reverse, 0);
    EXPECT_EQ(f.Pal_modulation, 0);
    EXPECT_EQ(stored("rotate"), QStringLiteral("0"));
    EXPECT_EQ(stored("HDiv"), QStringLiteral("1"));

    // Opening again must load the kept values into the controls. Otherwise the 7 and the 90° of
    // the cancelled round would still be showing.
    open();
    EXPECT_EQ(f.HDivText().text(), QStringLiteral("1")) << "shown again: the kept values";
    EXPECT_EQ(f.RotateCombo().currentIndex(), 0);
    EXPECT_FALSE(f.ModulationCheck().isChecked());
    f.CancelCmd().click();
}

// ---- range refusals

struct RangeRow {
    const char *name;
    int sizeMode;
    // Holds a pointer to one of the form's accessors, so calling it with the form returns the box
    // to test. The row can then be written down before any form exists.
    std::function<QLineEdit &(Pal_TexForm &)> box;
    const char *typed;
    const char *shown;       ///< the box afterwards
    const char *range;       ///< the message's text
};

void PrintTo(const RangeRow &row, std::ostream *os) { *os << row.name; }

// Inherits the whole TexForm fixture, so each row gets a fresh form, a cleared registry key and an
// empty message list.
class RangeRefusal : public TexForm, public testing::WithParamInterface<RangeRow> {
protected:
    void prepare()
    {
        open();
        // Manual magnification has to come first: the size mode buttons are disabled without it,
        // and Qt ignores a click on a disabled button.
        form->CmbSize().setCurrentIndex(9);
        form->SizeModeOption(GetParam().sizeMode).click();
        type(GetParam().box(*form), QString::fromUtf8(GetParam().typed));
    }
};

// Leaving the box reports the range once and puts an allowed value in place of the typed text.
TEST_P(RangeRefusal, LeavingTheBoxCorrectsIt)
{
    prepare();
    leave(GetParam().box(*form));
    EXPECT_EQ(GetParam().box(*form).text(), QString::fromUtf8(GetParam().shown));
    ASSERT_EQ(messages.titles.size(), 1);
    EXPECT_EQ(messages.titles[0], QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(messages.texts[0], QString::fromUtf8(GetParam().range));
    form->CancelCmd().click();
}

TEST_P(RangeRefusal, OkRefusesItAndStaysOpen)
{
    // Taken before anything is typed, to compare with after the refusal.
    const float before = form->Pal_HDiv;
    prepare();
    // No focus event is sent, so it is OK itself that finds the bad value. It reports the range,
    // corrects the box and keeps the dialog open without taking or storing anything.
    form->OKCmd().click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->OKFlag);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QString::fromUtf8(GetParam().range));
    EXPECT_EQ(GetParam().box(*form).text(), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(form->Pal_HDiv, before) << "nothing was taken";
    EXPECT_EQ(stored("method"), QStringLiteral("0"));

    form->OKCmd().click(); // now the corrected text passes
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->OKFlag);
    // Still one message in total, so the corrected text was accepted silently.
    EXPECT_EQ(messages.texts.size(), 1);
}

const char *kCounts = "入力値は 1～30 の範囲で指定してください";
// The lower bound is the g_MinLength of 0.1 set by the fixture.
const char *kLengths = "入力値は 0.1～10000000000 の範囲で指定してください";

INSTANTIATE_TEST_SUITE_P(
    Boxes, RangeRefusal,
    testing::Values(RangeRow{"CountZero", 0, &Pal_TexForm::HDivText, "0", "1", kCounts},
                    RangeRow{"CountAbove", 0, &Pal_TexForm::VDivText, "31", "30", kCounts},
                    RangeRow{"CountEmpty", 0, &Pal_TexForm::HDivText, "", "1", kCounts},
                    RangeRow{"CountNoNumber", 0, &Pal_TexForm::VDivText, "abc", "1", kCounts},
                    RangeRow{"WidthBelow", 1, &Pal_TexForm::WidthText, "0.01", "0.1", kLengths},
                    RangeRow{"HeightNoNumber", 1, &Pal_TexForm::HeightText, "x", "1.0", kLengths},
                    RangeRow{"WidthEmpty", 1, &Pal_TexForm::WidthText, "", "1.0", kLengths}),
    [](const testing::TestParamInfo<RangeRow> &info) { return std::string(info.param.name); });

TEST_F(TexForm, TheHiddenSealBitGoesWithBlackTransparency)
{
    Pal_TexForm &f = *form;
    // Black transparency counts 2 and the seal 4, which makes 6; the added 8 belongs to no
    // control. OK puts the number together again from the boxes, so 14 comes back as 6.
    f.Pal_modulation = 6 | 8; // black transparent, seal, and a bit of no box
    open();
    EXPECT_TRUE(f.SealCheck().isChecked());
    f.OKCmd().click();
    EXPECT_EQ(f.Pal_modulation, 6) << "the seal stays as loaded; a bit of no box is dropped";

    open();
    // Unticking transparency must also clear the hidden seal box. Otherwise the user would be left
    // with a 4 that no visible control could remove.
    f.TransparencyCheck().click();
    EXPECT_FALSE(f.SealCheck().isChecked());
    EXPECT_FALSE(f.SealCheck().isEnabled());
    f.OKCmd().click();
    EXPECT_EQ(f.Pal_modulation, 0);
}

// Closing the window takes the same path as Cancel: the flag set beforehand is cleared, the
// rotation chosen is dropped and the panes are refreshed once.
TEST_F(TexForm, TheCloseBoxCancels)
{
    form->OKFlag = true;
    open();
    form->RotateCombo().setCurrentIndex(3);
    form->close();
    EXPECT_FALSE(form->OKFlag);
    EXPECT_EQ(form->Pal_rotate, 0);
    EXPECT_EQ(program.refreshPanes, 1);
}

} // namespace
